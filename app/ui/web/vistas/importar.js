// "Importar resumen": the importer's fixed texts and its panels. The core
// owns every text and the masked statement; the page draws them, shows the
// busy button while masking, and writes the clipboard (the desktop shell
// lets the web view do it).
import { html, render, useEffect, useRef, useState } from "../vendor/preact-htm.mjs";
import { TextoRico, showToast } from "../dialogos.js";
import { goTo, usarEstado } from "../estado.js";
import { CampoFecha } from "../campo_fecha.js";
import { fmtMilesInput } from "../montos.js";
import { alEventoNucleo, operar } from "../nucleo.js";
import { CabeceraVista, registrarVista } from "./registro.js";
import { LARGO_DESCRIPCION } from "../formularios_campos.js";

// A pause the browser can paint in (the busy label before the masking).
const pausa = (ms) => new Promise((r) => setTimeout(r, ms));

// ---------- The lasting busy line ("Leyendo el PDF…", "Cargando 200 de 2000…") ----------
let progreso = null;
let diagnostico = null;
const oyentes = new Set();
const avisar = () => oyentes.forEach((f) => f());
function lineaGlobal() {
  let el = document.getElementById("imp-progreso");
  if (!progreso) {
    if (el) el.remove();
    return;
  }
  if (!el) {
    el = document.createElement("div");
    el.id = "imp-progreso";
    el.className = "imp-progreso";
    el.setAttribute("role", "status");
    el.setAttribute("aria-live", "polite");
    document.body.appendChild(el);
  }
  el.textContent = progreso;
}
alEventoNucleo("progreso", (d) => {
  progreso = d && d.texto ? String(d.texto) : null;
  lineaGlobal();
  avisar();
});
alEventoNucleo("diagnostico", (d) => {
  diagnostico = d;
  avisar();
});
function usarAvisos() {
  const [, forzar] = useState(0);
  useEffect(() => {
    const f = () => forzar((n) => n + 1);
    oyentes.add(f);
    return () => oyentes.delete(f);
  }, []);
}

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

function PanelLista({ l, alCambiar, ocupado, correr }) {
  const llamar = (op, args) => correr(() => operar(op, args).then((v) => v && alCambiar(v)));
  const irCuentas = (ev) => {
    ev.preventDefault();
    goTo(l.vacio.enlace.vista);
  };
  return html`<div class="imp-panel" data-panel="lista">
    <div class="imp-panel-cab">
      <h2>${l.titulo}</h2>
      <button class="btn btn-chico" onClick=${() => goTo("cuentas")}>${l.boton}</button>
    </div>
    <p class="imp-hint">${l.hint} <i>${l.hintItalica}</i></p>
    ${l.filas.length === 0
      ? html`<div class="imp-vacio" data-imp="sin-tarjetas"><span aria-hidden="true">${l.vacio.icono}</span>
          <b>${l.vacio.titulo}</b><br />${l.vacio.antesEnlace}<a href="#" onClick=${irCuentas}>${l.vacio.enlace.texto}</a>${l.vacio.despuesEnlace}</div>`
      : html`<ul class="imp-bancos">
          ${l.filas.map((f) => html`<li class="imp-banco" data-tarjeta=${f.nombre}>
            <span class="imp-banco-tile" aria-hidden="true">${f.icono}</span>
            <span class="imp-banco-textos">
              <span class="lista-nombre">${f.nombre}</span>
              <span class="lista-meta imp-meta">${f.meta.map((m, i) => html`${i > 0 ? " · " : ""}<span class=${m.aviso ? "imp-aviso" : ""}>${m.texto}</span>`)}</span>
            </span>
            <span class="imp-banco-acciones">
              <button class="btn btn-primario" data-imp="importar" disabled=${ocupado}
                onClick=${() => llamar("importarResumenDeTarjeta", { tarjetaId: f.tarjetaId })}>${f.importar}</button>
              ${f.deshacer && html`<button class="btn btn-chico" data-imp="deshacer" title=${f.deshacer.tooltip} disabled=${ocupado}
                onClick=${() => llamar("deshacerUltimoImport", { bancoId: f.bancoId })}>${f.deshacer.texto}</button>`}
              ${f.limpiar && html`<button class="btn btn-chico" data-imp="limpiar" title=${f.limpiar.tooltip} disabled=${ocupado}
                onClick=${() => llamar("limpiarTodoImportado", { bancoId: f.bancoId })}>${f.limpiar.texto}</button>`}
              ${f.rehacer && html`<button class="btn btn-chico btn-texto" data-imp="rehacer" title=${f.rehacer.tooltip} disabled=${ocupado}
                onClick=${() => llamar("rehacerReceta", { bancoId: f.bancoId })}>${f.rehacer.texto}</button>`}
            </span>
          </li>`)}
        </ul>`}
  </div>`;
}

// Step 3 of the template panel: the pasted answer, checked by the core.
function Paso3({ p, alCambiar }) {
  const [texto, setTexto] = useState("");
  const [error, setError] = useState(null);
  const [ocupado, setOcupado] = useState(false);
  const validar = async () => {
    setOcupado(true);
    try {
      const r = await operar("validarYGuardarPlantilla", { respuesta: texto });
      if (!r) return;
      setError(r.error || null);
      if (!r.error && r.vista) alCambiar(r.vista);
    } finally {
      setOcupado(false);
    }
  };
  return html`<section class="imp-paso" data-paso="3">
    <h3>${p.titulo}</h3>
    <${TextoRico} mensaje=${p.texto} />
    <textarea class="imp-texto" data-imp="respuesta" aria-label=${p.titulo} placeholder=${p.placeholder}
      value=${texto} onInput=${(e) => setTexto(e.currentTarget.value)}></textarea>
    <div class="imp-error" data-imp="error" role="alert">${error && html`<${TextoRico} mensaje=${error} />`}</div>
    <div class="imp-botones">
      <button class="btn btn-chico btn-texto" onClick=${() => operar("goImpPanel", { panel: "lista" }).then((v) => v && alCambiar(v))}>${p.cancelar}</button>
      <button class="btn btn-primario" data-imp="validar" disabled=${ocupado} onClick=${validar}>${p.boton}</button>
    </div>
  </section>`;
}

// The editable preview. Edits stay in the page and travel whole with "Cargar…".
// A long statement draws only the rows around what its scroll box shows
// (plus a margin), with spacers for the rest: 2,000 rows of inputs would take
// seconds to build. Rows not drawn keep their edits in the state.
const FILAS_SIN_VENTANA = 300;
const MARGEN_FILAS = 30;

function usarVentanaFilas(total) {
  const caja = useRef(null);
  const alto = useRef(36);  // a drawn row's height, measured after each draw
  const [arriba, setArriba] = useState(0);
  const [visible, setVisible] = useState(600);
  const conVentana = total > FILAS_SIN_VENTANA;
  useEffect(() => {
    const c = caja.current;
    if (!conVentana || !c) return;
    // Rows differ in height (a duplicate carries a note): their mean.
    const filas = c.querySelectorAll("tbody tr[data-fila]");
    let suma = 0;
    filas.forEach((f) => { suma += f.offsetHeight; });
    if (suma > 0) alto.current = suma / filas.length;
    if (c.clientHeight > 0) setVisible(c.clientHeight);
  });
  const pedido = useRef(0);
  const alDesplazar = (e) => {
    const c = e.currentTarget;
    if (pedido.current) return;
    pedido.current = requestAnimationFrame(() => {
      pedido.current = 0;
      // At the end of the box the last rows are drawn whatever the estimate says.
      setArriba(c.scrollTop + c.clientHeight >= c.scrollHeight - 2 ? Infinity : c.scrollTop);
      setVisible(c.clientHeight);
    });
  };
  if (!conVentana) return { caja, alDesplazar, desde: 0, hasta: total, antes: 0, despues: 0 };
  const h = alto.current;
  const alFinal = arriba === Infinity;
  const hasta = alFinal ? total : Math.min(total, Math.ceil((arriba + visible) / h) + MARGEN_FILAS);
  const desde = Math.max(0, (alFinal ? total - Math.ceil(visible / h) : Math.floor(arriba / h)) - MARGEN_FILAS);
  return { caja, alDesplazar, desde, hasta, antes: desde * h, despues: (total - hasta) * h };
}

function PanelPreview({ p, alCambiar, ocupado, correr }) {
  const [filas, setFilas] = useState(() => p.filas.map((f) => ({ ...f })));
  const ventana = usarVentanaFilas(filas.length);
  const cambiar = (i, cambios) => setFilas((fs) => fs.map((f, k) => (k === i ? { ...f, ...cambios } : f)));
  const todas = filas.length > 0 && filas.every((f) => f.marcada);
  const cargar = () => correr(async () => {
    const v = await operar("importarMovsSeleccionados", {
      filas: filas.map((f) => ({ indice: f.indice, marcada: f.marcada, fecha: f.fecha, concepto: f.concepto,
        montoBase: f.montoBase, montoExt: f.montoExt, tipo: f.tipo, categoria: f.categoria, activo: f.activo })),
    });
    if (v) alCambiar(v);
  });
  const monto = (i, campo, otro) => (e) => {
    const v = fmtMilesInput(e.currentTarget.value);
    e.currentTarget.value = v;
    // A row is in one currency: typing in one column empties the other.
    cambiar(i, v ? { [campo]: v, [otro]: "" } : { [campo]: v });
  };
  return html`<div class="imp-panel" data-panel="preview">
    <h2>${p.titulo}</h2>
    ${p.advertencias.length > 0 && html`<div class="imp-advertencias" data-imp="advertencias">
      <b>${p.advertenciasTitulo}</b>
      <ul>${p.advertencias.map((a) => html`<li><${TextoRico} mensaje=${a} /></li>`)}</ul>
    </div>`}
    <p class="imp-hint">${p.subtitulo.antes}<b>${p.subtitulo.banco}</b>${p.subtitulo.medio}<span class="imp-aviso">${p.subtitulo.aviso}</span>${p.subtitulo.despues}</p>
    <datalist id="imp-categorias">${p.opcionesCategoria.map((o) => html`<option value=${o} />`)}</datalist>
    <div class=${"imp-tabla-caja" + (filas.length > FILAS_SIN_VENTANA ? " imp-tabla-larga" : "")} ref=${ventana.caja}
      onScroll=${ventana.alDesplazar}>
      <table class="imp-tabla" data-imp="preview" aria-rowcount=${filas.length + 1}>
        <thead><tr>
          <th><input type="checkbox" aria-label="Marcar todos" checked=${todas}
            onChange=${(e) => { const m = e.currentTarget.checked; setFilas((fs) => fs.map((f) => ({ ...f, marcada: m }))); }} /></th>
          ${p.columnas.map((c) => html`<th>${c}</th>`)}
        </tr></thead>
        <tbody>
          ${ventana.antes > 0 && html`<tr class="imp-relleno" aria-hidden="true" style=${"height:" + ventana.antes + "px"}><td colspan="9"></td></tr>`}
          ${filas.slice(ventana.desde, ventana.hasta).map((f, j) => { const i = ventana.desde + j; return html`<tr key=${f.indice} title=${f.tooltip}
            aria-rowindex=${i + 2}
            class=${(f.dup ? "imp-dup" : "") + (f.aprendida ? " imp-aprendida" : "")} data-fila=${f.indice}>
            <td class="imp-tick"><input type="checkbox" aria-label="Cargar esta fila" checked=${f.marcada}
              onChange=${(e) => cambiar(i, { marcada: e.currentTarget.checked })} />${f.dup && html`<small>${p.duplicado}</small>`}</td>
            <td><${CampoFecha} id=${"imp-fecha-" + f.indice} etiqueta=${p.columnas[0]} valor=${f.fecha} alCambiar=${(v) => cambiar(i, { fecha: v })} /></td>
            <td><input class="input imp-concepto" aria-label=${p.columnas[1]} value=${f.concepto} maxlength=${LARGO_DESCRIPCION} onInput=${(e) => cambiar(i, { concepto: e.currentTarget.value })} /></td>
            <td><input class="input imp-monto" inputmode="decimal" aria-label=${p.columnas[2]} placeholder="—" value=${f.montoBase} onInput=${monto(i, "montoBase", "montoExt")} /></td>
            <td><input class="input imp-monto" inputmode="decimal" aria-label=${p.columnas[3]} placeholder="—" value=${f.montoExt} onInput=${monto(i, "montoExt", "montoBase")} /></td>
            <td><select class="input" aria-label=${p.columnas[4]} value=${f.tipo} onChange=${(e) => cambiar(i, { tipo: e.currentTarget.value })}>
              ${p.tipos.map((t) => html`<option value=${t.valor}>${t.etiqueta}</option>`)}</select></td>
            <td><input class="input" list="imp-categorias" aria-label=${p.columnas[5]} placeholder=${p.placeholderCategoria} value=${f.categoria}
              onInput=${(e) => cambiar(i, { categoria: e.currentTarget.value })} /></td>
            <td><select class="input" aria-label=${p.columnas[6]} value=${f.activo} onChange=${(e) => cambiar(i, { activo: e.currentTarget.value })}>
              ${p.activos.map((a) => html`<option value=${a}>${a}</option>`)}</select></td>
            <td class="imp-cuotas">${f.cuotas}</td>
          </tr>`; })}
          ${ventana.despues > 0 && html`<tr class="imp-relleno" aria-hidden="true" style=${"height:" + ventana.despues + "px"}><td colspan="9"></td></tr>`}
        </tbody>
      </table>
    </div>
    <div class="imp-botones">
      <button class="btn btn-chico btn-texto" disabled=${ocupado} onClick=${() => operar("goImpPanel", { panel: "lista" }).then((v) => v && alCambiar(v))}>${p.atras}</button>
      <button class="btn btn-primario" data-imp="cargar" disabled=${ocupado} onClick=${cargar}>${p.cargar}</button>
    </div>
  </div>`;
}

// The preview alone drawn into `contenedor` (null clears it), with this
// module's own Preact: the draw benchmark (bench/preview_importar.mjs).
export function dibujarPreview(vm, contenedor, clave) {
  render(vm ? html`<${PanelPreview} key=${clave} p=${vm} alCambiar=${() => {}} ocupado=${false} correr=${(f) => f()} />` : null,
    contenedor);
}

function Diagnostico({ d, cerrar }) {
  return html`<div class="velo" onMouseDown=${(e) => { if (e.target === e.currentTarget) cerrar(); }}>
    <div class="dialogo imp-diagnostico" role="dialog" aria-modal="true" aria-labelledby="imp-diag-titulo" data-imp="diagnostico">
      <div class="dialogo-cab"><h2 class="dialogo-titulo" id="imp-diag-titulo">${d.titulo}</h2></div>
      <div class="dialogo-cuerpo">
        <p>${d.intro}</p>
        <div class="imp-figuras">${d.figuras.map((f) => html`<div class="imp-figura">
          <span class=${"imp-figura-valor" + (f.ok === true ? " ok" : f.ok === false ? " mal" : "")}>${f.valor}</span>
          <small>${f.etiqueta}</small></div>`)}</div>
        <p><b>Inicio de tabla detectado:</b> ${d.inicioTabla}${d.nota && html`<br /><small>${d.nota}</small>`}</p>
        <details><summary>${d.patronesTitulo}</summary><pre class="imp-pre">${d.patrones.join("\n")}</pre></details>
        <details open><summary>${d.lineasTitulo}</summary><pre class="imp-pre">${d.lineas.join("\n")}</pre></details>
        <details><summary>${d.plantillaTitulo}</summary><pre class="imp-pre">${d.plantilla}</pre></details>
        <div class="imp-caja"><b>Posibles causas:</b><ul>${d.causas.map((c) => html`<li>${c}</li>`)}</ul></div>
      </div>
      <div class="dialogo-pie"><button class="btn btn-primario" onClick=${cerrar}>Cerrar</button></div>
    </div>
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
    <${Paso3} p=${p.paso3} alCambiar=${alCambiar} />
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

// Resolves once the view has drawn its first answer. The import waits for
// it: the core answers calls in order, and a file picker left open by the
// import would otherwise hold back the view's own first call (a blank view
// behind the desktop window's picker).
let vistaDibujada = null;
let avisarDibujada = null;
function esperarVistaDibujada() {
  if (vistaDibujada) return Promise.resolve();
  return new Promise((ok) => { avisarDibujada = ok; });
}

// "Importar PDF" from a card: the importer shows the list, then the import runs.
export async function importarDesdeTarjeta(tarjetaId) {
  goTo("importar");
  await esperarVistaDibujada();
  const v = await operar("importarResumenDeTarjeta", { tarjetaId });
  if (v && fijarVista) fijarVista(v);
}

function Importar() {
  const e = usarEstado();
  usarAvisos();
  const [vm, setVm] = useState(null);
  const [corriendo, setCorriendo] = useState(false);
  useEffect(() => {
    let vivo = true;
    fijarVista = setVm;
    operar("vistaImportar").then((r) => vivo && setVm(r || null));
    return () => {
      vivo = false;
      if (fijarVista === setVm) fijarVista = null;
    };
  }, [e.revision]);
  useEffect(() => {
    vistaDibujada = vm !== null;
    if (vistaDibujada && avisarDibujada) {
      const ok = avisarDibujada;
      avisarDibujada = null;
      ok();
    }
  }, [vm]);
  useEffect(() => () => { vistaDibujada = false; }, []);
  const correr = async (f) => {
    setCorriendo(true);
    try {
      await f();
    } finally {
      setCorriendo(false);
    }
  };
  if (!vm) return html`<section class="vista" data-vista="importar"></section>`;
  const ocupado = corriendo || progreso !== null;
  let panel;
  if (vm.panel === "plantilla") panel = html`<${PanelPlantilla} p=${vm.plantilla} alCambiar=${setVm} />`;
  else if (vm.panel === "preview" && vm.preview)
    panel = html`<${PanelPreview} key=${"p" + vm.preview.filas.length + ":" + (vm.preview.filas[0] ? vm.preview.filas[0].concepto : "")}
      p=${vm.preview} alCambiar=${setVm} ocupado=${ocupado} correr=${correr} />`;
  else panel = html`<${PanelLista} l=${vm.lista} alCambiar=${setVm} ocupado=${ocupado} correr=${correr} />`;
  return html`<section class="vista" data-vista="importar">
    <${CabeceraVista} titulo=${vm.titulo} sub=${html`<${TextoRico} mensaje=${vm.subtitulo} />`} />
    <${Ayuda} a=${vm.ayuda} />
    <${Banner} b=${vm.banner} />
    ${progreso && html`<div class="imp-ocupado" data-imp="progreso" role="status">${progreso}</div>`}
    ${panel}
    ${diagnostico && html`<${Diagnostico} d=${diagnostico} cerrar=${() => { diagnostico = null; avisar(); }} />`}
  </section>`;
}

registrarVista("importar", Importar);
