// Cards and the savings vault as a user drives them: a card created from the
// "new" menu brings the "Tarjetas" entry; a statement recorded and paid in
// part and then in full; the vault asks for its PIN, refuses a wrong one and
// is reset through the secret question.
import { test, expect } from "./fixture.mjs";

const hoy = new Date();
const dos = (n) => String(n).padStart(2, "0");
const mesActual = `${hoy.getFullYear()}-${dos(hoy.getMonth() + 1)}`;

function documento(extra = {}) {
  return JSON.stringify({
    version: 1, onboardingVisto: true, modeloVigente: "macro", migracionV063: true, mesActivo: mesActual,
    monedas: [
      { id: "ars", codigo: "ARS", nombre: "Peso argentino", base: true },
      { id: "usd", codigo: "USD", nombre: "Dólar", cotizacionVsBase: 1000 },
    ],
    cuentas: [
      { id: "c-galicia", type: "cuenta", name: "Galicia", icon: "🏦", saldoDeclarado: 820000, moneda: "ARS" },
    ],
    movimientos: [],
    ...extra,
  });
}

const toast = (app) => app.locator("#toast");

test.describe("sin tarjetas", () => {
  test.use({ datosIniciales: documento() });

  test("una tarjeta creada hace aparecer la entrada Tarjetas", async ({ app }) => {
    await expect(app.locator(".sb-item[data-vista=tarjetas]")).toHaveCount(0);
    await app.click(".sb-item[data-vista=ajustes]");
    await app.click("[data-ir=cuentas]");
    await app.click("#btn-nueva-cuenta");
    await expect(app.locator("#form-titulo")).toHaveText("Nueva cuenta o tarjeta");
    await app.locator("#f-tipo button", { hasText: "Tarjeta" }).click();
    await app.fill("#f-nombre", "Visa Oro");
    await app.click("#form-enviar");
    await expect(toast(app)).toHaveText("✓ Tarjeta creada y guardada");
    await expect(app.locator(".sb-item[data-vista=tarjetas]")).toBeVisible();
    await app.click(".sb-item[data-vista=tarjetas]");
    await expect(app.locator("[data-tarjeta='Visa Oro']")).toBeVisible();
  });
});

test.describe("con una tarjeta", () => {
  test.use({
    datosIniciales: documento({
      cuentas: [
        { id: "c-galicia", type: "cuenta", name: "Galicia", icon: "🏦", saldoDeclarado: 820000, moneda: "ARS" },
        { id: "t-visa", type: "tarjeta", name: "Visa", cierre: 20, venc: 5, resumenes: [] },
      ],
    }),
  });

  test("un resumen cargado y pagado en parte y después entero", async ({ app }) => {
    await app.click(".sb-item[data-vista=tarjetas]");
    const tarjeta = app.locator("[data-tarjeta=Visa]");
    const pagar = tarjeta.locator(".tj-acciones [data-accion=pagar]");
    await expect(tarjeta.locator(".tarjeta-estado")).toHaveText("sin facturar · falta cargar el resumen");
    await expect(pagar).toHaveCount(0);

    // The statement form opens from the card's detail, under its row.
    await tarjeta.locator("[data-accion=detalle]").click();
    await expect(tarjeta.locator(".tj-area [data-seccion=resumen]")).toContainText(
      "Cargá (o importá) tu resumen para ver cuánto y cuándo tenés que pagar.");
    await tarjeta.locator(".tj-area [data-accion=resumen]").click();
    await expect(app.locator("#modal-resumen-titulo")).toHaveText("Resumen de Visa");
    await expect(app.locator("#res-total")).toBeFocused();
    await app.click("#res-guardar");
    await expect(app.locator("#res-error")).toHaveText("Poné el total a pagar (en ARS o en USD).");
    await app.locator("#res-total").pressSequentially("300000");
    await app.fill("#res-cierre", `${mesActual}-02`);
    await app.fill("#res-venc", `${mesActual}-01`);
    await app.click("#res-guardar");
    await expect(app.locator("#res-error")).toHaveText("El vencimiento no puede ser anterior al cierre.");
    await app.fill("#res-venc", `${mesActual}-15`);
    await app.click("#res-guardar");
    await expect(toast(app)).toHaveText("✓ Resumen cargado");
    await expect(app.locator("#modal-resumen")).toHaveCount(0);
    await expect(tarjeta.locator(".tarjeta-deuda")).toHaveText("$300.000");

    await expect(tarjeta.locator(".tj-area [data-seccion=resumen] [data-monto]")).toHaveText("$300.000");
    await pagar.click();
    await expect(app.locator("#menu-pago-titulo")).toHaveText("Registrar pago — Visa");
    await expect(app.locator("#pago-falta-monto")).toHaveText("$300.000");
    await app.locator("[data-grupo=pago-cuanto] [data-valor=parcial]").click();
    await app.locator("#pago-monto").pressSequentially("100000");
    await app.click("#pago-registrar");
    await expect(toast(app)).toHaveText("✓ Registré el pago de $100.000 · queda $200.000");
    await expect(tarjeta.locator(".tarjeta-deuda")).toHaveText("$200.000");
    await expect(tarjeta.locator(".tj-area [data-seccion=resumen] .det-chip")).toHaveText("pago parcial · ya pagaste $100.000");

    // Another payment the same day asks first; then "Total" pays the rest.
    await pagar.click();
    await expect(app.locator("[data-grupo=pago-cuanto] [data-valor=total]")).toContainText("Total ($200.000)");
    await app.click("#pago-registrar");
    await expect(app.locator("#dlg-mensaje")).toContainText("Ese mismo día ya registraste 1 pago de \"Visa\"");
    await expect(app.locator("#dlg-ok")).toHaveText("Sí, es otro pago");
    await app.click("#dlg-ok");
    await expect(toast(app)).toHaveText("✓ Registré el pago de $200.000 · resumen saldado ✓");
    await expect(tarjeta.locator(".tarjeta-estado")).toHaveText("sin facturar · falta cargar el resumen");
    await expect(pagar).toHaveCount(0);
    await expect(tarjeta.locator(".tj-area [data-resumen] .res-etiqueta")).toHaveText("Pagado");
  });
});

test.describe("con la caja fuerte protegida", () => {
  // PIN 1234 and answer "firulais" stored as the older unsalted digests.
  test.use({
    datosIniciales: documento({
      cuentas: [
        { id: "c-galicia", type: "cuenta", name: "Galicia", icon: "🏦", saldoDeclarado: 820000, moneda: "ARS" },
        { id: "c-ahorro", type: "cuenta", name: "Plazo fijo", icon: "🏦", saldoDeclarado: 500000, moneda: "ARS",
          esAhorro: true, saldosHistoricos: [{ fecha: `${mesActual}-01`, monto: 500000 }] },
      ],
      cajaFuerteConfig: {
        activado: true,
        pinHash: "03ac674216f3e15c761ee1a5e255f067953623c8b388b4459e13f978d7c846f4",
        preguntaSecreta: "¿Cómo se llamaba tu perro?",
        respuestaHash: "9352d5d0cbdcc31f253ff97fed2aa73bb62d04319b0ea27ff71af29026713124",
      },
    }),
  });

  test("pide el PIN, rechaza uno malo y se resetea con la pregunta", async ({ app }) => {
    await app.click(".sb-item[data-vista=ajustes]");
    await app.click("[data-ir=cuentas]");
    await app.click("#ir-caja-fuerte");
    await expect(app.locator("#pin-texto")).toHaveText("Ingresá tu PIN para entrar.");
    await expect(app.locator("#caja-totales")).toHaveCount(0);
    await app.fill("#pin-1", "9999");
    await app.click("#pin-entrar");
    await expect(app.locator("#pin-error")).toHaveText("PIN incorrecto.");
    await expect(app.locator("#pin-1")).toHaveValue("");

    await app.click("#pin-olvido");
    await expect(app.locator("#pin-pregunta")).toHaveText("¿Cómo se llamaba tu perro?");
    await app.fill("#pin-1", "otro");
    await app.click("#pin-entrar");
    await expect(app.locator("#pin-error")).toHaveText("Respuesta incorrecta. Probá de nuevo.");
    await app.fill("#pin-1", "  Firulais ");
    await app.click("#pin-entrar");
    await expect(app.locator("#pin-titulo")).toHaveText("🔓 Definir un nuevo PIN");
    await app.fill("#pin-1", "5678");
    await app.fill("#pin-2", "5679");
    await app.click("#pin-entrar");
    await expect(app.locator("#pin-error")).toHaveText("Los PIN no coinciden.");
    await app.fill("#pin-2", "5678");
    await app.click("#pin-entrar");
    await expect(toast(app)).toHaveText("✓ PIN nuevo guardado");
    await expect(app.locator("#caja-totales")).toHaveText("$500.000");
    await expect(app.locator("#caja-linea")).toHaveText(/^Último aporte registrado: /);

    // Open for the rest of the run.
    await app.click(".sb-item[data-vista=ajustes]");
    await app.click("[data-ir=cuentas]");
    await app.click("#ir-caja-fuerte");
    await expect(app.locator("#caja-totales")).toHaveText("$500.000");
  });
});

test.describe("recién migrada a saldos declarados", () => {
  const mesPasado = (() => {
    const [a, m] = mesActual.split("-").map(Number);
    const i = a * 12 + m - 2;
    return `${Math.floor(i / 12)}-${dos((i % 12) + 1)}`;
  })();
  test.use({
    datosIniciales: documento({
      migradoDeMicroAt: "2026-01-01T10:00:00.000Z",
      cuentas: [
        { id: "c-galicia", type: "cuenta", name: "Galicia", icon: "🏦", saldoDeclarado: 820000, moneda: "ARS" },
        { id: "c-usd", type: "cuenta", name: "Dólares", icon: "💵", saldoDeclarado: 150.57, moneda: "USD" },
      ],
      categorias: [{ id: "comida", name: "Comida", icon: "🍔" }],
      movimientos: [{ id: "m1", tipo: "Gasto", concepto: "Súper", monto: 90000, categoria: "Comida", mes: mesPasado,
        fecha: `${mesPasado}-10`, cuenta: "Galicia", estado: "Pagado", cuotas: 1 }],
    }),
  });

  test("la pantalla de introducción confirma saldos y presupuestos una sola vez", async ({ app }) => {
    await expect(app.locator("#migracion-macro")).toBeVisible();
    await expect(app.locator("#migracion-titulo")).toHaveText("🌱 Estrenamos una nueva forma de llevar las cuentas");
    await expect(app.locator("[data-fila=c-galicia] input")).toHaveValue("820.000");
    await expect(app.locator("[data-fila=c-usd] input")).toHaveValue("151");
    await expect(app.locator("[data-fila=comida] input")).toHaveValue("90.000");
    await app.locator("[data-fila=c-galicia] input").fill("");
    await app.locator("[data-fila=c-galicia] input").pressSequentially("800000");
    await app.click("#migracion-confirmar");
    await expect(toast(app)).toHaveText("✓ Bienvenido al modo Macro");
    await expect(app.locator("#migracion-macro")).toHaveCount(0);
    await app.click(".sb-item[data-vista=ajustes]");
    await app.click("[data-ir=cuentas]");
    await expect(app.locator("[data-cuenta=Galicia] .cuenta-saldo")).toHaveText("$800.000");
    // The untouched dollar balance keeps its cents.
    await expect(app.locator("[data-cuenta=Dólares] .cuenta-saldo")).toHaveText("u$d 150,57");
    await app.reload();
    await expect(app.locator("#sb-usuario")).not.toHaveText("Cargando…");
    await app.waitForTimeout(600);
    await expect(app.locator("#migracion-macro")).toHaveCount(0);
  });
});

test.describe("bienes", () => {
  test.use({
    datosIniciales: documento({
      activos: [{ id: "act-1", icon: "🏠", name: "Depto", tipo: "Propiedad", sub: "Propiedad · Palermo" }],
      movimientos: [
        { id: "i1", tipo: "Ingreso", concepto: "Alquiler", monto: 200000, activo: "Depto", mes: mesActual,
          fecha: `${mesActual}-01`, cuenta: "Galicia", estado: "Pagado", cuotas: 1 },
        { id: "g1", tipo: "Gasto", concepto: "Expensas", monto: 50000, activo: "Depto", mes: mesActual,
          fecha: `${mesActual}-02`, cuenta: "Galicia", estado: "Pagado", cuotas: 1, categoria: "Casa" },
      ],
    }),
  });

  test("un bien con sus cifras, renombrado y eliminado", async ({ app }) => {
    await app.click(".sb-item[data-vista=ajustes]");
    await app.click("[data-ir=activos]");
    await expect(app.locator("#vista-sub")).toHaveText("1 bien · propiedades, vehículos y gastos generales");
    await expect(app.locator("[data-activo=Depto] .activo-neto")).toHaveText("+$150.000");
    await expect(app.locator("#activo-linea")).toHaveText("De cada $100 que genera, se van $25 en gastos.");
    await app.click("#activo-editar");
    await expect(app.locator("#f-referencia")).toHaveValue("Palermo");
    await app.fill("#f-nombre", "Depto Palermo");
    await app.click("#form-enviar");
    await expect(toast(app)).toHaveText("✓ Cambios guardados");
    await expect(app.locator("[data-activo='Depto Palermo']")).toBeVisible();
    await app.click("#activo-eliminar");
    await expect(app.locator("#dlg-mensaje")).toHaveText(
      "¿Eliminar el bien \"Depto Palermo\"? Tiene 2 movimientos asignados que van a quedar sin bien.");
    await app.click("#dlg-ok");
    await expect(toast(app)).toHaveText("✓ Bien \"Depto Palermo\" eliminado");
    await expect(app.locator("#vista-sub")).toHaveText("0 bienes · propiedades, vehículos y gastos generales");
  });
});

test.describe("saldos declarados", () => {
  test.use({ datosIniciales: documento() });

  test("el panel de saldos cambia solo lo que se tocó y deja un ajuste", async ({ app }) => {
    await app.click(".sb-item[data-vista=ajustes]");
    await app.click("[data-ir=cuentas]");
    await app.click("#btn-panel-saldos");
    await expect(app.locator("#panel-saldos-titulo")).toHaveText("Actualizar mis saldos");
    const campo = app.locator("[data-saldo=c-galicia] input");
    await expect(campo).toHaveValue("820.000");
    await app.click("#panel-saldos-guardar");
    await expect(toast(app)).toHaveText("No cambiaste ningún saldo.");
    await app.click("#btn-panel-saldos");
    await campo.fill("");
    await campo.pressSequentially("-250000");
    await expect(campo).toHaveValue("-250.000");
    await app.click("#panel-saldos-guardar");
    await expect(toast(app)).toHaveText("✓ 1 saldo actualizado");
    await expect(app.locator("[data-cuenta=Galicia] .cuenta-saldo")).toHaveText("-$250.000");
  });
});
