// "Cuentas y tarjetas": the accounts with their balances and the cards with
// what is left to pay, grouped, the warning about accounts without a
// declared balance, the selected entry's detail beside the list, the way to
// declare all balances at once, and the way into the savings vault.
import { html, useRef, useState } from "../vendor/preact-htm.mjs";
import { Icono, catTile } from "../iconos.js";
import { TextoRico } from "../dialogos.js";
import { fmtMilesInputSigno } from "../montos.js";
import { openForm } from "../formulario.js";
import { operar } from "../nucleo.js";
import { abrirCajaFuerte } from "./caja_fuerte.js";
import { CabeceraVista, registrarVista } from "./registro.js";
import { usarDialogoModal } from "../accesible.js";
import { DetalleCuenta, cargarEstilosCuentas, tono, usarVistaNucleo } from "./detalle_cuenta.js";

// The all-balances panel: every account's field; what is left empty is not touched.
function PanelSaldos({ vm, cerrar }) {
  const valores = useRef(Object.fromEntries(vm.filas.map((f) => [f.id, f.valor])));
  const caja = useRef(null);
  usarDialogoModal(caja);
  const guardar = async () => {
    const filas = Object.entries(valores.current).map(([id, texto]) => ({ id, texto }));
    const r = await operar("guardarSaldos", { filas });
    if (r !== undefined) cerrar();
  };
  return html`<div class="velo" onMouseDown=${(e) => { if (e.target === e.currentTarget) cerrar(); }}>
    <div class="dialogo ancho" id="panel-saldos" ref=${caja} role="dialog" aria-modal="true" aria-labelledby="panel-saldos-titulo">
      <div class="dialogo-cab"><h2 class="dialogo-titulo" id="panel-saldos-titulo">${vm.titulo}</h2>
        <button type="button" class="btn-icono" title="Cerrar" aria-label="Cerrar" onClick=${cerrar}>✕</button></div>
      <div class="dialogo-cuerpo">
        <${TextoRico} mensaje=${vm.explicacion} />
        ${vm.filas.map((f) => html`<div class="lista-fila" data-saldo=${f.id}>
          <span style=${{ fontSize: "20px" }}>${f.icon}</span>
          <span class="lista-textos"><span class="lista-nombre">${f.nombre}</span>
            <span class=${"lista-meta" + (f.sinDeclarar ? " aviso" : "")}>${f.actualizado}</span></span>
          <span>$</span>
          <input class="input monto" inputmode="decimal" aria-label=${"Saldo de " + f.nombre} value=${f.valor}
            placeholder=${f.placeholder} style=${{ width: "150px" }}
            onInput=${(e) => { const t = fmtMilesInputSigno(e.currentTarget.value); e.currentTarget.value = t; valores.current[f.id] = t; }} />
        </div>`)}
      </div>
      <div class="dialogo-pie">
        <button type="button" class="btn" id="panel-saldos-cancelar" onClick=${cerrar}>${vm.cancelar}</button>
        <button type="button" class="btn btn-primario" id="panel-saldos-guardar" onClick=${guardar}>${vm.ok}</button>
      </div>
    </div>
  </div>`;
}

function Fila({ c, elegida, elegir }) {
  return html`<div class=${"lista-fila cta-fila" + (elegida ? " elegida" : "")} data-cuenta=${c.nombre} data-tipo=${c.tipo}>
    <button type="button" class="lista-abrir" aria-pressed=${elegida ? "true" : "false"} onClick=${() => elegir(c.id)}>
      ${catTile(c.tile, 36)}
      <span class="lista-textos"><span class="lista-nombre">${c.nombre}</span>
        <span class="lista-meta">${c.sub}${c.aviso && html`${c.sub ? " · " : ""}<span class="tono-ambar cta-aviso">${c.aviso}</span>`}</span></span>
      ${c.tipo === "cuenta"
        ? html`<span class=${"lista-nombre cuenta-saldo" + (c.negativo ? " tono-rojo" : "")}>${c.saldo}</span>`
        : html`<span class=${"lista-nombre cuenta-estado " + tono(c.estado.tono)}>${c.estado.texto}</span>`}
    </button>
    <button type="button" class="btn-icono" title="Editar" aria-label=${"Editar " + c.nombre} data-editar=${c.id}
      onClick=${() => openForm("cuenta", null, { id: c.id })}><${Icono} nombre="edit" tam=${16} /></button>
  </div>`;
}

function Cuentas() {
  cargarEstilosCuentas();
  const vm = usarVistaNucleo("vistaCuentas", {}, []);
  const [panel, setPanel] = useState(null);
  const [elegida, setElegida] = useState(null);
  const filas = vm ? vm.grupos.flatMap((g) => g.items) : [];
  // The first entry is selected until the user picks one (or the picked one goes).
  const actual = filas.some((c) => c.id === elegida) ? elegida : filas.length ? filas[0].id : null;
  return html`<section class="vista" data-vista="cuentas">
    <${CabeceraVista} titulo="Cuentas y tarjetas" sub=${vm ? vm.subtitulo : ""}>
      <button class="btn" id="btn-panel-saldos" onClick=${async () => { const p = await operar("abrirPanelSaldos"); if (p) setPanel(p); }}>Actualizar mis saldos</button>
      <button class="btn" id="btn-nueva-cuenta" onClick=${() => openForm("cuenta")}>Nueva cuenta</button>
      <button class="btn" id="ir-caja-fuerte" onClick=${abrirCajaFuerte}><${Icono} nombre="vault" tam=${16} /> Caja fuerte</button>
    </${CabeceraVista}>
    ${vm && vm.banner && html`<div class="panel cta-banner" id="cuentas-banner" role="note"><${TextoRico} mensaje=${vm.banner} /></div>`}
    <div class="cta-marco">
      <div class="cta-lista" id="cuentas-lista">${vm && vm.grupos.map((g) => html`<div class="ajustes-grupo" key=${g.id} data-grupo=${g.id}>
        <h2>${g.titulo}</h2>
        ${g.items.length > 0 && html`<div class="panel lista">${g.items.map((c) => html`<${Fila} key=${c.id} c=${c}
          elegida=${c.id === actual} elegir=${setElegida} />`)}</div>`}
      </div>`)}</div>
      ${actual && html`<div class="panel cta-detalle" id="cuenta-detalle"><${DetalleCuenta} id=${actual} /></div>`}
    </div>
    ${panel && html`<${PanelSaldos} vm=${panel} cerrar=${() => setPanel(null)} />`}
  </section>`;
}

registrarVista("cuentas", Cuentas);
