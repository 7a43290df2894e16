// Fixed items, members and the family view in the browser: the checklist that
// opens at start, the list of fixed items, members renamed and deleted with
// the core's dialogs, and the family view with a second member.
import { mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import { test, expect } from "./fixture.mjs";

const BASE = {
  version: 1, onboardingVisto: true, modeloVigente: "macro", migracionV063: true, mesActivo: "2026-04",
  monedas: [{ id: "ars", codigo: "ARS", nombre: "Peso argentino", base: true }],
  titulares: [{ id: "m1", nombre: "Yo", color: "#5C77A8" }],
};

function fijo(id, tipo, concepto, monto, fecha, extra = {}) {
  return {
    id, tipo, concepto, monto, fecha, mes: fecha.slice(0, 7), icon: tipo === "Ingreso" ? "💰" : "💸",
    categoria: tipo === "Ingreso" ? "" : "Casa y servicios", subcategoria: "", activo: "", cuenta: "Efectivo",
    cuotas: 1, estado: "Pagado", recurrente: true, frecuenciaMeses: 1, cadenaId: "cad-" + id, titular: "Yo",
    proyecto: "", rubroProyecto: "", ...extra,
  };
}

// Writes the data file before the page loads it, then opens the page.
async function abrirCon(page, servidor, documento) {
  const carpeta = path.join(servidor.home, "Documents", "Quintarra");
  mkdirSync(carpeta, { recursive: true });
  writeFileSync(path.join(carpeta, "datos.qtr"), JSON.stringify({ ...BASE, ...documento }));
  const errores = [];
  page.on("pageerror", (e) => errores.push(e.message));
  await page.goto(servidor.url);
  await expect(page.locator("#sb-usuario")).not.toHaveText("Cargando…");
  return errores;
}

const llamar = (page, op, args = {}) =>
  page.evaluate(async ([o, a]) => (await import("./puente.js")).llamar(o, a), [op, args]);

test("el checklist abre al arrancar: confirmar con otro monto, saltar y eliminar", async ({ page, servidor }) => {
  const errores = await abrirCon(page, servidor, {
    movimientos: [
      fijo("mov-1", "Gasto", "Alquiler", 120000, "2026-03-31"),
      fijo("mov-2", "Ingreso", "Sueldo", 900000, "2026-03-05"),
      fijo("mov-3", "Gasto", "Streaming", 5000, "2026-03-12", { categoria: "" }),
    ],
  });
  const dlg = page.locator("#checklist-fijos");
  await expect(dlg).toBeVisible();
  await expect(page.locator("#checklist-titulo")).toHaveText("Iniciar Abril 2026");
  await expect(page.locator("#checklist-intro")).toHaveText(
    "Tus movimientos recurrentes esperan tu confirmación para este mes. Confirmar los carga con el monto que ves " +
    "(editalo si el valor cambió). Saltar mes no los carga ahora pero los vuelve a proponer el mes que viene. " +
    "Eliminar fijo los baja para siempre desde este mes en adelante.");
  await expect(page.locator("#checklist-intro b")).toHaveText(["Confirmar", "Saltar mes", "Eliminar fijo"]);
  const filas = page.locator(".checklist-fila");
  await expect(filas).toHaveCount(3);
  await expect(filas.nth(0)).toContainText("Alquiler (Casa y servicios)");
  await expect(filas.nth(1)).toContainText("Sueldo (ingreso)");
  // The load files an expense without category under "Sin asignar".
  await expect(filas.nth(2)).toContainText("Streaming (Sin asignar)");
  await expect(filas.nth(0).locator("[data-monto]")).toHaveValue("120.000");
  await expect(filas.nth(0).locator("[data-accion=confirmar]")).toHaveAttribute("aria-checked", "true");
  await expect(filas.nth(0).locator("[data-accion=saltar]")).toHaveAttribute("title", "No cargar este mes; la próxima sigue");

  // The amount is reformatted while typing; the other rows change their choice by keyboard.
  await filas.nth(0).locator("[data-monto]").fill("");
  await filas.nth(0).locator("[data-monto]").pressSequentially("150000");
  await expect(filas.nth(0).locator("[data-monto]")).toHaveValue("150.000");
  await filas.nth(1).locator("[data-accion=eliminar]").focus();
  await page.keyboard.press("Enter");
  await filas.nth(2).locator("[data-accion=saltar]").click();
  await expect(filas.nth(1).locator("[data-accion=eliminar]")).toHaveAttribute("aria-checked", "true");
  await page.click("#checklist-cargar");

  await expect(dlg).toHaveCount(0);
  await expect(page.locator("#toast")).toHaveText(
    "✓ 1 fijo cargado · 1 salteado este mes · 1 eliminado para siempre");
  const abril = await llamar(page, "movsDelMes", { mes: "2026-04" });
  expect(abril.map((m) => [m.concepto, m.monto, m.fecha, m.cadenaId])).toEqual([
    ["Alquiler", 150000, "2026-04-30", "cad-mov-1"],
  ]);

  // Nothing pending any more: asked by hand, the month is up to date.
  await page.evaluate(async () => (await import("./checklist_fijos.js")).abrirChecklistFijos());
  await expect(page.locator("#toast")).toHaveText("Tus fijos ya están al día en Abril 2026.");
  await expect(dlg).toHaveCount(0);
  expect(errores).toEqual([]);
});

test("el checklist se cierra sin cambios con Escape", async ({ page, servidor }) => {
  await abrirCon(page, servidor, { movimientos: [fijo("mov-1", "Gasto", "Alquiler", 120000, "2026-03-10")] });
  await expect(page.locator("#checklist-fijos")).toBeVisible();
  await page.keyboard.press("Escape");
  await expect(page.locator("#checklist-fijos")).toHaveCount(0);
  expect(await llamar(page, "movsDelMes", { mes: "2026-04" })).toEqual([]);
});

test("la lista de fijos agrupa ingresos y gastos con la última instancia", async ({ page, servidor }) => {
  await abrirCon(page, servidor, {
    mesActivo: "2026-03",
    movimientos: [
      fijo("mov-1", "Gasto", "Alquiler", 120000, "2026-02-10"),
      { ...fijo("mov-4", "Gasto", "Alquiler", 130000, "2026-03-10"), cadenaId: "cad-mov-1", subcategoria: "Depto" },
      fijo("mov-2", "Ingreso", "Sueldo", 900000, "2026-03-05"),
      fijo("mov-3", "Gasto", "Gimnasio", 20000, "2026-03-02"),
    ],
  });
  await page.evaluate(async () => (await import("./estado.js")).goTo("plantillas"));
  await expect(page.locator(".vista-titulo")).toHaveText("Gastos e ingresos fijos");
  await expect(page.locator("#vista-sub")).toHaveText("Gastos e ingresos que se repiten todos los meses");
  await expect(page.locator("[data-grupo] .grupo-titulo")).toHaveText(["Ingresos fijos · 1", "Gastos fijos · 2"]);
  await expect(page.locator("[data-grupo] .grupo-suma")).toHaveText(["+$900.000", "−$150.000"]);
  const gastos = page.locator("[data-grupo=gastos] .lista-fila");
  await expect(gastos.locator(".lista-nombre")).toHaveText(["Alquiler", "Gimnasio"]);
  await expect(gastos.nth(0).locator(".lista-meta")).toHaveText("Casa y servicios / Depto · todos los meses");
  await expect(gastos.nth(0).locator(".fijo-monto")).toHaveText("-$130.000");
  await expect(page.locator("[data-grupo=ingresos] .lista-meta")).toHaveText("Ingreso · todos los meses");
});

test("la lista de fijos vacía lo explica", async ({ app }) => {
  await app.evaluate(async () => (await import("./estado.js")).goTo("plantillas"));
  await expect(app.locator("#fijos-vacio")).toContainText("Todavía no marcaste nada como fijo.");
  await expect(app.locator("#fijos-vacio")).toContainText(
    "Cuando cargues un gasto o ingreso que se repite, tildá \"se repite todos los meses\".");
});

test("miembros: crear, renombrar y borrar con sus textos; Familia aparece con el segundo", async ({ page, servidor }) => {
  const errores = await abrirCon(page, servidor, {
    cuentas: [{ id: "t1", type: "tarjeta", name: "Visa", titular: "Yo", sub: "Titular Yo · cierra día 20 · vence día 5" }],
    movimientos: [
      { ...fijo("mov-1", "Gasto", "Super", 3000, "2026-04-02"), recurrente: false, cadenaId: null, frecuenciaMeses: null },
      { ...fijo("mov-2", "Ingreso", "Sueldo", 10000, "2026-04-01"), recurrente: false, cadenaId: null, frecuenciaMeses: null },
    ],
  });
  await expect(page.locator(".sb-item[data-vista=familia]")).toHaveCount(0);
  await page.evaluate(async () => (await import("./estado.js")).goTo("miembros"));
  await expect(page.locator(".vista-titulo")).toHaveText("Miembros de la familia");
  await expect(page.locator("#vista-sub")).toHaveText("1 miembro · usados para repartir ingresos y egresos");
  await expect(page.locator("#lista-miembros .lista-meta")).toHaveText(["2 movimientos"]);

  // A second member: the form proposes the second colour; Familia shows up.
  await page.click("#btn-nuevo-miembro");
  await expect(page.locator("#form-titulo")).toHaveText("Nuevo miembro");
  await expect(page.locator("[data-color='#C77C5C']")).toHaveAttribute("aria-checked", "true");
  await page.fill("#f-nombre", "Beto");
  await page.keyboard.press("Enter");
  await expect(page.locator("#toast")).toHaveText("✓ Miembro creado y guardado");
  await expect(page.locator("#vista-sub")).toHaveText("2 miembros · usados para repartir ingresos y egresos");
  await expect(page.locator(".sb-item[data-vista=familia]")).toBeVisible();
  await expect(page.locator("[data-miembro=Beto] .avatar")).toHaveText("BE");

  // A repeated name is refused and the form stays open.
  await page.click("#btn-nuevo-miembro");
  await page.fill("#f-nombre", " beto ");
  await page.click("#form-enviar");
  await expect(page.locator("#toast")).toHaveText("⚠ Ya hay un miembro con ese nombre");
  await page.click("#form-cancelar");

  // Renaming "Yo" follows the card's holder.
  await page.click("[data-miembro=Yo]");
  await expect(page.locator("#form-titulo")).toHaveText("Editar miembro");
  await expect(page.locator("#f-nombre")).toHaveValue("Yo");
  await page.fill("#f-nombre", "Ana López");
  await page.click("#form-enviar");
  await expect(page.locator("[data-miembro='Ana López'] .avatar")).toHaveText("AL");
  const cuentas = await page.evaluate(async () => {
    const { llamar } = await import("./puente.js");
    return (await llamar("vistaShell")).usuario.nombre;
  });
  expect(cuentas).toBe("Ana López");

  // The family view splits the month.
  await page.click(".sb-item[data-vista=familia]");
  await expect(page.locator("#vista-sub")).toHaveText("Cómo se reparten ingresos y egresos · Abril 2026");
  await expect(page.locator("[data-barra=ingresos] .barra-total")).toHaveText("+$10.000");
  await expect(page.locator("[data-barra=egresos] [data-segmento='Ana López']")).toHaveAttribute(
    "title", "Ana López: $3.000 (100%)");
  await expect(page.locator("#familia-insight")).toContainText(
    "Los ingresos del mes suman $10.000, todos de Ana López. Los egresos suman $3.000, todos de Ana López.");
  await page.click("#btn-editar-miembros");
  await expect(page.locator(".vista-titulo")).toHaveText("Miembros de la familia");

  // Deleting asks with the count and the heir; cancelling keeps everything.
  await page.click("[data-miembro='Ana López']");
  await page.click("#form-eliminar");
  await expect(page.locator("#dlg-mensaje")).toHaveText("¿Eliminar a \"Ana López\"? Sus 2 movimiento/deuda pasan a \"Beto\".");
  await page.click("#dlg-cancel");
  await expect(page.locator("#modal-form")).toBeVisible();
  await page.click("#form-eliminar");
  await page.click("#dlg-ok");
  await expect(page.locator("#toast")).toHaveText("✓ \"Ana López\" eliminado");
  await expect(page.locator("#modal-form")).toHaveCount(0);
  await expect(page.locator("#lista-miembros .lista-nombre")).toHaveText(["Beto"]);
  await expect(page.locator("#lista-miembros .lista-meta")).toHaveText(["2 movimientos"]);
  await expect(page.locator(".sb-item[data-vista=familia]")).toHaveCount(0);

  // The last member cannot go.
  await page.click("[data-miembro=Beto]");
  await page.click("#form-eliminar");
  await expect(page.locator("#dlg-mensaje")).toHaveText(
    "Tiene que quedar al menos un miembro. Renombralo en vez de borrarlo.");
  await page.click("#dlg-ok");
  await expect(page.locator("#modal-form")).toBeVisible();
  expect(errores).toEqual([]);
});
