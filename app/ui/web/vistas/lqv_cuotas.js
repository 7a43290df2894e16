// "Cuotas activas": statements to pay, the purchases in installments, what
// falls due month by month (a month opens to list its installments) and the
// engine's reading.
import { html, useState } from "../vendor/preact-htm.mjs";
import { catTile } from "../iconos.js";
import { registrarPanelLqv, usarVistaLqv } from "./lqv_paneles.js";

function Resumenes({ r }) {
  if (!r) return null;
  return html`<div class="panel lqv-resumenes" id="lqv-resumenes"><h2 class="lqv-h2">${r.titulo}</h2>
    <ul class="lista">${r.filas.map((f) => html`<li class="lista-fila" key=${f.id} data-resumen=${f.id}>
      ${catTile({ name: f.tarjeta, icon: f.icon || "💳" }, 32)}
      <div class="lista-textos"><div class="lista-nombre">${f.tarjeta}</div><div class="lista-meta">${f.vence}</div></div>
      <span class="monto lqv-rojo">${f.monto}</span></li>`)}</ul></div>`;
}

function MesCuotas({ m }) {
  const [abierto, setAbierto] = useState(false);
  const tiene = m.items.length > 0;
  const cuerpo = html`<span class="lqv-mes-nombre">${m.nombre}<span class="lista-meta">${m.cuenta}</span></span>
    <span class=${"lqv-mes-total" + (tiene ? " lqv-ambar" : "")}>${m.total}</span>
    <span class="lqv-barra" aria-hidden="true"><span style=${{ width: (Number.isFinite(m.ancho) ? m.ancho : 0) + "%" }}></span></span>`;
  return html`<li class="lqv-mes" data-mes=${m.clave}>
    ${tiene
      ? html`<button type="button" class="lqv-mes-fila" title=${m.ayuda} aria-expanded=${abierto ? "true" : "false"}
          onClick=${() => setAbierto(!abierto)}>${cuerpo}</button>`
      : html`<div class="lqv-mes-fila">${cuerpo}</div>`}
    ${abierto && html`<ul class="lqv-mes-items">${m.items.map((it) => html`<li><span>${it.texto}</span><span class="monto">${it.monto}</span></li>`)}</ul>`}
  </li>`;
}

export function PanelCuotas() {
  const vm = usarVistaLqv("vistaCuotasActivas");
  if (!vm) return html`<div class="marco-vacio" data-panel="cuotas"><div>Calculando las cuotas…</div></div>`;
  const ayuda = vm.proyeccion && vm.proyeccion.ayuda;
  return html`<div class="lqv-cuotas" id="lqv-cuotas">
    <${Resumenes} r=${vm.resumenes} />
    ${vm.vacio
      ? html`<div class="panel lqv-vacio" id="lqv-cuotas-vacio"><h2 class="lqv-h2">${vm.vacio.titulo}</h2><p>${vm.vacio.texto}</p></div>`
      : html`<p class="lqv-linea" id="lqv-cuotas-linea">${vm.linea}</p>
        <div class="panel lqv-tabla-caja"><table class="lqv-tabla" id="lqv-cuotas-tabla">
          <thead><tr>${vm.columnas.map((c) => html`<th scope="col">${c}</th>`)}</tr></thead>
          <tbody>${vm.filas.map((f) => html`<tr key=${f.id} data-mov=${f.id}>
            <td><span class="lqv-producto">${catTile({ name: f.categoria || f.concepto, icon: "" }, 28)}<span>${f.concepto}</span></span></td>
            <td>${f.plan}</td><td class="monto">${f.porCuota}</td><td>${f.termina}</td><td>${f.tarjeta}</td></tr>`)}</tbody>
        </table></div>
        <div class="panel lqv-proyeccion" id="lqv-cuotas-meses"><h2 class="lqv-h2">${vm.proyeccion.titulo}</h2>
          <ul>${vm.proyeccion.meses.map((m) => html`<${MesCuotas} key=${m.clave} m=${{ ...m, ayuda }} />`)}</ul></div>
        <div class="lqv-insight" id="lqv-insight-cuotas"><b>${vm.insight.titulo}</b><span>${vm.insight.texto}</span></div>`}
  </div>`;
}

registrarPanelLqv("cuotas", PanelCuotas);
