// Loads the stylesheet of the month outlook, the budget dialog and the
// projects view once, whichever of them is drawn first.
import { cargarHoja } from "./hoja_estilos.js";
export function cargarEstilosPanorama() {
  cargarHoja("./panorama_estilos.css");
}
