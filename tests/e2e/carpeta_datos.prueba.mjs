// The data folder is not there at start (a disk not mounted, a synced folder
// renamed): the page says so, creates nothing, and offers to retry or to
// choose another folder.
import { existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { test, expect, enVentana } from "./fixture.mjs";
import { renglones, revisar } from "./axe.mjs";

const DOC = {
  version: 1, onboardingVisto: true, modeloVigente: "macro", migracionV063: true,
  titulares: [{ id: "m1", nombre: "Ana", color: "#5C77A8" }],
};

// The configured folder, under a mount point whose disk is not there.
const QUE_FALTA = "media/usb/Cofrelia";
const carpetaQueFalta = (home) => path.join(home, QUE_FALTA);

// The window has loaded its folder before a test could take it away.
test.skip(enVentana, "la ventana arranca antes de que la prueba configure la carpeta");
// No data file in the default folder either: nothing there to fall back on.
test.use({ guiaHecha: false, carpetaConfigurada: QUE_FALTA });

test("lo dice sin crear nada y al reintentar carga la carpeta que volvió", async ({ page, servidor }) => {
  const errores = [];
  page.on("pageerror", (e) => errores.push(e.message));
  const carpeta = carpetaQueFalta(servidor.home);
  await page.goto(servidor.url);
  await expect(page.locator("#error-carpeta")).toHaveText(
    `No encuentro tu carpeta de datos (${carpeta}). ¿Está conectado el disco o sincronizada la carpeta?`);
  await expect(page.locator("#btn-reintentar-carga")).toHaveText("Reintentar");
  await expect(page.locator("#btn-elegir-carpeta-arranque")).toHaveText("Elegir otra carpeta");
  await expect(page.locator("#cargando")).toHaveCount(0);
  expect(existsSync(carpeta)).toBe(false);
  expect(existsSync(path.join(servidor.home, "Documents", "Quintarra"))).toBe(false);
  expect(renglones((await revisar(page, "carpeta de datos que falta")).graves), "faltas serias o críticas").toEqual([]);
  // Reachable by keyboard: Tab reaches both buttons.
  await page.locator("#btn-reintentar-carga").focus();
  await page.keyboard.press("Tab");
  await expect(page.locator("#btn-elegir-carpeta-arranque")).toBeFocused();

  // Still missing: the same screen again.
  await page.click("#btn-reintentar-carga");
  await expect(page.locator("#error-carpeta")).toBeVisible();

  mkdirSync(carpeta);
  writeFileSync(path.join(carpeta, "datos.qtr"), JSON.stringify(DOC));
  await page.click("#btn-reintentar-carga");
  await expect(page.locator("#sb-usuario")).toHaveText("Ana");
  await expect(page.locator("#error-arranque")).toHaveCount(0);
  expect(errores).toEqual([]);
});

test("con «Elegir otra carpeta» arranca en la carpeta elegida sin copiar nada", async ({ page, servidor }) => {
  const falta = carpetaQueFalta(servidor.home);
  mkdirSync(path.join(servidor.home, "Documents"), { recursive: true });  // where the folder browser opens
  await page.goto(servidor.url);
  await page.click("#btn-elegir-carpeta-arranque");
  const elegir = page.getByRole("dialog").filter({ hasText: "Elegí una carpeta" });
  await elegir.getByLabel("Nombre de la carpeta nueva").fill("Hogar nuevo");
  await elegir.getByRole("button", { name: "Crear carpeta" }).click();
  const entrar = elegir.getByRole("button", { name: "📁 Hogar nuevo" });
  if (await entrar.count()) await entrar.click();
  await expect(elegir).toContainText("Hogar nuevo");
  await elegir.getByRole("button", { name: "Elegir esta carpeta" }).click();
  // A new household there: the first-run guide opens over it.
  await expect(page.locator("#error-arranque")).toHaveCount(0, { timeout: 15_000 });
  await expect(page.getByText("Bienvenido a Cofrelia")).toBeVisible();
  const config = JSON.parse(readFileSync(path.join(servidor.home, ".config", "ar.quintarra.desktop", "config.json"), "utf8"));
  expect(path.basename(config.carpeta_datos)).toBe("Hogar nuevo");
  await expect.poll(() => existsSync(path.join(config.carpeta_datos, "datos.qtr"))).toBe(true);
  expect(existsSync(falta)).toBe(false);
});

// A sync client (or another program) replaced datos.qtr while the page was
// open: the next save does not undo that change, it says so and reloads.
test.describe("cuando otro programa cambia datos.qtr", () => {
  test.use({ guiaHecha: true, datosIniciales: JSON.stringify(DOC), carpetaConfigurada: null });

  test("el cambio siguiente no lo pisa: avisa y al recargar muestra lo nuevo", async ({ app, servidor }) => {
    await expect(app.locator("#sb-usuario")).toHaveText("Ana");
    const archivo = path.join(servidor.home, "Documents", "Quintarra", "datos.qtr");
    const deOtraComputadora = { ...DOC, titulares: [{ id: "m1", nombre: "Ana desde la notebook", color: "#5C77A8" }] };
    writeFileSync(archivo, JSON.stringify(deOtraComputadora));
    await app.click(".sb-item[data-vista=ajustes]");
    await app.click("#ajustes-tamano [data-tamano=grande]");
    const dlg = app.getByRole("alertdialog").or(app.getByRole("dialog")).filter({ hasText: "Tus datos cambiaron" });
    await expect(dlg).toContainText("Otro programa o ventana cambió tus datos: recargá antes de seguir.");
    expect(JSON.parse(readFileSync(archivo, "utf8")).titulares[0].nombre).toBe("Ana desde la notebook");
    await dlg.getByRole("button", { name: "Recargar" }).click();
    await expect(app.locator("#sb-usuario")).toHaveText("Ana desde la notebook");
  });
});
