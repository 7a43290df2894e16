// The bridge the help assistant calls: go to a view and, 40 ms later, to its
// tab or panel, all through the shell state. The vault is entered only
// through its own flow, so its PIN is asked when one is set.
import { estado, fijar, goTo } from "./estado.js";
import { operar } from "./nucleo.js";
import { abrirUrl } from "./puente.js";
import { abrirCajaFuerte } from "./vistas/caja_fuerte.js";

// The knowledge base's month-tab keys that this page names otherwise.
const TAB_MES = { caudal: "diadia" };

function abrirSolapaAjustes(stab) {
  fijar({ ajustesTab: stab });
  const el = document.querySelector(`[data-stab="${CSS.escape(stab)}"]`);
  if (el) {
    el.scrollIntoView({ block: "start" });
    if (typeof el.focus === "function") el.focus({ preventScroll: true });
  }
}

// Whether a go-there button may be offered now: not while the first-run
// guide covers the page (its answers come without the button).
export function navDisponible() {
  return !estado.guiaAbierta;
}

export async function AsistenteNav(destino) {
  if (!destino || !destino.view) return;
  if (destino.view === "caja-fuerte") await abrirCajaFuerte();
  else goTo(destino.view);
  await new Promise((r) => setTimeout(r, 40));
  if (destino.stab) abrirSolapaAjustes(destino.stab);
  if (destino.ytab) fijar({ lqvTab: destino.ytab, lqvAbierto: true });
  if (destino.mtab) fijar({ mesTab: TAB_MES[destino.mtab] || destino.mtab });
  if (destino.impPanel) {
    const v = await operar("goImpPanel", { panel: destino.impPanel });
    if (v) fijar({ entrada: (estado.entrada || 0) + 1 });
  }
}

// Web and mail go through the host's opener; the answer is not awaited and
// a failure is not reported.
export function AsistenteAbrirWeb(direccion) {
  abrirUrl(direccion).catch(() => {});
}
export function AsistenteAbrirMail(correo) {
  abrirUrl("mailto:" + correo).catch(() => {});
}
