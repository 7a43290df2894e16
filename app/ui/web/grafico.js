// One SVG chart with one shared hover card. The core hands each chart its
// geometry in its own units (the viewBox), the written amounts and the hover
// texts; the page only draws them. Every mark that tells something is
// focusable and carries its hover text as its accessible name, so the card
// follows the pointer and the keyboard alike.
import { html, useLayoutEffect, useRef, useState } from "./vendor/preact-htm.mjs";
import { cargarHoja } from "./hoja_estilos.js";

function cargarEstilos() {
  cargarHoja("./grafico_estilos.css");
}

// The CSS class of a colour the core names by its role ("verde", "ambar",
// "rojo", "azul", "tenue"); a fixed colour ("#RRGGBB") is used as it is.
const ROLES = new Set(["verde", "ambar", "rojo", "azul", "tenue"]);
export function claseRol(rol) {
  return ROLES.has(rol) ? "rol-" + rol : "";
}
export function colorFijo(color) {
  return typeof color === "string" && /^#[0-9A-Fa-f]{6}$/.test(color) ? color : undefined;
}
// Fill (or stroke) attributes for a colour: a role becomes a class, a fixed
// colour an attribute, anything else nothing.
export function pintura(color, atributo = "fill") {
  const clase = claseRol(color);
  if (clase) return { class: clase + (atributo === "stroke" ? " trazo" : "") };
  const fijo = colorFijo(color);
  return fijo ? { [atributo]: fijo } : {};
}

// Attributes of a mark with a hover text: focusable, named (as an image, so
// assistive tech reads the name of a bare shape), found by the card.
export function marca(texto, clase = "") {
  return { tabindex: "0", role: "img", "aria-label": texto, "data-hover": texto, class: ("marca " + clase).trim() };
}

// Chart text is sized in the chart's own units, so it shrinks with a narrow
// window: the svg carries --u, its units per CSS pixel, and the text styles
// keep at least 11 px as drawn (`tamTexto`).
// Measured before the first paint, so the text never shows small first.
function usarEscalaDeTexto(lienzo, ancho, alto) {
  useLayoutEffect(() => {
    const svg = lienzo.current;
    if (!svg) return undefined;
    const medir = () => {
      const w = svg.clientWidth, h = svg.clientHeight;
      if (w > 0 && h > 0) svg.style.setProperty("--u", String(Math.max(ancho / w, alto / h).toFixed(4)));
    };
    medir();
    if (typeof ResizeObserver !== "function") return undefined;
    const o = new ResizeObserver(medir);
    o.observe(svg);
    return () => o.disconnect();
  }, [ancho, alto]);
}
export const tamTexto = (tam) => `max(${Number(tam) || 0}px, calc(11px * var(--u, 1)))`;

// `ancho` × `alto` are the viewBox; `etiqueta` names the whole chart;
// children are the SVG marks. `alto` on screen follows the width unless
// `altoPx` fixes it.
export function Grafico({ ancho, alto, etiqueta, id, clase = "", altoPx, children }) {
  cargarEstilos();
  const caja = useRef(null);
  const lienzo = useRef(null);
  const [hover, setHover] = useState(null);
  usarEscalaDeTexto(lienzo, ancho, alto);
  const mostrar = (el, x, y) => {
    const texto = el && el.getAttribute("data-hover");
    if (!texto || !caja.current) { setHover(null); return; }
    const r = caja.current.getBoundingClientRect();
    if (x == null) {
      const m = el.getBoundingClientRect();
      x = m.left + m.width / 2;
      y = m.top;
    }
    setHover({ texto, x: x - r.left, y: y - r.top, derecha: x - r.left > r.width / 2 });
  };
  const buscar = (ev) => (ev.target && ev.target.closest ? ev.target.closest("[data-hover]") : null);
  return html`<div class=${("grafico " + clase).trim()} ref=${caja} id=${id}
      onPointerMove=${(ev) => mostrar(buscar(ev), ev.clientX, ev.clientY)}
      onPointerLeave=${() => setHover(null)}
      onfocusin=${(ev) => mostrar(buscar(ev))}
      onfocusout=${() => setHover(null)}
      onKeyDown=${(ev) => { if (ev.key === "Escape") setHover(null); }}>
    <svg ref=${lienzo} viewBox=${`0 0 ${ancho} ${alto}`} width="100%" height=${altoPx || undefined}
      preserveAspectRatio=${altoPx ? "none" : undefined} role="img" aria-label=${etiqueta}>${children}</svg>
    ${hover && html`<div class=${"grafico-hover" + (hover.derecha ? " izquierda" : "")} role="status"
      style=${{ left: hover.x + "px", top: hover.y + "px" }}>${hover.texto}</div>`}
  </div>`;
}
