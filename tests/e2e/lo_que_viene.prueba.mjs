// "Lo que viene" and the month's "Día a día" as a user drives them: the
// sidebar's sub-items to each panel and their counts, the year chart's kinds,
// slider and hidden amounts, the installments by month, the debts' actions,
// the simulator, the day curve, the empty states, a hostile name shown as
// typed, and screenshots of every panel in both themes.
import { test, expect as expectBase, enVentana } from "./fixture.mjs";
import { mesActual as mes, mesAntes as antes } from "./hogar.mjs";

const expect = expectBase.configure({ timeout: 20_000 });

const dos = (n) => String(n).padStart(2, "0");
const HOSTIL = "<img src=x onerror=alert(1)>";

function documento(extra = {}) {
  return JSON.stringify({
    version: 1, onboardingVisto: true, modeloVigente: "macro", migracionV063: true, mesActivo: mes,
    monedas: [{ id: "ars", codigo: "ARS", nombre: "Peso argentino", base: true },
      { id: "usd", codigo: "USD", nombre: "Dólar", cotizacionVsBase: 1250 }],
    titulares: [{ id: "m1", nombre: "Laura", color: "#5C77A8" }],
    categorias: [{ id: "sin-asignar", name: "Sin asignar", especial: true },
      { id: "casa", name: "Casa y servicios", icon: "🏠" }, { id: "comida", name: "Comida", icon: "🍔" }],
    cuentas: [{ id: "c-gal", type: "cuenta", name: "Galicia", icon: "🏦", saldoDeclarado: 2340000 },
      { id: "t-visa", type: "tarjeta", name: "Visa", resumenes: [
        { id: "r1", cierre: `${antes(1)}-20`, vencimiento: `${mes}-28`, total: 500000, pagado: 200000, minimo: 60000 }] }],
    movimientos: [],
    ...extra,
  });
}

// A household with fixed income and expenses (one in dollars), installment
// purchases, two debts and a month of movements.
function hogar() {
  let n = 0;
  const fijo = (tipo, concepto, monto, extra = {}) => ({
    id: "f-" + ++n, tipo, concepto, monto, fecha: `${mes}-0${(n % 8) + 1}`, mes, categoria: tipo === "Ingreso" ? "" : "Casa y servicios",
    cuenta: "Galicia", estado: "Pagado", recurrente: true, cadenaId: "cad-" + n, cuotas: 1, ...extra,
  });
  const suelto = (tipo, concepto, monto, dia, extra = {}) => ({
    id: "s-" + ++n, tipo, concepto, monto, fecha: `${mes}-${dos(dia)}`, mes, categoria: tipo === "Ingreso" ? "" : "Comida",
    cuenta: "Galicia", estado: "Pagado", cuotas: 1, ...extra,
  });
  return documento({
    movimientos: [
      fijo("Ingreso", "Sueldo", 1850000),
      fijo("Gasto", "Alquiler", 650000),
      fijo("Gasto", "Expensas", 128000),
      fijo("Gasto", "Netflix", 18750, { monedaOrig: "USD", montoOrig: 15, tc: 1250 }),
      suelto("Gasto", "Supermercado Coto", 86450, 3),
      suelto("Gasto", "Verdulería", 14200, 9),
      suelto("Ingreso", "Venta bici", 120000, 12),
      { id: "c-tv", tipo: "Gasto", concepto: "Smart TV 55\"", monto: 899994, fecha: `${antes(1)}-18`, mes: antes(1),
        categoria: "Casa y servicios", cuenta: "Visa", estado: "Pendiente", cuotas: 6 },
      { id: "c-hel", tipo: "Gasto", concepto: "Heladera", monto: 1200000, fecha: `${antes(2)}-08`, mes: antes(2),
        categoria: "Casa y servicios", cuenta: "Galicia", estado: "Pendiente", cuotas: 12 },
    ],
    deudas: [
      { id: "deu-1", emoji: "🏦", nombre: "Préstamo personal", capital: 1000000, cuotaMensual: 120000, plazoMeses: 12,
        inicio: `${antes(3)}-01`, tea: 65.5, titular: "Laura" },
      { id: "deu-2", emoji: "🤝", nombre: "Tío Jorge", capital: 300000, titular: "Laura" },
    ],
  });
}

const grafico = (app) => app.locator("#lqv-grafico-anio");
const sub = (app, tab) => app.locator(`#sb-sub-lqv [data-tab=${tab}]`);

test.describe.configure({ timeout: 120_000 });

test.describe("con un hogar cargado", () => {
  test.use({ viewport: { width: 1440, height: 900 }, datosIniciales: hogar() });

  test("los subítems llevan a cada panel y muestran sus cuentas", async ({ app }) => {
    await app.click(".sb-item[data-vista=mis-meses]");
    await expect(app.locator("#lqv-anio")).toBeVisible();
    await expect(app.locator("section[data-vista=mis-meses] .tabs")).toHaveCount(0);
    await expect(sub(app, "cuotas").locator(".badge")).toHaveText("2");
    await expect(sub(app, "deudas").locator(".badge")).toHaveText("2");
    for (const [tab, panel] of [["cuotas", "#lqv-cuotas"], ["deudas", "#lqv-deudas"], ["simulaciones", "#lqv-simulador"],
      ["anio", "#lqv-anio"]]) {
      await sub(app, tab).click();
      await expect(app.locator(panel)).toBeVisible();
      await expect(sub(app, tab)).toHaveAttribute("aria-current", "page");
    }
  });

  test("el año: tipos, deslizador, montos ocultos y una ayuda por marca", async ({ app }) => {
    await app.click(".sb-item[data-vista=mis-meses]");
    const g = grafico(app);
    await expect(g.locator('rect[aria-label^="Fijos en ARS en"]')).toHaveCount(6);
    await expect(app.locator("#lqv-chip")).toContainText("%");
    await expect(app.locator("#lqv-banner")).toContainText("Deuda sin plan");
    await expect(app.locator("#lqv-banner")).toContainText("$300.000");
    // The slider moves the saving bands and their written amounts.
    const ahorro = g.locator('rect[aria-label^="Ahorro del 30%"]').first();
    await expect(ahorro).toBeVisible();
    const antesTextos = await g.locator("text").allTextContents();
    await app.locator("#lqv-slider").fill("60");
    await expect(app.locator("#lqv-pct")).toHaveText("60%");
    await expect(g.locator('rect[aria-label^="Ahorro del 60%"]').first()).toBeVisible();
    expect(await g.locator("text").allTextContents()).not.toEqual(antesTextos);
    await app.locator("#lqv-slider").fill("0");
    await expect(g.locator('rect[aria-label^="Ahorro del"]')).toHaveCount(0);
    await app.locator("#lqv-slider").fill("30");
    // One hover card, from the pointer and from the keyboard.
    await g.locator('rect[aria-label^="Cuotas en"]').first().hover();
    await expect(g.locator(".grafico-hover")).toContainText("Smart TV 55\" · ");
    await g.locator('rect[aria-label^="Fijos en USD en"]').first().focus();
    await expect(g.locator(".grafico-hover")).toContainText("Fijos en USD en");
    await expect(g.locator(".grafico-hover")).toHaveCount(1);
    // Hidden amounts: no "$" written on the chart, every hover kept.
    const marcas = await g.locator("[data-hover]").count();
    await app.click("#lqv-valores");
    await expect(app.locator("#lqv-valores")).toHaveText("Mostrar valores");
    await expect(g.locator("text", { hasText: "$" })).toHaveCount(0);
    await expect(g.locator("[data-hover]")).toHaveCount(marcas);
    await app.click("#lqv-valores");
    // Area and bars.
    await app.click(".lqv-tipos [data-tipo=area]");
    await expect(app.locator(".lqv-tipos [data-tipo=area]")).toHaveText(/Área/);
    await expect(g.locator('path[aria-label="Cuotas"]')).toHaveCount(1);
    await app.click(".lqv-tipos [data-tipo=bar]");
    await expect(g.locator("rect[rx]")).toHaveCount(6);
    await expect(g.locator('rect[aria-label^="Deudas en"]')).toHaveCount(6);
    await app.click(".lqv-tipos [data-tipo=col]");
    await expect(app.locator("#lqv-insight-anio")).toContainText("Lo que viene");
    await expect(app.locator("#lqv-insight-anio b").nth(1)).toBeVisible();
  });

  test("cuotas activas: resúmenes a pagar, tabla y meses que se abren", async ({ app }) => {
    await app.click(".sb-item[data-vista=mis-meses]");
    await sub(app, "cuotas").click();
    await expect(app.locator("#lqv-resumenes")).toContainText("Visa");
    await expect(app.locator("#lqv-resumenes")).toContainText("$300.000");
    await expect(app.locator("#lqv-resumenes")).toContainText("· mín $60.000");
    await expect(app.locator("#lqv-cuotas-linea")).toHaveText("2 compras en cuotas · $249.999 de compromiso por ciclo");
    await expect(app.locator("#lqv-cuotas-tabla tbody tr")).toHaveCount(2);
    await expect(app.locator("#lqv-cuotas-tabla tbody tr[data-mov=c-hel] td").last()).toHaveText("Galicia");
    await expect(app.locator("#lqv-cuotas-meses .lqv-mes")).toHaveCount(8);
    const primero = app.locator("#lqv-cuotas-meses .lqv-mes button").first();
    await primero.click();
    await expect(primero).toHaveAttribute("aria-expanded", "true");
    await expect(app.locator("#lqv-cuotas-meses .lqv-mes-items").first()).toContainText("Heladera · cuota 3/12");
    await expect(app.locator("#lqv-insight-cuotas")).toContainText("Tenés 2 compras en cuotas");
  });

  test("mis deudas: saldar, reactivar, editar y nueva", async ({ app }) => {
    await app.click(".sb-item[data-vista=mis-meses]");
    await sub(app, "deudas").click();
    const prestamo = app.locator("[data-deuda=deu-1]");
    await expect(prestamo).toContainText("Cuotas: 3 / 12");
    await expect(prestamo).toContainText("TEA: 65,5%");
    await expect(app.locator("[data-deuda=deu-2]")).toContainText("· sin plan de cuotas");
    await prestamo.locator("[data-accion=saldar]").click();
    await expect(app.locator("#dlg-mensaje")).toContainText("¿Saldar \"Préstamo personal\"?");
    await app.click("#dlg-ok");
    await expect(app.locator("#toast")).toHaveText("✓ \"Préstamo personal\" saldada");
    await expect(prestamo).toHaveClass(/saldada/);
    await expect(prestamo).toContainText("Nada — saldada");
    await prestamo.locator("[data-accion=reactivar]").click();
    await expect(app.locator("#toast")).toHaveText("↩ \"Préstamo personal\" reactivada");
    await expect(prestamo.locator("[data-accion=saldar]")).toBeVisible();
    await prestamo.locator("[data-accion=editar]").click();
    await expect(app.locator("#form-titulo")).toHaveText("Editar deuda o préstamo");
    await app.keyboard.press("Escape");
    await expect(app.locator("#modal-form")).toHaveCount(0);
    await app.click("#lqv-nueva-deuda");
    await expect(app.locator("#form-titulo")).toHaveText("Nueva deuda o préstamo");
  });

  test("el simulador compara los cuatro planes", async ({ app }) => {
    await app.click(".sb-item[data-vista=mis-meses]");
    await sub(app, "simulaciones").click();
    await expect(app.locator("#sim-vacio")).toHaveText("Ingresá el monto de la deuda para comparar los planes.");
    await app.locator("#sim-monto").pressSequentially("1200000");
    await expect(app.locator("#sim-monto")).toHaveValue("1.200.000");
    await expect(app.locator("#sim-planes .lqv-plan")).toHaveCount(4);
    await expect(app.locator("[data-plan=\"12\"] .nivel-danger").first()).toHaveText("+$710.808");
    await expect(app.locator("#sim-insight")).toContainText("Pagarlo en 12 cuotas te suma $710.808 de interés (59% sobre la deuda).");
    await app.selectOption("#sim-tarjeta", "Visa");
    await expect(app.locator("#sim-tarjeta")).toHaveValue("Visa");
  });

  test("día a día: un punto por día con cambios y una ayuda", async ({ app }) => {
    await app.click(".mes-tabs [data-tab=diadia]");
    const g = app.locator("#caudal-grafico");
    // Fixed items on days 2..5, the supermarket on the 3rd, the fridge's installment on the 8th, the
    // greengrocer on the 9th, the sale on the 12th and the TV's installment on the card's due day, the 28th.
    const dias = new Set([2, 3, 4, 5, 8, 9, 12, 28]);
    await expect(g.locator('circle[r="3.5"]')).toHaveCount(dias.size);
    await expect(g.locator('circle[r="6"]')).toHaveCount(1);
    await expect(g.locator("text", { hasText: "HOY · " })).toHaveCount(1);
    await expect(app.locator("#caudal-totales [data-total=Entró]")).toContainText("+$1.970.000");
    await g.locator('circle[r="3.5"]').first().focus();
    await expect(g.locator(".grafico-hover")).toContainText(/^Día \d+: /);
    await expect(app.locator("#pulso-del-mes")).toContainText("El pulso del mes");
  });

  test("capturas de cada panel en los dos temas", async ({ app }, info) => {
    const donde = enVentana ? "ventana-" : "";
    for (const tema of ["claro", "oscuro"]) {
      if (tema === "oscuro") {
        await app.click("#btn-tema");
        await expect(app.locator("html")).toHaveAttribute("data-tema", "oscuro");
      }
      await app.click(".sb-item[data-vista=mis-meses]");
      for (const [tab, panel] of [["anio", "#lqv-anio"], ["cuotas", "#lqv-cuotas"], ["deudas", "#lqv-deudas"],
        ["simulaciones", "#lqv-simulador"]]) {
        await sub(app, tab).click();
        await expect(app.locator(panel)).toBeVisible();
        if (tab === "simulaciones") await app.fill("#sim-monto", "1.200.000");
        await app.screenshot({ path: info.outputPath(`${donde}lqv-${tab}-${tema}.png`), fullPage: true });
      }
      await sub(app, "anio").click();
      for (const tipo of ["area", "bar"]) {
        await app.click(`.lqv-tipos [data-tipo=${tipo}]`);
        await app.locator("#lqv-grafico-anio").screenshot({ path: info.outputPath(`${donde}lqv-anio-${tipo}-${tema}.png`) });
      }
      await app.click(".lqv-tipos [data-tipo=col]");
      await app.click(".sb-item[data-vista=mi-mes]");
      await app.click(".mes-tabs [data-tab=diadia]");
      await expect(app.locator("#caudal-grafico")).toBeVisible();
      await app.screenshot({ path: info.outputPath(`${donde}dia-a-dia-${tema}.png`), fullPage: true });
    }
  });
});

test.describe("sin nada cargado", () => {
  test.use({ datosIniciales: documento({ cuentas: [{ id: "c-gal", type: "cuenta", name: "Galicia" }] }) });

  test("cada panel dice que no hay nada todavía", async ({ app }, info) => {
    await app.click(".sb-item[data-vista=mis-meses]");
    await expect(grafico(app)).toContainText("Sin datos para proyectar todavía");
    await expect(app.locator("#lqv-insight-anio")).toContainText("Todavía no hay nada para proyectar.");
    await expect(app.locator("#lqv-chip")).toBeEmpty();
    await app.screenshot({ path: info.outputPath("lqv-anio-vacio.png"), fullPage: true });
    await expect(sub(app, "cuotas").locator(".badge")).toHaveCount(0);
    await sub(app, "cuotas").click();
    await expect(app.locator("#lqv-cuotas-vacio")).toContainText("Todavía no cargaste compras en cuotas");
    await expect(app.locator("#lqv-resumenes")).toHaveCount(0);
    await sub(app, "deudas").click();
    await expect(app.locator("#lqv-deudas-vacio")).toContainText("No tenés deudas cargadas.");
    await app.screenshot({ path: info.outputPath("lqv-deudas-vacio.png"), fullPage: true });
    await app.click("#lqv-cargar-deuda");
    await expect(app.locator("#form-titulo")).toHaveText("Nueva deuda o préstamo");
    await app.keyboard.press("Escape");
    await app.click(".sb-item[data-vista=mi-mes]");
    await app.click(".mes-tabs [data-tab=diadia]");
    await expect(app.locator("#caudal-grafico circle")).toHaveCount(0);
    await expect(app.locator("#pulso-del-mes")).toContainText("Todavía no cargaste movimientos en");
  });
});

test.describe("con nombres hostiles", () => {
  test.use({ datosIniciales: documento({
    deudas: [{ id: "deu-x", nombre: HOSTIL, capital: 50000, cuotaMensual: 5000, plazoMeses: 10, inicio: `${mes}-01` }],
    movimientos: [{ id: "c-x", tipo: "Gasto", concepto: HOSTIL, monto: 60000, fecha: `${mes}-02`, mes, categoria: "",
      cuenta: "Visa", estado: "Pendiente", cuotas: 3 }],
  }) });

  test("se muestran tal cual, nunca como HTML", async ({ app }) => {
    await app.click(".sb-item[data-vista=mis-meses]");
    await grafico(app).locator('rect[aria-label^="Cuotas en"]').first().hover();
    await expect(grafico(app).locator(".grafico-hover")).toContainText(HOSTIL);
    await sub(app, "deudas").click();
    await expect(app.locator("[data-deuda=deu-x] .lista-nombre")).toHaveText(HOSTIL);
    await sub(app, "cuotas").click();
    await expect(app.locator("#lqv-cuotas-tabla tbody")).toContainText(HOSTIL);
    await expect(app.locator("img[src=x]")).toHaveCount(0);
  });
});
