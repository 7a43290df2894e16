// Live formatting of amount fields while typing: the same rule the core
// applies ("fmtMilesInput"), ported so typing needs no round trip. The
// browser tests compare both on a table of inputs.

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
