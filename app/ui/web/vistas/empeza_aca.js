// "Empezá acá": the six milestones of a household's configuration, as the
// core computes them from the data, with their live figures and the buttons
// that lead to the screens that complete them.
import { html, useEffect, useState } from "../vendor/preact-htm.mjs";
import { TextoRico } from "../dialogos.js";
import { goTo, irATabLqv, usarEstado } from "../estado.js";
import { openForm } from "../formulario.js";
import { operar } from "../nucleo.js";
import { CabeceraVista, registrarVista } from "./registro.js";
import { cargarHoja } from "../hoja_estilos.js";

const cargarEstilos = () => cargarHoja("./guia_estilos.css");

const RECURRENTE = { frecuencia: "Todos los meses" };

// What each button does; the ones that change the document answer the view.
const ACCIONES = {
  cuentas: () => goTo("cuentas"),
  solo: () => operar("guiaModoFamilia", { modo: "solo" }),
  familia: async () => {
    const vm = await operar("guiaModoFamilia", { modo: "familia" });
    goTo("miembros");
    return vm;
  },
  cambiarModo: () => operar("guiaModoFamilia", { modo: null }),
  ingreso: () => openForm("ingreso", null, null, RECURRENTE),
  gasto: () => openForm("gasto", null, null, RECURRENTE),
  plantillas: () => goTo("plantillas"),
  deuda: () => irATabLqv("deudas"),
  sinDeudas: () => operar("guiaDeudasResueltas", { valor: true }),
  cargarDeuda: () => operar("guiaDeudasResueltas", { valor: false }),
  proyectos: () => goTo("proyectos"),
};

function Hito({ h, correr }) {
  const tipId = "hito-tip-" + h.n;
  return html`<article class=${"hito" + (h.hecho ? " hecho" : "")} data-hito=${h.n} data-hecho=${h.hecho ? "1" : "0"}
      aria-label=${h.titulo + (h.hecho ? " — completo" : "")}>
    <div class="hito-circulo" aria-hidden="true">${h.hecho ? "✓" : h.n}</div>
    <div>
      <div class="hito-cab">
        <h3 class="hito-titulo">${h.titulo}</h3>
        <span class="hito-tag" tabindex="0" aria-describedby=${tipId}>${h.tag}
          <span class="hito-tip" role="tooltip" id=${tipId}>${h.tip}</span></span>
        <span class="hito-tiempo">${h.tiempo}</span>
      </div>
      <p class="hito-desc">${h.descripcion}</p>
      ${h.figura && html`<div class="hito-figura"><${TextoRico} mensaje=${h.figura} /></div>`}
      <div class="hito-botones">${h.botones.map((b) => html`<button type="button"
        class=${"btn" + (b.primario ? " btn-primario" : "")} data-accion=${b.accion}
        onClick=${() => correr(b.accion)}>${b.texto}</button>`)}</div>
    </div>
  </article>`;
}

function EmpezaAca() {
  cargarEstilos();
  const e = usarEstado();
  const [vm, setVm] = useState(null);
  useEffect(() => {
    let vivo = true;
    operar("vistaEmpezaAca").then((r) => vivo && r && setVm(r));
    return () => { vivo = false; };
  }, [e.revision]);
  const correr = async (accion) => {
    const f = ACCIONES[accion];
    if (!f) return;
    const r = await f();
    if (r && r.tramos) setVm(r);
  };
  if (!vm) return html`<section class="vista" data-vista="empeza-aca"><${CabeceraVista} titulo="Empezá acá" /></section>`;
  return html`<section class="vista" data-vista="empeza-aca">
    <${CabeceraVista} titulo=${vm.titulo} />
    <p class="empeza-lead">${vm.lead}</p>
    <div class="empeza-progreso">
      <div class="empeza-barra" role="progressbar" aria-label="Progreso de la guía" aria-valuemin="0" aria-valuemax="100"
        aria-valuenow=${vm.pct}><span style=${{ width: vm.pct + "%" }}></span></div>
      <span class="empeza-cuenta" id="empeza-progreso">${vm.progreso}</span>
    </div>
    ${vm.completo && html`<div class="nota-info empeza-completo" id="empeza-completo"><${TextoRico} mensaje=${vm.completo} /></div>`}
    ${vm.tramos.map((t) => html`<section class="empeza-tramo" data-tramo=${t.numero} key=${t.numero}>
      <div class="empeza-tramo-cab">
        <div class="empeza-tramo-num">${t.etiqueta}</div>
        <h2 class="empeza-tramo-titulo">${t.titulo}</h2>
        <p class="empeza-tramo-sub">${t.sub}</p>
      </div>
      <div class="empeza-hitos">${t.hitos.map((h) => html`<${Hito} key=${h.n} h=${h} correr=${correr} />`)}</div>
    </section>`)}
  </section>`;
}

registrarVista("empeza-aca", EmpezaAca);
