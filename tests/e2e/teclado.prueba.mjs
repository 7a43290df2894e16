// The keyboard alone: an expense created, edited and deleted (with its
// confirmation), the month and the theme changed, with the focus checked
// after every redraw; the skip link and the period's pop-over; and screenshots of the focus ring and of the texts on
// the accent in both themes, for a person to look at.
import { test, expect } from "./fixture.mjs";
import { mesActual } from "./hogar.mjs";

const documento = JSON.stringify({
  version: 1, onboardingVisto: true, modeloVigente: "macro", migracionV063: true, mesActivo: mesActual,
  monedas: [{ id: "ars", codigo: "ARS", nombre: "Peso argentino", base: true }],
  cuentas: [{ id: "efectivo", type: "cuenta", name: "Efectivo", icon: "💵", saldoDeclarado: 150000 }],
  movimientos: [{ id: "mov-1", tipo: "Ingreso", concepto: "Sueldo", monto: 900000, fecha: `${mesActual}-01`,
    mes: mesActual, categoria: "", cuenta: "Efectivo", estado: "Pagado", cuotas: 1 }],
});

// Presses Tab (or Shift+Tab) until the focused element matches the selector:
// it must be reachable that way, within `maximo` presses.
async function tabHasta(page, selector, { atras = false, maximo = 60 } = {}) {
  for (let i = 0; i < maximo; i++) {
    if (await page.evaluate((s) => !!document.activeElement && document.activeElement.matches(s), selector)) return;
    await page.keyboard.press(atras ? "Shift+Tab" : "Tab");
  }
  throw new Error(`${selector} no se alcanza con ${atras ? "Shift+Tab" : "Tab"}`);
}

// The focused element draws a ring (an outline at least 2 px wide).
async function anilloVisible(page) {
  return page.evaluate(() => {
    const el = document.activeElement;
    const c = getComputedStyle(el);
    return c.outlineStyle !== "none" && parseFloat(c.outlineWidth) >= 2;
  });
}

const toast = (app) => app.locator("#toast");
const fila = (app, texto) => app.locator("#tbody-movs tr[data-id]").filter({ hasText: texto });

test.use({ datosIniciales: documento });

test("alta, edición y baja de un gasto, mes y tema, solo con el teclado", async ({ app }) => {
  test.setTimeout(90_000);
  // Create: the button is reached with Tab; the focus comes back to it.
  await tabHasta(app, "#btn-cargar-gasto");
  expect(await anilloVisible(app)).toBe(true);
  await app.keyboard.press("Enter");
  await expect(app.locator("#form-titulo")).toHaveText("Cargar un gasto");
  await expect(app.locator("#f-concepto")).toBeFocused();
  await app.keyboard.type("Supermercado Coto");
  await app.keyboard.press("Tab");
  await expect(app.locator("#f-monto")).toBeFocused();
  await app.keyboard.type("15300");
  // The category chip turns into a list and back: the focus follows it.
  await tabHasta(app, "button#f-categoria");
  const sugerida = await app.locator("#f-categoria .chip-nombre").textContent();
  await app.keyboard.press("Enter");
  await expect(app.locator("select#f-categoria")).toBeFocused();
  await app.keyboard.press("ArrowDown");
  await expect(app.locator("button#f-categoria")).toBeFocused();
  await expect(app.locator("#f-categoria .chip-nombre")).not.toHaveText(sugerida);
  await tabHasta(app, "#f-monto", { atras: true });
  await app.keyboard.press("Enter");
  await expect(toast(app)).toHaveText("✓ Gasto creado y guardado");
  await expect(app.locator("#modal-form")).toHaveCount(0);
  await expect(app.locator("#vista-sub")).toHaveText(/ · 2 movimientos$/);
  await expect(app.locator("#btn-cargar-gasto")).toBeFocused();

  // The list tab: the tabs move with the arrows.
  await tabHasta(app, ".mes-tabs [role=tab][aria-selected=true]");
  await app.keyboard.press("ArrowRight");
  await expect(app.locator(".mes-tabs [data-tab=lista]")).toBeFocused();
  await expect(app.locator(".mes-tabs [data-tab=lista]")).toHaveAttribute("aria-selected", "true");
  await expect(fila(app, "Supermercado Coto")).toHaveCount(1);

  // Edit: the row's button opens the form; after saving, the focus is on
  // the same row's button again, its name updated.
  await tabHasta(app, '[data-accion=editar][aria-label="Editar Supermercado Coto"]');
  await app.keyboard.press("Enter");
  await expect(app.locator("#modal-form")).toBeVisible();
  await app.waitForFunction(() => !!document.activeElement.closest("#modal-form"));
  await tabHasta(app, "#f-concepto");
  await app.keyboard.press("End");
  await app.keyboard.type(" Centro");
  await app.keyboard.press("Enter");
  await expect(toast(app)).toHaveText("✓ Cambios guardados");
  await expect(app.locator("#modal-form")).toHaveCount(0);
  await expect(fila(app, "Supermercado Coto Centro").locator("[data-accion=editar]")).toBeFocused();

  // Delete: the confirmation keeps Tab inside and takes Enter; the focus then
  // goes to the list, not to the page's start.
  await app.keyboard.press("Tab");
  await expect(fila(app, "Supermercado Coto Centro").locator("[data-accion=borrar]")).toBeFocused();
  await app.keyboard.press("Enter");
  await expect(app.locator("#dlg-confirmar")).toBeVisible();
  await expect(app.locator("#dlg-ok")).toBeFocused();
  await app.keyboard.press("Tab");
  await expect(app.locator("#dlg-cancel")).toBeFocused();
  await app.keyboard.press("Shift+Tab");
  await expect(app.locator("#dlg-ok")).toBeFocused();
  await app.keyboard.press("Enter");
  await expect(toast(app)).toHaveText("✓ Movimiento eliminado");
  await expect(fila(app, "Supermercado Coto")).toHaveCount(0);
  await expect(fila(app, "Sueldo").locator("[data-accion=editar]")).toBeFocused();

  // Month: the period pop-over's arrows keep the focus through the redraw;
  // Escape closes it and the focus goes back to the period button.
  const mes = await app.locator("#periodo-mes").textContent();
  await tabHasta(app, "#periodo-btn", { atras: true });
  await app.keyboard.press("Enter");
  await expect(app.locator("#periodo-pop")).toBeVisible();
  await expect(app.locator("#mes-anterior")).toBeFocused();
  await app.keyboard.press("Tab");
  await expect(app.locator("#mes-siguiente")).toBeFocused();
  await app.keyboard.press("Enter");
  await expect(app.locator("#periodo-mes")).not.toHaveText(mes);
  await expect(app.locator("#vista-sub")).toHaveText(/ · 0 movimientos$/);
  await expect(app.locator("#mes-siguiente")).toBeFocused();
  await app.keyboard.press("Shift+Tab");
  await app.keyboard.press(" ");
  await expect(app.locator("#periodo-mes")).toHaveText(mes);
  await expect(app.locator("#mes-anterior")).toBeFocused();
  await app.keyboard.press("Escape");
  await expect(app.locator("#periodo-pop")).toHaveCount(0);
  await expect(app.locator("#periodo-btn")).toBeFocused();

  // Theme: the header's button keeps the focus, with its ring, in both themes.
  await tabHasta(app, "#btn-tema");
  await app.keyboard.press("Enter");
  await expect(app.locator("html")).toHaveAttribute("data-tema", "oscuro");
  await expect(app.locator("#btn-tema")).toBeFocused();
  expect(await anilloVisible(app)).toBe(true);
  await app.keyboard.press(" ");
  await expect(app.locator("html")).toHaveAttribute("data-tema", "claro");
  await expect(app.locator("#btn-tema")).toBeFocused();
});

test("el primer Tab salta al contenido, y Enter en Período entra a su recuadro", async ({ app }) => {
  await expect(app.locator("#vista-sub")).toBeVisible();
  await app.keyboard.press("Tab");
  const saltar = app.getByRole("link", { name: "Saltar al contenido" });
  await expect(saltar).toBeFocused();
  expect(await anilloVisible(app)).toBe(true);
  await app.keyboard.press("Enter");
  await expect(app.locator("#contenido .vista-titulo")).toBeFocused();

  await tabHasta(app, "#periodo-btn", { atras: true });
  await app.keyboard.press("Enter");
  await expect(app.locator("#mes-anterior")).toBeFocused();
  await app.keyboard.press("Escape");
  await expect(app.locator("#periodo-pop")).toHaveCount(0);
  await expect(app.locator("#periodo-btn")).toBeFocused();
});

test("un diálogo abierto con el teclado devuelve el foco al cerrarse con Escape", async ({ app }) => {
  test.setTimeout(60_000);
  await tabHasta(app, "#btn-buscar");
  await app.keyboard.press("Enter");
  await expect(app.locator("#buscar-texto")).toBeFocused();
  // Tab goes round the dialog's controls and never leaves it.
  for (let i = 0; i < 12; i++) {
    await app.keyboard.press("Tab");
    expect(await app.evaluate(() => !!document.activeElement.closest("#modal-buscar"))).toBe(true);
  }
  await app.keyboard.press("Escape");
  await expect(app.locator("#modal-buscar")).toHaveCount(0);
  await expect(app.locator("#btn-buscar")).toBeFocused();
});

test("capturas del anillo de foco y de los textos sobre el acento", async ({ app }, info) => {
  test.setTimeout(90_000);
  for (const tema of ["claro", "oscuro"]) {
    if (tema === "oscuro") {
      await tabHasta(app, "#btn-tema");
      await app.keyboard.press("Enter");
      await expect(app.locator("html")).toHaveAttribute("data-tema", "oscuro");
    }
    await tabHasta(app, "#btn-cargar-gasto");
    await app.screenshot({ path: info.outputPath(`foco-boton-${tema}.png`), clip: { x: 252, y: 40, width: 1188, height: 200 } });
    await tabHasta(app, ".sb-item[data-vista=ajustes]", { atras: true });
    await app.screenshot({ path: info.outputPath(`foco-barra-${tema}.png`), clip: { x: 0, y: 0, width: 600, height: 560 } });
    await app.keyboard.press("Enter");
    // Settings load on their first opening: Tab once they are drawn.
    await expect(app.locator("[data-ir=monedas]")).toBeVisible();
    await tabHasta(app, "[data-ir=monedas]");
    await app.keyboard.press("Enter");
    await tabHasta(app, "#btn-nueva-moneda");
    await app.keyboard.press("Enter");
    await expect(app.locator("#modal-form")).toBeVisible();
    await app.keyboard.press("Escape");
    await expect(app.locator("#btn-nueva-moneda")).toBeFocused();
    await app.evaluate(() => import("./dialogos.js").then((m) => m.showToast("✓ Cambios guardados")));
    await expect(toast(app)).toBeVisible();
    await app.waitForFunction(() => document.getAnimations().every((a) => a.playState !== "running"));
    await app.screenshot({ path: info.outputPath(`acento-${tema}.png`) });
    await tabHasta(app, ".sb-item[data-vista=mi-mes]", { atras: true });
    await app.keyboard.press("Enter");
  }
});
