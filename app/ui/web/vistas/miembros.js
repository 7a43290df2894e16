// "Miembros de la familia": the members from the core's view model and the
// member form (name and colour); deleting asks in the core.
import { html, useEffect, useState } from "../vendor/preact-htm.mjs";
import { Icono } from "../iconos.js";
import { TextoRico } from "../dialogos.js";
import { openForm, registrarFormulario } from "../formulario.js";
import { LARGO_NOMBRE } from "../formularios_campos.js";
import { usarEstado } from "../estado.js";
import { operar } from "../nucleo.js";
import { CabeceraVista, registrarVista } from "./registro.js";

// The member palette (the core's), first colour first.
const PALETA = ["#5C77A8", "#C77C5C", "#5CC4A0", "#A85C9E", "#C4A85C", "#7C5CC4", "#5CA8C4", "#C45C77"];
const hecho = (r) => !!(r && typeof r === "object" && r.ok === true);

registrarFormulario("titular", {
  titulo: "Nuevo miembro",
  tituloEditar: "Editar miembro",
  icon: "👤",
  nombre: "Miembro",
  campos: [
    { key: "nombre", label: "Nombre", type: "text", autofocus: true, placeholder: "Ej: Loru, Juan, hijo", maxlength: LARGO_NOMBRE,
      hint: "Cómo identificás a esta persona en los gastos e ingresos." },
    { key: "color", label: "Color", type: "color", options: PALETA, default: PALETA[1] },
  ],
  async hidratar(registro) {
    const r = await operar("hidratarFormTitular", { id: registro.id });
    return r ? { nombre: r.nombre ?? "", color: r.color ?? PALETA[0] } : {};
  },
  async crear(st) {
    return hecho(await operar("crearTitular", { nombre: st.nombre ?? "", color: st.color ?? "" }));
  },
  async editar(id, st) {
    return hecho(await operar("editarTitular", { id, nombre: st.nombre ?? "", color: st.color ?? "" }));
  },
  async borrar(id) {
    return hecho(await operar("borrarTitular", { id }));
  },
});

// Relative luminance of a "#RRGGBB" colour (WCAG).
function luminancia(hex) {
  const m = /^#?([0-9a-f]{6})$/i.exec(String(hex || ""));
  if (!m) return 0;
  const c = [0, 2, 4].map((i) => parseInt(m[1].slice(i, i + 2), 16) / 255)
    .map((v) => (v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4));
  return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
}

// The initials in white or in black, whichever reads better on the member's
// colour (one of the two always reaches 4.5:1).
export function tintaSobre(fondo) {
  const l = luminancia(fondo);
  return 1.05 / (l + 0.05) >= (l + 0.05) / 0.05 ? "#fff" : "#000";
}

export function Avatar({ color, iniciales, tam = 36 }) {
  return html`<span class="avatar" aria-hidden="true"
    style=${{ width: tam + "px", height: tam + "px", background: color, color: tintaSobre(color) }}>${iniciales}</span>`;
}

function FilaMiembro({ m }) {
  const abrir = () => openForm("titular", null, { id: m.id });
  return html`<div class="lista-fila" role="button" tabindex="0" data-miembro=${m.nombre} onClick=${abrir}
    onKeyDown=${(e) => { if (e.key === "Enter" || e.key === " ") { e.preventDefault(); abrir(); } }}>
    <${Avatar} color=${m.color} iniciales=${m.iniciales} />
    <span class="lista-textos">
      <span class="lista-nombre">${m.nombre}</span>
      <span class="lista-meta">${m.meta}</span>
    </span>
    <span title="Editar"><${Icono} nombre="edit" tam=${16} /></span>
  </div>`;
}

function Miembros() {
  const e = usarEstado();
  const [vm, setVm] = useState(null);
  useEffect(() => {
    let vivo = true;
    operar("vistaMiembros").then((r) => vivo && setVm(r || null));
    return () => { vivo = false; };
  }, [e.revision]);
  const filas = (vm && vm.filas) || [];
  return html`<section class="vista" data-vista="miembros">
    <${CabeceraVista} titulo="Miembros de la familia" sub=${vm ? vm.subtitulo : ""}>
      <button class="btn btn-primario" id="btn-nuevo-miembro" onClick=${() => openForm("titular")}>
        <${Icono} nombre="plus" tam=${16} />${vm ? vm.botonNuevo : "Nuevo miembro"}</button>
    <//>
    <div class="panel lista" id="lista-miembros">${filas.map((m) => html`<${FilaMiembro} key=${m.id} m=${m} />`)}</div>
    ${vm && html`<div class="nota-info" id="miembros-nota"><${TextoRico} mensaje=${vm.nota} /></div>`}
  </section>`;
}

registrarVista("miembros", Miembros);
