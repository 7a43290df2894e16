// "Lo que viene": one panel at a time, chosen from the sidebar's sub-items
// (the view's own tab row stays hidden). Each panel registers itself.
import { html } from "../vendor/preact-htm.mjs";
import { LQV_TABS, usarEstado } from "../estado.js";
import { CabeceraVista, registrarVista } from "./registro.js";
import { PANELES, cargarEstilosLqv } from "./lqv_paneles.js";
import "./lqv_anio.js";
import "./lqv_cuotas.js";
import "./lqv_deudas.js";
import "./lqv_simulador.js";

function LoQueViene() {
  const e = usarEstado();
  cargarEstilosLqv();
  const tab = LQV_TABS.find((t) => t.id === e.lqvTab) || LQV_TABS[0];
  const activa = tab.id;
  const Panel = PANELES.get(activa);
  return html`<section class="vista" data-vista="mis-meses">
    <${CabeceraVista} titulo="Lo que viene" />
    <div id="lqv-panel" role="region" aria-label=${tab.titulo} data-panel=${activa}>
    ${Panel ? html`<${Panel} key=${activa} />` : html`<div class="marco-vacio" data-panel=${activa}>
      <div>${tab.titulo}: cargando…</div></div>`}
    </div>
  </section>`;
}

registrarVista("mis-meses", LoQueViene);

