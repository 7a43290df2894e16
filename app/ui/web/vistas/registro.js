// Which component draws each view. Views owned by later work show their
// title and an empty frame until they register their own component.
import { html } from "../vendor/preact-htm.mjs";
import { Icono } from "../iconos.js";
import { VISTAS } from "../estado.js";

const COMPONENTES = new Map();

export function registrarVista(id, componente) {
  COMPONENTES.set(id, componente);
}

export function vistaRegistrada(id) {
  return COMPONENTES.has(id);
}

export function componenteDe(id) {
  return COMPONENTES.get(id) || MarcoVacio;
}

export function CabeceraVista({ titulo, sub, children }) {
  return html`<div class="vista-cab">
    <div class="titulos">
      <h1 class="vista-titulo" tabindex="-1">${titulo}</h1>
      ${sub && html`<div class="vista-sub" id="vista-sub">${sub}</div>`}
    </div>
    ${children}
  </div>`;
}

const ICONO_VISTA = {
  "mi-mes": "calendar", categorias: "pie", tarjetas: "credit-card", familia: "users", proyectos: "target",
  "empeza-aca": "compass", "caja-fuerte": "vault", cuentas: "wallet", plantillas: "refresh", activos: "home",
  importar: "upload", reglasimport: "sparkles", miembros: "users", monedas: "coins", ajustes: "settings",
};

export function MarcoVacio({ vista }) {
  const titulo = VISTAS[vista] ? VISTAS[vista].titulo : vista;
  return html`<section class="vista" data-vista=${vista}>
    <${CabeceraVista} titulo=${titulo} />
    <div class="marco-vacio">
      <div>
        <div class="icono-grande"><${Icono} nombre=${ICONO_VISTA[vista] || "file"} tam=${40} /></div>
        <div>Esta vista todavía no tiene contenido.</div>
      </div>
    </div>
  </section>`;
}
