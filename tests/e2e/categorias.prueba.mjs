// "En qué se me va" and the settings tab "Categorías" in the browser: the
// donut (one segment per row, one hover text each), legend, drill-down, the
// period and axis switches, the range fields, the empty period, a hostile
// category name shown as text, and categories created, edited and deleted.
import { test, expect, enPagina } from "./fixture.mjs";
import { hogar, mesActual } from "./hogar.mjs";
import { renglones, revisar } from "./axe.mjs";

const HOSTIL = "<img src=x onerror=alert(1)>";
const gasto = (id, monto, fecha, categoria, extra = {}) => ({
  id, tipo: "Gasto", concepto: id, monto, fecha, mes: fecha.slice(0, 7), categoria, subcategoria: "",
  cuenta: "Efectivo", estado: "Pagado", cuotas: 1, titular: "Yo", ...extra,
});

const DOC = {
  version: 1, onboardingVisto: true, modeloVigente: "macro", migracionV063: true, mesActivo: "2026-04",
  monedas: [{ id: "ars", codigo: "ARS", nombre: "Peso argentino", base: true }],
  titulares: [{ id: "m1", nombre: "Yo", color: "#5C77A8" }, { id: "m2", nombre: "Ana", color: "#C77C5C" }],
  cuentas: [{ id: "efectivo", type: "cuenta", name: "Efectivo", icon: "💵" }],
  categorias: [
    { id: "sin-asignar", icon: "⚖️", name: "Sin asignar", sub: "Ajustes pendientes de reasignar", especial: true,
      reglas: [], subcategorias: [] },
    { id: "comida", icon: "🛒", name: "Comida", sub: "Categoría · activa", reglas: ["super", "supermercado"],
      subcategorias: ["Súper", "Verdulería"] },
    { id: "casa", icon: "🏠", name: "Casa", sub: "Categoría · activa", reglas: [], subcategorias: [] },
    { id: "cat-x", icon: "📂", name: HOSTIL, sub: "Principal · activa", reglas: [], subcategorias: [] },
  ],
  presupuestos: { "2026-04": { casa: { monto: 1000 } } },
  movimientos: [
    gasto("a", 500, "2026-04-02", "Comida", { subcategoria: "Súper" }),
    gasto("b", 300, "2026-04-03", "Comida"),
    gasto("c", 960, "2026-04-04", "Casa", { titular: "Ana" }),
    gasto("d", 40, "2026-04-05", HOSTIL),
    gasto("e", 1000, "2026-03-05", "Comida"),
  ],
};

test.use({ datosIniciales: JSON.stringify(DOC) });

async function irATablero(app) {
  await app.click(".sb-item[data-vista=categorias]");
  await expect(app.locator("#vista-sub")).toHaveText("En qué se te va · Abril 2026");
}

test("el tablero: un segmento por fila, sus textos, el desglose y los interruptores", async ({ app }) => {
  app.on("dialog", (d) => { throw new Error("se abrió un diálogo: " + d.message()); });
  await irATablero(app);
  const filas = app.locator("#cat-lista > li");
  await expect(filas).toHaveCount(3);
  await expect(filas.locator(".cat-nombre")).toHaveText(["Casa", "Comida", HOSTIL]);
  const segmentos = app.locator("#cat-dona path[data-segmento]");
  await expect(segmentos).toHaveCount(3);
  await expect(app.locator("#cat-dona svg")).toHaveAttribute("role", "img");
  const textos = await segmentos.evaluateAll((s) => s.map((x) => x.getAttribute("aria-label")));
  expect(textos).toEqual(["Casa: $960", "Comida: $800", `${HOSTIL}: $40`]);
  await expect(app.locator("#cat-leyenda li")).toHaveCount(3);
  await expect(app.locator("#cat-leyenda li").nth(0)).toContainText("53%");
  // One hover card, following the keyboard.
  await segmentos.nth(1).focus();
  await expect(app.locator("#cat-dona .grafico-hover")).toHaveCount(1);
  await expect(app.locator("#cat-dona .grafico-hover")).toHaveText("Comida: $800");
  // The hostile name is text, nowhere markup.
  await expect(app.locator("#cat-lista img, #cat-leyenda img, #cat-tarjetas img")).toHaveCount(0);
  // Cards and the budget.
  await expect(app.locator("[data-tarjeta=total] .cat-tarjeta-meta")).toHaveText("↑ 80% vs mes anterior");
  await expect(app.locator("[data-tarjeta=bajo] .cat-tarjeta-valor")).toHaveText("Comida");
  await expect(filas.nth(0).locator(".cat-monto")).toHaveText("$960 / $1.000");
  await expect(filas.nth(0).locator(".cat-badge")).toHaveText("96%");
  // Drill-down of Comida, by keyboard.
  const comida = filas.nth(1).locator("button.cat-fila-btn");
  await comida.focus();
  await app.keyboard.press("Enter");
  await expect(comida).toHaveAttribute("aria-expanded", "true");
  await expect(app.locator("#cat-detalle-comida li .cat-nombre")).toHaveText(["Súper", "Sin subcategoría", "Verdulería"]);
  await expect(app.locator("#cat-detalle-comida li .cat-monto")).toHaveText(["$500", "$300", "$0"]);
  // Another axis closes it; only the active axis shows its label.
  await app.click("#cat-ejes [data-eje=miembro]");
  await expect(filas.locator(".cat-nombre")).toHaveText(["Ana", "Yo"]);
  await expect(app.locator("#cat-ejes [data-eje=miembro]")).toHaveText("Miembro");
  await expect(app.locator("#cat-ejes [data-eje=categoria]")).toHaveAttribute("title", "Categoría");
  await app.click("#cat-ejes [data-eje=categoria]");
  await expect(app.locator("#cat-detalle-comida")).toHaveCount(0);
  // The year, then a range.
  await app.click("#cat-periodos [data-modo=anio]");
  await expect(app.locator("#vista-sub")).toHaveText("En qué se te va · Año 2026");
  await expect(app.locator("[data-tarjeta=total] .cat-tarjeta-valor")).toHaveText("$2.800");
  await app.click("#cat-periodos [data-modo=rango]");
  await expect(app.locator("#cat-desde")).toHaveValue("01/04/2026");
  await expect(app.locator("#cat-tarjetas .cat-tarjeta")).toHaveCount(1);
  await app.fill("#cat-hasta", "2026-04-03");
  await expect(app.locator("#vista-sub")).toHaveText("En qué se te va · 1 de abril a 3 de abril");
  await expect(filas.locator(".cat-nombre")).toHaveText(["Comida"]);
  await expect(filas.nth(0).locator(".cat-badge")).toHaveText("100%");
  // An empty period: the notice and nothing else.
  await app.fill("#cat-desde", "2020-01-01");
  await app.fill("#cat-hasta", "2020-01-31");
  await expect(app.locator("#cat-vacio")).toHaveText(
    "Todavía no hay gastos cargados en este período. Cambiá el período o cargá un gasto.");
  await expect(app.locator("#cat-dona, #cat-lista, #cat-tarjetas")).toHaveCount(0);
  await app.click("#cat-periodos [data-modo=mes]");
  await expect(filas).toHaveCount(3);
});

test("la pestaña Categorías de Ajustes crea, edita y borra", async ({ app }) => {
  await app.click(".sb-item[data-vista=ajustes]");
  await app.click("#stab-categorias");
  const lista = app.locator("#ajustes-categorias");
  await expect(lista.locator("[data-categoria]")).toHaveCount(4);
  await expect(lista.locator("[data-categoria=comida] .lista-meta")).toHaveText("3 movimientos · 2 subcategorías");
  await expect(lista.locator("[data-categoria=sin-asignar] .tag")).toHaveText("especial");
  await expect(lista.locator("[data-borrar=sin-asignar]")).toBeDisabled();
  await expect(lista.locator("[data-borrar=sin-asignar]")).toHaveAttribute("title", "No se puede eliminar la categoría Sin asignar");
  await expect(lista.locator("[data-categoria=cat-x] .lista-nombre")).toHaveText(HOSTIL);
  // Create.
  await app.click("#btn-nueva-categoria");
  await expect(app.locator("#form-titulo")).toHaveText("Nueva categoría");
  await app.fill("#f-nombre", "Ocio");
  await app.fill("#f-regla", "Netflix, cine, netflix");
  await app.click("#form-enviar");
  await expect(lista.locator("[data-categoria]")).toHaveCount(5);
  await expect(lista.locator("[data-categoria]").last().locator(".lista-nombre")).toHaveText("Ocio");
  // Edit: the rule field shows every keyword.
  await lista.locator("[data-categoria]").last().locator("[data-editar]").click();
  await expect(app.locator("#form-titulo")).toHaveText("Editar categoría");
  await expect(app.locator("#f-regla")).toHaveValue("Netflix, cine");
  await app.fill("#f-nombre", "Salidas");
  await app.click("#form-enviar");
  await expect(lista.locator("[data-categoria]").last().locator(".lista-nombre")).toHaveText("Salidas");
  // Delete from the list: asked, then gone, its movements to "Sin asignar".
  await lista.locator("[data-borrar=casa]").click();
  await expect(app.locator("#dlg-titulo")).toHaveText("Eliminar categoría");
  await expect(app.locator("#dlg-texto")).toHaveText(
    "La categoría \"Casa\" tiene 1 movimiento asignado. Si la borrás, esos movimientos quedarán en \"Sin asignar\". ¿Seguís?");
  await app.click("#dlg-ok");
  await expect(app.locator("#toast")).toHaveText("✓ Categoría eliminada");
  await expect(lista.locator("[data-categoria=casa]")).toHaveCount(0);
  await expect(lista.locator("[data-categoria=sin-asignar] .lista-meta")).toHaveText("1 movimiento");
  // Delete from the form.
  await lista.locator("[data-editar=comida]").click();
  await app.click("#form-eliminar");
  await expect(app.locator("#dlg-texto")).toHaveText(
    "¿Eliminar la categoría \"Comida\"? Tiene 3 movimientos asignados que van a quedar sin categoría.");
  await app.click("#dlg-ok");
  await expect(app.locator("#toast")).toHaveText("✓ Categoría \"Comida\" eliminada");
  await expect(lista.locator("[data-categoria=comida]")).toHaveCount(0);
});

test("una subcategoría tipeada apenas se agrega la fila llega entera", async ({ app }) => {
  await app.click(".sb-item[data-vista=ajustes]");
  await app.click("#stab-categorias");
  await app.click("#btn-nueva-categoria");
  await app.fill("#f-nombre", "Ocio");
  const agregar = app.locator("#f-subcategorias > button", { hasText: "+ Agregar subcategoría" });
  // No pause between the click and the keys, as a user types.
  await agregar.click();
  await app.keyboard.type("Cine");
  await agregar.click();
  await app.keyboard.type("Teatro");
  await expect(app.locator("#f-subcategorias input").nth(0)).toHaveValue("Cine");
  await expect(app.locator("#f-subcategorias input").nth(1)).toHaveValue("Teatro");
  await app.click("#form-enviar");
  await expect(app.locator("#toast")).toHaveText("✓ Categoría creada y guardada");
  const lista = app.locator("#ajustes-categorias");
  await expect(lista.locator("[data-categoria]").last().locator(".lista-meta")).toHaveText("0 movimientos · 2 subcategorías");
});

test.describe("capturas", () => {
  const extra = {
    mesActivo: mesActual,
    presupuestos: { [mesActual]: { comida: { monto: 120000 }, casa: { monto: 900000 }, transporte: { monto: 50000 } } },
  };
  test.use({ viewport: { width: 1440, height: 900 }, datosIniciales: hogar(extra) });
  test("el tablero en los dos temas", async ({ app }, info) => {
    // The household has a fixed item to confirm: its checklist opens by itself.
    await expect(app.locator("#checklist-fijos")).toBeVisible({ timeout: 15_000 });
    await enPagina(app, "./estado.js", "closeAllModals");
    await app.click(".sb-item[data-vista=categorias]");
    await expect(app.locator("#cat-dona path[data-segmento]").first()).toBeVisible();
    await app.locator("#cat-lista > li button.cat-fila-btn").first().click();
    await app.screenshot({ path: info.outputPath("categorias-claro.png"), fullPage: true });
    expect(renglones((await revisar(app, "tablero con desglose")).graves)).toEqual([]);
    await app.click("#btn-tema");
    await expect(app.locator("html")).toHaveAttribute("data-tema", "oscuro");
    await app.screenshot({ path: info.outputPath("categorias-oscuro.png"), fullPage: true });
    await app.click(".sb-item[data-vista=ajustes]");
    await app.click("#stab-categorias");
    await expect(app.locator("#ajustes-categorias [data-categoria]").first()).toBeVisible();
    await app.screenshot({ path: info.outputPath("categorias-ajustes-oscuro.png"), fullPage: true });
    expect(renglones((await revisar(app, "pestaña Categorías")).graves)).toEqual([]);
  });
});

test.describe("consumos de meses anteriores", () => {
  test.use({
    datosIniciales: JSON.stringify({
      ...DOC,
      cuentas: [...DOC.cuentas, { id: "t-visa", type: "tarjeta", name: "Visa", cierre: 20, venc: 5 }],
      movimientos: [gasto("v", 5000, "2026-03-15", "Comida", { cuenta: "Visa", estado: "Pendiente" }),
        gasto("a", 500, "2026-04-02", "Casa")],
    }),
  });
  test("el aviso lleva al año, y el botón abre los presupuestos", async ({ app }) => {
    await irATablero(app);
    await expect(app.locator("#cat-aviso")).toContainText(
      "Estás viendo Abril 2026. El resumen de tarjeta que pagás este mes trae $5.000 de consumos de meses anteriores (Comida $5.000)");
    await expect(app.locator("#cat-aviso b")).toHaveText(["Abril 2026", "$5.000"]);
    await app.click("#cat-ver-anio");
    await expect(app.locator("#vista-sub")).toHaveText("En qué se te va · Año 2026");
    await expect(app.locator("#cat-aviso")).toHaveCount(0);
    await app.click("#cat-presupuestos");
    await expect(app.locator("#dialogo-presupuestos")).toBeVisible();
  });
});
