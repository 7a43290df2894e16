// The cards' dialogs: the statement form and the payment menu. They open
// from the cards view, the card detail and its dialog; every text and figure
// comes from the core, the page only draws and sends back what was typed.
import { html, render, useEffect, useRef, useState } from "../vendor/preact-htm.mjs";
import { Icono } from "../iconos.js";
import { CampoFecha } from "../campo_fecha.js";
import { fmtMilesInput } from "../montos.js";
import { alCerrarModales, goTo } from "../estado.js";
import { alEventoNucleo, operar } from "../nucleo.js";
import { usarDialogoModal } from "../accesible.js";

let modal = null; // {tipo: "resumen" | "pago", ...}
const oyentes = new Set();
const avisar = () => oyentes.forEach((f) => f());
function abrirModal(m) {
  modal = m;
  avisar();
}
function cerrarModal() {
  if (!modal) return;
  modal = null;
  avisar();
}
alCerrarModales(cerrarModal);

export async function abrirResumenForm(tarjetaId, resId = "") {
  const vm = await operar("abrirResumenForm", { tarjetaId, resId });
  if (vm) abrirModal({ tipo: "resumen", tarjetaId, vm, error: "" });
}

// After an import without the statement's figures: the form pre-filled with
// what the PDF gave.
alEventoNucleo("abrirResumenForm", async (d) => {
  const vm = await operar("abrirResumenForm", { tarjetaId: d.tarjetaId, resId: "" });
  if (!vm) return;
  goTo("tarjetas");
  const pre = d.prefill || {};
  const valores = { ...vm.valores };
  for (const k of ["total", "totalExt", "minimo", "cierre", "vencimiento"]) if (pre[k]) valores[k] = pre[k];
  abrirModal({ tipo: "resumen", tarjetaId: d.tarjetaId, vm: { ...vm, valores }, error: "" });
});

export async function abrirMenuPago(cardId) {
  const vm = await operar("abrirMenuPago", { cardId });
  if (vm) abrirModal({ tipo: "pago", vm });
}

export function Velo({ id, titulo, children, pie }) {
  const caja = useRef(null);
  usarDialogoModal(caja);
  useEffect(() => {
    const teclas = (e) => {
      if (e.key === "Escape") {
        e.preventDefault();
        e.stopImmediatePropagation();
        cerrarModal();
      }
    };
    window.addEventListener("keydown", teclas, true);
    return () => window.removeEventListener("keydown", teclas, true);
  }, []);
  return html`<div class="velo" onMouseDown=${(e) => { if (e.target === e.currentTarget) cerrarModal(); }}>
    <div class="dialogo" id=${id} ref=${caja} role="dialog" aria-modal="true" aria-labelledby=${id + "-titulo"}>
      <div class="dialogo-cab">
        <h2 class="dialogo-titulo" id=${id + "-titulo"}>${titulo}</h2>
        <button type="button" class="btn-icono" title="Cerrar" aria-label="Cerrar" onClick=${cerrarModal}>
          <${Icono} nombre="x" tam=${18} /></button>
      </div>
      <div class="dialogo-cuerpo">${children}</div>
      <div class="dialogo-pie">${pie}</div>
    </div>
  </div>`;
}

export function Campo({ id, etiqueta, nota, children }) {
  return html`<div class="campo"><label for=${id}>${etiqueta}${nota && html` <small class="hint">${nota}</small>`}</label>
    ${children}</div>`;
}

function FormResumen({ m }) {
  const v = m.vm.valores || {};
  const [f, setF] = useState({ total: v.total || "", totalExt: v.totalExt || "", minimo: v.minimo || "",
    cierre: v.cierre || "", vencimiento: v.vencimiento || "" });
  const totalRef = useRef(null);
  useEffect(() => { const t = setTimeout(() => totalRef.current && totalRef.current.focus(), 60); return () => clearTimeout(t); }, []);
  const e = m.vm.etiquetas;
  const monto = (k) => (ev) => { const t = fmtMilesInput(ev.currentTarget.value); ev.currentTarget.value = t; setF({ ...f, [k]: t }); };
  const guardar = async () => {
    const r = await operar("guardarResumen", { tarjetaId: m.tarjetaId, resId: v.resId || "", ...f });
    if (!r) return;
    if (r.ok) cerrarModal();
    else if (r.error) abrirModal({ ...m, error: r.error });
  };
  return html`<${Velo} id="modal-resumen" titulo=${m.vm.titulo}
    pie=${html`<button type="button" class="btn btn-primario" id="res-guardar" onClick=${guardar}>${m.vm.boton}</button>`}>
    <p class="hint">${m.vm.subtitulo}</p>
    <${Campo} id="res-total" etiqueta=${e.total}><input id="res-total" ref=${totalRef} class="input monto" inputmode="decimal"
      value=${f.total} onInput=${monto("total")} /></${Campo}>
    <${Campo} id="res-total-ext" etiqueta=${e.totalExt + " (" + m.vm.monedaExt + ")"} nota=${e.totalExtNota}>
      <input id="res-total-ext" class="input monto" inputmode="decimal" value=${f.totalExt}
        onInput=${(ev) => setF({ ...f, totalExt: ev.currentTarget.value })} /></${Campo}>
    <${Campo} id="res-minimo" etiqueta=${e.minimo}><input id="res-minimo" class="input monto" inputmode="decimal"
      value=${f.minimo} onInput=${monto("minimo")} /></${Campo}>
    <div style=${{ display: "flex", gap: "var(--s3)" }}>
      <${Campo} id="res-cierre" etiqueta=${e.cierre}><${CampoFecha} id="res-cierre" valor=${f.cierre}
        alCambiar=${(v) => setF({ ...f, cierre: v })} /></${Campo}>
      <${Campo} id="res-venc" etiqueta=${e.vencimiento}><${CampoFecha} id="res-venc" valor=${f.vencimiento}
        alCambiar=${(v) => setF({ ...f, vencimiento: v })} /></${Campo}>
    </div>
    ${m.error && html`<div class="error" id="res-error" role="alert" style=${{ color: "var(--danger)" }}>${m.error}</div>`}
  </${Velo}>`;
}

function Opciones({ nombre, opciones, valor, elegir }) {
  return html`<div class="radios" role="radiogroup" data-grupo=${nombre}>${opciones.map((o) => html`<label
    class=${"radio" + (o.valor === valor ? " elegido" : "")} data-valor=${o.valor}>
    <input type="radio" name=${nombre} checked=${o.valor === valor} onChange=${() => elegir(o.valor)} />
    <span>${o.etiqueta}</span></label>`)}</div>`;
}

function MenuPago({ m }) {
  const vm = m.vm;
  const e = vm.estado;
  const redibujar = async (cambios) => {
    const nuevo = await operar("vistaMenuPago", { estado: { ...e, ...cambios } });
    if (nuevo) abrirModal({ tipo: "pago", vm: nuevo });
    else cerrarModal();
  };
  const escribir = (k) => (ev) => { e[k] = k === "monto" ? fmtMilesInput(ev.currentTarget.value) : ev.currentTarget.value; if (k === "monto") ev.currentTarget.value = e[k]; };
  const confirmar = async () => {
    const r = await operar("confirmarPago", { estado: e });
    if (r && r.ok) cerrarModal();
  };
  return html`<${Velo} id="menu-pago" titulo=${vm.titulo}
    pie=${html`<button type="button" class="btn" id="pago-cancelar" onClick=${cerrarModal}>Cancelar</button>
      <button type="button" class="btn btn-primario" id="pago-registrar" onClick=${confirmar}>Registrar pago</button>`}>
    ${vm.resumenes.length > 0 && html`<${Campo} id="pago-resumen" etiqueta="¿Qué resumen pagás?">
      <${Opciones} nombre="pago-resumen" opciones=${vm.resumenes.map((r) => ({ valor: r.id, etiqueta: r.etiqueta }))}
        valor=${vm.resId} elegir=${(v) => redibujar({ resId: v })} /></${Campo}>`}
    <div class="panel" id="pago-falta" style=${{ padding: "var(--s3)" }}>
      <div class="lista-meta">${vm.faltaPagar.titulo}</div>
      <div class="lista-nombre" id="pago-falta-monto">${vm.faltaPagar.monto}</div>
    </div>
    ${vm.monedas && html`<${Campo} id="pago-moneda" etiqueta="Moneda del pago">
      <${Opciones} nombre="pago-moneda" opciones=${vm.monedas} valor=${vm.moneda} elegir=${(v) => redibujar({ moneda: v })} /></${Campo}>`}
    <${Campo} id="pago-cuanto" etiqueta="¿Cuánto?">
      <${Opciones} nombre="pago-cuanto" opciones=${vm.cuanto} valor=${vm.tipo} elegir=${(v) => redibujar({ tipo: v })} /></${Campo}>
    ${vm.campoMonto && html`<${Campo} id="pago-monto" etiqueta=${vm.campoMonto.etiqueta}>
      <input id="pago-monto" class="input monto" inputmode="decimal" value=${vm.campoMonto.valor} onInput=${escribir("monto")} /></${Campo}>`}
    ${vm.campoTc && html`<${Campo} id="pago-tc" etiqueta=${vm.campoTc.etiqueta}>
      <input id="pago-tc" class="input monto" inputmode="decimal" value=${vm.campoTc.valor} onInput=${escribir("tc")} />
      <small class="hint">${vm.campoTc.hint}</small></${Campo}>`}
    <${Campo} id="pago-cuenta" etiqueta="¿Desde qué cuenta?">
      ${vm.cuentas.length
        ? html`<select id="pago-cuenta" class="input" onChange=${escribir("cuentaId")}>${vm.cuentas.map((c) => html`<option
            value=${c.id} selected=${c.id === vm.cuentaId}>${c.etiqueta}</option>`)}</select>`
        : html`<small class="hint">${vm.sinCuentas}</small>`}</${Campo}>
    <${Campo} id="pago-fecha" etiqueta="Fecha"><${CampoFecha} id="pago-fecha" valor=${vm.fecha}
      alCambiar=${(v) => { e.fecha = v; }} /></${Campo}>
  </${Velo}>`;
}

function CapaTarjetas() {
  const [, forzar] = useState(0);
  useEffect(() => {
    const f = () => forzar((n) => n + 1);
    oyentes.add(f);
    return () => oyentes.delete(f);
  }, []);
  if (!modal) return null;
  if (modal.tipo === "resumen") return html`<${FormResumen} key=${modal.vm.titulo + (modal.vm.valores.resId || "")} m=${modal} />`;
  if (modal.tipo === "pago") return html`<${MenuPago} m=${modal} />`;
  return null;
}

const capa = document.createElement("div");
capa.id = "capa-tarjetas";
// Below the shared dialogs: a question the core asks while the menu is open
// shows over it.
document.body.prepend(capa);
render(html`<${CapaTarjetas} />`, capa);
