// Settings: the way into every configuration screen, and the app's tabs
// (appearance, categories, data and backup, privacy, about). Everything the
// data tab shows comes from the core's settings view model; every button
// runs one core operation, which asks, saves and tells by itself.
import { html, useEffect, useState } from "../vendor/preact-htm.mjs";
import { Icono } from "../iconos.js";
import { TextoRico } from "../dialogos.js";
import { aplicarTema, fijar, goTo, usarEstado } from "../estado.js";
import { operar, setTextSize } from "../nucleo.js";
import { modo, version } from "../puente.js";
import { CabeceraVista, registrarVista } from "./registro.js";
import { teclasFlechas } from "../accesible.js";
import { CategoriasAjustes } from "./categorias_ajustes.js";

const FINANZAS = [
  ["cuentas", "Cuentas y tarjetas", "Dónde tenés tu plata y con qué pagás", "wallet"],
  ["plantillas", "Gastos e ingresos fijos", "Lo que se repite todos los meses", "refresh"],
  ["activos", "Bienes", "Propiedades y vehículos · opción avanzada", "home"],
  ["importar", "Importar resumen", "Traé los consumos de un PDF de tarjeta", "upload"],
  ["reglasimport", "Reglas aprendidas", "La app recuerda cómo clasificás tus consumos", "sparkles"],
  ["miembros", "Miembros de la familia", "Quiénes generan los ingresos y gastos", "users"],
  ["monedas", "Monedas", "Tu moneda y las extranjeras que uses, para cargar en otras monedas", "coins"],
];

const TABS = [
  ["apariencia", "Apariencia"],
  ["categorias", "Categorías"],
  ["datos", "Datos y backup"],
  ["privacidad", "Privacidad"],
  ["about", "Sobre la app"],
];

function Fila({ v, titulo, sub, icono }) {
  const e = usarEstado();
  const badge = v === "cuentas" && e.shell ? e.shell.conteoCuentas : null;
  return html`<button class="lista-fila" data-ir=${v} onClick=${() => goTo(v)}>
    <span class="tile" style=${{ width: "36px", height: "36px", background: "var(--surface-2)", color: "var(--text-2)" }}>
      <${Icono} nombre=${icono} tam=${18} /></span>
    <span class="lista-textos"><span class="lista-nombre">${titulo}</span><span class="lista-meta">${sub}</span></span>
    ${badge != null && html`<span class="badge" data-badge=${v}>${badge}</span>`}
    <${Icono} nombre="chevron-right" tam=${16} />
  </button>`;
}

function Opcion({ id, nombre, meta, children }) {
  return html`<div class="ajustes-opcion" id=${id}>
    <div class="lista-textos"><span class="lista-nombre" id=${id + "-nombre"}>${nombre}</span>
      <span class="lista-meta">${meta}</span></div>
    ${children}
  </div>`;
}

function Apariencia() {
  const e = usarEstado();
  const tam = e.shell ? e.shell.textSize : "normal";
  const TAMANOS = [["compacto", "Compacto"], ["normal", "Normal"], ["grande", "Grande"]];
  return html`<div class="panel">
    <${Opcion} id="ajustes-tema-fila" nombre="Tema" meta="Cómo se ve la app">
      <div class="segmentado" id="ajustes-tema" role="radiogroup" aria-labelledby="ajustes-tema-fila-nombre"
        onKeyDown=${teclasFlechas}>${[["claro", "Claro"], ["oscuro", "Oscuro"]].map(([v, t]) => html`<button
        type="button" role="radio" aria-checked=${e.tema === v ? "true" : "false"} class=${e.tema === v ? "activo" : ""}
        onClick=${() => aplicarTema(v)}>${t}</button>`)}</div>
    <//>
    <${Opcion} id="ajustes-tamano-fila" nombre="Tamaño de letra" meta="Densidad de la información">
      <div class="segmentado" id="ajustes-tamano" role="radiogroup" aria-labelledby="ajustes-tamano-fila-nombre"
        onKeyDown=${teclasFlechas}>${TAMANOS.map(([v, t]) => html`<button type="button" role="radio" data-tamano=${v}
        aria-checked=${tam === v ? "true" : "false"} class=${tam === v ? "activo" : ""}
        onClick=${() => setTextSize(v)}>${t}</button>`)}</div>
    <//>
    <${Opcion} id="ajustes-idioma" nombre="Idioma" meta="Idioma de la interfaz"><span class="lista-meta">Español</span><//>
  </div>`;
}

function Datos({ vm, correr }) {
  const ocupado = !vm;
  const aviso = vm && vm.aviso;
  return html`
    <div class="ajustes-grupo">
      <h3>Modo de datos</h3>
      <div class="panel" role="radiogroup" aria-label="Modo de datos">
        <div class="ajustes-opcion ajustes-modo" role="radio" aria-checked="true">
          <div class="lista-textos"><span class="lista-nombre">Local — sin internet</span>
            <span class="lista-meta">Todo vive en este equipo. Nadie más puede verlo. Es el modo actual.</span></div></div>
        <div class="ajustes-opcion ajustes-modo" role="radio" aria-checked="false" aria-disabled="true">
          <div class="lista-textos"><span class="lista-nombre">Sincronizado · próximamente</span>
            <span class="lista-meta">Cifrado entre tus dispositivos. Nadie más lo lee.</span></div></div>
        <div class="ajustes-opcion ajustes-modo" role="radio" aria-checked="false" aria-disabled="true">
          <div class="lista-textos"><span class="lista-nombre">Familia compartida · próximamente</span>
            <span class="lista-meta">Compartido entre miembros con permisos.</span></div></div>
      </div>
    </div>
    <div class="ajustes-grupo">
      <h3>Tu carpeta de datos</h3>
      <div class="panel">
        <div class="ajustes-opcion">
          <div class="lista-textos">
            <span class="lista-nombre ajustes-ruta" id="ajustes-ruta">${vm ? vm.ruta : "Calculando ruta…"}</span>
            <span class="lista-meta" id="ajustes-sub-carpeta">${vm ? vm.subCarpeta : "Acá vive tu archivo datos.qtr"}</span>
          </div>
          <div class="ajustes-botones">
            <button class="btn" id="btn-cambiar-carpeta" disabled=${ocupado} onClick=${() => correr("cambiarCarpeta")}>Cambiar carpeta</button>
            <button class="btn" id="btn-abrir-carpeta" disabled=${ocupado} onClick=${() => correr("abrirCarpetaDatos")}>Abrir carpeta</button>
          </div>
        </div>
      </div>
      ${aviso && html`<div class=${"nota-info " + (aviso.tipo === "nube" ? "aviso-nube" : "aviso-local")} id="ajustes-aviso-nube"
        role="note">
        ${aviso.titulo && html`<div class="aviso-nube-titulo"><${Icono} nombre="alert" tam=${16} />${aviso.titulo}</div>`}
        <${TextoRico} mensaje=${aviso.texto} />
      </div>`}
    </div>
    <div class="ajustes-grupo">
      <h3>Backup</h3>
      <div class="panel">
        <${Opcion} id="ajustes-backup" nombre="Copia de seguridad" meta=${vm ? vm.ultimoBackup : "Último backup: nunca"}>
          <div class="ajustes-botones">
            <button class="btn" id="btn-restaurar" disabled=${ocupado} onClick=${() => correr("restaurarBackup")}>↺ Restaurar</button>
            <button class="btn btn-primario" id="btn-backup" disabled=${ocupado} onClick=${() => correr("hacerBackup")}>Hacer backup ahora</button>
          </div>
        <//>
        <${Opcion} id="ajustes-exportar" nombre="Exportar contenidos a Excel"
          meta="Un .xlsx con todas tus hojas: resumen, movimientos, categorías, cuentas y tarjetas, fijos, deudas, proyectos, bienes, miembros, subcategorías y monedas.">
          <button class="btn" id="btn-exportar-excel" onClick=${() => correr("exportarExcel")}>Exportar a Excel</button>
        <//>
        <div class="ajustes-opcion" id="ajustes-importar">
          <div class="lista-textos"><span class="lista-nombre">Importar desde Excel</span>
            <span class="lista-meta">Sumá datos desde una planilla (el export de la app o la plantilla). <b>Agrega</b> lo nuevo a lo que ya tenés —sin borrar— y saltea los movimientos repetidos.</span></div>
          <div class="ajustes-botones">
            <button class="btn" id="btn-bajar-plantilla" onClick=${() => correr("generarPlantillaOnboarding")}>Bajar plantilla</button>
            <button class="btn" id="btn-importar-excel" onClick=${() => correr("importarExcel")}>Importar desde Excel</button>
          </div>
        </div>
      </div>
    </div>
    <div class="ajustes-grupo">
      <h3 class="peligro">Zona peligrosa</h3>
      <div class="panel">
        <${Opcion} id="ajustes-eliminar" nombre="Eliminar todos mis datos" meta="Borra todo de forma permanente. No se puede deshacer.">
          <button class="btn btn-peligro" id="btn-eliminar-todo" onClick=${() => correr("eliminarTodosLosDatos")}>Eliminar todo</button>
        <//>
      </div>
    </div>`;
}

function Privacidad() {
  return html`<div class="nota-info" id="ajustes-privacidad">
      <div class="aviso-nube-titulo">Tus datos son solo tuyos</div>
      Cofrelia <b>no recolecta, no vende ni comparte</b> nada. Tu información financiera vive <b>solo en este equipo</b> y
      nunca se envía a ningún servidor — no hay telemetría ni estadísticas de uso de ningún tipo. Cuando importás un
      resumen, el PDF se procesa <b>acá mismo</b>. La app puede funcionar sin conexión a internet.
    </div>
    <div class="panel" style=${{ marginTop: "var(--s4)" }}>
      <${Opcion} id="ajustes-politica" nombre="Política de privacidad" meta="Cómo tratamos tu información">
        <button class="btn" type="button">Ver política</button>
      <//>
    </div>`;
}

// What the "Plataforma" row says: the shell this page runs in and, for the
// desktop window, the system it runs on (read from the engine's user agent).
export function plataforma(shell = modo, agente = globalThis.navigator ? navigator.userAgent : "") {
  if (shell !== "escritorio") return { texto: "Navegador en esta computadora", etiqueta: "Navegador" };
  const sistema = /Windows/.test(agente) ? "Windows" : /Mac OS X|Macintosh/.test(agente) ? "macOS" : "Linux";
  return { texto: `Escritorio (${sistema})`, etiqueta: "Escritorio" };
}

function SobreLaApp() {
  const donde = plataforma();
  const [ver, setVer] = useState("2.8.4");
  useEffect(() => {
    let vivo = true;
    Promise.resolve(version()).then((v) => { if (vivo && v) setVer(String(v)); }).catch(() => {});
    return () => { vivo = false; };
  }, []);
  return html`<div class="panel">
    <${Opcion} id="ajustes-version" nombre="Cofrelia" meta="Planificá tu mes antes de vivirlo"><span class="lista-meta">versión ${ver}</span><//>
    <${Opcion} id="ajustes-plataforma" nombre="Plataforma" meta=${donde.texto}><span class="lista-meta">${donde.etiqueta}</span><//>
    <${Opcion} id="ajustes-novedades" nombre="Novedades de esta versión"
      meta="Importar y exportar Excel, presupuesto por subcategoría, cambio de moneda base, y mejoras de estabilidad y accesibilidad." />
  </div>`;
}

function Ajustes() {
  const e = usarEstado();
  const [tab, setTab] = useState("apariencia");
  // A tab asked for from outside (the help assistant) is shown once.
  useEffect(() => {
    if (!e.ajustesTab) return;
    if (TABS.some(([k]) => k === e.ajustesTab)) setTab(e.ajustesTab);
    fijar({ ajustesTab: null });
  }, [e.ajustesTab]);
  const [vm, setVm] = useState(null);
  useEffect(() => {
    let vivo = true;
    operar("vistaAjustes").then((r) => vivo && setVm(r || null));
    return () => { vivo = false; };
  }, [e.revision]);
  // One operation at a time; the view redraws from the answer (or asks again).
  const correr = async (op) => {
    const r = await operar(op);
    if (r && r.vista) setVm(r.vista);
    else setVm(await operar("vistaAjustes"));
  };
  return html`<section class="vista" data-vista="ajustes">
    <${CabeceraVista} titulo="Ajustes" sub="Tu vida financiera y la configuración de la app" />
    <div class="ajustes-grupo">
      <h2>Tu configuración financiera</h2>
      <div class="panel lista">${FINANZAS.map(([v, t, s, i]) => html`<${Fila} key=${v} v=${v} titulo=${t} sub=${s} icono=${i} />`)}</div>
    </div>
    <div class="ajustes-grupo">
      <h2>Ayuda</h2>
      <div class="panel lista"><${Fila} v="empeza-aca" titulo="Empezá acá — guía de inicio"
        sub=${(e.shell && e.shell.guia && e.shell.guia.textoAjustes) || "Los 6 pasos para tener Cofrelia configurada"}
        icono="sparkles" /></div>
    </div>
    <div class="ajustes-grupo">
      <h2>La app</h2>
      <div class="tabs" role="tablist" aria-label="La app" onKeyDown=${teclasFlechas}>${TABS.map(([k, t]) => html`<button
        type="button" role="tab" id=${"stab-" + k} data-stab=${k} aria-selected=${tab === k ? "true" : "false"}
        aria-controls=${"spanel-" + k} tabIndex=${tab === k ? 0 : -1} class=${"tab" + (tab === k ? " activo" : "")}
        onClick=${() => setTab(k)}>${t}</button>`)}</div>
      <div role="tabpanel" id=${"spanel-" + tab} aria-labelledby=${"stab-" + tab}>
        ${tab === "apariencia" && html`<${Apariencia} />`}
        ${tab === "categorias" && html`<${CategoriasAjustes} />`}
        ${tab === "datos" && html`<${Datos} vm=${vm} correr=${correr} />`}
        ${tab === "privacidad" && html`<${Privacidad} />`}
        ${tab === "about" && html`<${SobreLaApp} />`}
      </div>
    </div>
  </section>`;
}

registrarVista("ajustes", Ajustes);
