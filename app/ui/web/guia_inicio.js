// The first-run guide: ten slides over everything at the first start. Texts,
// rows and the currency list come from the core ("obVista"); each slide's
// answers are saved in the core as the user leaves it with the main button,
// so an interrupted guide keeps what was entered.
import { html, render, useLayoutEffect, useRef, useState } from "./vendor/preact-htm.mjs";
import { TextoRico } from "./dialogos.js";
import { catTile } from "./iconos.js";
import { fmtMilesInput, fmtMilesInputSigno } from "./montos.js";
import { operar } from "./nucleo.js";
import { fijar } from "./estado.js";
import { ganchosArranque, guiaCerrada } from "./arranque.js";
import { usarDialogoModal } from "./accesible.js";
import { cargarHoja } from "./hoja_estilos.js";

const cargarEstilos = () => cargarHoja("./guia_estilos.css");

// {vm, n, nombre, moneda, saldos: {id: texto}, presupuestos: {id: texto},
//  carpeta: {ruta, aviso}, error: "nombre"|"moneda"|null, ocupado}
let g = null;
const oyentes = new Set();
const avisar = () => oyentes.forEach((f) => f());

function valores(filas) {
  return Object.fromEntries(filas.map((f) => [f.id, f.valor]));
}

function tomarVista(vm) {
  g = {
    vm,
    n: Math.min(Math.max(Number(vm.diapositiva) || 0, 0), vm.total - 1),
    nombre: vm.nombre.valor,
    moneda: vm.moneda.valor,
    saldos: valores(vm.saldos.filas),
    presupuestos: valores(vm.presupuestos.filas),
    carpeta: { ruta: vm.carpeta.ruta, aviso: vm.carpeta.aviso },
    error: null,
    ocupado: false,
  };
}

async function abrir() {
  cargarEstilos();
  fijar({ guiaAbierta: true });
  const vm = await operar("obVista");
  if (!vm) {
    cerrar();
    return;
  }
  tomarVista(vm);
  avisar();
}

// `recarga`: the core reloads the page next (import, base change): what
// waited for the guide opens after that reload instead.
function cerrar({ recarga = false } = {}) {
  g = null;
  fijar({ guiaAbierta: false });
  avisar();
  if (!recarga) guiaCerrada();
}

// Slides 7 and 8 show the balances and budgets as they are now (a base
// change or a new folder may have changed them).
async function refrescarFilas() {
  const vm = await operar("obVista");
  if (!vm || !g) return;
  g.vm = { ...g.vm, saldos: vm.saldos, presupuestos: vm.presupuestos, moneda: vm.moneda };
  g.saldos = valores(vm.saldos.filas);
  g.presupuestos = valores(vm.presupuestos.filas);
  avisar();
}

function mostrar(n) {
  g.n = n;
  g.error = null;
  avisar();
  if (n === 7 || n === 8) refrescarFilas();
}

function marcar(campo) {
  g.error = campo;
  avisar();
  setTimeout(() => {
    const el = document.getElementById(campo === "nombre" ? "guia-nombre" : "guia-moneda");
    if (el) el.focus();
  }, 0);
}

const filas = (m) => Object.entries(m).map(([id, texto]) => ({ id, texto }));

// The main button ("Siguiente" / "Empezar"): the slide's save, then on.
async function siguiente() {
  if (!g || g.ocupado) return;
  g.ocupado = true;
  try {
    const n = g.n;
    if (n === 0) {
      if (!g.nombre.trim()) return marcar("nombre");
      const r = await operar("obGuardarNombre", { nombre: g.nombre });
      if (!r || !r.ok) return marcar("nombre");
    } else if (n === 6) {
      // An empty choice is told by the core.
      const r = await operar("obGuardarMoneda", { valor: g.moneda || "" });
      if (!r || r.resultado === "rechazada") return marcar("moneda");
      if (r.resultado === "cancelada") return;
      // The amounts were re-expressed: the core reloads the page and the
      // guide opens again at the next slide.
      if (r.resultado === "convertida") {
        g.recargando = true;
        return;
      }
    } else if (n === 7) {
      const r = await operar("obGuardarSaldos", { filas: filas(g.saldos) });
      if (!r || !r.ok) return;
    } else if (n === 8) {
      const r = await operar("obGuardarPresupuestos", { filas: filas(g.presupuestos) });
      if (!r || !r.ok) return;
    }
    if (n >= g.vm.total - 1) await terminar();
    else mostrar(n + 1);
  } finally {
    if (g && !g.recargando) g.ocupado = false;
  }
}

// "Saltar" and the last slide: on slide 0 a typed name is saved first.
async function terminar() {
  const r = await operar("obFinish", g.n === 0 ? { nombre: g.nombre } : {});
  if (r) cerrar();
}

async function saltar() {
  if (!g || g.ocupado) return;
  g.ocupado = true;
  try {
    await terminar();
  } finally {
    if (g) g.ocupado = false;
  }
}

// Slide 5: the settings' own folder change, with its question when the
// chosen folder already holds a data file.
async function cambiarCarpeta() {
  const r = await operar("obCambiarCarpeta");
  if (!r || !r.cambiada || !g) return;
  // The found file had finished its own guide: nothing is left to ask.
  if (r.onboardingVisto) return cerrar();
  const vm = await operar("obVista");
  if (!vm || !g) return;
  const n = g.n;
  tomarVista(vm);
  g.n = n;
  g.carpeta = { ruta: r.ruta, aviso: r.aviso };
  avisar();
}

async function importarExcel() {
  const r = await operar("obImportarExcel");
  if (r && r.ok) cerrar({ recarga: true });
}

function Diapositiva0({ vm }) {
  const p = vm.planilla;
  return html`<div class="guia-campo">
      <label for="guia-nombre">${vm.nombre.etiqueta}</label>
      <input id="guia-nombre" class=${"input" + (g.error === "nombre" ? " invalido" : "")} maxlength=${vm.nombre.max}
        placeholder=${vm.nombre.placeholder} value=${g.nombre} autocomplete="given-name"
        aria-invalid=${g.error === "nombre" ? "true" : "false"}
        onInput=${(e) => { g.nombre = e.currentTarget.value; if (g.error) { g.error = null; avisar(); } }}
        onKeyDown=${(e) => { if (e.key === "Enter") { e.preventDefault(); siguiente(); } }} />
    </div>
    <div class="guia-planilla">
      <p class="guia-planilla-pregunta">${p.pregunta}</p>
      <div class="guia-planilla-botones">
        <button type="button" class="btn btn-primario" id="guia-importar" onClick=${importarExcel}>${p.importar}</button>
        <button type="button" class="btn" id="guia-plantilla" onClick=${() => operar("generarPlantillaOnboarding")}>${p.descargar}</button>
      </div>
      <p class="hint">${p.nota}</p>
    </div>`;
}

function Diapositiva5({ vm }) {
  return html`<div class="guia-ruta" id="guia-ruta">${g.carpeta.ruta}</div>
    ${g.carpeta.aviso && html`<div class="nota-info aviso-nube guia-aviso" id="guia-aviso-nube" role="note">
      <${TextoRico} mensaje=${g.carpeta.aviso} /></div>`}
    <button type="button" class="btn" id="guia-carpeta" onClick=${cambiarCarpeta}>${vm.carpeta.boton}</button>`;
}

function Diapositiva6({ vm }) {
  const m = vm.moneda;
  return html`<div class="guia-campo">
      <label for="guia-moneda">${m.etiqueta}</label>
      <select id="guia-moneda" class=${"input" + (g.error === "moneda" ? " invalido" : "")}
        aria-invalid=${g.error === "moneda" ? "true" : "false"}
        onChange=${(e) => { g.moneda = e.currentTarget.value; g.error = null; avisar(); }}>
        <option value="" disabled selected=${!g.moneda}>${m.placeholder}</option>
        ${m.opciones.map((o) => html`<option value=${o.valor} selected=${g.moneda === o.valor}>${o.etiqueta}</option>`)}
      </select>
    </div>
    <div class="hint"><${TextoRico} mensaje=${m.nota} /></div>`;
}

function FilaMonto({ f, valores, signo }) {
  return html`<div class="guia-fila" data-fila=${f.id}>
    ${catTile({ icon: f.icon, name: f.nombre }, 32)}
    <span class="guia-fila-nombre">${f.nombre}</span>
    <span class="guia-fila-simbolo">${f.simbolo}</span>
    <input class="input monto" inputmode="decimal" aria-label=${f.nombre} value=${valores[f.id]}
      onInput=${(e) => {
        const t = (signo ? fmtMilesInputSigno : fmtMilesInput)(e.currentTarget.value);
        e.currentTarget.value = t;
        valores[f.id] = t;
      }} />
  </div>`;
}

function Lista({ datos, valores, signo, id }) {
  return html`<div class="guia-lista" id=${id}>${datos.filas.length
      ? datos.filas.map((f) => html`<${FilaMonto} key=${f.id} f=${f} valores=${valores} signo=${signo} />`)
      : html`<p class="hint">${datos.vacio}</p>`}</div>
    <div class="hint"><${TextoRico} mensaje=${datos.nota} /></div>`;
}

function Contenido({ vm, n }) {
  if (n === 0) return html`<${Diapositiva0} vm=${vm} />`;
  if (n === 5) return html`<${Diapositiva5} vm=${vm} />`;
  if (n === 6) return html`<${Diapositiva6} vm=${vm} />`;
  if (n === 7) return html`<${Lista} id="guia-saldos" datos=${vm.saldos} valores=${g.saldos} signo=${true} />`;
  if (n === 8) return html`<${Lista} id="guia-presupuestos" datos=${vm.presupuestos} valores=${g.presupuestos} signo=${false} />`;
  return null;
}

function Guia() {
  const [, forzar] = useState(0);
  const caja = useRef(null);
  const principal = useRef(null);
  useLayoutEffect(() => {
    const f = () => forzar((x) => x + 1);
    oyentes.add(f);
    return () => oyentes.delete(f);
  }, []);
  usarDialogoModal(caja, g ? "guia" : null);
  const n = g ? g.n : -1;
  // The slide's first field takes the focus (the name 80 ms after it shows);
  // slides without one give it to the main button. Focus the user already
  // moved elsewhere meanwhile (the help panel, which answers over the guide)
  // stays where it is.
  useLayoutEffect(() => {
    if (n < 0) return undefined;
    const t = setTimeout(() => {
      const el = n === 0 ? document.getElementById("guia-nombre")
        : n === 6 ? document.getElementById("guia-moneda")
          : principal.current;
      const actual = document.activeElement;
      const libre = !actual || actual === document.body || (caja.current && caja.current.contains(actual));
      if (el && libre) el.focus();
    }, n === 0 ? 80 : 0);
    return () => clearTimeout(t);
  }, [n]);
  if (!g) return null;
  const { vm } = g;
  const s = vm.slides[n];
  const ultimo = n === vm.total - 1;
  return html`<div class="velo guia-velo">
    <div class="guia" id="guia-inicio" ref=${caja} role="dialog" aria-modal="true" aria-labelledby="guia-titulo"
      aria-describedby="guia-texto" data-diapositiva=${n}>
      <div class="guia-cuerpo">
        <div class="guia-icono" aria-hidden="true">${s.icono}</div>
        <h2 class="guia-titulo" id="guia-titulo">${s.titulo}</h2>
        <div class="guia-texto" id="guia-texto"><${TextoRico} mensaje=${s.texto} /></div>
        <${Contenido} vm=${vm} n=${n} />
      </div>
      <div class="guia-puntos">
        <span class="solo-lector" id="guia-paso">${"Paso " + (n + 1) + " de " + vm.total}</span>
        ${vm.slides.map((_, i) => html`<span class=${"guia-punto" + (i === n ? " activo" : "")} aria-hidden="true"></span>`)}
      </div>
      <div class="guia-pie">
        <button type="button" class="btn btn-texto" id="guia-saltar" onClick=${saltar}>${vm.botones.saltar}</button>
        <button type="button" class="btn btn-primario" id="guia-siguiente" ref=${principal}
          onClick=${siguiente}>${ultimo ? vm.botones.empezar : vm.botones.siguiente}</button>
      </div>
    </div>
  </div>`;
}

const capa = document.createElement("div");
capa.id = "capa-guia-inicio";
document.body.appendChild(capa);
render(html`<${Guia} />`, capa);

ganchosArranque.abrirGuia = abrir;
