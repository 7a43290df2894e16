// The first-run guide from an empty data folder: every slide, its refusals,
// leaving mid-way and coming back, "Saltar"; and the start guide "Empezá acá"
// turning each milestone done as the user acts. The stored document is read
// back from the data folder.
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { test, expect, enPagina, enVentana, elegirEnVentana } from "./fixture.mjs";
import { hogar, mesActual } from "./hogar.mjs";
import { renglones, revisar } from "./axe.mjs";

test.use({ guiaHecha: false });

const guia = (app) => app.locator("#guia-inicio");
const titulo = (app) => app.locator("#guia-titulo");

function documento(servidor) {
  return JSON.parse(readFileSync(path.join(servidor.home, "Documents", "Quintarra", "datos.qtr"), "utf8"));
}

async function enDiapositiva(app, n, texto) {
  await expect(guia(app)).toHaveAttribute("data-diapositiva", String(n));
  if (texto) await expect(titulo(app)).toHaveText(texto);
}

test("la guía de punta a punta: cada diapositiva, Enter, los rechazos y lo guardado", async ({ app, servidor }) => {
  await enDiapositiva(app, 0, "Bienvenido a Cofrelia");
  await expect(app.locator("#guia-nombre")).toBeFocused();
  await expect(app.locator("#guia-nombre")).toHaveAttribute("placeholder", "Ej.: Sofi");
  // Nothing acts behind the guide or closes it.
  for (const tecla of ["Control+n", "Control+k", "Escape"]) {
    await app.keyboard.press(tecla);
    await expect(guia(app)).toBeVisible();
  }
  await expect(app.locator("#modal-form, .menu-dialogo")).toHaveCount(0);

  // An empty name is refused: the field is marked and keeps the focus.
  await app.click("#guia-siguiente");
  await enDiapositiva(app, 0);
  await expect(app.locator("#guia-nombre")).toHaveClass(/invalido/);
  await expect(app.locator("#guia-nombre")).toBeFocused();
  await app.locator("#guia-nombre").pressSequentially("Sofía");
  await expect(app.locator("#guia-nombre")).not.toHaveClass(/invalido/);
  await app.keyboard.press("Enter");
  await enDiapositiva(app, 1, "Tu mes, en orden");
  await expect(app.locator("#sb-usuario")).toHaveText("Sofía");

  const titulos = ["Empezá por tus medios de pago", "Cargar un gasto toma segundos", "Tus datos son tuyos",
    "¿Dónde querés guardarlos?"];
  for (const [i, t] of titulos.entries()) {
    await app.click("#guia-siguiente");
    await enDiapositiva(app, i + 2, t);
  }
  await expect(app.locator("#guia-ruta")).toContainText(path.join("Documents", "Quintarra"));
  await expect(app.locator("#guia-aviso-nube")).toHaveCount(0);

  // ARS comes chosen; an empty choice is refused with a message, the list marked.
  await app.click("#guia-siguiente");
  await enDiapositiva(app, 6, "¿En qué moneda llevás tus cuentas?");
  await expect(app.locator("#guia-moneda option").first()).toHaveText("Elegí tu moneda…");
  await expect(app.locator("#guia-moneda option")).toHaveCount(19);
  await expect(app.locator("#guia-moneda")).toHaveValue("ARS|Peso argentino");
  await app.locator("#guia-moneda").evaluate((el) => {
    el.value = "";
    el.dispatchEvent(new Event("change", { bubbles: true }));
  });
  await app.click("#guia-siguiente");
  await enDiapositiva(app, 6);
  await expect(app.locator("#toast")).toHaveText("⚠ Elegí tu moneda principal para seguir");
  await expect(app.locator("#guia-moneda")).toHaveClass(/invalido/);
  await expect(app.locator("#guia-moneda")).toBeFocused();
  await app.selectOption("#guia-moneda", "UYU|Peso uruguayo");
  await app.click("#guia-siguiente");

  await enDiapositiva(app, 7, "¿Cuánto tenés hoy?");
  const efectivo = app.locator("#guia-saldos .guia-fila").filter({ hasText: "Efectivo" });
  await expect(efectivo.locator(".guia-fila-simbolo")).toHaveText("$");
  await efectivo.locator("input").pressSequentially("-1500");
  await expect(efectivo.locator("input")).toHaveValue("-1.500");
  await app.click("#guia-siguiente");

  await enDiapositiva(app, 8, "¿Cuánto pensás gastar por mes?");
  const comida = app.locator("#guia-presupuestos .guia-fila").filter({ hasText: "Comida" });
  await comida.locator("input").pressSequentially("250000");
  await expect(comida.locator("input")).toHaveValue("250.000");
  await app.click("#guia-siguiente");

  await enDiapositiva(app, 9, "Hay más cuando lo necesites");
  await expect(app.locator("#guia-siguiente")).toHaveText("Empezar");
  await app.click("#guia-siguiente");
  await expect(guia(app)).toHaveCount(0);

  const d = documento(servidor);
  expect(d.onboardingVisto).toBe(true);
  expect(d.titulares[0].nombre).toBe("Sofía");
  expect(d.monedas.filter((m) => m.base).map((m) => m.codigo)).toEqual(["UYU"]);
  const caja = d.cuentas.find((c) => c.name === "Efectivo");
  expect(caja.saldoDeclarado).toBe(-1500);
  expect(caja.saldoActualizadoEn).toMatch(/^\d{4}-\d{2}-\d{2}T/);
  const idComida = d.categorias.find((c) => c.name === "Comida").id;
  expect(d.presupuestos[mesActual][idComida].monto).toBe(250000);
  expect(Object.keys(d.presupuestos[mesActual])).toEqual([idComida]);
  // No adjustment movement for the first declaration.
  expect(d.movimientos).toEqual([]);

  // The next start does not open it again.
  await app.reload();
  await expect(app.locator("#sb-usuario")).toHaveText("Sofía");
  await app.waitForTimeout(400);
  await expect(guia(app)).toHaveCount(0);
});

test("dejarla a mitad de camino: vuelve a abrir con lo guardado; Saltar desde una del medio", async ({ app, servidor }) => {
  await app.locator("#guia-nombre").fill("  Ana  ");
  await app.click("#guia-siguiente");
  for (let n = 1; n <= 5; n++) await app.click("#guia-siguiente");
  await enDiapositiva(app, 6);
  await app.selectOption("#guia-moneda", "USD|Dólar estadounidense");
  await app.click("#guia-siguiente");
  await enDiapositiva(app, 7);
  // Typed but never saved: the page goes away first.
  await app.locator("#guia-saldos input").first().fill("999");

  await app.reload();
  await enDiapositiva(app, 0, "Bienvenido a Cofrelia");
  await expect(app.locator("#guia-nombre")).toHaveValue("Ana");
  for (let n = 0; n <= 5; n++) await app.click("#guia-siguiente");
  await enDiapositiva(app, 6);
  await expect(app.locator("#guia-moneda")).toHaveValue("USD|Dólar estadounidense");
  await app.click("#guia-siguiente");
  await enDiapositiva(app, 7);
  await expect(app.locator("#guia-saldos input").first()).toHaveValue("");
  await expect(app.locator("#guia-saldos .guia-fila-simbolo").first()).toHaveText("u$d ");

  await app.click("#guia-saltar");
  await expect(guia(app)).toHaveCount(0);
  const d = documento(servidor);
  expect(d.onboardingVisto).toBe(true);
  expect(d.titulares[0].nombre).toBe("Ana");
  expect(d.monedas.filter((m) => m.base).map((m) => m.codigo)).toEqual(["USD"]);
  // "Saltar" saves nothing of the slide it leaves.
  expect(d.cuentas.find((c) => c.name === "Efectivo").saldoDeclarado ?? 0).toBe(0);
});

test.describe("Saltar desde la primera", () => {
  test("con el nombre escrito lo guarda", async ({ app, servidor }) => {
    await app.locator("#guia-nombre").fill("Leo");
    await app.click("#guia-saltar");
    await expect(guia(app)).toHaveCount(0);
    await expect(app.locator("#sb-usuario")).toHaveText("Leo");
    const d = documento(servidor);
    expect([d.onboardingVisto, d.titulares[0].nombre]).toEqual([true, "Leo"]);
  });

  test("sin nombre queda Yo y no hay moneda base", async ({ app, servidor }) => {
    await app.click("#guia-saltar");
    await expect(guia(app)).toHaveCount(0);
    const d = documento(servidor);
    expect([d.onboardingVisto, d.titulares[0].nombre]).toEqual([true, "Yo"]);
    expect((d.monedas || []).filter((m) => m.base)).toEqual([]);
  });
});

test("capturas de cada diapositiva en los dos temas, sin faltas graves de accesibilidad", async ({ app }, info) => {
  const carpeta = path.join(info.project.outputDir, "..", "cofrelia-capturas", "guia");
  await app.locator("#guia-nombre").fill("Sofía");
  const graves = [];
  for (const tema of ["claro", "oscuro"]) {
    await enPagina(app, "./estado.js", "aplicarTema", tema);
    for (let n = 0; n < 10; n++) {
      await enDiapositiva(app, n);
      if (n === 6) await app.selectOption("#guia-moneda", "ARS|Peso argentino");
      graves.push(...(await revisar(app, `${tema} ${n}`)).graves);
      await app.screenshot({ path: path.join(carpeta, `guia-${tema}-${n}.png`) });
      if (n < 9) await app.click("#guia-siguiente");
    }
    if (tema === "claro") {
      await app.reload();
      await app.locator("#guia-nombre").fill("Sofía");
    }
  }
  expect(renglones(graves), "faltas serias o críticas").toEqual([]);
});

async function irADiapositiva(app, n) {
  await app.locator("#guia-nombre").fill("Sofía");
  for (let i = 0; i < n; i++) await app.click("#guia-siguiente");
  await enDiapositiva(app, n);
}

// The page's own folder browser (loopback mode) starts in Documents; the
// window answers with its native dialog.
async function elegirCarpeta(app, servidor, nombre) {
  await app.click("#guia-carpeta");
  if (enVentana) {
    await elegirEnVentana(servidor, path.join(servidor.home, "Documents", nombre));
    return;
  }
  const elegir = app.getByRole("dialog").filter({ hasText: "Elegí una carpeta" });
  await elegir.getByRole("button", { name: "📁 " + nombre }).click();
  await expect(elegir).toContainText(nombre);
  await elegir.getByRole("button", { name: "Elegir esta carpeta" }).click();
}

test("carpeta: una de Dropbox avisa; una con datos que terminaron su guía pregunta, la usa y cierra la guía", async ({ app, servidor }, info) => {
  const docs = path.join(servidor.home, "Documents");
  mkdirSync(path.join(docs, "Dropbox"), { recursive: true });
  mkdirSync(path.join(docs, "Hogar"), { recursive: true });
  const encontrado = JSON.stringify({ version: 1, onboardingVisto: true, modeloVigente: "macro", migracionV063: true,
    titulares: [{ id: "m1", nombre: "Beto", color: "#5C77A8" }] });
  writeFileSync(path.join(docs, "Hogar", "datos.qtr"), encontrado);

  await irADiapositiva(app, 5);
  await elegirCarpeta(app, servidor, "Dropbox");
  await expect(app.locator("#guia-ruta")).toContainText(path.join("Documents", "Dropbox"));
  await expect(app.locator("#guia-aviso-nube")).toContainText("La carpeta que elegiste está sincronizada con Dropbox");
  await app.screenshot({ path: path.join(info.project.outputDir, "..", "cofrelia-capturas", "guia", "guia-carpeta-dropbox.png") });
  await enDiapositiva(app, 5);
  expect(JSON.parse(readFileSync(path.join(docs, "Dropbox", "datos.qtr"), "utf8")).titulares[0].nombre).toBe("Sofía");

  await elegirCarpeta(app, servidor, "Hogar");
  const pregunta = app.getByRole("dialog").filter({ hasText: "Ya hay datos en esa carpeta" });
  await expect(pregunta).toContainText("ya hay un archivo datos.qtr con datos");
  await pregunta.getByText("Usar los datos que ya están en esa carpeta").click();
  await pregunta.getByRole("button", { name: "Continuar" }).click();
  await expect(guia(app)).toHaveCount(0);
  await expect(app.locator("#sb-usuario")).toHaveText("Beto");
  // The file found there is what it was.
  expect(JSON.parse(readFileSync(path.join(docs, "Hogar", "datos.qtr"), "utf8")).titulares[0].nombre).toBe("Beto");
});

test("la ayuda contesta mientras la guía se ve, sin el botón de ir", async ({ app }) => {
  // The guide opens once the load is over: ask only once it shows.
  await expect(guia(app)).toBeVisible();
  await app.click("#asis-lanzador");
  await app.fill("#asis-entrada", "modo oscuro");
  await app.press("#asis-entrada", "Enter");
  const respuesta = app.locator("#asis-log [data-entrada]").last();
  await expect(respuesta).toHaveAttribute("data-entrada", "apariencia");
  await expect(respuesta.locator(".asis-ir")).toHaveCount(0);
  await expect(guia(app)).toBeVisible();
});

// The member reset reopens the guide over a household that has movements.
test.describe("guía sobre un hogar con movimientos", () => {
  test.use({ datosIniciales: hogar({ onboardingVisto: false }) });

  test("Importar de Excel agrega sin reemplazar y termina la guía", async ({ app, servidor }) => {
    const { libroXlsx } = await import("./libro_xlsx.mjs");
    const [anio, mes] = mesActual.split("-");
    const libro = libroXlsx([["Movimientos", [["Fecha", "Tipo", "Concepto", "Monto", "Cuenta"],
      [`03/${mes}/${anio}`, "Gasto", "Compra de planilla", 12345, "Efectivo"]]]]);
    const antes = documento(servidor).movimientos.length;
    await enDiapositiva(app, 0);
    await app.click("#guia-importar");
    if (enVentana) {
      const ruta = path.join(servidor.home, "planilla.xlsx");
      writeFileSync(ruta, libro);
      await elegirEnVentana(servidor, ruta);
    } else {
      const elegir = app.getByRole("dialog").filter({ hasText: "Elegí un archivo" });
      await elegir.locator("input[type=file]").setInputFiles({
        name: "planilla.xlsx", mimeType: "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", buffer: libro,
      });
      await elegir.getByRole("button", { name: "Abrir" }).click();
    }
    const vista = app.getByRole("dialog").filter({ hasText: "Revisá lo que voy a agregar" });
    await vista.getByRole("button", { name: "Sí, agregar estos datos" }).click({ timeout: 20_000 });
    await expect(app.locator("#toast")).toHaveText("✓ Datos importados — abriendo tu app…");
    await expect(app.locator("#sb-usuario")).toHaveText("Laura", { timeout: 20_000 });
    await app.waitForTimeout(600);
    await expect(guia(app)).toHaveCount(0);
    const d = documento(servidor);
    expect(d.onboardingVisto).toBe(true);
    expect(d.movimientos.length).toBe(antes + 1);
    expect(d.movimientos.some((m) => m.concepto === "Compra de planilla")).toBe(true);
  });

  test("otra moneda base re-expresa los montos, recarga y la guía sigue en la diapositiva 7", async ({ app, servidor }, info) => {
    const antes = documento(servidor).movimientos.find((m) => m.concepto === "Expensas").monto;
    await irADiapositiva(app, 6);
    await expect(app.locator("#guia-moneda")).toHaveValue("ARS|Peso argentino");
    await app.selectOption("#guia-moneda", "USD|Dólar estadounidense");
    await app.click("#guia-siguiente");
    const pregunta = app.getByRole("alertdialog").filter({ hasText: "Vas a cambiar la moneda base de ARS a USD." });
    await expect(pregunta).toBeVisible();
    await app.waitForFunction(() => document.getAnimations().every((a) => a.playState !== "running"));
    await app.screenshot({ path: path.join(info.project.outputDir, "..", "cofrelia-capturas", "guia", "guia-cambio-base.png") });
    await pregunta.getByRole("button", { name: "Cancelar" }).click();
    await enDiapositiva(app, 6);
    expect(documento(servidor).monedas.find((m) => m.base).codigo).toBe("ARS");

    await app.click("#guia-siguiente");
    await pregunta.getByRole("button", { name: "Sí, cambiar base" }).click();
    await expect(app.locator("#toast")).toHaveText("✓ Moneda base ahora: USD — recargando…");
    await enDiapositiva(app, 7, "¿Cuánto tenés hoy?");
    const d = documento(servidor);
    expect(d.monedas.find((m) => m.base).codigo).toBe("USD");
    expect(d.movimientos.find((m) => m.concepto === "Expensas").monto).toBeCloseTo(antes / 1250, 0);
    expect(d.titulares[0].nombre).toBe("Sofía");
  });

  test("lo que esperaba a la guía se abre al cerrarla: los fijos del mes", async ({ app }) => {
    await enDiapositiva(app, 0);
    await app.waitForTimeout(800);
    await expect(app.locator("#checklist-fijos")).toHaveCount(0);
    await app.click("#guia-saltar");
    await expect(guia(app)).toHaveCount(0);
    await expect(app.locator("#checklist-fijos")).toBeVisible();
  });
});
