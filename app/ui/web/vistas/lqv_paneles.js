// The panels of "Lo que viene" by tab; each panel module registers its own.
import { useEffect, useState } from "../vendor/preact-htm.mjs";
import { usarEstado } from "../estado.js";
import { operar } from "../nucleo.js";
import { cargarHoja } from "../hoja_estilos.js";

export const PANELES = new Map();
export function registrarPanelLqv(tab, componente) {
  PANELES.set(tab, componente);
}

// A panel's view model, asked again on entering the view, after every change
// and when the active month moves (or when `deps` change, if given); a late
// answer of an older call is dropped, a failed one keeps the last.
export function usarVistaLqv(op, deps) {
  const e = usarEstado();
  const [vm, setVm] = useState(null);
  useEffect(() => {
    let vigente = true;
    operar(op).then((r) => { if (vigente && r) setVm(r); });
    return () => { vigente = false; };
  }, deps || [e.revision, e.entrada, e.shell && e.shell.mesActivo]);
  return vm;
}

// The stylesheet of these views and of "Día a día", loaded once.
export function cargarEstilosLqv() {
  cargarHoja("./lqv_estilos.css");
}