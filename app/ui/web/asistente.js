// The help assistant's panel: a launcher in the corner of every screen and a
// small chat over the core's answers. Every text (the user's, the base's) is
// drawn as text; the conversation stays while the page runs (closing only
// hides the panel).
import { html, render, useEffect, useRef, useState } from "./vendor/preact-htm.mjs";
import { Icono } from "./iconos.js";
import { suscribir, estado } from "./estado.js";
import { llamar } from "./nucleo.js";
import { AsistenteAbrirMail, AsistenteAbrirWeb, AsistenteNav, navDisponible } from "./asistente_nav.js";

const oyentes = new Set();
const asistente = {
  vm: null,            // "vistaAsistente": greeting, featured chips, web and mail
  abierto: false,
  saludado: false,     // the greeting is shown once per run of the page
  mensajes: [],        // the conversation, as the core sent it
};
function cambiar(c) {
  Object.assign(asistente, c);
  for (const f of [...oyentes]) f();
}

let pedidoFoco = 0;
export const Asistente = {
  abrir() {
    if (!asistente.vm) return;
    const nuevos = [];
    if (!asistente.saludado) {
      nuevos.push({ tipo: "texto", texto: asistente.vm.saludo, saludo: true });
      nuevos.push({ tipo: "chips", chips: asistente.vm.destacadas });
    }
    cambiar({ abierto: true, saludado: true, mensajes: asistente.mensajes.concat(nuevos) });
    clearTimeout(pedidoFoco);
    pedidoFoco = setTimeout(() => {
      const c = document.getElementById("asis-entrada");
      if (c) c.focus();
    }, 60);
  },
  cerrar() {
    cambiar({ abierto: false });
    const l = document.getElementById("asis-lanzador");
    if (l) setTimeout(() => l.focus(), 0);
  },
  async preguntar(texto, id) {
    if (!asistente.vm) return;
    if (!asistente.abierto) Asistente.abrir();
    let nuevos;
    try {
      nuevos = await llamar("preguntarAsistente", id ? { texto, id } : { texto });
    } catch (e) {
      nuevos = [{ tipo: "usuario", texto }, { tipo: "texto", texto: (e && e.message) || String(e) }];
    }
    if (Array.isArray(nuevos) && nuevos.length) cambiar({ mensajes: asistente.mensajes.concat(nuevos) });
  },
};

function Bloques({ bloques }) {
  return bloques.map((b) => (Array.isArray(b)
    ? html`<ol class="asis-pasos">${b.map((p) => html`<li>${p}</li>`)}</ol>`
    : html`<p>${b}</p>`));
}

function Chips({ m }) {
  return html`<div class="asis-chips">
    ${m.titulo && html`<div class="asis-chips-titulo">${m.titulo}</div>`}
    ${m.chips.map((c) => html`<button type="button" class="asis-chip" data-id=${c.id}
      onClick=${() => Asistente.preguntar(c.titulo, c.id)}>${c.titulo}</button>`)}
  </div>`;
}

function Contacto({ m }) {
  if (!m.web && !m.correo) return null;
  return html`<div class="asis-contacto">
    ${m.web && html`<button type="button" class="asis-btn asis-btn-primario" data-asis="web"
      onClick=${() => AsistenteAbrirWeb(m.web)}>🌐 Abrir la web</button>`}
    ${m.correo && html`<button type="button" class="asis-btn" data-asis="correo"
      onClick=${() => AsistenteAbrirMail(m.correo)}>${"✉️ " + m.correo}</button>`}
  </div>`;
}

async function irA(destino) {
  try {
    await AsistenteNav(destino);
  } catch (e) {
    console.error("asistente: no se pudo ir a", destino, e);
  }
}

function Mensaje({ m }) {
  switch (m.tipo) {
    case "usuario":
      return html`<div class="asis-msg asis-usuario">${m.texto}</div>`;
    case "respuesta":
      return html`<div class="asis-msg asis-bot" data-entrada=${m.entrada}>
        <${Bloques} bloques=${m.bloques} />
        ${m.boton && navDisponible() && html`<button type="button" class="asis-btn asis-btn-primario asis-ir"
          data-destino=${m.boton.destino.view} onClick=${() => { Asistente.cerrar(); irA(m.boton.destino); }}>
          ${m.boton.cta}<${Icono} nombre="arrow-right" tam=${15} /></button>`}
      </div>`;
    case "chips":
      return html`<${Chips} m=${m} />`;
    case "contacto":
      return html`<${Contacto} m=${m} />`;
    default:
      return html`<div class=${"asis-msg asis-bot" + (m.dudoso ? " asis-dudoso" : "")}
        data-saludo=${m.saludo ? "" : undefined}>${m.texto}</div>`;
  }
}

function Panel() {
  const [, forzar] = useState(0);
  useEffect(() => {
    const f = () => forzar((n) => n + 1);
    oyentes.add(f);
    const g = suscribir(f);  // the guide opening or closing changes the buttons
    return () => { oyentes.delete(f); g(); };
  }, []);
  const log = useRef(null);
  const entrada = useRef(null);
  useEffect(() => {
    if (log.current) log.current.scrollTop = log.current.scrollHeight;
  }, [asistente.mensajes.length, asistente.abierto]);
  const vm = asistente.vm;
  if (!vm) return null;
  const enviar = (ev) => {
    ev.preventDefault();
    const t = entrada.current.value.trim();
    if (!t) return;
    entrada.current.value = "";
    Asistente.preguntar(t);
  };
  return html`
    <button type="button" class="asis-lanzador" id="asis-lanzador" aria-label="Abrir ayuda" hidden=${asistente.abierto}
      onClick=${() => Asistente.abrir()}><${Icono} nombre="chat" tam=${18} /><span>Ayuda</span></button>
    <div class="asis-panel" id="asis-panel" role="dialog" aria-label="Ayuda de Cofrelia" hidden=${!asistente.abierto}
      onKeyDown=${(ev) => { if (ev.key === "Escape") { ev.stopPropagation(); Asistente.cerrar(); } }}>
      <div class="asis-cab">
        <span class="asis-cab-icono"><${Icono} nombre="chat" tam=${18} /></span>
        <div class="asis-cab-textos"><div class="asis-titulo">Ayuda</div><div class="asis-sub">Cofrelia · sin internet</div></div>
        <button type="button" class="asis-cerrar" aria-label="Cerrar" onClick=${() => Asistente.cerrar()}>×</button>
      </div>
      ${vm.web && html`<button type="button" class="asis-leyenda" id="asis-leyenda" onClick=${() => AsistenteAbrirWeb(vm.web)}>
        <${Icono} nombre="globe" tam=${16} />
        <span>Visitá <b>${vm.webTexto}</b> y charlá con el asistente de la web, que tiene más contenido.</span></button>`}
      <div class="asis-log" id="asis-log" ref=${log} role="log" aria-live="polite">
        ${asistente.mensajes.map((m) => html`<${Mensaje} m=${m} />`)}
      </div>
      <div class="asis-nota">Respuestas guardadas en tu compu · no se envía nada a internet</div>
      <form class="asis-form" onSubmit=${enviar}>
        <input id="asis-entrada" ref=${entrada} type="text" autocomplete="off" maxlength="500"
          placeholder="Escribí tu pregunta…" aria-label="Tu pregunta" />
        <button type="submit" class="asis-enviar" aria-label="Enviar"><${Icono} nombre="arrow-right" tam=${18} /></button>
      </form>
    </div>`;
}

// Built once the document is loaded; without a usable knowledge base the
// core answers null and nothing is shown.
let iniciado = false;
async function iniciar() {
  if (iniciado || !estado.cargado) return;
  iniciado = true;
  let vm = null;
  try {
    vm = await llamar("vistaAsistente");
  } catch (e) {
    console.warn("asistente:", (e && e.message) || e);
  }
  if (!vm) {
    console.warn("asistente: sin base de conocimiento, la ayuda no se muestra");
    return;
  }
  const l = document.createElement("link");
  l.rel = "stylesheet";
  l.href = "./asistente_estilos.css";
  // Drawn once its styles are in, so the launcher never shows unstyled.
  await new Promise((listo) => { l.onload = listo; l.onerror = listo; document.head.appendChild(l); });
  const raiz = document.createElement("div");
  raiz.id = "asis-raiz";
  document.body.appendChild(raiz);
  cambiar({ vm });
  render(html`<${Panel} />`, raiz);
}

suscribir(() => { iniciar(); });
iniciar();
