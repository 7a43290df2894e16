// A statement in a layout the general reader knows, made here as a PDF whose
// text layer has no blank between columns (each row one text array, its
// pieces set apart by moves only), uploaded through the card's import: the
// preview arrives verified, the purchase with a suggested category, and the
// installment of a purchase typed by hand flagged as already loaded.
import { test, expect, enPagina, elegirPdf } from "./fixture.mjs";
import { hogar } from "./hogar.mjs";
import { pdfDeTramos } from "./pdf_lineas.mjs";

const HELADERA = {
  id: "mov-heladera", tipo: "Gasto", concepto: "Heladera", monto: 60000, fecha: "2026-05-05", mes: "2026-05",
  categoria: "Otros", cuenta: "Visa", estado: "Pendiente", cuotas: 6,
};
test.use({ datosIniciales: hogar({ privacidadLLMAceptada: true, movimientos: [HELADERA] }) });

const PEGADO = pdfDeTramos([
  "TARJETA DE CREDITO  RESUMEN",
  "Cierre: 27 May 26   Vencimiento: 09 Jun 26",
  [[0, "03/05/26"], [1500, "SUPERMERCADO DIA"], [5000, "0712345"], [2500, "45.210,33"]],
  [[0, "07/05/26"], [1500, "FRAVEGA"], [9000, "C.01/06"], [2500, "10.000,00"]],
  [[0, "TOTAL"], [600, "A"], [600, "PAGAR"], [14000, "55.210,33"]],
]);

test("columnas pegadas: verificado, con categoría y la cuota ya cargada a mano", async ({ app, servidor }) => {
  test.setTimeout(180_000);
  await enPagina(app, "./estado.js", "goTo", "tarjetas");
  await app.locator("[data-tarjeta=Visa] [data-accion=importar-pdf]").click();
  await elegirPdf(app, servidor, "pegado.pdf", PEGADO);

  const preview = app.locator("[data-panel=preview]");
  await expect(preview).toBeVisible({ timeout: 60_000 });
  await expect(app.locator("[data-imp=advertencias]")).toContainText("verificado automáticamente");
  const filas = preview.locator("tbody tr");
  await expect(filas).toHaveCount(2);
  await expect(filas.nth(0).getByLabel("Concepto")).toHaveValue("SUPERMERCADO DIA");
  await expect(filas.nth(0).getByLabel("Categoría")).not.toHaveValue("");
  await expect(filas.nth(0).getByLabel("Cargar esta fila")).toBeChecked();
  // The hand-typed Heladera in 6 installments is this "C.01/06".
  await expect(filas.nth(1)).toHaveClass(/imp-dup/);
  await expect(filas.nth(1).getByLabel("Cargar esta fila")).not.toBeChecked();
});
