// The panels of "Lo que viene" by tab; each panel module registers its own.
export const PANELES = new Map();
export function registrarPanelLqv(tab, componente) {
  PANELES.set(tab, componente);
}
