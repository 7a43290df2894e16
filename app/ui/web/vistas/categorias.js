// "En qué se me va": where the money goes in a period, grouped along one
// axis. The core hands every figure, text and the donut's geometry; the page
// keeps the period, axis and open drill-downs, and sends them with each call.
import { html, useEffect, useState } from "../vendor/preact-htm.mjs";
import { Icono, catTile } from "../iconos.js";
import { CampoFecha } from "../campo_fecha.js";
import { TextoRico } from "../dialogos.js";
import { usarEstado } from "../estado.js";
import { operar } from "../nucleo.js";
import { abrirPresupuestos } from "../presupuestos.js";
import { Grafico, claseRol, colorFijo, marca, pintura } from "../grafico.js";
import { teclasFlechas } from "../accesible.js";
import { CabeceraVista, registrarVista } from "./registro.js";
import { cargarHoja } from "../hoja_estilos.js";

export function cargarEstilosCategorias() {
  cargarHoja("./categorias_estilos.css");
}

// Run-time state of the view (kept while the program runs, as the shell's).
// `turno` numbers the requests: an answer to an older one (the user changed
// something meanwhile) is dropped, so it cannot put back a field just typed.
const vista = { modo: "mes", desde: "", hasta: "", eje: "categoria", expandidas: new Set(), turno: 0 };

function fondo(color) {
  const c = colorFijo(color);
  return c ? { background: c } : {};
}

function Controles({ vm, cambiar }) {
  const elegirModo = async (modo) => {
    if (modo === "rango" && vista.modo !== "rango") {
      const r = await operar("rangoInicialCategorias", { desde: vista.desde, hasta: vista.hasta });
      if (r) { vista.desde = r.desde; vista.hasta = r.hasta; }
    }
    vista.modo = modo;
    cambiar();
  };
  const elegirEje = (eje) => {
    if (eje !== vista.eje) vista.expandidas = new Set();
    vista.eje = eje;
    cambiar();
  };
  return html`<div class="cat-controles">
    <div class="segmentado" id="cat-periodos" role="radiogroup" aria-label="Período" onKeyDown=${teclasFlechas}>
      ${vm.periodos.map((p) => html`<button type="button" role="radio" data-modo=${p.clave}
        aria-checked=${p.activo ? "true" : "false"} tabIndex=${p.activo ? 0 : -1} class=${p.activo ? "activo" : ""}
        onClick=${() => elegirModo(p.clave)}>${p.etiqueta}</button>`)}
    </div>
    <div class="segmentado cat-ejes" id="cat-ejes" role="radiogroup" aria-label="Agrupar por" onKeyDown=${teclasFlechas}>
      ${vm.ejes.map((e) => html`<button type="button" role="radio" data-eje=${e.clave} title=${e.activo ? undefined : e.etiqueta}
        aria-label=${e.etiqueta} aria-checked=${e.activo ? "true" : "false"} tabIndex=${e.activo ? 0 : -1}
        class=${e.activo ? "activo" : ""} onClick=${() => elegirEje(e.clave)}>
        <${Icono} nombre=${e.icono} tam=${16} />${e.activo && html`<span>${e.etiqueta}</span>`}</button>`)}
    </div>
    <button type="button" class="btn" id="cat-presupuestos" onClick=${() => abrirPresupuestos()}>${vm.botonPresupuestos}</button>
  </div>`;
}

function Rango({ cambiar }) {
  const poner = (campo) => (v) => { vista[campo] = v; cambiar(); };
  return html`<div class="cat-rango" id="cat-rango">
    <${CampoFecha} id="cat-desde" etiqueta="Desde" valor=${vista.desde} alCambiar=${poner("desde")} pasarInvalida=${false} />
    <span>a</span>
    <${CampoFecha} id="cat-hasta" etiqueta="Hasta" valor=${vista.hasta} alCambiar=${poner("hasta")} pasarInvalida=${false} />
  </div>`;
}

function Tarjetas({ tarjetas }) {
  return html`<div class="cat-tarjetas" id="cat-tarjetas">${tarjetas.map((t) => html`<div class="panel cat-tarjeta"
      key=${t.id} data-tarjeta=${t.id}>
    <span class="cat-tarjeta-titulo">${t.titulo}</span>
    <span class="cat-tarjeta-valor" title=${t.valor}>${t.valor}</span>
    <span class=${"cat-tarjeta-meta cat-badge-texto " + claseRol(t.rol)}>${t.meta}</span>
  </div>`)}</div>`;
}

function Dona({ d }) {
  return html`<${Grafico} ancho=${d.ancho} alto=${d.alto} etiqueta=${d.etiqueta} id="cat-dona">
    ${d.anillo && html`<circle class="cat-anillo" cx=${d.anillo.cx} cy=${d.anillo.cy} r=${d.anillo.r}
      stroke-width=${d.anillo.grosor} />`}
    ${d.segmentos.map((s) => html`<path d=${s.d} fill-rule="evenodd" data-segmento role="img" ...${pintura(s.color)}
      ...${marca(s.hover)} />`)}
  <//>`;
}

function Badge({ b }) {
  const c = colorFijo(b.color);
  return html`<span class=${("cat-badge " + claseRol(b.rol)).trim()}
    style=${c ? { color: "var(--text)", borderColor: c } : undefined}>${b.texto}</span>`;
}

function Detalle({ d, id }) {
  if (d.vacio) return html`<p class="hint cat-detalle" id=${id}>${d.vacio}</p>`;
  return html`<ul class="cat-detalle" id=${id}>${d.lineas.map((l) => html`<li data-sub=${l.nombre}>
    <span class="cat-nombre">${l.nombre}</span><span class="cat-monto">${l.monto}</span>
    <span class="cat-pct" style=${colorFijo(l.color) ? { color: colorFijo(l.color) } : undefined}>${l.pct}</span>
  </li>`)}</ul>`;
}

function Fila({ f, alternar }) {
  const contenido = html`${catTile(f.tile, 32)}
    <span class="cat-fila-centro"><span class="cat-nombre" title=${f.nombre}>${f.nombre}</span>
      <span class="cat-barra"><span style=${{ width: Math.max(0, Math.min(100, Number(f.barra) || 0)) + "%",
        ...fondo(f.barraColor) }}></span></span></span>
    <span class="cat-monto">${f.monto}</span>
    <${Badge} b=${f.badge} />`;
  const idDetalle = f.id ? "cat-detalle-" + f.id : undefined;
  return html`<li class="cat-fila" data-fila=${f.clave}>
    ${f.expandible
      ? html`<button type="button" class="cat-fila-btn" aria-expanded=${f.abierta ? "true" : "false"}
          aria-controls=${f.abierta ? idDetalle : undefined} onClick=${() => alternar(f.id)}>${contenido}</button>`
      : html`<div class="cat-fila-btn">${contenido}</div>`}
    ${f.abierta && f.detalle && html`<${Detalle} d=${f.detalle} id=${idDetalle} />`}
  </li>`;
}

function Cuerpo({ vm, cambiar }) {
  if (vm.vacio)
    return html`<div class="panel cat-vacio" id="cat-vacio"><${Icono} nombre=${vm.vacio.icono} tam=${36} />
      <div>${vm.vacio.texto}</div></div>`;
  const alternar = (id) => {
    if (vista.expandidas.has(id)) vista.expandidas.delete(id);
    else vista.expandidas.add(id);
    cambiar();
  };
  return html`
    <${Tarjetas} tarjetas=${vm.tarjetas} />
    ${vm.aviso && html`<div class="nota-info cat-aviso" id="cat-aviso" role="note">
      <div><${TextoRico} mensaje=${vm.aviso.texto} /></div>
      <button type="button" class="btn" id="cat-ver-anio" onClick=${() => { vista.modo = "anio"; cambiar(); }}>${vm.aviso.boton}</button>
    </div>`}
    <div class="cat-cuerpo">
      <div class="panel cat-dona">
        <${Dona} d=${vm.dona} />
        <ul class="cat-leyenda" id="cat-leyenda">${vm.leyenda.map((l) => html`<li data-leyenda=${l.nombre}>
          <span class="cat-muestra" style=${fondo(l.color)}></span>${catTile(l.tile, 20)}
          <span class="cat-nombre" title=${l.nombre}>${l.nombre}</span><span class="cat-monto">${l.pct}</span></li>`)}</ul>
      </div>
      <ul class="panel cat-lista" id="cat-lista" style=${{ listStyle: "none", margin: 0 }}>
        ${vm.filas.map((f) => html`<${Fila} key=${f.clave} f=${f} alternar=${alternar} />`)}
      </ul>
    </div>`;
}

function Categorias() {
  cargarEstilosCategorias();
  const e = usarEstado();
  const [vm, setVm] = useState(null);
  const [pedido, setPedido] = useState(0);
  const mes = e.shell ? e.shell.mesActivo : "";
  useEffect(() => {
    let vivo = true;
    const turno = ++vista.turno;
    operar("vistaCategorias", {
      modo: vista.modo, desde: vista.desde, hasta: vista.hasta, eje: vista.eje, expandidas: [...vista.expandidas],
    }).then((r) => {
      if (!vivo || !r || turno !== vista.turno) return;
      // The fields show the bounds as read (in order, the start a long range keeps).
      if (r.rango) { vista.desde = r.rango.desde; vista.hasta = r.rango.hasta; }
      setVm(r);
    });
    return () => { vivo = false; };
  }, [e.revision, mes, e.entrada, pedido]);
  const cambiar = () => {
    vista.turno++;
    setPedido((n) => n + 1);
  };
  return html`<section class="vista" data-vista="categorias">
    <${CabeceraVista} titulo="En qué se me va" sub=${vm ? vm.subtitulo : ""}>
      ${vm && html`<${Controles} vm=${vm} cambiar=${cambiar} />`}
    <//>
    ${vm && vm.modo === "rango" && html`<${Rango} cambiar=${cambiar} />`}
    ${vm && html`<${Cuerpo} vm=${vm} cambiar=${cambiar} />`}
  </section>`;
}

registrarVista("categorias", Categorias);
