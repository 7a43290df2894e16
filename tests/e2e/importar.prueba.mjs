// The importer view and plan B's first two steps: the view's texts, the
// privacy notice asked once (not again after a reload), a statement PDF made
// here uploaded and masked, "Copiar todo" putting exactly the instructions
// and the masked text on the clipboard, and a fresh panel clearing it all.
import { readFileSync } from "node:fs";
import path from "node:path";
import { test, expect, enPagina } from "./fixture.mjs";
import { pdfDeLineas } from "./pdf_lineas.mjs";

const raiz = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
const IMP_PROMPT = readFileSync(path.join(raiz, "tests/import/imp_prompt.txt"), "utf8").replace(/\n$/, "");

async function irAImportar(app) {
  await enPagina(app, "./estado.js", "goTo", "importar");
  await expect(app.locator(".vista-titulo")).toHaveText("Importar resumen");
}

// Opens the template panel the way the import will, without waiting: the
// first time the privacy notice holds the call until it is answered.
function abrirPanel(app, banco) {
  return enPagina(app, "./vistas/importar.js", "abrirPanelPlantilla", banco);
}

test("la vista, el aviso una sola vez, anonimizar un PDF y copiar todo", async ({ app, context }) => {
  test.setTimeout(120_000);
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  await irAImportar(app);
  const vista = app.locator("[data-vista=importar]");
  await expect(vista).toContainText("Cargá los consumos de tus resúmenes de tarjeta de crédito");
  await expect(app.locator("[data-imp=ayuda] summary")).toContainText("🧭 ¿Cómo funciona?");
  await expect(app.locator("[data-imp=ayuda] summary")).toContainText("Automático y verificado");
  await expect(app.locator("[data-imp=banner]")).toContainText(
    "Solo importamos resúmenes de tarjeta de crédito. Las cuentas bancarias (caja de ahorro, cuenta corriente) se " +
      "llevan con saldo declarado en Cuentas y tarjetas, no por import de PDF.");
  await expect(app.locator("[data-panel=lista] h2")).toHaveText("Mis tarjetas de crédito");

  // The privacy notice, then the panel for that bank.
  const abierto = abrirPanel(app, "Visa Galicia");
  const dialogo = app.getByRole("dialog");
  await expect(dialogo).toContainText("Importante antes de seguir");
  await expect(dialogo).toContainText("Qué tenés que saber:");
  await dialogo.getByRole("button", { name: "Entiendo, seguir" }).click();
  await abierto;
  await expect(app.locator("[data-imp=banco]")).toHaveText("Visa Galicia");
  await expect(app.locator("[data-imp=copiar-todo]")).toBeDisabled();

  // After a reload the acceptance holds: no notice.
  await app.reload();
  await expect(app.locator("#sb-usuario")).not.toHaveText("Cargando…");
  await irAImportar(app);
  await abrirPanel(app, "Visa Galicia");
  await expect(app.getByRole("dialog")).toHaveCount(0);
  await expect(app.locator("[data-panel=plantilla]")).toBeVisible();

  // Step 1: the PDF is chosen in the page, read and masked by the core.
  await app.click("[data-imp=anonimizar]");
  const elegir = app.getByRole("dialog");
  await expect(elegir).toContainText("Elegí un archivo");
  await elegir.locator("input[type=file]").setInputFiles({
    name: "resumen-visa.pdf",
    mimeType: "application/pdf",
    buffer: pdfDeLineas([
      "RESUMEN DE CUENTA  Titular MARIA GOMEZ  CUIT 20-12345678-9",
      "Tarjeta 4509 1234 5678 9012   Cuenta 123456789",
      "26 May 05   004512*  SUPERMERCADO DIA   45.210,33",
      "TOTAL CONSUMOS   $ 45.210,33",
    ]),
  });
  await elegir.getByRole("button", { name: "Abrir" }).click();
  const resultado = app.locator("[data-imp=resultado]");
  await expect(resultado).toContainText("🔒 Reemplazamos", { timeout: 60_000 });
  const enmascarado = await app.locator("[data-imp=texto-anon]").inputValue();
  expect(enmascarado).toContain("[NUMERO_TARJETA]");
  for (const dato of ["4509", "20-12345678-9", "45.210,33", "123456789", "MARIA GOMEZ", "SUPERMERCADO"])
    expect(enmascarado).not.toContain(dato);
  await expect(app.locator("#toast")).toContainText("✓ PDF anonimizado.");

  // Step 2: one paste holds the instructions and the masked text.
  await app.click("[data-imp=copiar-todo]");
  await expect(app.locator("#toast")).toHaveText(
    "✓ Prompt + texto anonimizado copiados juntos. Pegalo en la IA y mandá.");
  const copiado = await app.evaluate(() => navigator.clipboard.readText());
  expect(copiado).toBe(IMP_PROMPT + "\n\n--- TEXTO ANONIMIZADO DEL DOCUMENTO ---\n" + enmascarado);

  // Showing the panel again clears the result and disables both buttons.
  await abrirPanel(app, "Amex");
  await expect(app.locator("[data-imp=banco]")).toHaveText("Amex");
  await expect(resultado).toHaveCount(0);
  await expect(app.locator("[data-imp=copiar-todo]")).toBeDisabled();
  await expect(app.locator("[data-imp=copiar-anon]")).toBeDisabled();
});
