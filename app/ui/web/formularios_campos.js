// Fields of the forms the core defines: each field of the view model is
// drawn by its kind; values go back into the form state as the user types
// (amounts reformatted live), and a change asks the core for the form again.
import { html, useEffect, useLayoutEffect, useRef, useState } from "./vendor/preact-htm.mjs";
import { CampoFecha } from "./campo_fecha.js";
import { Icono, catIconName, catTile } from "./iconos.js";
import { fmtMilesInput, fmtMilesInputSigno } from "./montos.js";
import { teclasFlechas } from "./accesible.js";
import { cargarHoja } from "./hoja_estilos.js";

// The dialog's own styles, loaded once from the page's origin.
export function cargarEstilosFormulario() {
  if (typeof document === "undefined") return;
  cargarHoja("./formularios_estilos.css");
}

function Select({ id, c, valor, cambiar }) {
  const ops = c.options || [];
  return html`<select id=${id} class="input" value=${valor ?? ""}
    onChange=${(e) => cambiar(c.key, e.currentTarget.value, true)}>
    ${ops.map((o) => html`<option value=${o.value} disabled=${o.separador} class=${o.separador ? "separador" : ""}
      selected=${!o.separador && o.value === valor}>${o.label}</option>`)}
  </select>`;
}

function FechaHoy({ id, c, valor, cambiar }) {
  const [abierta, setAbierta] = useState(false);
  useEffect(() => {
    const el = abierta && document.getElementById(id);
    if (el) el.focus();
  }, [abierta]);
  return html`<div class="fecha-hoy">
    <span class="fecha-etiqueta" id=${id + "-etiqueta"}>${c.etiquetaFecha}</span>
    <a href="#" class="enlace" id=${id + "-otra"} onClick=${(e) => { e.preventDefault(); setAbierta(!abierta); }}>otra fecha</a>
    ${abierta && html`<${CampoFecha} id=${id} valor=${valor} etiqueta=${c.label || "Fecha"}
      alCambiar=${(v) => cambiar(c.key, v, true)} />`}
  </div>`;
}

function ChipCategoria({ id, c, valor, cambiarCategoria }) {
  const [eligiendo, setEligiendo] = useState(false);
  if (eligiendo) {
    return html`<select id=${id} class="input" value=${valor || ""}
      onChange=${(e) => { setEligiendo(false); cambiarCategoria(e.currentTarget.value); }}
      onBlur=${() => setEligiendo(false)}>
      ${(c.categorias || []).map((n) => html`<option value=${n} selected=${n === valor}>${n}</option>`)}
    </select>`;
  }
  const chip = c.chip;
  return html`<button type="button" id=${id} class="chip-categoria" onClick=${() => setEligiendo(true)}>
    ${chip ? catTile(chip, 24) : html`<${Icono} nombre="tag" tam=${16} />`}
    <span class="chip-nombre">${chip ? chip.name : "Sin categoría"}</span>
    <span class="chip-cambiar">cambiar</span>
  </button>`;
}

// The core's bounds for what the page's own inputs take (names, descriptions);
// the core refuses longer texts on every path anyway.
export const LARGO_NOMBRE = 80;
export const LARGO_DESCRIPCION = 500;

function Sublista({ id, c, valor, cambiar }) {
  const filas = Array.isArray(valor) ? valor : [];
  // The row just added takes the focus as it is drawn, before the next key
  // arrives: a timer would let keys typed right after the click get lost.
  const foco = useRef(null);
  useLayoutEffect(() => {
    if (foco.current == null) return;
    const el = document.getElementById(id + "-" + foco.current);
    foco.current = null;
    if (el) el.focus();
  });
  const poner = (lista, nueva) => {
    foco.current = nueva ?? null;
    cambiar(c.key, lista, false);
  };
  return html`<div class="sublista" id=${id}>
    ${filas.length === 0 && html`<div class="hint">Sin subcategorías todavía.</div>`}
    ${filas.map((t, i) => html`<div class="sublista-fila" key=${i}>
      <input id=${id + "-" + i} class="input" value=${t} placeholder=${c.placeholderFila || ""} maxlength=${c.maxlength}
        onInput=${(e) => { const l = [...filas]; l[i] = e.currentTarget.value; cambiar(c.key, l, false, true); }} />
      <button type="button" class="btn-icono" title="Quitar" aria-label="Quitar"
        onClick=${() => poner(filas.filter((_, j) => j !== i))}><${Icono} nombre="x" tam=${16} /></button>
    </div>`)}
    <button type="button" class="btn btn-chico" onClick=${() => poner([...filas, ""], filas.length)}>
      ${"+ " + (c.addLabel || "Agregar")}</button>
  </div>`;
}

// One field of the core's view model. `cambiar(key, value, redraw, typing)`.
export function CampoNucleo({ c, st, cambiar, cambiarCategoria, invalido, autoRef }) {
  const id = "f-" + c.key;
  const valor = st[c.key];
  const clase = "input" + (invalido ? " invalido" : "");
  let control;
  switch (c.type) {
    case "amount": {
      const fmt = c.signo ? fmtMilesInputSigno : fmtMilesInput;
      control = html`<input id=${id} ref=${c.autofocus ? autoRef : undefined} class=${clase + " monto"}
        inputmode="decimal" placeholder=${c.placeholder || ""} value=${valor ?? ""} autocomplete="off"
        onInput=${(e) => { const v = fmt(e.currentTarget.value); e.currentTarget.value = v; cambiar(c.key, v, false, true); }} />`;
      break;
    }
    case "date":
      control = html`<${CampoFecha} id=${id} clase=${clase} valor=${valor}
        alCambiar=${(v) => cambiar(c.key, v, false)} />`;
      break;
    case "date-hoy":
      control = html`<${FechaHoy} id=${id} c=${c} valor=${valor} cambiar=${cambiar} />`;
      break;
    case "select":
    case "day":
      control = html`<${Select} id=${id} c=${c} valor=${valor} cambiar=${cambiar} />`;
      break;
    case "segmented":
      control = html`<div class="segmentado" id=${id} role="radiogroup" aria-labelledby=${c.label ? id + "-rotulo" : undefined}
        onKeyDown=${teclasFlechas}>${(c.options || []).map((o) => html`<button
        type="button" role="radio" aria-checked=${valor === o.value ? "true" : "false"} class=${valor === o.value ? "activo" : ""}
        onClick=${() => cambiar(c.key, o.value, true)}>${o.label}</button>`)}</div>`;
      break;
    case "emoji":
      control = html`<div class="rejilla-emoji" id=${id}>${(c.options || []).map((o) => html`<button type="button"
        class=${"emoji-op" + (valor === o.value ? " activo" : "")} title=${o.value} data-emoji=${o.value}
        aria-pressed=${valor === o.value ? "true" : "false"}
        onClick=${() => cambiar(c.key, o.value, false)}><${Icono} nombre=${catIconName({ icon: o.value })} tam=${20} /></button>`)}</div>`;
      break;
    case "color":
      control = html`<div class="rejilla-color" id=${id}>${(c.options || []).map((o) => html`<button type="button"
        class=${"color-op" + (valor === o.value ? " activo" : "")} title=${o.value} aria-label=${o.value}
        aria-pressed=${valor === o.value ? "true" : "false"}
        style=${{ background: o.value }} onClick=${() => cambiar(c.key, o.value, false)}></button>`)}</div>`;
      break;
    case "checkbox":
      return html`<label class="campo campo-check" data-campo=${c.key}>
        <input type="checkbox" id=${id} checked=${!!valor} onChange=${(e) => cambiar(c.key, e.currentTarget.checked, false)} />
        ${c.label}</label>`;
    case "sublist":
      control = html`<${Sublista} id=${id} c=${c} valor=${valor} cambiar=${cambiar} />`;
      break;
    case "suggest-categoria":
      control = html`<${ChipCategoria} id=${id} c=${c} valor=${valor} cambiarCategoria=${cambiarCategoria} />`;
      break;
    default:
      control = html`<input id=${id} ref=${c.autofocus ? autoRef : undefined} class=${clase}
        placeholder=${c.placeholder || ""} value=${valor ?? ""} autocomplete="off" maxlength=${c.maxlength}
        onInput=${(e) => cambiar(c.key, e.currentTarget.value, false, true)} />`;
  }
  return html`<div class="campo" data-campo=${c.key}>
    ${c.label && html`<label for=${id} id=${id + "-rotulo"}>${c.label}</label>`}
    ${control}
    ${c.hint && html`<div class="hint">${c.hint}</div>`}
    ${c.aviso && html`<div class="hint aviso-campo" id=${id + "-aviso"} role="status">${c.aviso}</div>`}
  </div>`;
}
