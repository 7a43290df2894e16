// Loads the stylesheet of the month outlook, the budget dialog and the
// projects view once, whichever of them is drawn first.
let cargado = false;
export function cargarEstilosPanorama() {
  if (cargado) return;
  cargado = true;
  const l = document.createElement("link");
  l.rel = "stylesheet";
  l.href = "./panorama_estilos.css";
  document.head.appendChild(l);
}
