// "Tarjetas": the situation of every card at a glance (four figures, the
// missing-rate notice, the installments of the coming six months), one row
// per card with its chips and actions, and under a row either the
// classification editor or the card's detail. Every text, figure and chart
// coordinate comes from the core; the page only draws. Rows are keyed, so a
// redraw after a change keeps an open area, its fields, focus and scroll.
import { html, useEffect, useState } from "../vendor/preact-htm.mjs";
import { Icono, catTile } from "../iconos.js";
import { openForm } from "../formulario.js";
import { goTo } from "../estado.js";
import { alEventoNucleo, operar } from "../nucleo.js";
import { Grafico, marca } from "../grafico.js";
import { CabeceraVista, registrarVista } from "./registro.js";
import { importarDesdeTarjeta } from "./importar.js";
import { abrirMenuPago } from "./tarjetas_dialogos.js";
import { DetalleCuenta, cargarEstilosCuentas, tono, usarVistaNucleo } from "./detalle_cuenta.js";

// The area open under each card ("clasificar" or "detalle"), kept across
// redraws and entries of the view.
const areas = new Map();
const oyentes = new Set();
const avisar = () => oyentes.forEach((f) => f());
function alternarArea(id, que) {
  if (areas.get(id) === que) areas.delete(id);
  else areas.set(id, que);
  avisar();
}
// After a statement or a payment the card's detail shows its new state.
alEventoNucleo("detalleTarjeta", (d) => {
  if (d && d.id && areas.get(d.id) !== "clasificar") {
    areas.set(d.id, "detalle");
    avisar();
  }
});

function Cifras({ cifras }) {
  return html`<div class="tj-cifras" id="tarjetas-cifras">${cifras.map((c) => html`<div class="panel tj-cifra" key=${c.id}
    data-cifra=${c.id}>
    <span class="lista-meta">${c.etiqueta}</span>
    <span class=${"tj-cifra-valor " + tono(c.tono)}>${c.valor}</span>
    <span class="lista-meta tj-cifra-abajo">${c.abajo}</span>
  </div>`)}</div>`;
}

function AvisoCotizacion({ a }) {
  return html`<div class="panel tj-aviso tono-rojo" id="tarjetas-aviso-cotizacion" role="note">
    <b>${a.montos}</b>${a.antes}<a href="#" class="enlace" onClick=${(e) => { e.preventDefault(); goTo("monedas"); }}>${a.enlace}</a>${a.despues}
  </div>`;
}

function GraficoCuotas({ g }) {
  return html`<div class="panel tj-grafico" id="tarjetas-grafico">
    <h2 class="det-titulo">${g.titulo}</h2>
    <${Grafico} ancho=${g.ancho} alto=${g.alto} etiqueta=${g.etiqueta} clase="tj-cuotas">
      ${g.columnas.map((c) => html`<g ...${marca(c.hover, "tj-columna")} data-mes=${c.mes}>
        <rect x=${c.x - 20} y="0" width=${c.ancho + 40} height=${g.alto} class="tj-columna-fondo" />
        <rect x=${c.x} y=${c.y} width=${c.ancho} height=${c.alto} rx="4" class=${c.tono === "azul" ? "rol-azul" : "tj-vacia"} />
        ${c.monto && html`<text x=${c.centro} y=${c.montoY} text-anchor="middle" class="tj-col-monto">${c.monto}</text>`}
        <text x=${c.centro} y=${c.mesY} text-anchor="middle" class="tj-col-mes">${c.mes}</text>
      </g>`)}
    </${Grafico}>
  </div>`;
}

// The classification editor: its fields save on change; the core tells.
function Editor({ id }) {
  const v = usarVistaNucleo("vistaConsumosEditor", { id }, [id]);
  if (!v) return html`<div class="lista-meta">Cargando…</div>`;
  if (v.vacio) return html`<p class="lista-meta tj-editor-vacio">${v.vacio}</p>`;
  const lista = "tj-cats-" + v.id;
  return html`<div class="tj-editor" data-editor=${v.id}>
    <div class="tj-editor-cab"><h2 class="det-titulo">${v.titulo}</h2><span class="lista-meta">${v.nota}</span></div>
    <datalist id=${lista}>${v.opciones.map((o) => html`<option value=${o} />`)}</datalist>
    <div class="tj-editor-filas">${v.filas.map((f) => html`<div class="tj-editor-fila" key=${f.id} data-consumo=${f.id}>
      <span class="lista-meta tj-fecha">${f.fecha}</span>
      <span class="tj-concepto">${f.concepto}${f.detalle && html`<small class="lista-meta">${f.detalle}</small>`}</span>
      <span class="tj-monto" title=${f.montoHover || undefined}>${f.monto}</span>
      <input class="input tj-cat" list=${lista} placeholder="categoría…" value=${f.categoria}
        aria-label=${"Categoría de " + f.concepto}
        onChange=${(e) => operar("clasificarConsumo", { id: f.id, texto: e.currentTarget.value })} />
      <select class="input tj-bien" aria-label=${"Bien de " + f.concepto}
        onChange=${(e) => operar("asignarBienConsumo", { id: f.id, activo: e.currentTarget.value })}>
        ${v.activos.map((a) => html`<option value=${a.valor} selected=${a.valor === f.activo}>${a.etiqueta}</option>`)}
      </select>
      <button type="button" class="btn-icono" title="Editar todo (form completo)" aria-label=${"Editar todo: " + f.concepto}
        onClick=${() => openForm("movimiento", null, { id: f.id })}><${Icono} nombre="edit" tam=${16} /></button>
    </div>`)}</div>
  </div>`;
}

function FilaTarjeta({ t }) {
  const area = areas.get(t.id);
  return html`<div class="panel tarjeta-card" data-tarjeta=${t.nombre}>
    <div class="tj-fila">
      ${catTile(t.tile, 40)}
      <span class="lista-textos">
        <span class="lista-nombre tj-nombre">${t.nombre}${t.titular && html`<span class="lista-meta"> · ${t.titular}</span>`}
          ${t.verificado && html`<span class="tag">${t.verificado}</span>`}
          ${t.parcial && html`<span class="det-chip">${t.parcial}</span>`}</span>
        <span class="tj-chips">${t.chips.map((c) => html`<span class="det-chip tenue">${c}</span>`)}</span>
      </span>
      <span class="tj-derecha">
        <span class=${"tj-monto-grande tarjeta-deuda " + tono(t.tono)}>${t.monto}</span>
        <span class="lista-meta tarjeta-estado">${t.nota}</span>
      </span>
    </div>
    <div class="det-botones tj-acciones">
      ${t.puedePagar && html`<button type="button" class="btn btn-chico" data-accion="pagar"
        onClick=${() => abrirMenuPago(t.id)}>Registrar pago</button>`}
      <button type="button" class="btn btn-chico" data-accion="importar-pdf" title="Importar el PDF del resumen de esta tarjeta"
        onClick=${() => importarDesdeTarjeta(t.id)}>Importar resumen PDF</button>
      <button type="button" class="btn btn-chico" data-accion="clasificar" aria-expanded=${area === "clasificar" ? "true" : "false"}
        onClick=${() => alternarArea(t.id, "clasificar")}>Clasificar consumos (categoría, subcategoría y bien)</button>
      <button type="button" class="btn btn-chico" data-accion="detalle" aria-expanded=${area === "detalle" ? "true" : "false"}
        onClick=${() => alternarArea(t.id, "detalle")}>Ver detalles</button>
    </div>
    ${area && html`<div class="tj-area" data-area=${area}>
      ${area === "clasificar" ? html`<${Editor} id=${t.id} />` : html`<${DetalleCuenta} id=${t.id} conCabeza=${false} />`}
    </div>`}
  </div>`;
}

function Tarjetas() {
  cargarEstilosCuentas();
  const vm = usarVistaNucleo("vistaTarjetas", {}, []);
  const [, forzar] = useState(0);
  useEffect(() => {
    const f = () => forzar((n) => n + 1);
    oyentes.add(f);
    return () => oyentes.delete(f);
  }, []);
  return html`<section class="vista" data-vista="tarjetas">
    <${CabeceraVista} titulo=${vm ? vm.titulo : "Tarjetas"} sub=${vm ? vm.subtitulo : ""}>
      ${vm && !vm.vacio && html`<button class="btn" id="btn-tarjetas-importar" onClick=${() => goTo("importar")}>
        <${Icono} nombre="upload" tam=${16} /> Importar resumen</button>`}
    </${CabeceraVista}>
    ${vm && vm.vacio && html`<div class="panel tj-vacio" id="tarjetas-vacio"><p>${vm.vacio.texto}</p>
      <button type="button" class="btn btn-primario" id="tarjetas-agregar" onClick=${() => goTo("cuentas")}>${vm.vacio.boton}</button></div>`}
    ${vm && !vm.vacio && html`
      <${Cifras} cifras=${vm.cifras} />
      ${vm.avisoCotizacion && html`<${AvisoCotizacion} a=${vm.avisoCotizacion} />`}
      <${GraficoCuotas} g=${vm.grafico} />
      <div id="tarjetas-lista">${vm.tarjetas.map((t) => html`<${FilaTarjeta} key=${t.id} t=${t} />`)}</div>`}
  </section>`;
}

registrarVista("tarjetas", Tarjetas);
