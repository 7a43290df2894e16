// "Lo que viene": the four tabs; each panel is drawn by its own view later.
import { html } from "../vendor/preact-htm.mjs";
import { LQV_TABS, conteosLqv, fijar, usarEstado } from "../estado.js";
import { CabeceraVista, registrarVista } from "./registro.js";
import { teclasFlechas } from "../accesible.js";

const PANELES = new Map();
// A later view draws one tab's panel.
export function registrarPanelLqv(tab, componente) {
  PANELES.set(tab, componente);
}

function LoQueViene() {
  const e = usarEstado();
  const activa = e.lqvTab || "anio";
  const Panel = PANELES.get(activa);
  return html`<section class="vista" data-vista="mis-meses">
    <${CabeceraVista} titulo="Lo que viene" />
    <div class="tabs" role="tablist" aria-label="Lo que viene" onKeyDown=${teclasFlechas}>${LQV_TABS.map((t) => html`<button
      type="button" role="tab" class=${"tab" + (t.id === activa ? " activo" : "")} id=${"lqv-tab-" + t.id}
      aria-controls="lqv-panel" tabindex=${t.id === activa ? "0" : "-1"}
      data-tab=${t.id} aria-selected=${t.id === activa ? "true" : "false"}
      onClick=${() => fijar({ lqvTab: t.id, lqvAbierto: true })}>${t.titulo}
      ${t.cuenta && conteosLqv[t.id] != null && html`<span class="badge">${conteosLqv[t.id]}</span>`}</button>`)}</div>
    <div id="lqv-panel" role="tabpanel" aria-labelledby=${"lqv-tab-" + activa}>
    ${Panel ? html`<${Panel} />` : html`<div class="marco-vacio" data-panel=${activa}>
      <div>${LQV_TABS.find((t) => t.id === activa).titulo}: esta sección todavía no tiene contenido.</div></div>`}
    </div>
  </section>`;
}

registrarVista("mis-meses", LoQueViene);
