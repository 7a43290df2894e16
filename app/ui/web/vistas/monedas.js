// "Monedas": the currency catalogue from the core's view model, its form,
// and the change of base currency (the core asks, converts and reloads).
import { html, useEffect, useState } from "../vendor/preact-htm.mjs";
import { Icono } from "../iconos.js";
import { TextoRico } from "../dialogos.js";
import { openForm, registrarFormulario } from "../formulario.js";
import { LARGO_NOMBRE } from "../formularios_campos.js";
import { usarEstado } from "../estado.js";
import { operar } from "../nucleo.js";
import { CabeceraVista, registrarVista } from "./registro.js";

// Form state ↔ the core's currency form.
const aFormNucleo = (st) => ({ codigo: st.codigo ?? "", nombre: st.nombre ?? "", cotizacion: st.cotizacionVsBase ?? "" });
const hecho = (r) => r === true || (r && typeof r === "object" && (r.ok === true || r.hecho === true));

registrarFormulario("moneda", {
  titulo: "Nueva moneda",
  tituloEditar: "Editar moneda",
  icon: "💱",
  iconoLinea: "coins",
  nombre: "Moneda",
  femenino: true,
  campos: [
    { key: "codigo", label: "Código", type: "text", autofocus: true, placeholder: "Ej: EUR, USD, BRL",
      hint: "3 letras (norma internacional). Se guarda en mayúsculas." },
    { key: "nombre", label: "Nombre", type: "text", placeholder: "Ej: Euro", maxlength: LARGO_NOMBRE },
    { key: "cotizacionVsBase", label: "Cotización (cuánto vale 1 unidad de esta moneda en tu moneda base)",
      type: "amount", placeholder: "Ej: 1300",
      hint: "Actualizá cuando varíe el tipo de cambio. Si lo dejás en 0, los saldos de cuentas en esta moneda se muestran aparte y no se suman al total." },
  ],
  // The record carries the state the core gave for it (hidratarFormMoneda).
  hidratar(registro) {
    const r = registro.form || {};
    return { codigo: r.codigo ?? "", nombre: r.nombre ?? "", cotizacionVsBase: r.cotizacion ?? "" };
  },
  async crear(st) {
    return hecho(await operar("crearMoneda", aFormNucleo(st)));
  },
  async editar(id, st) {
    return hecho(await operar("editarMoneda", { id, ...aFormNucleo(st) }));
  },
  async borrar(id) {
    return hecho(await operar("borrarMoneda", { id }));
  },
});

function FilaMoneda({ m }) {
  // The core answers the form state, or nothing for the base (it tells how
  // to change the base in a notice).
  const abrir = async () => {
    const form = await operar("hidratarFormMoneda", { id: m.id });
    if (form) openForm("moneda", null, { id: m.id, form });
  };
  const hacerBase = async (ev) => {
    ev.stopPropagation();
    await operar("hacerMonedaBase", { id: m.id });
  };
  const hb = m.hacerBase;
  // The whole row opens the form; its keyboard way in is the button around
  // the name (a button inside a button would hide "hacer base").
  return html`<div class="lista-fila" data-moneda=${m.codigo} onClick=${abrir}>
    <button type="button" class="lista-abrir">
    <span class=${"moneda-badge" + (m.base ? " base" : "")}>${m.codigo}</span>
    <span class="lista-textos">
      <span class="lista-nombre">${m.nombre}${m.etiqueta && html`<span class="tag">${m.etiqueta}</span>`}</span>
      <span class=${"lista-meta" + (String(m.meta || "").startsWith("⚠") ? " aviso" : "")}>${m.meta}</span>
      ${m.historial && html`<span class="moneda-historial" data-historial>${m.historial}</span>`}
    </span>
    </button>
    ${hb && html`<button class="btn btn-chico" data-hacer-base=${m.codigo} disabled=${!hb.habilitado}
      title=${hb.tooltip} onClick=${hacerBase}>${hb.texto}</button>`}
  </div>`;
}

function Monedas() {
  const e = usarEstado();
  const [vm, setVm] = useState(null);
  // Drawn on entry and again after every change the core reports.
  useEffect(() => {
    let vivo = true;
    operar("vistaMonedas").then((r) => vivo && setVm(r || null));
    return () => { vivo = false; };
  }, [e.revision]);
  const filas = (vm && vm.filas) || [];
  return html`<section class="vista" data-vista="monedas">
    <${CabeceraVista} titulo="Monedas" sub=${vm ? vm.subtitulo : ""}>
      <button class="btn btn-primario" id="btn-nueva-moneda" onClick=${() => openForm("moneda")}>
        <${Icono} nombre="plus" tam=${16} />${(vm && vm.botonNueva) || "Nueva moneda"}</button>
    <//>
    ${filas.length > 0 && html`<div class="panel lista" id="lista-monedas">${filas.map((m) => html`<${FilaMoneda} key=${m.id} m=${m} />`)}</div>`}
    <div class="nota-info">${vm && vm.explicacion
      ? html`<${TextoRico} mensaje=${vm.explicacion} />`
      : html`<${TextoRico} mensaje=${[{ tramos: [{ t: "ⓘ La " }, { t: "moneda base", b: true },
        { t: " es la referencia: todos los totales se muestran en ella. Las demás monedas las podés usar al cargar un gasto o ingreso, poniendo el tipo de cambio del momento — el monto se guarda convertido a la base. La app no busca cotizaciones solo: el cambio lo ponés vos." }] }]} />`}
    </div>
  </section>`;
}

registrarVista("monedas", Monedas);
