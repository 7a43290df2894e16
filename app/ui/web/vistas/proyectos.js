// "Proyectos": one card per savings project, and the project form. The core
// builds the cards and the form (rows, the live "Total estimado"); the page
// keeps the typed state while the form is open.
import { html, useEffect, useRef, useState } from "../vendor/preact-htm.mjs";
import { Icono } from "../iconos.js";
import { CampoFecha } from "../campo_fecha.js";
import { alCerrarModales, usarEstado } from "../estado.js";
import { fmtMilesInput } from "../montos.js";
import { operar } from "../nucleo.js";
import { CabeceraVista, registrarVista } from "./registro.js";
import { LARGO_NOMBRE } from "../formularios_campos.js";
import { cargarEstilosPanorama } from "../panorama_estilos.js";

let form = null; // {id, st: {emoji, nombre, desde, hasta, rubros}, vm}
let pedido = 0;
const oyentes = new Set();
const avisar = () => oyentes.forEach((f) => f());

function cerrarForm() {
  if (!form) return;
  form = null;
  pedido++;
  avisar();
}
alCerrarModales(cerrarForm);

async function abrirForm(id) {
  const vm = await operar("formProyecto", { id: id || "" });
  if (!vm) return;
  form = {
    id: id || "",
    vm,
    st: { emoji: vm.emoji, nombre: vm.nombre, desde: vm.desde, hasta: vm.hasta, rubros: vm.rubros.map((r) => ({ ...r })) },
  };
  avisar();
}

// The core's view of the typed state (the total), without touching the fields.
async function recalcular() {
  if (!form) return;
  const mio = ++pedido;
  const esta = form;
  const vm = await operar("formProyecto", { id: form.id, form: form.st });
  if (!vm || mio !== pedido || form !== esta) return;
  form.vm = vm;
  avisar();
}

async function guardar() {
  if (!form) return;
  const esta = form;
  const r = await operar("guardarProyecto", { id: form.id, form: form.st });
  if (r && r.ok && form === esta) cerrarForm();
}

async function eliminar() {
  if (!form) return;
  const esta = form;
  const r = await operar("borrarProyecto", { id: form.id });
  if (r && r.ok && form === esta) cerrarForm();
}

function FormProyecto() {
  const [, forzar] = useState(0);
  const nombreRef = useRef(null);
  useEffect(() => {
    const f = () => forzar((n) => n + 1);
    oyentes.add(f);
    return () => oyentes.delete(f);
  }, []);
  const abierto = !!form;
  useEffect(() => {
    if (!abierto) return undefined;
    const t = setTimeout(() => nombreRef.current && nombreRef.current.focus(), 40);
    const teclas = (e) => {
      if (e.key === "Escape") {
        e.preventDefault();
        e.stopImmediatePropagation();
        cerrarForm();
      }
    };
    window.addEventListener("keydown", teclas, true);
    return () => {
      clearTimeout(t);
      window.removeEventListener("keydown", teclas, true);
    };
  }, [abierto]);
  if (!form) return null;
  const { vm, st } = form;
  const cambiar = (c, recalc) => {
    Object.assign(st, c);
    forzar((n) => n + 1);
    if (recalc) recalcular();
  };
  const cambiarRubro = (i, c) => {
    Object.assign(st.rubros[i], c);
    if ("monto" in c) recalcular();
  };
  return html`<div class="velo" onMouseDown=${(e) => { if (e.target === e.currentTarget) cerrarForm(); }}>
    <div class="dialogo ancho" id="proyectoOverlay" role="dialog" aria-modal="true" aria-labelledby="proy-titulo">
      <div class="dialogo-cab">
        <span class="proy-emoji-cab" aria-hidden="true">${st.emoji}</span>
        <h2 class="dialogo-titulo" id="proy-titulo">${vm.titulo}</h2>
        <button type="button" class="btn-icono" title="Cerrar" aria-label="Cerrar" onClick=${cerrarForm}>
          <${Icono} nombre="x" tam=${18} /></button>
      </div>
      <div class="dialogo-cuerpo">
        <div class="campo"><span class="campo-label">Ícono</span>
          <div class="proy-emojis" role="radiogroup" aria-label="Ícono">${vm.emojis.map((e) => html`<button type="button"
            role="radio" aria-checked=${st.emoji === e ? "true" : "false"} class=${"proy-emoji" + (st.emoji === e ? " activo" : "")}
            onClick=${() => cambiar({ emoji: e })}>${e}</button>`)}</div></div>
        <label class="campo"><span class="campo-label">¿Qué querés lograr?</span>
          <input class="input" id="proy-nombre" ref=${nombreRef} value=${st.nombre} maxlength=${LARGO_NOMBRE}
            placeholder="Ej: Viaje a Chapadmalal, Auto nuevo" onInput=${(e) => { st.nombre = e.currentTarget.value; }} /></label>
        <div class="proy-fechas">
          <label class="campo"><span class="campo-label">¿Cuándo arranca?</span>
            <${CampoFecha} id="proy-desde" valor=${st.desde} alCambiar=${(v) => { st.desde = v; }} /></label>
          <label class="campo"><span class="campo-label">¿Cuándo termina?</span>
            <${CampoFecha} id="proy-hasta" valor=${st.hasta} alCambiar=${(v) => { st.hasta = v; }} />
            <small class="lista-meta">Para una compra puntual, poné la misma fecha.</small></label>
        </div>
        <div class="campo"><span class="campo-label">Presupuesto por rubro</span>
          <div id="proy-rubros">${st.rubros.map((r, i) => html`<div class="proy-rubro" data-rubro=${i}>
            <input class="input" aria-label="Rubro" placeholder="Ej: Vuelos, Hotel, Comida" value=${r.nombre} maxlength=${LARGO_NOMBRE}
              onInput=${(e) => cambiarRubro(i, { nombre: e.currentTarget.value })} />
            <input class="input monto" aria-label="Monto del rubro" inputmode="decimal" placeholder="0" value=${r.monto}
              onInput=${(e) => { const v = fmtMilesInput(e.currentTarget.value); e.currentTarget.value = v; cambiarRubro(i, { monto: v }); }} />
            <button type="button" class="btn-icono" title="Quitar" aria-label="Quitar"
              onClick=${() => { st.rubros.splice(i, 1); cambiar({}, true); }}><${Icono} nombre="x" tam=${16} /></button>
          </div>`)}</div>
          <button type="button" class="btn btn-chico" id="proy-agregar-rubro"
            onClick=${() => { st.rubros.push({ nombre: "", monto: "" }); cambiar({}); }}>+ Agregar rubro</button>
          <div class="proy-total" id="proy-total">${vm.total}</div>
        </div>
      </div>
      <div class="dialogo-pie">
        ${vm.eliminar && html`<button type="button" class="btn btn-peligro izquierda" id="proy-eliminar" onClick=${eliminar}>Eliminar</button>`}
        <button type="button" class="btn" onClick=${cerrarForm}>Cancelar</button>
        <button type="button" class="btn btn-primario" id="proy-guardar" onClick=${guardar}>${vm.boton}</button>
      </div>
    </div>
  </div>`;
}

function Tarjeta({ p }) {
  return html`<div class=${"panel proy-tarjeta" + (p.cerrado ? " cerrado" : "")} data-proyecto=${p.nombre}>
    <div class="proy-cab">
      <span class="proy-tile" aria-hidden="true">${p.emoji}</span>
      <span class="proy-titulos"><span class="lista-nombre">${p.nombre}</span>
        <small class="lista-meta">${p.sub}</small></span>
      <span class=${"pill proy-estado " + p.estado} title=${p.ayuda}>${p.etiqueta}</span>
      <button type="button" class="btn btn-chico" data-editar onClick=${() => abrirForm(p.id)}>Editar</button>
    </div>
    <div class="proy-celdas">${p.celdas.map((c) => html`<div class="proy-celda">
      <small class="lista-meta">${c.etiqueta}</small><b class=${c.clase || ""}>${c.valor}</b></div>`)}</div>
    ${p.linea && html`<p class="lista-meta proy-linea">${p.linea}</p>
      <div class="pres-pista"><span style=${{ width: p.pct + "%", background: "var(--ok)" }}></span></div>`}
    ${p.rubros.map((r) => html`<div class="proy-rubro-fila" data-rubro=${r.nombre}>
      <span>${r.nombre}</span>
      <span class="pres-pista"><span style=${{ width: r.pct + "%", background: r.clase === "danger" ? "var(--danger)" : "var(--ok)" }}></span></span>
      <small class=${r.clase === "danger" ? "danger" : "lista-meta"}>${r.texto}</small>
    </div>`)}
    ${p.botonAhorro && html`<button type="button" class="btn btn-chico" data-ahorro
      onClick=${() => operar("registrarAhorro", { id: p.id })}>${p.botonAhorro}</button>`}
  </div>`;
}

function Proyectos() {
  const e = usarEstado();
  const [vm, setVm] = useState(null);
  useEffect(cargarEstilosPanorama, []);
  useEffect(() => {
    let vigente = true;
    operar("vistaProyectos").then((r) => { if (vigente && r) setVm(r); });
    return () => { vigente = false; };
  }, [e.revision]);
  return html`<section class="vista" data-vista="proyectos">
    <${CabeceraVista} titulo="Proyectos" sub=${vm ? vm.subtitulo : ""}>
      <button type="button" class="btn btn-primario" id="btn-nuevo-proyecto" onClick=${() => abrirForm("")}>
        <${Icono} nombre="plus" tam=${16} />Nuevo proyecto</button>
    <//>
    ${vm && vm.vacio && html`<div class="marco-vacio" id="proyectos-vacio"><div>
      <div class="icono-grande"><${Icono} nombre="target" tam=${40} /></div>
      <p><b>${vm.textoVacio.titulo}</b></p><p>${vm.textoVacio.texto}</p>
      <button type="button" class="btn btn-primario" onClick=${() => abrirForm("")}>${vm.textoVacio.boton}</button>
    </div></div>`}
    ${vm && !vm.vacio && html`<div class="proy-lista" id="proyectos-lista">${vm.proyectos.map((p) => html`<${Tarjeta} key=${p.id} p=${p} />`)}</div>`}
    <${FormProyecto} />
  </section>`;
}

registrarVista("proyectos", Proyectos);
