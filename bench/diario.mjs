// A household document as a plain-text journal for the peer comparison
// (bench/pares.sh): one transaction per stored movement, on its date, from
// its account (or "Efectivo") to its category; incomes the other way round.
// Installment purchases are one transaction for their whole amount, as
// stored. Amounts in the base currency, two decimals.
//
//   node bench/diario.mjs datos.qtr > hogar.journal
import { readFileSync } from "node:fs";

const doc = JSON.parse(readFileSync(process.argv[2], "utf8"));
const limpio = (t, otro) => (String(t || "").replace(/[;\s]+/g, " ").trim() || otro).replace(/:/g, "-");
const salida = [];
for (const m of doc.movimientos || []) {
  if (!m || typeof m !== "object") continue;
  const fecha = /^\d{4}-\d{2}-\d{2}$/.test(m.fecha) ? m.fecha : `${m.mes || "2000-01"}-01`;
  const monto = Number(m.monto) || 0;
  const cuenta = `Activos:${limpio(m.cuenta, "Efectivo")}`;
  const categoria = m.tipo === "Ingreso" ? `Ingresos:${limpio(m.categoria, "Varios")}` :
    m.tipo === "Pago de tarjeta" ? `Tarjetas:${limpio(m.tarjeta || m.concepto, "Tarjeta")}` :
    `Gastos:${limpio(m.categoria, "Varios")}`;
  const [debe, haber] = m.tipo === "Ingreso" ? [cuenta, categoria] : [categoria, cuenta];
  salida.push(`${fecha} ${limpio(m.concepto, "Movimiento")}\n    ${debe}  $${monto.toFixed(2)}\n    ${haber}\n`);
}
process.stdout.write(salida.join("\n"));
