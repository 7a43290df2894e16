// Settings: the appearance choices and the way into every settings sub-view.
import { html } from "../vendor/preact-htm.mjs";
import { Icono } from "../iconos.js";
import { aplicarTema, goTo, usarEstado } from "../estado.js";
import { setTextSize } from "../nucleo.js";
import { CabeceraVista, registrarVista } from "./registro.js";
import { teclasFlechas } from "../accesible.js";

const SUBVISTAS = [
  ["cuentas", "Cuentas y tarjetas", "Tus cuentas, efectivo y tarjetas de crédito", "wallet"],
  ["plantillas", "Gastos e ingresos fijos", "Lo que se repite todos los meses", "refresh"],
  ["activos", "Bienes", "Propiedades, vehículos y gastos generales", "home"],
  ["miembros", "Miembros de la familia", "Quiénes gastan y cobran en la casa", "users"],
  ["monedas", "Monedas", "La moneda base y las cotizaciones que usás", "coins"],
  ["importar", "Importar resumen", "Leé el PDF del resumen de tu tarjeta", "upload"],
  ["reglasimport", "Reglas aprendidas", "La app recuerda cómo clasificás tus consumos", "sparkles"],
];

function Ajustes() {
  const e = usarEstado();
  const tam = e.shell ? e.shell.textSize : "normal";
  const TAMANOS = [["compacto", "Compacto"], ["normal", "Normal"], ["grande", "Grande"]];
  return html`<section class="vista" data-vista="ajustes">
    <${CabeceraVista} titulo="Ajustes" />
    <div class="ajustes-grupo" data-stab="apariencia" tabindex="-1">
      <h2>Apariencia</h2>
      <div class="panel">
        <div class="ajustes-opcion">
          <div class="lista-textos"><span class="lista-nombre" id="ajustes-tema-nombre">Tema</span>
            <span class="lista-meta">Claro u oscuro, para esta sesión</span></div>
          <div class="segmentado" id="ajustes-tema" role="radiogroup" aria-labelledby="ajustes-tema-nombre"
            onKeyDown=${teclasFlechas}>${[["claro", "Claro"], ["oscuro", "Oscuro"]].map(([v, t]) => html`<button
            type="button" role="radio" aria-checked=${e.tema === v ? "true" : "false"} class=${e.tema === v ? "activo" : ""}
            onClick=${() => aplicarTema(v)}>${t}</button>`)}
          </div>
        </div>
        <div class="ajustes-opcion">
          <div class="lista-textos"><span class="lista-nombre" id="ajustes-tamano-nombre">Tamaño del texto</span>
            <span class="lista-meta">Agranda o achica toda la interfaz</span></div>
          <div class="segmentado" id="ajustes-tamano" role="radiogroup" aria-labelledby="ajustes-tamano-nombre"
            onKeyDown=${teclasFlechas}>${TAMANOS.map(([v, t]) => html`<button type="button" role="radio" data-tamano=${v}
            aria-checked=${tam === v ? "true" : "false"} class=${tam === v ? "activo" : ""}
            onClick=${() => setTextSize(v)}>${t}</button>`)}</div>
        </div>
      </div>
    </div>
    <div class="ajustes-grupo">
      <h2>Tu información</h2>
      <div class="panel lista">${SUBVISTAS.map(([v, titulo, sub, icono]) => html`<button class="lista-fila"
        data-ir=${v} onClick=${() => goTo(v)}>
        <span class="tile" style=${{ width: "36px", height: "36px", background: "var(--surface-2)", color: "var(--text-2)" }}>
          <${Icono} nombre=${icono} tam=${18} /></span>
        <span class="lista-textos"><span class="lista-nombre">${titulo}</span><span class="lista-meta">${sub}</span></span>
        <${Icono} nombre="chevron-right" tam=${16} />
      </button>`)}</div>
    </div>
  </section>`;
}

registrarVista("ajustes", Ajustes);
