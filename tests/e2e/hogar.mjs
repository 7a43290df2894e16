// A realistic household for the checks that go over every view: two
// members, accounts and a savings account in a vault locked with PIN 1234,
// a card with a statement, an asset, a month of movements with installments
// and a fixed item still to confirm this month (so the checklist opens).
const hoy = new Date();
const dos = (n) => String(n).padStart(2, "0");
export const mesActual = `${hoy.getFullYear()}-${dos(hoy.getMonth() + 1)}`;
export const mesAntes = (k) => {
  const i = hoy.getFullYear() * 12 + hoy.getMonth() - k;
  return `${Math.floor(i / 12)}-${dos((i % 12) + 1)}`;
};

function movimientos() {
  let n = 0;
  const m = (tipo, concepto, monto, dia, categoria, extra = {}) => ({
    id: "mov-" + ++n, tipo, concepto, monto, fecha: `${mesActual}-${dos(dia)}`, mes: mesActual, categoria,
    cuenta: "Galicia", estado: dia < hoy.getDate() ? "Pagado" : "Pendiente", cuotas: 1, titular: "Laura", ...extra,
  });
  return [
    m("Ingreso", "Sueldo", 1850000, 1, "", { estado: "Pagado" }),
    m("Ingreso", "Honorarios", 420000, 5, "", { estado: "Pagado", titular: "Martín" }),
    m("Gasto", "Supermercado Coto", 86450, 2, "Comida"),
    m("Gasto", "Expensas", 128000, 4, "Casa y servicios", { titular: "Martín" }),
    m("Gasto", "Verdulería del barrio", 14200, 7, "Comida", { cuenta: "Efectivo" }),
    m("Gasto", "Nafta YPF", 52000, 11, "Transporte", { cuenta: "Visa" }),
    m("Gasto", "Spotify", 6238, 12, "Otros", { monedaOrig: "USD", montoOrig: 4.99, tc: 1250, cuenta: "Visa" }),
    m("Gasto", "Colegio", 310000, 18, "Educación", { activo: "Depto" }),
    { id: "mov-tv", tipo: "Gasto", concepto: "Smart TV 55\"", monto: 899994, fecha: `${mesAntes(1)}-18`,
      mes: mesAntes(1), categoria: "Otros", cuenta: "Visa", estado: "Pendiente", cuotas: 6 },
    { id: "mov-alq", tipo: "Gasto", concepto: "Alquiler", monto: 650000, fecha: `${mesAntes(1)}-10`, mes: mesAntes(1),
      icon: "🏠", categoria: "Casa y servicios", subcategoria: "", activo: "", cuenta: "Galicia", cuotas: 1,
      estado: "Pagado", recurrente: true, frecuenciaMeses: 1, cadenaId: "cad-alq", titular: "Laura",
      proyecto: "", rubroProyecto: "" },
  ];
}

export function hogar(extra = {}) {
  return JSON.stringify({
    version: 1, onboardingVisto: true, modeloVigente: "macro", migracionV063: true, mesActivo: mesActual,
    textSize: "normal",
    monedas: [{ id: "ars", codigo: "ARS", nombre: "Peso argentino", base: true },
      { id: "usd", codigo: "USD", nombre: "Dólar", cotizacionVsBase: 1250 }],
    titulares: [{ id: "m1", nombre: "Laura", color: "#5C77A8" }, { id: "m2", nombre: "Martín", color: "#C77C5C" }],
    cuentas: [
      { id: "efectivo", type: "cuenta", name: "Efectivo", icon: "💵", saldoDeclarado: 85000, moneda: "ARS" },
      { id: "c-gal", type: "cuenta", name: "Galicia", icon: "🏦", saldoDeclarado: 2340000, moneda: "ARS" },
      { id: "c-ahorro", type: "cuenta", name: "Plazo fijo", icon: "🏦", saldoDeclarado: 500000, moneda: "ARS",
        esAhorro: true, saldosHistoricos: [{ fecha: `${mesAntes(1)}-01`, monto: 450000 },
          { fecha: `${mesActual}-01`, monto: 500000 }] },
      { id: "t-visa", type: "tarjeta", name: "Visa", cierre: 20, venc: 5, resumenes: [
        { id: "r1", cierre: `${mesAntes(1)}-20`, vencimiento: `${mesActual}-05`, total: 300000, totalExt: 20 }] },
    ],
    activos: [{ id: "act-1", icon: "🏠", name: "Depto", tipo: "Propiedad", sub: "Propiedad · Palermo" }],
    cajaFuerteConfig: {
      activado: true,
      pinHash: "03ac674216f3e15c761ee1a5e255f067953623c8b388b4459e13f978d7c846f4",
      preguntaSecreta: "¿Cómo se llamaba tu perro?",
      respuestaHash: "9352d5d0cbdcc31f253ff97fed2aa73bb62d04319b0ea27ff71af29026713124",
    },
    movimientos: movimientos(),
    ...extra,
  });
}
