// The page's only way to the core. Two transports, one interface:
//   desktop: QWebChannel object "puente" in the Qt window;
//   servir:  HTTP POST calls and Server-Sent Events on the loopback server.
// Calls are sent one at a time, in order; the core runs them in that order.
import { atenderSelector } from "./selector.js";

export const modo = globalThis.qt && globalThis.qt.webChannelTransport ? "escritorio" : "servir";

// The folder the page's first module was served from: every address is
// relative to it, whatever path the page shows. (This code may run from a
// bundled chunk in a subfolder, so its own address is not the one.)
const guion = document.querySelector('script[type="module"][src]');
const base = new URL("./", guion ? guion.src : import.meta.url);
const oyentes = new Set();
const pendientesEscritorio = new Map();
let siguienteLlamada = 1;
let cola = Promise.resolve();
let objetoEscritorio = null;

function repartir(tipo, datos) {
  if (tipo === "archivo" || tipo === "carpeta") {
    atenderSelector(tipo, datos, { responder, base, llamarServidor: postJson });
    return;
  }
  for (const fn of [...oyentes]) {
    try {
      fn({ tipo, datos });
    } catch (e) {
      console.error("evento", tipo, e);
    }
  }
}

async function postJson(ruta, cuerpo) {
  let r;
  try {
    r = await fetch(new URL(ruta, base), {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify(cuerpo),
    });
  } catch {
    throw new Error("No se pudo comunicar con la aplicación.");
  }
  if (!r.ok) throw new Error("No se pudo comunicar con la aplicación.");
  return r.json();
}

function cargarScript(src) {
  return new Promise((ok, mal) => {
    const s = document.createElement("script");
    s.src = src;
    s.onload = ok;
    s.onerror = () => mal(new Error("No se pudo cargar " + src));
    document.head.appendChild(s);
  });
}

// Resolves once the page is ready to receive events: the first call waits
// for it, so no dialog is ever asked before the page can see it.
const listo = modo === "escritorio" ? conectarEscritorio() : conectarServidor();

async function conectarEscritorio() {
  await cargarScript(new URL("qwebchannel.js", base).href);
  const objeto = await new Promise((ok) => {
    new globalThis.QWebChannel(globalThis.qt.webChannelTransport, (canal) => ok(canal.objects.puente));
  });
  objeto.respuesta.connect((id, texto) => {
    const p = pendientesEscritorio.get(id);
    if (!p) return;
    pendientesEscritorio.delete(id);
    p(JSON.parse(texto));
  });
  objeto.evento.connect((texto) => {
    const e = JSON.parse(texto);
    repartir(e.tipo, e.datos);
  });
  objetoEscritorio = objeto;
  await new Promise((ok) => objeto.hola(ok));
}

// The event stream is open: calls may go. While it is not (the server is
// gone, or not yet reachable), a call waits a while and then fails clearly.
let abierto = false;
let alAbrir = [];
const ESPERA_CONEXION_MS = 15000;

let caido = false; // a wait already ran out: later calls fail at once until the stream reopens

function conectado() {
  if (abierto) return Promise.resolve();
  if (caido) return Promise.reject(new Error("No se pudo comunicar con la aplicación."));
  return new Promise((ok, mal) => {
    const limite = setTimeout(() => {
      alAbrir = alAbrir.filter((f) => f !== seguir);
      caido = true;
      mal(new Error("No se pudo comunicar con la aplicación."));
    }, ESPERA_CONEXION_MS);
    const seguir = () => {
      clearTimeout(limite);
      ok();
    };
    alAbrir.push(seguir);
  });
}

function conectarServidor() {
  return new Promise((ok) => {
    const fuente = new EventSource(new URL("api/eventos", base));
    fuente.onopen = () => {
      abierto = true;
      caido = false;
      const esperando = alAbrir;
      alAbrir = [];
      esperando.forEach((f) => f());
      ok();
    };
    fuente.onerror = () => {
      abierto = false;
    };
    fuente.onmessage = (m) => {
      let e;
      try {
        e = JSON.parse(m.data);
      } catch {
        return;
      }
      repartir(e.tipo, e.datos);
    };
    // The page is leaving: whatever it left pending is cancelled at once.
    addEventListener("pagehide", () => {
      fuente.close();
      // The server takes calls only as JSON; a keep-alive request outlives the page.
      fetch(new URL("api/adios", base), {
        method: "POST", keepalive: true, headers: { "Content-Type": "application/json" }, body: "{}",
      }).catch(() => {});
    });
  });
}

async function enviar(op, args) {
  if (modo === "escritorio") {
    await listo;
    const id = siguienteLlamada++;
    return new Promise((ok) => {
      pendientesEscritorio.set(id, ok);
      objetoEscritorio.llamar(id, op, JSON.stringify(args));
    });
  }
  await conectado();
  return postJson("api/llamar", { op, args });
}

// The JSON answer of operation `op`; rejects with the failure text unchanged.
export function llamar(op, args = {}) {
  const turno = cola.then(() => enviar(op, args));
  cola = turno.catch(() => {});
  return turno.then((r) => {
    if (r && r.ok) return r.valor;
    throw new Error(r && typeof r.error === "string" ? r.error : "No se pudo completar la operación " + op);
  });
}

// fn({tipo, datos}) for every event of the core; answers a function that stops it.
export function alEvento(fn) {
  oyentes.add(fn);
  return () => oyentes.delete(fn);
}

// Answers a "dialogo" event: true/false for confirmar, text or null otherwise.
export function responder(id, valor) {
  if (modo === "escritorio") {
    return listo.then(() => objetoEscritorio.responder(id, JSON.stringify(valor === undefined ? null : valor)));
  }
  return postJson("api/responder", { id, valor: valor === undefined ? null : valor }).catch(() => {});
}

export function cerrarVentana() {
  if (modo === "escritorio") {
    listo.then(() => objetoEscritorio.cerrarVentana());
  } else {
    window.close();
  }
}

export function version() {
  return llamar("host.version");
}

export function abrirUrl(url) {
  return llamar("host.abrir_url", { url });
}

export function abrirCarpeta(ruta) {
  return llamar("host.abrir_carpeta", { ruta });
}
