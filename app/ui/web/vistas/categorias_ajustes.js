// The settings tab "Categorías": every category with its counts, the way
// into its form, and the bin (the core asks before deleting).
import { html, useEffect, useState } from "../vendor/preact-htm.mjs";
import { Icono, catTile } from "../iconos.js";
import { TextoRico } from "../dialogos.js";
import { usarEstado } from "../estado.js";
import { operar } from "../nucleo.js";
import { openForm } from "../formulario.js";
import { cargarEstilosCategorias } from "./categorias.js";

export function CategoriasAjustes() {
  cargarEstilosCategorias();
  const e = usarEstado();
  const [vm, setVm] = useState(null);
  useEffect(() => {
    let vivo = true;
    operar("vistaCategoriasAjustes").then((r) => vivo && setVm(r || null));
    return () => { vivo = false; };
  }, [e.revision]);
  if (!vm) return null;
  const borrar = async (id) => {
    const r = await operar("borrarCategoriaAjustes", { id });
    if (r && r.vista) setVm(r.vista);
  };
  return html`<div class="cat-ajustes" id="ajustes-categorias">
    <div class="cat-ajustes-cab">
      <div class="lista-textos"><span class="lista-nombre">${vm.titulo}</span><span class="lista-meta">${vm.texto}</span></div>
      <button type="button" class="btn btn-primario" id="btn-nueva-categoria" onClick=${() => openForm("categoria")}>
        ${vm.boton}</button>
    </div>
    ${vm.vacio
      ? html`<div class="nota-info" id="categorias-vacio"><${TextoRico} mensaje=${vm.vacio} /></div>`
      : html`<div class="panel">${vm.filas.map((c) => html`<div class="ajustes-opcion" key=${c.id} data-categoria=${c.id}>
          ${catTile(c.tile, 32)}
          <div class="lista-textos"><span class="lista-nombre"><span>${c.nombre}</span>
            ${c.especial && html`<span class="tag">${c.especial}</span>`}</span>
            <span class="lista-meta">${c.meta}</span></div>
          <button type="button" class="btn btn-chico" data-editar=${c.id} aria-label=${"Editar " + c.nombre}
            onClick=${() => openForm("categoria", null, { id: c.id })}>Editar</button>
          <button type="button" class="btn-icono" data-borrar=${c.id} title=${c.tipBorrar} aria-label=${c.tipBorrar}
            disabled=${!c.borrable} onClick=${() => borrar(c.id)}><${Icono} nombre="trash" tam=${16} /></button>
        </div>`)}</div>`}
  </div>`;
}
