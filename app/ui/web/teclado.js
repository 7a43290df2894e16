// Global shortcuts: Ctrl+K (search), Ctrl+N (new action), Escape (close
// every dialog), the new-action menu's letters. The shared confirmation
// handles its own keys first.
import { closeAllModals, estado, goTo } from "./estado.js";
import { abrirBuscar, abrirNuevaAccion, teclaNuevaAccion } from "./menus.js";

export function instalarTeclado() {
  window.addEventListener("keydown", (e) => {
    // The first-run guide covers the page: nothing acts behind it, nothing closes it.
    if (estado.guiaAbierta) return;
    const mod = e.ctrlKey || e.metaKey;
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
