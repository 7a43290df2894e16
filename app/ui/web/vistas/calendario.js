// "Mi mes › Calendario": the core's calendar of the active month on screen,
// and the same month as a print-only page (A4 landscape) that printing —
// the browser's dialog, or the desktop window's — puts on paper or in a PDF.
import { html, render, useEffect, useState } from "../vendor/preact-htm.mjs";
import { Icono, movTile } from "../iconos.js";
import { showToast } from "../dialogos.js";
import { cambiarMes, operar } from "../nucleo.js";
import { modo } from "../puente.js";
import { cargarHoja } from "../hoja_estilos.js";

function cargarEstilos() {
  cargarHoja("./calendario_estilos.css");
}

// The printed page: only the calendar, built from the same view model.
function Impresion({ c }) {
  return html`<div class="cali-hoja">
    <div class="cali-titulo"><span>${c.titulo}</span><small>Cofrelia</small></div>
    <table class="cali-tabla">
      <thead><tr>${c.dias.map((d) => html`<th>${d}</th>`)}</tr></thead>
      <tbody>${c.semanas.map((s) => html`<tr>${s.map((x) => (x.dia
        ? html`<td><div class="cali-dia">${x.dia}</div>
            ${x.movs.slice(0, x.impresos).map((m) => html`<div class="cali-mov">
              <span class="cali-desc">${m.concepto}</span>
              <span class=${"cali-monto " + (m.neutro ? "neu" : m.ingreso ? "ing" : "egr")}>${m.monto}</span></div>`)}
            ${x.mas && html`<div class="cali-mas">${x.mas}</div>`}</td>`
        : html`<td class="cali-vacia"></td>`))}</tr>`)}</tbody>
    </table>
  </div>`;
}

// One container at the end of the page holds the printable copy while the
// tab is shown; the print styles then hide everything else.
function usarImpresion(c) {
  useEffect(() => {
    let caja = document.getElementById("cal-imprimible");
    if (!caja) {
      caja = document.createElement("div");
      caja.id = "cal-imprimible";
      document.body.appendChild(caja);
    }
    document.documentElement.classList.add("con-cal-impresion");
    render(c ? html`<${Impresion} c=${c} />` : null, caja);
  }, [c]);
  useEffect(() => () => {
    document.documentElement.classList.remove("con-cal-impresion");
    const caja = document.getElementById("cal-imprimible");
    if (caja) render(null, caja);
  }, []);
}

export function exportarCalImprimir() {
  setTimeout(() => window.print(), 60);
}
// The PDF choice as each print dialog names it: the browser's, or Qt's in
// the desktop window (whose dialog is not translated).
const OPCION_PDF = modo === "escritorio" ? "Imprimir a archivo (PDF)" : "Guardar como PDF";
function exportarCalPdf() {
  showToast(`En el diálogo, elegí "${OPCION_PDF}" · sale apaisado en A4`);
  exportarCalImprimir();
}

// The core builds the workbook, saves it into "Exportaciones" and asks
// whether to open the folder; its notices tell any failure.
function exportarCalExcel() {
  operar("exportarCalExcel");
}

export function Calendario({ revision, mes }) {
  cargarEstilos();
  const [c, setC] = useState(null);
  useEffect(() => {
    let vigente = true;
    operar("vistaCalendario").then((r) => { if (vigente && r) setC(r); });
    return () => { vigente = false; };
  }, [revision, mes]);
  usarImpresion(c);
  if (!c) return html`<div class="marco-vacio mes-marco"><div>Armando el calendario…</div></div>`;
  return html`<div class="panel cal" id="calendario" data-mes=${c.mes}>
    <div class="cal-cab">
      <button type="button" class="btn-icono" id="cal-anterior" aria-label="Mes anterior" title="Mes anterior"
        onClick=${() => cambiarMes(-1)}><${Icono} nombre="chevron-left" tam=${18} /></button>
      <h2 class="cal-titulo" id="cal-titulo">${c.titulo}</h2>
      <button type="button" class="btn-icono" id="cal-siguiente" aria-label="Mes siguiente" title="Mes siguiente"
        onClick=${() => cambiarMes(1)}><${Icono} nombre="chevron-right" tam=${18} /></button>
      <span class="cal-espacio"></span>
      <button type="button" class="btn btn-chico" id="cal-excel" title="Descargar el mes en Excel (editable)"
        onClick=${exportarCalExcel}><${Icono} nombre="download" tam=${16} />Excel</button>
      <button type="button" class="btn btn-chico" id="cal-pdf" title="Guardar el mes en PDF apaisado (A4)"
        onClick=${exportarCalPdf}><${Icono} nombre="file" tam=${16} />PDF</button>
      <button type="button" class="btn btn-chico" id="cal-imprimir" title="Imprimir el mes apaisado"
        onClick=${exportarCalImprimir}><${Icono} nombre="printer" tam=${16} />Imprimir</button>
    </div>
    <p class="cal-totales" id="cal-totales">${c.totales}</p>
    <div class="cal-grilla" role="table" aria-label=${"Calendario de " + c.titulo}>
      <div class="cal-fila cal-dias" role="row">${c.dias.map((d) => html`<div class="cal-dia-sem" role="columnheader">${d}</div>`)}</div>
      ${c.semanas.map((s) => html`<div class="cal-fila" role="row">${s.map((x) => (x.dia
        ? html`<div role="cell" data-dia=${x.dia}
            class=${"cal-celda" + (x.hoy ? " hoy" : "") + (x.justo ? " justo" : "")}>
            <div class="cal-num"><span>${x.dia}</span>
              ${x.hoy && html`<span class="cal-marca">Hoy</span>`}
              ${x.justo && html`<span class="cal-marca justo">Día más justo</span>`}</div>
            ${x.movs.map((m) => html`<div class="cal-mov" title=${m.concepto + " · " + m.monto}>
              ${movTile({ tipo: m.tile.tipo, categoria: m.tile.categoria }, m.tile.cat ? [m.tile.cat] : [], 16)}
              <span class="cal-desc">${m.concepto}</span>
              <span class=${"cal-monto " + (m.neutro ? "neutro" : m.ingreso ? "positivo" : "negativo")}>${m.monto}</span></div>`)}
          </div>`
        : html`<div role="cell" class="cal-celda vacia"></div>`))}</div>`)}
    </div>
  </div>`;
}
