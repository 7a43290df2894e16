// The figures a new household checks first, as the user produces them: an
// account created with its opening balance and the header's declared total;
// a card paid before its statement is loaded; a dollar purchase without
// typing a rate; a cash purchase paid today.
import { test, expect, enPagina } from "./fixture.mjs";

const hoy = new Date();
const dos = (n) => String(n).padStart(2, "0");
const iso = (d) => `${d.getFullYear()}-${dos(d.getMonth() + 1)}-${dos(d.getDate())}`;
const dias = (n) => { const d = new Date(hoy); d.setDate(d.getDate() + n); return iso(d); };
const mes = iso(hoy).slice(0, 7);
const MESES = ["enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "octubre",
  "noviembre", "diciembre"];
const largo = (s) => `${Number(s.slice(8, 10))} de ${MESES[Number(s.slice(5, 7)) - 1]}`;

function documento(extra = {}) {
  return JSON.stringify({
    version: 1, onboardingVisto: true, modeloVigente: "macro", migracionV063: true, mesActivo: mes,
    monedas: [{ id: "ars", codigo: "ARS", nombre: "Peso argentino", base: true },
      { id: "usd", codigo: "USD", nombre: "Dólar", cotizacionVsBase: 1475.5 }],
    cuentas: [{ id: "efectivo", type: "cuenta", name: "Efectivo", icon: "💵", sub: "Billetera familiar", saldoDeclarado: 85000,
      saldoActualizadoEn: new Date().toISOString() }],
    movimientos: [],
    ...extra,
  });
}

const toast = (app) => app.locator("#toast");
const irA = (app, vista) => enPagina(app, "./estado.js", "goTo", vista);
const linea = (app, etiqueta) => app.locator(`[data-linea="${etiqueta}"] .monto`);

test.describe("un hogar nuevo", () => {
  test.use({ datosIniciales: documento() });

  test("el saldo inicial de una cuenta nueva es su saldo declarado", async ({ app }) => {
    await irA(app, "cuentas");
    await app.click("#btn-nueva-cuenta");
    await app.fill("#f-nombre", "Cuenta sueldo");
    await app.locator("#f-saldo").pressSequentially("420000");
    await app.click("#form-enviar");
    await expect(toast(app)).toHaveText("✓ Cuenta creada y guardada");
    await expect(app.locator("[data-cuenta='Cuenta sueldo'] .cta-aviso")).toHaveCount(0);

    // The month's salary is a movement: the declared total stays what was declared.
    await app.click("#btn-nueva-accion");
    await app.click("#modal-nueva-accion [data-accion=ingreso]");
    await app.fill("#f-concepto", "Sueldo");
    await app.locator("#f-monto").pressSequentially("1250000");
    await app.selectOption("#f-cuenta", "Cuenta sueldo");
    await app.click("#form-enviar");
    await expect(toast(app)).toHaveText("✓ Ingreso creado y guardado");
    await irA(app, "mi-mes");
    await expect(app.locator("#mes-saldo")).toHaveText("$505.000");
    await expect(app.locator("#mes-saldo-meta .aviso")).toHaveCount(0);

    // An account created without one is estimated: shown beside the total, not in it.
    await irA(app, "cuentas");
    await app.click("#btn-nueva-cuenta");
    await app.locator("#f-tipo button", { hasText: "Efectivo" }).click();
    await app.fill("#f-nombre", "Alcancía");
    await app.click("#form-enviar");
    await expect(app.locator("[data-cuenta='Alcancía'] .cta-aviso")).toHaveText("⚠ saldo estimado — tocá para declararlo");
    await irA(app, "mi-mes");
    await expect(app.locator("#mes-saldo")).toHaveText("$505.000");
    await expect(app.locator("#mes-saldo-meta .aviso")).toHaveText(" · ⚠ 1 cuenta estimada fuera del total");
  });

  test("una compra en dólares trae la cotización guardada", async ({ app }) => {
    await irA(app, "monedas");
    await expect(app.locator("[data-moneda=USD] .lista-meta")).toContainText("1 USD = $1.475,50");
    await irA(app, "mi-mes");
    await app.click("#btn-cargar-gasto");
    await app.fill("#f-concepto", "Spotify");
    await app.locator("#f-monto").pressSequentially("15,49");
    await app.selectOption("#f-moneda", "USD");
    await expect(app.locator("#f-tc")).toHaveValue("1.475,5");
    await app.click("#form-enviar");
    await expect(toast(app)).toHaveText(/^✓ Gasto creado y guardado/);
    // Stored at that rate: 15,49 × 1.475,50, in the month's totals.
    await expect(app.locator("#mes-hero-detalle")).toContainText("gastos $22.855");
  });

  test("un gasto en efectivo de hoy cuenta como pagado", async ({ app }) => {
    await irA(app, "mi-mes");
    await app.click("#btn-cargar-gasto");
    await app.fill("#f-concepto", "Supermercado");
    await app.locator("#f-monto").pressSequentially("42000");
    await app.selectOption("#f-cuenta", "Efectivo");
    const estado = app.locator("#f-estado");
    await expect(estado.locator("[aria-checked=true]")).toHaveText("Pagado");
    await app.click("#form-enviar");
    await expect(toast(app)).toHaveText(/^✓ Gasto creado y guardado/);
    await expect(linea(app, "Gastos del mes pagados")).toHaveText("$42.000");

    // Another one for later this month is pending until it is paid.
    await app.click("#btn-cargar-gasto");
    await app.fill("#f-concepto", "Alquiler");
    await app.locator("#f-monto").pressSequentially("300000");
    await app.selectOption("#f-cuenta", "Efectivo");
    await app.click("#f-fecha-otra");
    await app.fill("#f-fecha", `${mes}-28`);
    await app.locator("#f-fecha").dispatchEvent("change");
    if (hoy.getDate() < 28) await expect(estado.locator("[aria-checked=true]")).toHaveText("Pendiente");
  });
});

test.describe("una tarjeta pagada antes de cargar su resumen", () => {
  test.use({
    datosIniciales: documento({
      cuentas: [
        { id: "c-banco", type: "cuenta", name: "Banco", icon: "🏦", saldoDeclarado: 1000000, moneda: "ARS",
          saldoActualizadoEn: new Date().toISOString() },
        { id: "t-visa", type: "tarjeta", name: "Visa", icon: "💳", cierre: 25, venc: 10, resumenes: [] },
      ],
    }),
  });

  test("el pago se aplica al resumen y no se descuenta dos veces", async ({ app }) => {
    await app.click("#btn-nueva-accion");
    await app.click("#modal-nueva-accion [data-accion=pagotarjeta]");
    await app.selectOption("#f-concepto", "Visa");
    await app.locator("#f-monto").pressSequentially("312400");
    await app.selectOption("#f-cuenta", "Banco");
    await app.click("#form-enviar");
    await expect(toast(app)).toContainText("quedó como pago suelto");

    await app.click(".sb-item[data-vista=tarjetas]");
    const tarjeta = app.locator("[data-tarjeta=Visa]");
    await tarjeta.locator("[data-accion=detalle]").click();
    await tarjeta.locator(".tj-area [data-accion=resumen]").click();
    await app.locator("#res-total").pressSequentially("312400");
    await app.fill("#res-cierre", dias(-3));
    await app.fill("#res-venc", dias(10));
    await app.click("#res-guardar");
    await expect(toast(app)).toHaveText(`✓ Resumen cargado. Apliqué tu pago del ${largo(iso(hoy))} a este resumen.`);
    await expect(tarjeta.locator(".tj-area [data-seccion=resumen]")).toContainText("Cargá (o importá) tu resumen");
    const pago = tarjeta.locator(".tj-area [data-seccion=pagos] [data-suelto=no]");
    await expect(pago).toContainText("Baja el resumen que vence el");

    // Taken off the statement from the card's detail, the statement is to pay again.
    await tarjeta.locator(".tj-area [data-seccion=pagos] [data-desvincular-pago]").click();
    await expect(toast(app)).toContainText("quedó suelto");
    await expect(tarjeta.locator(".tarjeta-deuda")).toHaveText("$312.400");
    await tarjeta.locator(".tj-area [data-seccion=pagos] [data-aplicar-pago]").click();
    await expect(toast(app)).toContainText("✓ Apliqué el pago del");
    await expect(tarjeta.locator(".tj-area [data-seccion=resumen]")).toContainText("Cargá (o importá) tu resumen");

    // The month counts the money once: out of the bank, not owed to the card.
    await irA(app, "mi-mes");
    await expect(linea(app, "Tarjetas a pagar")).toHaveText("$0");
    await expect(linea(app, "Después de pagar todo te quedan")).toHaveText("$1.000.000");
  });
});
