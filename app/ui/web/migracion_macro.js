// The one-time introduction screen of declared balances, opened by the
// start-up when the core says so. It has no other way out than confirming.
import { html, render, useRef, useState } from "./vendor/preact-htm.mjs";
import { TextoRico } from "./dialogos.js";
import { fmtMilesInput, fmtMilesInputSigno } from "./montos.js";
import { operar } from "./nucleo.js";
import { ganchosArranque } from "./arranque.js";
import { usarDialogoModal } from "./accesible.js";

let abierto = null; // {vm, saldos: {id: texto}, presupuestos: {id: texto}}
const oyentes = new Set();
const avisar = () => oyentes.forEach((f) => f());

async function abrir() {
  const vm = await operar("prepararPantallaMigracionMacro");
  if (!vm) return;
  abierto = {
    vm,
    saldos: Object.fromEntries(vm.cuentas.map((c) => [c.id, c.valor])),
    presupuestos: Object.fromEntries(vm.categorias.map((c) => [c.id, c.valor])),
  };
  avisar();
}

async function confirmar() {
  const a = abierto;
  const r = await operar("confirmarMigracionMacro", {
    saldos: Object.entries(a.saldos).map(([id, texto]) => ({ id, texto })),
    presupuestos: Object.entries(a.presupuestos).map(([id, texto]) => ({ id, texto })),
  });
  if (r) {
    abierto = null;
    avisar();
  }
}

function Fila({ f, valores, signo }) {
  return html`<div class="lista-fila" data-fila=${f.id}>
    <span style=${{ fontSize: "20px" }}>${f.icon}</span>
    <span class="lista-textos"><span class="lista-nombre">${f.nombre}</span></span>
    <span>$</span>
    <input class="input monto" inputmode="decimal" aria-label=${f.nombre} value=${valores[f.id]} style=${{ width: "140px" }}
      onInput=${(e) => { const t = (signo ? fmtMilesInputSigno : fmtMilesInput)(e.currentTarget.value); e.currentTarget.value = t; valores[f.id] = t; }} />
  </div>`;
}

function PantallaMigracion() {
  const [, forzar] = useState(0);
  const caja = useRef(null);
  oyentes.add(() => forzar((n) => n + 1));
  usarDialogoModal(caja, abierto ? abierto.vm : null);
  if (!abierto) return null;
  const { vm } = abierto;
  return html`<div class="velo">
    <div class="dialogo ancho" id="migracion-macro" ref=${caja} role="dialog" aria-modal="true" aria-labelledby="migracion-titulo">
      <div class="dialogo-cab"><h2 class="dialogo-titulo" id="migracion-titulo">${vm.icono} ${vm.titulo}</h2></div>
      <div class="dialogo-cuerpo">
        <${TextoRico} mensaje=${vm.intro} />
        <div class="panel" style=${{ padding: "var(--s3)" }}><${TextoRico} mensaje=${vm.caja} /></div>
        <h3>${vm.tituloSaldos}</h3>
        <p class="hint">${vm.textoSaldos}</p>
        <div id="migracion-cuentas">${vm.cuentas.length
          ? vm.cuentas.map((c) => html`<${Fila} key=${c.id} f=${c} valores=${abierto.saldos} signo=${true} />`)
          : html`<p class="hint">${vm.sinCuentas}</p>`}</div>
        <h3>${vm.tituloPresupuestos}</h3>
        <p class="hint">${vm.textoPresupuestos}</p>
        <div id="migracion-categorias">${vm.categorias.map((c) => html`<${Fila} key=${c.id} f=${c} valores=${abierto.presupuestos} signo=${false} />`)}</div>
      </div>
      <div class="dialogo-pie">
        <button type="button" class="btn btn-primario" id="migracion-confirmar" onClick=${confirmar}>${vm.ok}</button>
      </div>
    </div>
  </div>`;
}

const capa = document.createElement("div");
capa.id = "capa-migracion-macro";
document.body.appendChild(capa);
render(html`<${PantallaMigracion} />`, capa);

ganchosArranque.abrirMigracionMacro = abrir;
