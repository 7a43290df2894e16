// The currency list and its form: create, refuse a repeated code, make base
// (with the reload), delete; every text as the user reads it.
import { test, expect } from "./fixture.mjs";

async function irAMonedas(app) {
  await app.click(".sb-item[data-vista=ajustes]");
  await app.click("[data-ir=monedas]");
  await expect(app.locator(".vista-titulo")).toHaveText("Monedas");
}

async function crear(app, codigo, nombre, cotizacion) {
  await app.click("#btn-nueva-moneda");
  await expect(app.locator("#form-titulo")).toHaveText("Nueva moneda");
  await expect(app.locator("#f-codigo")).toBeFocused();
  await app.fill("#f-codigo", codigo);
  await app.fill("#f-nombre", nombre);
  if (cotizacion != null) await app.locator("#f-cotizacionVsBase").pressSequentially(cotizacion);
  await app.click("#form-enviar");
}

test("una moneda creada, hecha base y eliminada, con sus textos", async ({ app }) => {
  const toast = app.locator("#toast");
  const fila = (c) => app.locator(`.lista-fila[data-moneda="${c}"]`);
  await irAMonedas(app);
  await expect(app.locator("#vista-sub")).toHaveText(/^0 monedas · la base es /);

  await crear(app, " ars ", "Peso argentino");
  await expect(toast).toHaveText("✓ Moneda creada y guardada");
  await expect(app.locator("#modal-form")).toHaveCount(0);
  await expect(fila("ARS")).toContainText("Peso argentino");

  // A repeated code is refused and the form stays open with what was typed.
  await crear(app, "ARS", "Otro peso");
  await expect(toast).toHaveText("⚠ Esa moneda ya existe");
  await expect(app.locator("#modal-form")).toBeVisible();
  await expect(app.locator("#f-nombre")).toHaveValue("Otro peso");
  await app.click("#form-cancelar");

  // The name is required by the form.
  await crear(app, "BRL", "");
  await expect(toast).toHaveText("⚠ Completá el nombre");
  await expect(app.locator("#f-nombre")).toHaveClass(/invalido/);
  await app.keyboard.press("Escape");
  await expect(app.locator("#modal-form")).toHaveCount(0);

  await crear(app, "usd", "Dólar", "1000");
  await expect(toast).toHaveText("✓ Moneda creada y guardada");
  await crear(app, "EUR", "Euro");
  await expect(app.locator("#vista-sub")).toHaveText("3 monedas · la base es Peso argentino");
  await expect(fila("ARS").locator(".tag")).toHaveText("base");
  await expect(fila("ARS")).toContainText("Moneda base · todos los totales se muestran en esta");
  await expect(fila("USD").locator(".lista-meta")).toHaveText("1 USD = $1.000");
  await expect(fila("EUR").locator(".lista-meta")).toHaveText("⚠ Sin cotización · tocá para setearla");
  const baseEur = fila("EUR").locator("[data-hacer-base]");
  await expect(baseEur).toBeDisabled();
  await expect(baseEur).toHaveAttribute("title", "Cargá su cotización primero");
  const baseUsd = fila("USD").locator("[data-hacer-base]");
  await expect(baseUsd).toHaveText("⭐ Hacer base");
  await expect(baseUsd).toHaveAttribute("title", "Hacer esta la moneda base");

  // The base row opens no form.
  await fila("ARS").click();
  await expect(toast).toHaveText("Para cambiar la base, usá \"⭐ Hacer base\" en otra moneda.");
  await expect(app.locator("#modal-form")).toHaveCount(0);

  // Making USD the base asks first (danger), then announces and reloads.
  await baseUsd.click();
  await expect(app.locator("#dlg-titulo")).toHaveText("Cambiar moneda base");
  await expect(app.locator("#dlg-ok")).toHaveText("Sí, cambiar base");
  await expect(app.locator("#dlg-ok")).toHaveClass(/btn-peligro/);
  await expect(app.locator("#dlg-mensaje p").first()).toHaveText("Vas a cambiar la moneda base de ARS a USD.");
  await expect(app.locator("#dlg-mensaje")).toContainText("Conviene hacer un backup antes (Ajustes › Datos y backup). ¿Seguimos?");
  const recarga = app.waitForEvent("load");
  await app.click("#dlg-ok");
  await expect(toast).toHaveText("✓ Moneda base ahora: USD — recargando…");
  await recarga;
  await expect(app.locator("#sb-usuario")).not.toHaveText("Cargando…");
  await irAMonedas(app);
  await expect(app.locator("#vista-sub")).toHaveText("3 monedas · la base es Dólar");
  await expect(fila("USD").locator(".tag")).toHaveText("base");

  // Editing shows the stored values; "Eliminar" asks and deletes.
  await fila("ARS").click();
  await expect(app.locator("#form-titulo")).toHaveText("Editar moneda");
  await expect(app.locator("#f-codigo")).toHaveValue("ARS");
  await expect(app.locator("#f-nombre")).toHaveValue("Peso argentino");
  await expect(app.locator("#form-enviar")).toHaveText("Guardar cambios");
  await app.click("#form-eliminar");
  await expect(app.locator("#dlg-mensaje")).toHaveText("¿Eliminar la moneda \"ARS\"?");
  await expect(app.locator("#dlg-ok")).toHaveClass(/btn-peligro/);
  // Cancelling keeps the form open.
  await app.click("#dlg-cancel");
  await expect(app.locator("#modal-form")).toBeVisible();
  await app.click("#form-eliminar");
  await app.click("#dlg-ok");
  await expect(toast).toHaveText("✓ Moneda \"ARS\" eliminada");
  await expect(app.locator("#modal-form")).toHaveCount(0);
  await expect(fila("ARS")).toHaveCount(0);
  await expect(app.locator("#vista-sub")).toHaveText("2 monedas · la base es Dólar");
});
