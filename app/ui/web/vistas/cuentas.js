// "Cuentas y tarjetas": every account with its current balance and when it
// was declared, the way to declare one or all balances, to edit an account,
// and the way into the savings vault.
import { html, useEffect, useState } from "../vendor/preact-htm.mjs";
import { Icono } from "../iconos.js";
import { showPrompt } from "../dialogos.js";
import { openForm } from "../formulario.js";
import { usarEstado } from "../estado.js";
import { operar } from "../nucleo.js";
import { abrirCajaFuerte } from "./caja_fuerte.js";
import { CabeceraVista, registrarVista } from "./registro.js";

async function actualizarSaldo(id) {
  const d = await operar("abrirModalActualizarSaldo", { id });
  if (!d) return;
  const texto = await showPrompt(d.pregunta, { titulo: d.titulo, valor: d.valor, monto: true, hint: d.hint, ok: d.ok });
  if (texto == null) return;
  await operar("guardarSaldo", { id, texto });
}

function Cuentas() {
  const e = usarEstado();
  const [vm, setVm] = useState(null);
  useEffect(() => {
    let vivo = true;
    operar("vistaCuentas").then((r) => vivo && setVm(r || null));
    return () => { vivo = false; };
  }, [e.revision]);
  return html`<section class="vista" data-vista="cuentas">
    <${CabeceraVista} titulo="Cuentas y tarjetas">
      <button class="btn" id="btn-nueva-cuenta" onClick=${() => openForm("cuenta")}>Nueva cuenta o tarjeta</button>
      <button class="btn" id="ir-caja-fuerte" onClick=${abrirCajaFuerte}><${Icono} nombre="vault" tam=${16} /> Caja fuerte</button>
    </${CabeceraVista}>
    <div class="panel lista" id="cuentas-lista">${vm && vm.cuentas.map((c) => html`<div class="lista-fila" data-cuenta=${c.nombre}>
      <span style=${{ fontSize: "20px" }}>${c.icon}</span>
      <span class="lista-textos"><span class="lista-nombre">${c.nombre}${c.ahorro ? " · ahorro" : ""}</span>
        <span class=${"lista-meta" + (c.estimado ? " aviso" : "")}>${c.sub} · ${c.actualizado}</span></span>
      <span class="lista-nombre cuenta-saldo">${c.estimado ? "≈ " : ""}${c.saldo}</span>
      <button class="btn btn-chico" data-actualizar=${c.id} onClick=${() => actualizarSaldo(c.id)}>📝 Actualizar</button>
      <button class="btn btn-chico" data-editar=${c.id}
        onClick=${() => openForm("cuenta", null, { id: c.id })}>Editar</button>
    </div>`)}</div>
  </section>`;
}

registrarVista("cuentas", Cuentas);
