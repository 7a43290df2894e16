// The page: the shell frame around exactly one visible view, the shared
// dialogs, and the start-up sequence.
import { html, render } from "./vendor/preact-htm.mjs";
import {
  VISTAS, aplicarTema, fijar, goTo, leerSbColapsado, toggleTheme, usarEstado,
} from "./estado.js";
import { DialogoConfirmar, Toast, showToast } from "./dialogos.js";
import { DialogoFormulario } from "./formulario.js";
import { Icono } from "./iconos.js";
import { ModalesShell } from "./menus.js";
import { escucharNucleo, llamar, refrescarShell } from "./nucleo.js";
import { Sidebar } from "./sidebar.js";
import { instalarEnlacesDeVista, instalarTeclado } from "./teclado.js";
import { ejecutarGanchos } from "./arranque.js";
import { instalarAccesibilidad } from "./accesible.js";
import { componenteDe, vistaRegistrada } from "./vistas/registro.js";
// The modules loaded before the first view is drawn: the first view, and
// every module that listens to the core, registers into another view or
// opens a dialog from anywhere (it must be there when its event comes).
// Each is loaded on its own: one that fails to load (or is not there yet)
// leaves its view as an empty frame and the rest of the page works. Add new
// modules here, or to MODULO_DE_VISTA below, not as static imports.
const MODULOS = [
  "./vistas/mi_mes.js",
  "./vistas/lo_que_viene.js",
  "./checklist_fijos.js",
  "./vistas/tarjetas.js",
  "./vistas/cuentas.js",
  "./vistas/caja_fuerte.js",
  "./migracion_macro.js",
  "./vistas/importar.js",
  "./asistente.js",
  "./guia_inicio.js",
];
// Views that only draw themselves: each module is loaded the first time its
// view opens, so the start fetches and runs none of them.
const MODULO_DE_VISTA = {
  ajustes: "./vistas/ajustes.js",
  monedas: "./vistas/monedas.js",
  miembros: "./vistas/miembros.js",
  familia: "./vistas/familia.js",
  plantillas: "./vistas/fijos.js",
  activos: "./vistas/activos.js",
  proyectos: "./vistas/proyectos.js",
  reglasimport: "./vistas/reglasimport.js",
  categorias: "./vistas/categorias.js",
  "empeza-aca": "./vistas/empeza_aca.js",
};
// Each such view's module: "cargando" while it loads, "lista" once it did
// (or failed: the view then shows its empty frame).
const cargaDeVista = new Map();
function cargarVista(vista) {
  cargaDeVista.set(vista, "cargando");
  import(MODULO_DE_VISTA[vista])
    .catch((err) => console.error("No se pudo cargar " + MODULO_DE_VISTA[vista] + ":", err))
    .then(() => {
      cargaDeVista.set(vista, "lista");
      fijar({});
    });
}

function cargarModulos() {
  return Promise.allSettled(MODULOS.map((m) => import(m))).then((rs) => {
    rs.forEach((r, i) => {
      if (r.status === "rejected") console.error("No se pudo cargar " + MODULOS[i] + ":", r.reason);
    });
  });
}

function Breadcrumb() {
  const e = usarEstado();
  const def = VISTAS[e.vista];
  if (!def || !def.padre) return html`<nav class="breadcrumb" id="breadcrumb" aria-label="Ubicación"></nav>`;
  const padre = VISTAS[def.padre];
  return html`<nav class="breadcrumb" id="breadcrumb" aria-label="Ubicación">
    <a href="#" onClick=${(ev) => { ev.preventDefault(); goTo(def.padre); }}>${padre.titulo}</a>
    <span class="sep">${" › "}</span>
    <span class="actual">${def.titulo || e.vista}</span>
  </nav>`;
}

function Header() {
  const e = usarEstado();
  return html`<header class="header">
    <${Breadcrumb} />
    <button class="btn-icono" id="btn-tema" title="Cambiar tema" aria-label="Cambiar tema" onClick=${toggleTheme}>
      <${Icono} nombre=${e.tema === "oscuro" ? "moon" : "sun"} tam=${18} />
    </button>
  </header>`;
}

// The data folder is missing (a disk not mounted, a synced folder renamed)
// or its configuration was damaged: nothing was loaded or created. The user
// retries once it is back, or picks another folder (nothing is copied).
async function elegirOtraCarpeta() {
  let r;
  try {
    r = await llamar("elegirCarpetaArranque");
  } catch (err) {
    showToast((err && err.message) || String(err));
    return;
  }
  if (r && r.cambiada) await cargar();
}

// The load failed: nothing of the household is in memory, so no view opens
// and nothing can be edited until a load succeeds.
function ErrorArranque({ mensaje, carpeta }) {
  if (carpeta) {
    return html`<div class="cargando error-arranque" id="error-arranque" role="alert">
      <p id="error-carpeta">${mensaje}</p>
      <div class="error-arranque-botones">
        <button class="btn" id="btn-reintentar-carga" onClick=${() => cargar()}>Reintentar</button>
        <button class="btn btn-primario" id="btn-elegir-carpeta-arranque" onClick=${elegirOtraCarpeta}>Elegir otra carpeta</button>
      </div>
    </div>`;
  }
  return html`<div class="cargando error-arranque" id="error-arranque" role="alert">
    <p>No pude cargar tus datos: ${mensaje}</p>
    <p>No toqué tu archivo. Probá de nuevo, o cerrá y volvé a abrir la app.</p>
    <button class="btn" id="btn-reintentar-carga" onClick=${() => cargar()}>Reintentar</button>
  </div>`;
}

function Contenido() {
  const e = usarEstado();
  if (e.errorArranque) return html`<${ErrorArranque} mensaje=${e.errorArranque} carpeta=${e.errorCarpeta} />`;
  if (!e.cargado) {
    return html`<div class="cargando" id="cargando"><${Icono} nombre="refresh" tam=${18} />Cargando…</div>`;
  }
  if (!vistaRegistrada(e.vista) && MODULO_DE_VISTA[e.vista] && cargaDeVista.get(e.vista) !== "lista") {
    if (!cargaDeVista.has(e.vista)) cargarVista(e.vista);
    return html`<div class="cargando" id="cargando-vista"><${Icono} nombre="refresh" tam=${18} />Cargando…</div>`;
  }
  const Vista = componenteDe(e.vista);
  return html`<${Vista} key=${e.vista + ":" + (e.entrada || 0)} vista=${e.vista} />`;
}

function App() {
  const e = usarEstado();
  // The first stop of the tab order skips the sidebar and the header.
  const saltar = (ev) => {
    ev.preventDefault();
    const destino = document.querySelector("#contenido .vista-titulo") || document.getElementById("contenido");
    if (destino) destino.focus();
  };
  return html`<div class=${"app" + (e.sbColapsado ? " sb-colapsado" : "")} data-tema=${e.tema}>
      <nav class="saltar" aria-label="Atajo"><a class="saltar-contenido" href="#contenido" onClick=${saltar}>Saltar al contenido</a></nav>
      <${Sidebar} />
      <div class="principal">
        <${Header} />
        <main class="contenido" id="contenido" tabindex="-1"><${Contenido} /></main>
      </div>
    </div>
    <${ModalesShell} />
    <${DialogoFormulario} />
    <${DialogoConfirmar} />
    <${Toast} />`;
}

// Asks the core to load the document. Only a load that answered opens the
// views: after a failure the page stays on the error with a retry.
async function cargar(modulos = Promise.resolve()) {
  fijar({ errorArranque: null, errorCarpeta: false });
  let r;
  try {
    r = await llamar("arrancar");
  } catch (err) {
    fijar({ errorArranque: (err && err.message) || String(err) || "error desconocido" });
    return;
  }
  if (r && r.problemaCarpeta) {
    fijar({ errorArranque: r.problemaCarpeta, errorCarpeta: true });
    return;
  }
  await modulos;
  await refrescarShell();
  // The load's answer (data folder, last backup, …) stays for the views that show it.
  fijar({ cargado: true, arranque: r || {} });
  ejecutarGanchos(r || {});
}

async function arrancar() {
  aplicarTema("claro");
  fijar({ sbColapsado: leerSbColapsado(), vista: "mi-mes" });
  render(html`<${App} />`, document.getElementById("raiz"));
  instalarTeclado();
  instalarAccesibilidad();
  instalarEnlacesDeVista();
  escucharNucleo();
  await cargar(cargarModulos());
}

arrancar();
