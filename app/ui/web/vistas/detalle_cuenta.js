// One account's or card's detail, drawn from the core's `detalleCuenta`: the
// accounts view's pane, the card dialog and the area under a row of the
// cards view show the same thing. Also the movement section (used by the
// asset detail too), the card dialog and the month view's card tile.
import { html, render, useEffect, useRef, useState } from "../vendor/preact-htm.mjs";
import { Icono, catTile } from "../iconos.js";
import { showPrompt } from "../dialogos.js";
import { openForm } from "../formulario.js";
import { alCerrarModales, goTo, usarEstado } from "../estado.js";
import { operar } from "../nucleo.js";
import { usarDialogoModal } from "../accesible.js";
import { importarDesdeTarjeta } from "./importar.js";
import { abrirMenuPago, abrirResumenForm } from "./tarjetas_dialogos.js";
import { registrarTileTarjetasResumen } from "./mi_mes.js";
import { cargarHoja } from "../hoja_estilos.js";

export function cargarEstilosCuentas() {
  cargarHoja("./cuentas_estilos.css");
}

// The class of a tone the core names ("rojo", "ambar", "verde", "azul", "tenue").
export const tono = (t) => (t ? "tono-" + t : "");

export async function actualizarSaldo(id) {
  const d = await operar("abrirModalActualizarSaldo", { id });
  if (!d) return;
  const texto = await showPrompt(d.pregunta, { titulo: d.titulo, valor: d.valor, monto: true, hint: d.hint, ok: d.ok });
  if (texto == null) return;
  await operar("guardarSaldo", { id, texto });
}

// A view model asked again whenever the document changes; the last answer
// stays on screen meanwhile, so a redraw never blanks the area.
export function usarVistaNucleo(op, args, deps) {
  const e = usarEstado();
  const [vm, setVm] = useState(null);
  useEffect(() => {
    let vivo = true;
    operar(op, args).then((r) => { if (vivo) setVm(r || null); });
    return () => { vivo = false; };
  }, [e.revision, ...deps]);
  return vm;
}

// The movement section: each movement's tile, description and amount, with
// "Editar" and "Eliminar" (an installment acts on the whole purchase).
export function SeccionMovimientos({ s, cerrar = () => {} }) {
  if (!s) return null;
  return html`<section class="det-seccion det-movimientos">
    <h3 class="det-titulo">${s.titulo}</h3>
    <div class="det-movs">${s.filas.map((m, i) => html`<div class="det-mov" key=${m.id + ":" + i} data-mov=${m.id}>
      ${catTileMov(m.tile)}
      <span class="det-mov-concepto">${m.concepto}${m.cuota && html` <small class="lista-meta">${m.cuota}</small>`}</span>
      <span class=${"det-mov-monto" + (m.ingreso ? " tono-verde" : "")}>${m.monto}</span>
      <button type="button" class="btn btn-chico" data-editar-mov=${m.id}
        onClick=${() => { cerrar(); openForm("movimiento", null, { id: m.id }); }}>Editar</button>
      <button type="button" class="btn btn-chico" data-borrar-mov=${m.id}
        onClick=${() => operar("borrarMovimientoFila", { id: m.id })}>Eliminar</button>
    </div>`)}</div>
  </section>`;
}

// The movement's tile from the core's {tipo, categoria, cat?}.
function catTileMov(t) {
  if (t.tipo === "Ingreso") return html`<span class="tile" style=${{ width: "28px", height: "28px", background: "#DFE7D3", color: "#4F6138" }}>
    <${Icono} nombre="income" tam=${14} /></span>`;
  if (t.tipo === "Pago de tarjeta") return html`<span class="tile" style=${{ width: "28px", height: "28px", background: "#EFE3CF", color: "#8A6A22" }}>
    <${Icono} nombre="credit-card" tam=${14} /></span>`;
  if (t.tipo === "Transferencia") return html`<span class="tile" style=${{ width: "28px", height: "28px", background: "#DCE6EE", color: "#2F5D7C" }}>
    <${Icono} nombre="transfer" tam=${14} /></span>`;
  if (t.cat) return catTile(t.cat, 28);
  return html`<span class="tile" style=${{ width: "28px", height: "28px", background: "#F6EBCB", color: "#9A7322" }}>
    <${Icono} nombre="expense" tam=${14} /></span>`;
}

function Figuras({ figuras }) {
  return html`<div class="det-figuras">${figuras.map((f) => html`<div class="det-figura">
    <span class="lista-meta">${f.etiqueta}</span><span class="det-figura-valor">${f.valor}</span></div>`)}</div>`;
}

function Resumen({ r, id, cerrar }) {
  if (r.vacio) return html`<section class="det-seccion det-resumen" data-seccion="resumen">
    <h3 class="det-titulo">${r.titulo}</h3>
    <p class="lista-meta">${r.vacio}</p>
    <div class="det-botones">
      <button type="button" class="btn btn-chico" data-accion="det-importar-pdf" title="Importar el PDF del resumen de esta tarjeta"
        onClick=${() => { cerrar(); importarDesdeTarjeta(id); }}>Importar PDF</button>
      <button type="button" class="btn btn-chico" data-accion="resumen" onClick=${() => abrirResumenForm(id)}>Cargar a mano</button>
    </div>
  </section>`;
  return html`<section class="det-seccion det-resumen" data-seccion="resumen">
    <h3 class="det-titulo">${r.titulo}</h3>
    <div class="det-monto tono-rojo" data-monto>${r.monto}${r.ext && html` <span class="det-ext">${r.ext}</span>`}</div>
    ${r.chip && html`<span class="det-chip">${r.chip}</span>`}
    <${Figuras} figuras=${r.figuras} />
    <div class="det-botones">
      <button type="button" class="btn btn-chico" data-accion="det-pagar" onClick=${() => abrirMenuPago(id)}>Registrar pago</button>
      <button type="button" class="btn btn-chico" data-accion="det-importar-pdf" title="Importar el PDF del resumen de esta tarjeta"
        onClick=${() => { cerrar(); importarDesdeTarjeta(id); }}>Importar PDF</button>
      <button type="button" class="btn btn-chico" data-accion="resumen" onClick=${() => abrirResumenForm(id)}>Cargar a mano</button>
      <button type="button" class="btn btn-chico" data-accion="editar-resumen" title="Corregir total, mínimo o fechas de este resumen"
        onClick=${() => abrirResumenForm(id, r.resId)}>Editar</button>
      <button type="button" class="btn btn-chico" data-accion="borrar-resumen" title="Borrar este resumen (si quedó mal cargado)"
        onClick=${() => operar("borrarResumen", { tarjetaId: id, resId: r.resId })}>Eliminar</button>
    </div>
  </section>`;
}

function Resumenes({ s, id }) {
  return html`<section class="det-seccion det-resumenes tarjeta-detalle" data-seccion="resumenes">
    <h3 class="det-titulo">${s.titulo}</h3>
    ${s.vacio ? html`<p class="lista-meta">${s.vacio}</p>` : html`<div class="lista">${s.filas.map((r) => html`<div
      class="lista-fila" key=${r.id} data-resumen=${r.id} data-estado=${r.estado}>
      <span class="lista-textos">
        <span class="lista-nombre">Vence ${r.vencimiento} · ${r.total}</span>
        <span class="lista-meta">Cierre ${r.cierre} · <span class="res-etiqueta">${r.etiqueta}</span>${r.falta
          && ` · falta ${r.falta}`}${r.verificado && ` · ${r.verificado}`}</span>
      </span>
      <button type="button" class="btn btn-chico" data-editar-resumen=${r.id} onClick=${() => abrirResumenForm(id, r.id)}>Editar</button>
      <button type="button" class="btn btn-chico" data-borrar-resumen=${r.id}
        onClick=${() => operar("borrarResumen", { tarjetaId: id, resId: r.id })}>Borrar</button>
    </div>`)}</div>`}
  </section>`;
}

// The card's payments: which statement each lowers, or a loose one with the
// unpaid statements it can be applied to.
function PagoSuelto({ p, id }) {
  const [resId, setResId] = useState(p.opciones.length ? p.opciones[0].resId : "");
  if (!p.opciones.length) return null;
  return html`<span class="det-botones">
    <select class="input" aria-label=${"Resumen al que aplicar el pago del " + p.fecha} value=${resId}
      onChange=${(e) => setResId(e.currentTarget.value)}>
      ${p.opciones.map((o) => html`<option value=${o.resId} selected=${o.resId === resId}>${o.texto}</option>`)}
    </select>
    <button type="button" class="btn btn-chico" data-aplicar-pago=${p.id}
      onClick=${() => operar("vincularPagoTarjeta", { tarjetaId: id, movId: p.id, resId })}>Aplicar</button>
  </span>`;
}

function Pagos({ s, id }) {
  return html`<section class="det-seccion det-pagos" data-seccion="pagos">
    <h3 class="det-titulo">${s.titulo}</h3>
    ${s.vacio ? html`<p class="lista-meta">${s.vacio}</p>` : html`<div class="lista">${s.filas.map((p) => html`<div
      class="lista-fila" key=${p.id} data-pago=${p.id} data-suelto=${p.suelto ? "si" : "no"}>
      <span class="lista-textos">
        <span class="lista-nombre">${p.fecha} · ${p.monto}</span>
        <span class="lista-meta">${p.linea}</span>
      </span>
      ${p.suelto ? html`<${PagoSuelto} p=${p} id=${id} />` : html`<button type="button" class="btn btn-chico"
        data-desvincular-pago=${p.id} onClick=${() => operar("desvincularPagoTarjeta", { tarjetaId: id, movId: p.id })}>${s.desvincular}</button>`}
    </div>`)}</div>`}
  </section>`;
}

// `conCabeza` false inside the card dialog and the cards view. `cerrar`
// closes the dialog around it before an action leaves it.
export function DetalleCuenta({ id, conCabeza = true, cerrar = () => {} }) {
  cargarEstilosCuentas();
  const d = usarVistaNucleo("detalleCuenta", { id }, [id]);
  if (!d || d.id !== id) return html`<div class="det-cargando lista-meta">Cargando…</div>`;
  const c = d.cabeza;
  return html`<div class="detalle-cuenta" data-detalle=${d.id} data-tipo=${d.tipo}>
    ${conCabeza && html`<div class="det-cabeza">${catTile(c.tile, 40)}
      <span class="lista-textos"><span class="det-nombre">${c.nombre}</span><span class="lista-meta">${c.sub}</span></span></div>`}
    ${d.saldo && html`<section class="det-seccion" data-seccion="saldo">
      <h3 class="det-titulo">${d.saldo.titulo}</h3>
      <div class=${"det-monto" + (d.saldo.negativo ? " tono-rojo" : "")} id="det-saldo">${d.saldo.valor}</div>
      <p class="lista-meta">${d.saldo.actualizado}</p>
      <div class="det-botones"><button type="button" class="btn btn-chico" data-accion="actualizar-saldo"
        onClick=${() => actualizarSaldo(d.id)}>${d.saldo.boton}</button></div>
    </section>`}
    ${d.resumen && html`<${Resumen} r=${d.resumen} id=${d.id} cerrar=${cerrar} />`}
    ${d.ciclo && html`<section class="det-seccion" data-seccion="ciclo"><h3 class="det-titulo">${d.ciclo.titulo}</h3>
      <${Figuras} figuras=${d.ciclo.figuras} /></section>`}
    ${d.sinFacturar && html`<section class="det-seccion" data-seccion="sin-facturar"><h3 class="det-titulo">${d.sinFacturar.titulo}</h3>
      <div class="det-monto tono-ambar">${d.sinFacturar.monto}</div><p class="lista-meta">${d.sinFacturar.linea}</p></section>`}
    ${d.cuotas && html`<section class="det-seccion" data-seccion="cuotas"><h3 class="det-titulo">${d.cuotas.titulo}</h3>
      ${d.cuotas.vacio ? html`<p class="lista-meta">${d.cuotas.vacio}</p>` : d.cuotas.filas.map((q) => html`<div class="det-cuota" key=${q.id}>
        <span class="lista-textos"><span class="lista-nombre">${q.concepto}</span><span class="lista-meta">${q.linea}</span></span>
        <span class="det-mov-monto">${q.monto}</span></div>`)}</section>`}
    <${SeccionMovimientos} s=${d.movimientos} cerrar=${cerrar} />
    <section class="det-seccion" data-seccion="acciones"><h3 class="det-titulo">${d.acciones.titulo}</h3>
      <div class="det-botones">
        ${d.acciones.importar && html`<button type="button" class="btn btn-chico" data-accion="importar"
          onClick=${() => { cerrar(); goTo("importar"); }}>Importar resumen</button>`}
        <button type="button" class="btn btn-chico" data-accion="editar-cuenta"
          onClick=${() => { cerrar(); openForm("cuenta", null, { id: d.id }); }}>Editar</button>
        <button type="button" class="btn btn-chico btn-peligro" data-accion="borrar-cuenta"
          onClick=${() => { cerrar(); operar("borrarCuenta", { id: d.id }); }}>Eliminar</button>
      </div></section>
    ${d.resumenes && html`<${Resumenes} s=${d.resumenes} id=${d.id} />`}
    ${d.pagos && html`<${Pagos} s=${d.pagos} id=${d.id} />`}
  </div>`;
}

// ---------- The card dialog ----------
let tarjetaModal = null; // {id, nombre, tile}
const oyentes = new Set();
const avisar = () => oyentes.forEach((f) => f());

export function abrirTarjetaModal(id, nombre = "", tile = null) {
  tarjetaModal = { id, nombre, tile };
  avisar();
}
export function cerrarTarjetaModal() {
  if (!tarjetaModal) return;
  tarjetaModal = null;
  avisar();
}
alCerrarModales(cerrarTarjetaModal);

function DialogoTarjeta({ m }) {
  const caja = useRef(null);
  usarDialogoModal(caja);
  return html`<div class="velo" onMouseDown=${(e) => { if (e.target === e.currentTarget) cerrarTarjetaModal(); }}>
    <div class="dialogo ancho" id="modal-tarjeta" ref=${caja} role="dialog" aria-modal="true" aria-labelledby="modal-tarjeta-titulo"
      onKeyDown=${(e) => { if (e.key === "Escape") { e.preventDefault(); cerrarTarjetaModal(); } }}>
      <div class="dialogo-cab">
        <h2 class="dialogo-titulo det-cabeza" id="modal-tarjeta-titulo">${m.tile && catTile(m.tile, 32)}<span>${m.nombre}</span></h2>
        <button type="button" class="btn-icono" title="Cerrar" aria-label="Cerrar" onClick=${cerrarTarjetaModal}>
          <${Icono} nombre="x" tam=${18} /></button>
      </div>
      <div class="dialogo-cuerpo"><${DetalleCuenta} id=${m.id} conCabeza=${false} cerrar=${cerrarTarjetaModal} /></div>
    </div>
  </div>`;
}

function CapaDetalle() {
  const [, forzar] = useState(0);
  useEffect(() => {
    const f = () => forzar((n) => n + 1);
    oyentes.add(f);
    return () => oyentes.delete(f);
  }, []);
  return tarjetaModal ? html`<${DialogoTarjeta} key=${tarjetaModal.id} m=${tarjetaModal} />` : null;
}

// Before the statement form's layer in the page: the form opens over it.
const capa = document.createElement("div");
capa.id = "capa-tarjeta-modal";
document.body.prepend(capa);
render(html`<${CapaDetalle} />`, capa);

// ---------- "Tus tarjetas este mes" (Mi mes › Resumen) ----------
function TileTarjetasMes() {
  cargarEstilosCuentas();
  const t = usarVistaNucleo("vistaTarjetasMes", {}, []);
  if (!t) return null;
  return html`<div class="panel resumen-bloque" id="bloque-tarjetas">
    <div class="resumen-cab"><h3>${t.titulo}</h3></div>
    <div class="tmes-filas">${t.filas.map((f) => html`<button type="button" class="tmes-fila" key=${f.id} data-tarjeta=${f.nombre}
      onClick=${() => abrirTarjetaModal(f.id, f.nombre, f.tile)}>
      ${catTile(f.tile, 30)}
      <span class="lista-textos"><span class="lista-nombre">${f.nombre}</span>
        <span class="lista-meta tmes-sub">${f.sub}</span>
        ${f.pct != null && html`<span class="tmes-barra" aria-hidden="true"><span style=${{ width: f.pct + "%" }}></span></span>`}</span>
      <span class="tmes-derecha"><span class=${"tmes-monto " + tono(f.tono)}>${f.monto}</span>
        <span class="lista-meta">${f.abajo}</span></span>
    </button>`)}</div>
  </div>`;
}
registrarTileTarjetasResumen(TileTarjetasMes);
