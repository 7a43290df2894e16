// Global shortcuts: Ctrl+K (search), Ctrl+N (new action), Escape (close
// every dialog). The shared confirmation handles its own keys first.
import { closeAllModals } from "./estado.js";
import { abrirBuscar, abrirNuevaAccion } from "./menus.js";

export function instalarTeclado() {
  window.addEventListener("keydown", (e) => {
    const mod = e.ctrlKey || e.metaKey;
    if (mod && !e.altKey && !e.shiftKey && (e.key === "k" || e.key === "K")) {
      e.preventDefault();
      abrirBuscar();
    } else if (mod && !e.altKey && !e.shiftKey && (e.key === "n" || e.key === "N")) {
      e.preventDefault();
      abrirNuevaAccion();
    } else if (e.key === "Escape") {
      closeAllModals();
    }
  });
}
