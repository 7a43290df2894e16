// Layout faults of the page as it is drawn, measured in the page:
//  - text that overflows the box that holds it, or that a clipping box cuts
//    (an ellipsis included: the test household's names are all short);
//  - text that touches the side of the panel it sits on (no inner padding);
//  - a line of a title that holds a single word;
//  - an amount, or a short word, broken over two lines;
//  - chart text drawn under 11 px;
//  - a box of the content that lies under the "Ayuda" launcher at some
//    scroll position, or a dialog that does, or a dialog out of the window.
// Answers a list of texts, one per fault, each naming the element.
export async function faltasDeDisposicion(page) {
  await page.waitForFunction(() => document.getAnimations().every((a) => a.playState !== "running"));
  // Two frames: sizes measured after layout (a chart's text scale) are in place.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  return page.evaluate(medir);
}

function medir() {
  const faltas = [];
  const TOL = 1.5;
  const nombre = (el) => {
    let s = el.tagName.toLowerCase();
    if (el.id) return s + "#" + el.id;
    const c = typeof el.className === "string" ? el.className.trim().split(/\s+/).filter(Boolean).slice(0, 2) : [];
    if (c.length) s += "." + c.join(".");
    const padre = el.parentElement && el.parentElement.closest("[id]");
    return (padre ? "#" + padre.id + " " : "") + s;
  };
  const recorte = (t) => (t.length > 40 ? t.slice(0, 39) + "…" : t);
  const visible = (el) => el.checkVisibility({ checkOpacity: true, checkVisibilityCSS: true });
  const esInline = (d) => d === "inline" || d === "contents";
  const oculto = (el) => {
    for (let e = el; e; e = e.parentElement) {
      const cs = getComputedStyle(e);
      if (cs.position === "absolute" && (cs.clip !== "auto" || cs.clipPath !== "none") && e.offsetWidth <= 1) return true;
      if (e.classList && (e.classList.contains("solo-lector") || e.classList.contains("saltar"))) return true;
    }
    return false;
  };
  // Vertically a line's glyphs may reach past a tight line height (a title at
  // line-height 1.15): up to a third of the font size counts as inside.
  const dentro = (r, c, tol = TOL, tolV = TOL) =>
    r.left >= c.left - tol && r.right <= c.right + tol && r.top >= c.top - tolV && r.bottom <= c.bottom + tolV;

  // The boxes that clip an element's content (overflow other than visible),
  // up to the first scrolling one: what scrolls inside it is not cut.
  const cortes = (el) => {
    const lista = [];
    for (let e = el; e && e !== document.body; e = e.parentElement) {
      const cs = getComputedStyle(e);
      const ox = cs.overflowX, oy = cs.overflowY;
      if (ox === "auto" || ox === "scroll" || oy === "auto" || oy === "scroll") break;
      if (ox !== "visible" || oy !== "visible") lista.push(e);
    }
    return lista;
  };
  const bloque = (el) => {
    let e = el;
    while (e && esInline(getComputedStyle(e).display)) e = e.parentElement;
    return e;
  };

  // Text: every visible text node, against its block and the boxes that clip it.
  const caminante = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  const revisadosElipsis = new Set();
  for (let n = caminante.nextNode(); n; n = caminante.nextNode()) {
    const texto = n.textContent.replace(/\s+/g, " ").trim();
    if (!texto) continue;
    const el = n.parentElement;
    if (!el || ["SCRIPT", "STYLE", "OPTION", "TITLE", "TEXTAREA"].includes(el.tagName)) continue;
    if (el.closest("svg") && el.closest("svg") !== el) {
      if (el.tagName !== "text" && el.tagName !== "tspan") continue;
    }
    if (!visible(el) || oculto(el)) continue;
    const rango = document.createRange();
    rango.selectNodeContents(n);
    const rects = [...rango.getClientRects()].filter((r) => r.width > 0.5 && r.height > 0.5);
    if (!rects.length) continue;
    const caja = bloque(el);
    const cb = caja.getBoundingClientRect();
    const tolV = TOL + parseFloat(getComputedStyle(el).fontSize) * 0.34;
    const enSvg = !!el.closest("svg");
    const csCaja = getComputedStyle(caja);
    // A box that cuts its own text on purpose (an ellipsis, a line clamp)
    // is judged by the room it leaves, below.
    const cortaAPropósito = csCaja.textOverflow === "ellipsis" || csCaja.webkitLineClamp !== "none";
    if (!enSvg && !cortaAPropósito && rects.some((r) => !dentro(r, cb, TOL, tolV))) {
      faltas.push(`texto que se sale de ${nombre(caja)}: «${recorte(texto)}»`);
      continue;
    }
    for (const c of cortes(enSvg ? el.closest("svg") : caja)) {
      const cs = getComputedStyle(c);
      const r0 = c.getBoundingClientRect();
      // client* sizes are in the box's own pixels, rects in the window's (the text size zooms).
      const f = c.offsetWidth ? r0.width / c.offsetWidth : 1;
      const pad = {
        left: r0.left + c.clientLeft * f, top: r0.top + c.clientTop * f,
        right: r0.left + (c.clientLeft + c.clientWidth) * f, bottom: r0.top + (c.clientTop + c.clientHeight) * f,
      };
      // Cut on purpose: a fault only when the box leaves under three
      // characters' room (a name squeezed to a few pixels).
      if (cs.textOverflow === "ellipsis" || cs.webkitLineClamp !== "none") {
        const em = parseFloat(cs.fontSize);
        if (c.scrollWidth > c.clientWidth + 1 && c.clientWidth < 2 * em && !revisadosElipsis.has(c))
          faltas.push(`texto apretado a ${c.clientWidth} px en ${nombre(c)}: «${recorte(c.textContent.trim())}»`);
        revisadosElipsis.add(c);
        break;
      }
      if (rects.some((r) => !dentro(r, pad, TOL, tolV))) {
        faltas.push(`texto cortado por ${nombre(c)}: «${recorte(texto)}»`);
        break;
      }
    }
    // A panel keeps its text off its sides.
    // (What scrolls sideways inside the panel is judged by what the frame shows.)
    const panel = !enSvg && caja.closest(".panel, .dialogo");
    let desliza = false;
    for (let a = caja; panel && a && a !== panel.parentElement; a = a.parentElement) {
      const ox = getComputedStyle(a).overflowX;
      if (ox === "auto" || ox === "scroll") desliza = true;
    }
    if (panel && !desliza) {
      const rp = panel.getBoundingClientRect();
      const f = panel.offsetWidth ? rp.width / panel.offsetWidth : 1;
      if (rects.some((r) => r.left - rp.left < 6 * f || rp.right - r.right < 6 * f))
        faltas.push(`texto pegado al borde de ${nombre(panel)}: «${recorte(texto)}»`);
    }
    // A short word on one line only (a path or an address may break anywhere).
    for (const m of /[\/\\@]\S/.test(texto) ? [] : n.textContent.matchAll(/[\p{L}\p{N}]{2,15}/gu)) {
      const r = document.createRange();
      r.setStart(n, m.index);
      r.setEnd(n, m.index + m[0].length);
      const tops = new Set([...r.getClientRects()].filter((x) => x.width > 0.5).map((x) => Math.round(x.top / 4)));
      if (tops.size > 1) { faltas.push(`palabra partida en ${nombre(caja)}: «${m[0]}»`); break; }
    }
    // An amount (a currency sign or code, then a figure) on one line only.
    const re = /(?:[−-]\s?)?(?:US\$|u\$s|R\$|\$|€|£|¥|₲|₡|S\/|Bs|Q|\b[A-Z]{3}\b)\s?[−-]?\d[\d.]*(?:,\d+)?/g;
    for (const m of n.textContent.matchAll(re)) {
      const r = document.createRange();
      r.setStart(n, m.index);
      r.setEnd(n, m.index + m[0].length);
      const tops = new Set([...r.getClientRects()].filter((x) => x.width > 0.5).map((x) => Math.round(x.top / 4)));
      if (tops.size > 1) faltas.push(`monto partido en dos renglones en ${nombre(caja)}: «${m[0]}»`);
    }
  }

  // Titles: no line that holds a single word.
  const titulos = [...document.querySelectorAll("h1, h2, h3, h4, [role=heading], [class*=titulo]")]
    .filter((t) => /^h\d$/i.test(t.tagName) || t.getAttribute("role") === "heading"
      || [...t.classList].some((c) => /(^|-)titulo$/.test(c)));
  for (const t of titulos) {
    if (!visible(t) || oculto(t) || t.closest("svg")) continue;
    const palabras = [];
    const w = document.createTreeWalker(t, NodeFilter.SHOW_TEXT);
    for (let n = w.nextNode(); n; n = w.nextNode()) {
      for (const m of n.textContent.matchAll(/\S+/g)) {
        const r = document.createRange();
        r.setStart(n, m.index);
        r.setEnd(n, m.index + m[0].length);
        const rr = r.getClientRects()[0];
        if (rr && rr.width > 0) palabras.push(Math.round(rr.top));
      }
    }
    const lineas = new Map();
    for (const top of palabras) {
      const k = [...lineas.keys()].find((x) => Math.abs(x - top) < 6) ?? top;
      lineas.set(k, (lineas.get(k) || 0) + 1);
    }
    if (lineas.size > 1 && [...lineas.values()].some((c) => c === 1))
      faltas.push(`título con un renglón de una sola palabra en ${nombre(t)}: «${recorte(t.textContent.trim())}» (${lineas.size} renglones)`);
  }

  // Chart text: at least 11 px as drawn.
  for (const t of document.querySelectorAll("svg text")) {
    if (!visible(t) || !t.textContent.trim()) continue;
    const svg = t.ownerSVGElement;
    const m = t.getScreenCTM();
    const tam = parseFloat(getComputedStyle(t).fontSize) * Math.hypot(m.a, m.b) * (svg ? 1 : 1);
    const zoom = parseFloat(getComputedStyle(document.documentElement).zoom) || 1;
    // getScreenCTM leaves out the page's zoom in some engines; the drawn box says which.
    const alto = t.getBoundingClientRect().height;
    const px = Math.max(tam, Math.min(tam * zoom, alto));
    if (px < 10.95) faltas.push(`texto de gráfico de ${px.toFixed(1)} px en ${nombre(svg || t)}: «${recorte(t.textContent.trim())}»`);
  }

  // The launcher's corner: nothing of the content under it at any scroll
  // position, no dialog under it, every dialog inside the window.
  const lanzador = document.getElementById("asis-lanzador");
  const ancho = document.documentElement.clientWidth, alto = document.documentElement.clientHeight;
  const dialogos = [...document.querySelectorAll(".dialogo, .menu-dialogo, [role=dialog], .selector-dialogo")]
    .filter((d) => visible(d) && d.id !== "asis-panel");
  for (const d of dialogos) {
    const r = d.getBoundingClientRect();
    if (!dentro(r, { left: 0, top: 0, right: ancho, bottom: alto }))
      faltas.push(`diálogo fuera de la ventana: ${nombre(d)}`);
  }
  if (lanzador && visible(lanzador)) {
    const L = lanzador.getBoundingClientRect();
    const cruza = (r) => r.left < L.right && r.right > L.left && r.top < L.bottom && r.bottom > L.top;
    for (const d of dialogos) if (cruza(d.getBoundingClientRect())) faltas.push(`diálogo bajo el botón Ayuda: ${nombre(d)}`);
    const contenido = document.getElementById("contenido") || document.querySelector("main");
    const maxScroll = document.documentElement.scrollHeight - alto;
    const y0 = window.scrollY;
    if (contenido) {
      for (const el of contenido.querySelectorAll("*")) {
        if (!visible(el) || oculto(el) || el.closest(".velo")) continue;
        const cs = getComputedStyle(el);
        const pinta = el.childElementCount === 0 || [...el.childNodes].some((c) => c.nodeType === 3 && c.textContent.trim())
          || cs.backgroundColor !== "rgba(0, 0, 0, 0)" || cs.borderRightWidth !== "0px";
        if (!pinta) continue;
        // What a box inside a scrolling frame shows is what the frame shows of it.
        const r0 = el.getBoundingClientRect();
        const r = { left: r0.left, right: r0.right, top: r0.top, bottom: r0.bottom };
        for (let a = el.parentElement; a && a !== contenido; a = a.parentElement) {
          const ca = getComputedStyle(a);
          if (ca.overflowX === "visible" && ca.overflowY === "visible") continue;
          const ra = a.getBoundingClientRect();
          if (ca.overflowX !== "visible") { r.left = Math.max(r.left, ra.left); r.right = Math.min(r.right, ra.right); }
          if (ca.overflowY !== "visible") { r.top = Math.max(r.top, ra.top); r.bottom = Math.min(r.bottom, ra.bottom); }
        }
        if (r.right - r.left < 1 || r.bottom - r.top < 1 || r.right <= L.left || r.left >= L.right) continue;
        // Document position: under the launcher for some scroll s in [0, maxScroll].
        const t = r.top + y0, b = r.bottom + y0;
        if (Math.max(0, t - L.bottom) < Math.min(maxScroll, b - L.top)) {
          faltas.push(`contenido que pasa bajo el botón Ayuda: ${nombre(el)}`);
          break;
        }
      }
    }
  }
  return [...new Set(faltas)];
}
