// The month view's tab "Día a día": the month's totals, the accumulated
// result day by day, its legend and "El pulso del mes".
import { html } from "../vendor/preact-htm.mjs";
import { TextoRico } from "../dialogos.js";
import { GraficoMarcas, Leyenda } from "./lqv_marcas.js";
import { cargarEstilosLqv, usarVistaLqv } from "./lqv_paneles.js";

// Asked only while its tab is shown.
export function DiaADia({ revision, mes }) {
  cargarEstilosLqv();
  const d = usarVistaLqv("vistaCaudal", [revision, mes]);
  if (!d) return html`<div class="marco-vacio"><div>Calculando el día a día…</div></div>`;
  return html`<div class="caudal dia-a-dia" id="dia-a-dia">
    <div class="caudal-totales" id="caudal-totales">${d.totales.map((t) => html`<div class="panel caudal-total" data-total=${t.etiqueta}>
      <div class="lista-meta">${t.etiqueta}</div><div class=${"valor " + t.clase}>${t.valor}</div>
      <div class="lista-meta">${t.meta}</div></div>`)}</div>
    <div class="panel caudal-grafico">
      <div class="caudal-cab"><h2 title=${d.ayuda}>${d.titulo}</h2><span class="lista-meta" id="caudal-sub">${d.sub}</span></div>
      <${GraficoMarcas} g=${d.grafico} id="caudal-grafico" />
      <${Leyenda} items=${d.leyenda} id="caudal-leyenda" />
    </div>
    <div class="lqv-insight" id="pulso-del-mes"><b>${d.insight.titulo}</b><${TextoRico} mensaje=${d.insight.texto} /></div>
  </div>`;
}
