// Layout at every window size from the window's minimum up: the whole walk
// (every view, panel, form, confirmation and menu) at 1024 × 680, 1440 × 900
// and 1920 × 1080, in both themes, at the normal and the large text size.
// Fails on text out of its box, a title line of one word, an amount broken
// in two, chart text under 11 px, and anything under the "Ayuda" launcher.
// COFRELIA_E2E_CAPTURAS=1 also saves a screenshot of every state.
import { test, expect, enPagina } from "./fixture.mjs";
import { faltasDeDisposicion } from "./disposicion.mjs";
import { hogarCompleto, recorrido } from "./recorrido.mjs";

const TAMANOS = [[1024, 680], [1440, 900], [1920, 1080]];
const capturas = process.env.COFRELIA_E2E_CAPTURAS === "1";

for (const [ancho, alto] of TAMANOS) {
  for (const tema of ["claro", "oscuro"]) {
    for (const texto of ["normal", "grande"]) {
      test.describe(`${ancho} × ${alto}, ${tema}, texto ${texto}`, () => {
        test.use({ viewport: { width: ancho, height: alto }, datosIniciales: hogarCompleto(texto) });

        test("cada vista y diálogo entra en la ventana sin textos cortados ni tapados", async ({ app }, info) => {
          test.setTimeout(300_000);
          await expect(app.locator("#checklist-fijos")).toBeVisible({ timeout: 15_000 });
          await enPagina(app, "./estado.js", "aplicarTema", tema);
          await expect(app.locator("html")).toHaveAttribute("data-tema", tema);
          const faltas = [];
          let i = 0;
          for (const [nombre, ir] of recorrido(app)) {
            await ir();
            for (const f of await faltasDeDisposicion(app)) faltas.push(`${nombre}: ${f}`);
            if (capturas) {
              const archivo = `${ancho}x${alto}-${tema}-${texto}-${String(++i).padStart(2, "0")}-${nombre.replace(/[^\p{L}\p{N}]+/gu, "-")}.png`;
              await app.screenshot({ path: info.outputPath(archivo), fullPage: true });
            }
          }
          expect(faltas).toEqual([]);
        });
      });
    }
  }
}

test.describe("búsqueda", () => {
  test.use({ viewport: { width: 1024, height: 680 }, datosIniciales: hogarCompleto("normal") });

  test("cada movimiento hallado dice su fecha y su monto", async ({ app }) => {
    await expect(app.locator("#checklist-fijos")).toBeVisible({ timeout: 15_000 });
    await enPagina(app, "./estado.js", "closeAllModals");
    await app.keyboard.press("Control+k");
    await app.fill("#buscar-texto", "Supermercado");
    const fila = app.locator("#modal-buscar .menu-item", { hasText: "Supermercado Coto" });
    await expect(fila.locator(".menu-item-cifras .monto")).toHaveText("-$86.450");
    await expect(fila.locator(".menu-item-cifras .sub")).toHaveText(/^02\/\d{2}\/\d{4}$/);
  });
});
