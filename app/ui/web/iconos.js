// Line icons on a 24-unit grid (2-unit stroke, round caps and joins), and
// the tiles that put one inside a coloured circle. The stored emoji of a
// record only chooses the icon.
import { html } from "./vendor/preact-htm.mjs";

// Each icon: a list of SVG shapes [tag, attributes].
const P = (d) => ["path", { d }];
const C = (cx, cy, r) => ["circle", { cx, cy, r }];
const R = (x, y, width, height, rx = 2) => ["rect", { x, y, width, height, rx }];

export const ICONOS = {
  plus: [P("M12 5v14M5 12h14")],
  "credit-card": [R(2.5, 5, 19, 14, 2.5), P("M2.5 10h19M6.5 15h4")],
  transfer: [P("M4 8h14M14 4l4 4-4 4"), P("M20 16H6M10 12l-4 4 4 4")],
  cart: [P("M3 4h2.2l2.1 10.2a1.5 1.5 0 0 0 1.5 1.2h8.4a1.5 1.5 0 0 0 1.5-1.1L20.5 8H6.2"), C(9.5, 19.5, 1.3), C(17, 19.5, 1.3)],
  car: [P("M5 16.5h14M4 16.5V12l2-5.2A1.6 1.6 0 0 1 7.5 5.8h9a1.6 1.6 0 0 1 1.5 1l2 5.2v4.5"), P("M4 12h16"), C(7.5, 16.5, 1.8), C(16.5, 16.5, 1.8)],
  heart: [P("M12 20s-7.5-4.6-7.5-10.1A4.3 4.3 0 0 1 12 7.3a4.3 4.3 0 0 1 7.5 2.6C19.5 15.4 12 20 12 20z")],
  cap: [P("M2.5 9.5 12 5l9.5 4.5L12 14z"), P("M6.5 11.5v4.2c0 1.3 2.5 2.8 5.5 2.8s5.5-1.5 5.5-2.8v-4.2"), P("M21.5 9.5v5")],
  home: [P("M3.5 11 12 4l8.5 7"), P("M5.5 9.5V20h13V9.5"), P("M10 20v-5.5h4V20")],
  bolt: [P("M13 2.5 5 13.5h6l-1 8 8-11h-6z")],
  cup: [P("M4.5 8.5h12v5a5 5 0 0 1-5 5h-2a5 5 0 0 1-5-5z"), P("M16.5 10h1.5a2.5 2.5 0 0 1 0 5h-1.8"), P("M8 3.5v2M11 3.5v2M14 3.5v2")],
  shirt: [P("M8.5 3.5 4 6l-1.5 4.5L6 12v8.5h12V12l3.5-1.5L20 6l-4.5-2.5a3.5 3.5 0 0 1-7 0z")],
  banknote: [R(2.5, 6, 19, 12, 2), C(12, 12, 2.6), P("M6 9.5v.01M18 14.5v.01")],
  bank: [P("M3 9.5 12 4l9 5.5"), P("M4 20h16M5 17h14"), P("M6.5 10.5V17M10 10.5V17M14 10.5V17M17.5 10.5V17")],
  coins: [["ellipse", { cx: 9, cy: 7, rx: 5.5, ry: 2.5 }], P("M3.5 7v4c0 1.4 2.5 2.5 5.5 2.5s5.5-1.1 5.5-2.5V7"), P("M9.5 14.5c.2 1.3 2.6 2.4 5.5 2.4 3 0 5.5-1.1 5.5-2.5v-4c0-1.3-2.2-2.4-5-2.5"), P("M3.5 11v4c0 1.4 2.5 2.5 5.5 2.5")],
  paw: [C(6, 10.5, 1.8), C(9.5, 6.5, 1.8), C(14.5, 6.5, 1.8), C(18, 10.5, 1.8), P("M12 12c-2.5 0-5 3.5-5 5.5 0 1.6 1.2 2.5 2.6 2.5 1 0 1.6-.5 2.4-.5s1.4.5 2.4.5c1.4 0 2.6-.9 2.6-2.5 0-2-2.5-5.5-5-5.5z")],
  gift: [R(3.5, 8, 17, 4, 1), P("M5 12v8.5h14V12M12 8v12.5"), P("M12 8S10.8 3.5 8 3.5a2.2 2.2 0 0 0 0 4.5zM12 8s1.2-4.5 4-4.5a2.2 2.2 0 0 1 0 4.5z")],
  plane: [P("M10.5 13.5 3 11l1.5-1.5 8 .5 4-4.5a2.1 2.1 0 0 1 3 3l-4.5 4 .5 8L14 22l-2.5-7.5-3 3v2.5L7 21.5 5.5 18.5 2.5 17 4 15.5h2.5z")],
  receipt: [P("M5.5 3h13v18l-2.2-1.5L14 21l-2-1.5L10 21l-2.3-1.5L5.5 21z"), P("M9 8h6M9 11.5h6M9 15h3.5")],
  tag: [P("M3.5 12.2V4.5a1 1 0 0 1 1-1h7.7l8.3 8.3a1.5 1.5 0 0 1 0 2.1l-6.6 6.6a1.5 1.5 0 0 1-2.1 0z"), C(8, 8, 1.4)],
  wallet: [P("M19 7.5V5.5a1.5 1.5 0 0 0-1.5-1.5H5A2 2 0 0 0 3 6v12a2 2 0 0 0 2 2h14a1.5 1.5 0 0 0 1.5-1.5v-9A1.5 1.5 0 0 0 19 8H5a2 2 0 0 1-2-2"), P("M16.5 14h.01")],
  book: [P("M4 19.5V5a1.5 1.5 0 0 1 1.5-1.5H20v14H5.5A1.5 1.5 0 0 0 4 19a1.5 1.5 0 0 0 1.5 1.5H20")],
  briefcase: [R(3, 7, 18, 13, 2), P("M8.5 7V5a1.5 1.5 0 0 1 1.5-1.5h4A1.5 1.5 0 0 1 15.5 5v2"), P("M3 12.5h18")],
  building: [R(5, 3, 14, 18, 1.5), P("M9 7h1.5M13.5 7H15M9 11h1.5M13.5 11H15M9 15h1.5M13.5 15H15"), P("M10.5 21v-3h3v3")],
  settings: [P("M4 6.5h9M17 6.5h3M4 12h3M11 12h9M4 17.5h11M19 17.5h1"), C(15, 6.5, 2), C(9, 12, 2), C(17, 17.5, 2)],
  lock: [R(4.5, 10.5, 15, 10.5, 2), P("M8 10.5V7.5a4 4 0 0 1 8 0v3"), P("M12 15v2")],
  download: [P("M12 3.5v12M7 10.5l5 5 5-5"), P("M4 20.5h16")],
  upload: [P("M12 15.5v-12M7 8.5l5-5 5 5"), P("M4 20.5h16")],
  file: [P("M14 3H6.5A1.5 1.5 0 0 0 5 4.5v15A1.5 1.5 0 0 0 6.5 21h11a1.5 1.5 0 0 0 1.5-1.5V8z"), P("M14 3v5h5")],
  printer: [P("M6.5 9V3.5h11V9"), R(3, 9, 18, 8, 2), R(6.5, 14, 11, 6.5, 1)],
  edit: [P("M4 20h4L19 9a2.1 2.1 0 0 0-3-3L5 17z"), P("M14 8l2.5 2.5")],
  trash: [P("M4 6.5h16M9.5 6.5V4h5v2.5"), P("M6 6.5l1 13.5h10l1-13.5"), P("M10 10.5v6M14 10.5v6")],
  eye: [P("M2.5 12S6 5.5 12 5.5 21.5 12 21.5 12 18 18.5 12 18.5 2.5 12 2.5 12z"), C(12, 12, 2.8)],
  target: [C(12, 12, 9), C(12, 12, 5.5), C(12, 12, 2)],
  tv: [R(2.5, 6, 19, 13, 2), P("M8 2.5 12 6l4-3.5")],
  ring: [C(12, 15, 6), P("M9.5 4h5l1.5 2.5-4 3-4-3z")],
  laptop: [R(4.5, 5, 15, 10.5, 1.5), P("M2.5 19h19l-1.5-3.5H4z")],
  couch: [P("M5 11V8a2.5 2.5 0 0 1 2.5-2.5h9A2.5 2.5 0 0 1 19 8v3"), P("M3.5 11A1.5 1.5 0 0 1 5 12.5V15h14v-2.5a1.5 1.5 0 1 1 3 0V18H2v-5.5A1.5 1.5 0 0 1 3.5 11z"), P("M5 18v2M19 18v2")],
  hammer: [P("M13.5 6.5 4 16a2.1 2.1 0 0 0 3 3l9.5-9.5"), P("M11 4l3-1.5 6 6-1.5 3-2.5-2.5-2 2-3-3 2-2z")],
  anchor: [C(12, 5, 2), P("M12 7v14M8 11h8"), P("M4.5 13.5A7.5 7.5 0 0 0 12 21a7.5 7.5 0 0 0 7.5-7.5")],
  bike: [C(5.5, 16.5, 3.5), C(18.5, 16.5, 3.5), P("M5.5 16.5 9 9h6l3.5 7.5M9 9l3 7.5h-6.5M13.5 5.5H16l-1 3.5")],
  phone: [R(6.5, 2.5, 11, 19, 2.5), P("M11 18.5h2")],
  pin: [P("M12 21s-6.5-6-6.5-11a6.5 6.5 0 0 1 13 0c0 5-6.5 11-6.5 11z"), C(12, 10, 2.3)],
  party: [P("M4 20.5 8 8.5l7.5 7.5z"), P("M13 4.5c.8 1 .8 2.3 0 3.3M19.5 11c-1-.8-2.3-.8-3.3 0M15.5 3.5v.01M20.5 8v.01M20 3.5 18 5.5")],
  film: [R(3, 4, 18, 16, 2), P("M7.5 4v16M16.5 4v16M3 8.5h4.5M3 15.5h4.5M16.5 8.5H21M16.5 15.5H21M3 12h18")],
  utensils: [P("M6.5 3v7.5a2 2 0 0 0 2 2h0a2 2 0 0 0 2-2V3M8.5 3v18"), P("M17.5 21V3c-2.2 1-3.5 3.5-3.5 7v3.5h3.5")],
  folder: [P("M3 7V5.5A1.5 1.5 0 0 1 4.5 4h4.7l2 2.5h8.3A1.5 1.5 0 0 1 21 8v10.5a1.5 1.5 0 0 1-1.5 1.5h-15A1.5 1.5 0 0 1 3 18.5z")],
  expense: [C(12, 12, 9), P("M12 7.5v9M8 12.5l4 4 4-4")],
  income: [C(12, 12, 9), P("M12 16.5v-9M8 11.5l4-4 4 4")],
  transfer: [P("M4 8h15M15 4l4 4-4 4"), P("M20 16H5M9 12l-4 4 4 4")],
  calendar: [R(3.5, 5, 17, 15.5, 2), P("M3.5 10h17M8 3v4M16 3v4")],
  users: [C(9, 8, 3.5), P("M2.5 20c0-3.6 2.9-6.5 6.5-6.5s6.5 2.9 6.5 6.5"), P("M15.5 4.8a3.5 3.5 0 0 1 0 6.4M18 13.9c2 .9 3.5 3.2 3.5 6.1")],
  bulb: [P("M9 17.5h6M10 21h4"), P("M12 3a6 6 0 0 0-3.5 10.9c.6.5 1 1.2 1 2v.6h5v-.6c0-.8.4-1.5 1-2A6 6 0 0 0 12 3z")],
  alert: [P("M12 3.5 2.5 20h19z"), P("M12 10v4.5M12 17.5v.01")],
  bot: [R(4.5, 8, 15, 11.5, 3), P("M12 4v4M9 13v1M15 13v1M2.5 13v2.5M21.5 13v2.5"), C(12, 3.5, 1)],
  refresh: [P("M20 11a8 8 0 0 0-14.6-4.5L4 8"), P("M4 3.5V8h4.5"), P("M4 13a8 8 0 0 0 14.6 4.5L20 16"), P("M20 20.5V16h-4.5")],
  // Shell glyphs beyond the tile set.
  search: [C(11, 11, 6.5), P("M20.5 20.5 16 16")],
  sun: [C(12, 12, 4), P("M12 2.5v2M12 19.5v2M4.6 4.6 6 6M18 18l1.4 1.4M2.5 12h2M19.5 12h2M4.6 19.4 6 18M18 6l1.4-1.4")],
  moon: [P("M20 14.5A8 8 0 0 1 9.5 4a8 8 0 1 0 10.5 10.5z")],
  "panel-left": [R(3, 4, 18, 16, 2.5), P("M9.5 4v16")],
  logout: [P("M14.5 4.5H18a1.5 1.5 0 0 1 1.5 1.5v12a1.5 1.5 0 0 1-1.5 1.5h-3.5"), P("M10 16l4-4-4-4M14 12H4")],
  "chevron-right": [P("M9.5 6l6 6-6 6")],
  "chevron-left": [P("M14.5 6l-6 6 6 6")],
  "chevron-down": [P("M6 9.5l6 6 6-6")],
  x: [P("M6 6l12 12M18 6 6 18")],
  compass: [C(12, 12, 9), P("M15.5 8.5 13.5 13.5 8.5 15.5 10.5 10.5z")],
  chart: [P("M4 20h16"), P("M7 16.5V11M12 16.5V6.5M17 16.5v-7")],
  pie: [P("M12 3a9 9 0 1 0 9 9h-9z"), P("M15 3.5A9 9 0 0 1 20.5 9H15z")],
  sparkles: [P("M12 3.5 13.8 9 19.5 10.8 13.8 12.6 12 18.5 10.2 12.6 4.5 10.8 10.2 9z"), P("M19 3.5v3M17.5 5h3")],
  vault: [R(3.5, 4, 17, 15, 2), C(12, 11.5, 3.5), P("M12 8v1.2M12 13.8V15M15.5 11.5h-1.2M9.7 11.5H8.5M6.5 19v1.5M17.5 19v1.5")],
  chat: [P("M20.5 12a8 7.5 0 0 1-11.6 6.7L4 20l1.3-3.9A7.2 7.2 0 0 1 4.5 12a8 7.5 0 0 1 16 0z")],
  globe: [C(12, 12, 8.5), P("M3.5 12h17M12 3.5c2.3 2.4 3.4 5.2 3.4 8.5s-1.1 6.1-3.4 8.5c-2.3-2.4-3.4-5.2-3.4-8.5s1.1-6.1 3.4-8.5z")],
  "arrow-right": [P("M5 12h14M13 6l6 6-6 6")],
};

export function Icono({ nombre, tam = 18, clase = "" }) {
  const formas = ICONOS[nombre] || ICONOS.tag;
  return html`<svg class=${"icono " + clase} width=${tam} height=${tam} viewBox="0 0 24 24" fill="none"
    stroke="currentColor" stroke-width="2" stroke-linecap="round" stroke-linejoin="round" aria-hidden="true"
    focusable="false">${formas.map(([tag, a]) => html`<${tag} ...${a} />`)}</svg>`;
}

// Emoji → icon.
export const EMOJI_TO_ICON = (() => {
  const tabla = {
    cart: "🍔 🛒 🥑 🍴 🥖", utensils: "🍽️", car: "🚗 🚙 🚕 🚌 ⛽", heart: "🏥 💊 ❤️ 🩺 🏃",
    cap: "🎓 📚 🏫", home: "🏠 🏡 🏘️", bolt: "💡 🔌 💧 🔥 📶", cup: "🍺 🍷 🎮", film: "🎬", party: "🎉",
    shirt: "👕 👗 👚 🛍️", banknote: "💰 💵 💸 🤑", bank: "🤝 🏛️", building: "🏦 🏢 🏬", coins: "🐷 🐖 🏆",
    "credit-card": "💳", transfer: "🔁", paw: "🐶 🐱 🐾", gift: "🎁", plane: "✈️ 🧳", pin: "🏖️", receipt: "🧾 📋",
    anchor: "⛵", bike: "🏍️", briefcase: "💼", target: "🎯", tv: "📺", ring: "💍", laptop: "💻",
    couch: "🛋️", hammer: "🏗️", phone: "📱", folder: "📂 📁",
  };
  const m = {};
  for (const [icono, emojis] of Object.entries(tabla)) for (const e of emojis.split(" ")) m[e] = icono;
  return m;
})();

// Emoji lookup that also accepts the emoji with or without its variation
// selector (U+FE0F), as stored records may carry either form.
function iconoDeEmoji(e) {
  if (!e) return null;
  return EMOJI_TO_ICON[e] || EMOJI_TO_ICON[e.replace(/\uFE0F/g, "")] || EMOJI_TO_ICON[e + "\uFE0F"] || null;
}

const PALABRAS_ICONO = [
  ["cart", ["comida", "super", "aliment", "almuerzo", "resto"]],
  ["car", ["transp", "auto", "nafta", "combust", "colectivo", "taxi", "uber"]],
  ["heart", ["salud", "medic", "farmac", "obra social", "prepaga"]],
  ["cap", ["educ", "colegio", "escuela", "universidad", "curso"]],
  ["home", ["hogar", "alquiler", "casa", "expensas", "depto"]],
  ["bolt", ["servici", "luz", "gas", "agua", "internet", "telefon", "cable"]],
  ["cup", ["ocio", "salida", "entreten", "recrea", "cine", "bar"]],
  ["shirt", ["ropa", "indument", "calzado"]],
  ["banknote", ["sueldo", "ingreso", "salario", "honorar", "cobro"]],
  ["bank", ["deuda", "prestamo", "préstamo", "credito", "crédito"]],
  ["coins", ["ahorro", "inversion", "inversión"]],
  ["credit-card", ["tarjeta"]],
  ["paw", ["mascota", "perro", "gato", "veterin"]],
  ["gift", ["regalo"]],
  ["plane", ["viaje", "vacacion", "turismo"]],
  ["receipt", ["impuesto", "afip", "monotributo", "tasa"]],
];

// The first keyword list with a word contained in the lower-case name wins.
export function _iconPorNombre(nombre) {
  const n = String(nombre || "").toLowerCase();
  for (const [icono, palabras] of PALABRAS_ICONO) if (palabras.some((p) => n.includes(p))) return icono;
  return null;
}

export const ICON_TILE_COLORS = [
  ["cart", "#F3E0D8", "#B0502E"], ["car", "#DFE7D3", "#4F6138"], ["heart", "#F7DDDE", "#A23B3F"],
  ["cap", "#DCE5EF", "#3E5A7E"], ["home", "#EFE3CF", "#8A6A22"], ["bolt", "#F6EBCB", "#9A7322"],
  ["cup", "#E9DEEF", "#6B4A82"], ["shirt", "#E1EAE6", "#3F7A68"], ["banknote", "#DFE7D3", "#4F6138"],
  ["bank", "#F3E0D8", "#B0502E"], ["coins", "#DFE7D3", "#4F6138"], ["credit-card", "#EFE3CF", "#8A6A22"],
  ["paw", "#F6EBCB", "#9A7322"], ["gift", "#F7DDDE", "#A23B3F"], ["plane", "#DCE5EF", "#3E5A7E"],
  ["receipt", "#EFE3CF", "#8A6A22"], ["wallet", "#DFE7D3", "#4F6138"], ["tag", "#ECE3D2", "#6B6052"],
];

// h = h × 31 + code over the name's characters (first UTF-16 unit of a
// character outside the basic plane), kept as an unsigned 32-bit number.
export function hashNombre(nombre) {
  let h = 0;
  for (const ch of String(nombre || "")) h = (Math.imul(h, 31) + ch.charCodeAt(0)) >>> 0;
  return h;
}

export function catIconName(reg) {
  if (reg && reg.iconFijo) return reg.iconFijo;
  return iconoDeEmoji(reg && reg.icon) || _iconPorNombre(reg && reg.name) || "tag";
}

export function catColor(reg, icono = catIconName(reg)) {
  if (reg && reg.colorFijo) return reg.colorFijo;
  const par = ICON_TILE_COLORS.find((p) => p[0] === icono);
  if (par) return [par[1], par[2]];
  const elegido = ICON_TILE_COLORS[hashNombre(reg && reg.name) % ICON_TILE_COLORS.length];
  return [elegido[1], elegido[2]];
}

export function Tile({ icono, colores, tam = 36, titulo }) {
  const [fondo, frente] = colores;
  return html`<span class="tile" title=${titulo} style=${{ width: tam + "px", height: tam + "px", background: fondo, color: frente }}>
    <${Icono} nombre=${icono} tam=${Math.round(tam * 0.5)} />
  </span>`;
}

// A record's tile: fixed icon, else its emoji's icon, else its name's keyword, else "tag".
export function catTile(reg, tam = 36) {
  const icono = catIconName(reg);
  return html`<${Tile} icono=${icono} colores=${catColor(reg, icono)} tam=${tam} />`;
}

// A movement's tile; `categorias` is the catalogue to find its category in.
export function movTile(mov, categorias = [], tam = 36) {
  if (mov.tipo === "Ingreso") return html`<${Tile} icono="income" colores=${["#DFE7D3", "#4F6138"]} tam=${tam} />`;
  if (mov.tipo === "Pago de tarjeta")
    return html`<${Tile} icono="credit-card" colores=${["#EFE3CF", "#8A6A22"]} tam=${tam} />`;
  if (mov.tipo === "Transferencia")
    return html`<${Tile} icono="transfer" colores=${["#DCE6EE", "#2F5D7C"]} tam=${tam} />`;
  const cat = categorias.find((c) => c.name === mov.categoria);
  if (cat) return catTile(cat, tam);
  return html`<${Tile} icono="expense" colores=${["#F6EBCB", "#9A7322"]} tam=${tam} />`;
}
