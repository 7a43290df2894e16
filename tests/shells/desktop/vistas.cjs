// Every view of the desktop window, in both themes, over the DevTools
// protocol: the window's engine (Chromium 102) is older than the test
// browser and drops what it does not know without a word. Fails on
//  - a script error, an uncaught rejection or a console error,
//  - a style rule, media query or declaration the engine dropped or cannot
//    use (var() resolved against the theme, so a tint the engine cannot
//    compute counts too), in the stylesheets and in inline styles.
// Saves a screenshot of each view and theme at the window's three reference
// sizes (its minimum 1024 × 680, 1440 × 900, 1920 × 1080; the page's viewport
// set through the DevTools protocol) for a person to look at.
//   node vistas.cjs documento              prints a household with this month's data
//   node vistas.cjs PUERTO CARPETA_CAPTURAS
const { ws: WebSocket } = require("../../../node_modules/playwright-core/lib/utilsBundle.js");
const fs = require("node:fs");
const path = require("node:path");

const pausa = (ms) => new Promise((r) => setTimeout(r, ms));

// A household month: incomes, services, card purchases, installments from
// earlier months, so the tables, the today row and the cards have content.
function documento() {
  const hoy = new Date();
  const dos = (n) => String(n).padStart(2, "0");
  const mes = `${hoy.getFullYear()}-${dos(hoy.getMonth() + 1)}`;
  const antes = (k) => {
    const i = hoy.getFullYear() * 12 + hoy.getMonth() - k;
    return `${Math.floor(i / 12)}-${dos((i % 12) + 1)}`;
  };
  let n = 0;
  const m = (tipo, concepto, monto, dia, categoria, extra = {}) => ({
    id: "mov-" + ++n, tipo, concepto, monto, fecha: `${mes}-${dos(dia)}`, mes, categoria, cuenta: "Galicia",
    estado: dia < hoy.getDate() ? "Pagado" : "Pendiente", cuotas: 1, ...extra,
  });
  return {
    version: 1, onboardingVisto: true, modeloVigente: "macro", migracionV063: true, mesActivo: mes,
    monedas: [{ id: "ars", codigo: "ARS", nombre: "Peso argentino", base: true },
      { id: "usd", codigo: "USD", nombre: "Dólar", cotizacionVsBase: 1250 }],
    cuentas: [{ id: "efectivo", type: "cuenta", name: "Efectivo", icon: "💵", saldoDeclarado: 85000 },
      { id: "c-gal", type: "cuenta", name: "Galicia", icon: "🏦", saldoDeclarado: 2340000 },
      { id: "t-visa", type: "tarjeta", name: "Visa", cierre: 20, venc: 5, resumenes: [
        { id: "r1", cierre: `${antes(1)}-20`, vencimiento: `${mes}-05`, total: 502674, totalExt: 386.99, pagado: 100000,
          pagadoExt: 0, minimo: 45000 }] }],
    // A project, budgets and a debt: the views' figures, not their empty states.
    proyectos: [{ id: "proy-1", nombre: "Vacaciones en la costa", emoji: "🏖️", ahorrado: 350000, desde: `${mes}-01`,
      hasta: `${hoy.getFullYear() + 1}-01-31`, rubros: [{ nombre: "Alojamiento", monto: 900000 }], notas: "" }],
    presupuestos: { [mes]: { comida: { monto: 120000 }, transporte: { monto: 80000 }, casa: { monto: 900000 } } },
    deudas: [{ id: "deuda-1", nombre: "Préstamo personal", capital: 1200000, cuotaMensual: 125000, plazoMeses: 12,
      tea: 80, inicio: `${mes}-01`, cuenta: "Galicia" }],
    titulares: [{ id: "tit-1", nombre: "Ana" }, { id: "tit-2", nombre: "Juan" }],
    movimientos: [
      m("Ingreso", "Sueldo", 1850000, 1, "", { estado: "Pagado" }),
      m("Gasto", "Supermercado", 86450, 2, "Comida"),
      m("Gasto", "Expensas", 128000, 4, "Casa y servicios"),
      m("Gasto", "Nafta", 52000, 11, "Transporte", { cuenta: "Visa" }),
      m("Gasto", "Música", 6238, 12, "Otros", { monedaOrig: "USD", montoOrig: 4.99, tc: 1250, cuenta: "Visa" }),
      m("Gasto", "Colegio", 310000, 18, "Educación"),
      m("Gasto", "Alquiler", 650000, 28, "Casa y servicios"),
      { id: "mov-tv", tipo: "Gasto", concepto: "Televisor", monto: 899994, fecha: `${antes(1)}-18`, mes: antes(1),
        categoria: "Otros", cuenta: "Visa", estado: "Pendiente", cuotas: 6 },
    ],
  };
}

// Runs inside the page: what the engine dropped from the page's styles.
// Source rules come from the stylesheet files (the window cannot fetch its
// own scheme), compared with what CSSOM kept.
const web = path.resolve(__dirname, "../../../app/ui/web");
const revisarEstilos = (textos) => `((textos) => {
  const problemas = [];
  const raiz = getComputedStyle(document.documentElement);
  // var() replaced by the custom property's value (or its fallback); null
  // when a name is unknown here (a property set on some element only).
  const resolver = (valor, cs, prof = 0) => {
    if (prof > 12) return null;
    let salida = "", i = 0;
    for (;;) {
      const k = valor.indexOf("var(", i);
      if (k < 0) return salida + valor.slice(i);
      salida += valor.slice(i, k);
      let d = 0, j = k + 3;
      for (; j < valor.length; j++) {
        if (valor[j] === "(") d++;
        else if (valor[j] === ")" && --d === 0) break;
      }
      const dentro = valor.slice(k + 4, j);
      const coma = dentro.indexOf(",");
      let v = cs.getPropertyValue((coma < 0 ? dentro : dentro.slice(0, coma)).trim()).trim();
      if (!v && coma >= 0) v = dentro.slice(coma + 1).trim();
      if (!v) return null;
      const r = resolver(v, cs, prof + 1);
      if (r === null) return null;
      salida += r;
      i = j + 1;
    }
  };
  const revisarDeclaracion = (donde, prop, valor, cs) => {
    if (prop.startsWith("--")) return;
    const limpio = valor.replace(/!\\s*important\\s*$/i, "").trim();
    const resuelto = resolver(limpio, cs);
    if (resuelto !== null && !CSS.supports(prop, resuelto))
      problemas.push(donde + " " + prop + ": " + limpio + (resuelto !== limpio ? " (= " + resuelto + ")" : ""));
  };
  // The source as a tree: {preludio, hijos, decls}; comments, strings and
  // parentheses respected.
  const arbol = (css) => {
    css = css.replace(/\\/\\*[\\s\\S]*?\\*\\//g, "");
    const base = { preludio: "", hijos: [], decls: [] };
    const pila = [base];
    let buf = "", par = 0;
    const declarar = () => {
      const t = buf.trim();
      const arriba = pila[pila.length - 1];
      if (t && arriba === base) arriba.hijos.push({ preludio: t, hijos: [], decls: [] });
      else if (t) {
        const c = t.indexOf(":");
        arriba.decls.push([t.slice(0, c).trim().toLowerCase(), t.slice(c + 1).trim()]);
      }
      buf = "";
    };
    for (let i = 0; i < css.length; i++) {
      const c = css[i];
      if (c === '"' || c === "'") {
        let j = i + 1;
        while (j < css.length && css[j] !== c) j += css[j] === "\\\\" ? 2 : 1;
        buf += css.slice(i, j + 1);
        i = j;
      } else if (c === "(") { par++; buf += c; }
      else if (c === ")") { par--; buf += c; }
      else if (par > 0) buf += c;
      else if (c === "{") {
        const n = { preludio: buf.trim(), hijos: [], decls: [] };
        pila[pila.length - 1].hijos.push(n);
        pila.push(n);
        buf = "";
      } else if (c === "}") { declarar(); pila.pop(); }
      else if (c === ";") declarar();
      else buf += c;
    }
    return base;
  };
  const contar = (n) => n.hijos.reduce((s, h) => s + 1 + contar(h), 0);
  const contarCssom = (reglas) => [...reglas].reduce((s, r) => s + 1 + (r.cssRules ? contarCssom(r.cssRules) : 0), 0);
  const recorrer = (hoja, n, enClaves) => {
    for (const h of n.hijos) {
      const p = h.preludio;
      const donde = hoja + " «" + p + "»";
      if (p.startsWith("@media")) {
        const q = p.slice(6).trim();
        if (matchMedia(q).media === "not all" && q !== "not all") problemas.push(donde + ": consulta que el motor no entiende");
      } else if (!p.startsWith("@") && !enClaves) {
        try { document.querySelector(p); } catch { problemas.push(donde + ": selector que el motor no entiende"); }
      }
      const claves = /^@(-webkit-)?keyframes\\b/.test(p);
      if (!p.startsWith("@") || enClaves) for (const [prop, valor] of h.decls) revisarDeclaracion(donde, prop, valor, raiz);
      if (h.hijos.length && !p.startsWith("@")) problemas.push(donde + ": reglas anidadas");
      recorrer(hoja, h, claves);
    }
  };
  const hojas = [...document.styleSheets].filter((s) => s.href);
  for (const s of hojas) {
    const nombre = s.href.replace("cofrelia://app/", "");
    if (!(nombre in textos)) { problemas.push(nombre + ": hoja que no está en la carpeta de la página"); continue; }
    const fuente = arbol(textos[nombre]);
    const enFuente = contar(fuente), enMotor = contarCssom(s.cssRules);
    if (enFuente !== enMotor) problemas.push(nombre + ": " + enFuente + " reglas en el archivo, " + enMotor + " en el motor");
    recorrer(nombre, fuente, false);
  }
  // Inline styles the page sets: each declaration still there, and usable.
  for (const el of document.querySelectorAll("[style]")) {
    const cs = getComputedStyle(el);
    for (const d of el.getAttribute("style").split(";")) {
      const c = d.indexOf(":");
      if (c < 0) continue;
      const prop = d.slice(0, c).trim().toLowerCase(), valor = d.slice(c + 1).trim();
      const donde = "estilo en línea de <" + el.tagName.toLowerCase() + (el.id ? "#" + el.id : "") + ">";
      if (!prop.startsWith("--") && !el.style.getPropertyValue(prop)) problemas.push(donde + " " + prop + ": " + valor + " descartado");
      else revisarDeclaracion(donde, prop, valor, cs);
    }
  }
  return { problemas, hojas: hojas.map((s) => s.href.split("/").pop()) };
})(${JSON.stringify(textos)})`;

async function sesion(puerto) {
  for (let i = 0; i < 600; i++) {
    try {
      const lista = await (await fetch(`http://127.0.0.1:${puerto}/json`)).json();
      const t = lista.find((x) => x.type === "page" && x.url.startsWith("cofrelia://app/"));
      if (t) return t;
    } catch {}
    await pausa(100);
  }
  throw new Error("la ventana no abrió su página");
}

async function principal(puerto, capturas) {
  const destino = await sesion(puerto);
  const s = new WebSocket(destino.webSocketDebuggerUrl);
  await new Promise((ok, mal) => { s.on("open", ok); s.on("error", mal); });
  let n = 0;
  const esperando = new Map();
  const errores = [];
  let cargada = null;
  s.on("message", (m) => {
    const j = JSON.parse(m);
    if (j.id && esperando.has(j.id)) { esperando.get(j.id)(j); esperando.delete(j.id); return; }
    if (j.method === "Runtime.exceptionThrown") {
      const d = j.params.exceptionDetails;
      errores.push("excepción: " + ((d.exception && d.exception.description) || d.text) + (d.url ? " en " + d.url + ":" + d.lineNumber : ""));
    } else if (j.method === "Runtime.consoleAPICalled" && (j.params.type === "error" || j.params.type === "assert")) {
      errores.push("console.error: " + j.params.args.map((a) => a.value ?? a.description ?? "").join(" "));
    } else if (j.method === "Log.entryAdded" && j.params.entry.level === "error") {
      errores.push("registro (" + j.params.entry.source + "): " + j.params.entry.text + (j.params.entry.url ? " " + j.params.entry.url : ""));
    } else if (j.method === "Page.loadEventFired" && cargada) {
      cargada();
    }
  });
  s.on("close", () => { for (const f of esperando.values()) f({ error: { message: "la ventana cerró la conexión" } }); });
  const cdp = (method, params = {}) =>
    new Promise((ok) => { const id = ++n; esperando.set(id, ok); s.send(JSON.stringify({ id, method, params })); });
  const ev = async (expr) => {
    const r = await cdp("Runtime.evaluate", { expression: expr, awaitPromise: true, returnByValue: true });
    if (r.error) throw new Error(r.error.message);
    if (r.result.exceptionDetails) throw new Error(r.result.exceptionDetails.exception.description);
    return r.result.result.value;
  };
  const hasta = async (expr, que, intentos = 300) => {
    for (let i = 0; i < intentos; i++) {
      if (await ev(expr)) return;
      await pausa(100);
    }
    throw new Error("no se vio: " + que);
  };
  // The view's content stops changing (its core calls have answered).
  const quieta = async () => {
    let antes = "";
    for (let i = 0; i < 100; i++) {
      await ev("new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))");
      const ahora = await ev(`(document.getElementById("raiz") || document.body).innerHTML`);
      if (ahora === antes) return;
      antes = ahora;
      await pausa(150);
    }
  };
  const capturar = async (nombre) => {
    const r = await cdp("Page.captureScreenshot", { format: "png" });
    fs.writeFileSync(path.join(capturas, nombre + ".png"), Buffer.from(r.result.data, "base64"));
  };

  // Everything from the start: the page is loaded again with the listeners on.
  await cdp("Runtime.enable");
  await cdp("Log.enable");
  await cdp("Page.enable");
  const recargada = new Promise((ok) => { cargada = ok; });
  await cdp("Page.reload", { ignoreCache: true });
  await recargada;
  await hasta(`!!document.getElementById("sb-usuario") && document.getElementById("sb-usuario").textContent !== "Cargando…"`,
    "la página cargada");
  await hasta(`/(enero|febrero|marzo|abril|mayo|junio|julio|agosto|septiembre|octubre|noviembre|diciembre)\\s+\\d{4}/i.test(document.body.innerText)`,
    "el mes dibujado");
  await quieta();

  const E = `import("cofrelia://app/estado.js")`;
  const vistas = await ev(`${E}.then((m) => Object.keys(m.VISTAS))`);
  const problemas = [];
  const vistos = new Set();
  const revisar = async (etapa) => {
    const nombres = await ev(`[...document.styleSheets].filter((s) => s.href).map((s) => s.href.replace("cofrelia://app/", ""))`);
    const textos = {};
    for (const h of nombres) {
      const archivo = path.join(web, h);
      if (!path.relative(web, archivo).startsWith("..") && fs.existsSync(archivo)) textos[h] = fs.readFileSync(archivo, "utf8");
    }
    const r = await ev(revisarEstilos(textos));
    for (const p of r.problemas) if (!vistos.has(p)) { vistos.add(p); problemas.push(etapa + ": " + p); }
    return r.hojas;
  };
  for (const [ancho, alto] of [[1024, 680], [1440, 900], [1920, 1080]]) {
    await cdp("Emulation.setDeviceMetricsOverride", { width: ancho, height: alto, deviceScaleFactor: 1, mobile: false });
    const tam = `${ancho}x${alto}`;
    for (const tema of ["claro", "oscuro"]) {
      await ev(`${E}.then((m) => m.aplicarTema("${tema}"))`);
      for (const v of vistas) {
        await ev(`${E}.then((m) => m.goTo("${v}"))`);
        await hasta(`!!document.querySelector('#contenido [data-vista="${v}"], #contenido .vista')`, "la vista " + v, 100);
        await quieta();
        await capturar(`${v}-${tema}-${tam}`);
        await revisar(`${v} (${tema}, ${tam})`);
      }
    }
  }
  await cdp("Emulation.clearDeviceMetricsOverride");
  for (const tema of ["claro", "oscuro"]) {
    await ev(`${E}.then((m) => m.aplicarTema("${tema}"))`);
    // The month's list: table header, today row, amounts.
    await ev(`${E}.then((m) => m.goTo("mi-mes"))`);
    await hasta(`!!document.querySelector('.mes-tabs [data-tab=lista]')`, "las pestañas del mes");
    await ev(`document.querySelector('.mes-tabs [data-tab=lista]').click()`);
    await hasta(`!!document.querySelector('#tbody-movs tr[data-id]')`, "la lista del mes");
    await ev(`(document.querySelector(".fila-hoy") || document.getElementById("tbody-movs")).scrollIntoView({ block: "center" })`);
    await quieta();
    await capturar(`mi-mes-lista-${tema}`);
    await revisar(`lista del mes (${tema})`);
    // The expense form, from the new-action menu, as a user opens it.
    await ev(`${E}.then((m) => m.goTo("mi-mes"))`);
    await quieta();
    await cdp("Input.dispatchKeyEvent", { type: "keyDown", key: "n", code: "KeyN", modifiers: 2, windowsVirtualKeyCode: 78 });
    await cdp("Input.dispatchKeyEvent", { type: "keyUp", key: "n", code: "KeyN", modifiers: 2, windowsVirtualKeyCode: 78 });
    await hasta(`!!document.getElementById("modal-nueva-accion")`, "el menú de nueva acción");
    await cdp("Input.dispatchKeyEvent", { type: "keyDown", key: "g", code: "KeyG", text: "g", windowsVirtualKeyCode: 71 });
    await cdp("Input.dispatchKeyEvent", { type: "keyUp", key: "g", code: "KeyG", windowsVirtualKeyCode: 71 });
    await hasta(`!!document.getElementById("modal-form")`, "el formulario de gasto");
    // Paid with the card: the installments and the hint box show.
    await ev(`(() => {
      const s = document.getElementById("f-cuenta");
      s.value = [...s.options].find((o) => o.textContent.includes("Visa")).value;
      s.dispatchEvent(new Event("input", { bubbles: true }));
      s.dispatchEvent(new Event("change", { bubbles: true }));
    })()`);
    await hasta(`!!document.getElementById("form-proyeccion")`, "el aviso de la compra con tarjeta");
    await ev(`document.getElementById("form-proyeccion").scrollIntoView({ block: "center" })`);
    await quieta();
    await capturar(`formulario-gasto-${tema}`);
    const hojas = await revisar(`formulario (${tema})`);
    for (const h of ["estilos.css", "fuentes.css", "mes_estilos.css", "formularios_estilos.css"])
      if (!hojas.includes(h)) problemas.push(`no se cargó la hoja ${h}`);
    await ev(`${E}.then((m) => m.closeAllModals())`);
  }
  const fallas = [...problemas, ...errores];
  if (fallas.length) {
    console.error(fallas.join("\n"));
    process.exit(1);
  }
  console.log(`vistas: ${vistas.length} vistas en tres tamaños, la lista del mes y el formulario en los dos temas, sin errores ni estilos descartados`);
  // "Salir": the window closes (its answer never comes back).
  cdp("Runtime.evaluate", { expression: `import("cofrelia://app/puente.js").then((p) => p.cerrarVentana())` });
  await pausa(500);
  s.close();
}

const [a, b] = process.argv.slice(2);
if (a === "documento") process.stdout.write(JSON.stringify(documento()));
else principal(a, b).catch((e) => { console.error(e.message); process.exit(1); });
