// Keyboard and focus rules shared by every view and dialog: modal dialogs keep
// the focus inside and give it back where it was when they close; a redraw
// that removes the focused control hands the focus to its replacement (or to
// the nearest control that is still there); radio groups and tab lists move
// with the arrow keys.
import { useLayoutEffect } from "./vendor/preact-htm.mjs";

const ENFOCABLES = 'a[href], button:not([disabled]), input:not([disabled]):not([type="hidden"]), ' +
  'select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

const visible = (el) => el.getClientRects().length > 0;

export function enfocables(contenedor) {
  return [...contenedor.querySelectorAll(ENFOCABLES)].filter(visible);
}

// ---------- Where a control is, in a form that survives a redraw ----------
// From the control up to the page's root: one selector per level, built from
// the id, the data-* attributes that name what the element is (not the ones
// that tell its state), or the tag and its place among its siblings.
const DATOS_DE_ESTADO = new Set(["data-tema", "data-panel", "data-estado"]);

function paso(el) {
  if (el.id) return "#" + CSS.escape(el.id);
  const datos = [...el.attributes].filter((a) => a.name.startsWith("data-") && !DATOS_DE_ESTADO.has(a.name));
  if (datos.length) return el.localName + datos.map((a) => `[${a.name}="${CSS.escape(a.value)}"]`).join("");
  let n = 1;
  for (let h = el.previousElementSibling; h; h = h.previousElementSibling) if (h.localName === el.localName) n++;
  return `${el.localName}:nth-of-type(${n})`;
}

export function rutaDe(el) {
  const ruta = [];
  for (let n = el; n && n !== document.body && n.nodeType === 1; n = n.parentElement) ruta.push(paso(n));
  return ruta;
}

// The control at that place now, else the first control of the deepest
// ancestor still drawn; a whole new view takes the focus on its title.
function buscar(ruta) {
  for (let i = 0; i < ruta.length; i++) {
    let el;
    try {
      el = document.querySelector(ruta.slice(i).reverse().join(" > "));
    } catch {
      el = null;
    }
    if (!el || !visible(el)) continue;
    if (i === 0 && el.matches(ENFOCABLES)) return el;
    if (el.id === "contenido") return el.querySelector("h1") || el;
    const dentro = enfocables(el);
    if (dentro.length) return dentro[0];
  }
  return null;
}

function enfocar(el) {
  if (!el) return false;
  if (!el.matches(ENFOCABLES) && !el.hasAttribute("tabindex")) el.setAttribute("tabindex", "-1");
  el.focus({ preventScroll: false });
  return document.activeElement === el;
}

function restaurar(previo, ruta) {
  // Nothing had the focus before: the page stays so (keys typed meanwhile
  // still reach what the page opens next).
  if (!previo || previo === document.body || previo === document.documentElement) return;
  if (previo.isConnected && visible(previo) && enfocar(previo)) return;
  enfocar(buscar(ruta || []) || document.getElementById("contenido"));
}

// ---------- Modal dialogs ----------
const pila = []; // open modal dialogs, the last one on top: {el, previo, ruta}
// A dialog that closed to let another one open (the new-action menu gives
// way to a form): the next dialog gives the focus back where the first one
// would have.
let cedida = null;
let dialogoEnCamino = () => false;
// The forms tell when one is on its way (asked for, not drawn yet).
export function alEsperarDialogo(f) {
  dialogoEnCamino = f;
}

const sinFoco = () => !document.activeElement || document.activeElement === document.body;

// A modal dialog drawn by a component: `ref` is its box. While it is open,
// Tab and Shift+Tab go round its controls only; when it closes the focus goes
// back to the control that had it before (or to the dialog still open below).
// `clave`: for a component that stays mounted, what identifies the dialog on
// screen (nothing while none is open).
export function usarDialogoModal(ref, clave = true) {
  useLayoutEffect(() => {
    const el = ref.current;
    if (!clave || !el) return undefined;
    const entrada = abrirModalAccesible(el);
    return () => cerrarModalAccesible(entrada);
  }, [clave]);
}

// The same for a dialog built without components (answers the entry to close).
export function abrirModalAccesible(el) {
  let previo = document.activeElement;
  let ruta = previo && previo !== document.body ? rutaDe(previo) : [];
  // (Only a moment after: a form the core refused leaves nothing to hand over.)
  if (cedida && Date.now() - cedida.hora < 10_000 && (sinFoco() || !previo.isConnected)) ({ previo, ruta } = cedida);
  cedida = null;
  const entrada = { el, previo, ruta };
  pila.push(entrada);
  // A dialog that does not place the focus itself gets it on its first field
  // (or its first control): the focus never stays behind the dimmed page.
  setTimeout(() => {
    if (!el.isConnected || el.contains(document.activeElement)) return;
    const cuerpo = el.querySelector(".dialogo-cuerpo");
    const primero = (cuerpo && enfocables(cuerpo)[0]) || enfocables(el)[0] || el;
    // The prompt's pre-filled field is selected, as the prompt itself does a
    // moment later: what the user types from now on replaces it.
    if (enfocar(primero) && primero.id === "dlg-valor") primero.select();
  }, 0);
  return entrada;
}

export function cerrarModalAccesible(entrada) {
  const i = pila.indexOf(entrada);
  if (i < 0) return;
  pila.splice(i, 1);
  // After the redraw that follows the closing (another dialog may open in
  // its place, or the page may move the focus itself).
  // A control disabled while the dialog asked (the form's "Eliminar" waits
  // for the answer) is waited for a moment.
  let intentos = 0;
  const devolver = () => {
    const previo = entrada.previo;
    if (previo && previo.isConnected && previo.disabled && intentos++ < 20) {
      setTimeout(devolver, 50);
      return;
    }
    if (pila.length) {
      const arriba = pila[pila.length - 1];
      if (arriba.el.contains(document.activeElement)) return;
      if (previo && arriba.el.contains(previo) && enfocar(previo)) return;
      enfocar(enfocables(arriba.el)[0]);
      return;
    }
    if (!sinFoco() && !entrada.el.contains(document.activeElement)) return;
    // Another dialog is on its way: it takes the focus, and gives it back here.
    if (dialogoEnCamino()) {
      cedida = { ...entrada, hora: Date.now() };
      return;
    }
    restaurar(previo, entrada.ruta);
  };
  setTimeout(devolver, 0);
}

function alTabular(e) {
  if (e.key !== "Tab" || e.altKey || e.ctrlKey || e.metaKey || !pila.length) return;
  const caja = pila[pila.length - 1].el;
  if (!caja.isConnected) return;
  const lista = enfocables(caja);
  if (!lista.length) {
    e.preventDefault();
    return;
  }
  const i = lista.indexOf(document.activeElement);
  let j = null;
  if (i < 0) j = e.shiftKey ? lista.length - 1 : 0;
  else if (e.shiftKey && i === 0) j = lista.length - 1;
  else if (!e.shiftKey && i === lista.length - 1) j = 0;
  if (j == null) return;
  e.preventDefault();
  lista[j].focus();
}

// ---------- Focus kept across redraws ----------
// {el, ruta, modal}: the last focused control and the modal dialog it was in.
let ultimo = null;

function alEnfocar(e) {
  const el = e.target;
  if (!(el instanceof Element)) return;
  ultimo = { el, ruta: rutaDe(el), modal: el.closest('[aria-modal="true"]') };
}

function trasCambios() {
  if (!ultimo || ultimo.el.isConnected || !sinFoco()) return;
  const { ruta, modal } = ultimo;
  // A dialog that closed gives the focus back itself; a control behind the
  // dialog on top waits for it to close.
  const arriba = pila.length ? pila[pila.length - 1].el : null;
  if (modal ? !modal.isConnected || modal !== arriba : arriba) return;
  ultimo = null;
  const el = buscar(ruta);
  if (el && (!arriba || arriba.contains(el))) enfocar(el);
}

let instalado = false;
export function instalarAccesibilidad() {
  if (instalado) return;
  instalado = true;
  window.addEventListener("keydown", alTabular, true);
  document.addEventListener("focusin", alEnfocar);
  // A redraw that removed the focused control: its replacement takes the focus.
  new MutationObserver(trasCambios).observe(document.body, { childList: true, subtree: true });
}

// ---------- Arrow keys ----------
// In a group of role="radio" buttons (or role="tab"): the arrows move to the
// next or previous one and choose it, Home and End to the first and last.
export function teclasFlechas(e) {
  const claves = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1, Home: "inicio", End: "fin" };
  const d = claves[e.key];
  if (d == null || e.altKey || e.ctrlKey || e.metaKey) return;
  const rol = e.target.getAttribute && e.target.getAttribute("role");
  if (rol !== "radio" && rol !== "tab") return;
  const items = [...e.currentTarget.querySelectorAll(`[role="${rol}"]`)].filter((x) => !x.disabled);
  const i = items.indexOf(e.target);
  if (i < 0) return;
  e.preventDefault();
  const j = d === "inicio" ? 0 : d === "fin" ? items.length - 1 : (i + d + items.length) % items.length;
  const destino = items[j];
  destino.focus();
  destino.click();
}
