// "Mi mes": the start view. Its panels are drawn by the month view; until
// then it shows the active month and an empty frame.
import { html } from "../vendor/preact-htm.mjs";
import { Icono } from "../iconos.js";
import { usarEstado } from "../estado.js";
import { CabeceraVista, registrarVista } from "./registro.js";

function MiMes() {
  const e = usarEstado();
  const mes = e.shell ? e.shell.etiquetas.largo : "";
  return html`<section class="vista" data-vista="mi-mes">
    <${CabeceraVista} titulo="Mi mes" sub=${mes} />
    <div class="marco-vacio"><div>
      <div class="icono-grande"><${Icono} nombre="calendar" tam=${40} /></div>
      <div>Esta vista todavía no tiene contenido.</div>
    </div></div>
  </section>`;
}

registrarVista("mi-mes", MiMes);
