// The month's fixed-items checklist: one row per pending chain with its
// amount and the choice Confirmar / Saltar mes / Eliminar fijo. The core
// builds the rows and applies the choices; this module only draws them. It
// opens by itself 500 ms after start-up (the start-up hook) and on request.
import { html, render, useEffect, useRef, useState } from "./vendor/preact-htm.mjs";
import { Icono, movTile } from "./iconos.js";
import { TextoRico, hayDialogoAbierto } from "./dialogos.js";
import { alCerrarModales, estado } from "./estado.js";
import { formularioEnCurso } from "./formulario.js";
import { fmtMilesInput } from "./montos.js";
import { operar } from "./nucleo.js";
import { ganchosArranque } from "./arranque.js";
import { teclasFlechas, usarDialogoModal } from "./accesible.js";

let abierto = null; // {vm, filas: [{cadenaId, accion, monto}], serie}
let serie = 0;
const oyentes = new Set();
const avisar = () => oyentes.forEach((f) => f());

export function cerrarChecklistFijos() {
  if (!abierto) return;
  abierto = null;
  avisar();
}
alCerrarModales(cerrarChecklistFijos);

// Asks the core for the active month's checklist; in automatic mode nothing
// shows when nothing is pending (by hand, the core says the month is done).
export async function abrirChecklistFijos({ automatico = false } = {}) {
  const vm = await operar("abrirChecklistFijos", { automatico });
  if (!hayFilas(vm)) return false;
  mostrar(vm);
  return true;
}

const hayFilas = (vm) => !!vm && Array.isArray(vm.filas) && vm.filas.length > 0;

function mostrar(vm) {
  abierto = {
    vm,
    filas: vm.filas.map((f) => ({ cadenaId: f.cadenaId, accion: "confirmar", monto: f.monto })),
    serie: ++serie,
  };
  avisar();
}

async function cargar() {
  if (!abierto) return;
  const filas = abierto.filas.map((f) => ({ ...f }));
  const esta = abierto;
  const r = await operar("generarFijosSeleccionados", { filas });
  if (r && !r.rechazado && abierto === esta) cerrarChecklistFijos();
}

function Fila({ f, estado, acciones, categorias, indice, cambiar }) {
  const montoActivo = estado.accion === "confirmar";
  return html`<div class="checklist-fila" data-fila=${indice} data-cadena=${f.cadenaId}
    style=${{ display: "flex", alignItems: "center", flexWrap: "wrap", gap: "var(--s2) var(--s3)",
      padding: "var(--s3) 0", borderBottom: "1px solid var(--border)" }}>
    ${movTile(f.tile, categorias, 32)}
    <span style=${{ flex: "1 1 160px", minWidth: "140px" }}>
      <span class="lista-nombre">${f.concepto}</span>
      ${" "}<small class="lista-meta">${f.detalle}</small>
    </span>
    <span style=${{ display: "flex", alignItems: "center", gap: "var(--s2)", marginLeft: "auto" }}>
    <input class="input monto" inputmode="decimal" autocomplete="off" aria-label=${"Monto de " + f.concepto}
      data-monto value=${estado.monto} style=${{ width: "120px", opacity: montoActivo ? "1" : "0.45" }}
      onInput=${(e) => { const v = fmtMilesInput(e.currentTarget.value); e.currentTarget.value = v; cambiar({ monto: v }); }} />
    <span class="segmentado" role="radiogroup" aria-label=${"Qué hacer con " + f.concepto} onKeyDown=${teclasFlechas}>
      ${acciones.map((a) => html`<button type="button" role="radio" aria-checked=${estado.accion === a.id ? "true" : "false"}
        data-accion=${a.id} title=${a.tooltip}
        class=${(estado.accion === a.id ? "activo" : "") + (a.peligro ? " peligro" : "")}
        style=${a.peligro && estado.accion === a.id ? { color: "var(--danger)" } : null}
        onClick=${() => cambiar({ accion: a.id })}>${a.texto}</button>`)}
    </span>
    </span>
  </div>`;
}

function ChecklistFijos() {
  const [, forzar] = useState(0);
  const okRef = useRef(null);
  const caja = useRef(null);
  useEffect(() => {
    const f = () => forzar((n) => n + 1);
    oyentes.add(f);
    return () => oyentes.delete(f);
  }, []);
  const a = abierto;
  const serieActual = a ? a.serie : 0;
  usarDialogoModal(caja, serieActual);
  useEffect(() => {
    if (!a) return undefined;
    const t = setTimeout(() => okRef.current && okRef.current.focus(), 40);
    const teclas = (e) => {
      if (e.key === "Escape") {
        e.preventDefault();
        e.stopImmediatePropagation();
        cerrarChecklistFijos();
      }
    };
    window.addEventListener("keydown", teclas, true);
    return () => {
      clearTimeout(t);
      window.removeEventListener("keydown", teclas, true);
    };
  }, [serieActual]);
  if (!a) return null;
  const { vm } = a;
  const clicFuera = (e) => {
    if (e.target === e.currentTarget) cerrarChecklistFijos();
  };
  return html`<div class="velo" onMouseDown=${clicFuera}>
    <div class="dialogo ancho" id="checklist-fijos" ref=${caja} role="dialog" aria-modal="true" aria-labelledby="checklist-titulo"
      style=${{ width: "min(760px, 94vw)", maxWidth: "none" }}>
      <div class="dialogo-cab">
        <h2 class="dialogo-titulo" id="checklist-titulo">${vm.titulo}</h2>
        <button type="button" class="btn-icono" id="checklist-cerrar" title="Cerrar" aria-label="Cerrar"
          onClick=${cerrarChecklistFijos}><${Icono} nombre="x" tam=${18} /></button>
      </div>
      <div class="dialogo-cuerpo">
        <div id="checklist-intro"><${TextoRico} mensaje=${vm.intro} /></div>
        <div id="checklist-filas">${vm.filas.map((f, i) => html`<${Fila} key=${f.cadenaId} f=${f} indice=${i}
          estado=${a.filas[i]} acciones=${vm.acciones} categorias=${vm.categorias || []}
          cambiar=${(c) => { Object.assign(a.filas[i], c); if (c.accion) forzar((n) => n + 1); }} />`)}</div>
      </div>
      <div class="dialogo-pie">
        <button type="button" class="btn" id="checklist-cancelar" onClick=${cerrarChecklistFijos}>${vm.cancelar}</button>
        <button type="button" class="btn btn-primario" id="checklist-cargar" ref=${okRef} onClick=${cargar}>${vm.ok}</button>
      </div>
    </div>
  </div>`;
}

// The dialog lives in its own layer above the page.
const capa = document.createElement("div");
capa.id = "capa-checklist-fijos";
document.body.appendChild(capa);
render(html`<${ChecklistFijos} />`, capa);

// The automatic opening never covers what the user opened first (a dialog,
// a menu, a form drawn or still on its way): it waits, up to a minute, until
// that is closed. The check is repeated once the core answered, since the
// user may have opened something meanwhile.
const ocupado = () => hayDialogoAbierto() || formularioEnCurso() || !!estado.modal || !!abierto;

async function abrirAlArrancar() {
  for (let i = 0; i < 120; i++) {
    if (!ocupado()) {
      const vm = await operar("abrirChecklistFijos", { automatico: true });
      if (!hayFilas(vm)) return false;
      if (!ocupado()) {
        mostrar(vm);
        return true;
      }
    }
    await new Promise((ok) => setTimeout(ok, 500));
  }
  return false;
}

ganchosArranque.abrirChecklist = (op) => (op && op.automatico ? abrirAlArrancar() : abrirChecklistFijos(op));
