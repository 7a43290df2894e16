// "Cuentas y tarjetas": every account with its current balance and when it
// was declared, the way to declare one or all balances, to edit an account,
// and the way into the savings vault.
import { html, useEffect, useRef, useState } from "../vendor/preact-htm.mjs";
import { Icono } from "../iconos.js";
import { TextoRico, showPrompt } from "../dialogos.js";
import { fmtMilesInputSigno } from "../montos.js";
import { openForm } from "../formulario.js";
import { usarEstado } from "../estado.js";
import { operar } from "../nucleo.js";
import { abrirCajaFuerte } from "./caja_fuerte.js";
import { CabeceraVista, registrarVista } from "./registro.js";
import { usarDialogoModal } from "../accesible.js";

async function actualizarSaldo(id) {
  const d = await operar("abrirModalActualizarSaldo", { id });
  if (!d) return;
  const texto = await showPrompt(d.pregunta, { titulo: d.titulo, valor: d.valor, monto: true, hint: d.hint, ok: d.ok });
  if (texto == null) return;
  await operar("guardarSaldo", { id, texto });
}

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

function Cuentas() {
  const e = usarEstado();
  const [vm, setVm] = useState(null);
  const [panel, setPanel] = useState(null);
  useEffect(() => {
    let vivo = true;
    operar("vistaCuentas").then((r) => vivo && setVm(r || null));
    return () => { vivo = false; };
  }, [e.revision]);
  return html`<section class="vista" data-vista="cuentas">
    <${CabeceraVista} titulo="Cuentas y tarjetas">
      <button class="btn" id="btn-panel-saldos" onClick=${async () => { const p = await operar("abrirPanelSaldos"); if (p) setPanel(p); }}>Actualizar mis saldos</button>
      <button class="btn" id="btn-nueva-cuenta" onClick=${() => openForm("cuenta")}>Nueva cuenta o tarjeta</button>
      <button class="btn" id="ir-caja-fuerte" onClick=${abrirCajaFuerte}><${Icono} nombre="vault" tam=${16} /> Caja fuerte</button>
    </${CabeceraVista}>
    <div class="panel lista" id="cuentas-lista">${vm && vm.cuentas.map((c) => html`<div class="lista-fila" data-cuenta=${c.nombre}>
      <span style=${{ fontSize: "20px" }}>${c.icon}</span>
      <span class="lista-textos"><span class="lista-nombre">${c.nombre}${c.ahorro ? " · ahorro" : ""}</span>
        <span class=${"lista-meta" + (c.estimado ? " aviso" : "")}>${c.sub} · ${c.actualizado}</span></span>
      <span class="lista-nombre cuenta-saldo">${c.estimado ? "≈ " : ""}${c.saldo}</span>
      <button class="btn btn-chico" data-actualizar=${c.id} onClick=${() => actualizarSaldo(c.id)}>📝 Actualizar</button>
      <button class="btn btn-chico" data-editar=${c.id}
        onClick=${() => openForm("cuenta", null, { id: c.id })}>Editar</button>
    </div>`)}</div>
    ${panel && html`<${PanelSaldos} vm=${panel} cerrar=${() => setPanel(null)} />`}
  </section>`;
}

registrarVista("cuentas", Cuentas);
