// The page must run in the desktop window's engine (Qt 6.4: Chromium 102),
// which drops what it does not know without a word. This check fails when
// the page's CSS or JS uses something that engine lacks:
//   node compatibilidad_web.mjs [CARPETA]     (default: app/ui/web)
// It first proves each rule on an example, so a broken pattern cannot pass
// silently. The desktop window test (vistas.cjs) checks the live engine.
import { readFileSync, readdirSync, statSync } from "node:fs";
import path from "node:path";

// [name, pattern, where: "css" | "js" | "ambos", example that must be caught]
const REGLAS = [
  ["color-mix()", /\bcolor-mix\(/, "ambos", ".a { color: color-mix(in srgb, red 50%, blue); }"],
  [":has()", /:has\(/, "css", ".a:has(> b) { color: red; }"],
  ["consultas de contenedor", /@container\b|\bcontainer(-type|-name)?\s*:|\d(cqw|cqh|cqi|cqb|cqmin|cqmax)\b/, "css",
    ".a { container-type: inline-size; }"],
  ["anidamiento de CSS", null, "css", ".a { color: red; .b { color: blue; } }"],
  ["anidamiento de CSS (&)", /(^|[\s,{};])&/, "css", ".a { &:hover { color: red; } }"],
  ["light-dark()", /\blight-dark\(/, "ambos", ".a { color: light-dark(#000, #fff); }"],
  ["colores lab/lch/oklab/oklch/color()", /\b(ok)?(lab|lch)\(|[\s:,(]color\(/, "css", ".a { color: oklch(0.5 0.1 40); }"],
  ["unidades dvh/svh/lvh", /\d(dvh|svh|lvh|dvw|svw|lvw)\b/, "css", ".a { height: 100dvh; }"],
  ["@scope / @starting-style", /@(scope|starting-style)\b/, "css", "@scope (.a) { .b { color: red; } }"],
  ["text-wrap", /\btext-wrap(-mode|-style)?\s*:/, "css", ".a { text-wrap: balance; }"],
  ["rango en @media", /@media[^{]*\([a-z-]+\s*[<>]=?/, "css", "@media (width >= 900px) { .a { color: red; } }"],
  [":nth-child(… of …)", /:nth-(last-)?child\([^)]*\bof\b/, "css", "li:nth-child(2 of .a) { color: red; }"],
  ["translate/rotate/scale sueltos", /(^|[\s;{])(translate|rotate|scale)\s*:/, "css", ".a { translate: 10px; }"],
  ["scrollbar-color/width", /\bscrollbar-(color|width)\s*:/, "css", ".a { scrollbar-width: thin; }"],
  ["popover", /\bpopover\s*=|\.(show|hide|toggle)Popover\(/, "js", "el.showPopover();"],
  ["Array toSorted/toReversed/toSpliced", /\.(toSorted|toReversed|toSpliced)\(/, "js", "xs.toSorted();"],
  ["Object/Map.groupBy", /\b(Object|Map)\.groupBy\(/, "js", "Object.groupBy(xs, f);"],
  ["Promise.withResolvers", /\bPromise\.withResolvers\(/, "js", "Promise.withResolvers();"],
  ["AbortSignal.timeout/any", /\bAbortSignal\.(timeout|any)\(/, "js", "fetch(u, { signal: AbortSignal.timeout(5) });"],
  ["checkVisibility", /\.checkVisibility\(/, "js", "el.checkVisibility();"],
  ["startViewTransition", /\bstartViewTransition\(/, "js", "document.startViewTransition(f);"],
  ["URL.canParse/parse", /\bURL\.(canParse|parse)\(/, "js", "URL.canParse(u);"],
  ["isWellFormed/toWellFormed", /\.(isWellFormed|toWellFormed)\(/, "js", "s.isWellFormed();"],
  ["Array.fromAsync", /\bArray\.fromAsync\(/, "js", "await Array.fromAsync(it);"],
  ["Set union/intersection/…", /\.(union|intersection|symmetricDifference|isSubsetOf|isSupersetOf|isDisjointFrom)\(/, "js",
    "a.union(b);"],
];

// CSS without comments and strings, so a comment that names a function is fine.
function limpiarCss(texto) {
  return texto.replace(/\/\*[\s\S]*?\*\//g, (c) => c.replace(/[^\n]/g, " "))
    .replace(/"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*'/g, (c) => c.replace(/[^\n]/g, " "));
}

// JS lines that are not whole-line comments (enough for our own modules).
function limpiarJs(texto) {
  return texto.split("\n").map((l) => (/^\s*(\/\/|\/?\*)/.test(l) ? "" : l)).join("\n");
}

// A block opened inside a style rule (or a descriptor block) is nesting.
// Grouping at-rules hold rules; @keyframes holds keyframe blocks.
function lineasConAnidamiento(css) {
  const pila = [];
  const lineas = [];
  let preludio = "";
  let linea = 1;
  for (const c of css) {
    if (c === "\n") linea++;
    if (c === "{") {
      const p = preludio.trim();
      const arriba = pila[pila.length - 1];
      if (arriba === "reglas-clave") pila.push("declaraciones");
      else if (arriba === "declaraciones") { lineas.push(linea); pila.push("declaraciones"); }
      else if (/^@(media|supports|layer|document|container)\b/.test(p)) pila.push("grupo");
      else if (/^@(-webkit-)?keyframes\b/.test(p)) pila.push("reglas-clave");
      else pila.push("declaraciones");
      preludio = "";
    } else if (c === "}") {
      pila.pop();
      preludio = "";
    } else if (c === ";") {
      preludio = "";
    } else {
      preludio += c;
    }
  }
  return lineas;
}

export function problemas(texto, tipo) {
  const limpio = tipo === "css" ? limpiarCss(texto) : limpiarJs(texto);
  const lineas = limpio.split("\n");
  const hallados = [];
  for (const [nombre, patron, donde] of REGLAS) {
    if (donde !== "ambos" && donde !== tipo) continue;
    if (!patron) {
      for (const n of lineasConAnidamiento(limpio)) hallados.push({ nombre, linea: n });
      continue;
    }
    lineas.forEach((l, i) => { if (patron.test(l)) hallados.push({ nombre, linea: i + 1 }); });
  }
  return hallados;
}

function archivos(carpeta) {
  return readdirSync(carpeta).flatMap((n) => {
    const p = path.join(carpeta, n);
    if (statSync(p).isDirectory()) return archivos(p);
    return /\.(css|js|mjs)$/.test(n) ? [p] : [];
  });
}

let fallas = 0;
// Every rule catches its example; the clean sample trips none.
for (const [nombre, , donde, ejemplo] of REGLAS) {
  const tipo = donde === "js" ? "js" : "css";
  if (!problemas(ejemplo, tipo).some((h) => h.nombre === nombre)) {
    console.error(`la regla «${nombre}» no detecta su ejemplo: ${ejemplo}`);
    fallas++;
  }
}
const limpio = `/* color-mix() y :has() solo en un comentario */
@media (max-width: 900px) { .a:hover, .b > .c { color: var(--x); } }
@keyframes giro { from { transform: rotate(0deg); } to { transform: rotate(360deg); } }
@font-face { font-family: "F"; src: url("f.woff2"); }
.d::after { content: "a { b }"; height: calc(100vh / var(--zoom, 1)); }`;
for (const h of [...problemas(limpio, "css"), ...problemas("// xs.toSorted()\nconst a = b.with;\n", "js")]) {
  console.error(`falso positivo de «${h.nombre}» en la línea ${h.linea} del ejemplo limpio`);
  fallas++;
}

const raiz = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../../..");
const carpeta = path.resolve(raiz, process.argv[2] || "app/ui/web");
const lista = archivos(carpeta);
for (const archivo of lista) {
  const tipo = archivo.endsWith(".css") ? "css" : "js";
  for (const h of problemas(readFileSync(archivo, "utf8"), tipo)) {
    console.error(`${path.relative(raiz, archivo)}:${h.linea}: ${h.nombre} no existe en el motor de la ventana (Chromium 102)`);
    fallas++;
  }
}
if (fallas) process.exit(1);
console.log(`compatibilidad con la ventana: ${lista.length} archivos bien`);
