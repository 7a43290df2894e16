// "Mis deudas": the total owed and when it ends, one card per debt with its
// figures, and the actions that edit, settle or reactivate it.
import { html } from "../vendor/preact-htm.mjs";
import { catTile } from "../iconos.js";
import { openForm } from "../formulario.js";
import { operar } from "../nucleo.js";
import { registrarPanelLqv, usarVistaLqv } from "./lqv_paneles.js";

function accion(d, a) {
  if (a === "editar") openForm("deuda", null, { id: d.id });
  else if (a === "saldar") operar("saldarDeuda", { id: d.id });
  else if (a === "reactivar") operar("reactivarDeuda", { id: d.id });
}

function Deuda({ d }) {
  return html`<article class=${"panel lqv-deuda" + (d.saldada ? " saldada" : "")} data-deuda=${d.id}>
    <header class="lqv-deuda-cab">
      ${catTile({ name: d.nombre, icon: d.emoji }, 32)}
      <span class="lista-nombre">${d.nombre}</span>
      ${d.marca && html`<span class="lqv-marca">${d.marca}</span>`}
      ${d.alerta && html`<span class="lqv-alerta">${d.alerta}</span>`}
      <span class="lqv-deuda-botones">${d.botones.map((b) => html`<button type="button" class="btn btn-chico"
        data-accion=${b.accion} onClick=${() => accion(d, b.accion)}>${b.texto}</button>`)}</span>
    </header>
    <ul class="lqv-deuda-lineas">${d.lineas.map((l) => html`<li>${l}</li>`)}</ul>
    ${d.nota && html`<p class="lista-meta">${d.nota}</p>`}
    ${d.progreso != null && html`<div class="lqv-barra" role="progressbar" aria-valuemin="0" aria-valuemax="100"
      aria-valuenow=${d.progreso} aria-label=${"Progreso de " + d.nombre}><span style=${{ width: d.progreso + "%" }}></span></div>`}
  </article>`;
}

export function PanelDeudas() {
  const vm = usarVistaLqv("vistaMisDeudas");
  if (!vm) return html`<div class="marco-vacio" data-panel="deudas"><div>Calculando las deudas…</div></div>`;
  if (vm.vacio)
    return html`<div class="panel lqv-vacio" id="lqv-deudas-vacio"><div class="lqv-vacio-icono" aria-hidden="true">🤝</div>
      <h2 class="lqv-h2">${vm.vacio.titulo}</h2><p>${vm.vacio.texto}</p>
      <button type="button" class="btn btn-primario" id="lqv-cargar-deuda" onClick=${() => openForm("deuda")}>${vm.vacio.boton}</button></div>`;
  const c = vm.cabecera;
  return html`<div class="lqv-deudas" id="lqv-deudas">
    <div class="panel lqv-deudas-cab">
      <div><div class="lista-meta">${c.etiquetaTotal}</div><div class="lqv-cifra" id="lqv-deuda-total">${c.total}</div></div>
      <div><div class="lista-meta">${c.etiquetaLibre}</div><div class="lqv-cifra" id="lqv-libre-en">${c.libreEn}</div></div>
      <button type="button" class="btn btn-primario" id="lqv-nueva-deuda" onClick=${() => openForm("deuda")}>${c.boton}</button>
    </div>
    ${vm.deudas.map((d) => html`<${Deuda} key=${d.id} d=${d} />`)}
  </div>`;
}

registrarPanelLqv("deudas", PanelDeudas);
