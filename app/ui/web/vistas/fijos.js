// "Gastos e ingresos fijos": one row per living chain, grouped into incomes
// and expenses, from the core's view model. A row opens its movement.
import { html, useEffect, useState } from "../vendor/preact-htm.mjs";
import { Icono, movTile } from "../iconos.js";
import { openForm } from "../formulario.js";
import { usarEstado } from "../estado.js";
import { operar } from "../nucleo.js";
import { CabeceraVista, registrarVista } from "./registro.js";

function FilaFijo({ f, categorias }) {
  const abrir = () => openForm("movimiento", null, { id: f.id });
  return html`<div class="lista-fila" role="button" tabindex="0" data-fijo=${f.concepto} onClick=${abrir}
    onKeyDown=${(e) => { if (e.key === "Enter" || e.key === " ") { e.preventDefault(); abrir(); } }}>
    ${movTile(f.tile, categorias)}
    <span class="lista-textos">
      <span class="lista-nombre">${f.concepto}</span>
      <span class="lista-meta">${f.meta}</span>
    </span>
    <span class="fijo-monto" style=${{ fontWeight: 700, whiteSpace: "nowrap" }}>${f.monto}</span>
    <span title="Editar"><${Icono} nombre="edit" tam=${16} /></span>
  </div>`;
}

function Fijos() {
  const e = usarEstado();
  const [vm, setVm] = useState(null);
  useEffect(() => {
    let vivo = true;
    operar("vistaFijos").then((r) => vivo && setVm(r || null));
    return () => { vivo = false; };
  }, [e.revision]);
  const categorias = (vm && vm.categorias) || [];
  return html`<section class="vista" data-vista="plantillas">
    <${CabeceraVista} titulo="Gastos e ingresos fijos" sub=${vm ? vm.subtitulo : ""} />
    ${vm && vm.vacio && html`<div class="marco-vacio" id="fijos-vacio"><div>
      <div class="icono-grande" aria-hidden="true">${vm.vacio.icono}</div>
      <div>${vm.vacio.texto}</div>
      <div class="lista-meta">${vm.vacio.texto2}</div>
    </div></div>`}
    ${vm && !vm.vacio && vm.grupos.map((g) => html`<div class="ajustes-grupo" key=${g.id} data-grupo=${g.id}>
      <h2 style=${{ display: "flex", justifyContent: "space-between" }}>
        <span class="grupo-titulo">${g.titulo}</span>
        <span class="grupo-suma" style=${{ color: g.positivo ? "var(--ok-texto)" : "inherit" }}>${g.suma}</span>
      </h2>
      <div class="panel lista">${g.filas.map((f) => html`<${FilaFijo} key=${f.id} f=${f} categorias=${categorias} />`)}</div>
    </div>`)}
  </section>`;
}

registrarVista("plantillas", Fijos);
