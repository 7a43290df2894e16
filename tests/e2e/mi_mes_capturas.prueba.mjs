// Screenshots of "Mi mes" with a realistic month, in both themes, for a
// person to look at (written to the test's output folder).
import { test, expect } from "./fixture.mjs";

const hoy = new Date();
const dos = (n) => String(n).padStart(2, "0");
const mes = `${hoy.getFullYear()}-${dos(hoy.getMonth() + 1)}`;
const antes = (k) => {
  const i = hoy.getFullYear() * 12 + hoy.getMonth() - k;
  return `${Math.floor(i / 12)}-${dos((i % 12) + 1)}`;
};

// A household month: two incomes, services, food, health, school, card
// consumptions (one in dollars) and two installment purchases from earlier months.
function mesRealista() {
  let n = 0;
  const m = (tipo, concepto, monto, dia, categoria, extra = {}) => ({
    id: "mov-" + ++n, tipo, concepto, monto, fecha: `${mes}-${dos(dia)}`, mes, categoria, cuenta: "Galicia",
    estado: dia < hoy.getDate() ? "Pagado" : "Pendiente", cuotas: 1, ...extra,
  });
  return [
    m("Ingreso", "Sueldo", 1850000, 1, "", { estado: "Pagado" }),
    m("Ingreso", "Alquiler depto Palermo", 420000, 5, "", { estado: "Pagado" }),
    m("Gasto", "Supermercado Coto", 86450, 2, "Comida"),
    m("Gasto", "Expensas", 128000, 4, "Casa y servicios"),
    m("Gasto", "Edenor", 38900, 6, "Casa y servicios"),
    m("Gasto", "Verdulería del barrio", 14200, 7, "Comida", { cuenta: "Efectivo" }),
    m("Gasto", "Farmacia del centro", 23600, 9, "Salud y seguros"),
    m("Gasto", "Nafta YPF", 52000, 11, "Transporte", { cuenta: "Visa" }),
    m("Gasto", "Spotify", 6238, 12, "Otros", { monedaOrig: "USD", montoOrig: 4.99, tc: 1250, cuenta: "Visa" }),
    m("Gasto", "Prepaga", 245000, 14, "Salud y seguros"),
    m("Gasto", "Cena aniversario", 96000, 16, "Comida", { cuenta: "Visa" }),
    m("Gasto", "Colegio", 310000, 18, "Educación"),
    m("Gasto", "Internet", 32000, 21, "Casa y servicios"),
    m("Gasto", "Seguro del auto", 67000, 24, "Transporte"),
    m("Gasto", "Alquiler", 650000, 28, "Casa y servicios"),
    { id: "mov-tv", tipo: "Gasto", concepto: "Smart TV 55\"", monto: 899994, fecha: `${antes(1)}-18`, mes: antes(1),
      categoria: "Otros", cuenta: "Galicia", estado: "Pendiente", cuotas: 6 },
    { id: "mov-hel", tipo: "Gasto", concepto: "Heladera", monto: 1200000, fecha: `${antes(2)}-08`, mes: antes(2),
      categoria: "Casa y servicios", cuenta: "Galicia", estado: "Pendiente", cuotas: 12 },
  ];
}

test.use({
  viewport: { width: 1440, height: 900 },
  datosIniciales: JSON.stringify({
    version: 1, onboardingVisto: true, modeloVigente: "macro", migracionV063: true, mesActivo: mes,
    monedas: [{ id: "ars", codigo: "ARS", nombre: "Peso argentino", base: true },
      { id: "usd", codigo: "USD", nombre: "Dólar", cotizacionVsBase: 1250 }],
    cuentas: [{ id: "efectivo", type: "cuenta", name: "Efectivo", icon: "💵", saldoDeclarado: 85000 },
      { id: "c-gal", type: "cuenta", name: "Galicia", icon: "🏦", saldoDeclarado: 2340000 },
      { id: "t-visa", type: "tarjeta", name: "Visa", cierre: 20, venc: 5 }],
    movimientos: mesRealista(),
  }),
});

test("capturas del mes en los dos temas", async ({ app }, info) => {
  await app.click(".mes-tabs [data-tab=lista]");
  await expect(app.locator("#tbody-movs tr[data-id]")).toHaveCount(17);
  await app.screenshot({ path: info.outputPath("mi-mes-claro.png"), fullPage: true });
  await app.click("#btn-tema");
  await expect(app.locator("html")).toHaveAttribute("data-tema", "oscuro");
  await app.screenshot({ path: info.outputPath("mi-mes-oscuro.png"), fullPage: true });
});
