// "Reglas aprendidas": how imported descriptions are classified. The core
// orders the rules and owns every text; each row is edited in place and
// saved or removed by its position in the stored list.
import { html, useEffect, useState } from "../vendor/preact-htm.mjs";
import { TextoRico } from "../dialogos.js";
import { usarEstado } from "../estado.js";
import { operar } from "../nucleo.js";
import { CabeceraVista, registrarVista } from "./registro.js";
import { LARGO_DESCRIPCION } from "../formularios_campos.js";

function Fila({ r, vm, alCambiar }) {
  const [concepto, setConcepto] = useState(r.concepto);
  const [tipo, setTipo] = useState(r.tipo);
  const [categoria, setCategoria] = useState(r.categoria);
  const guardar = () => operar("guardarReglaImport", { pos: r.pos, concepto, tipo, categoria }).then((v) => v && alCambiar(v));
  const borrar = () => operar("borrarReglaImport", { pos: r.pos }).then((v) => v && alCambiar(v));
  return html`<tr data-regla=${r.concepto}>
    <td><input class="input" aria-label=${vm.columnas[0]} value=${concepto} maxlength=${LARGO_DESCRIPCION} onInput=${(e) => setConcepto(e.currentTarget.value)} /></td>
    <td><select class="input" aria-label=${vm.columnas[1]} value=${tipo} onChange=${(e) => setTipo(e.currentTarget.value)}>
      ${vm.tipos.map((t) => html`<option value=${t.valor}>${t.etiqueta}</option>`)}</select></td>
    <td><select class="input" aria-label=${vm.columnas[2]} value=${categoria} onChange=${(e) => setCategoria(e.currentTarget.value)}>
      ${vm.categorias.map((c) => html`<option value=${c.valor}>${c.etiqueta}</option>`)}
      ${categoria && !vm.categorias.some((c) => c.valor === categoria) && html`<option value=${categoria}>${categoria}</option>`}</select></td>
    <td class="imp-cuotas">${r.usos}</td>
    <td class="imp-tick">
      <button class="btn btn-chico" data-regla-accion="guardar" onClick=${guardar}>${vm.guardar}</button>
      <button class="btn btn-chico btn-texto" data-regla-accion="borrar" onClick=${borrar}>${vm.borrar}</button>
    </td>
  </tr>`;
}

function ReglasImport() {
  const e = usarEstado();
  const [vm, setVm] = useState(null);
  useEffect(() => {
    let vivo = true;
    operar("vistaReglasImport").then((r) => vivo && setVm(r || null));
    return () => { vivo = false; };
  }, [e.revision]);
  if (!vm) return html`<section class="vista" data-vista="reglasimport"></section>`;
  return html`<section class="vista" data-vista="reglasimport">
    <${CabeceraVista} titulo=${vm.titulo} sub=${vm.subtitulo} />
    <div class="imp-panel">
      ${vm.filas.length === 0
        ? html`<div class="imp-vacio" data-imp="sin-reglas"><b>${vm.vacio.titulo}</b><p class="imp-hint">${vm.vacio.texto}</p></div>`
        : html`<div class="imp-tabla-caja"><table class="imp-tabla" data-imp="reglas">
            <thead><tr>${vm.columnas.map((c) => html`<th>${c}</th>`)}</tr></thead>
            <tbody>${vm.filas.map((r) => html`<${Fila} key=${r.pos + ":" + r.concepto + ":" + r.usos} r=${r} vm=${vm} alCambiar=${setVm} />`)}</tbody>
          </table></div>`}
      <div class="imp-hint" style=${{ marginTop: "var(--s3)" }}><${TextoRico} mensaje=${vm.tip} /></div>
    </div>
  </section>`;
}

registrarVista("reglasimport", ReglasImport);
