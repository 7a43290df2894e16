// The notice and the one shared confirmation dialog (confirm, alert, prompt,
// radio choice). Texts are drawn as text nodes only: a value typed by the
// user shows exactly as typed, mark-up included.
import { html, useEffect, useRef, useState } from "./vendor/preact-htm.mjs";
import { alCerrarModales } from "./estado.js";
import { usarDialogoModal } from "./accesible.js";
import { fmtMilesInput } from "./montos.js";

// ---------- Notice ----------
const DURACION_AVISO = 2800;
let aviso = { texto: "", visible: false, serie: 0 };
let temporizadorAviso = null;
const oyentesAviso = new Set();

function ocultarAvisoLuego() {
  clearTimeout(temporizadorAviso);
  temporizadorAviso = setTimeout(() => {
    aviso = { ...aviso, visible: false };
    oyentesAviso.forEach((f) => f());
  }, DURACION_AVISO);
}

export function showToast(texto) {
  aviso = { texto: String(texto ?? ""), visible: true, serie: aviso.serie + 1, accion: null };
  oyentesAviso.forEach((f) => f());
  ocultarAvisoLuego();
}

// A button ({etiqueta, hacer}) or a short note ({nota}) beside the notice
// showing now; it stays 2800 ms from here. Nothing when no notice is showing.
export function accionEnAviso(accion) {
  if (!aviso.visible) return false;
  aviso = { ...aviso, accion };
  oyentesAviso.forEach((f) => f());
  ocultarAvisoLuego();
  return true;
}
export function serieAviso() {
  return aviso.visible ? aviso.serie : -1;
}

export function Toast() {
  const [, forzar] = useState(0);
  useEffect(() => {
    const f = () => forzar((n) => n + 1);
    oyentesAviso.add(f);
    return () => oyentesAviso.delete(f);
  }, []);
  // Always in the page, so a screen reader announces each new text; hidden
  // from it (visibility) once the notice went away.
  // The button sits beside the notice, outside its live text, so the
  // notice reads the same with or without it.
  const accion = aviso.visible ? aviso.accion : null;
  return html`<div class="toast-zona">
    <div id="toast" class=${"toast" + (aviso.visible ? " visible" : "")} role="status" aria-live="polite"
      aria-atomic="true">${aviso.texto}</div>
    ${accion && accion.hacer
      ? html`<button type="button" id="toast-accion" class="toast-accion" onClick=${() => accion.hacer()}>
          ${accion.etiqueta}</button>`
      : null}
    ${accion && accion.nota ? html`<div id="toast-nota" class="toast-nota" role="status">${accion.nota}</div>` : null}
  </div>`;
}

// ---------- Rich text ----------
// A message is plain text (a blank line starts a paragraph, "\n" a line) or
// the core's structure: [{tramos: [{t, b?}], vineta?}].
function parrafosDe(mensaje) {
  if (Array.isArray(mensaje)) return mensaje;
  return String(mensaje ?? "")
    .split(/\n\s*\n/)
    .map((p) => ({ tramos: [{ t: p }] }));
}

export function TextoRico({ mensaje }) {
  const bloques = [];
  for (const p of parrafosDe(mensaje)) {
    const tramos = (p.tramos || []).map((tr) =>
      tr.c ? html`<code>${tr.t}</code>` : tr.b ? html`<b>${tr.t}</b>` : tr.t);
    if (p.vineta) {
      const ultimo = bloques[bloques.length - 1];
      if (ultimo && ultimo.lista) ultimo.items.push(tramos);
      else bloques.push({ lista: true, items: [tramos] });
    } else {
      bloques.push({ lista: false, tramos });
    }
  }
  return html`<div class="texto-rico">${bloques.map((b) =>
    b.lista ? html`<ul>${b.items.map((i) => html`<li>${i}</li>`)}</ul>` : html`<p>${b.tramos}</p>`)}</div>`;
}

// ---------- Confirmation dialog (one instance) ----------
let actual = null; // {clase, titulo, mensaje, ok, cancel, peligro, soloOk, valor, monto, hint, opciones, resolver, serie}
let serieDialogo = 0;
const oyentesDialogo = new Set();
const avisar = () => oyentesDialogo.forEach((f) => f());

function cancelado(d) {
  return d.clase === "confirmar" ? false : null;
}

function cerrarCon(valor) {
  const d = actual;
  if (!d) return;
  actual = null;
  avisar();
  d.resolver(valor);
}

// Closing every dialog (navigation, Escape) answers the pending one as cancelled.
alCerrarModales(() => {
  if (actual) cerrarCon(cancelado(actual));
});

function abrir(d) {
  // A second dialog replaces the first, which answers cancelled.
  const previo = actual;
  return new Promise((resolver) => {
    actual = { ...d, resolver, serie: ++serieDialogo };
    if (previo) previo.resolver(cancelado(previo));
    avisar();
  });
}

export function hayDialogoAbierto() {
  return !!actual;
}

export function showConfirm(mensaje, op = {}) {
  return abrir({
    clase: "confirmar",
    mensaje,
    titulo: op.titulo || (op.soloOk ? "Aviso" : "Confirmar"),
    ok: op.ok || (op.soloOk ? "Entendido" : "Confirmar"),
    cancel: op.cancel || "Cancelar",
    peligro: !!op.peligro,
    soloOk: !!op.soloOk,
  });
}

export async function showAlert(mensaje, titulo) {
  await showConfirm(mensaje, { titulo, soloOk: true });
}

export function showPrompt(mensaje, op = {}) {
  return abrir({
    clase: "pedir",
    mensaje,
    titulo: op.titulo || "Ingresá un valor",
    ok: op.ok || "Guardar",
    cancel: "Cancelar",
    valor: op.valor ?? "",
    monto: !!op.monto,
    hint: op.hint || "",
  });
}

// A confirmation with radio choices: the chosen value, or null.
export function showElegir(mensaje, opciones, op = {}) {
  return abrir({
    clase: "elegir",
    mensaje,
    titulo: op.titulo || "Confirmar",
    ok: op.ok || "Confirmar",
    cancel: op.cancel || "Cancelar",
    peligro: !!op.peligro,
    opciones: opciones || [],
    valor: op.valor ?? (opciones && opciones[0] ? opciones[0].valor : null),
  });
}

function CuerpoPedir({ d, valorRef }) {
  const ref = useRef(null);
  const [valor, setValor] = useState(d.monto ? fmtMilesInput(d.valor) : d.valor);
  valorRef.current = valor;
  // Keys typed before the delayed selection are kept: selecting then would
  // let the next key replace them.
  const escribio = useRef(false);
  useEffect(() => {
    escribio.current = false;
    const t = setTimeout(() => {
      if (ref.current) {
        ref.current.focus();
        if (!escribio.current) ref.current.select();
      }
    }, 40);
    return () => clearTimeout(t);
  }, [d.serie]);
  const alEscribir = (e) => {
    escribio.current = true;
    const v = d.monto ? fmtMilesInput(e.currentTarget.value) : e.currentTarget.value;
    if (d.monto) e.currentTarget.value = v;
    setValor(v);
  };
  return html`<div class="campo">
    <input ref=${ref} id="dlg-valor" class=${"input" + (d.monto ? " monto" : "")} value=${valor}
      aria-labelledby="dlg-texto" aria-describedby=${d.hint ? "dlg-hint" : undefined}
      inputmode=${d.monto ? "decimal" : "text"} onInput=${alEscribir} autocomplete="off" />
    ${d.hint && html`<div class="hint" id="dlg-hint">${d.hint}</div>`}
  </div>`;
}

function CuerpoElegir({ d, valorRef }) {
  const [valor, setValor] = useState(d.valor);
  valorRef.current = valor;
  return html`<div class="radios" role="radiogroup">${d.opciones.map((o) => html`<label
      class=${"radio" + (valor === o.valor ? " elegido" : "")}>
      <input type="radio" name=${"dlg-op-" + d.serie} value=${o.valor} checked=${valor === o.valor}
        onChange=${() => setValor(o.valor)} />
      <${TextoRico} mensaje=${o.etiqueta} />
    </label>`)}</div>`;
}

export function DialogoConfirmar() {
  const [, forzar] = useState(0);
  const okRef = useRef(null);
  const valorRef = useRef(null);
  useEffect(() => {
    const f = () => forzar((n) => n + 1);
    oyentesDialogo.add(f);
    return () => oyentesDialogo.delete(f);
  }, []);
  const d = actual;
  const serie = d ? d.serie : 0;

  const aceptar = () => {
    if (!actual) return;
    if (actual.clase === "confirmar") cerrarCon(true);
    else cerrarCon(valorRef.current ?? (actual.clase === "pedir" ? "" : null));
  };
  const cancelar = () => actual && cerrarCon(cancelado(actual));

  useEffect(() => {
    if (!d) return undefined;
    const t = d.clase === "pedir" ? null : setTimeout(() => okRef.current && okRef.current.focus(), 40);
    // The dialog's own keys; removed when it closes.
    const teclas = (e) => {
      if (e.key === "Escape") {
        e.preventDefault();
        e.stopImmediatePropagation();
        cancelar();
      } else if (e.key === "Enter" && !e.isComposing) {
        e.preventDefault();
        e.stopImmediatePropagation();
        aceptar();
      }
    };
    window.addEventListener("keydown", teclas, true);
    return () => {
      clearTimeout(t);
      window.removeEventListener("keydown", teclas, true);
    };
  }, [serie]);

  if (!d) return null;
  return html`<${CajaConfirmar} d=${d} serie=${serie} okRef=${okRef} valorRef=${valorRef} aceptar=${aceptar}
    cancelar=${cancelar} />`;
}

// The box itself, drawn only while a dialog is open: it keeps the focus and
// gives it back when it closes. An alert or a dangerous question is an
// "alertdialog": a screen reader reads its message at once.
function CajaConfirmar({ d, serie, okRef, valorRef, aceptar, cancelar }) {
  const caja = useRef(null);
  usarDialogoModal(caja);
  const clic = (e) => {
    if (e.target === e.currentTarget) cancelar();
  };
  const alerta = d.clase === "confirmar" && (d.soloOk || d.peligro);
  return html`<div class="velo velo-confirmar" onMouseDown=${clic}>
    <div class="dialogo" id="dlg-confirmar" ref=${caja} role=${alerta ? "alertdialog" : "dialog"} aria-modal="true"
      aria-labelledby="dlg-titulo" aria-describedby="dlg-texto">
      <div class="dialogo-cab"><h2 class="dialogo-titulo" id="dlg-titulo">${d.titulo}</h2></div>
      <div class="dialogo-cuerpo" id="dlg-mensaje">
        <div id="dlg-texto"><${TextoRico} mensaje=${d.mensaje} /></div>
        ${d.clase === "pedir" && html`<${CuerpoPedir} key=${serie} d=${d} valorRef=${valorRef} />`}
        ${d.clase === "elegir" && html`<${CuerpoElegir} key=${serie} d=${d} valorRef=${valorRef} />`}
      </div>
      <div class="dialogo-pie">
        ${!d.soloOk && html`<button class="btn" id="dlg-cancel" onClick=${cancelar}>${d.cancel}</button>`}
        <button ref=${okRef} id="dlg-ok" class=${"btn " + (d.peligro ? "btn-peligro" : "btn-primario")}
          onClick=${aceptar}>${d.ok}</button>
      </div>
    </div>
  </div>`;
}
