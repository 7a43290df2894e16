// "Tarjetas": every card with what is left to pay, its statements, the
// statement form and the payment menu. Every text and figure comes from the
// core; the page only draws and sends back what was typed.
import { html, render, useEffect, useRef, useState } from "../vendor/preact-htm.mjs";
import { Icono } from "../iconos.js";
import { fmtMilesInput } from "../montos.js";
import { alCerrarModales, goTo, usarEstado } from "../estado.js";
import { alEventoNucleo, operar } from "../nucleo.js";
import { CabeceraVista, registrarVista } from "./registro.js";
import { usarDialogoModal } from "../accesible.js";
import { importarDesdeTarjeta } from "./importar.js";

// ---------- The dialog layer of this view ----------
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

function Velo({ id, titulo, children, pie }) {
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

function Campo({ id, etiqueta, nota, children }) {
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
      <${Campo} id="res-cierre" etiqueta=${e.cierre}><input id="res-cierre" type="date" class="input" value=${f.cierre}
        onInput=${(ev) => setF({ ...f, cierre: ev.currentTarget.value })} /></${Campo}>
      <${Campo} id="res-venc" etiqueta=${e.vencimiento}><input id="res-venc" type="date" class="input" value=${f.vencimiento}
        onInput=${(ev) => setF({ ...f, vencimiento: ev.currentTarget.value })} /></${Campo}>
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
    <${Campo} id="pago-fecha" etiqueta="Fecha"><input id="pago-fecha" type="date" class="input" value=${vm.fecha}
      onInput=${escribir("fecha")} /></${Campo}>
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

// ---------- The view ----------
let detalleAbierto = null;
alEventoNucleo("detalleTarjeta", (d) => { detalleAbierto = d && d.id; avisar(); });

function Resumen({ r, tarjetaId }) {
  return html`<div class="lista-fila" data-resumen=${r.id} data-estado=${r.estado}>
    <span class="lista-textos">
      <span class="lista-nombre">Vence ${r.vencimiento} · ${r.total}</span>
      <span class="lista-meta">Cierre ${r.cierre} · <span class="res-etiqueta">${r.etiqueta}</span>
        ${r.falta && html` · falta ${r.falta}`}${r.verificado && html` · ${r.verificado}`}</span>
    </span>
    <button class="btn btn-chico" data-editar-resumen=${r.id} onClick=${() => abrirResumenForm(tarjetaId, r.id)}>Editar</button>
    <button class="btn btn-chico" data-borrar-resumen=${r.id}
      onClick=${() => operar("borrarResumen", { tarjetaId, resId: r.id })}>Borrar</button>
  </div>`;
}

function Tarjeta({ t, revision }) {
  const [detalle, setDetalle] = useState(null);
  const [, forzar] = useState(0);
  useEffect(() => {
    const f = () => forzar((n) => n + 1);
    oyentes.add(f);
    return () => oyentes.delete(f);
  }, []);
  const abierto = detalleAbierto === t.id;
  useEffect(() => {
    let vivo = true;
    if (abierto) operar("vistaDetalleTarjeta", { id: t.id }).then((d) => vivo && setDetalle(d || null));
    return () => { vivo = false; };
  }, [abierto, revision]);
  const alternar = () => { detalleAbierto = abierto ? null : t.id; avisar(); };
  return html`<div class="panel tarjeta-card" data-tarjeta=${t.nombre} style=${{ padding: "var(--s4)", marginBottom: "var(--s3)" }}>
    <div style=${{ display: "flex", alignItems: "center", gap: "var(--s3)" }}>
      <span style=${{ fontSize: "24px" }}>${t.icon}</span>
      <span class="lista-textos" style=${{ flex: "1" }}>
        <span class="lista-nombre">${t.nombre}</span>
        <span class="lista-meta">${t.sub}</span>
        ${t.proximoCierre && html`<span class="lista-meta">${t.proximoCierre}</span>`}
      </span>
      <span style=${{ textAlign: "right" }}>
        <span class="lista-nombre tarjeta-deuda">${t.deuda}</span><br />
        <span class="lista-meta tarjeta-estado">${t.estadoTexto}</span>
      </span>
    </div>
    <div style=${{ display: "flex", gap: "var(--s2)", marginTop: "var(--s3)" }}>
      <button class="btn btn-chico" data-accion="resumen" onClick=${() => abrirResumenForm(t.id)}>Cargar resumen</button>
      <button class="btn btn-chico" data-accion="pagar" onClick=${() => abrirMenuPago(t.id)}>Registrar pago</button>
      <button class="btn btn-chico" data-accion="importar-pdf" onClick=${() => importarDesdeTarjeta(t.id)}>Importar PDF</button>
      <button class="btn btn-chico" data-accion="detalle" onClick=${alternar}>${abierto ? "Ocultar resúmenes" : "Ver resúmenes"}</button>
    </div>
    ${abierto && detalle && html`<div class="lista tarjeta-detalle" style=${{ marginTop: "var(--s3)" }}>
      ${detalle.resumenes.length ? detalle.resumenes.map((r) => html`<${Resumen} key=${r.id} r=${r} tarjetaId=${t.id} />`)
        : html`<div class="lista-meta">Todavía no cargaste resúmenes.</div>`}
      ${detalle.sinFacturar.cantidad > 0 && html`<div class="lista-meta sin-facturar">Sin facturar: ${detalle.sinFacturar.cantidad}
        · ${detalle.sinFacturar.total}</div>`}
    </div>`}
  </div>`;
}

function Tarjetas() {
  const e = usarEstado();
  const [vm, setVm] = useState(null);
  useEffect(() => {
    let vivo = true;
    operar("vistaTarjetas").then((r) => vivo && setVm(r || null));
    return () => { vivo = false; };
  }, [e.revision]);
  return html`<section class="vista" data-vista="tarjetas">
    <${CabeceraVista} titulo="Tarjetas" sub=${vm ? vm.subtitulo : ""} />
    ${vm && vm.insight && html`<div class="panel hint" id="tarjetas-insight" style=${{ padding: "var(--s3)", marginBottom: "var(--s3)" }}>${vm.insight}</div>`}
    <div id="tarjetas-lista">${vm && vm.tarjetas.map((t) => html`<${Tarjeta} key=${t.id} t=${t} revision=${e.revision} />`)}</div>
  </section>`;
}

registrarVista("tarjetas", Tarjetas);
