// "Importar resumen": the importer's fixed texts and its panels. The core
// owns every text and the masked statement; the page draws them, shows the
// busy button while masking, and writes the clipboard (the desktop shell
// lets the web view do it).
import { html, useEffect, useRef, useState } from "../vendor/preact-htm.mjs";
import { TextoRico, showToast } from "../dialogos.js";
import { goTo, usarEstado } from "../estado.js";
import { operar } from "../nucleo.js";
import { CabeceraVista, registrarVista } from "./registro.js";

// A pause the browser can paint in (the busy label before the masking).
const pausa = (ms) => new Promise((r) => setTimeout(r, ms));

// Writes `texto` to the clipboard: the asynchronous clipboard first, then a
// hidden text field and the copy command. True when either worked.
export async function copiarAlPortapapeles(texto) {
  try {
    if (navigator.clipboard && navigator.clipboard.writeText) {
      await navigator.clipboard.writeText(texto);
      return true;
    }
  } catch (e) {
    // fall through to the older way
  }
  const campo = document.createElement("textarea");
  campo.value = texto;
  campo.setAttribute("readonly", "");
  campo.style.position = "fixed";
  campo.style.top = "-1000px";
  campo.style.opacity = "0";
  document.body.appendChild(campo);
  campo.select();
  let ok = false;
  try {
    ok = document.execCommand("copy");
  } catch (e) {
    ok = false;
  }
  campo.remove();
  return ok;
}

function Ayuda({ a }) {
  return html`<details class="imp-ayuda" data-imp="ayuda">
    <summary><span>${a.titulo}</span><span class="tag">${a.badge}</span></summary>
    <ol class="imp-pasos">
      ${a.pasos.map((p) => html`<li><b>${p.titulo}</b><${TextoRico} mensaje=${p.texto} /></li>`)}
    </ol>
    <div class="imp-caja"><${TextoRico} mensaje=${a.caja} /></div>
    <div class="imp-tiles">
      ${a.tiles.map((t) => html`<div class="imp-tile"><${TextoRico} mensaje=${t.texto} />
        ${t.chips.length > 0 && html`<div class="imp-chips">${t.chips.map((c) => html`<span class="chip">${c}</span>`)}</div>`}
      </div>`)}
    </div>
  </details>`;
}

function Banner({ b }) {
  const ir = (ev) => {
    ev.preventDefault();
    goTo(b.enlace.vista);
  };
  return html`<div class="imp-banner" data-imp="banner">
    <span class="imp-banner-icono" aria-hidden="true">${b.icono}</span>
    <div>
      <div class="imp-enlinea"><${TextoRico} mensaje=${b.antesEnlace} /><a href="#" onClick=${ir}>${b.enlace.texto}</a>${b.despuesEnlace}</div>
      <${TextoRico} mensaje=${b.privacidad} />
    </div>
  </div>`;
}

function PanelLista({ l }) {
  return html`<div class="imp-panel" data-panel="lista">
    <div class="imp-panel-cab">
      <h2>${l.titulo}</h2>
      <button class="btn btn-chico" onClick=${() => goTo("cuentas")}>${l.boton}</button>
    </div>
    <p class="imp-hint">${l.hint} <i>${l.hintItalica}</i></p>
  </div>`;
}

function PanelPlantilla({ p, alCambiar }) {
  const [ocupado, setOcupado] = useState(false);    // masking: busy label
  const [eligiendo, setEligiendo] = useState(false); // file dialog open
  const campoAnon = useRef(null);
  const campoPrompt = useRef(null);
  const r = p.resultado;
  const habil = p.paso2.habilitado;

  const anonimizar = async () => {
    setEligiendo(true);
    try {
      const elegido = await operar("elegirPdfAnonimizar");
      if (!elegido || !elegido.listo) return;
      // The busy label is drawn before the masking starts.
      setOcupado(true);
      await pausa(30);
      const res = await operar("anonimizarPdfElegido");
      if (res && res.vista) alCambiar(res.vista);
    } finally {
      setOcupado(false);
      setEligiendo(false);
    }
  };

  const copiar = async (que, textoOk, campo) => {
    const texto = await operar("textoACopiar", { que });
    if (typeof texto !== "string") return;
    if (await copiarAlPortapapeles(texto)) {
      showToast(textoOk);
    } else if (campo && campo.current) {
      campo.current.select();
      showToast(p.copiado.seleccionar);
    } else {
      showToast(p.copiado.fallo);
    }
  };

  return html`<div class="imp-panel" data-panel="plantilla">
    <div class="imp-panel-cab">
      <div class="imp-caja"><${TextoRico} mensaje=${p.intro} /></div>
      <button class="btn btn-chico btn-texto" data-imp="cancelar" onClick=${() => operar("goImpPanel", { panel: "lista" }).then((v) => v && alCambiar(v))}>${p.cancelar}</button>
    </div>
    <section class="imp-paso" data-paso="1">
      <h3>${p.paso1.titulo} <span class="tag" data-imp="banco">${p.banco}</span></h3>
      <${TextoRico} mensaje=${p.paso1.texto} />
      <button class="btn btn-primario" data-imp="anonimizar" disabled=${ocupado || eligiendo} onClick=${anonimizar}>
        ${ocupado ? p.paso1.botonOcupado : p.paso1.boton}
      </button>
      ${r && html`<div class="imp-resultado" data-imp="resultado">
        <div class=${"imp-resumen" + (r.vacio ? " aviso" : "")}><${TextoRico} mensaje=${r.resumen} />
          ${r.detalle && html`<small data-imp="detalle">${r.detalle}</small>`}</div>
        <${TextoRico} mensaje=${r.encabezado} />
        <textarea class="imp-texto" readonly ref=${campoAnon} data-imp="texto-anon"
          aria-label="Texto anonimizado" value=${r.texto}></textarea>
      </div>`}
    </section>
    <section class="imp-paso" data-paso="2">
      <h3>${p.paso2.titulo}</h3>
      <${TextoRico} mensaje=${p.paso2.texto} />
      <textarea class="imp-texto imp-prompt" readonly ref=${campoPrompt} data-imp="prompt"
        aria-label="Instrucciones para la IA" value=${p.paso2.prompt}></textarea>
      <button class="btn btn-primario" data-imp="copiar-todo" disabled=${!habil}
        onClick=${() => copiar("todo", p.copiado.todo, null)}>${p.paso2.botonTodo}</button>
      <div class="imp-hint"><${TextoRico} mensaje=${p.paso2.hint} /></div>
      <details class="imp-separado">
        <summary>${p.paso2.separado}</summary>
        <div class="imp-botones">
          <button class="btn btn-chico" data-imp="copiar-instrucciones"
            onClick=${() => copiar("instrucciones", p.copiado.instrucciones, campoPrompt)}>${p.paso2.botonInstrucciones}</button>
          <button class="btn btn-chico" data-imp="copiar-anon" disabled=${!habil}
            onClick=${() => copiar("anonimizado", p.copiado.anonimizado, campoAnon)}>${p.paso2.botonAnonimizado}</button>
        </div>
      </details>
    </section>
  </div>`;
}

// The drawn view's setter, so plan B can open the template panel from the
// import flow and see it drawn.
let fijarVista = null;

// Opens the template panel for a bank (through the privacy notice the first
// time) and draws the view the core answers.
export async function abrirPanelPlantilla(nombreBanco) {
  const v = await operar("abrirPanelPlantilla", { nombreBanco });
  if (v && fijarVista) fijarVista(v);
  return v;
}

function Importar() {
  const e = usarEstado();
  const [vm, setVm] = useState(null);
  useEffect(() => {
    let vivo = true;
    fijarVista = setVm;
    operar("vistaImportar").then((r) => vivo && setVm(r || null));
    return () => {
      vivo = false;
      if (fijarVista === setVm) fijarVista = null;
    };
  }, [e.revision]);
  if (!vm) return html`<section class="vista" data-vista="importar"></section>`;
  return html`<section class="vista" data-vista="importar">
    <${CabeceraVista} titulo=${vm.titulo} sub=${html`<${TextoRico} mensaje=${vm.subtitulo} />`} />
    <${Ayuda} a=${vm.ayuda} />
    <${Banner} b=${vm.banner} />
    ${vm.panel === "plantilla"
      ? html`<${PanelPlantilla} p=${vm.plantilla} alCambiar=${setVm} />`
      : html`<${PanelLista} l=${vm.lista} />`}
  </section>`;
}

registrarVista("importar", Importar);
