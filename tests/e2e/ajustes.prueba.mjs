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
  const dialogo = app.locator("[role=dialog]:visible, [role=alertdialog]:visible").last();
  await expect(dialogo).toContainText("✓ Backup guardado", { timeout: 15_000 });
  await expect(dialogo).toContainText(/Backups.cofrelia-backup-\d{4}-\d{2}-\d{2}\.qtr/);
  await dialogo.getByRole("button", { name: "Listo" }).click();
  await expect(app.locator("#ajustes-backup")).toContainText(/Último backup: hoy a las \d{2}:\d{2}/);
});

test("importar desde Excel: la vista previa avisa, cancelar no cambia nada, aceptar recarga con los datos", async ({ app }) => {
  const { libroXlsx } = await import("./libro_xlsx.mjs");
  const { mesActual } = await import("./hogar.mjs");
  const [anio, mes] = mesActual.split("-");
  const libro = libroXlsx([
    ["Movimientos", [["Fecha", "Tipo", "Concepto", "Monto", "Cuenta"],
      [`03/${mes}/${anio}`, "Gasto", "Compra de planilla", 12345, "Billetera nueva"]]],
    ["Miembros", [["Nombre"], ["Beto"]]],
  ]);
  const importar = async () => {
    await app.click("#btn-importar-excel");
    const elegir = app.getByRole("dialog");
    await expect(elegir).toContainText("Elegí un archivo");
    await elegir.locator("input[type=file]").setInputFiles({
      name: "mis datos.xlsx", mimeType: "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", buffer: libro,
    });
    await elegir.getByRole("button", { name: "Abrir" }).click();
    const vista = app.getByRole("dialog").filter({ hasText: "Revisá lo que voy a agregar" });
    await expect(vista).toContainText("Detecté un archivo tipo export de Cofrelia (mis datos.xlsx).", { timeout: 20_000 });
    await expect(vista).toContainText("🧾 Movimientos: 1");
    await expect(vista).toContainText("⚠️ Para tener en cuenta:");
    await expect(vista).toContainText("1 movimiento(s) usan una cuenta que no está en la planilla — la creo automáticamente.");
    return vista;
  };
  await irADatos(app);
  let vista = await importar();
  await vista.getByRole("button", { name: "Cancelar" }).click();
  await expect(app.getByRole("dialog")).toHaveCount(0);
  await app.click(".sb-item[data-vista=mi-mes]");
  await expect(app.locator("#vista-sub")).toContainText("0 movimientos");

  await irADatos(app);
  vista = await importar();
  await vista.getByRole("button", { name: "Sí, agregar estos datos" }).click();
  await expect(app.locator("#toast")).toHaveText("✓ Datos agregados — recargando…");
  await expect(app.locator("#sb-usuario")).not.toHaveText("Cargando…", { timeout: 20_000 });
  await app.click(".sb-item[data-vista=mi-mes]");
  await expect(app.locator("#vista-sub")).toContainText("1 movimiento", { timeout: 20_000 });
  await expect(app.locator("section[data-vista=mi-mes]")).toContainText("$12.345");
});

test("restaurar un backup: pregunta, lee el archivo elegido y recarga con sus datos", async ({ app }) => {
  await irADatos(app);
  await app.click("#btn-restaurar");
  const pregunta = app.getByRole("alertdialog").filter({ hasText: "Restaurar desde backup" });
  await expect(pregunta).toContainText("Restaurar va a REEMPLAZAR todos los datos actuales por los del backup.");
  await pregunta.getByRole("button", { name: "Sí, restaurar" }).click();
  const elegir = app.getByRole("dialog").filter({ hasText: "Elegí un archivo" });
  await elegir.locator("input[type=file]").setInputFiles({
    name: "cofrelia-backup-2026-06-01.qtr", mimeType: "application/json",
    buffer: Buffer.from(JSON.stringify({
      version: 1, onboardingVisto: true, migracionV063: true, movimientos: {},
      titulares: [{ id: "m1", nombre: "Restaurada", color: "#5C77A8" }],
    })),
  });
  await elegir.getByRole("button", { name: "Abrir" }).click();
  await expect(app.locator("#toast")).toHaveText("✓ Datos restaurados — recargando…");
  await expect(app.locator("#sb-usuario")).toContainText("Restaurada", { timeout: 20_000 });
});

test("eliminar todo: pregunta dos veces, guarda la copia y deja la app como nueva", async ({ app }) => {
  await irADatos(app);
  await app.click("#btn-eliminar-todo");
  const primera = app.getByRole("alertdialog").filter({ hasText: "Vas a eliminar TODOS tus datos" });
  await primera.getByRole("button", { name: "Seguir" }).click();
  await expect(app.locator("#toast")).toContainText("✓ Backup guardado en ", { timeout: 15_000 });
  const ultima = app.getByRole("alertdialog").filter({ hasText: "Última confirmación" });
  await ultima.getByRole("button", { name: "Eliminar todo" }).click();
  await expect(app.locator("#toast")).toHaveText("✓ Todos los datos eliminados", { timeout: 15_000 });
});

test("cambiar la carpeta a una dentro de OneDrive: mueve los datos, avisa y cambia la barra", async ({ app }) => {
  await irADatos(app);
  await app.click("#btn-cambiar-carpeta");
  const elegir = app.getByRole("dialog").filter({ hasText: "Elegí una carpeta" });
  await elegir.getByLabel("Nombre de la carpeta nueva").fill("OneDrive");
  await elegir.getByRole("button", { name: "Crear carpeta" }).click();
  const entrar = elegir.getByRole("button", { name: "📁 OneDrive" });
  if (await entrar.count()) await entrar.click();
  await expect(elegir).toContainText("OneDrive");
  await elegir.getByRole("button", { name: "Elegir esta carpeta" }).click();
  await expect(app.locator("#toast")).toHaveText("Carpeta de datos actualizada", { timeout: 15_000 });
  await expect(app.locator("#ajustes-ruta")).toContainText("OneDrive");
  await expect(app.locator("#ajustes-aviso-nube")).toHaveClass(/aviso-nube/);
  await expect(app.locator("#sb-estado .sb-estado-texto")).toHaveText("Sincroniza vía OneDrive");
});

test("«Sobre la app» nombra la plataforma en la que corre", async ({ app }) => {
  await app.click(".sb-item[data-vista=ajustes]");
  await app.click("[data-stab=about]");
  const fila = app.locator("#ajustes-plataforma");
  await expect(fila).toContainText("Navegador en esta computadora");
  await expect(fila).toContainText("Navegador");
  await expect(fila).not.toContainText("Windows");
  // The desktop window reports the system from its engine's user agent.
  const textos = await app.evaluate(() => import("./vistas/ajustes.js").then((m) => [
    m.plataforma("escritorio", "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 QtWebEngine/6.4.2 Chrome/102.0.5005.177 Safari/537.36").texto,
    m.plataforma("escritorio", "Mozilla/5.0 (Windows NT 10.0; Win64; x64) QtWebEngine/6.4.2 Chrome/102.0").texto,
    m.plataforma("servir", "Mozilla/5.0 (X11; Linux x86_64)").texto,
  ]));
  expect(textos).toEqual(["Escritorio (Linux)", "Escritorio (Windows)", "Navegador en esta computadora"]);
});
