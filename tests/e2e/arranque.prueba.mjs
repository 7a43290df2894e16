// Start-up: what the sidebar shows for the document it loads, the alert of
// an unreadable data file, and the status line of a synchronised folder.
import { test, expect } from "./fixture.mjs";

const DOC = {
  version: 1, onboardingVisto: true, modeloVigente: "macro", migracionV063: true, mesActivo: "2027-01",
  textSize: "compacto", modoFamilia: "familia",
  monedas: [{ id: "ars", codigo: "ARS", nombre: "Peso argentino", base: true }],
  titulares: [{ id: "m1", nombre: "ñandú veloz", color: "#5C77A8" }, { id: "m2", nombre: "Luz", color: "#C77C5C" }],
  cuentas: [
    { id: "efectivo", type: "cuenta", icon: "💵", name: "Efectivo", sub: "Billetera familiar", balance: "$0" },
    { id: "visa", type: "tarjeta", icon: "💳", name: "Visa", sub: "Titular Yo · cierra día 5 · vence día 15", cierre: 5, venc: 15 },
  ],
};

test.describe("con un documento guardado", () => {
  test.use({ datosIniciales: JSON.stringify(DOC) });

  test("la barra muestra tarjetas, familia, el avance de la guía y el usuario", async ({ app }) => {
    await expect(app.locator("#periodo-mes")).toHaveText("Enero 2027");
    await expect(app.locator("html")).toHaveAttribute("data-tamano", "compacto");
    await expect(app.locator("#sb-usuario")).toHaveText("ñandú veloz");
    await expect(app.locator("#sb-iniciales")).toHaveText("ÑV");
    const entradas = app.locator(".sb-nav > .sb-item .sb-texto");
    await expect(entradas).toHaveText(["Empezá acá", "Mi mes", "Lo que viene", "En qué se me va", "Tarjetas",
      "Familia", "Proyectos", "Ajustes"]);
    // Two accounts and a family with two members: two of six steps.
    await expect(app.locator(".sb-item[data-vista=empeza-aca] .badge")).toHaveText("2/6");
    await expect(app.locator("#sb-estado")).toHaveText("Local · sin internet");
  });
});

test.describe("sin tarjetas y con un solo miembro", () => {
  test.use({ datosIniciales: JSON.stringify({ ...DOC, cuentas: DOC.cuentas.slice(0, 1), titulares: DOC.titulares.slice(0, 1) }) });

  test("Tarjetas y Familia no aparecen", async ({ app }) => {
    await expect(app.locator(".sb-item[data-vista=tarjetas]")).toHaveCount(0);
    await expect(app.locator(".sb-item[data-vista=familia]")).toHaveCount(0);
    await expect(app.locator(".sb-item[data-vista=proyectos]")).toBeVisible();
  });
});

test.describe("con un archivo ilegible", () => {
  test.use({ datosIniciales: "{esto no es json" });

  test("avisa con el diálogo del núcleo y la app sigue", async ({ page, servidor }) => {
    await page.goto(servidor.url);
    await expect(page.locator("#dlg-titulo")).toHaveText("Tus datos no se pueden leer");
    await expect(page.locator("#dlg-ok")).toHaveText("Entendido");
    await expect(page.locator("#dlg-mensaje")).toContainText("datos.qtr");
    await page.click("#dlg-ok");
    await expect(page.locator("#sb-usuario")).not.toHaveText("Cargando…");
    await expect(page.locator("#periodo-mes")).not.toHaveText("");
  });
});

test.describe("con la carpeta de datos dentro de Dropbox", () => {
  test.use({ documentos: "Dropbox/Documentos" });

  test("la línea de estado dice que sincroniza", async ({ app }) => {
    await expect(app.locator("#sb-estado")).toHaveText("Sincroniza vía Dropbox");
    await expect(app.locator("#sb-estado .punto")).toHaveClass(/nube/);
  });
});

test.describe("cuando la carga falla", () => {
  test.use({ datosIniciales: JSON.stringify(DOC) });

  test("no abre ninguna vista ni deja editar, y al reintentar carga", async ({ page, servidor }) => {
    let fallar = true;
    await page.route("**/api/llamar", async (ruta) => {
      const pedido = ruta.request().postDataJSON();
      if (fallar && pedido && pedido.op === "arrancar") {
        fallar = false;
        await ruta.fulfill({ contentType: "application/json", body: JSON.stringify({ ok: false, error: "falla de prueba" }) });
      } else {
        await ruta.continue();
      }
    });
    await page.goto(servidor.url);
    await expect(page.locator("#error-arranque")).toContainText("No pude cargar tus datos: falla de prueba");
    await expect(page.locator("#mes-hero")).toHaveCount(0);
    await expect(page.locator("#cargando")).toHaveCount(0);
    await page.click("#btn-reintentar-carga");
    await expect(page.locator("#error-arranque")).toHaveCount(0);
    await expect(page.locator("#periodo-mes")).toHaveText("Enero 2027");
    await expect(page.locator("#mes-hero")).toBeVisible();
  });
});
