// Draws the marks a chart's view model lists (rect, path, line, circle,
// text) inside the shared chart, and the legend beside it. The core gives
// every coordinate and text; this only turns them into SVG.
import { html } from "../vendor/preact-htm.mjs";
import { Grafico, colorFijo, marca, pintura, tamTexto } from "../grafico.js";

const num = (x) => (typeof x === "number" && Number.isFinite(x) ? x : 0);

// The attributes a mark's colour and hover text give it, classes merged.
function atributos(m, atributo) {
  const p = pintura(m.color, atributo);
  const h = m.hover ? marca(m.hover) : {};
  const clase = [p.class, h.class, m.clase].filter(Boolean).join(" ");
  return { ...p, ...h, class: clase || undefined };
}

function dibujar(m, i) {
  switch (m.t) {
    case "rect":
      return html`<rect key=${i} x=${num(m.x)} y=${num(m.y)} width=${num(m.w)} height=${num(m.h)} rx=${m.rx ? num(m.rx) : undefined}
        fill-opacity=${num(m.op)} ...${atributos(m, "fill")} />`;
    case "path":
      return m.trazo
        ? html`<path key=${i} d=${String(m.d || "")} stroke-width=${num(m.trazo)} stroke-dasharray=${m.guiones || undefined}
            stroke-opacity=${num(m.op)} fill="none" stroke-linejoin="round" ...${atributos(m, "stroke")} />`
        : html`<path key=${i} d=${String(m.d || "")} fill-opacity=${num(m.op)} ...${atributos(m, "fill")} />`;
    case "line":
      return html`<line key=${i} x1=${num(m.x1)} y1=${num(m.y1)} x2=${num(m.x2)} y2=${num(m.y2)}
        stroke-width=${num(m.grosor)} stroke-dasharray=${m.guiones || undefined}
        stroke-opacity=${m.op == null ? undefined : num(m.op)} ...${atributos(m, "stroke")} />`;
    case "circle":
      return html`<circle key=${i} cx=${num(m.cx)} cy=${num(m.cy)} r=${num(m.r)} ...${atributos(m, "fill")} />`;
    case "text": {
      // A fixed colour goes in the style: the chart's own text colour would win over the attribute.
      const fijo = colorFijo(m.color);
      const a = fijo ? { class: m.clase || undefined } : atributos({ color: m.color, clase: m.clase }, "fill");
      return html`<text key=${i} x=${num(m.x)} y=${num(m.y)} text-anchor=${m.ancla || "middle"}
        style=${{ fontSize: tamTexto(num(m.tam)), ...(fijo ? { fill: fijo } : {}) }} ...${a}>${String(m.texto == null ? "" : m.texto)}</text>`;
    }
    default:
      return null;
  }
}

export function GraficoMarcas({ g, id, clase }) {
  if (!g) return null;
  return html`<${Grafico} ancho=${num(g.ancho)} alto=${num(g.alto)} etiqueta=${g.etiqueta} id=${id}
    clase=${("lqv-grafico " + (clase || "")).trim()}>${(g.marcas || []).map(dibujar)}<//>`;
}

// Legend items: {texto, color, linea?}; a role colour becomes its class.
export function Leyenda({ items, id }) {
  return html`<ul class="lqv-leyenda" id=${id}>${(items || []).map((it) => {
    const p = pintura(it.color);
    // A band drawn translucent shows its swatch so, over a border that keeps a faint one visible.
    const estilo = { ...(p.fill ? { background: p.fill } : {}), ...(it.op != null ? { opacity: Math.max(0.35, Number(it.op)) } : {}) };
    return html`<li><span class=${"lqv-muestra" + (it.linea ? " linea" : "") + (p.class ? " " + p.class : "")}
      style=${Object.keys(estilo).length ? estilo : undefined} aria-hidden="true"></span>${it.texto}</li>`;
  })}</ul>`;
}
