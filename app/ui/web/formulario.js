// The one creation and edit dialog. Each form is a declarative definition
// (title, icon, fields) plus the core operations that own its record; the
// renderer draws the visible fields, keeps the form state while the user
// types, and the submit step validates and hands the state to the owner.
import { html, useEffect, useLayoutEffect, useRef, useState } from "./vendor/preact-htm.mjs";
import { Icono, catIconName } from "./iconos.js";
import { alCerrarModales, closeAllModals, estado } from "./estado.js";
import { showToast } from "./dialogos.js";
import { fmtMilesInput, fmtMilesInputSigno } from "./montos.js";
import { operar } from "./nucleo.js";
import { CampoNucleo, cargarEstilosFormulario } from "./formularios_campos.js";
import { alEsperarDialogo, teclasFlechas, usarDialogoModal } from "./accesible.js";

const FORMULARIOS = new Map();

// def: {titulo, tituloEditar, icon, iconoLinea?, nombre (for the success notice),
//       campos: [{key, label, type: "text"|"amount"|"amount-signo"|"select"|"segmented", placeholder,
//                 hint, options, default, showWhen(state), autofocus, col: "half"}],
//       crear(state) → Promise<bool created>, editar(id, state) → Promise<bool saved>,
//       borrar(id) → Promise<bool deleted>, hidratar(record) → Promise<state>}
export function registrarFormulario(id, def) {
  FORMULARIOS.set(id, def);
}

let abierto = null; // {id, def, estado, editandoId, serie} or, for core forms, {id, nucleo, vm, …}
let serie = 0;
let abriendo = 0; // forms asked for and not drawn yet
const oyentes = new Set();
const avisar = () => oyentes.forEach((f) => f());

export function closeForm() {
  if (!abierto) return;
  abierto = null;
  avisar();
}
alCerrarModales(closeForm);

function valorInicial(c) {
  return typeof c.default === "function" ? c.default() : c.default ?? "";
}

alEsperarDialogo(() => abriendo > 0);

// Text typed while a form is being asked for (the menu already closed, the
// form not drawn yet) is kept and handed to its first field.
let tecleado = null;
function guardarTecla(e) {
  if (e.ctrlKey || e.metaKey || e.altKey || e.isComposing) return;
  const activo = document.activeElement;
  if (activo && activo !== document.body && activo !== document.documentElement) return;
  if (e.key === "Backspace") tecleado = tecleado.slice(0, -1);
  else if (e.key.length === 1) tecleado += e.key;
  else return;
  e.preventDefault();
  e.stopImmediatePropagation();
}

// openForm(form id, preset type, record to edit, starting values of a new record).
export async function openForm(id, tipo, registro, inicial) {
  closeAllModals();
  abriendo++;
  if (abriendo === 1) {
    tecleado = "";
    window.addEventListener("keydown", guardarTecla, true);
  }
  try {
    await abrir(id, tipo, registro, inicial);
  } finally {
    if (--abriendo === 0) {
      window.removeEventListener("keydown", guardarTecla, true);
      tecleado = null;
    }
  }
}

async function abrir(id, tipo, registro, inicial) {
  if (!FORMULARIOS.has(id)) return abrirNucleo(id, tipo, registro, inicial);
  const def = FORMULARIOS.get(id);
  let st = {};
  for (const c of def.campos) st[c.key] = valorInicial(c);
  if (tipo != null) st.tipo = tipo;
  if (inicial && !registro) Object.assign(st, inicial);
  let editandoId = null;
  if (registro && def.hidratar) {
    editandoId = registro.id;
    st = { ...st, ...(await def.hidratar(registro)) };
  }
  abierto = { id, def, estado: st, editandoId, serie: ++serie };
  const c = def.campos.find((x) => x.autofocus);
  if (c && tecleado && (c.type === "text" || c.type == null || c.type === "amount" || c.type === "amount-signo")) {
    const fmt = c.type === "amount" ? fmtMilesInput : c.type === "amount-signo" ? fmtMilesInputSigno : (v) => v;
    st[c.key] = fmt(String(st[c.key] ?? "") + tecleado);
  }
  avisar();
}

// A form the core defines: it answers the fields, options, values and hints
// for the current state; the record to edit may be given as its id.
async function abrirNucleo(id, tipo, registro, inicial) {
  const editandoId = registro == null ? null : typeof registro === "object" ? registro.id : String(registro);
  const mia = ++serie;
  const vm = await operar("formulario", { form: id, id: editandoId, tipo: tipo ?? null, ...(inicial ? { inicial } : {}) });
  if (!vm || mia !== serie) return;
  // The core may answer another form for the record (a transfer opened as a movement).
  abierto = { id: vm.id || id, nucleo: true, vm, estado: vm.estado || {}, editandoId, serie: mia, pedido: 0, tecleos: 0 };
  const c = (vm.campos || []).find((x) => x.autofocus);
  const escrito = c && tecleado && (c.type === "text" || c.type == null || c.type === "amount");
  if (escrito) {
    const fmt = c.type === "amount" ? (c.signo ? fmtMilesInputSigno : fmtMilesInput) : (v) => v;
    abierto.estado[c.key] = fmt(String(abierto.estado[c.key] ?? "") + tecleado);
    abierto.tecleos++;
  }
  avisar();
  // The core answers the suggestion for what was typed meanwhile.
  if (escrito) refrescarNucleo();
}

// Asks the core for the form again with the state as it is now. An answer
// that arrives after newer typing is dropped: the newer request answers.
async function refrescarNucleo() {
  const f = abierto;
  if (!f || !f.nucleo) return;
  const pedido = ++f.pedido;
  const tecleos = f.tecleos;
  const vm = await operar("formulario", { form: f.id, id: f.editandoId, estado: { ...f.estado } });
  if (!vm || abierto !== f || pedido !== f.pedido || tecleos !== f.tecleos) return;
  f.vm = vm;
  // Into the same object: a keystroke between this answer and the redraw
  // still lands in the state the next request sends.
  Object.assign(f.estado, vm.estado || {});
  avisar();
}

// The first field takes the focus as the form is drawn, before the next
// keystroke is handled, with the caret after any text already in it.
function enfocarAlAbrir(campo) {
  if (!campo) return;
  campo.focus();
  const n = campo.value.length;
  try {
    campo.setSelectionRange(n, n);
  } catch {
    // Only text fields have a caret.
  }
}

function visible(c, st) {
  if (!c.showWhen) return true;
  if (typeof c.showWhen === "function") return !!c.showWhen(st);
  const { field, value, notValue } = c.showWhen;
  return notValue !== undefined ? st[field] !== notValue : st[field] === value;
}

function Campo({ c, st, cambiar, invalido, autoRef }) {
  const id = "f-" + c.key;
  const ref = c.autofocus ? autoRef : undefined;
  let control;
  if (c.type === "amount" || c.type === "amount-signo") {
    const fmt = c.type === "amount" ? fmtMilesInput : fmtMilesInputSigno;
    control = html`<input id=${id} ref=${ref} class=${"input monto" + (invalido ? " invalido" : "")}
      inputmode="decimal" placeholder=${c.placeholder || ""} value=${st[c.key] ?? ""} autocomplete="off"
      onInput=${(e) => { const v = fmt(e.currentTarget.value); e.currentTarget.value = v; cambiar(c.key, v); }} />`;
  } else if (c.type === "select") {
    const ops = typeof c.options === "function" ? c.options(st) : c.options || [];
    control = html`<select id=${id} class="input" value=${st[c.key]}
      onChange=${(e) => cambiar(c.key, e.currentTarget.value, c.rerenderOnChange)}>
      ${ops.map((o) => (typeof o === "string" ? html`<option value=${o}>${o}</option>`
        : html`<option value=${o.value}>${o.label}</option>`))}
    </select>`;
  } else if (c.type === "color") {
    control = html`<div class="colores" id=${id} role="radiogroup" aria-label=${c.label} onKeyDown=${teclasFlechas}
      style=${{ display: "flex", gap: "8px", flexWrap: "wrap" }}>${(c.options || []).map((o) => html`<button
      type="button" role="radio" aria-checked=${st[c.key] === o ? "true" : "false"} aria-label=${o} title=${o}
      data-color=${o} onClick=${() => cambiar(c.key, o, true)} style=${{ width: "28px", height: "28px",
        borderRadius: "50%", background: o, cursor: "pointer",
        border: st[c.key] === o ? "3px solid var(--text)" : "2px solid var(--border)" }}></button>`)}</div>`;
  } else if (c.type === "segmented") {
    control = html`<div class="segmentado" id=${id} role="radiogroup" aria-labelledby=${id + "-rotulo"}
      onKeyDown=${teclasFlechas}>${(c.options || []).map((o) => html`<button type="button" role="radio"
      aria-checked=${st[c.key] === o ? "true" : "false"} class=${st[c.key] === o ? "activo" : ""}
      onClick=${() => cambiar(c.key, o, true)}>${o}</button>`)}</div>`;
  } else {
    control = html`<input id=${id} ref=${ref} class=${"input" + (invalido ? " invalido" : "")}
      placeholder=${c.placeholder || ""} value=${st[c.key] ?? ""} autocomplete="off" maxlength=${c.maxlength}
      onInput=${(e) => cambiar(c.key, e.currentTarget.value)} />`;
  }
  return html`<div class="campo" data-campo=${c.key}>
    <label for=${id} id=${id + "-rotulo"}>${c.label}</label>
    ${control}
    ${c.hint && html`<div class="hint">${c.hint}</div>`}
  </div>`;
}

export function DialogoFormulario() {
  const [, forzar] = useState(0);
  const [invalido, setInvalido] = useState(null);
  const [ocupado, setOcupado] = useState(false);
  const autoRef = useRef(null);
  const caja = useRef(null);
  useEffect(() => {
    const f = () => forzar((n) => n + 1);
    oyentes.add(f);
    return () => oyentes.delete(f);
  }, []);
  const f = abierto;
  const serieActual = f ? f.serie : 0;
  usarDialogoModal(caja, f && !f.nucleo ? f.serie : 0);
  useEffect(() => {
    setInvalido(null);
  }, [serieActual]);
  useLayoutEffect(() => {
    if (f) enfocarAlAbrir(autoRef.current);
  }, [serieActual]);
  if (!f) return null;
  if (f.nucleo) return html`<${DialogoNucleo} key=${f.serie} f=${f} />`;

  const { def } = f;
  const st = f.estado;
  const cambiar = (k, v, redibujar) => {
    st[k] = v;
    if (invalido === k) setInvalido(null);
    if (redibujar) forzar((n) => n + 1);
  };
  const editando = f.editandoId != null;

  const enviar = async (ev) => {
    if (ev) ev.preventDefault();
    if (ocupado || def.pendiente) return;
    // The first name-like field is required.
    const nombre = def.campos.find((c) => c.key === "nombre" || c.key === "concepto");
    if (nombre && !String(st[nombre.key] ?? "").trim()) {
      showToast(nombre.key === "nombre" ? "⚠ Completá el nombre" : "⚠ Completá el concepto");
      setInvalido(nombre.key);
      const campo = document.getElementById("f-" + nombre.key);
      if (campo) campo.focus();
      return;
    }
    setOcupado(true);
    try {
      const esta = abierto;
      const hecho = editando ? await def.editar(f.editandoId, { ...st }) : await def.crear({ ...st });
      // The owner refused: its own notice stays and the form stays open.
      if (!hecho) return;
      showToast(editando ? "✓ Cambios guardados" : "✓ " + def.nombre + (def.femenino ? " creada y guardada" : " creado y guardado"));
      if (abierto === esta) closeForm();
    } finally {
      setOcupado(false);
    }
  };
  // Until the owner answered (its confirmation included) Eliminar and the
  // submit button show disabled: a click meanwhile would do nothing.
  const borrar = async () => {
    if (ocupado) return;
    setOcupado(true);
    try {
      const esta = abierto;
      const borrado = await def.borrar(f.editandoId);
      if (borrado && abierto === esta) closeForm();
    } finally {
      setOcupado(false);
    }
  };

  // Half fields pair up in one row.
  const visibles = def.campos.filter((c) => !c.hidden && visible(c, st));
  const filas = [];
  for (let i = 0; i < visibles.length; i++) {
    const c = visibles[i];
    if (c.col === "half" && visibles[i + 1] && visibles[i + 1].col === "half") {
      filas.push([c, visibles[i + 1]]);
      i++;
    } else filas.push([c]);
  }
  const campo = (c) => html`<${Campo} key=${c.key} c=${c} st=${st} cambiar=${cambiar} invalido=${invalido === c.key}
    autoRef=${autoRef} />`;
  const clicFuera = (e) => {
    if (e.target === e.currentTarget) closeForm();
  };
  const titulo = editando ? def.tituloEditar || def.titulo : def.titulo;
  return html`<div class="velo" onMouseDown=${clicFuera}>
    <div class="dialogo ancho" id="modal-form" ref=${caja} data-form=${f.id} role="dialog" aria-modal="true"
      aria-labelledby="form-titulo"><form class="dialogo-form" onSubmit=${enviar}>
      <div class="dialogo-cab">
        <span class="tile" style=${{ width: "36px", height: "36px", background: "var(--surface-2)", color: "var(--brand)" }}>
          <${Icono} nombre=${def.iconoLinea || catIconName({ icon: def.icon, name: titulo })} tam=${18} /></span>
        <h2 class="dialogo-titulo" id="form-titulo">${titulo}</h2>
        <button type="button" class="btn-icono" title="Cerrar" aria-label="Cerrar" onClick=${closeForm}>
          <${Icono} nombre="x" tam=${18} /></button>
      </div>
      <div class="dialogo-cuerpo">
        ${def.pendiente
          ? html`<div class="marco-vacio" style=${{ minHeight: "160px" }}>Este formulario todavía no está disponible.</div>`
          : filas.map((fila) => (fila.length === 2 ? html`<div class="fila-campos">${fila.map(campo)}</div>` : campo(fila[0])))}
      </div>
      <div class="dialogo-pie">
        ${editando && def.borrar && html`<button type="button" class="btn btn-texto izquierda" id="form-eliminar"
          disabled=${ocupado} onClick=${borrar}><${Icono} nombre="trash" tam=${16} />Eliminar</button>`}
        <button type="button" class="btn" id="form-cancelar" onClick=${closeForm}>Cancelar</button>
        <button type="submit" class="btn btn-primario" id="form-enviar" disabled=${ocupado || def.pendiente}>
          ${editando ? "Guardar cambios" : "Crear"}</button>
      </div>
    </form></div>
  </div>`;
}

// Half fields pair up in one row.
function enFilas(visibles) {
  const filas = [];
  for (let i = 0; i < visibles.length; i++) {
    const c = visibles[i];
    if (c.col === "half" || c.half) {
      const sig = visibles[i + 1];
      if (sig && (sig.col === "half" || sig.half)) {
        filas.push([c, sig]);
        i++;
        continue;
      }
    }
    filas.push([c]);
  }
  return filas;
}

function DialogoNucleo({ f }) {
  const [invalido, setInvalido] = useState(null);
  const [ocupado, setOcupado] = useState(false);
  const autoRef = useRef(null);
  const caja = useRef(null);
  usarDialogoModal(caja);
  useEffect(() => {
    cargarEstilosFormulario();
  }, []);
  useLayoutEffect(() => {
    enfocarAlAbrir(autoRef.current);
  }, []);
  const { vm } = f;
  const st = f.estado;
  // typing: the value is already drawn by the field itself; the core still
  // answers the suggestion and the hint box for it.
  const cambiar = (k, v, redibujar, tecleo) => {
    f.estado[k] = v;
    f.tecleos++;
    if (invalido === k) setInvalido(null);
    if (redibujar) avisar();
    refrescarNucleo();
    if (!tecleo && !redibujar) avisar();
  };
  const cambiarCategoria = (nombre) => {
    Object.assign(f.estado, { categoria: nombre, _categoriaManual: true, subcategoria: "—" });
    f.tecleos++;
    avisar();
    refrescarNucleo();
  };
  const marcar = (campo) => {
    setInvalido(campo);
    setTimeout(() => {
      const el = document.getElementById("f-" + campo);
      if (el) el.focus();
    }, 0);
  };
  const enviar = async (ev) => {
    if (ev) ev.preventDefault();
    if (ocupado) return;
    setOcupado(true);
    try {
      const r = await operar("enviarFormulario", { form: f.id, id: f.editandoId, estado: { ...f.estado } });
      if (r && r.ok) {
        if (abierto === f) closeForm();
      } else if (r && r.campoError) {
        marcar(r.campoError);
      }
    } finally {
      setOcupado(false);
    }
  };
  // Until the owner answered (its confirmation included) Eliminar and the
  // submit button show disabled: a click meanwhile would do nothing.
  const borrar = async () => {
    if (ocupado) return;
    setOcupado(true);
    try {
      const r = await operar("borrarFormulario", { form: f.id, id: f.editandoId });
      if (r && r.ok && abierto === f) closeForm();
    } finally {
      setOcupado(false);
    }
  };
  const filas = enFilas(vm.campos || []);
  const campo = (c) => html`<${CampoNucleo} key=${c.key} c=${c} st=${st} cambiar=${cambiar}
    cambiarCategoria=${cambiarCategoria} invalido=${invalido === c.key} autoRef=${autoRef} />`;
  const clicFuera = (e) => {
    if (e.target === e.currentTarget) closeForm();
  };
  return html`<div class="velo" onMouseDown=${clicFuera}>
    <div class="dialogo ancho" id="modal-form" ref=${caja} data-form=${f.id} role="dialog" aria-modal="true"
      aria-labelledby="form-titulo"><form class="dialogo-form" onSubmit=${enviar} noValidate>
      <div class="dialogo-cab">
        <span class="tile" style=${{ width: "36px", height: "36px", background: "var(--surface-2)", color: "var(--brand)" }}>
          <${Icono} nombre=${catIconName({ icon: vm.icon, name: vm.titulo })} tam=${18} /></span>
        <h2 class="dialogo-titulo" id="form-titulo">${vm.titulo}</h2>
        <button type="button" class="btn-icono" title="Cerrar" aria-label="Cerrar" onClick=${closeForm}>
          <${Icono} nombre="x" tam=${18} /></button>
      </div>
      <div class="dialogo-cuerpo">
        ${filas.map((fila) => (fila.length === 2
          ? html`<div class="fila-campos" key=${fila[0].key}>${fila.map(campo)}</div>` : campo(fila[0])))}
        ${vm.proyeccion && html`<div class="caja-proyeccion" id="form-proyeccion">
          <${Icono} nombre="calendar" tam=${16} /><span>${vm.proyeccion}</span></div>`}
      </div>
      <div class="dialogo-pie">
        ${vm.eliminar && html`<button type="button" class="btn btn-texto izquierda" id="form-eliminar"
          disabled=${ocupado} onClick=${borrar}><${Icono} nombre="trash" tam=${16} />Eliminar</button>`}
        <button type="button" class="btn" id="form-cancelar" onClick=${closeForm}>Cancelar</button>
        <button type="submit" class="btn btn-primario" id="form-enviar" disabled=${ocupado}>${vm.botonEnviar}</button>
      </div>
    </form></div>
  </div>`;
}

export function formularioAbierto() {
  return abierto ? abierto.id : null;
}

// A form is open or on its way (asked for, the core not answered yet).
export function formularioEnCurso() {
  return abierto != null || abriendo > 0;
}

export { estado };
