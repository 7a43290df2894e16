// Everything the page asks of the core goes through here: operations, the
// shell view model, the active month, and the events the core sends
// (notices, dialogs, navigation, reloads, changes).
import { alEvento, llamar, responder } from "./puente.js";
import { accionEnAviso, serieAviso, showElegir, showConfirm, showPrompt, showToast } from "./dialogos.js";
import { aplicarTextSize, conteosLqv, estado, fijar, goTo } from "./estado.js";

// An operation whose failure is told in a notice; resolves to undefined then.
export async function operar(op, args = {}) {
  try {
    return await llamar(op, args);
  } catch (e) {
    showToast(e && e.message ? e.message : String(e));
    return undefined;
  }
}

export { llamar };

function aplicarShell(vm) {
  if (!vm || typeof vm !== "object") return;
  aplicarTextSize(vm.textSize);
  // The counts of the sub-items of "Lo que viene" come with the shell's view model.
  if (vm.conteosLqv) Object.assign(conteosLqv, vm.conteosLqv);
  fijar({ shell: vm });
}

export async function refrescarShell() {
  aplicarShell(await operar("vistaShell"));
}

// ---------- Active month ----------
export async function setMesActivo(mes) {
  aplicarShell(await operar("setMesActivo", { mes }));
}
export async function cambiarMes(delta) {
  aplicarShell(await operar("cambiarMes", { delta }));
}
export async function irAlMesActual() {
  fijar({ popPeriodo: false });
  aplicarShell(await operar("irAlMesActual"));
}
export async function setTextSize(tamano) {
  aplicarShell(await operar("setTextSize", { tamano }));
}

// ---------- Undo and redo ----------
// The core answers what it undid and tells it in a notice; the page redraws
// on the change event like after any other change.
export function deshacer() {
  return operar("deshacer");
}
export function rehacer() {
  return operar("rehacer");
}

// A change just recorded puts "Deshacer" on the success notice the same
// operation showed (events come in order: its notice first); an undo puts
// "Rehacer" on its own notice. A notice is offered one button, once.
let serieConBoton = -1;
function ofrecerEnAviso(d) {
  const serie = serieAviso();
  // A reload emptied the history: said beside the operation's own notice.
  if (d.vaciado) {
    if (serie < 0 || !accionEnAviso({ nota: d.vaciado })) showToast(d.vaciado);
    serieConBoton = serieAviso();
    return;
  }
  if (serie < 0 || serie === serieConBoton) return;
  if (d.nuevo && d.puedeDeshacer) {
    serieConBoton = serie;
    accionEnAviso({ etiqueta: "Deshacer", hacer: deshacer });
  } else if (d.hecho === "deshacer" && d.puedeRehacer) {
    serieConBoton = serie;
    accionEnAviso({ etiqueta: "Rehacer", hacer: rehacer });
  }
}

// ---------- Events from the core ----------
const manejadoresExtra = new Map();
// Later views listen to event names of their own ("abrir", …).
export function alEventoNucleo(tipo, f) {
  manejadoresExtra.set(tipo, f);
}

async function atenderDialogo(d) {
  const op = d.opciones || {};
  let valor;
  if (d.clase === "pedir") {
    valor = await showPrompt(d.texto, op);
  } else if (d.clase === "elegir") {
    const opciones = (op.opciones || []).map((o) => ({ valor: o.valor, etiqueta: o.etiqueta }));
    valor = await showElegir(d.texto, opciones, op);
  } else {
    valor = await showConfirm(d.texto, op);
  }
  responder(d.id, valor);
}

export function escucharNucleo() {
  alEvento(({ tipo, datos }) => {
    const d = datos || {};
    switch (tipo) {
      case "aviso":
        showToast(d.texto);
        break;
      case "dialogo":
        atenderDialogo(d);
        break;
      case "irA":
        goTo(d.vista);
        break;
      case "recargar":
        setTimeout(() => window.location.reload(), Number(d.demoraMs) || 0);
        break;
      case "cambio":
        fijar({ revision: estado.revision + 1 });
        refrescarShell();
        break;
      case "deshacer":
        ofrecerEnAviso(d);
        break;
      default: {
        const f = manejadoresExtra.get(tipo);
        if (f) f(d);
      }
    }
  });
}
