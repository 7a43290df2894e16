// "Refinanciar TC": a card or an amount, a monthly rate, and the four plans
// side by side with their cost.
import { html, useEffect, useRef, useState } from "../vendor/preact-htm.mjs";
import { TextoRico } from "../dialogos.js";
import { usarEstado } from "../estado.js";
import { fmtMilesInput } from "../montos.js";
import { operar } from "../nucleo.js";
import { registrarPanelLqv } from "./lqv_paneles.js";

const controles = { tarjeta: "", monto: "", tasa: "8" };

export function PanelSimulador() {
  const e = usarEstado();
  const [vm, setVm] = useState(null);
  const turno = useRef(0);
  const pedir = (eligioTarjeta = false) => {
    const n = ++turno.current;
    operar("vistaSimulador", { ...controles, eligioTarjeta }).then((r) => {
      if (!r || n !== turno.current) return;
      controles.monto = r.monto;
      controles.tarjeta = r.tarjeta;
      setVm(r);
    });
  };
  useEffect(() => pedir(), [e.revision, e.entrada]);
  if (!vm) return html`<div class="marco-vacio" data-panel="simulaciones"><div>Preparando el simulador…</div></div>`;
  const k = vm.controles;
  return html`<div class="lqv-simulador" id="lqv-simulador">
    <p class="lqv-explica"><${TextoRico} mensaje=${vm.explica} /></p>
    <div class="panel lqv-sim-controles">
      <label class="campo"><span>${k.tarjeta}</span>
        <select class="input" id="sim-tarjeta" value=${vm.tarjeta}
          onChange=${(ev) => { controles.tarjeta = ev.target.value; pedir(true); }}>
          ${vm.opciones.map((o) => html`<option value=${o.valor}>${o.texto}</option>`)}</select></label>
      <label class="campo"><span>${k.monto}</span>
        <input class="input" id="sim-monto" inputmode="numeric" placeholder=${k.placeholder} value=${vm.monto}
          onInput=${(ev) => { ev.target.value = fmtMilesInput(ev.target.value); controles.monto = ev.target.value; pedir(); }} /></label>
      <label class="campo"><span>${k.tasa}</span>
        <input class="input" id="sim-tasa" inputmode="decimal" value=${vm.tasa}
          onInput=${(ev) => { controles.tasa = ev.target.value; pedir(); }} /></label>
    </div>
    ${vm.vacio
      ? html`<div class="panel lqv-vacio" id="sim-vacio"><p>${vm.vacio}</p></div>`
      : html`<div class="lqv-planes" id="sim-planes">${vm.planes.map((p) => html`<div class="panel lqv-plan" data-plan=${p.n}>
          <div class="lista-meta">${p.caption}</div><h2 class="lqv-h2">${p.titulo}</h2>
          <dl>
            <dt>${vm.filas[0]}</dt><dd class="monto">${p.cuota}</dd>
            <dt>${vm.filas[1]}</dt><dd class=${"monto nivel-" + p.nivel}>${p.extra}</dd>
            <dt>${vm.filas[2]}</dt><dd class=${"nivel-" + p.nivel}>${p.pct}</dd>
            <dt>${vm.filas[3]}</dt><dd class="monto">${p.total}</dd>
          </dl></div>`)}</div>`}
    <div class="lqv-insight" id="sim-insight"><b>${vm.insightTitulo}</b><${TextoRico} mensaje=${vm.insight} /></div>
  </div>`;
}

registrarPanelLqv("simulaciones", PanelSimulador);
