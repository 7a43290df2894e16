// A small workbook built in the test (stored zip entries, inline strings and
// numbers), so the import's browser tests need no binary fixture; and the
// reading back of a workbook the program wrote.
import { inflateRawSync } from "node:zlib";

const TABLA = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(b) {
  let c = 0xffffffff;
  for (const x of b) c = TABLA[(c ^ x) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function zip(entradas) {
  const partes = [], central = [];
  let desde = 0;
  for (const [nombre, texto] of entradas) {
    const n = Buffer.from(nombre), d = Buffer.from(texto), crc = crc32(d);
    const l = Buffer.alloc(30);
    l.writeUInt32LE(0x04034b50, 0); l.writeUInt16LE(20, 4); l.writeUInt32LE(crc, 14);
    l.writeUInt32LE(d.length, 18); l.writeUInt32LE(d.length, 22); l.writeUInt16LE(n.length, 26);
    const c = Buffer.alloc(46);
    c.writeUInt32LE(0x02014b50, 0); c.writeUInt16LE(20, 4); c.writeUInt16LE(20, 6); c.writeUInt32LE(crc, 16);
    c.writeUInt32LE(d.length, 20); c.writeUInt32LE(d.length, 24); c.writeUInt16LE(n.length, 28); c.writeUInt32LE(desde, 42);
    partes.push(l, n, d);
    central.push(c, n);
    desde += 30 + n.length + d.length;
  }
  const cd = Buffer.concat(central);
  const fin = Buffer.alloc(22);
  fin.writeUInt32LE(0x06054b50, 0); fin.writeUInt16LE(entradas.length, 8); fin.writeUInt16LE(entradas.length, 10);
  fin.writeUInt32LE(cd.length, 12); fin.writeUInt32LE(desde, 16);
  return Buffer.concat([...partes, cd, fin]);
}

const esc = (s) => String(s).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
const NS = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const RNS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// hojas: [[nombre, [[celda, …], …]], …]; numbers are number cells.
export function libroXlsx(hojas) {
  const entradas = [];
  const sheets = hojas.map(([nombre], i) => `<sheet name="${esc(nombre)}" sheetId="${i + 1}" r:id="rId${i + 1}"/>`);
  entradas.push(["xl/workbook.xml", `<workbook xmlns="${NS}" xmlns:r="${RNS}"><sheets>${sheets.join("")}</sheets></workbook>`]);
  entradas.push(["xl/_rels/workbook.xml.rels",
    `<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">${hojas.map((_, i) =>
      `<Relationship Id="rId${i + 1}" Type="${RNS}/worksheet" Target="worksheets/sheet${i + 1}.xml"/>`).join("")}</Relationships>`]);
  hojas.forEach(([, filas], i) => {
    const xml = filas.map((f, r) => `<row r="${r + 1}">${f.map((v) => typeof v === "number"
      ? `<c><v>${v}</v></c>` : `<c t="inlineStr"><is><t>${esc(v)}</t></is></c>`).join("")}</row>`).join("");
    entradas.push([`xl/worksheets/sheet${i + 1}.xml`, `<worksheet xmlns="${NS}"><sheetData>${xml}</sheetData></worksheet>`]);
  });
  return zip(entradas);
}

// The parts of a zip package, name → text (stored or deflated entries; the
// central directory's sizes, or the zip64 ones when those are maxed out).
export function leerZip(b) {
  let fin = b.length - 22;
  while (fin >= 0 && b.readUInt32LE(fin) !== 0x06054b50) fin--;
  if (fin < 0) throw new Error("no es un zip");
  const partes = new Map();
  let p = b.readUInt32LE(fin + 16);
  for (let i = 0, n = b.readUInt16LE(fin + 10); i < n; i++) {
    const metodo = b.readUInt16LE(p + 10);
    let comprimido = b.readUInt32LE(p + 20), local = b.readUInt32LE(p + 42);
    const ln = b.readUInt16LE(p + 28), le = b.readUInt16LE(p + 30), lc = b.readUInt16LE(p + 32);
    const nombre = b.toString("utf8", p + 46, p + 46 + ln);
    // zip64 extra field: the maxed-out values follow in order.
    for (let e = p + 46 + ln; e < p + 46 + ln + le; e += 4 + b.readUInt16LE(e + 2)) {
      if (b.readUInt16LE(e) !== 1) continue;
      let q = e + 4;
      if (b.readUInt32LE(p + 24) === 0xffffffff) q += 8;
      if (comprimido === 0xffffffff) { comprimido = Number(b.readBigUInt64LE(q)); q += 8; }
      if (local === 0xffffffff) local = Number(b.readBigUInt64LE(q));
    }
    const datos = local + 30 + b.readUInt16LE(local + 26) + b.readUInt16LE(local + 28);
    const crudo = b.subarray(datos, datos + comprimido);
    partes.set(nombre, (metodo === 8 ? inflateRawSync(crudo) : crudo).toString("utf8"));
    p += 46 + ln + le + lc;
  }
  return partes;
}

const desescapar = (s) => s.replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&quot;/g, "\"")
  .replace(/&apos;/g, "'").replace(/&amp;/g, "&");

// The first sheet of a workbook as {nombre, celdas: {A1: {texto, tipo, estilo}}, xml}:
// shared and inline strings resolved, `tipo` the cell's t attribute.
export function leerPrimeraHoja(b) {
  const partes = leerZip(b);
  const libro = partes.get("xl/workbook.xml");
  const nombre = desescapar(/<sheet [^>]*name="([^"]*)"/.exec(libro)[1]);
  const compartidas = [...(partes.get("xl/sharedStrings.xml") || "").matchAll(/<si>([\s\S]*?)<\/si>/g)]
    .map(([, si]) => [...si.matchAll(/<t[^>]*>([\s\S]*?)<\/t>/g)].map(([, t]) => desescapar(t)).join(""));
  const xml = partes.get("xl/worksheets/sheet1.xml");
  const celdas = {};
  for (const [, atributos, cuerpo] of xml.matchAll(/<c ([^>]*?)(?:\/>|>([\s\S]*?)<\/c>)/g)) {
    const attr = Object.fromEntries([...atributos.matchAll(/(\w+)="([^"]*)"/g)].map(([, k, v]) => [k, v]));
    const v = /<v>([\s\S]*?)<\/v>/.exec(cuerpo || "");
    const t = /<t[^>]*>([\s\S]*?)<\/t>/.exec(cuerpo || "");
    const texto = attr.t === "s" ? compartidas[Number(v[1])] : t ? desescapar(t[1]) : v ? v[1] : "";
    celdas[attr.r] = { texto, tipo: attr.t || "n", estilo: attr.s };
  }
  return { nombre, celdas, xml };
}
