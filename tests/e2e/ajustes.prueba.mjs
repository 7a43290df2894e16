// Settings' data tab: a data folder under OneDrive shows the cloud notice and
// the sidebar status; a backup writes its file and the last-backup text.
import { test, expect } from "./fixture.mjs";

async function irADatos(app) {
  await app.click(".sb-item[data-vista=ajustes]");
  await app.click("[data-stab=datos]");
  await expect(app.locator("#stab-datos")).toHaveAttribute("aria-selected", "true");
}

test.describe("carpeta en la nube", () => {
  test.use({ documentos: "OneDrive/Documentos" });

  test("avisa que la carpeta se sincroniza y lo muestra en la barra", async ({ app }) => {
    await irADatos(app);
    await expect(app.locator("#ajustes-ruta")).toContainText("OneDrive");
    await expect(app.locator("#ajustes-sub-carpeta")).toHaveText("datos.qtr · se sincroniza a OneDrive");
    const aviso = app.locator("#ajustes-aviso-nube");
    await expect(aviso).toHaveClass(/aviso-nube/);
    await expect(aviso).toContainText("Esta carpeta se sincroniza a la nube");
    await expect(aviso).toContainText("Tu carpeta de datos está dentro de OneDrive.");
    await expect(aviso.locator("b").first()).toHaveText("OneDrive");
    await expect(app.locator("#sb-estado .sb-estado-texto")).toHaveText("Sincroniza vía OneDrive");
  });
});

test("una carpeta local y un backup con su texto", async ({ app }) => {
  await irADatos(app);
  await expect(app.locator("#ajustes-aviso-nube")).toHaveClass(/aviso-local/);
  await expect(app.locator("#ajustes-sub-carpeta")).toHaveText("Acá vive tu archivo datos.qtr — todo local");
  await expect(app.locator("#ajustes-backup")).toContainText("Último backup: nunca");
  await app.click("#btn-backup");
  const dialogo = app.locator("[role=dialog], [role=alertdialog]").last();
  await expect(dialogo).toContainText("✓ Backup guardado", { timeout: 15_000 });
  await expect(dialogo).toContainText(/Backups.cofrelia-backup-\d{4}-\d{2}-\d{2}\.qtr/);
  await dialogo.getByRole("button", { name: "Listo" }).click();
  await expect(app.locator("#ajustes-backup")).toContainText(/Último backup: hoy a las \d{2}:\d{2}/);
});
