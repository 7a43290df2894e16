// A date field that reads and writes dd/mm/aaaa whatever the browser's
// language (the native one follows the browser: mm/dd/yyyy in English).
// The value stays ISO (AAAA-MM-DD) for the core. Typing is masked (the
// slashes come by themselves), an ISO text pasted is read as it is, and a
// calendar opens from the button or with Alt+↓, driven by the keyboard.
import { html, useEffect, useRef, useState } from "./vendor/preact-htm.mjs";
import { Icono } from "./iconos.js";
import { cargarHoja } from "./hoja_estilos.js";

const MESES = ["enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre",
  "octubre", "noviembre", "diciembre"];
const DIAS = [["lu", "lunes"], ["ma", "martes"], ["mi", "miércoles"], ["ju", "jueves"], ["vi", "viernes"],
  ["sá", "sábado"], ["do", "domingo"]];

const dos = (n) => String(n).padStart(2, "0");
const aIso = (a, m, d) => `${String(a).padStart(4, "0")}-${dos(m)}-${dos(d)}`;
const diasDelMes = (a, m) => new Date(Date.UTC(a, m, 0)).getUTCDate();
const esFecha = (a, m, d) => a >= 1 && m >= 1 && m <= 12 && d >= 1 && d <= diasDelMes(a, m);
const partes = (iso) => iso.split("-").map(Number);
const esIso = (v) => /^\d{4}-\d{2}-\d{2}$/.test(v || "");

export function isoATexto(iso) {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(iso || "");
  return m ? `${m[3]}/${m[2]}/${m[1]}` : "";
}

// The ISO date a typed text names: "" when empty, null when it is no date.
// dd/mm/aaaa (also with dots or dashes, and two-digit years) or AAAA-MM-DD.
export function textoAIso(texto) {
  const t = (texto || "").trim();
  if (!t) return "";
  let m = /^(\d{4})-(\d{1,2})-(\d{1,2})$/.exec(t);
  if (m) return esFecha(+m[1], +m[2], +m[3]) ? aIso(+m[1], +m[2], +m[3]) : null;
  m = /^(\d{1,2})[/.-](\d{1,2})[/.-](\d{2}|\d{4})$/.exec(t);
  if (!m) return null;
  const anio = m[3].length === 2 ? 2000 + +m[3] : +m[3];
  return esFecha(anio, +m[2], +m[1]) ? aIso(anio, +m[2], +m[1]) : null;
}

// The mask: day, month and year as digits, joined by slashes. Digits typed
// without separators are cut 2 + 2 + 4; a slash comes after a full day or
// month unless the user is deleting it.
export function enmascarar(texto, borrando) {
  if (/^\d{4}-/.test(texto)) return texto.slice(0, 10);
  const cortes = texto.split(/[/.\-\s]+/);
  let seg;
  if (cortes.length === 1) {
    const d = cortes[0].replace(/\D/g, "").slice(0, 8);
    seg = [d.slice(0, 2), d.length > 2 ? d.slice(2, 4) : undefined, d.length > 4 ? d.slice(4) : undefined];
  } else {
    const limpio = (s, n) => (s === undefined ? undefined : s.replace(/\D/g, "").slice(0, n));
    seg = [limpio(cortes[0], 2), limpio(cortes[1], 2), limpio(cortes.slice(2).join(""), 4) || (cortes.length > 2 ? "" : undefined)];
  }
  let r = seg[0];
  if (seg[1] !== undefined || (seg[0].length === 2 && !borrando)) r += "/" + (seg[1] || "");
  if (seg[2] !== undefined || (seg[1] !== undefined && seg[1].length === 2 && !borrando)) r += "/" + (seg[2] || "");
  return r;
}

function hoyIso() {
  const h = new Date();
  return aIso(h.getFullYear(), h.getMonth() + 1, h.getDate());
}

function sumarDias(iso, n) {
  const [a, m, d] = partes(iso);
  const f = new Date(Date.UTC(a, m - 1, d + n));
  return aIso(f.getUTCFullYear(), f.getUTCMonth() + 1, f.getUTCDate());
}

function sumarMeses(iso, n) {
  const [a, m, d] = partes(iso);
  const total = a * 12 + (m - 1) + n;
  const na = Math.floor(total / 12), nm = (total % 12) + 1;
  return aIso(na, nm, Math.min(d, diasDelMes(na, nm)));
}

// Monday first, as calendars are printed here.
const diaSemana = (iso) => (new Date(Date.UTC(...partes(iso).map((x, i) => (i === 1 ? x - 1 : x)))).getUTCDay() + 6) % 7;

function semanasDelMes(a, m) {
  const celdas = Array(diaSemana(aIso(a, m, 1))).fill(null);
  for (let d = 1; d <= diasDelMes(a, m); d++) celdas.push(aIso(a, m, d));
  while (celdas.length % 7) celdas.push(null);
  const semanas = [];
  for (let i = 0; i < celdas.length; i += 7) semanas.push(celdas.slice(i, i + 7));
  return semanas;
}

const nombreLargo = (iso) => {
  const [a, m, d] = partes(iso);
  return `${DIAS[diaSemana(iso)][1]} ${d} de ${MESES[m - 1]} de ${a}`;
};

const TECLAS = {
  ArrowLeft: (f) => sumarDias(f, -1),
  ArrowRight: (f) => sumarDias(f, 1),
  ArrowUp: (f) => sumarDias(f, -7),
  ArrowDown: (f) => sumarDias(f, 7),
  Home: (f) => sumarDias(f, -diaSemana(f)),
  End: (f) => sumarDias(f, 6 - diaSemana(f)),
  PageUp: (f, e) => sumarMeses(f, e.shiftKey ? -12 : -1),
  PageDown: (f, e) => sumarMeses(f, e.shiftKey ? 12 : 1),
};

function Calendario({ id, valor, elegir, cerrar }) {
  const [foco, setFoco] = useState(valor || hoyIso());
  const caja = useRef(null);
  const [a, m] = partes(foco);
  const hoy = hoyIso();
  useEffect(() => {
    const b = caja.current && caja.current.querySelector(`[data-dia="${foco}"]`);
    if (b) b.focus();
  }, [foco]);
  useEffect(() => {
    if (caja.current && caja.current.scrollIntoView) caja.current.scrollIntoView({ block: "nearest" });
  }, []);
  const teclas = (e) => {
    if (e.key === "Escape") {
      e.preventDefault(); e.stopPropagation(); cerrar(true);
    } else if (TECLAS[e.key] && e.target.dataset && e.target.dataset.dia) {
      e.preventDefault(); setFoco(TECLAS[e.key](foco, e));
    }
  };
  const titulo = id + "-cal-titulo";
  return html`<div class="calendario" ref=${caja} role="dialog" aria-modal="false" aria-labelledby=${titulo}
    onKeyDown=${teclas}>
    <div class="cal-cabecera">
      <button type="button" class="btn-icono" aria-label="Mes anterior" onClick=${() => setFoco(sumarMeses(foco, -1))}>
        <${Icono} nombre="chevron-left" tam=${16} /></button>
      <span class="cal-titulo" id=${titulo} aria-live="polite">${MESES[m - 1][0].toUpperCase() + MESES[m - 1].slice(1)} ${a}</span>
      <button type="button" class="btn-icono" aria-label="Mes siguiente" onClick=${() => setFoco(sumarMeses(foco, 1))}>
        <${Icono} nombre="chevron-right" tam=${16} /></button>
    </div>
    <table role="grid" aria-labelledby=${titulo}>
      <thead><tr>${DIAS.map(([c, largo]) => html`<th scope="col" abbr=${largo}>${c}</th>`)}</tr></thead>
      <tbody>${semanasDelMes(a, m).map((semana) => html`<tr>${semana.map((dia) => (dia
        ? html`<td aria-selected=${dia === valor ? "true" : "false"}><button type="button" data-dia=${dia}
            tabindex=${dia === foco ? 0 : -1} aria-label=${nombreLargo(dia)} aria-current=${dia === hoy ? "date" : undefined}
            class=${(dia === valor ? "elegido" : "") + (dia === hoy ? " hoy" : "")}
            onClick=${() => elegir(dia)}>${partes(dia)[2]}</button></td>`
        : html`<td></td>`))}</tr>`)}</tbody>
    </table>
  </div>`;
}

// `alCambiar(iso)` gets the ISO date once the text names one and "" when
// the field is left empty. A field left with no date in it says so under it;
// in a form (`pasarInvalida`) the text itself goes on too, so the core
// refuses it instead of keeping an older value.
export function CampoFecha({ id, valor, alCambiar, clase = "input", etiqueta, autoRef, pasarInvalida = true }) {
  cargarHoja("./campo_fecha_estilos.css");
  const [texto, setTexto] = useState(isoATexto(valor));
  const [abierto, setAbierto] = useState(false);
  const [invalido, setInvalido] = useState(false);
  const entrada = useRef(null);
  const envoltura = useRef(null);
  // A date set from outside (the core, a reset) shows; a text of the user's
  // that went on as it is stays as typed.
  useEffect(() => {
    if ((!valor || esIso(valor)) && textoAIso(texto) !== (valor || "")) setTexto(isoATexto(valor));
  }, [valor]);
  useEffect(() => {
    if (!abierto) return undefined;
    const fuera = (e) => { if (envoltura.current && !envoltura.current.contains(e.target)) setAbierto(false); };
    document.addEventListener("mousedown", fuera);
    return () => document.removeEventListener("mousedown", fuera);
  }, [abierto]);

  const escribir = (e) => {
    const borrando = (e.inputType || "").startsWith("delete");
    let v = enmascarar(e.currentTarget.value, borrando);
    // Only a whole date goes on while typing: an emptied field waits for
    // the user to leave it, so a redraw meanwhile cannot refill it. A
    // pasted ISO date shows the way the field writes dates.
    const iso = textoAIso(v);
    if (iso && v.includes("-")) v = isoATexto(iso);
    e.currentTarget.value = v;
    setTexto(v);
    if (iso) { setInvalido(false); if (iso !== valor) alCambiar(iso); }
  };
  const salir = (e) => {
    // Moving into the field's own calendar is not leaving it.
    const a = e && e.relatedTarget;
    if (a && a.closest && a.closest(".calendario") && envoltura.current.contains(a)) return;
    const iso = textoAIso(texto);
    setInvalido(iso === null);
    if (iso === null) { if (pasarInvalida) alCambiar(texto); }
    else if (iso) setTexto(isoATexto(iso));
    else if (valor) alCambiar("");
  };
  const cerrar = (devolverFoco) => {
    setAbierto(false);
    if (devolverFoco && entrada.current) entrada.current.focus();
  };
  const elegir = (iso) => {
    setTexto(isoATexto(iso)); setInvalido(false); alCambiar(iso); cerrar(true);
  };
  const teclas = (e) => {
    if (e.altKey && e.key === "ArrowDown") { e.preventDefault(); setAbierto(true); }
    // Escape closes an open calendar, never the dialog around the field.
    else if (e.key === "Escape" && abierto) { e.preventDefault(); e.stopPropagation(); cerrar(true); }
  };
  const idError = id + "-error";
  return html`<div class="campo-fecha" ref=${envoltura}>
    <div class="campo-fecha-fila">
      <input id=${id} ref=${(el) => { entrada.current = el; if (autoRef) autoRef.current = el; }}
        class=${clase + (invalido ? " invalido" : "")} type="text" inputmode="numeric" autocomplete="off"
        placeholder="dd/mm/aaaa" maxlength="10" value=${texto} aria-label=${etiqueta}
        aria-invalid=${invalido ? "true" : undefined} aria-describedby=${invalido ? idError : undefined}
        onInput=${escribir} onBlur=${salir} onKeyDown=${teclas} />
      <button type="button" class="btn-icono campo-fecha-boton" id=${id + "-calendario"}
        aria-label="Elegir la fecha en el calendario" aria-haspopup="dialog" aria-expanded=${abierto ? "true" : "false"}
        onClick=${() => setAbierto(!abierto)}><${Icono} nombre="calendar" tam=${16} /></button>
    </div>
    ${invalido && html`<div class="hint campo-fecha-error" id=${idError}>No es una fecha: escribila como dd/mm/aaaa.</div>`}
    ${abierto && html`<${Calendario} id=${id} valor=${textoAIso(texto) || (esIso(valor) ? valor : "")}
      elegir=${elegir} cerrar=${cerrar} />`}
  </div>`;
}
