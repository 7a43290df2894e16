// Accessibility: axe-core over every view, panel, form, confirmation and
// menu the page has, in both themes and the three text sizes, over a
// household with projects, budgets and a debt. Every violation fails, the
// serious and critical ones listed first (the rest also go to
// axe-moderados.txt in the test's output folder).
// A new view or dialog joins the walk in `recorrido` (recorrido.mjs).
import { writeFileSync } from "node:fs";
import { test, expect, enPagina } from "./fixture.mjs";
import { renglones, revisar } from "./axe.mjs";
import { hogar, mesActual } from "./hogar.mjs";
import { hogarCompleto, recorrido } from "./recorrido.mjs";

for (const tema of ["claro", "oscuro"]) {
  for (const tamano of ["compacto", "normal", "grande"]) {
    test.describe(`${tema}, texto ${tamano}`, () => {
      test.use({ datosIniciales: hogarCompleto(tamano) });

      test("axe no encuentra faltas en ninguna vista ni diálogo", async ({ app }, info) => {
        test.setTimeout(300_000);
        // The checklist opens by itself at start: it is checked first, in the light theme.
        await expect(app.locator("#checklist-fijos")).toBeVisible({ timeout: 15_000 });
        await enPagina(app, "./estado.js", "aplicarTema", tema);
        await expect(app.locator("html")).toHaveAttribute("data-tema", tema);
        await expect(app.locator("html")).toHaveAttribute("data-tamano", tamano);
        const graves = [];
        const otros = [];
        for (const [nombre, ir] of recorrido(app)) {
          await ir();
          const r = await revisar(app, nombre);
          graves.push(...r.graves);
          otros.push(...r.otros);
        }
        const lista = renglones(otros);
        writeFileSync(info.outputPath("axe-moderados.txt"), lista.join("\n") + "\n");
        expect(renglones(graves), "faltas serias o críticas").toEqual([]);
        expect(lista, "faltas moderadas o menores").toEqual([]);
      });
    });
  }
}

test.describe("pantalla de saldos declarados", () => {
  // Shown once after the move to declared balances (no fixed item pending, so
  // the checklist stays closed).
  test.use({ datosIniciales: hogar({ migradoDeMicroAt: "2026-01-02T10:00:00Z", movimientos: [
    { id: "mov-1", tipo: "Gasto", concepto: "Supermercado", monto: 86450, fecha: `${mesActual}-02`, mes: mesActual,
      categoria: "Comida", cuenta: "Galicia", estado: "Pagado", cuotas: 1 }] }) });

  test("axe no encuentra faltas graves en los dos temas y tres tamaños", async ({ app }) => {
    test.setTimeout(120_000);
    await expect(app.locator("#migracion-macro")).toBeVisible({ timeout: 15_000 });
    const graves = [];
    for (const tema of ["claro", "oscuro"]) {
      for (const tamano of ["compacto", "normal", "grande"]) {
        await enPagina(app, "./estado.js", "aplicarTema", tema);
        await enPagina(app, "./estado.js", "aplicarTextSize", tamano);
        const r = await revisar(app, `saldos declarados, ${tema}, ${tamano}`);
        graves.push(...r.graves);
        if (r.otros.length) console.log(renglones(r.otros).join("\n"));
      }
    }
    expect(renglones(graves), "faltas serias o críticas").toEqual([]);
  });
});
