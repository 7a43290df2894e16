// The budget dialog ("Presupuestos del mes"). The page holds the buffer while
// the dialog is open, like a form state; the core draws its rows and sums,
// toggles a category's split, suggests and saves. Nothing is stored before
// "Guardar presupuestos"; closing discards the buffer.
import { html, render, useEffect, useRef, useState } from "./vendor/preact-htm.mjs";
import { Icono, catTile } from "./iconos.js";
import { TextoRico } from "./dialogos.js";
import { alCerrarModales } from "./estado.js";
import { fmtMilesInput } from "./montos.js";
import { operar } from "./nucleo.js";
import { cargarEstilosPanorama } from "./panorama_estilos.js";

let abierto = null; // {buffer, vista}
let pedido = 0;
const oyentes = new Set();
const avisar = () => oyentes.forEach((f) => f());

export function cerrarPresupuestos() {
  if (!abierto) return;
  abierto = null;
  pedido++;
  avisar();
}
alCerrarModales(cerrarPresupuestos);

export async function abrirPresupuestos() {
  cargarEstilosPanorama();
  const r = await operar("abrirPresupuestos");
  if (!r) return;
  abierto = { buffer: r.buffer, vista: r.vista };
  avisar();
}

// Asks the core again for the rows (sums) of the current buffer; a late
// answer never overwrites a newer one or a closed dialog.
async function redibujar(op, args = {}) {
  if (!abierto) return;
  const mio = ++pedido;
  const r = await operar(op, { buffer: abierto.buffer, ...args });
  if (!r || mio !== pedido || !abierto) return;
  if (r.buffer) abierto.buffer = r.buffer;
  abierto.vista = r.vista || r;
  avisar();
}

function entrada(id) {
  const b = abierto.buffer;
  if (!b[id]) b[id] = { monto: "", porSub: false, subs: {} };
  if (!b[id].subs) b[id].subs = {};
  return b[id];
}

async function guardar() {
  if (!abierto) return;
  const buffer = abierto.buffer;
  const r = await operar("guardarPresupuestos", { buffer });
  if (!r || !abierto) return;
  // An amount over the bound: the dialog stays open with that field marked.
  if (r.rechazado) {
    abierto.invalido = { id: r.id, sub: r.sub || null };
    avisar();
    setTimeout(() => {
      const campo = document.querySelector("#dialogo-presupuestos [aria-invalid=true]");
      if (campo) campo.focus();
    }, 0);
    return;
  }
  cerrarPresupuestos();
}

const esInvalido = (id, sub) => !!abierto.invalido && abierto.invalido.id === id && abierto.invalido.sub === sub;

function Fila({ f }) {
  const e = abierto.buffer[f.id] || {};
  const tecleo = (valor, sub) => {
    const v = fmtMilesInput(valor);
    const en = entrada(f.id);
    if (esInvalido(f.id, sub ?? null)) {
      abierto.invalido = null;
      avisar();
    }
    if (sub == null) en.monto = v;
    else en.subs[sub] = v;
    if (sub != null) redibujar("vistaPresupuestos");
    return v;
  };
  return html`<div class="pres-dialogo-cat" data-cat=${f.nombre}>
    <div class="pres-dialogo-fila">
      ${catTile({ name: f.nombre, icon: f.icon }, 30)}
      <span class="lista-nombre">${f.nombre}</span>
      ${f.alternar && html`<button type="button" class="btn-texto btn btn-chico" data-alternar
        aria-expanded=${f.porSub ? "true" : "false"}
        onClick=${() => redibujar("alternarDesglosePresupuesto", { id: f.id })}>${f.alternar}</button>`}
      <span class="pres-dialogo-monto">
        ${f.porSub
          ? html`<span>$ <b data-suma>${f.suma}</b> <small>(suma)</small></span>`
          : html`<span>$</span><input inputmode="decimal" autocomplete="off"
              aria-label=${"Presupuesto de " + f.nombre} data-monto value=${e.monto || ""}
              class=${"input monto" + (esInvalido(f.id, null) ? " invalido" : "")}
              aria-invalid=${esInvalido(f.id, null) ? "true" : "false"}
              onInput=${(ev) => { ev.currentTarget.value = tecleo(ev.currentTarget.value); }} />`}
      </span>
    </div>
    ${f.porSub && f.subs.map((s) => html`<div class="pres-dialogo-fila sub" data-sub=${s.nombre}>
      <span class="pres-sub-nombre">${s.nombre}</span>
      <span class="pres-dialogo-monto"><span>$</span><input inputmode="decimal" autocomplete="off"
        class=${"input monto" + (esInvalido(f.id, s.nombre) ? " invalido" : "")}
        aria-invalid=${esInvalido(f.id, s.nombre) ? "true" : "false"}
        aria-label=${"Presupuesto de " + f.nombre + " › " + s.nombre} value=${(e.subs || {})[s.nombre] || ""}
        onInput=${(ev) => { ev.currentTarget.value = tecleo(ev.currentTarget.value, s.nombre); }} /></span>
    </div>`)}
  </div>`;
}

function DialogoPresupuestos() {
  const [, forzar] = useState(0);
  const primero = useRef(null);
  useEffect(() => {
    const f = () => forzar((n) => n + 1);
    oyentes.add(f);
    return () => oyentes.delete(f);
  }, []);
  const a = abierto;
  useEffect(() => {
    if (!a) return undefined;
    const teclas = (e) => {
      if (e.key === "Escape") {
        e.preventDefault();
        e.stopImmediatePropagation();
        cerrarPresupuestos();
      }
    };
    window.addEventListener("keydown", teclas, true);
    const t = setTimeout(() => {
      const i = primero.current && primero.current.querySelector("input, button");
      if (i) i.focus();
    }, 40);
    return () => {
      clearTimeout(t);
      window.removeEventListener("keydown", teclas, true);
    };
  }, [!!a]);
  if (!a) return null;
  const v = a.vista;
  return html`<div class="velo" onMouseDown=${(e) => { if (e.target === e.currentTarget) cerrarPresupuestos(); }}>
    <div class="dialogo ancho" id="dialogo-presupuestos" role="dialog" aria-modal="true" aria-labelledby="pres-titulo"
      style=${{ width: "min(640px, 94vw)", maxWidth: "none" }}>
      <div class="dialogo-cab">
        <h2 class="dialogo-titulo" id="pres-titulo">${v.titulo}</h2>
        <button type="button" class="btn-icono" title="Cerrar" aria-label="Cerrar" onClick=${cerrarPresupuestos}>
          <${Icono} nombre="x" tam=${18} /></button>
      </div>
      <div class="dialogo-cuerpo" ref=${primero}>
        <div><${TextoRico} mensaje=${v.intro} /></div>
        <div><button type="button" class="btn btn-chico" id="btn-sugerir-presupuestos"
          onClick=${() => redibujar("sugerirPresupuestos")}>✨ Sugerir según mis últimos 3 meses</button></div>
        ${v.vacio && html`<p>${v.vacio}</p>`}
        <div id="pres-filas">${v.filas.map((f) => html`<${Fila} key=${f.id} f=${f} />`)}</div>
      </div>
      <div class="dialogo-pie">
        <button type="button" class="btn" onClick=${cerrarPresupuestos}>Cancelar</button>
        <button type="button" class="btn btn-primario" id="btn-guardar-presupuestos" onClick=${guardar}>Guardar presupuestos</button>
      </div>
    </div>
  </div>`;
}

const capa = document.createElement("div");
capa.id = "capa-presupuestos";
document.body.appendChild(capa);
render(html`<${DialogoPresupuestos} />`, capa);
