// The left sidebar: brand, period selector, the two actions, the navigation
// with its visibility rules, the footer with the first member and the status line.
import { html, useEffect, useRef } from "./vendor/preact-htm.mjs";
import { Icono } from "./iconos.js";
import {
  LQV_TABS, aplicarSbColapsado, conteosLqv, entradaResaltada, fijar, goTo, irATabLqv, usarEstado,
} from "./estado.js";
import { cambiarMes, irAlMesActual } from "./nucleo.js";
import { cerrarApp } from "./shell_host.js";
import { abrirBuscar, abrirNuevaAccion } from "./menus.js";

function Periodo() {
  const e = usarEstado();
  const ref = useRef(null);
  const largo = e.shell ? e.shell.etiquetas.largo : "";
  useEffect(() => {
    if (!e.popPeriodo) return undefined;
    // A click anywhere outside the period selector closes the pop-over.
    const fuera = (ev) => {
      if (ref.current && !ref.current.contains(ev.target)) fijar({ popPeriodo: false });
    };
    document.addEventListener("mousedown", fuera);
    // Opened, the focus goes into the pop-over, on its first control.
    const primero = document.getElementById("mes-anterior");
    if (primero) primero.focus();
    return () => document.removeEventListener("mousedown", fuera);
  }, [e.popPeriodo]);
  // Escape closes the pop-over and gives the focus back to its button.
  const teclas = (ev) => {
    if (ev.key !== "Escape") return;
    ev.stopPropagation();
    fijar({ popPeriodo: false });
    const b = document.getElementById("periodo-btn");
    if (b) b.focus();
  };
  return html`<div class="periodo" ref=${ref}>
    <button class="periodo-btn" id="periodo-btn" title="Período" aria-expanded=${e.popPeriodo ? "true" : "false"}
      onClick=${() => fijar({ popPeriodo: !e.popPeriodo })}>
      <${Icono} nombre="calendar" tam=${18} />
      <span class="periodo-textos">
        <span class="periodo-label">Período</span>
        <span class="periodo-mes" id="periodo-mes">${largo}</span>
      </span>
      <${Icono} nombre="chevron-down" tam=${16} clase="flecha-periodo" />
    </button>
    ${e.popPeriodo && html`<div class="periodo-pop" id="periodo-pop" role="dialog" aria-label="Período" onKeyDown=${teclas}>
      <div class="periodo-nav">
        <button class="btn-icono" id="mes-anterior" title="Mes anterior" aria-label="Mes anterior"
          onClick=${() => cambiarMes(-1)}>‹</button>
        <span class="pop-mes" id="pop-mes">${largo}</span>
        <button class="btn-icono" id="mes-siguiente" title="Mes siguiente" aria-label="Mes siguiente"
          onClick=${() => cambiarMes(1)}>›</button>
      </div>
      <button class="btn btn-chico" id="mes-actual" onClick=${irAlMesActual}>Ir al mes actual</button>
    </div>`}
  </div>`;
}

function Entrada({ vista, titulo, icono, badge, children, id }) {
  const e = usarEstado();
  const activo = entradaResaltada(e.vista) === vista;
  return html`<button class=${"sb-item" + (activo ? " activo" : "")} data-vista=${vista} id=${id}
    title=${titulo} aria-current=${activo ? "page" : undefined} onClick=${() => goTo(vista)}>
    <${Icono} nombre=${icono} tam=${18} />
    <span class="sb-texto">${titulo}</span>
    ${badge != null && html`<span class="badge">${badge}</span>`}
    ${children}
  </button>`;
}

// Highlights the sub-entry of the active tab and shows the tabs' counts.
function SubLqv() {
  const e = usarEstado();
  const activa = e.vista === "mis-meses" ? e.lqvTab || "anio" : null;
  return html`<div class="sb-sub" id="sb-sub-lqv">${LQV_TABS.map((t) => html`<button
      class=${"sb-subitem" + (activa === t.id ? " activo" : "")} data-tab=${t.id} title=${t.titulo}
      aria-current=${activa === t.id ? "page" : undefined}
      onClick=${() => irATabLqv(t.id)}>
      <span class="sb-texto">${t.titulo}</span>
      ${t.cuenta && conteosLqv[t.id] != null && html`<span class="badge">${conteosLqv[t.id]}</span>`}
    </button>`)}</div>`;
}

export function Sidebar() {
  const e = usarEstado();
  const s = e.shell;
  const guia = s && s.guia;
  const usuario = s ? s.usuario : { nombre: "Cargando…", iniciales: "·" };
  const estadoLinea = s ? s.estado : { texto: "Local · sin internet", nube: null };
  const lqvActivo = entradaResaltada(e.vista) === "mis-meses";
  return html`<aside class="sidebar" id="sidebar">
    <div class="sb-marca">
      <img class="sb-logo" src="./assets/logo.svg" alt="" width="32" height="32" />
      <span class="sb-nombre">Cofrelia</span>
      <button class="btn-icono" id="sb-toggle" title=${e.sbColapsado ? "Expandir menú" : "Achicar menú"}
        aria-label=${e.sbColapsado ? "Expandir menú" : "Achicar menú"}
        onClick=${() => aplicarSbColapsado(!e.sbColapsado)}><${Icono} nombre="panel-left" tam=${18} /></button>
    </div>
    <${Periodo} />
    <div class="sb-acciones">
      <button class="sb-accion primaria" id="btn-nueva-accion" title="Nueva acción" onClick=${abrirNuevaAccion}>
        <${Icono} nombre="plus" tam=${18} /><span class="sb-texto">Nueva acción</span><span class="atajo">⌃N</span>
      </button>
      <button class="sb-accion" id="btn-buscar" title="Buscar" onClick=${abrirBuscar}>
        <${Icono} nombre="search" tam=${18} /><span class="sb-texto">Buscar</span><span class="atajo">⌃K</span>
      </button>
    </div>
    <nav class="sb-nav" aria-label="Navegación">
      ${guia && guia.visible && html`<${Entrada} vista="empeza-aca" titulo="Empezá acá" icono="compass"
        badge=${guia.hecho + "/" + guia.total} />`}
      <${Entrada} vista="mi-mes" titulo="Mi mes" icono="calendar" />
      <button class=${"sb-item" + (lqvActivo ? " activo" : "")} data-vista="mis-meses" title="Lo que viene"
        aria-expanded=${e.lqvAbierto ? "true" : "false"} onClick=${() => irATabLqv(e.lqvTab || "anio")}>
        <${Icono} nombre="chart" tam=${18} />
        <span class="sb-texto">Lo que viene</span>
        <${Icono} nombre="chevron-right" tam=${14} clase=${"flecha" + (e.lqvAbierto ? " abierta" : "")} />
      </button>
      ${e.lqvAbierto && html`<${SubLqv} />`}
      <${Entrada} vista="categorias" titulo="En qué se me va" icono="pie" />
      ${s && s.entradas.tarjetas && html`<${Entrada} vista="tarjetas" titulo="Tarjetas" icono="credit-card" />`}
      ${s && s.entradas.familia && html`<${Entrada} vista="familia" titulo="Familia" icono="users" />`}
      <${Entrada} vista="proyectos" titulo="Proyectos" icono="target" />
      <div class="sb-sep"></div>
      <${Entrada} vista="ajustes" titulo="Ajustes" icono="settings" />
    </nav>
    <div class="sb-pie">
      <div class="sb-usuario">
        <span class="avatar" id="sb-iniciales" title=${usuario.nombre}>${usuario.iniciales}</span>
        <span class="sb-usuario-nombre" id="sb-usuario">${usuario.nombre}</span>
        <button class="btn-icono" id="btn-salir" title="Salir de la aplicación" aria-label="Salir"
          onClick=${cerrarApp}><${Icono} nombre="logout" tam=${18} /></button>
      </div>
      <div class="sb-estado" id="sb-estado" title=${estadoLinea.texto}>
        <span class=${"punto" + (estadoLinea.nube ? " nube" : "")}></span>
        <span class="sb-estado-texto">${estadoLinea.texto}</span>
      </div>
    </div>
  </aside>`;
}
