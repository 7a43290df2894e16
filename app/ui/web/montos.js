// Live formatting of amount fields while typing: the same rule the core
// applies ("fmtMilesInput"), ported so typing needs no round trip. The
// browser tests compare both on a table of inputs.

import { html } from "./vendor/preact-htm.mjs";

// A text with amounts in it ("$402.674 + u$s 386,99"), each amount kept on
// one line: the text may wrap between them, never inside one.
const MONTO = /[−-]?(?:US\$|u\$s|R\$|\$|€|£|¥|\b[A-Z]{3}\b)\s?[−-]?\d[\d.]*(?:,\d+)?/g;
export function montosSinCorte(texto) {
  const t = String(texto ?? "");
  const partes = [];
  let i = 0;
  for (const m of t.matchAll(MONTO)) {
    if (m.index > i) partes.push(t.slice(i, m.index));
    partes.push(html`<span class="sin-corte">${m[0]}</span>`);
    i = m.index + m[0].length;
  }
  if (i < t.length) partes.push(t.slice(i));
  return partes;
}

// Digits and one decimal comma; dots are separators drawn here, never typed.
export function fmtMilesInput(texto) {
  const limpio = String(texto ?? "").replace(/[^0-9,]/g, "");
  if (limpio === "") return "";
  const coma = limpio.indexOf(",");
  let entero = coma < 0 ? limpio : limpio.slice(0, coma);
  entero = entero.replace(/^0+(?=\d)/, "");
  if (entero === "") entero = "0";
  entero = entero.replace(/\B(?=(\d{3})+$)/g, ".");
  if (coma < 0) return entero;
  const resto = limpio.slice(coma + 1);
  const fin = resto.indexOf(",");
  const decimales = (fin < 0 ? resto : resto.slice(0, fin)).slice(0, 2);
  return entero + "," + decimales;
}

// As fmtMilesInput, keeping a leading minus sign ("-" alone while only the
// sign has been typed).
export function fmtMilesInputSigno(texto) {
  const t = String(texto ?? "").trim();
  const negativo = t.startsWith("-") || t.startsWith("\u2212");
  const cuerpo = fmtMilesInput(t);
  if (!negativo) return cuerpo;
  return "-" + cuerpo;
}
