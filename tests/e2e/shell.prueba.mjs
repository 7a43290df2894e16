// The application shell: navigation, the active month, themes and text
// size, notices and the shared dialogs, the sidebar preference.
import { test, expect, enPagina, enVentana } from "./fixture.mjs";

test("navegación: Monedas resalta Ajustes, muestra la miga y vuelve", async ({ app }) => {
  const miga = app.locator("#breadcrumb");
  await expect(app.locator(".sb-item.activo")).toHaveText(/Mi mes/);
  await expect(miga).toHaveText("");

  await app.click(".sb-item[data-vista=ajustes]");
  await expect(miga).toHaveText("");
  await app.click("[data-ir=monedas]");
  await expect(app.locator(".vista-titulo")).toHaveText("Monedas");
  await expect(miga).toHaveText("Ajustes › Monedas");
  await expect(app.locator(".sb-item.activo")).toHaveAttribute("data-vista", "ajustes");

  await miga.getByText("Ajustes").click();
  await expect(app.locator(".vista-titulo")).toHaveText("Ajustes");
  await expect(miga).toHaveText("");

  // A view without a sidebar entry highlights none; "Lo que viene" opens its group.
  await enPagina(app, "./estado.js", "goTo", "caja-fuerte");
  await expect(app.locator(".vista-titulo")).toHaveText("Caja fuerte");
  await expect(app.locator(".sb-item.activo")).toHaveCount(0);
  await app.click(".sb-item[data-vista=mis-meses]");
  await expect(app.locator("#sb-sub-lqv .sb-subitem.activo")).toHaveText("El año");
  await app.click("#sb-sub-lqv [data-tab=deudas]");
  await expect(app.locator("#lqv-panel")).toHaveAttribute("aria-label", "Mis deudas");
  await expect(app.locator("#sb-sub-lqv .sb-subitem.activo")).toHaveText("Mis deudas");
  await app.click(".sb-item[data-vista=proyectos]");
  await expect(app.locator("#sb-sub-lqv")).toHaveCount(0);
});

test("flechas del mes cruzan el año y se guardan", async ({ app }) => {
  await enPagina(app, "./nucleo.js", "setMesActivo", "2026-12");
  await expect(app.locator("#periodo-mes")).toHaveText("Diciembre 2026");
  await app.click("#periodo-btn");
  await app.click("#mes-siguiente");
  await expect(app.locator("#periodo-mes")).toHaveText("Enero 2027");
  await expect(app.locator("#pop-mes")).toHaveText("Enero 2027");
  await app.click("#mes-anterior");
  await app.click("#mes-anterior");
  await expect(app.locator("#pop-mes")).toHaveText("Noviembre 2026");

  // A click outside closes the pop-over; the month survives a reload.
  await app.click("#contenido");
  await expect(app.locator("#periodo-pop")).toHaveCount(0);
  await app.reload();
  await expect(app.locator("#periodo-mes")).toHaveText("Noviembre 2026");

  // "Ir al mes actual" comes back to the real month and closes the pop-over.
  const actual = await app.evaluate(async () => (await (await import("./puente.js")).llamar("vistaShell")).mesActual);
  await app.click("#periodo-btn");
  await app.click("#mes-actual");
  await expect(app.locator("#periodo-pop")).toHaveCount(0);
  const largo = await app.evaluate(async () => (await (await import("./puente.js")).llamar("vistaShell")).etiquetas.largo);
  expect(await app.evaluate(async () => (await (await import("./puente.js")).llamar("vistaShell")).mesActivo)).toBe(actual);
  await expect(app.locator("#periodo-mes")).toHaveText(largo);
});

test("tema claro y oscuro, tamaño del texto guardado", async ({ app }) => {
  const html = app.locator("html");
  await expect(html).toHaveAttribute("data-tema", "claro");
  const fondo = () => app.evaluate(() => getComputedStyle(document.body).backgroundColor);
  expect(await fondo()).toBe("rgb(240, 231, 206)");
  await app.click("#btn-tema");
  await expect(html).toHaveAttribute("data-tema", "oscuro");
  expect(await fondo()).toBe("rgb(26, 22, 18)");
  await expect(app.locator('meta[name="theme-color"]')).toHaveAttribute("content", "#0A0A09");

  await app.click(".sb-item[data-vista=ajustes]");
  await expect(app.locator("#ajustes-tema .activo")).toHaveText("Oscuro");
  await app.click("#ajustes-tema >> text=Claro");
  await expect(html).toHaveAttribute("data-tema", "claro");
  await expect(app.locator('meta[name="theme-color"]')).toHaveAttribute("content", "#FBFAF7");

  // Chromium 102's zoom puts Playwright's hit test off by the zoom factor, so
  // in the desktop window the rest is checked by the views test (the zoomed
  // page draws right there).
  if (enVentana) return;
  await app.click("#ajustes-tamano [data-tamano=grande]");
  await expect(html).toHaveAttribute("data-tamano", "grande");
  const zoom = () => app.evaluate(() => getComputedStyle(document.documentElement).zoom);
  await expect.poll(zoom).toBe("1.1");
  await expect(app.locator("#ajustes-tamano .activo")).toHaveText("Grande");
  // The zoomed sidebar still fits the window: its footer stays in sight.
  const pie = () => app.evaluate(() => document.querySelector(".sb-pie").getBoundingClientRect().bottom <= innerHeight);
  expect(await pie()).toBe(true);
  await app.click("#btn-tema");
  // The size is stored in the document; the theme always starts light.
  await app.reload();
  await expect(app.locator("#sb-usuario")).not.toHaveText("Cargando…");
  await expect(html).toHaveAttribute("data-tamano", "grande");
  await expect(html).toHaveAttribute("data-tema", "claro");
  await app.click(".sb-item[data-vista=ajustes]");
  await app.click("#ajustes-tamano [data-tamano=compacto]");
  await expect.poll(zoom).toBe("0.9");
});

test("dos avisos seguidos: solo el segundo, y dura 2800 ms desde él", async ({ app }) => {
  const toast = app.locator("#toast");
  await enPagina(app, "./dialogos.js", "showToast", "Primer aviso");
  await expect(toast).toHaveClass(/visible/);
  await app.waitForTimeout(1500);
  await enPagina(app, "./dialogos.js", "showToast", "Segundo aviso");
  await expect(toast).toHaveText("Segundo aviso");
  // 2300 ms after the first one's end would have been: still showing.
  await app.waitForTimeout(2000);
  await expect(toast).toHaveClass(/visible/);
  await expect(toast).toHaveText("Segundo aviso");
  await expect(toast).not.toHaveClass(/visible/, { timeout: 2000 });
});

test("confirmación soloOk: Aviso, Entendido, sin cancelar; Escape da false", async ({ app }) => {
  const respuesta = app.evaluate(async () =>
    (await import("./dialogos.js")).showConfirm("Algo pasó.\n\nSegundo párrafo", { soloOk: true }));
  await expect(app.locator("#dlg-titulo")).toHaveText("Aviso");
  await expect(app.locator("#dlg-ok")).toHaveText("Entendido");
  await expect(app.locator("#dlg-cancel")).toHaveCount(0);
  await expect(app.locator("#dlg-mensaje p")).toHaveText(["Algo pasó.", "Segundo párrafo"]);
  await expect(app.locator("#dlg-ok")).toBeFocused();
  await app.keyboard.press("Escape");
  expect(await respuesta).toBe(false);
  await expect(app.locator("#dlg-confirmar")).toHaveCount(0);

  // The defaults of a plain confirmation, Enter accepts, a danger button.
  const otra = app.evaluate(async () =>
    (await import("./dialogos.js")).showConfirm("¿Seguimos?", { peligro: true, ok: "Eliminar" }));
  await expect(app.locator("#dlg-titulo")).toHaveText("Confirmar");
  await expect(app.locator("#dlg-cancel")).toHaveText("Cancelar");
  await expect(app.locator("#dlg-ok")).toHaveClass(/btn-peligro/);
  await expect(app.locator("#dlg-ok")).toBeFocused();
  await app.keyboard.press("Enter");
  expect(await otra).toBe(true);
});

test("pedido con monto: 1500000 se ve 1.500.000 y se formatea al tipear", async ({ app }) => {
  const respuesta = app.evaluate(async () =>
    (await import("./dialogos.js")).showPrompt("¿Cuánto?", { monto: true, valor: "1500000", hint: "En pesos" }));
  const campo = app.locator("#dlg-valor");
  await expect(app.locator("#dlg-titulo")).toHaveText("Ingresá un valor");
  await expect(app.locator("#dlg-ok")).toHaveText("Guardar");
  await expect(campo).toHaveValue("1.500.000");
  await expect(campo).toBeFocused();
  // The whole text is selected: typing replaces it.
  await app.keyboard.type("25000,557");
  await expect(campo).toHaveValue("25.000,55");
  await app.keyboard.press("Enter");
  expect(await respuesta).toBe("25.000,55");

  const cancelado = app.evaluate(async () => (await import("./dialogos.js")).showPrompt("Nombre"));
  await expect(campo).toBeVisible();
  await app.mouse.click(5, 5); // the dimmed area outside the box
  expect(await cancelado).toBe(null);
});

test("el formato en vivo de la página coincide con el del núcleo", async ({ app }) => {
  const casos = ["1500000", "0012", ",5", "1500,567", "1.500,5", "", "abc", "000", "1,2,3", "12,,5",
    "$ 1.234.567,891", "0,00", "-1500", "−", " -0012,3 ", "9".repeat(20)];
  const diferencias = await app.evaluate(async (casos) => {
    const { llamar } = await import("./puente.js");
    const m = await import("./montos.js");
    const malos = [];
    for (const texto of casos) {
      for (const [op, f] of [["fmtMilesInput", m.fmtMilesInput], ["fmtMilesInputSigno", m.fmtMilesInputSigno]]) {
        const nucleo = await llamar(op, { texto });
        if (nucleo !== f(texto)) malos.push({ op, texto, nucleo, pagina: f(texto) });
      }
    }
    return malos;
  }, casos);
  expect(diferencias).toEqual([]);
});

test("un miembro con < se ve tal cual en la barra y en las confirmaciones", async ({ app }) => {
  const nombre = "<b>Ana</b> & <i>Luz";
  await app.evaluate(async (n) => (await import("./puente.js")).llamar("renombrarPrimerTitular", { nombre: n }), nombre);
  await expect(app.locator("#sb-usuario")).toHaveText(nombre);
  await expect(app.locator("#sb-iniciales")).toHaveText("<&");
  await expect(app.locator("#sidebar b")).toHaveCount(0);

  const respuesta = app.evaluate(async (n) => (await import("./dialogos.js")).showConfirm(
    [{ tramos: [{ t: "¿Borrar a " }, { t: n, b: true }, { t: "?" }] }, { tramos: [{ t: n }], vineta: true }]), nombre);
  await expect(app.locator("#dlg-mensaje p")).toHaveText(`¿Borrar a ${nombre}?`);
  await expect(app.locator("#dlg-mensaje p b")).toHaveText(nombre);
  await expect(app.locator("#dlg-mensaje li")).toHaveText(nombre);
  await expect(app.locator("#dlg-mensaje i")).toHaveCount(0);
  await app.click("#dlg-cancel");
  expect(await respuesta).toBe(false);

  // The name survives a reload (it was saved).
  await app.reload();
  await expect(app.locator("#sb-usuario")).toHaveText(nombre);
});

test("la barra lateral recuerda que está achicada", async ({ app }) => {
  const toggle = app.locator("#sb-toggle");
  await expect(toggle).toHaveAttribute("title", "Achicar menú");
  await toggle.click();
  await expect(app.locator(".app")).toHaveClass(/sb-colapsado/);
  await expect(toggle).toHaveAttribute("title", "Expandir menú");
  expect(await app.evaluate(() => localStorage.getItem("sbColapsado"))).toBe("1");
  // Collapsed entries keep their labels as tooltips.
  await expect(app.locator(".sb-item[data-vista=ajustes]")).toHaveAttribute("title", "Ajustes");
  const ancho = () => app.locator("#sidebar").evaluate((e) => e.getBoundingClientRect().width);
  await expect.poll(ancho).toBe(64);

  await app.reload();
  await expect(app.locator(".app")).toHaveClass(/sb-colapsado/);
  await app.locator("#sb-toggle").click();
  await app.reload();
  await expect(app.locator(".app")).not.toHaveClass(/sb-colapsado/);
  await expect.poll(ancho).toBe(252);
});

test("atajos: Ctrl+N abre el menú, Ctrl+K la búsqueda, Escape cierra", async ({ app }) => {
  await app.keyboard.press("Control+n");
  const menu = app.locator("#modal-nueva-accion");
  await expect(menu).toBeVisible();
  await expect(menu.locator(".menu-seccion")).toHaveText(["Crear movimiento", "Crear catálogo", "Importar"]);
  await expect(menu.locator(".menu-item .kbd")).toHaveText(["G", "I", "D", "T", "E", "C", "R", "A", "M"]);
  await app.keyboard.press("Control+k");
  await expect(menu).toHaveCount(0);
  const buscar = app.locator("#buscar-texto");
  await expect(buscar).toBeFocused();
  await expect(buscar).toHaveAttribute("placeholder", "Empezá a tipear... categoría, comercio, acción, vista");
  await buscar.fill("moned");
  await app.locator("#modal-buscar .menu-item", { hasText: "Monedas" }).click();
  await expect(app.locator("#breadcrumb")).toHaveText("Ajustes › Monedas");
  await app.keyboard.press("Control+k");
  await expect(app.locator("#modal-buscar")).toBeVisible();
  await app.keyboard.press("Escape");
  await expect(app.locator("#modal-buscar")).toHaveCount(0);

  // A click on the dimmed area closes a dialog too.
  await app.click("#btn-nueva-accion");
  await app.mouse.click(5, 5);
  await expect(app.locator("#modal-nueva-accion")).toHaveCount(0);
});

test("ventana angosta: una sola columna con la barra arriba", async ({ app }) => {
  await app.setViewportSize({ width: 820, height: 900 });
  const barra = await app.locator("#sidebar").boundingBox();
  const contenido = await app.locator("#contenido").boundingBox();
  expect(barra.width).toBeGreaterThan(800);
  expect(contenido.y).toBeGreaterThanOrEqual(barra.y + barra.height - 1);
});

test("tiles: icono por emoji, por nombre o tag; colores por icono o por hash del nombre", async ({ app }) => {
  const r = await app.evaluate(async () => {
    const i = await import("./iconos.js");
    const par = (reg) => i.catColor(reg).join("/");
    return {
      emoji: i.catIconName({ icon: "🍔", name: "Sueldo" }),
      emojiSinSelector: i.catIconName({ icon: "❤", name: "" }),
      nombre: i.catIconName({ icon: "🦄", name: "Nafta y SALUD" }),
      nada: i.catIconName({ icon: "", name: "Varios" }),
      fijo: i.catIconName({ iconFijo: "bolt", icon: "🍔", name: "x" }),
      colorIcono: par({ icon: "🚗", name: "Auto" }),
      colorTag: par({ name: "Varios" }),
      hashAb: par({ icon: "🍽️", name: "ab" }),
      hashAstral: par({ icon: "🍽️", name: "😀" }),
      hashLargo: i.hashNombre("Un nombre bastante largo para desbordar 32 bits"),
    };
  });
  expect(r.emoji).toBe("cart");
  expect(r.emojiSinSelector).toBe("heart");
  expect(r.nombre).toBe("car");
  expect(r.nada).toBe("tag");
  expect(r.fijo).toBe("bolt");
  expect(r.colorIcono).toBe("#DFE7D3/#4F6138");
  expect(r.colorTag).toBe("#ECE3D2/#6B6052");
  // "ab": 97 × 31 + 98 = 3105, pair 3105 mod 18 = 9 (bank).
  expect(r.hashAb).toBe("#F3E0D8/#B0502E");
  // A character outside the basic plane counts by its first UTF-16 unit (0xD83D): pair 7 (shirt).
  expect(r.hashAstral).toBe("#E1EAE6/#3F7A68");
  expect(r.hashLargo).toBeGreaterThanOrEqual(0);
  expect(r.hashLargo).toBeLessThan(2 ** 32);
});
