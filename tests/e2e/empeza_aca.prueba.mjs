// "Empezá acá" from an empty household: each milestone turns done as the user
// acts on the screens its buttons open, up to 6 of 6 (the sidebar entry goes,
// the settings say so); screenshots in both themes.
import path from "node:path";
import { test, expect, enPagina } from "./fixture.mjs";

const toast = (app) => app.locator("#toast");
const hito = (app, n) => app.locator(`[data-hito="${n}"]`);

async function irAGuia(app) {
  await app.click(".sb-item[data-vista=empeza-aca]");
  await expect(app.locator("section[data-vista=empeza-aca] .hito")).toHaveCount(6);
}

async function hecho(app, n, cuenta) {
  await expect(hito(app, n)).toHaveAttribute("data-hecho", "1");
  await expect(app.locator("#empeza-progreso")).toHaveText(`${cuenta} de 6 completos`);
  await expect(app.locator(".sb-item[data-vista=empeza-aca] .badge")).toHaveText(`${cuenta}/6`);
}

async function capturar(app, info, nombre) {
  const carpeta = path.join(info.project.outputDir, "..", "cofrelia-capturas", "guia");
  await app.mouse.move(0, 0);
  for (const tema of ["claro", "oscuro"]) {
    await enPagina(app, "./estado.js", "aplicarTema", tema);
    await app.screenshot({ path: path.join(carpeta, `empeza-${nombre}-${tema}.png`) });
  }
  await enPagina(app, "./estado.js", "aplicarTema", "claro");
}

async function fijo(app, accion, concepto, monto, aviso) {
  await hito(app, accion === "ingreso" ? 3 : 4).locator(`[data-accion=${accion}]`).click();
  await expect(app.locator("#f-frecuencia")).toHaveValue("Todos los meses");
  await app.fill("#f-concepto", concepto);
  await app.locator("#f-monto").pressSequentially(monto);
  await app.click("#form-enviar");
  await expect(toast(app)).toHaveText(aviso);
  await expect(app.locator("#modal-form")).toHaveCount(0);
}

test("cada paso se completa con lo que el usuario hace, hasta 6 de 6", async ({ app }, info) => {
  await expect(app.locator(".sb-item[data-vista=empeza-aca] .badge")).toHaveText("0/6");
  await app.click(".sb-item[data-vista=ajustes]");
  await expect(app.locator("[data-ir=empeza-aca]")).toContainText("0 de 6 completos · Los 6 pasos para tener Cofrelia configurada");
  await irAGuia(app);
  await expect(app.locator("#empeza-progreso")).toHaveText("0 de 6 completos");
  await expect(app.locator("[data-tramo]")).toHaveText([/Tramo 1.*Los cimientos/s, /Tramo 2.*Tu flujo del mes/s,
    /Tramo 3.*Objetivos de ahorro/s]);
  // The tag's tip shows on keyboard focus too.
  await hito(app, 1).locator(".hito-tag").focus();
  await expect(hito(app, 1).locator(".hito-tip")).toBeVisible();
  await expect(hito(app, 1).locator(".hito-tip")).toHaveText(
    "Este paso es obligatorio. Sin medios de pago configurados, los siguientes no tienen sentido.");
  await capturar(app, info, "vacia");

  // 1: a second means of payment.
  await hito(app, 1).locator("[data-accion=cuentas]").click();
  await expect(app.locator("#breadcrumb")).toContainText("Cuentas y tarjetas");
  await app.click("#btn-nueva-cuenta");
  await app.fill("#f-nombre", "Galicia");
  await app.click("#form-enviar");
  await expect(toast(app)).toHaveText("✓ Cuenta creada y guardada");
  await irAGuia(app);
  await hecho(app, 1, 1);
  await expect(hito(app, 1).locator("[data-accion=cuentas]")).toHaveText("Agregar más medios de pago →");

  // 2: "familia" with one member stays open and goes to the members; "solo" closes it.
  await hito(app, 2).locator("[data-accion=familia]").click();
  await expect(app.locator("#breadcrumb")).toContainText("Miembros de la familia");
  await irAGuia(app);
  await expect(hito(app, 2)).toHaveAttribute("data-hecho", "0");
  await expect(hito(app, 2).locator("[data-accion]")).toHaveText(["Soy yo solo", "Es para la familia"]);
  await hito(app, 2).locator("[data-accion=solo]").click();
  await hecho(app, 2, 2);
  await hito(app, 2).locator("[data-accion=cambiarModo]").click();
  await expect(hito(app, 2)).toHaveAttribute("data-hecho", "0");
  await hito(app, 2).locator("[data-accion=solo]").click();
  await hecho(app, 2, 2);

  // 3 and 4: recurring forms preset to "Todos los meses"; the figures follow.
  await fijo(app, "ingreso", "Sueldo", "1000000", "✓ Ingreso creado y guardado");
  await hecho(app, 3, 3);
  await expect(hito(app, 3).locator(".hito-figura")).toHaveText("✓ Ya registraste tus ingresos. Te entran $1.000.000 por mes.");
  await fijo(app, "gasto", "Alquiler", "400000", "✓ Gasto creado y guardado");
  await fijo(app, "gasto", "Prepaga", "150000", "✓ Gasto creado y guardado");
  await expect(hito(app, 4)).toHaveAttribute("data-hecho", "0");
  await fijo(app, "gasto", "Internet", "50000", "✓ Gasto creado y guardado");
  await hecho(app, 4, 4);
  await expect(hito(app, 4).locator(".hito-figura")).toHaveText(
    "✓ Tus gastos recurrentes suman $600.000. Una vez cubiertos, te quedan $400.000 disponibles en el mes.");
  await hito(app, 4).locator("[data-accion=plantillas]").click();
  await expect(app.locator("#breadcrumb")).toContainText("Gastos e ingresos fijos");
  await irAGuia(app);

  // 5: "Sí, cargar una deuda" opens the debts tab; "No tengo, saltar" resolves it.
  await hito(app, 5).locator("[data-accion=deuda]").click();
  await expect(app.locator("#sb-sub-lqv [data-tab=deudas]")).toHaveAttribute("aria-current", "page");
  await irAGuia(app);
  await hito(app, 5).locator("[data-accion=sinDeudas]").click();
  await hecho(app, 5, 5);
  await capturar(app, info, "cinco");

  // 6: a savings project.
  await hito(app, 6).locator("[data-accion=proyectos]").click();
  await app.click("#btn-nuevo-proyecto");
  await app.fill("#proy-nombre", "Viaje");
  await app.fill("#proy-desde", `${new Date().getFullYear() + 1}-01-10`);
  const rubro = app.locator("#proy-rubros [data-rubro]").nth(0);
  await rubro.locator("input").nth(0).fill("Vuelos");
  await rubro.locator("input").nth(1).fill("700000");
  await app.click("#proy-guardar");
  await expect(toast(app)).toHaveText("✓ Proyecto creado");
  await expect(app.locator(".sb-item[data-vista=empeza-aca]")).toHaveCount(0);

  await app.click(".sb-item[data-vista=ajustes]");
  await expect(app.locator("[data-ir=empeza-aca]")).toContainText("✓ Los 6 pasos completos — podés volver a la guía cuando quieras");
  await app.click("[data-ir=empeza-aca]");
  await expect(app.locator("#empeza-progreso")).toHaveText("6 de 6 completos");
  await expect(app.locator("#empeza-completo")).toHaveText(
    "✓ Configuración completa. Podés volver a esta guía desde Ajustes → Ayuda cuando lo necesites.");
  await expect(app.locator("#empeza-completo b")).toHaveText("Ajustes → Ayuda");
  await capturar(app, info, "completa");
});
