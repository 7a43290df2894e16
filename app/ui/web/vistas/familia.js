// "Familia": how the month's incomes, expenses and debt installments split
// among the members, drawn from the core's view model.
import { html, useEffect, useState } from "../vendor/preact-htm.mjs";
import { Icono } from "../iconos.js";
import { TextoRico } from "../dialogos.js";
import { goTo, usarEstado } from "../estado.js";
import { operar } from "../nucleo.js";
import { Avatar } from "./miembros.js";
import { CabeceraVista, registrarVista } from "./registro.js";

const fila = { display: "flex", alignItems: "center", gap: "var(--s3)" };

function Barra({ b }) {
  return html`<div class="panel" data-barra=${b.id} style=${{ padding: "var(--s4) var(--s5)", marginBottom: "var(--s4)" }}>
    <div style=${{ ...fila, justifyContent: "space-between", marginBottom: "var(--s2)" }}>
      <span class="lista-nombre">${b.titulo}</span><span class="barra-total" style=${{ fontWeight: 700 }}>${b.total}</span>
    </div>
    <div class="barra-reparto" role="img" aria-label=${b.titulo + " " + b.total}
      style=${{ display: "flex", height: "14px", borderRadius: "7px", overflow: "hidden", background: "var(--surface-2)" }}>
      ${b.segmentos.map((s) => html`<span key=${s.nombre} title=${s.tooltip} data-segmento=${s.nombre}
        style=${{ width: s.ancho + "%", background: s.color }}></span>`)}
    </div>
  </div>`;
}

function Dato({ etiqueta, valor, pct, clase }) {
  return html`<div style=${{ ...fila, justifyContent: "space-between" }}>
    <span class="lista-meta">${etiqueta}</span>
    <span class=${clase || ""}>${valor}${pct != null && html` <span class="lista-meta">${pct}</span>`}</span>
  </div>`;
}

function Tarjeta({ t }) {
  return html`<div class="panel tarjeta-miembro" data-miembro=${t.nombre}
    style=${{ padding: "var(--s4) var(--s5)", display: "grid", gap: "var(--s2)" }}>
    <div style=${fila}><${Avatar} color=${t.color} iniciales=${t.iniciales} /><span class="lista-nombre">${t.nombre}</span></div>
    <${Dato} etiqueta="Ingresos" valor=${t.ingreso} pct=${t.pctIngreso} />
    <${Dato} etiqueta="Egresos" valor=${t.egreso} pct=${t.pctEgreso} />
    <div style=${{ ...fila, justifyContent: "space-between" }}>
      <span class="lista-meta">Balance</span>
      <span data-balance style=${{ fontWeight: 700, color: t.balancePositivo ? "var(--ok-texto)" : "var(--danger)" }}>${t.balance}</span>
    </div>
    ${t.deuda && html`<${Dato} etiqueta="Cuota deudas" valor=${t.deuda} />`}
  </div>`;
}

function Familia() {
  const e = usarEstado();
  const [vm, setVm] = useState(null);
  const mes = e.shell ? e.shell.mesActivo : "";
  useEffect(() => {
    let vivo = true;
    operar("vistaFamilia").then((r) => vivo && setVm(r || null));
    return () => { vivo = false; };
  }, [e.revision, mes]);
  return html`<section class="vista" data-vista="familia">
    <${CabeceraVista} titulo="Familia" sub=${vm ? vm.subtitulo : ""}>
      <button class="btn-icono" id="btn-editar-miembros" title="Editar miembros" aria-label="Editar miembros"
        onClick=${() => goTo("miembros")}><${Icono} nombre="users" tam=${18} /></button>
    <//>
    ${vm && vm.vacio && html`<div class="nota-info" id="familia-vacia"><${TextoRico} mensaje=${vm.nota} /></div>`}
    ${vm && !vm.vacio && html`<div id="familia-contenido">
      ${vm.barras.map((b) => html`<${Barra} key=${b.id} b=${b} />`)}
      <div style=${{ display: "grid", gridTemplateColumns: "repeat(auto-fill, minmax(240px, 1fr))", gap: "var(--s4)" }}>
        ${vm.tarjetas.map((t) => html`<${Tarjeta} key=${t.nombre} t=${t} />`)}
      </div>
      ${vm.insight && html`<div class="nota-info" id="familia-insight">
        <div class="lista-nombre">${vm.insight.titulo}</div>
        <${TextoRico} mensaje=${vm.insight.texto} />
      </div>`}
    </div>`}
  </section>`;
}

registrarVista("familia", Familia);
