// "Bienes": properties, vehicles and general items grouped by type, each
// with its month's net, and the selected one's month and year figures.
import { html, useEffect, useState } from "../vendor/preact-htm.mjs";
import { Icono } from "../iconos.js";
import { openForm } from "../formulario.js";
import { usarEstado } from "../estado.js";
import { operar } from "../nucleo.js";
import { CabeceraVista, registrarVista } from "./registro.js";
import { SeccionMovimientos, cargarEstilosCuentas } from "./detalle_cuenta.js";

function Detalle({ d }) {
  cargarEstilosCuentas();
  return html`<div class="panel" id="activo-detalle" style=${{ padding: "var(--s4)" }}>
    <h2 class="subtitulo">${d.titulo}</h2>
    <div class="lista-meta">Gasto <b id="activo-gasto">${d.gasto}</b> · Ingreso que genera <b>${d.ingreso}</b> · Neto <b>${d.neto}</b></div>
    ${d.anio && html`<div style=${{ marginTop: "var(--s3)" }}><h3>${d.anio.titulo}</h3>
      <div class="lista-meta">Gastos del año <b>${d.anio.gastos}</b> · Ingresos del año <b>${d.anio.ingresos}</b>
        · Resultado del año <b>${d.anio.resultado}</b></div>
      ${d.anio.linea && html`<p id="activo-linea">${d.anio.linea}</p>`}</div>`}
    ${d.nota && html`<p class="hint">${d.nota}</p>`}
    <${SeccionMovimientos} s=${d.movimientos} />
    <div class="dialogo-pie">
      <button class="btn" id="activo-editar" onClick=${() => openForm("activo", null, { id: d.id })}>Editar bien</button>
      <button class="btn btn-peligro" id="activo-eliminar" onClick=${() => operar("borrarActivo", { id: d.id })}>Eliminar</button>
    </div>
  </div>`;
}

function Activos() {
  const e = usarEstado();
  const [vm, setVm] = useState(null);
  const [elegido, setElegido] = useState("");
  useEffect(() => {
    let vivo = true;
    operar("vistaActivos", { id: elegido }).then((r) => vivo && setVm(r || null));
    return () => { vivo = false; };
  }, [e.revision, elegido]);
  return html`<section class="vista" data-vista="activos">
    <${CabeceraVista} titulo="Bienes" sub=${vm ? vm.subtitulo : ""}>
      <button class="btn" id="btn-nuevo-bien" onClick=${() => openForm("activo")}>Nuevo bien</button>
    </${CabeceraVista}>
    ${vm && vm.grupos.filter((g) => g.cantidad > 0).map((g) => html`<div class="ajustes-grupo" data-grupo=${g.titulo}>
      <h2>${g.titulo} · ${g.cantidad}</h2>
      <div class="panel lista">${g.items.map((a) => html`<div class="lista-fila" data-activo=${a.nombre}
        onClick=${() => setElegido(a.id)}>
        <button type="button" class="lista-abrir" aria-pressed=${vm.detalle && vm.detalle.id === a.id ? "true" : "false"}>
        <span style=${{ fontSize: "20px" }} aria-hidden="true">${a.icon}</span>
        <span class="lista-textos"><span class="lista-nombre">${a.nombre}</span><span class="lista-meta">${a.sub}</span></span>
        </button>
        <span class="activo-neto" title=${a.tooltip}>${a.neto}</span>
        <button class="btn-icono" title="Editar" aria-label=${"Editar " + a.nombre}
          onClick=${(ev) => { ev.stopPropagation(); openForm("activo", null, { id: a.id }); }}><${Icono} nombre="edit" tam=${16} /></button>
      </div>`)}</div></div>`)}
    ${vm && vm.detalle && html`<${Detalle} d=${vm.detalle} />`}
  </section>`;
}

registrarVista("activos", Activos);
