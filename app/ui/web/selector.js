// Loopback mode has no native dialogs: the core's file and folder choices
// arrive as "archivo" and "carpeta" events and are answered here, with a file
// upload or an in-page folder browser. Built with DOM and textContent only.

import { abrirModalAccesible, cerrarModalAccesible } from "./accesible.js";

const TAM_MAXIMO = 64 * 1024 * 1024;
let abierto = null; // {cerrar(valor)} of the dialog on screen

function el(tag, props = {}, estilo = {}, hijos = []) {
  const n = document.createElement(tag);
  for (const [k, v] of Object.entries(props)) {
    if (k === "texto") n.textContent = v;
    else if (k.startsWith("on")) n.addEventListener(k.slice(2), v);
    else n.setAttribute(k, v);
  }
  Object.assign(n.style, estilo);
  for (const h of hijos) n.append(h);
  return n;
}

const estiloBoton = {
  font: "inherit",
  padding: "8px 16px",
  borderRadius: "8px",
  border: "1px solid var(--border, #d8d2c4)",
  background: "var(--surface, #fff)",
  color: "var(--text, #1d1b16)",
  cursor: "pointer",
};
const estiloPrincipal = {
  ...estiloBoton,
  background: "var(--brand, #1f4d3a)",
  borderColor: "var(--brand, #1f4d3a)",
  color: "var(--brand-fg, #fff)",
  // Text on the accent: bold and large enough to read (see estilos.css).
  fontWeight: "700",
  fontSize: "var(--texto-en-acento, 19px)",
};

// A modal frame: title, body, buttons. `alCerrar` answers the core once.
function modal(titulo, cuerpo, botones, alCerrar) {
  if (abierto) abierto.cerrar(null);
  const caja = el(
    "div",
    { role: "dialog", "aria-modal": "true", "aria-label": titulo, class: "selector-dialogo" },
    {
      background: "var(--surface, #fff)",
      color: "var(--text, #1d1b16)",
      borderRadius: "14px",
      padding: "22px 24px",
      width: "min(560px, 92vw)",
      maxHeight: "80vh",
      display: "flex",
      flexDirection: "column",
      gap: "14px",
      boxShadow: "var(--sombra-dialogo, 0 18px 50px rgba(0,0,0,.25))",
      fontFamily: "var(--f-texto, system-ui, sans-serif)",
    },
    [
      el("h2", { texto: titulo }, { margin: "0", fontSize: "1.2rem", fontFamily: "var(--f-titulo, serif)" }),
      cuerpo,
      el("div", {}, { display: "flex", justifyContent: "flex-end", gap: "8px" }, botones),
    ],
  );
  const fondo = el(
    "div",
    { class: "selector-fondo" },
    {
      position: "fixed",
      inset: "0",
      background: "var(--velo, rgba(20,18,14,.45))",
      display: "flex",
      alignItems: "center",
      justifyContent: "center",
      zIndex: "10000",
    },
    [caja],
  );
  let hecho = false;
  let foco = null; // focus kept inside, given back on closing
  const estado = {
    cerrar(valor) {
      if (hecho) return;
      hecho = true;
      fondo.remove();
      removeEventListener("keydown", teclas, true);
      if (abierto === estado) abierto = null;
      alCerrar(valor);
      cerrarModalAccesible(foco);
    },
  };
  function teclas(e) {
    if (e.key === "Escape") {
      e.preventDefault();
      e.stopPropagation();
      estado.cerrar(null);
    }
  }
  fondo.addEventListener("mousedown", (e) => {
    if (e.target === fondo) estado.cerrar(null);
  });
  addEventListener("keydown", teclas, true);
  document.body.append(fondo);
  abierto = estado;
  foco = abrirModalAccesible(caja);
  const primero = caja.querySelector("input, button");
  if (primero) primero.focus();
  return estado;
}

function elegirArchivo(datos, ctx) {
  const ext = String(datos.extension || "").replace(/^\./, "");
  // The browser's own file control speaks the browser's language ("Choose
  // File"): it stays hidden behind a button of ours, in Spanish.
  const entrada = el("input", { type: "file", accept: ext ? "." + ext : "", tabindex: "-1", "aria-hidden": "true" },
    { display: "none" });
  const buscar = el("button", { type: "button", texto: "Elegir archivo…", "aria-describedby": "selector-archivo-nombre" },
    estiloBoton);
  const nombre = el("span", { id: "selector-archivo-nombre", texto: "Ningún archivo elegido" },
    { color: "var(--text-2, #4D453C)", overflowWrap: "anywhere" });
  const fila = el("div", {}, { display: "flex", alignItems: "center", gap: "10px", flexWrap: "wrap" }, [buscar, nombre, entrada]);
  const aviso = el("p", { role: "alert" }, { margin: "0", color: "var(--danger, #b3261e)", minHeight: "1.2em" });
  const nota = el("p", { texto: `${datos.filtro || "Archivo"}${ext ? ` (*.${ext})` : ""}` }, { margin: "0", color: "var(--text-2, #4D453C)" });
  const abrir = el("button", { type: "button", texto: "Abrir", disabled: "" }, estiloPrincipal);
  const cancelar = el("button", { type: "button", texto: "Cancelar" }, estiloBoton);
  const cuerpo = el("div", {}, { display: "flex", flexDirection: "column", gap: "10px" }, [nota, fila, aviso]);
  buscar.addEventListener("click", () => entrada.click());
  let subiendo = false;
  const d = modal("Elegí un archivo", cuerpo, [cancelar, abrir], (valor) => {
    // Only a cancellation is answered from here; a chosen file answers
    // through its upload.
    if (valor === null) ctx.responder(datos.id, null);
  });
  entrada.addEventListener("change", () => {
    aviso.textContent = "";
    nombre.textContent = entrada.files.length ? entrada.files[0].name : "Ningún archivo elegido";
    if (entrada.files.length) abrir.removeAttribute("disabled");
    else abrir.setAttribute("disabled", "");
  });
  cancelar.addEventListener("click", () => d.cerrar(null));
  abrir.addEventListener("click", async () => {
    const archivo = entrada.files[0];
    if (!archivo || subiendo) return;
    if (archivo.size > TAM_MAXIMO) {
      aviso.textContent = "El archivo es demasiado grande (máximo 64 MB).";
      return;
    }
    subiendo = true;
    abrir.textContent = "Abriendo…";
    try {
      const r = await fetch(new URL("api/subir/" + Number(datos.id), ctx.base), {
        method: "POST",
        headers: { "Content-Type": "application/octet-stream", "X-Nombre": encodeURIComponent(archivo.name) },
        body: archivo,
      });
      if (!r.ok) {
        throw new Error(r.status === 413 ? "El archivo es demasiado grande (máximo 64 MB)." : "No se pudo enviar el archivo.");
      }
      const j = await r.json();
      if (!j.ok) throw new Error(j.error);
      d.cerrar(undefined);
    } catch (e) {
      aviso.textContent = e.message || "No se pudo enviar el archivo.";
      subiendo = false;
      abrir.textContent = "Abrir";
    }
  });
}

function elegirCarpeta(datos, ctx) {
  const ruta = el("p", {}, { margin: "0", fontWeight: "600", wordBreak: "break-all" });
  const lista = el(
    "ul",
    { "aria-label": "Carpetas" },
    {
      listStyle: "none",
      margin: "0",
      padding: "4px",
      overflowY: "auto",
      minHeight: "180px",
      maxHeight: "45vh",
      border: "1px solid var(--border, #d8d2c4)",
      borderRadius: "10px",
    },
  );
  const aviso = el("p", { role: "alert" }, { margin: "0", color: "var(--danger, #b3261e)", minHeight: "1.2em" });
  const subir = el("button", { type: "button", texto: "Subir un nivel" }, estiloBoton);
  const cancelar = el("button", { type: "button", texto: "Cancelar" }, estiloBoton);
  const elegir = el("button", { type: "button", texto: "Elegir esta carpeta" }, estiloPrincipal);
  const nombreNueva = el(
    "input",
    { type: "text", placeholder: "Nombre de la carpeta nueva", "aria-label": "Nombre de la carpeta nueva", maxlength: "200" },
    { ...estiloBoton, cursor: "text", flex: "1", minWidth: "0" },
  );
  const crear = el("button", { type: "button", texto: "Crear carpeta" }, estiloBoton);
  const filaNueva = el("div", {}, { display: "flex", gap: "8px" }, [nombreNueva, crear]);
  const cuerpo = el("div", {}, { display: "flex", flexDirection: "column", gap: "10px", minHeight: "0" }, [
    ruta,
    lista,
    filaNueva,
    aviso,
  ]);
  let actual = null;
  const d = modal("Elegí una carpeta", cuerpo, [subir, cancelar, elegir], (valor) => ctx.responder(datos.id, valor));

  // Asks the server and shows the folder it answers; false on a refusal.
  async function pedir(ruta, cuerpoPedido) {
    aviso.textContent = "";
    let r;
    try {
      r = await ctx.llamarServidor(ruta, cuerpoPedido);
    } catch (e) {
      aviso.textContent = e.message;
      return false;
    }
    if (!r.ok) {
      aviso.textContent = r.error;
      return false;
    }
    mostrar(r.valor);
    return true;
  }
  const ir = (destino) => pedir("api/carpetas", { ruta: destino });

  async function crearNueva() {
    if (!actual) return;
    if (await pedir("api/carpetas/crear", { ruta: actual.ruta, nombre: nombreNueva.value })) nombreNueva.value = "";
  }
  crear.addEventListener("click", crearNueva);
  nombreNueva.addEventListener("keydown", (e) => {
    if (e.key === "Enter") {
      e.preventDefault();
      crearNueva();
    }
  });

  function mostrar(valor) {
    actual = valor;
    ruta.textContent = actual.ruta;
    if (actual.padre) subir.removeAttribute("disabled");
    else subir.setAttribute("disabled", "");
    lista.replaceChildren();
    if (!actual.carpetas.length) {
      lista.append(el("li", { texto: "No hay subcarpetas." }, { padding: "8px 10px", color: "var(--text-2, #4D453C)" }));
    }
    for (const nombre of actual.carpetas) {
      const destinoHijo = actual.ruta.replace(/\/$/, "") + "/" + nombre;
      lista.append(
        el("li", {}, {}, [
          el(
            "button",
            { type: "button", texto: "📁 " + nombre, onclick: () => ir(destinoHijo), title: destinoHijo },
            {
              ...estiloBoton,
              border: "0",
              width: "100%",
              textAlign: "left",
              padding: "6px 10px",
              background: "transparent",
            },
          ),
        ]),
      );
    }
  }
  subir.addEventListener("click", () => actual && actual.padre && ir(actual.padre));
  cancelar.addEventListener("click", () => d.cerrar(null));
  elegir.addEventListener("click", () => actual && d.cerrar(actual.ruta));
  ir(datos.inicio || "");
}

export function atenderSelector(tipo, datos, ctx) {
  if (tipo === "archivo") elegirArchivo(datos, ctx);
  else if (tipo === "carpeta") elegirCarpeta(datos, ctx);
}
