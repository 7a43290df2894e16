// "Mi mes": the hero line, the worksheet frame, and the tabs; the "Lista"
// tab draws the core's month view model (rows, filters, sorting, totals).
// Every change of the document or of the active month asks the core again.
import { html, useEffect, useRef, useState } from "../vendor/preact-htm.mjs";
import { Icono, movTile } from "../iconos.js";
import { goTo, usarEstado } from "../estado.js";
import { operar } from "../nucleo.js";
import { openForm } from "../formulario.js";
import { CabeceraVista, registrarVista } from "./registro.js";

let estilos = false;
function cargarEstilos() {
  if (estilos) return;
  estilos = true;
  const l = document.createElement("link");
  l.rel = "stylesheet";
  l.href = "./mes_estilos.css";
  document.head.appendChild(l);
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
const vista = {
  tab: "resumen",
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
      ${h.saldoMeta && html`<span class="mes-saldo-meta">${h.saldoMeta}</span>`}
      <span class="enlace">Actualizar saldos</span>
    </button>
  </div>`;
}

function ComoVaElMes({ refrescar }) {
  return html`<div class="panel mes-como-va" id="como-va-el-mes">
    <div class="mes-como-va-cab">
      <h3>Cómo va el mes</h3>
      <div class="segmentado" role="tablist">${MODOS.map((m) => html`<button type="button" title=${m.tip}
        class=${vista.vistaMes === m.id ? "activo" : ""} onClick=${() => { vista.vistaMes = m.id; refrescar(); }}>${m.titulo}</button>`)}</div>
    </div>
    <${MarcoVacio} icono="chart" texto="Acá vas a ver la cuenta del mes." />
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
      <div class="chips" role="radiogroup">${["Todos", "Pendientes", "Pagados"].map((c) => html`<button type="button"
        class=${"chip" + (vista.chip === c ? " activo" : "")} data-chip=${c}
        onClick=${() => { vista.chip = c; refrescar(); }}>${c}</button>`)}</div>
      <select class="input mes-filtro-cat" id="filtro-categoria" value=${vm.categoria}
        onChange=${(e) => { vista.categoria = e.currentTarget.value; refrescar(); }}>
        ${(vm.categorias || []).map((c) => html`<option value=${c} selected=${c === vm.categoria}>${c}</option>`)}
      </select>
      <label class="mes-buscar"><${Icono} nombre="search" tam=${16} />
        <input class="input" id="buscar-mov" type="search" placeholder="Buscar movimiento..." value=${vista.busqueda}
          onInput=${(e) => { vista.busqueda = e.currentTarget.value; refrescar(); }} /></label>
    </div>
    <div class="panel mes-tabla-marco">
      <table class="mes-tabla" id="tabla-movs">
        <thead><tr>${(vm.columnas || []).map((c) => (c.ordenable
          ? html`<th data-col=${c.key} class=${"ordenable" + (c.key === "monto" ? " num" : "")}
              onClick=${() => ordenar(c.key)}>${c.label}<span class="flecha">${c.flecha ? " " + c.flecha : ""}</span></th>`
          : html`<th data-col=${c.key}>${c.label}</th>`))}<th class="acciones"></th></tr></thead>
        <tbody ref=${cuerpo} id="tbody-movs" onClick=${alClic}>
          ${filas.map((f) => (f.hoy
            ? html`<tr class="fila-hoy" id="fila-hoy"><td colspan="6"><span>${f.texto}</span></td></tr>`
            : html`<tr data-id=${f.id} class=${f.cuota ? "fila-cuota" : ""}>
                <td class="fecha">${f.fecha}</td>
                <td class="concepto" title=${f.concepto}><span class="concepto-celda">${movTile({ tipo: f.tile.tipo, categoria: f.tile.categoria },
                  f.tile.cat ? [f.tile.cat] : [], 28)}<span class="concepto-texto">${f.concepto}${f.cuota
                  && html`<small class="cuota">${" " + f.cuota}</small>`}</span></span></td>
                <td class="categoria" title=${f.categoria}>${f.categoria}</td>
                <td class=${"num monto " + (f.ingreso ? "positivo" : "negativo")}>${f.monto}</td>
                <td><span class=${"pill " + (f.estado === "Pagado" ? "pagado" : "pendiente")}>${f.estado}</span></td>
                <td class="acciones">
                  <button type="button" class="btn-icono" title="Editar" aria-label="Editar" data-accion="editar">
                    <${Icono} nombre="edit" tam=${16} /></button>
                  ${f.borrable && html`<button type="button" class="btn-icono" title="Eliminar" aria-label="Eliminar"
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
  const [, forzar] = useState(0);
  const pedido = useRef(0);
  useEffect(cargarEstilos, []);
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
  const mes = e.shell ? e.shell.mesActivo : "";
  useEffect(() => {
    if (vista.revision !== e.revision) {
      vista.revision = e.revision;
      vista.ordenAplicado = false;
    }
    refrescar();
  }, [e.revision, mes]);
  const irTab = (t) => { vista.tab = t; forzar((n) => n + 1); };
  return html`<section class="vista" data-vista="mi-mes">
    <${CabeceraVista} titulo="Mi mes" sub=${vm ? vm.subtitulo : (e.shell ? e.shell.etiquetas.largo : "")}>
      <button class="btn btn-primario" id="btn-cargar-gasto" onClick=${() => openForm("gasto")}>
        <${Icono} nombre="plus" tam=${16} />Cargar gasto</button>
    <//>
    <${Hero} h=${vm && vm.hero} irDiaADia=${() => irTab("diadia")} />
    <${ComoVaElMes} refrescar=${() => forzar((n) => n + 1)} />
    <div class="tabs mes-tabs" role="tablist">${TABS.map((t) => html`<button type="button" role="tab"
      aria-selected=${vista.tab === t.id} class=${"tab" + (vista.tab === t.id ? " activo" : "")} data-tab=${t.id}
      onClick=${() => irTab(t.id)}>${t.titulo}</button>`)}</div>
    <div class="mes-panel" data-panel=${vista.tab}>
      ${vista.tab === "lista" && vm && html`<${Lista} vm=${vm} refrescar=${refrescar} />`}
      ${vista.tab === "resumen" && html`<div class="mes-resumen">
        <${MarcoVacio} icono="pie" texto="Acá vas a ver presupuestos, fijos, tarjetas y la proyección del mes." />
        <div class="mes-resumen-botones"><button type="button" class="btn" onClick=${() => openForm("gasto")}>
          <${Icono} nombre="plus" tam=${16} />Cargar gasto puntual</button></div></div>`}
      ${vista.tab === "diadia" && html`<${MarcoVacio} icono="chart" texto="Acá vas a ver el saldo día a día." />`}
      ${vista.tab === "calendario" && html`<${MarcoVacio} icono="calendar" texto="Acá vas a ver el calendario del mes." />`}
    </div>
  </section>`;
}

registrarVista("mi-mes", MiMes);
