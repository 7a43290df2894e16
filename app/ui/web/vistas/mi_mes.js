// "Mi mes": the hero line, the worksheet frame, and the tabs; the "Lista"
// tab draws the core's month view model (rows, filters, sorting, totals).
// Every change of the document or of the active month asks the core again.
import { html, useEffect, useRef, useState } from "../vendor/preact-htm.mjs";
import { Icono, catTile, movTile } from "../iconos.js";
import { TextoRico } from "../dialogos.js";
import { fijar, goTo, irATabLqv, usarEstado } from "../estado.js";
import { operar } from "../nucleo.js";
import { openForm } from "../formulario.js";
import { abrirPresupuestos } from "../presupuestos.js";
import { CabeceraVista, registrarVista } from "./registro.js";
import { teclasFlechas } from "../accesible.js";
import { DiaADia } from "./dia_a_dia.js";
import { cargarEstilosPanorama } from "../panorama_estilos.js";
import { Calendario } from "./calendario.js";
import { cargarHoja } from "../hoja_estilos.js";

function cargarEstilos() {
  cargarHoja("./mes_estilos.css");
}

const TABS = [
  { id: "resumen", titulo: "Resumen" },
  { id: "lista", titulo: "Lista" },
  { id: "diadia", titulo: "Día a día" },
  { id: "calendario", titulo: "Calendario" },
];
const MODOS = [
  { id: "cuenta", titulo: "La cuenta", tip: "La cuenta del mes, línea por línea" },
  { id: "mes", titulo: "El mes", tip: "El mes en un gráfico" },
  { id: "seis", titulo: "6 meses", tip: "Los próximos 6 meses" },
];

// Run-time state of the view that outlives a redraw (module level: the view
// is rebuilt on every entry).
// The active tab lives in the shell state (`mesTab`), so other parts of the
// page (the help assistant) can open one.
const vista = {
  vistaMes: "cuenta",
  chip: "Todos",
  categoria: "Todas las categorías",
  busqueda: "",
  orden: "",
  descendente: false,
  ordenAplicado: false,  // a redraw lists by day again; the state stays for the next click
  revision: -1,
};

function MarcoVacio({ icono, texto }) {
  return html`<div class="marco-vacio mes-marco"><div>
    <div class="icono-grande"><${Icono} nombre=${icono} tam=${36} /></div>
    <div>${texto}</div>
  </div></div>`;
}

function Hero({ h, irDiaADia }) {
  if (!h) return null;
  return html`<div class="mes-hero panel" id="mes-hero">
    <div class="mes-hero-izq">
      <h2 class="mes-hero-titulo"><span class=${"mes-punto " + h.punto}></span><span id="mes-hero-titulo">${h.titulo}</span></h2>
      <p class="mes-hero-detalle" id="mes-hero-detalle">${(h.detalle || []).map((t) => (t.b ? html`<b>${t.t}</b>` : t.t))}</p>
      <a href="#" class="enlace" onClick=${(e) => { e.preventDefault(); irDiaADia(); }}>Ver el día a día del mes →</a>
    </div>
    <button type="button" class="mes-saldo" title=${h.saldoTip} onClick=${() => goTo("cuentas")}>
      <span class="mes-saldo-label">${h.saldoLabel}</span>
      <span class="mes-saldo-valor" id="mes-saldo">${h.saldo}</span>
      ${h.saldoMeta && html`<span class="mes-saldo-meta" id="mes-saldo-meta">${h.saldoMeta}${h.saldoAviso
        && html`<span class="aviso" title=${h.saldoAvisoTip}>${h.saldoAviso}</span>`}</span>`}
      <span class="enlace">Actualizar saldos</span>
    </button>
  </div>`;
}

// The core answers the month status in its three presentations at once; the
// switch only chooses which one is drawn.
function LaCuenta({ c }) {
  return html`<div class="como-va-cuenta" id="como-va-cuenta">
    ${c.lineas.map((l) => (l.titulo
      ? html`<div class="como-va-titulo">${l.titulo}</div>`
      : html`<div class=${"como-va-linea" + (l.signo === "=" ? " total" : "")} data-linea=${l.etiqueta}>
          <span class="signo">${l.signo}</span>
          <span class="etiqueta">${l.etiqueta}${l.nota && html`<small>${l.nota}</small>`}</span>
          <span class=${"monto " + (l.color || "")}>${l.monto}</span>
        </div>`))}
    ${c.nota && html`<p class="como-va-nota">${c.nota}</p>`}
  </div>`;
}

function ElMes({ m }) {
  return html`<div class="como-va-barras" id="como-va-barras">
    ${m.barras.map((b) => html`<div class="como-va-barra" data-barra=${b.etiqueta}>
      <span class="etiqueta">${b.etiqueta}</span>
      <span class="pista"><span class=${"relleno" + (b.color === "verde" ? " verde" : "")}
        style=${{ width: b.pct + "%", background: b.color === "verde" ? null : b.color }}></span></span>
      <span class="monto">${b.monto}</span>
    </div>`)}
    <div class="como-va-nota"><${TextoRico} mensaje=${m.pie} /></div>
  </div>`;
}

function SeisMeses({ s }) {
  return html`<div class="como-va-seis" id="como-va-seis">
    <div class="seis-columnas">${s.columnas.map((c) => html`<div class="seis-col" title=${c.titulo}>
      <span class=${"seis-margen " + (c.positivo ? "verde" : "rojo")}>${c.margen}</span>
      <span class="seis-area">
        <span class="seis-barra" title="Gasto proyectado del mes" style=${{ height: c.altoGasto + "px" }}></span>
        <span class="seis-ingreso" title="Ingreso fijo" style=${{ bottom: c.altoIngreso + "px" }}></span>
      </span>
      <span class="seis-mes">${c.mes}</span>
    </div>`)}</div>
    <p class="como-va-nota">${s.nota}<a href="#" class="enlace" onClick=${(e) => { e.preventDefault(); irATabLqv("anio"); }}>${s.enlace}</a></p>
  </div>`;
}

function ComoVaElMes({ vmComoVa, refrescar }) {
  const v = vmComoVa;
  return html`<div class="panel mes-como-va" id="como-va-el-mes">
    <div class="mes-como-va-cab">
      <h2 id="como-va-titulo">Cómo va el mes</h2>
      <div class="segmentado" role="radiogroup" aria-labelledby="como-va-titulo" onKeyDown=${teclasFlechas}>${MODOS.map((m) => html`<button
        type="button" title=${m.tip} role="radio" aria-checked=${vista.vistaMes === m.id ? "true" : "false"} data-modo=${m.id}
        class=${vista.vistaMes === m.id ? "activo" : ""} onClick=${() => { vista.vistaMes = m.id; refrescar(); }}>${m.titulo}</button>`)}</div>
    </div>
    ${!v && html`<${MarcoVacio} icono="chart" texto="Calculando la cuenta del mes…" />`}
    ${v && vista.vistaMes === "cuenta" && html`<${LaCuenta} c=${v.cuenta} />`}
    ${v && vista.vistaMes === "mes" && html`<${ElMes} m=${v.mes} />`}
    ${v && vista.vistaMes === "seis" && html`<${SeisMeses} s=${v.seis} />`}
  </div>`;
}

// ---------- "Resumen" ----------
function BloquePresupuesto({ p }) {
  return html`<div class="panel resumen-bloque" id="bloque-presupuesto">
    <div class="resumen-cab"><h3>${p.titulo}</h3>
      <a href="#" class="enlace" onClick=${(e) => { e.preventDefault(); goTo("categorias"); }}>${p.enlace}</a></div>
    ${p.vacio
      ? html`<div class="resumen-vacio"><p>${p.textoVacio}</p>
          <button type="button" class="btn btn-primario" id="btn-configurar-presupuestos"
            onClick=${() => abrirPresupuestos()}>${p.boton}</button></div>`
      : html`<div class="pres-filas">
          ${p.filas.map((f) => html`<button type="button" class="pres-fila" data-cat=${f.nombre}
            onClick=${() => goTo("categorias")}>
            ${catTile(f.cat, 30)}
            <span class="pres-textos">
              <span class="pres-linea"><span class="lista-nombre">${f.nombre}${f.sinPresupuesto
                && html`<small class="marca-sin">sin presupuesto</small>`}</span>
                <span class="pres-derecha" style=${{ color: f.colorDerecha }}>${f.derecha}</span></span>
              <span class="pres-pista"><span style=${{ width: f.pct + "%", background: f.color }}></span></span>
              <small class="lista-meta">${f.abajo}</small>
            </span>
          </button>`)}
          <div class="pres-fila total" id="pres-total">
            <span class="pres-suma">${p.total.signo}</span>
            <span class="pres-textos">
              <span class="pres-linea"><span class="lista-nombre">${p.total.etiqueta}</span>
                <span class="pres-derecha" style=${{ color: p.total.colorDerecha }}>${p.total.derecha}</span></span>
              <span class="pres-pista"><span style=${{ width: p.total.pct + "%", background: p.total.color }}></span></span>
              <small class="lista-meta">${p.total.abajo}</small>
            </span>
          </div>
        </div>`}
  </div>`;
}

function BloqueFijos({ f }) {
  return html`<div class="panel resumen-bloque" id="bloque-fijos">
    <div class="resumen-cab"><h3>${f.titulo}</h3>${f.filas.length > 0 && html`<span class="lista-meta">${f.encabezado}</span>`}</div>
    ${f.vacio
      ? html`<p class="resumen-vacio">${f.vacio}</p>`
      : html`<div class="fijos-filas">${f.filas.map((r) => html`<button type="button" class="fijo-fila" data-id=${r.id}
          onClick=${() => openForm("movimiento", null, { id: r.id })}>
          <span class=${"fijo-marca " + (r.cumplido ? "verde" : "")}>${r.marca}</span>
          ${movTile({ tipo: r.tile.tipo, categoria: r.tile.categoria }, [], 28)}
          <span class="fijo-concepto">${r.concepto}</span>
          <span class="lista-meta">${r.fecha}</span>
          <span class=${"fijo-monto " + (r.ingreso ? "positivo" : "")}>${r.monto}</span>
          <${Icono} nombre="edit" tam=${14} />
        </button>`)}</div>`}
  </div>`;
}

function BloqueFinDeMes({ p }) {
  return html`<div class="panel resumen-bloque" id="bloque-fin-de-mes">
    <div class="resumen-cab"><h3>${p.titulo}</h3></div>
    <div class=${"fin-valor" + (p.negativo ? " rojo" : "")} id="fin-de-mes-valor">${p.valor}</div>
    <p class="lista-meta" id="fin-de-mes-nota">${p.nota}</p>
    ${p.ayuda && html`<p class="lista-meta" id="fin-de-mes-ayuda">${p.ayuda}</p>`}
    <div class="mes-resumen-botones"><button type="button" class="btn" id="btn-gasto-puntual" onClick=${() => openForm("gasto")}>
      <${Icono} nombre="plus" tam=${16} />${p.boton}</button></div>
    <p class="lista-meta">${p.pie}</p>
  </div>`;
}

// The accounts and cards views register the month's card tile here; until
// then the slot stays empty.
let TileTarjetas = null;
export function registrarTileTarjetasResumen(componente) {
  TileTarjetas = componente;
}

function Resumen({ r }) {
  if (!r) return html`<${MarcoVacio} icono="pie" texto="Calculando el resumen del mes…" />`;
  return html`<div class="mes-resumen" id="mes-resumen">
    ${TileTarjetas && html`<${TileTarjetas} />`}
    <${BloquePresupuesto} p=${r.presupuesto} />
    <${BloqueFijos} f=${r.fijos} />
    <${BloqueFinDeMes} p=${r.finDeMes} />
  </div>`;
}

function Totales({ totales }) {
  return html`<div class="mes-totales" id="mes-totales">${(totales || []).map((t) => html`<div class="mes-total" title=${t.tip}
    data-total=${t.label}>
    <div class="mes-total-label">${t.label}</div>
    <div class=${"mes-total-valor " + (t.clase || "")}>${t.valor}</div>
    <div class="mes-total-meta">${t.meta}</div>
  </div>`)}</div>`;
}

function Lista({ vm, refrescar }) {
  const cuerpo = useRef(null);
  // One handler on the table body for every row.
  const alClic = async (e) => {
    const fila = e.target.closest("tr[data-id]");
    if (!fila) return;
    const id = fila.getAttribute("data-id");
    const boton = e.target.closest("button[data-accion]");
    if (boton && boton.getAttribute("data-accion") === "borrar") {
      await operar("borrarMovimientoFila", { id });
      return;
    }
    openForm("movimiento", null, { id });
  };
  const ordenar = (col) => {
    // A new column sorts ascending; the same one again flips its direction.
    if (vista.orden === col) vista.descendente = !vista.descendente;
    else { vista.orden = col; vista.descendente = false; }
    vista.ordenAplicado = true;
    refrescar();
  };
  const filas = vm.filas || [];
  return html`<div class="mes-lista">
    <div class="mes-filtros">
      <div class="chips" role="radiogroup" aria-label="Estado" onKeyDown=${teclasFlechas}>${["Todos", "Pendientes", "Pagados"].map((c) => html`<button type="button"
        role="radio" aria-checked=${vista.chip === c ? "true" : "false"}
        class=${"chip" + (vista.chip === c ? " activo" : "")} data-chip=${c}
        onClick=${() => { vista.chip = c; refrescar(); }}>${c}</button>`)}</div>
      <select class="input mes-filtro-cat" id="filtro-categoria" aria-label="Categoría" value=${vm.categoria}
        onChange=${(e) => { vista.categoria = e.currentTarget.value; refrescar(); }}>
        ${(vm.categorias || []).map((c) => html`<option value=${c} selected=${c === vm.categoria}>${c}</option>`)}
      </select>
      <label class="mes-buscar"><${Icono} nombre="search" tam=${16} />
        <input class="input" id="buscar-mov" type="search" aria-label="Buscar movimiento" placeholder="Buscar movimiento..." value=${vista.busqueda}
          onInput=${(e) => { vista.busqueda = e.currentTarget.value; refrescar(); }} /></label>
    </div>
    <div class="panel mes-tabla-marco">
      <table class="mes-tabla" id="tabla-movs">
        <thead><tr>${(vm.columnas || []).map((c) => (c.ordenable
          ? html`<th scope="col" data-col=${c.key} class=${"ordenable" + (c.key === "monto" ? " num" : "")}
              aria-sort=${c.flecha === "↑" ? "ascending" : c.flecha === "↓" ? "descending" : "none"}
              onClick=${() => ordenar(c.key)}><button type="button" class="orden">${c.label}<span class="flecha"
                aria-hidden="true">${c.flecha ? " " + c.flecha : ""}</span></button></th>`
          : html`<th scope="col" data-col=${c.key}>${c.label}</th>`))}<th scope="col" class="acciones"><span
            class="solo-lector">Acciones</span></th></tr></thead>
        <tbody ref=${cuerpo} id="tbody-movs" onClick=${alClic}>
          ${filas.map((f) => (f.hoy
            ? html`<tr key="hoy" class="fila-hoy" id="fila-hoy"><td colspan="6"><span>${f.texto}</span></td></tr>`
            : html`<tr key=${f.id} data-id=${f.id} class=${f.cuota ? "fila-cuota" : ""}>
                <td class="fecha">${f.fecha}</td>
                <td class="concepto" title=${f.concepto}><span class="concepto-celda">${movTile({ tipo: f.tile.tipo, categoria: f.tile.categoria },
                  f.tile.cat ? [f.tile.cat] : [], 28)}<span class="concepto-texto">${f.concepto}${f.cuota
                  && html`<small class="cuota">${" " + f.cuota}</small>`}</span></span></td>
                <td class="categoria" title=${f.categoria}>${f.categoria}</td>
                <td class=${"num monto " + (f.transferencia ? "" : f.ingreso ? "positivo" : "negativo")}>${f.monto}</td>
                <td><span class=${"pill " + (f.estado === "Pagado" ? "pagado" : "pendiente")}>${f.estado}</span></td>
                <td class="acciones">
                  <button type="button" class="btn-icono" title="Editar" aria-label=${"Editar " + f.concepto} data-accion="editar">
                    <${Icono} nombre="edit" tam=${16} /></button>
                  ${f.borrable && html`<button type="button" class="btn-icono" title="Eliminar" aria-label=${"Eliminar " + f.concepto}
                    data-accion="borrar"><${Icono} nombre="trash" tam=${16} /></button>`}
                </td>
              </tr>`))}
        </tbody>
      </table>
      ${vm.vacio && html`<div class="mes-vacio">Todavía no hay movimientos este mes. Cargá el primero con "Cargar gasto".</div>`}
    </div>
    <${Totales} totales=${vm.totales} />
  </div>`;
}

function MiMes() {
  const e = usarEstado();
  const [vm, setVm] = useState(null);
  const [comoVa, setComoVa] = useState(null);
  const [resumen, setResumen] = useState(null);
  const [, forzar] = useState(0);
  const pedido = useRef(0);
  useEffect(cargarEstilos, []);
  useEffect(cargarEstilosPanorama, []);
  const refrescar = async () => {
    const mio = ++pedido.current;
    forzar((n) => n + 1);
    const r = await operar("renderMovimientos", {
      chip: vista.chip,
      categoria: vista.categoria,
      busqueda: vista.busqueda,
      orden: vista.ordenAplicado ? vista.orden : null,
      descendente: vista.descendente,
    });
    if (r && mio === pedido.current) {
      vista.categoria = r.categoria;
      setVm(r);
    }
  };
  const pedidoPanorama = useRef(0);
  const refrescarPanorama = async () => {
    const mio = ++pedidoPanorama.current;
    const [c, r] = await Promise.all([operar("vistaComoVaElMes"), operar("vistaResumenMes")]);
    if (mio !== pedidoPanorama.current) return;
    if (c) setComoVa(c);
    if (r) setResumen(r);
  };
  const mes = e.shell ? e.shell.mesActivo : "";
  useEffect(() => {
    if (vista.revision !== e.revision) {
      vista.revision = e.revision;
      vista.ordenAplicado = false;
    }
    refrescar();
    refrescarPanorama();
  }, [e.revision, mes]);
  const irTab = (t) => fijar({ mesTab: t });
  const tab = e.mesTab || "resumen";
  return html`<section class="vista" data-vista="mi-mes">
    <${CabeceraVista} titulo="Mi mes" sub=${vm ? vm.subtitulo : (e.shell ? e.shell.etiquetas.largo : "")}>
      <button class="btn btn-primario" id="btn-cargar-gasto" onClick=${() => openForm("gasto")}>
        <${Icono} nombre="plus" tam=${16} />Cargar gasto</button>
    <//>
    <${Hero} h=${vm && vm.hero} irDiaADia=${() => irTab("diadia")} />
    <${ComoVaElMes} vmComoVa=${comoVa} refrescar=${() => forzar((n) => n + 1)} />
    <div class="tabs mes-tabs" role="tablist" aria-label="Mi mes" onKeyDown=${teclasFlechas}>${TABS.map((t) => html`<button
      type="button" role="tab" id=${"mes-tab-" + t.id} aria-controls="mes-panel"
      aria-selected=${tab === t.id ? "true" : "false"} tabindex=${tab === t.id ? "0" : "-1"}
      class=${"tab" + (tab === t.id ? " activo" : "")} data-tab=${t.id}
      onClick=${() => irTab(t.id)}>${t.titulo}</button>`)}</div>
    <div class="mes-panel" id="mes-panel" role="tabpanel" aria-labelledby=${"mes-tab-" + tab} data-panel=${tab}>
      ${tab === "lista" && vm && html`<${Lista} vm=${vm} refrescar=${refrescar} />`}
      ${tab === "resumen" && html`<${Resumen} r=${resumen} />`}
      ${tab === "diadia" && html`<${DiaADia} revision=${e.revision} mes=${mes} />`}
      ${tab === "calendario" && html`<${Calendario} revision=${e.revision} mes=${mes} />`}
    </div>
  </section>`;
}

registrarVista("mi-mes", MiMes);
