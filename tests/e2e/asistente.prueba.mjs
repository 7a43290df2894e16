// The help assistant's panel from an empty data folder: typed questions, a
// chip, the fallback, every go-there button, the conversation kept after
// closing; the vault's PIN on a household that has one; screenshots.
import { readFileSync } from "node:fs";
import path from "node:path";
import { test, expect, enPagina } from "./fixture.mjs";
import { hogar } from "./hogar.mjs";

const raiz = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
const base = JSON.parse(readFileSync(path.join(raiz, "assets/asistente/base.json"), "utf8"));

const ultimaRespuesta = (app) => app.locator("#asis-log [data-entrada]").last();

async function abrir(app) {
  await app.click("#asis-lanzador");
  await expect(app.locator("#asis-panel")).toBeVisible();
  await expect(app.locator("#asis-entrada")).toBeFocused();
}

async function escribir(app, texto) {
  await app.fill("#asis-entrada", texto);
  await app.press("#asis-entrada", "Enter");
}

test("pregunta escrita, chip, respuesta dudosa, texto como se escribió y la charla se conserva", async ({ app }) => {
  await expect(app.locator("#asis-lanzador")).toHaveText("Ayuda");
  await expect(app.locator("#asis-lanzador")).toHaveAttribute("aria-label", "Abrir ayuda");
  await abrir(app);
  await expect(app.locator("#asis-lanzador")).toBeHidden();
  await expect(app.getByRole("dialog", { name: "Ayuda de Cofrelia" })).toBeVisible();
  await expect(app.locator("[data-saludo]")).toHaveText(base.saludo);
  // No web site yet: no legend inviting to it.
  await expect(app.locator("#asis-leyenda")).toHaveCount(0);
  await expect(app.locator("#asis-log .asis-chip")).toHaveCount(5);

  // A featured chip: its title as the user's message, its answer after.
  await app.locator("#asis-log .asis-chip[data-id=cargar-gasto]").first().click();
  await expect(ultimaRespuesta(app)).toHaveAttribute("data-entrada", "cargar-gasto");
  await expect(app.locator(".asis-usuario").last()).toHaveText("¿Cómo cargo un gasto?");
  await expect(ultimaRespuesta(app).locator("ol li")).toHaveCount(4);

  await escribir(app, "modo oscuro");
  await expect(ultimaRespuesta(app)).toHaveAttribute("data-entrada", "apariencia");
  await expect(app.locator("#asis-entrada")).toHaveValue("");
  await escribir(app, "como hago un bakup");
  await expect(ultimaRespuesta(app)).toHaveAttribute("data-entrada", "backup-hacer");
  // Blank text asks nothing.
  const antes = await app.locator("#asis-log > *").count();
  await escribir(app, "   ");
  await expect(app.locator("#asis-log > *")).toHaveCount(antes);

  // Nothing matches: the unsure message and the featured questions, with no
  // web or mail buttons (there are none yet).
  await escribir(app, "hola");
  await expect(app.locator(".asis-dudoso").last()).toContainText("Mmm, no estoy seguro");
  await expect(app.locator("#asis-log .asis-chips").last().locator(".asis-chip")).toHaveCount(5);
  await expect(app.locator(".asis-contacto")).toHaveCount(0);

  // Markup is shown as typed and never becomes an element.
  const trampa = "<img src=x onerror=alert(1)>";
  await escribir(app, trampa);
  await expect(app.locator(".asis-usuario").last()).toHaveText(trampa);
  await expect(app.locator("#asis-log img")).toHaveCount(0);

  // Closing keeps the conversation; reopening greets no second time.
  const mensajes = await app.locator("#asis-log > *").count();
  await app.click("#asis-panel [aria-label=Cerrar]");
  await expect(app.locator("#asis-panel")).toBeHidden();
  await expect(app.locator("#asis-lanzador")).toBeFocused();
  await app.click("#asis-lanzador");
  await expect(app.locator("#asis-log > *")).toHaveCount(mensajes);
  await expect(app.locator("[data-saludo]")).toHaveCount(1);
  // Escape closes it too, and moving to another view keeps the conversation.
  await app.press("#asis-entrada", "Escape");
  await expect(app.locator("#asis-panel")).toBeHidden();
  await app.click(".sb-item[data-vista=ajustes]");
  await app.click("#asis-lanzador");
  await expect(app.locator("#asis-log > *")).toHaveCount(mensajes);
});

test("cada botón «ir» abre su vista y su solapa", async ({ app }) => {
  test.setTimeout(180_000);
  const vistos = new Set();
  const casos = base.entradas.filter((e) => {
    if (!e.destino) return false;
    const clave = JSON.stringify(e.destino) + e.cta;
    if (vistos.has(clave)) return false;
    vistos.add(clave);
    return true;
  });
  expect(casos.length).toBeGreaterThan(25);
  for (const e of casos) {
    if (await app.locator("#asis-panel").isHidden()) await app.click("#asis-lanzador");
    // As a chip would ask it: the title, with its id forced.
    await app.evaluate(([t, id]) => import("./asistente.js").then((m) => m.Asistente.preguntar(t, id)), [e.titulo, e.id]);
    const boton = ultimaRespuesta(app).locator(".asis-ir");
    await expect(ultimaRespuesta(app)).toHaveAttribute("data-entrada", e.id);
    await expect(boton).toHaveText(e.cta);
    await boton.click();
    await expect(app.locator("#asis-panel"), e.id).toBeHidden();
    await expect(app.locator(`section.vista[data-vista="${e.destino.view}"]`), e.id).toBeVisible();
    const d = e.destino;
    if (d.mtab) {
      const tab = d.mtab === "caudal" ? "diadia" : d.mtab;
      await expect(app.locator(`.mes-tabs [data-tab=${tab}]`), e.id).toHaveAttribute("aria-selected", "true");
    }
    if (d.ytab) await expect(app.locator(`#sb-sub-lqv [data-tab=${d.ytab}]`), e.id).toHaveAttribute("aria-current", "page");
    if (d.stab) await expect(app.locator(`#stab-${d.stab}`), e.id).toHaveAttribute("aria-selected", "true");
  }
});

test.describe("con la caja fuerte bajo PIN", () => {
  test.use({ datosIniciales: hogar() });

  test("«Ir a la Caja fuerte» pide el PIN", async ({ app }) => {
    // This household has a fixed item to confirm: its checklist opens by
    // itself shortly after the start and is closed first, so it cannot
    // land over the PIN panel on a busy machine.
    await expect(app.locator("#checklist-fijos")).toBeVisible({ timeout: 15_000 });
    await app.keyboard.press("Escape");
    await expect(app.locator("#checklist-fijos")).toHaveCount(0);
    await abrir(app);
    await escribir(app, "donde veo mis ahorros");
    await expect(ultimaRespuesta(app)).toHaveAttribute("data-entrada", "ahorros");
    await ultimaRespuesta(app).locator(".asis-ir").click();
    await expect(app.locator("#panel-pin")).toBeVisible();
    await app.fill("#pin-1", "1234");
    await app.click("#pin-entrar");
    await expect(app.locator("#caja-reservas")).toBeVisible();
  });
});

test("capturas del panel en los dos temas", async ({ app }, info) => {
  await abrir(app);
  await escribir(app, "¿cómo cargo las cuotas de la tarjeta?");
  await expect(ultimaRespuesta(app)).toHaveAttribute("data-entrada", "tarjeta-cuotas");
  await escribir(app, "hola");
  await expect(app.locator(".asis-dudoso")).toHaveCount(1);
  await app.screenshot({ path: info.outputPath("asistente-claro.png") });
  await enPagina(app, "./estado.js", "aplicarTema", "oscuro");
  await app.screenshot({ path: info.outputPath("asistente-oscuro.png") });
  await app.click("#asis-panel [aria-label=Cerrar]");
  await app.screenshot({ path: info.outputPath("asistente-lanzador-oscuro.png") });
});
