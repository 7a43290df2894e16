// What lies ahead, as a new user drives it: a debt from its form in the
// month's sheet, the three presentations of "Cómo va el mes", the budget
// dialog with a split category, the remark of an expense notice, and a
// savings project from creation to deletion.
import { readFileSync } from "node:fs";
import path from "node:path";
import { test, expect as expectBase, enPagina } from "./fixture.mjs";

// Generous waits: the machine running these may be busy.
const expect = expectBase.configure({ timeout: 20_000 });

const hoy = new Date();
const dos = (n) => String(n).padStart(2, "0");
const mesActual = `${hoy.getFullYear()}-${dos(hoy.getMonth() + 1)}`;
const mesAnterior = (() => {
  const i = hoy.getFullYear() * 12 + hoy.getMonth() - 1;
  return `${Math.floor(i / 12)}-${dos((i % 12) + 1)}`;
})();
const toast = (app) => app.locator("#toast");

function documento(extra = {}) {
  return JSON.stringify({
    version: 1, onboardingVisto: true, modeloVigente: "macro", migracionV063: true, mesActivo: mesActual,
    monedas: [{ id: "ars", codigo: "ARS", nombre: "Peso argentino", base: true }],
    titulares: [{ id: "m1", nombre: "Ana", color: "#112233" }],
    categorias: [
      { id: "sin-asignar", name: "Sin asignar", icon: "❔", especial: true },
      { id: "comida", name: "Comida", icon: "🍔", subcategorias: ["Súper", "Delivery"], reglas: ["coto"] },
      { id: "casa", name: "Casa", icon: "🏠" },
    ],
    cuentas: [{ id: "efectivo", type: "cuenta", name: "Efectivo", icon: "💵", saldoDeclarado: 400000 }],
    movimientos: [],
    ...extra,
  });
}

const linea = (app, etiqueta) => app.locator(`#como-va-cuenta [data-linea="${etiqueta}"]`);

test.describe.configure({ timeout: 120_000 });

test.describe("deudas y cómo va el mes", () => {
  test.use({ datosIniciales: documento({
    movimientos: [
      { id: "mov-1", tipo: "Ingreso", concepto: "Sueldo", monto: 1000000, fecha: `${mesActual}-01`, mes: mesActual,
        cuenta: "Efectivo", estado: "Pagado", recurrente: true, cadenaId: "c1", categoria: "" },
      { id: "mov-2", tipo: "Gasto", concepto: "Alquiler", monto: 200000, fecha: `${mesActual}-02`, mes: mesActual,
        cuenta: "Efectivo", estado: "Pagado", recurrente: true, cadenaId: "c2", categoria: "Casa" },
    ],
  }) });

  test("una deuda desde su formulario aparece en la cuenta del mes, se edita y se borra", async ({ app, servidor }) => {
    await expect(linea(app, "Del mes te va quedando")).toContainText("$800.000");
    await expect(linea(app, "Cuota de deudas del mes")).toHaveCount(0);
    await app.keyboard.press("Control+n");
    await app.keyboard.press("d");
    await expect(app.locator("#form-titulo")).toHaveText("Nueva deuda o préstamo");
    await app.fill("#f-nombre", "Préstamo Banco");
    await app.fill("#f-capital", "100000");
    await app.fill("#f-cuotaMensual", "10000");
    await app.fill("#f-plazoMeses", "12");
    await app.fill("#f-inicio", `${mesActual}-01`);
    await app.click("#form-enviar");
    await expect(app.locator("#modal-form")).toHaveCount(0);
    await expect(linea(app, "Cuota de deudas del mes")).toContainText("$10.000");

    const archivo = path.join(servidor.home, "Documents", "Quintarra", "datos.qtr");
    const id = JSON.parse(readFileSync(archivo, "utf8")).deudas[0].id;
    await enPagina(app, "./formulario.js", "openForm", "deuda", null, { id });
    await expect(app.locator("#form-titulo")).toHaveText("Editar deuda o préstamo");
    await expect(app.locator("#f-cuotaMensual")).toHaveValue("10.000");
    await app.fill("#f-cuotaMensual", "12000");
    await app.click("#form-enviar");
    await expect(toast(app)).toHaveText("✓ Cambios guardados");
    await expect(linea(app, "Cuota de deudas del mes")).toContainText("$12.000");

    await enPagina(app, "./formulario.js", "openForm", "deuda", null, { id });
    await app.click("#form-eliminar");
    await expect(app.locator("#dlg-mensaje")).toHaveText("¿Eliminar la deuda \"Préstamo Banco\"?");
    await app.click("#dlg-ok");
    await expect(toast(app)).toHaveText("✓ Deuda \"Préstamo Banco\" eliminada");
    await expect(linea(app, "Cuota de deudas del mes")).toHaveCount(0);
  });

  test("las tres presentaciones de cómo va el mes", async ({ app }) => {
    const marco = app.locator("#como-va-el-mes");
    await expect(linea(app, "Entró")).toContainText("$1.000.000");
    await expect(linea(app, "Después de pagar todo te quedan")).toContainText("$400.000");
    await marco.locator("[data-modo=mes]").click();
    await expect(app.locator("#como-va-barras [data-barra]")).toHaveCount(2);
    await expect(app.locator('#como-va-barras [data-barra="Entró"]')).toContainText("$1.000.000");
    await expect(app.locator("#como-va-barras")).toContainText("Después de pagar todo te quedan $400.000.");
    await marco.locator("[data-modo=seis]").click();
    await expect(app.locator("#como-va-seis .seis-col")).toHaveCount(6);
    await expect(app.locator("#como-va-seis .seis-margen").first()).toHaveText("+$800.000");
    await marco.locator("[data-modo=cuenta]").click();
    await expect(linea(app, "Entró")).toBeVisible();
    await app.click(".mes-tabs [data-tab=diadia]");
    await expect(app.locator("#pulso-del-mes")).toContainText("El saldo acumulado del mes cierra en verde: +$800.000.");
    // One dot per day that changed: the salary on the 1st, the rent on the 2nd.
    await expect(app.locator('#caudal-grafico circle[r="3.5"]')).toHaveCount(2);
  });
});

test.describe("presupuestos", () => {
  test.use({ datosIniciales: documento({
    movimientos: [{ id: "mov-9", tipo: "Gasto", concepto: "Expensas", monto: 90000, fecha: `${mesAnterior}-10`,
      mes: mesAnterior, cuenta: "Efectivo", estado: "Pagado", categoria: "Casa" }],
  }) });

  test("del bloque vacío al diálogo, con una categoría desglosada, sugerir y guardar", async ({ app }) => {
    const bloque = app.locator("#bloque-presupuesto");
    await expect(bloque).toContainText("Todavía no configuraste tus presupuestos del mes.");
    await app.click("#btn-configurar-presupuestos");
    const dlg = app.locator("#dialogo-presupuestos");
    await expect(dlg.locator("#pres-titulo")).toHaveText("Presupuestos del mes");
    await expect(dlg.locator("[data-cat]")).toHaveCount(2);
    const comida = dlg.locator('[data-cat="Comida"]');
    await comida.locator("[data-alternar]").click();
    await expect(comida).toContainText("(suma)");
    await comida.locator('[data-sub="Súper"] input').fill("30000");
    await comida.locator('[data-sub="Delivery"] input').fill("20000");
    await expect(comida.locator("[data-suma]")).toHaveText("50.000");
    await app.click("#btn-sugerir-presupuestos");
    await expect(toast(app)).toHaveText("✓ Sugerencias aplicadas según tu historial");
    await expect(dlg.locator('[data-cat="Casa"] input')).toHaveValue("90.000");
    await expect(comida.locator("[data-suma]")).toHaveText("50.000");
    await app.click("#btn-guardar-presupuestos");
    await expect(toast(app)).toHaveText("✓ 2 presupuestos guardados");
    await expect(dlg).toHaveCount(0);
    await expect(bloque.locator(".pres-fila[data-cat]")).toHaveCount(2);
    await expect(app.locator("#pres-total")).toContainText("te quedan $140.000");

    await app.click("#btn-cargar-gasto");
    await app.fill("#f-concepto", "Coto");
    await expect(app.locator("#f-categoria .chip-nombre")).toHaveText("Comida");
    await app.fill("#f-monto", "12000");
    await app.click("#form-enviar");
    await expect(toast(app)).toHaveText("✓ Gasto creado y guardado · Comida: te quedan $38.000 este mes");
    await expect(bloque.locator('.pres-fila[data-cat="Comida"]')).toContainText("Te quedan $38.000");
  });
});

test.describe("presupuestos fuera del tope", () => {
  test.use({ datosIniciales: documento() });

  test("un presupuesto de 21 cifras se rechaza, el diálogo queda abierto y no se guarda nada", async ({ app }) => {
    await app.click("#btn-configurar-presupuestos");
    const dlg = app.locator("#dialogo-presupuestos");
    const casa = dlg.locator('[data-cat="Casa"] input[data-monto]');
    await casa.click();
    await app.keyboard.type("999999999999999999999");
    await expect(casa).toHaveValue("999.999.999.999.999.999.999");
    await app.click("#btn-guardar-presupuestos");
    await expect(toast(app)).toHaveText("⚠ Revisá el monto — no puede pasar de 10.000.000.000.000");
    await expect(dlg).toBeVisible();
    await expect(casa).toHaveClass(/invalido/);
    await expect(casa).toBeFocused();
    // A split category's sub-budget is bounded too.
    await casa.fill("1000");
    const comida = dlg.locator('[data-cat="Comida"]');
    await comida.locator("[data-alternar]").click();
    await comida.locator('[data-sub="Súper"] input').fill("99999999999999999");
    await app.click("#btn-guardar-presupuestos");
    await expect(toast(app)).toHaveText("⚠ Revisá el monto — no puede pasar de 10.000.000.000.000");
    await expect(comida.locator('[data-sub="Súper"] input')).toHaveClass(/invalido/);
    await app.click("#dialogo-presupuestos .dialogo-pie .btn >> text=Cancelar");
    await expect(app.locator("#bloque-presupuesto")).toContainText("Todavía no configuraste tus presupuestos del mes.");
  });
});

test.describe("proyectos", () => {
  test.use({ datosIniciales: documento() });

  test("fechas al revés, un rubro enorme y un cierre que ya pasó", async ({ app }) => {
    const anio = hoy.getFullYear();
    await app.click(".sb-item[data-vista=proyectos]");
    await app.click("#btn-nuevo-proyecto");
    const form = app.locator("#proyectoOverlay");
    await app.fill("#proy-nombre", "Mudanza");
    await app.fill("#proy-desde", `${anio + 1}-03-10`);
    await app.fill("#proy-hasta", `${anio + 1}-03-01`);
    await app.click("#proy-guardar");
    await expect(toast(app)).toHaveText("La fecha de cierre no puede ser anterior a la de arranque.");
    await expect(form).toBeVisible();
    await app.fill("#proy-hasta", `${anio + 1}-04-01`);
    const fila = form.locator("#proy-rubros [data-rubro]").nth(0);
    await fila.locator("input").nth(0).fill("Flete");
    await fila.locator("input").nth(1).click();
    await app.keyboard.type("999999999999999999999");
    await app.click("#proy-guardar");
    await expect(toast(app)).toHaveText("⚠ Revisá el monto — no puede pasar de 10.000.000.000.000");
    await expect(form).toBeVisible();
    await fila.locator("input").nth(1).fill("300000");
    // An end already past asks first; going back keeps the form open.
    await app.fill("#proy-desde", `${anio - 2}-01-10`);
    await app.fill("#proy-hasta", `${anio - 2}-02-01`);
    await app.click("#proy-guardar");
    await expect(app.locator("#dlg-mensaje")).toContainText("ya pasó.");
    await app.click("#dlg-cancel");
    await expect(form).toBeVisible();
    await expect(app.locator("#proyectos-vacio")).toBeVisible();
    await app.click("#proy-guardar");
    await app.click("#dlg-ok");
    await expect(toast(app)).toHaveText("✓ Proyecto creado");
    await expect(app.locator('.proy-tarjeta[data-proyecto="Mudanza"] .proy-estado')).toHaveText("Cerrado");
  });

  test("un proyecto con dos rubros, su tarjeta, lo apartado, renombrar y borrar", async ({ app }) => {
    const anio = hoy.getFullYear() + 1;
    await app.click(".sb-item[data-vista=proyectos]");
    await expect(app.locator("#proyectos-vacio")).toContainText("Todavía no tenés proyectos.");
    await app.click("#btn-nuevo-proyecto");
    const form = app.locator("#proyectoOverlay");
    await expect(form.locator("#proy-titulo")).toHaveText("Nuevo proyecto");
    await app.fill("#proy-nombre", "Viaje");
    await app.fill("#proy-desde", `${anio}-01-10`);
    const filas = form.locator("#proy-rubros [data-rubro]");
    await filas.nth(0).locator("input").nth(0).fill("Vuelos");
    await filas.nth(0).locator("input").nth(1).fill("700000");
    await expect(app.locator("#proy-total")).toHaveText("Total estimado: $700.000");
    await app.click("#proy-agregar-rubro");
    await filas.nth(1).locator("input").nth(0).fill("Hotel");
    await filas.nth(1).locator("input").nth(1).fill("500000");
    await expect(app.locator("#proy-total")).toHaveText("Total estimado: $1.200.000");
    await app.click("#proy-guardar");
    await expect(toast(app)).toHaveText("✓ Proyecto creado");
    await expect(form).toHaveCount(0);
    const tarjeta = app.locator('.proy-tarjeta[data-proyecto="Viaje"]');
    await expect(tarjeta.locator(".proy-estado")).toHaveText("Ahorrando");
    await expect(tarjeta).toContainText("Llevás cubierto $0 de $1.200.000 (0%)");

    await tarjeta.locator("[data-ahorro]").click();
    await expect(app.locator("#dlg-mensaje")).toContainText("¿Cuánto llevás apartado para \"Viaje\"?");
    await app.fill("#dlg-valor", "300000");
    await app.click("#dlg-ok");
    await expect(toast(app)).toHaveText("✓ Ahorro actualizado");
    await expect(tarjeta).toContainText("Llevás cubierto $300.000 de $1.200.000 (25%)");

    await tarjeta.locator("[data-editar]").click();
    await expect(form.locator("#proy-titulo")).toHaveText("Editar proyecto");
    await app.fill("#proy-nombre", "Vacaciones");
    await app.click("#proy-guardar");
    await expect(toast(app)).toHaveText("✓ Proyecto actualizado");
    const renombrada = app.locator('.proy-tarjeta[data-proyecto="Vacaciones"]');
    await expect(renombrada).toBeVisible();

    await renombrada.locator("[data-editar]").click();
    await app.click("#proy-eliminar");
    await expect(app.locator("#dlg-mensaje")).toHaveText(
      "¿Eliminar el proyecto \"Vacaciones\"? Los gastos cargados quedan, pero pierden la etiqueta del proyecto.");
    await app.click("#dlg-ok");
    await expect(toast(app)).toHaveText("✓ Proyecto eliminado");
    await expect(app.locator("#proyectos-vacio")).toBeVisible();
  });
});
