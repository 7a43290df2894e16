// "El año": the savings slider, the chip, the debts banner, the chart in
// one of its three kinds and the insight. The slider, the kind and whether
// amounts are written live while the application runs and go with every call.
import { html, useEffect, useRef, useState } from "../vendor/preact-htm.mjs";
import { TextoRico } from "../dialogos.js";
import { usarEstado } from "../estado.js";
import { operar } from "../nucleo.js";
import { GraficoMarcas, Leyenda } from "./lqv_marcas.js";
import { registrarPanelLqv } from "./lqv_paneles.js";

const ajustes = { pct: 30, tipo: "col", valores: true };

export function PanelAnio() {
  const e = usarEstado();
  const [vm, setVm] = useState(null);
  const [, setAjuste] = useState(0);
  const turno = useRef(0);
  const pedir = () => {
    const n = ++turno.current;
    operar("vistaAnio", { ...ajustes }).then((r) => { if (r && n === turno.current) setVm(r); });
  };
  useEffect(pedir, [e.revision, e.entrada, e.shell && e.shell.mesActivo]);
  const cambiar = (c) => {
    Object.assign(ajustes, c);
    setAjuste((x) => x + 1);
    pedir();
  };
  if (!vm) return html`<div class="marco-vacio" data-panel="anio"><div>Calculando lo que viene…</div></div>`;
  const c = vm.caja;
  return html`<div class="lqv-anio" id="lqv-anio">
    <div class="panel lqv-caja" id="lqv-caja-ahorro">
      <div class="lqv-caja-cab"><span class="lqv-caja-titulo">${c.titulo}</span>
        <span class="lqv-caja-pct" id="lqv-pct">${c.pct}</span></div>
      <input type="range" min="0" max="100" step="1" id="lqv-slider" class="lqv-slider" aria-label=${c.titulo}
        value=${ajustes.pct} onInput=${(ev) => cambiar({ pct: Number(ev.target.value) })} />
      <div class="lqv-caja-cifras">
        <div><b id="lqv-ahorro-anio">${c.anio}</b> <span>${c.etiquetaAnio}</span></div>
        <div><b id="lqv-ahorro-mes">${c.porMes}</b> <span>${c.etiquetaMes}</span></div>
      </div>
    </div>
    <div class="lqv-fila">
      ${vm.chip
        ? html`<div class=${"lqv-chip nivel-" + vm.chip.nivel} id="lqv-chip" title=${vm.chip.ayuda}>
            <b>${vm.chip.pct}</b> ${vm.chip.texto}</div>`
        : html`<div class="lqv-chip vacio" id="lqv-chip"></div>`}
      ${vm.banner && html`<div class="lqv-banner" id="lqv-banner" title=${vm.banner.ayuda} tabindex="0"
        aria-label=${vm.banner.titulo + " " + vm.banner.monto + ". " + vm.banner.ayuda}>
        <span>${vm.banner.titulo}</span> <b>${vm.banner.monto}</b></div>`}
    </div>
    <div class="panel lqv-grafico-panel">
      <div class="lqv-controles">
        <button type="button" class="btn btn-chico" id="lqv-valores" title=${vm.botonValores.ayuda}
          aria-pressed=${ajustes.valores ? "true" : "false"}
          onClick=${() => cambiar({ valores: !ajustes.valores })}>${vm.botonValores.texto}</button>
        <div class="segmentado lqv-tipos" role="group" aria-label="Tipo de gráfico">${vm.tipos.map((t) => html`<button
          type="button" class=${t.activo ? "activo" : ""} data-tipo=${t.id} title=${t.nombre}
          aria-label=${t.nombre} aria-pressed=${t.activo ? "true" : "false"}
          onClick=${() => cambiar({ tipo: t.id })}><span class="lqv-tipo-icono" aria-hidden="true">${
            t.id === "col" ? "▮▮" : t.id === "area" ? "◢" : "☰"}</span>${t.activo && html` ${t.nombre}`}</button>`)}</div>
      </div>
      <${GraficoMarcas} g=${vm.grafico} id="lqv-grafico-anio" clase=${"tipo-" + vm.tipo + (vm.vacio ? " vacio" : "")} />
      <${Leyenda} items=${vm.leyenda} id="lqv-leyenda" />
    </div>
    <div class="lqv-insight" id="lqv-insight-anio"><b>${vm.insight.titulo}</b><${TextoRico} mensaje=${vm.insight.texto} /></div>
  </div>`;
}

registrarPanelLqv("anio", PanelAnio);
