// Global shortcuts: Ctrl+K (search), Ctrl+N (new action), Escape (close
// every dialog), the new-action menu's letters, Ctrl+Z (undo) and
// Ctrl+Shift+Z or Ctrl+Y (redo) outside text fields, where the field's own
// undo stays. The shared confirmation handles its own keys first.
import { closeAllModals, estado, goTo } from "./estado.js";
import { abrirBuscar, abrirNuevaAccion, teclaNuevaAccion } from "./menus.js";
import { deshacer, rehacer } from "./nucleo.js";

function enCampoDeTexto(e) {
  const t = e.target;
  if (!(t instanceof Element)) return false;
  if (t.isContentEditable) return true;
  if (t.tagName === "TEXTAREA" || t.tagName === "SELECT") return true;
  if (t.tagName !== "INPUT") return false;
  const tipo = (t.getAttribute("type") || "text").toLowerCase();
  return !["button", "checkbox", "radio", "submit", "reset", "range", "color", "file"].includes(tipo);
}

// Undo and redo run one at a time: a key held down does not queue a burst.
let deshaciendo = false;
async function una(f) {
  if (deshaciendo) return;
  deshaciendo = true;
  try {
    await f();
  } finally {
    deshaciendo = false;
  }
}

function teclaDeshacer(e) {
  const mod = e.ctrlKey || e.metaKey;
  if (!mod || e.altKey || enCampoDeTexto(e)) return false;
  // A question waits for its answer: an undo now would run after that
  // operation ends and take it back at once.
  if (document.getElementById("dlg-confirmar")) return false;
  const k = e.key.toLowerCase();
  if (k === "z" && !e.shiftKey) {
    e.preventDefault();
    una(deshacer);
    return true;
  }
  if ((k === "z" && e.shiftKey) || (k === "y" && !e.shiftKey)) {
    e.preventDefault();
    una(rehacer);
    return true;
  }
  return false;
}

export function instalarTeclado() {
  window.addEventListener("keydown", (e) => {
    // The first-run guide covers the page: nothing acts behind it, nothing closes it.
    if (estado.guiaAbierta) return;
    const mod = e.ctrlKey || e.metaKey;
    if (teclaDeshacer(e)) return;
    if (mod && !e.altKey && !e.shiftKey && (e.key === "k" || e.key === "K")) {
      e.preventDefault();
      abrirBuscar();
    } else if (mod && !e.altKey && !e.shiftKey && (e.key === "n" || e.key === "N")) {
      e.preventDefault();
      abrirNuevaAccion();
    } else if (e.key === "Escape") {
      closeAllModals();
    } else {
      teclaNuevaAccion(e);
    }
  });
}

// Any control that names a target view (data-goto="vista"), including
// content drawn later, navigates there when clicked.
export function instalarEnlacesDeVista() {
  document.addEventListener("click", (e) => {
    const destino = e.target instanceof Element ? e.target.closest("[data-goto]") : null;
    if (!destino) return;
    e.preventDefault();
    goTo(destino.getAttribute("data-goto"));
  });
}
