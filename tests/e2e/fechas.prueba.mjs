// Dates and files speak Spanish in a browser set to English: date fields are
// typed and shown as dd/mm/aaaa (the slashes come by themselves), their
// calendar works from the keyboard, a text that is no date is told under the
// field, and the file chooser's button and its empty state are ours.
import { test, expect } from "./fixture.mjs";

test.describe.configure({ timeout: 120_000 });
test.use({ locale: "en-US" });
const lento = { timeout: 20_000 };

async function abrirGastoConOtraFecha(app) {
  await app.keyboard.press("Control+n");
  await expect(app.locator("#modal-nueva-accion")).toBeVisible(lento);
  await app.keyboard.press("g");
  await expect(app.locator("#form-titulo")).toHaveText("Cargar un gasto", lento);
  await app.click("#f-fecha-otra");
  await expect(app.locator("#f-fecha")).toBeFocused();
}

test("una fecha se escribe como dd/mm/aaaa aunque el navegador esté en inglés", async ({ app }) => {
  await abrirGastoConOtraFecha(app);
  const fecha = app.locator("#f-fecha");
  await expect(fecha).toHaveAttribute("placeholder", "dd/mm/aaaa");
  await fecha.fill("");
  await fecha.pressSequentially("15032027");
  await expect(fecha).toHaveValue("15/03/2027");
  await expect(app.locator("#f-fecha-etiqueta")).toHaveText(/15 de marzo/, lento);

  // Deleting the slash the mask added does not bring it straight back.
  await fecha.press("End");
  for (let i = 0; i < 5; i++) await fecha.press("Backspace");
  await expect(fecha).toHaveValue("15/03");

  // A day the calendar does not have is told, and the field is marked.
  await fecha.fill("");
  await fecha.pressSequentially("31022027");
  await expect(fecha).toHaveValue("31/02/2027");
  await fecha.press("Tab");
  await expect(app.locator("#f-fecha-error")).toHaveText("No es una fecha: escribila como dd/mm/aaaa.");
  await expect(fecha).toHaveAttribute("aria-invalid", "true");
  await app.screenshot({ path: test.info().outputPath("fecha-invalida.png") });
});

test("el calendario de una fecha se maneja con el teclado", async ({ app }) => {
  await abrirGastoConOtraFecha(app);
  const fecha = app.locator("#f-fecha");
  await fecha.fill("");
  // Slashes typed by hand after the ones the mask adds are not doubled.
  await fecha.pressSequentially("04/01/2027");
  await expect(fecha).toHaveValue("04/01/2027");
  await fecha.press("Alt+ArrowDown");
  const calendario = app.getByRole("dialog", { name: "Enero 2027" });
  await expect(calendario).toBeVisible();
  await expect(app.getByRole("button", { name: "lunes 4 de enero de 2027" })).toBeFocused();
  await app.keyboard.press("ArrowRight");
  await app.keyboard.press("ArrowDown");
  await app.keyboard.press("PageDown");
  await expect(app.getByRole("button", { name: "viernes 12 de febrero de 2027" })).toBeFocused();
  await app.screenshot({ path: test.info().outputPath("calendario.png") });
  await app.keyboard.press("Enter");
  await expect(fecha).toHaveValue("12/02/2027");
  await expect(fecha).toBeFocused();
  await expect(app.locator("#f-fecha-etiqueta")).toHaveText(/12 de febrero/, lento);

  // Escape closes the calendar, not the form.
  await fecha.press("Alt+ArrowDown");
  await expect(app.locator(".calendario")).toBeVisible();
  await app.keyboard.press("Escape");
  await expect(app.locator(".calendario")).toHaveCount(0);
  await expect(app.locator("#modal-form")).toBeVisible();
  await expect(fecha).toBeFocused();
});

test("el selector de archivos habla castellano", async ({ app }) => {
  await app.click(".sb-item[data-vista=ajustes]");
  await app.click("[data-stab=datos]");
  await app.click("#btn-importar-excel");
  const elegir = app.getByRole("dialog");
  await expect(elegir).toContainText("Elegí un archivo");
  await expect(elegir.getByRole("button", { name: "Elegir archivo…" })).toBeVisible();
  await expect(elegir).toContainText("Ningún archivo elegido");
  await expect(elegir).not.toContainText(/Choose|No file/);
  await elegir.locator("input[type=file]").setInputFiles({ name: "mis datos.xlsx", mimeType: "application/octet-stream", buffer: Buffer.from("x") });
  await expect(elegir).toContainText("mis datos.xlsx");
  await expect(elegir.getByRole("button", { name: "Abrir" })).toBeEnabled();
  await elegir.getByRole("button", { name: "Cancelar" }).click();
});
