// The way into the vault from anywhere: the core opens it or asks the PIN,
// which this view shows.
export async function abrirCajaFuerte() {
  const r = await operar("abrirCajaFuerteFlow");
  if (r && !r.abierta) goTo("caja-fuerte");
}

// "Caja fuerte": the savings vault. The view itself is the gate: while the
// vault is locked the core refuses its figures, so the view shows the PIN
// dialog (and the recovery through the secret question) instead.
import { html, useEffect, useRef, useState } from "../vendor/preact-htm.mjs";
import { Icono } from "../iconos.js";
import { TextoRico, showPrompt } from "../dialogos.js";
import { goTo, usarEstado } from "../estado.js";
import { llamar, operar } from "../nucleo.js";
import { CabeceraVista, registrarVista } from "./registro.js";

function PanelPin({ vm, alEntrar }) {
  // vm: the PIN dialog ("verificar" / "resetear-tras-recuperacion") or the
  // recovery dialog (tipo "recuperar").
  const [error, setError] = useState("");
  const uno = useRef(null);
  const dos = useRef(null);
  const [actual, setActual] = useState(vm);
  useEffect(() => {
    setError("");
    const t = setTimeout(() => uno.current && uno.current.focus(), 80);
    return () => clearTimeout(t);
  }, [actual]);
  const recuperando = actual.tipo === "recuperar";
  const entrar = async () => {
    if (recuperando) {
      const r = await operar("verificarRespuesta", { respuesta: uno.current.value });
      if (!r) return;
      if (!r.ok) return setError(r.error);
      setActual(await operar("vistaPin", { modo: "resetear-tras-recuperacion" }));
      return;
    }
    const reset = actual.modo === "resetear-tras-recuperacion";
    const r = reset
      ? await operar("resetearPin", { pin: uno.current.value, repetido: dos.current ? dos.current.value : "" })
      : await operar("verificarPin", { pin: uno.current.value });
    if (!r) return;
    if (r.ok) return alEntrar();
    setError(r.error);
    if (!reset) {
      uno.current.value = "";
      uno.current.focus();
    }
  };
  const olvido = async (e) => {
    e.preventDefault();
    setActual({ tipo: "recuperar", ...(await operar("vistaRecuperarPin")) });
  };
  const enter = (e) => { if (e.key === "Enter") { e.preventDefault(); entrar(); } };
  return html`<div class="panel" id="panel-pin" style=${{ maxWidth: "380px", margin: "var(--s6) auto", padding: "var(--s5)" }}>
    <h2 class="dialogo-titulo" id="pin-titulo">${actual.icono ? actual.icono + " " : ""}${actual.titulo}</h2>
    <p id="pin-texto">${actual.texto}</p>
    ${recuperando && html`<p class="lista-nombre" id="pin-pregunta">${actual.pregunta}</p>`}
    <input id="pin-1" ref=${uno} class="input" type=${recuperando ? "text" : "password"}
      inputmode=${recuperando ? "text" : "numeric"} maxlength=${recuperando ? 200 : 6}
      placeholder=${recuperando ? actual.placeholder : "PIN"} autocomplete="off" onKeyDown=${enter} />
    ${actual.segundoCampo && html`<input id="pin-2" ref=${dos} class="input" type="password" inputmode="numeric"
      maxlength="6" placeholder=${actual.segundoCampo} autocomplete="off" onKeyDown=${enter} style=${{ marginTop: "var(--s2)" }} />`}
    ${error && html`<div id="pin-error" role="alert" style=${{ color: "var(--danger)", marginTop: "var(--s2)" }}>${error}</div>`}
    ${actual.olvido && html`<p><a href="#" class="enlace" id="pin-olvido" onClick=${olvido}>${actual.olvido}</a></p>`}
    <div class="dialogo-pie">
      <button type="button" class="btn" id="pin-cancelar" onClick=${() => goTo("mi-mes")}>Cancelar</button>
      <button type="button" class="btn btn-primario" id="pin-entrar" onClick=${entrar}>${actual.ok}</button>
    </div>
  </div>`;
}

function ConfigPin({ cerrar }) {
  const [vm, setVm] = useState(null);
  const [activar, setActivar] = useState(false);
  const [f, setF] = useState({ pin: "", repetido: "", pregunta: "", respuesta: "" });
  const [error, setError] = useState("");
  useEffect(() => {
    operar("vistaConfigPin").then((v) => {
      if (!v) return cerrar();
      setVm(v);
      setActivar(!!v.activado);
      setF((x) => ({ ...x, pregunta: v.pregunta || "" }));
    });
  }, []);
  if (!vm) return null;
  const campo = (k, etiqueta, tipo = "password", placeholder = "") => html`<div class="campo">
    <label for=${"cfg-" + k}>${etiqueta}</label>
    <input id=${"cfg-" + k} class="input" type=${tipo} placeholder=${placeholder} value=${f[k]}
      maxlength=${tipo === "password" ? 6 : 200} onInput=${(e) => setF({ ...f, [k]: e.currentTarget.value })} /></div>`;
  const guardar = async () => {
    const r = await operar("configurarPin", { activar, ...f });
    if (!r) return;
    if (r.ok) cerrar();
    else setError(r.error);
  };
  return html`<div class="panel" id="config-pin" style=${{ padding: "var(--s4)", marginBottom: "var(--s4)" }}>
    <h2 class="subtitulo">${vm.titulo}</h2>
    <label class="radio"><input type="checkbox" id="cfg-activar" checked=${activar}
      onChange=${(e) => setActivar(e.currentTarget.checked)} /> <span><b>${vm.interruptor}</b><br />
      <small class="hint">${vm.explicacion}</small></span></label>
    ${activar && html`<div>
      ${campo("pin", vm.campos.pin)}${campo("repetido", vm.campos.repetir)}
      ${campo("pregunta", vm.campos.pregunta, "text", vm.campos.preguntaPlaceholder)}
      ${campo("respuesta", vm.campos.respuesta, "text", vm.campos.respuestaPlaceholder)}
      <div class="hint"><${TextoRico} mensaje=${vm.aviso} /></div></div>`}
    ${error && html`<div id="cfg-error" role="alert" style=${{ color: "var(--danger)" }}>${error}</div>`}
    <div class="dialogo-pie">
      <button type="button" class="btn" id="cfg-cancelar" onClick=${cerrar}>Cancelar</button>
      <button type="button" class="btn btn-primario" id="cfg-guardar" onClick=${guardar}>Guardar</button>
    </div>
  </div>`;
}

async function actualizarSaldo(id) {
  const d = await operar("abrirModalActualizarSaldo", { id });
  if (!d) return;
  const texto = await showPrompt(d.pregunta, { titulo: d.titulo, valor: d.valor, monto: true, hint: d.hint, ok: d.ok });
  if (texto == null) return;
  await operar("guardarSaldo", { id, texto });
}

function Grafico({ g }) {
  const pts = g.puntos.map((p) => `${p.x},${p.y}`).join(" ");
  const area = `10,100 ${pts} 590,100`;
  return html`<svg viewBox="0 0 600 110" width="100%" height="110" role="img" aria-label="Evolución de tus reservas">
    <polygon points=${area} fill=${g.color} fill-opacity="0.15" />
    <polyline points=${pts} fill="none" stroke=${g.color} stroke-width="2.5" />
    ${g.puntos.map((p) => html`<circle cx=${p.x} cy=${p.y} r="4" fill=${g.color} />`)}
  </svg>`;
}

function CajaFuerte() {
  const e = usarEstado();
  const [vm, setVm] = useState(null);
  const [pin, setPin] = useState(null);
  const [config, setConfig] = useState(false);
  const [serie, setSerie] = useState(0);
  useEffect(() => {
    let vivo = true;
    (async () => {
      // Asking whether it is open never navigates (the way in does).
      const r = await operar("estadoCajaFuerte");
      if (!vivo || !r) return;
      if (!r.abierta) {
        const p = await operar("vistaPin", { modo: "verificar" });
        if (!vivo) return;
        setVm(null);
        setPin((actual) => actual || p);
        return;
      }
      setPin(null);
      try {
        const v = await llamar("vistaCajaFuerte");
        if (vivo) setVm(v);
      } catch (err) {
        if (vivo) setVm(null);
      }
    })();
    return () => { vivo = false; };
  }, [e.revision, serie]);
  const recargar = () => setSerie((n) => n + 1);
  if (pin) {
    return html`<section class="vista" data-vista="caja-fuerte">
      <${CabeceraVista} titulo="Caja fuerte" />
      <${PanelPin} vm=${pin} alEntrar=${recargar} />
    </section>`;
  }
  return html`<section class="vista" data-vista="caja-fuerte">
    <${CabeceraVista} titulo="Caja fuerte">
      <button class="btn" id="btn-seguridad-pin" onClick=${() => setConfig(true)}><${Icono} nombre="vault" tam=${16} />
        ${" "}${vm ? vm.botonSeguridad : "Seguridad y PIN"}</button>
    </${CabeceraVista}>
    ${config && html`<${ConfigPin} cerrar=${() => { setConfig(false); recargar(); }} />`}
    ${vm && vm.vacio && html`<div class="marco-vacio" id="caja-vacia"><div>
      <div>${vm.vacio.texto}</div>
      <button class="btn" onClick=${() => goTo("cuentas")}>${vm.vacio.boton}</button></div></div>`}
    ${vm && !vm.vacio && html`<div>
      <div class="panel" id="caja-reservas" style=${{ padding: "var(--s4)", marginBottom: "var(--s3)" }}>
        <div style=${{ display: "flex", justifyContent: "space-between" }}>
          <span class="lista-meta">${vm.tarjeta}</span>
          ${vm.cambio && html`<span id="caja-cambio"
            style=${{ color: vm.cambio.color === "#9F4E31" ? "var(--danger)" : "var(--ok-texto)", fontWeight: 600 }}>${vm.cambio.texto}</span>`}
        </div>
        <div class="lista-nombre" id="caja-totales" style=${{ fontSize: "22px" }}>${vm.totales}</div>
        <div class="lista-meta" id="caja-linea">${vm.linea}</div>
        ${vm.grafico && html`<${Grafico} g=${vm.grafico} />`}
      </div>
      <div class="panel lista" id="caja-cuentas">
        <h2 class="subtitulo" style=${{ padding: "var(--s3)" }}>${vm.tituloCuentas}</h2>
        ${vm.cuentas.map((c) => html`<div class="lista-fila" data-cuenta=${c.nombre}>
          <span style=${{ fontSize: "20px" }}>${c.icon}</span>
          <span class="lista-textos"><span class="lista-nombre">${c.nombre} · ${c.moneda}</span>
            <span class="lista-meta">${c.actualizado}</span></span>
          <span class="lista-nombre">${c.saldo}</span>
          <button class="btn btn-chico" onClick=${() => actualizarSaldo(c.id)}>${c.boton}</button>
        </div>`)}
      </div></div>`}
  </section>`;
}

registrarVista("caja-fuerte", CajaFuerte);
