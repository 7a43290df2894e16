// What a form accepts is what gets stored: an amount beyond the shared bound
// and a date in year 9999 are refused with the field marked; a typed minus
// leaves the amount as it is typed; a very long description keeps its row
// two lines high, with the whole text in the tooltip and the form.
import { test, expect } from "./fixture.mjs";

const hoy = new Date();
const dos = (n) => String(n).padStart(2, "0");
const mesActual = `${hoy.getFullYear()}-${dos(hoy.getMonth() + 1)}`;
const LARGO = "Compra con una descripción muy larga ".repeat(55).trim();  // about 2,000 characters

function documento(movimientos = []) {
  return JSON.stringify({
    version: 1, onboardingVisto: true, modeloVigente: "macro", migracionV063: true, mesActivo: mesActual,
    monedas: [{ id: "ars", codigo: "ARS", nombre: "Peso argentino", base: true }],
    cuentas: [{ id: "efectivo", type: "cuenta", name: "Efectivo", icon: "💵", saldoDeclarado: 150000 }],
    movimientos,
  });
}

const toast = (app) => app.locator("#toast");

// The machine may be busy: generous limits, never fixed waits.
test.describe.configure({ timeout: 120_000 });
const lento = { timeout: 20_000 };

async function abrirGasto(app) {
  await app.keyboard.press("Control+n");
  await expect(app.locator("#modal-nueva-accion")).toBeVisible(lento);
  await app.keyboard.press("g");
  await expect(app.locator("#form-titulo")).toHaveText("Cargar un gasto", lento);
}

test.describe("formulario de gasto", () => {
  test.use({ datosIniciales: documento() });

  test("un monto de veinte cifras se rechaza y no se guarda", async ({ app }) => {
    await abrirGasto(app);
    await app.locator("#f-concepto").fill("Casa");
    await app.locator("#f-monto").pressSequentially("99999999999999999999");
    await expect(app.locator("#f-monto")).toHaveValue("99.999.999.999.999.999.999");
    await app.click("#form-enviar");
    await expect(toast(app)).toHaveText("⚠ Revisá el monto — no puede pasar de 10.000.000.000.000", lento);
    await expect(app.locator("#f-monto")).toHaveClass(/invalido/);
    await expect(app.locator("#f-monto")).toBeFocused();
    await expect(app.locator("#modal-form")).toBeVisible();
    await app.screenshot({ path: test.info().outputPath("monto-enorme.png") });
    // Corrected, it goes through.
    await app.locator("#f-monto").fill("");
    await app.locator("#f-monto").pressSequentially("1500");
    await app.click("#form-enviar");
    await expect(toast(app)).toHaveText("✓ Gasto creado y guardado", lento);
    await expect(app.locator("#vista-sub")).toHaveText(/ · 1 movimiento$/);
  });

  test("la descripción no pasa de 500 caracteres al tipearla ni al pegarla", async ({ app }) => {
    await abrirGasto(app);
    await expect(app.locator("#f-concepto")).toHaveAttribute("maxlength", "500");
    await app.locator("#f-concepto").fill("x".repeat(600));
    await expect(app.locator("#f-concepto")).toHaveValue("x".repeat(500));
    await app.locator("#f-monto").pressSequentially("500");
    await app.click("#form-enviar");
    await expect(toast(app)).toHaveText("✓ Gasto creado y guardado", lento);
  });

  test("una fecha del año 9999 muestra el año y se rechaza", async ({ app }) => {
    await abrirGasto(app);
    await app.locator("#f-concepto").fill("Pan");
    await app.locator("#f-monto").pressSequentially("500");
    await app.click("#f-fecha-otra");
    await app.locator("#f-fecha").fill("9999-12-31");
    await expect(app.locator("#f-fecha-etiqueta")).toHaveText("31 de diciembre de 9999", lento);
    await app.click("#form-enviar");
    await expect(toast(app)).toHaveText("⚠ Revisá el año de la fecha \"9999-12-31\": tiene que estar entre 1900 y 2199", lento);
    await expect(app.locator("#modal-form")).toBeVisible();
    await app.screenshot({ path: test.info().outputPath("anio-9999.png") });
    await app.click("#form-cancelar");
    await expect(app.locator("#vista-sub")).toHaveText(/ · 0 movimientos$/);
  });

  test("un menos tipeado en el monto se descarta al tipearlo, como al guardar", async ({ app }) => {
    await abrirGasto(app);
    await app.locator("#f-concepto").fill("Pan");
    // Typed at once after the click, as a user does.
    await app.click("#f-monto");
    await app.keyboard.type("-1500");
    await expect(app.locator("#f-monto")).toHaveValue("1.500");
    await app.click("#form-enviar");
    await expect(toast(app)).toHaveText("✓ Gasto creado y guardado", lento);
    await app.click(".mes-tabs [data-tab=lista]");
    await expect(app.locator("#tbody-movs tr[data-id]")).toHaveCount(1, lento);
    await expect(app.locator("#tbody-movs tr[data-id]")).toContainText("1.500");
  });
});

test.describe("con una descripción de 2.000 caracteres", () => {
  test.use({
    datosIniciales: documento([
      { id: "mov-1", tipo: "Gasto", concepto: LARGO, monto: 1500, fecha: `${mesActual}-05`, mes: mesActual,
        categoria: "Comida", cuenta: "Efectivo", estado: "Pendiente", cuotas: 1 },
      { id: "mov-2", tipo: "Gasto", concepto: "Pan", monto: 500, fecha: `${mesActual}-06`, mes: mesActual,
        categoria: "Comida", cuenta: "Efectivo", estado: "Pendiente", cuotas: 1 },
    ]),
  });

  test("la fila queda en dos líneas, con el texto entero en el tooltip y el formulario", async ({ app }) => {
    await app.setViewportSize({ width: 1360, height: 900 });
    await app.click(".mes-tabs [data-tab=lista]");
    const fila = app.locator("#tbody-movs tr[data-id=mov-1]");
    await expect(fila).toBeVisible(lento);
    const corta = await app.locator("#tbody-movs tr[data-id=mov-2]").boundingBox();
    const larga = await fila.boundingBox();
    // Two lines of text at most: well under twice the height of a one-line row.
    expect(larga.height).toBeLessThan(corta.height * 1.8);
    await expect(fila.locator("td.concepto")).toHaveAttribute("title", LARGO);
    // The table stays inside the window.
    const ancho = await app.evaluate(() => document.documentElement.scrollWidth);
    expect(ancho).toBeLessThanOrEqual(1360);
    await app.screenshot({ path: test.info().outputPath("descripcion-larga.png") });
    await fila.locator("td.concepto").click();
    await expect(app.locator("#f-concepto")).toHaveValue(LARGO, lento);
  });
});
