// Buying dollars with the keyboard alone: Ctrl+N, E, the amount, Enter; the
// rate question answered; both declared balances move, the month's totals
// do not, and the list shows the transfer with both accounts.
import { test, expect, enPagina } from "./fixture.mjs";
import { mesActual } from "./hogar.mjs";

const documento = JSON.stringify({
  version: 1, onboardingVisto: true, modeloVigente: "macro", migracionV063: true, mesActivo: mesActual,
  monedas: [{ id: "ars", codigo: "ARS", nombre: "Peso argentino", base: true },
    { id: "usd", codigo: "USD", nombre: "Dólar", base: false, cotizacionVsBase: 1475.5 }],
  cuentas: [{ id: "efectivo", type: "cuenta", name: "Efectivo", icon: "💵", saldoDeclarado: 2000000 },
    { id: "usd", type: "cuenta", name: "Dólares", icon: "🏦", moneda: "USD", saldoDeclarado: 500 }],
  movimientos: [{ id: "mov-1", tipo: "Ingreso", concepto: "Sueldo", monto: 900000, fecha: `${mesActual}-01`,
    mes: mesActual, categoria: "", cuenta: "Efectivo", estado: "Pagado", cuotas: 1 }],
});

const toast = (app) => app.locator("#toast");
const saldo = (app, cuenta) => app.locator(`[data-cuenta="${cuenta}"] .cuenta-saldo`);

test.use({ datosIniciales: documento });

test("comprar dólares desde «Nueva acción» solo con el teclado mueve los dos saldos", async ({ app }) => {
  await app.click(".mes-tabs [data-tab=lista]");
  await expect(app.locator("#mes-totales")).toBeVisible();
  const totales = await app.locator("#mes-totales").textContent();
  await app.keyboard.press("Control+n");
  await expect(app.locator("#modal-nueva-accion")).toBeVisible();
  await expect(app.locator("[data-accion=transferencia]")).toContainText("Transferencia o compra de dólares");
  await app.keyboard.press("e");
  await expect(app.locator("#form-titulo")).toHaveText("Transferencia o compra de dólares");
  await expect(app.locator("#f-monto")).toBeFocused();
  await expect(app.locator("#f-desde")).toHaveValue("Efectivo");
  await expect(app.locator("#f-hacia")).toHaveValue("Dólares");
  await expect(app.locator("#f-tc")).toHaveValue("1.475,5");
  await app.keyboard.type("1475500");
  await expect(app.locator("#f-montoDestino")).toHaveValue("1.000");
  await expect(app.locator("#f-actualizarSaldos")).toBeChecked();
  await app.keyboard.press("Enter");
  await expect(toast(app)).toHaveText("✓ Transferencia guardada · −$1.475.500 en Efectivo, +u$d 1.000,00 en Dólares");
  await expect(app.locator("#modal-form")).toHaveCount(0);
  // Neither an expense nor an income: the month's figures stay.
  await expect(app.locator("#mes-totales")).toHaveText(totales);
  await expect(app.locator("#vista-sub")).toHaveText(/ · 2 movimientos$/);

  const fila = app.locator("#tbody-movs tr[data-id]").filter({ hasText: "Compra de dólares" });
  await expect(fila.locator(".categoria")).toHaveText("Efectivo → Dólares");
  await expect(fila.locator(".monto")).toHaveText("$1.475.500 → u$d 1.000,00");

  await enPagina(app, "./estado.js", "goTo", "cuentas");
  await expect(saldo(app, "Efectivo")).toHaveText("$524.500");
  await expect(saldo(app, "Dólares")).toHaveText(/1\.500/);
});

test("dos dólares a otra cotización: la app ofrece guardarla en Monedas", async ({ app }) => {
  await app.keyboard.press("Control+n");
  await app.keyboard.press("e");
  await expect(app.locator("#f-monto")).toBeFocused();
  await app.keyboard.type("3000");
  await app.locator("#f-tc").fill("1.500");
  await expect(app.locator("#f-montoDestino")).toHaveValue("2");
  await app.locator("#f-monto").press("Enter");
  await expect(app.locator(".dialogo").filter({ hasText: "¿Uso $1.500 como cotización del USD?" })).toBeVisible();
  await app.getByRole("button", { name: "Sí, usarla" }).click();
  await expect(toast(app)).toHaveText(/✓ Transferencia guardada/);
  await enPagina(app, "./estado.js", "goTo", "monedas");
  await expect(app.locator("[data-moneda=USD]")).toContainText("1 USD = $1.500");
  await expect(app.locator("[data-moneda=USD] [data-historial]")).toContainText("$1.500");
});
