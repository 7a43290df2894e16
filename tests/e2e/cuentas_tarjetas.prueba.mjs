// The accounts and cards views as a user drives them, on a household with
// two cards (one with a statement paid in part and due yesterday), accounts
// with and without a declared balance, purchases in installments and in
// dollars: the accounts list and its detail, the card dialog from the month
// tile, the cards view's areas and its classification editor, the empty
// cards view, hostile names drawn as text, and screenshots in both themes.
import { test, expect, enPagina } from "./fixture.mjs";

const hoy = new Date();
const dos = (n) => String(n).padStart(2, "0");
const iso = (d) => `${d.getFullYear()}-${dos(d.getMonth() + 1)}-${dos(d.getDate())}`;
const dias = (n) => { const d = new Date(hoy); d.setDate(d.getDate() + n); return iso(d); };
const mes = iso(hoy).slice(0, 7);
const dmy = (s) => `${s.slice(8, 10)}/${s.slice(5, 7)}/${s.slice(0, 4)}`;
const mesAntes = (k) => {
  const i = hoy.getFullYear() * 12 + hoy.getMonth() - k;
  return `${Math.floor(i / 12)}-${dos((i % 12) + 1)}`;
};
const ayer = dias(-1);

function hogar({ nombreVisa = "Visa", conTarjetas = true } = {}) {
  let n = 0;
  const m = (concepto, monto, cuenta, extra = {}) => ({
    id: "mov-" + ++n, tipo: "Gasto", concepto, monto, fecha: `${mes}-${dos(Math.min(hoy.getDate(), 28))}`, mes,
    categoria: "Comida", cuenta, estado: "Pendiente", cuotas: 1, ...extra,
  });
  const tarjetas = [
    { id: "t-visa", type: "tarjeta", name: nombreVisa, icon: "💳", sub: "Titular Laura · cierra día 20 · vence día 5",
      titular: "Laura", cierre: 20, venc: 5,
      resumenes: [{ id: "res-1", cierre: dias(-12), vencimiento: ayer, total: 500000, pagado: 200000, minimo: 25000,
        totalExt: 0, estado: "parcial" }] },
    { id: "t-master", type: "tarjeta", name: "Mastercard", icon: "💳", sub: "Titular Martín", cierre: 25, venc: 8, resumenes: [] },
  ];
  return JSON.stringify({
    version: 1, onboardingVisto: true, modeloVigente: "macro", migracionV063: true, mesActivo: mes,
    monedas: [{ id: "ars", codigo: "ARS", nombre: "Peso argentino", base: true },
      { id: "usd", codigo: "USD", nombre: "Dólar", cotizacionVsBase: 1250 }],
    categorias: [{ id: "comida", name: "Comida", icon: "🍔", subcategorias: ["Súper", "Delivery"] },
      { id: "transporte", name: "Transporte", icon: "🚗" }, { id: "ocio", name: "Ocio", icon: "🎬" }],
    activos: [{ id: "act-1", icon: "🏠", name: "Depto", tipo: "Propiedad", sub: "Propiedad · Palermo" }],
    cuentas: [
      { id: "c-gal", type: "cuenta", name: "Galicia", icon: "🏦", sub: "Cuenta sueldo", saldoDeclarado: 2340000,
        moneda: "ARS", saldoActualizadoEn: new Date().toISOString() },
      { id: "c-efe", type: "cuenta", name: "Efectivo", icon: "💵", sub: "Billetera" },
      ...(conTarjetas ? tarjetas : []),
    ],
    movimientos: conTarjetas ? [
      m("Supermercado Coto", 86450, nombreVisa),
      m("Nafta YPF", 52000, nombreVisa, { categoria: "Transporte" }),
      m("Steam", 24988, nombreVisa, { categoria: "Ocio", monedaOrig: "USD", montoOrig: 19.99, tc: 1250 }),
      m("Cena <b>aniversario</b>", 96000, "Mastercard"),
      { id: "mov-tv", tipo: "Gasto", concepto: "Smart TV 55\"", monto: 899994, fecha: `${mesAntes(1)}-18`,
        mes: mesAntes(1), categoria: "Ocio", cuenta: "Mastercard", estado: "Pendiente", cuotas: 6 },
      m("Sueldo", 1850000, "Galicia", { tipo: "Ingreso", categoria: "", estado: "Pagado" }),
    ] : [],
  });
}

const toast = (app) => app.locator("#toast");
const irA = (app, vista) => enPagina(app, "./estado.js", "goTo", vista);

test.describe("un hogar con dos tarjetas", () => {
  test.use({ viewport: { width: 1440, height: 900 }, datosIniciales: hogar() });

  test("la lista de cuentas y tarjetas con su detalle", async ({ app }) => {
    await irA(app, "ajustes");
    await expect(app.locator("[data-badge=cuentas]")).toHaveText("4");
    await app.click("[data-ir=cuentas]");
    await expect(app.locator("#vista-sub")).toHaveText("2 cuentas · 2 tarjetas");
    await expect(app.locator("#cuentas-banner")).toHaveText(
      "⚠ 1 cuenta sin saldo declarado. El \"saldo total\" de arriba no las incluye: su saldo es una estimación " +
      "sumando tus movimientos. Tocá cada una y poné cuánto tenés hoy para que el total cierre: Efectivo.");
    await expect(app.locator("[data-grupo] h2")).toHaveText(["Cuentas · 2", "Tarjetas · 2"]);
    await expect(app.locator("[data-cuenta=Efectivo] .cta-aviso")).toHaveText("⚠ saldo estimado — tocá para declararlo");
    await expect(app.locator("[data-cuenta=Visa] .cuenta-estado")).toHaveText("⚠ a pagar $300.000");
    await expect(app.locator("[data-cuenta=Mastercard] .cuenta-estado")).toHaveText("al día");

    // The first entry is selected and drawn; touching a card draws its sections.
    await expect(app.locator("#cuenta-detalle [data-seccion=saldo] #det-saldo")).toHaveText("$2.340.000");
    await expect(app.locator("[data-cuenta=Galicia] .lista-abrir")).toHaveAttribute("aria-pressed", "true");
    await app.click("[data-cuenta=Visa] .lista-abrir");
    const d = app.locator("#cuenta-detalle");
    await expect(d.locator(".det-nombre")).toHaveText("Visa");
    await expect(d.locator("[data-seccion=resumen] [data-monto]")).toHaveText("$300.000");
    await expect(d.locator("[data-seccion=resumen] .det-chip")).toHaveText("pago parcial · ya pagaste $200.000");
    await expect(d.locator("[data-seccion=resumen] .det-figura")).toHaveText(["Falta pagar · mín$25.000", `Vence${dmy(ayer)}`]);
    await expect(d.locator("[data-seccion=ciclo] .det-figura")).toHaveText(["Cierradía 20", "Vencedía 5"]);
    await expect(d.locator("[data-seccion=cuotas]")).toContainText("Sin compras en cuotas con esta tarjeta.");
    await expect(d.locator(".det-movimientos h3")).toHaveText("Movimientos del mes · 3");
    await expect(d.locator("[data-mov=mov-3] .det-mov-monto")).toHaveText("USD 19,99");
    await expect(d.locator("[data-seccion=resumenes] [data-resumen=res-1] .res-etiqueta")).toHaveText("Pago parcial");

    // "Editar" of the statement opens it by its id; "Eliminar" of a movement asks first.
    await d.locator("[data-accion=editar-resumen]").click();
    await expect(app.locator("#res-total")).toHaveValue("500.000");
    await expect(app.locator("#res-venc")).toHaveValue(dmy(ayer));
    await app.keyboard.press("Escape");
    await d.locator("[data-borrar-mov=mov-2]").click();
    await expect(app.locator("#dlg-mensaje")).toHaveText("¿Eliminar \"Nafta YPF\" ($52.000)?Si te arrepentís, lo deshacés desde el aviso o con Ctrl+Z.");
    await app.click("#dlg-ok");
    await expect(toast(app)).toHaveText("✓ Movimiento eliminado");
    await expect(d.locator(".det-movimientos h3")).toHaveText("Movimientos del mes · 2");
    await expect(app.locator("[data-cuenta=Visa] .lista-abrir")).toHaveAttribute("aria-pressed", "true");

    // A card's installment purchase: its section and its installment among the month's movements.
    await app.click("[data-cuenta=Mastercard] .lista-abrir");
    await expect(d.locator("[data-seccion=cuotas] h3")).toHaveText("Cuotas activas · 1");
    await expect(d.locator("[data-seccion=cuotas] .det-cuota")).toContainText("6 cuotas · hasta");
    await expect(d.locator("[data-mov=mov-tv] .det-mov-concepto")).toHaveText("Smart TV 55\" 1/6");
  });

  test("el diálogo de la tarjeta desde Mi mes", async ({ app }) => {
    await irA(app, "mi-mes");
    await app.click(".mes-tabs [data-tab=resumen]");
    const tile = app.locator("#bloque-tarjetas");
    await expect(tile.locator("h3")).toHaveText("Tus tarjetas este mes");
    const visa = tile.locator("[data-tarjeta=Visa]");
    await expect(visa.locator(".tmes-sub")).toHaveText("Falta pagar · mín $25.000 · 40% pagado");
    await expect(visa.locator(".tmes-monto")).toHaveText("$300.000");
    await expect(visa).toContainText(`vence ${dmy(ayer)}`);
    await expect(tile.locator("[data-tarjeta=Mastercard] .tmes-sub")).toHaveText("2 consumos sin facturar");
    await expect(tile.locator("[data-tarjeta=Mastercard]")).toContainText("falta cargar el resumen");

    await visa.click();
    const dlg = app.locator("#modal-tarjeta");
    await expect(dlg.locator("#modal-tarjeta-titulo")).toHaveText("Visa");
    await expect(dlg.locator(".det-cabeza")).toHaveCount(1);  // the title only: the body has no head
    await expect(dlg.locator("[data-seccion=sin-facturar]")).toContainText("$138.4503 consumos pendientes · + USD 19,99");
    // A payment from inside the dialog: the dialog stays and shows the new state.
    await dlg.locator("[data-accion=det-pagar]").click();
    await app.locator("[data-grupo=pago-cuanto] [data-valor=total]").click();
    await app.click("#pago-registrar");
    await expect(toast(app)).toHaveText("✓ Registré el pago de $300.000 · resumen saldado ✓");
    await expect(dlg.locator("[data-seccion=resumen]")).toContainText("Cargá (o importá) tu resumen");
    await app.keyboard.press("Escape");
    await expect(dlg).toHaveCount(0);
    await expect(visa.locator(".tmes-sub")).toHaveText("3 consumos sin facturar");
  });

  test("ver detalles y clasificar se abren y se cierran bajo la fila", async ({ app }) => {
    await irA(app, "tarjetas");
    await expect(app.locator("#vista-sub")).toHaveText("Tu situación con las tarjetas, de un vistazo");
    await expect(app.locator("[data-cifra=a-pagar] .tj-cifra-valor")).toHaveText("$300.000");
    await expect(app.locator("[data-cifra=a-pagar] .tj-cifra-abajo")).toHaveText("1 resumen · ⚠ venció hace 1 día");
    await expect(app.locator("#tarjetas-grafico .tj-columna")).toHaveCount(6);
    const visa = app.locator("[data-tarjeta=Visa]");
    await expect(visa.locator(".tarjeta-estado")).toHaveText("falta pagar · ⚠ vencido hace 1d");

    const area = visa.locator(".tj-area");
    await visa.locator("[data-accion=detalle]").click();
    await expect(area).toHaveAttribute("data-area", "detalle");
    await expect(area.locator("[data-seccion=resumen] [data-monto]")).toHaveText("$300.000");
    await visa.locator("[data-accion=clasificar]").click();
    await expect(area).toHaveAttribute("data-area", "clasificar");
    await expect(area.locator(".tj-editor h2")).toHaveText("Clasificar consumos · 3");
    await visa.locator("[data-accion=clasificar]").click();
    await expect(area).toHaveCount(0);
    await visa.locator("[data-accion=clasificar]").click();

    // A category typed in the editor is stored and learned; the editor keeps its rows and focus.
    const campo = area.locator("[data-consumo=mov-2] .tj-cat");
    await expect(campo).toHaveValue("Transporte");
    await campo.fill("comida › súper");
    await campo.press("Tab");
    await expect(toast(app)).toHaveText("✓ Nafta YPF: Comida › Súper");
    await expect(area.locator("[data-consumo=mov-2] .tj-bien")).toBeFocused();
    await expect(area.locator(".tj-editor-fila")).toHaveCount(3);
    await area.locator("[data-consumo=mov-2] .tj-bien").selectOption("Depto");
    await expect(toast(app)).toHaveText("✓ Asignado al bien \"Depto\"");
    const master = app.locator("[data-tarjeta=Mastercard]");
    await master.locator("[data-accion=clasificar]").click();
    const tv = master.locator("[data-consumo=mov-tv]");
    await expect(tv.locator(".tj-monto")).toHaveText("$149.999");
    await expect(tv.locator(".tj-monto")).toHaveAttribute("title", "Valor de cada cuota (así figura en tu resumen)");
    await expect(tv.locator(".tj-concepto")).toHaveText("Smart TV 55\" (6 cuotas · compra $899.994)");
    await expect(area).toHaveAttribute("data-area", "clasificar");  // the other card's area stays open
  });

  test("capturas de cuentas y tarjetas en los dos temas", async ({ app }, info) => {
    for (const tema of ["claro", "oscuro"]) {
      await enPagina(app, "./estado.js", "aplicarTema", tema);
      await irA(app, "cuentas");
      await app.click("[data-cuenta=Visa] .lista-abrir");
      await expect(app.locator("#cuenta-detalle .det-nombre")).toHaveText("Visa");
      await app.screenshot({ path: info.outputPath(`cuentas-${tema}.png`), fullPage: true });
      await irA(app, "tarjetas");
      await app.locator("[data-tarjeta=Visa] [data-accion=detalle]").click();
      await expect(app.locator("[data-tarjeta=Visa] .tj-area .detalle-cuenta")).toBeVisible();
      await app.screenshot({ path: info.outputPath(`tarjetas-${tema}.png`), fullPage: true });
      await app.locator("[data-tarjeta=Visa] [data-accion=clasificar]").click();
      await expect(app.locator("[data-tarjeta=Visa] .tj-editor")).toBeVisible();
      await app.screenshot({ path: info.outputPath(`clasificar-${tema}.png`), fullPage: true });
      await app.locator("[data-tarjeta=Visa] [data-accion=clasificar]").click();
      await irA(app, "mi-mes");
      await app.click(".mes-tabs [data-tab=resumen]");
      await app.locator("#bloque-tarjetas [data-tarjeta=Visa]").click();
      await expect(app.locator("#modal-tarjeta [data-seccion=resumen]")).toBeVisible();
      await app.waitForTimeout(400);  // the dialog's fade-in
      await app.screenshot({ path: info.outputPath(`dialogo-tarjeta-${tema}.png`) });
      await app.keyboard.press("Escape");
    }
  });
});

test.describe("sin tarjetas", () => {
  test.use({ datosIniciales: hogar({ conTarjetas: false }) });

  test("la vista de tarjetas invita a agregar una", async ({ app }) => {
    await irA(app, "tarjetas");
    await expect(app.locator("#tarjetas-vacio")).toContainText("Todavía no cargaste ninguna tarjeta de crédito.");
    await app.click("#tarjetas-agregar");
    await expect(app.locator("[data-vista=cuentas] .vista-titulo")).toHaveText("Cuentas y tarjetas");
    await expect(app.locator("[data-grupo] h2")).toHaveText(["Cuentas · 2", "Tarjetas · 0"]);
    await irA(app, "mi-mes");
    await app.click(".mes-tabs [data-tab=resumen]");
    await expect(app.locator("#mes-resumen")).toBeVisible();
    await expect(app.locator("#bloque-tarjetas")).toHaveCount(0);
  });
});

test.describe("un nombre con marcas", () => {
  const nombre = "<img src=x onerror=alert(1)>";
  test.use({ datosIniciales: hogar({ nombreVisa: nombre }) });

  test("se muestra tal cual, nunca como HTML", async ({ app }) => {
    let alertas = 0;
    app.on("dialog", (d) => { alertas++; d.dismiss(); });
    await irA(app, "cuentas");
    const fila = app.locator("[data-tipo=tarjeta]").first();
    await expect(fila.locator(".lista-nombre").first()).toHaveText(nombre);
    await fila.locator(".lista-abrir").click();
    await expect(app.locator("#cuenta-detalle .det-nombre")).toHaveText(nombre);
    await app.click("[data-cuenta=Mastercard] .lista-abrir");
    await expect(app.locator("#cuenta-detalle [data-mov=mov-4] .det-mov-concepto")).toHaveText("Cena <b>aniversario</b>");
    await expect(app.locator("#cuenta-detalle b")).toHaveCount(0);
    await irA(app, "tarjetas");
    await expect(app.locator(".tarjeta-card .tj-nombre").first()).toContainText(nombre);
    await app.locator(".tarjeta-card").first().locator("[data-accion=detalle]").click();
    await expect(app.locator(".tj-area")).toBeVisible();
    await irA(app, "mi-mes");
    await app.click(".mes-tabs [data-tab=resumen]");
    await app.locator("#bloque-tarjetas .tmes-fila").first().click();
    await expect(app.locator("#modal-tarjeta-titulo")).toHaveText(nombre);
    await expect(app.locator("img[src=x]")).toHaveCount(0);
    expect(alertas).toBe(0);
  });
});
