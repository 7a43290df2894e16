// A statement import as a new user walks it, with PDFs made here and picked
// in the page's file dialog: a verified statement through the preview (a
// description edited, a category typed, a row unticked), loaded with its
// statement to pay; the next import pre-classified; "Deshacer último
// import"; and a difficult bank through plan B's pasted template.
import { test, expect, enPagina, elegirPdf } from "./fixture.mjs";
import { hogar, mesActual } from "./hogar.mjs";
import { pdfDeLineas } from "./pdf_lineas.mjs";

// Without movements: no fixed item to confirm, so no checklist opens over the page.
test.use({ datosIniciales: hogar({ privacidadLLMAceptada: true, movimientos: [] }) });

const VERIFICADO = pdfDeLineas([
  "VISA SIGNATURE   RESUMEN DE CUENTA",
  "CIERRE ACTUAL: 28 May 26   VENCIMIENTO ACTUAL: 09 Jun 26",
  "SALDO ACTUAL $ 58.010,33",
  "PAGO MINIMO $ 5.800,00",
  "26 May 05   004512*  SUPERMERCADO DIA   45.210,33",
  "26 May 08   004513*  FARMACIA DEL PUEBLO   12.800,00",
  "TOTAL CONSUMOS   58.010,33",
]);

const DIFICIL = pdfDeLineas([
  "BANCO RARO S.A.",
  "MOVIMIENTOS DEL PERIODO",
  "03/05/2026 LIBRERIA EL ATENEO 8.500,00",
  "04/05/2026 CAFE MARTINEZ 2.300,50",
]);

const PLANTILLA = JSON.stringify({
  document_template_type: "credit_card_statement",
  currency_detected: "ARS",
  transaction_table_schema: {
    table_title_examples: ["MOVIMIENTOS DEL PERIODO"],
    date_column_patterns: ["DD/MM/YYYY"],
    amount_column_patterns: ["1.234,56"],
  },
});

async function responder(app, texto, boton) {
  // Questions in danger style are alert dialogs.
  const d = app.locator("[role=dialog], [role=alertdialog]").filter({ hasText: texto });
  await expect(d).toContainText(texto, { timeout: 60_000 });
  await d.getByRole("button", { name: boton }).click();
}

test("un resumen verificado, su preview editado, la regla aprendida y deshacer", async ({ app, servidor }) => {
  test.setTimeout(180_000);
  await enPagina(app, "./estado.js", "goTo", "tarjetas");
  await app.locator("[data-tarjeta=Visa] [data-accion=importar-pdf]").click();
  await elegirPdf(app, servidor, "visa-mayo.pdf", VERIFICADO);

  const preview = app.locator("[data-panel=preview]");
  await expect(preview).toBeVisible({ timeout: 60_000 });
  await expect(app.locator("[data-imp=advertencias]")).toContainText("verificado automáticamente");
  const filas = preview.locator("tbody tr");
  await expect(filas).toHaveCount(2);

  // Edits stay in the page until "Cargar…".
  await filas.nth(0).getByLabel("Concepto").fill("SUPERMERCADO");
  await filas.nth(0).getByLabel("Categoría").fill("Comida");
  await filas.nth(1).getByLabel("Cargar esta fila").uncheck();
  await app.click("[data-imp=cargar]");
  await responder(app, "Vas a cargar 1 movimiento de Visa", "Confirmar");
  await responder(app, "clasificar los consumos", "Después");
  await expect(app.locator("[data-panel=lista]")).toBeVisible();
  const fila = app.locator(".imp-banco[data-tarjeta=Visa]");
  await expect(fila).toContainText("1 movimiento importado");

  // The loaded movement is in Mi mes of its own month (May 2026), edited; the
  // unticked row is not.
  const [anio, mes] = mesActual.split("-").map(Number);
  await enPagina(app, "./estado.js", "goTo", "mi-mes");
  await enPagina(app, "./nucleo.js", "cambiarMes", (2026 - anio) * 12 + (5 - mes));
  await expect(app.locator("#contenido")).toContainText("Mayo 2026 · 1 movimiento");
  await app.click(".mes-tabs [data-tab=lista]");
  const lista = app.locator(".mes-lista");
  await expect(lista).toContainText("SUPERMERCADO");
  await expect(lista).not.toContainText("FARMACIA");

  // The statement to pay is in Tarjetas.
  await enPagina(app, "./estado.js", "goTo", "tarjetas");
  await app.locator("[data-tarjeta=Visa] [data-accion=detalle]").click();
  await expect(app.locator("[data-tarjeta=Visa] .tarjeta-detalle")).toContainText("09/06/2026");

  // The next import comes pre-classified by the learned rule.
  await app.locator("[data-tarjeta=Visa] [data-accion=importar-pdf]").click();
  await elegirPdf(app, servidor, "visa-mayo.pdf", VERIFICADO);
  await expect(preview).toBeVisible({ timeout: 60_000 });
  await expect(filas.nth(0).getByLabel("Concepto")).toHaveValue("SUPERMERCADO DIA 🎓");
  await expect(filas.nth(0).getByLabel("Categoría")).toHaveValue("Comida");
  await app.click("[data-panel=preview] .btn-texto");

  // Undo the lot: its movement and the statement it created go.
  await expect(app.locator("[data-panel=lista]")).toBeVisible();
  await app.locator(".imp-banco[data-tarjeta=Visa] [data-imp=deshacer]").click();
  await responder(app, "Vas a borrar 1 movimiento del último import de Visa", "Confirmar");
  await expect(app.locator("#toast")).toContainText("✓ Borré 1 movimiento del último import y su resumen a pagar");
  await expect(app.locator(".imp-banco[data-tarjeta=Visa] [data-imp=deshacer]")).toHaveCount(0);
});

test("un banco difícil por el plan B: la receta pegada y su preview", async ({ app, servidor }) => {
  test.setTimeout(180_000);
  await enPagina(app, "./estado.js", "goTo", "importar");
  await app.locator(".imp-banco[data-tarjeta=Visa] [data-imp=importar]").click();
  await elegirPdf(app, servidor, "raro.pdf", DIFICIL);
  await responder(app, "No pude leer este resumen de forma automática y confiable.", "Armar receta con IA");
  await expect(app.locator("[data-panel=plantilla]")).toBeVisible();

  // A wrong answer is refused with its message; the assistant's real answer is stored.
  await app.locator("[data-imp=respuesta]").fill("no sé");
  await app.click("[data-imp=validar]");
  await expect(app.locator("[data-imp=error]")).toContainText("no tiene formato válido");
  await app.locator("[data-imp=respuesta]").fill("Aquí tenés:\n```json\n" + PLANTILLA + "\n```");
  await app.click("[data-imp=validar]");
  await expect(app.locator("#toast")).toContainText("✓ Receta de Visa guardada — reintentá importar el PDF");
  await expect(app.locator(".imp-banco[data-tarjeta=Visa] [data-imp=rehacer]")).toBeVisible();

  await app.locator(".imp-banco[data-tarjeta=Visa] [data-imp=importar]").click();
  await elegirPdf(app, servidor, "raro.pdf", DIFICIL);
  const filas = app.locator("[data-panel=preview] tbody tr");
  await expect(filas).toHaveCount(2, { timeout: 60_000 });
  await expect(filas.nth(1).getByLabel("Concepto")).toHaveValue("CAFE MARTINEZ");
  await expect(filas.nth(1).getByLabel("$ ARS")).toHaveValue("2.301");
});
