// Undo and redo from the page: a deleted movement comes back with the
// notice's "Deshacer" button; Ctrl+Z twice and Ctrl+Shift+Z once walk the
// history; inside a text field Ctrl+Z stays the field's own.
import { test, expect } from "./fixture.mjs";
import { mesActual } from "./hogar.mjs";

const mov = (id, concepto, monto, dia) => ({
  id, tipo: "Gasto", concepto, monto, fecha: `${mesActual}-${dia}`, mes: mesActual, categoria: "",
  cuenta: "Efectivo", estado: "Pagado", cuotas: 1,
});
const documento = JSON.stringify({
  version: 1, onboardingVisto: true, modeloVigente: "macro", migracionV063: true, mesActivo: mesActual,
  monedas: [{ id: "ars", codigo: "ARS", nombre: "Peso argentino", base: true }],
  cuentas: [{ id: "efectivo", type: "cuenta", name: "Efectivo", icon: "💵", saldoDeclarado: 150000 }],
  movimientos: [mov("mov-1", "Panadería", 4000, "03"), mov("mov-2", "Farmacia", 9000, "04"),
    mov("mov-3", "Kiosco", 1200, "05")],
});

const toast = (app) => app.locator("#toast");
const fila = (app, texto) => app.locator("#tbody-movs tr[data-id]").filter({ hasText: texto });

test.use({ datosIniciales: documento });

async function irALaLista(app) {
  await app.locator(".mes-tabs [data-tab=lista]").click();
  await expect(fila(app, "Panadería")).toHaveCount(1);
}

async function borrar(app, texto) {
  await fila(app, texto).locator("[data-accion=borrar]").click();
  await app.locator("#dlg-ok").click();
  await expect(toast(app)).toHaveText("✓ Movimiento eliminado");
  await expect(fila(app, texto)).toHaveCount(0);
}

test("el botón Deshacer del aviso trae de vuelta el movimiento borrado", async ({ app }) => {
  await irALaLista(app);
  await borrar(app, "Farmacia");
  const boton = app.locator("#toast-accion");
  await expect(boton).toHaveText("Deshacer");
  await boton.click();
  await expect(toast(app)).toHaveText("↶ Deshecho: Movimiento eliminado");
  await expect(fila(app, "Farmacia")).toHaveCount(1);
  // The undo's own notice offers the redo.
  await expect(app.locator("#toast-accion")).toHaveText("Rehacer");
});

test("Ctrl+Z dos veces y Ctrl+Shift+Z una", async ({ app }) => {
  await irALaLista(app);
  await borrar(app, "Panadería");
  await borrar(app, "Kiosco");
  await app.locator("body").click({ position: { x: 5, y: 5 } });
  await app.keyboard.press("Control+z");
  await expect(fila(app, "Kiosco")).toHaveCount(1);
  await expect(fila(app, "Panadería")).toHaveCount(0);
  await app.keyboard.press("Control+z");
  await expect(fila(app, "Panadería")).toHaveCount(1);
  await expect(toast(app)).toHaveText("↶ Deshecho: Movimiento eliminado");
  await app.keyboard.press("Control+Shift+z");
  await expect(toast(app)).toHaveText("↷ Rehecho: Movimiento eliminado");
  await expect(fila(app, "Panadería")).toHaveCount(0);
  await expect(fila(app, "Kiosco")).toHaveCount(1);
  // Ctrl+Y redoes too; with nothing left the notice says so.
  await app.keyboard.press("Control+y");
  await expect(fila(app, "Kiosco")).toHaveCount(0);
  await app.keyboard.press("Control+y");
  await expect(toast(app)).toHaveText("No hay nada para rehacer.");
});

test("dentro de un campo de texto Ctrl+Z es del campo", async ({ app }) => {
  await irALaLista(app);
  await borrar(app, "Kiosco");
  await app.locator("#btn-cargar-gasto").click();
  await expect(app.locator("#f-concepto")).toBeFocused();
  await app.keyboard.type("Diario");
  await app.keyboard.press("Control+z");
  await app.keyboard.press("Escape");
  await expect(app.locator("#modal-form")).toHaveCount(0);
  await expect(fila(app, "Kiosco")).toHaveCount(0);
});
