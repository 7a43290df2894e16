// The new-action menu (Ctrl+N) and the search dialog (Ctrl+K).
import { html, useEffect, useLayoutEffect, useRef, useState } from "./vendor/preact-htm.mjs";
import { Icono, catTile } from "./iconos.js";
import { closeAllModals, estado, fijar, goTo, toggleTheme, usarEstado } from "./estado.js";
import { operar, setMesActivo } from "./nucleo.js";
import { openForm } from "./formulario.js";
import { usarDialogoModal } from "./accesible.js";

// openModal: closes every open dialog and opens this one; its first text
// field takes the focus as soon as it is drawn.
export function openModal(modal) {
  closeAllModals();
  fijar({ modal });
}

export function abrirNuevaAccion() {
  openModal({ tipo: "nueva" });
}
export function abrirBuscar() {
  openModal({ tipo: "buscar" });
}

function Velo({ children, id, clase = "", titulo }) {
  const caja = useRef(null);
  usarDialogoModal(caja);
  const clic = (e) => {
    if (e.target === e.currentTarget) closeAllModals();
  };
  return html`<div class="velo" onMouseDown=${clic}>
    <div class=${"dialogo " + clase} id=${id} ref=${caja} role="dialog" aria-modal="true" aria-label=${titulo}>
      ${children}</div>
  </div>`;
}

// Before the next keystroke is handled: text typed right after the shortcut
// lands in the dialog instead of the page behind it.
function usarFoco(ref) {
  useLayoutEffect(() => {
    const campo = ref.current && ref.current.querySelector("input, textarea, select, button");
    if (campo) campo.focus();
  }, []);
}

const NUEVA_ACCION = [
  ["Crear movimiento", [
    ["Gasto", "gasto", "G", "expense"], ["Ingreso", "ingreso", "I", "income"],
    ["Deuda o préstamo", "deuda", "D", "bank"], ["Pago de tarjeta", "pagotarjeta", "T", "credit-card"],
    ["Transferencia o compra de dólares", "transferencia", "E", "transfer"],
  ]],
  ["Crear catálogo", [
    ["Categoría", "categoria", "C", "tag"], ["Cuenta o tarjeta", "cuenta", "R", "wallet"],
    ["Bien (propiedad, vehículo)", "activo", "A", "home"],
  ]],
  ["Importar", [["Importar resumen", "@importar", "M", "upload"]]],
];

function elegirNuevaAccion(destino) {
  if (destino.startsWith("@")) goTo(destino.slice(1));
  else openForm(destino);
}

// The letter shown beside an item chooses it. Called by the page's keyboard
// handler whenever the menu is open in the state, even before it is drawn:
// Ctrl+N and the letter typed in one go always reach the item.
export function teclaNuevaAccion(e) {
  if (!estado.modal || estado.modal.tipo !== "nueva") return false;
  if (e.ctrlKey || e.metaKey || e.altKey || e.key.length !== 1) return false;
  const item = NUEVA_ACCION.flatMap(([, items]) => items).find(([, , letra]) => letra === e.key.toUpperCase());
  if (!item) return false;
  e.preventDefault();
  elegirNuevaAccion(item[1]);
  return true;
}

function MenuNuevaAccion() {
  const ref = useRef(null);
  usarFoco(ref);
  return html`<${Velo} id="modal-nueva-accion" clase="menu-dialogo" titulo="Nueva acción">
    <div class="menu-lista" ref=${ref}>
      ${NUEVA_ACCION.map(([seccion, items]) => html`<div class="menu-seccion">${seccion}</div>
        ${items.map(([titulo, destino, letra, icono]) => html`<button class="menu-item" data-accion=${destino}
          onClick=${() => elegirNuevaAccion(destino)}>
          <${Icono} nombre=${icono} tam=${18} /><span>${titulo}</span><span class="kbd">${letra}</span>
        </button>`)}`)}
    </div>
  <//>`;
}

const IR_A = [
  ["Mi mes", "mi-mes", "G M", "calendar"],
  ["Lo que viene", "mis-meses", "G L", "chart"],
  ["En qué se me va", "categorias", null, "pie"],
  ["Ajustes", "ajustes", null, "settings"],
];
const RAPIDAS = [
  ["Cargar un gasto", () => openForm("gasto"), "⌃N G", "expense"],
  ["Importar resumen", () => goTo("importar"), "⌃N M", "upload"],
  ["Cambiar tema", () => { closeAllModals(); toggleTheme(); }, null, "sun"],
];

function iconoResultado(r) {
  if (r.icon) return catTile({ icon: r.icon, name: r.titulo }, 28);
  const porTipo = { vista: "compass", accion: "sun", miembro: "users", moneda: "coins", cuenta: "wallet",
    movimiento: "receipt", categoria: "tag" };
  return html`<${Icono} nombre=${porTipo[r.tipo] || "search"} tam=${18} />`;
}

function BuscarDialogo() {
  const ref = useRef(null);
  usarFoco(ref);
  const [texto, setTexto] = useState("");
  const [resultados, setResultados] = useState([]);
  const [sel, setSel] = useState(0);
  const serie = useRef(0);

  useEffect(() => {
    const n = ++serie.current;
    if (!texto.trim()) {
      setResultados([]);
      return;
    }
    operar("buscar", { texto }).then((r) => {
      if (n === serie.current) {
        setResultados(Array.isArray(r) ? r : []);
        setSel(0);
      }
    });
  }, [texto]);

  const abrir = (r) => {
    if (r.tipo === "accion" && r.accion === "tema") {
      closeAllModals();
      toggleTheme();
      return;
    }
    if (r.tipo === "movimiento" && r.mes && r.mes !== estado.shell?.mesActivo) setMesActivo(r.mes);
    goTo(r.vista);
  };
  const teclas = (e) => {
    if (!resultados.length) return;
    if (e.key === "ArrowDown") { e.preventDefault(); setSel((sel + 1) % resultados.length); }
    if (e.key === "ArrowUp") { e.preventDefault(); setSel((sel - 1 + resultados.length) % resultados.length); }
    if (e.key === "Enter") { e.preventDefault(); abrir(resultados[sel]); }
  };

  return html`<${Velo} id="modal-buscar" clase="menu-dialogo" titulo="Buscar">
    <div ref=${ref}>
      <div class="menu-buscar">
        <${Icono} nombre="search" tam=${18} />
        <input id="buscar-texto" aria-label="Buscar" placeholder="Empezá a tipear... categoría, comercio, acción, vista"
          value=${texto} onInput=${(e) => setTexto(e.currentTarget.value)} onKeyDown=${teclas} autocomplete="off" />
        <span class="kbd">Esc</span>
      </div>
      <div class="menu-lista">
        ${texto.trim()
          ? resultados.length
            ? resultados.map((r, i) => html`<button class=${"menu-item" + (i === sel ? " sel" : "")}
                onMouseEnter=${() => setSel(i)} onClick=${() => abrir(r)}>
                ${iconoResultado(r)}
                <span class="textos"><span>${r.titulo}</span><span class="sub">${r.sub}</span></span>
              </button>`)
            : html`<div class="menu-vacio">Nada coincide con “${texto.trim()}”.</div>`
          : html`<div class="menu-seccion">Ir a</div>
            ${IR_A.map(([titulo, vista, hint, icono]) => html`<button class="menu-item" data-vista=${vista}
              onClick=${() => goTo(vista)}>
              <${Icono} nombre=${icono} tam=${18} /><span>${titulo}</span>${hint && html`<span class="kbd">${hint}</span>`}
            </button>`)}
            <div class="menu-seccion">Acciones rápidas</div>
            ${RAPIDAS.map(([titulo, accion, hint, icono]) => html`<button class="menu-item" onClick=${accion}>
              <${Icono} nombre=${icono} tam=${18} /><span>${titulo}</span>${hint && html`<span class="kbd">${hint}</span>`}
            </button>`)}`}
      </div>
    </div>
  <//>`;
}

export function ModalesShell() {
  const e = usarEstado();
  if (!e.modal) return null;
  if (e.modal.tipo === "nueva") return html`<${MenuNuevaAccion} />`;
  if (e.modal.tipo === "buscar") return html`<${BuscarDialogo} />`;
  return null;
}
