// Accessibility: axe-core over every view, panel, form, confirmation and
// menu the page has, in both themes and the three text sizes, over a
// household with projects, budgets and a debt. Every violation fails, the
// serious and critical ones listed first (the rest also go to
// axe-moderados.txt in the test's output folder).
// A new view or dialog joins the walk in `recorrido` below.
import { writeFileSync } from "node:fs";
import { test, expect, enPagina } from "./fixture.mjs";
import { renglones, revisar } from "./axe.mjs";
import { hogar, mesActual } from "./hogar.mjs";

// Calls a page function without waiting for what it answers (a dialog's
// promise resolves only when it closes).
const lanzar = (page, modulo, funcion, ...args) =>
  page.evaluate(([m, f, a]) => { import(m).then((mod) => { mod[f](...a); }); }, [modulo, funcion, args]);

const cerrarTodo = (page) => enPagina(page, "./estado.js", "closeAllModals");

async function irA(page, vista) {
  await enPagina(page, "./estado.js", "goTo", vista);
  await expect(page.locator(`section.vista[data-vista="${vista}"]`)).toBeVisible();
}

async function abrirForm(page, id, registro) {
  await lanzar(page, "./formulario.js", "openForm", id, null, registro ?? null);
  await expect(page.locator(`#modal-form[data-form="${id}"]`)).toBeVisible();
}

// Every state the page can be in, as [name, how to get there]. Each step
// starts from the state the previous one left; dialogs are closed after
// being checked.
function recorrido(page) {
  const dlg = (sel) => expect(page.locator(sel)).toBeVisible();
  const pasos = [
    ["checklist de fijos", async () => {
      await lanzar(page, "./checklist_fijos.js", "abrirChecklistFijos");
      await dlg("#checklist-fijos");
    }],
    ["Mi mes · Resumen", async () => { await cerrarTodo(page); await irA(page, "mi-mes"); }],
    ["Mi mes · Lista", async () => {
      await page.click(".mes-tabs [data-tab=lista]");
      await expect(page.locator("#tbody-movs tr[data-id]").first()).toBeVisible();
    }],
    ["Mi mes · Lista ordenada por monto", async () => {
      await page.click("#tabla-movs th[data-col=monto] button");
      await expect(page.locator("#tabla-movs th[data-col=monto]")).toHaveAttribute("aria-sort", "ascending");
    }],
    ["Mi mes · Día a día", async () => { await page.click(".mes-tabs [data-tab=diadia]"); }],
    ["Mi mes · Calendario", async () => {
      await page.click(".mes-tabs [data-tab=calendario]");
      await dlg("#calendario");
    }],
    ["ayuda con una respuesta y sugerencias", async () => {
      await page.click("#asis-lanzador");
      await dlg("#asis-panel");
      await page.fill("#asis-entrada", "modo oscuro");
      await page.press("#asis-entrada", "Enter");
      await dlg("#asis-log [data-entrada=apariencia]");
    }],
    ["ayuda cerrada", async () => {
      await page.click("#asis-panel [aria-label=Cerrar]");
      await dlg("#asis-lanzador");
    }],
    ["confirmación: eliminar un movimiento", async () => {
      await page.click(".mes-tabs [data-tab=lista]");
      await page.locator("#tbody-movs tr[data-id] [data-accion=borrar]").first().click();
      await dlg("#dlg-confirmar");
    }],
    ["aviso", async () => {
      await page.click("#dlg-cancel");
      await enPagina(page, "./dialogos.js", "showToast", "✓ Cambios guardados");
      await dlg("#toast.visible");
    }],
    ["alerta (solo Entendido)", async () => {
      await lanzar(page, "./dialogos.js", "showAlert", "No se pudo leer el archivo.", "Aviso");
      await dlg("#dlg-confirmar");
    }],
    ["pedido de un valor", async () => {
      await lanzar(page, "./dialogos.js", "showPrompt", "¿Cuánto tenés hoy?", { monto: true, valor: "1500000", hint: "Lo que dice el banco." });
      await dlg("#dlg-valor");
    }],
    ["elección entre opciones", async () => {
      await lanzar(page, "./dialogos.js", "showElegir", "¿Qué hacemos con los repetidos?",
        [{ valor: "a", etiqueta: "Importarlos igual" }, { valor: "b", etiqueta: "Saltearlos" }]);
      await dlg("#dlg-confirmar .radios");
    }],
    ["período abierto", async () => {
      await cerrarTodo(page);
      await page.click("#periodo-btn");
      await dlg("#periodo-pop");
    }],
    ["menú Nueva acción", async () => {
      await page.click("#periodo-btn");
      await page.keyboard.press("Control+n");
      await dlg("#modal-nueva-accion");
    }],
    ["búsqueda", async () => {
      await page.keyboard.press("Control+k");
      await dlg("#modal-buscar");
    }],
    ["búsqueda con resultados", async () => {
      await page.fill("#buscar-texto", "co");
      await expect(page.locator("#modal-buscar .menu-item").first()).toBeVisible();
    }],
    ...["gasto", "ingreso", "deuda", "pagotarjeta", "transferencia", "categoria", "cuenta", "activo", "moneda", "titular"]
      .map((id) => [`formulario ${id}`, () => abrirForm(page, id)]),
    ["formulario: editar un movimiento", () => abrirForm(page, "movimiento", { id: "mov-3" })],
    ["barra lateral achicada", async () => {
      await cerrarTodo(page);
      await enPagina(page, "./estado.js", "aplicarSbColapsado", true);
      await expect(page.locator(".app.sb-colapsado")).toBeVisible();
    }],
    ...["El año", "Cuotas activas", "Mis deudas", "Refinanciar TC"].map((t, i) => [`Lo que viene · ${t}`, async () => {
      if (i === 0) await enPagina(page, "./estado.js", "aplicarSbColapsado", false);
      await enPagina(page, "./estado.js", "irATabLqv", ["anio", "cuotas", "deudas", "simulaciones"][i]);
      await expect(page.locator("#sb-sub-lqv .sb-subitem.activo")).toHaveText(new RegExp(t));
    }]),
    ...["categorias", "proyectos", "empeza-aca", "importar", "reglasimport", "familia", "ajustes", "miembros",
      "monedas", "plantillas"].map((v) => [`vista ${v}`, () => irA(page, v)]),
    ["Tarjetas con sus resúmenes", async () => {
      await irA(page, "tarjetas");
      await page.click("[data-tarjeta=Visa] [data-accion=detalle]");
      await dlg("[data-tarjeta=Visa] .tarjeta-detalle");
    }],
    ["formulario de resumen", async () => {
      await page.click("[data-tarjeta=Visa] [data-accion=resumen]");
      await dlg("#modal-resumen");
    }],
    ["menú de pago", async () => {
      await cerrarTodo(page);
      await page.click("[data-tarjeta=Visa] .tj-acciones [data-accion=pagar]");
      await dlg("#menu-pago");
    }],
    ["Cuentas y tarjetas", async () => { await cerrarTodo(page); await irA(page, "cuentas"); }],
    ["pedido del saldo de una cuenta", async () => {
      await page.click("[data-cuenta=Galicia] .lista-abrir");
      await page.click("#cuenta-detalle [data-accion=actualizar-saldo]");
      await dlg("#dlg-valor");
    }],
    ["panel de todos los saldos", async () => {
      await cerrarTodo(page);
      await page.click("#btn-panel-saldos");
      await dlg("#panel-saldos");
    }],
    ["Bienes con el detalle", async () => {
      await cerrarTodo(page);
      await irA(page, "activos");
      await page.click("[data-activo=Depto]");
      await dlg("#activo-detalle");
    }],
    ["Caja fuerte cerrada (PIN)", async () => {
      await irA(page, "caja-fuerte");
      await dlg("#panel-pin");
    }],
    ["Caja fuerte: PIN incorrecto", async () => {
      await page.fill("#pin-1", "9999");
      await page.click("#pin-entrar");
      await dlg("#pin-error");
    }],
    ["Caja fuerte abierta", async () => {
      await page.fill("#pin-1", "1234");
      await page.click("#pin-entrar");
      await dlg("#caja-reservas");
    }],
    ["Caja fuerte: seguridad y PIN", async () => {
      await page.click("#btn-seguridad-pin");
      await dlg("#config-pin");
    }],
    ["elegir un archivo (modo navegador)", async () => {
      await page.evaluate(() => import("./selector.js").then((m) => m.atenderSelector("archivo",
        { id: 0, extension: "pdf", filtro: "Resumen en PDF" }, { responder() {}, base: location.href })));
      await dlg(".selector-dialogo");
    }],
    ["elegir una carpeta (modo navegador)", async () => {
      await page.evaluate(() => import("./selector.js").then((m) => m.atenderSelector("carpeta", { id: 0, inicio: "" }, {
        responder() {},
        base: location.href,
        llamarServidor: async () => ({ ok: true, valor: { ruta: "/home/laura", padre: "/home", carpetas: ["Documentos", "Fotos"] } }),
      })));
      await expect(page.locator(".selector-dialogo li button")).toHaveCount(2);
    }],
    ...["anio", "cuotas", "deudas", "simulaciones"].map((tab) => [`Lo que viene · ${tab}`, async () => {
      // The page's own chooser closes with Escape.
      if (await page.locator(".selector-dialogo").count()) await page.keyboard.press("Escape");
      await expect(page.locator(".selector-dialogo")).toHaveCount(0);
      await cerrarTodo(page);
      await enPagina(page, "./estado.js", "irATabLqv", tab);
      await expect(page.locator(`section.vista[data-vista="mis-meses"]`)).toBeVisible();
    }]),
    ["En qué se me va", async () => { await irA(page, "categorias"); }],
    ["Proyectos con uno en curso", async () => {
      await irA(page, "proyectos");
      await expect(page.locator(".proy-tarjeta").first()).toBeVisible();
    }],
    ["Empezá acá", async () => { await irA(page, "empeza-aca"); }],
    ["Importar resumen", async () => {
      await irA(page, "importar");
    }],
    ...["apariencia", "categorias", "datos", "privacidad", "about"].map((tab) => [`Ajustes · ${tab}`, async () => {
      await cerrarTodo(page);
      await irA(page, "ajustes");
      await page.click(`[data-stab=${tab}]`);
      await expect(page.locator(`#spanel-${tab}`)).toBeVisible();
    }]),
    ...["miembros", "monedas", "reglasimport", "plantillas", "familia"].map((vista) => [vista, async () => {
      await irA(page, vista);
    }]),
    ...["gasto", "ingreso", "deuda", "categoria", "cuenta", "activo"].map((form) => [`formulario: ${form}`, async () => {
      await cerrarTodo(page);
      await abrirForm(page, form);
    }]),
  ];
  return pasos;
}

// Projects, budgets and a debt draw the figures the empty views leave out.
const hogarCompleto = (tamano) => hogar({
  textSize: tamano,
  proyectos: [{ id: "proy-1", nombre: "Vacaciones en la costa", emoji: "🏖️", ahorrado: 350000,
    desde: `${mesActual}-01`, hasta: `${Number(mesActual.slice(0, 4)) + 1}-01-31`,
    rubros: [{ nombre: "Alojamiento", monto: 900000 }, { nombre: "Nafta", monto: 150000 }], notas: "" }],
  presupuestos: { [mesActual]: { comida: { monto: 120000 }, transporte: { monto: 80000 }, casa: { monto: 900000 } } },
  deudas: [{ id: "deuda-1", nombre: "Préstamo personal", capital: 1200000, cuotaMensual: 125000, plazoMeses: 12,
    tea: 80, inicio: `${mesActual}-01`, cuenta: "Galicia" }],
});

for (const tema of ["claro", "oscuro"]) {
  for (const tamano of ["compacto", "normal", "grande"]) {
    test.describe(`${tema}, texto ${tamano}`, () => {
      test.use({ datosIniciales: hogarCompleto(tamano) });

      test("axe no encuentra faltas en ninguna vista ni diálogo", async ({ app }, info) => {
        test.setTimeout(300_000);
        // The checklist opens by itself at start: it is checked first, in the light theme.
        await expect(app.locator("#checklist-fijos")).toBeVisible({ timeout: 15_000 });
        await enPagina(app, "./estado.js", "aplicarTema", tema);
        await expect(app.locator("html")).toHaveAttribute("data-tema", tema);
        await expect(app.locator("html")).toHaveAttribute("data-tamano", tamano);
        const graves = [];
        const otros = [];
        for (const [nombre, ir] of recorrido(app)) {
          await ir();
          const r = await revisar(app, nombre);
          graves.push(...r.graves);
          otros.push(...r.otros);
        }
        const lista = renglones(otros);
        writeFileSync(info.outputPath("axe-moderados.txt"), lista.join("\n") + "\n");
        expect(renglones(graves), "faltas serias o críticas").toEqual([]);
        expect(lista, "faltas moderadas o menores").toEqual([]);
      });
    });
  }
}

test.describe("pantalla de saldos declarados", () => {
  // Shown once after the move to declared balances (no fixed item pending, so
  // the checklist stays closed).
  test.use({ datosIniciales: hogar({ migradoDeMicroAt: "2026-01-02T10:00:00Z", movimientos: [
    { id: "mov-1", tipo: "Gasto", concepto: "Supermercado", monto: 86450, fecha: `${mesActual}-02`, mes: mesActual,
      categoria: "Comida", cuenta: "Galicia", estado: "Pagado", cuotas: 1 }] }) });

  test("axe no encuentra faltas graves en los dos temas y tres tamaños", async ({ app }) => {
    test.setTimeout(120_000);
    await expect(app.locator("#migracion-macro")).toBeVisible({ timeout: 15_000 });
    const graves = [];
    for (const tema of ["claro", "oscuro"]) {
      for (const tamano of ["compacto", "normal", "grande"]) {
        await enPagina(app, "./estado.js", "aplicarTema", tema);
        await enPagina(app, "./estado.js", "aplicarTextSize", tamano);
        const r = await revisar(app, `saldos declarados, ${tema}, ${tamano}`);
        graves.push(...r.graves);
        if (r.otros.length) console.log(renglones(r.otros).join("\n"));
      }
    }
    expect(renglones(graves), "faltas serias o críticas").toEqual([]);
  });
});
