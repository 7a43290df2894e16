// "Mi mes" and the creation forms as a user drives them: the keyboard-only
// expense, a foreign purchase, installments, the refusals, filters and
// sorting, deleting an income, the today row.
import { test, expect } from "./fixture.mjs";

const hoy = new Date();
const dos = (n) => String(n).padStart(2, "0");
const mesActual = `${hoy.getFullYear()}-${dos(hoy.getMonth() + 1)}`;
const fecha = (d) => `${mesActual}-${dos(d)}`;
const sumarMes = (mes, n) => {
  const [a, m] = mes.split("-").map(Number);
  const i = a * 12 + m - 1 + n;
  return `${Math.floor(i / 12)}-${dos((i % 12) + 1)}`;
};

function documento(movimientos = [], extra = {}) {
  return JSON.stringify({
    version: 1, onboardingVisto: true, modeloVigente: "macro", migracionV063: true, mesActivo: mesActual,
    monedas: [
      { id: "ars", codigo: "ARS", nombre: "Peso argentino", base: true },
      { id: "usd", codigo: "USD", nombre: "Dólar", cotizacionVsBase: 1000 },
    ],
    cuentas: [
      { id: "efectivo", type: "cuenta", name: "Efectivo", icon: "💵", saldoDeclarado: 150000 },
      { id: "c-galicia", type: "cuenta", name: "Galicia", icon: "🏦", saldoDeclarado: 820000 },
      { id: "t-visa", type: "tarjeta", name: "Visa", cierre: 20, venc: 5 },
    ],
    movimientos,
    ...extra,
  });
}

let n = 0;
function mov(tipo, concepto, monto, dia, extra = {}) {
  n += 1;
  return {
    id: `mov-${n}`, tipo, concepto, monto, fecha: fecha(dia), mes: mesActual, categoria: tipo === "Gasto" ? "Comida" : "",
    cuenta: "Efectivo", estado: tipo === "Ingreso" ? "Pagado" : "Pendiente", cuotas: 1, ...extra,
  };
}

async function irALista(app) {
  await app.click(".mes-tabs [data-tab=lista]");
  await expect(app.locator("#tabla-movs")).toBeVisible();
}

const filas = (app) => app.locator("#tbody-movs tr[data-id]");
const conceptos = (app) => app.locator("#tbody-movs tr[data-id] .concepto-texto");
const toast = (app) => app.locator("#toast");

test.describe("con un mes vacío", () => {
  test.use({ datosIniciales: documento() });

  test("un gasto cargado solo con el teclado", async ({ app }) => {
    await expect(app.locator("#vista-sub")).toHaveText(/ · 0 movimientos$/);
    await expect(app.locator("#mes-hero-titulo")).toHaveText("Mes equilibrado.");
    await app.keyboard.press("Control+n");
    await expect(app.locator("#modal-nueva-accion")).toBeVisible();
    await app.keyboard.press("g");
    await expect(app.locator("#form-titulo")).toHaveText("Cargar un gasto");
    await expect(app.locator("#f-concepto")).toBeFocused();
    await app.keyboard.type("Supermercado Coto");
    // The suggestion follows the description.
    await expect(app.locator("#f-categoria .chip-nombre")).toHaveText("Comida");
    await app.keyboard.press("Tab");
    await expect(app.locator("#f-monto")).toBeFocused();
    await app.keyboard.type("15300");
    await expect(app.locator("#f-monto")).toHaveValue("15.300");
    await app.keyboard.press("Enter");
    await expect(toast(app)).toHaveText("✓ Gasto creado y guardado");
    await expect(app.locator("#modal-form")).toHaveCount(0);
    await expect(app.locator("#vista-sub")).toHaveText(/ · 1 movimiento$/);
    await expect(app.locator("#mes-hero-titulo")).toHaveText("Mes en rojo.");
    await irALista(app);
    await expect(conceptos(app)).toHaveText(["Supermercado Coto"]);
    await expect(filas(app).first().locator(".monto")).toHaveText("-15.300");
    await expect(filas(app).first().locator(".categoria")).toHaveText("Comida");
  });

  test("lo tipeado de corrido tras Ctrl+N y G llega al formulario", async ({ app }) => {
    // No waiting between keys: the letter reaches the menu before it is
    // drawn, and the text typed while the form is on its way is kept.
    await app.keyboard.press("Control+n");
    await app.keyboard.press("g");
    await app.keyboard.type("Supermercado Coto");
    await expect(app.locator("#form-titulo")).toHaveText("Cargar un gasto");
    await expect(app.locator("#f-concepto")).toHaveValue("Supermercado Coto");
    await expect(app.locator("#f-concepto")).toBeFocused();
    await expect(app.locator("#f-categoria .chip-nombre")).toHaveText("Comida");
    await app.keyboard.press("Tab");
    await app.keyboard.type("800");
    await app.keyboard.press("Enter");
    await expect(toast(app)).toHaveText("✓ Gasto creado y guardado");
    await irALista(app);
    await expect(conceptos(app)).toHaveText(["Supermercado Coto"]);
    await expect(filas(app).first().locator(".monto")).toHaveText("-800");
  });

  test("la categoría elegida a mano ya no sigue al texto", async ({ app }) => {
    await app.click("#btn-cargar-gasto");
    await app.locator("#f-concepto").pressSequentially("farmacia del centro");
    await expect(app.locator("#f-categoria .chip-nombre")).toHaveText("Salud y seguros");
    await app.click("#f-categoria");
    await app.selectOption("select#f-categoria", "Comida");
    await expect(app.locator("#f-categoria .chip-nombre")).toHaveText("Comida");
    await app.locator("#f-concepto").pressSequentially(" y super");
    await app.locator("#f-monto").pressSequentially("1000");
    await expect(app.locator("#f-categoria .chip-nombre")).toHaveText("Comida");
    await app.keyboard.press("Enter");
    await expect(toast(app)).toHaveText("✓ Gasto creado y guardado");
    await irALista(app);
    await expect(filas(app).first().locator(".categoria")).toHaveText("Comida");
  });

  test("monto 0 y falta de cotización, rechazados con sus textos", async ({ app }) => {
    await app.click("#btn-cargar-gasto");
    await app.fill("#f-concepto", "Libros");
    await app.click("#form-enviar");
    await expect(toast(app)).toHaveText("⚠ Poné cuánto fue — el monto no puede ser 0");
    await expect(app.locator("#f-monto")).toHaveClass(/invalido/);
    await expect(app.locator("#f-monto")).toBeFocused();
    await app.locator("#f-monto").pressSequentially("20");
    await expect(app.locator("#f-monto")).not.toHaveClass(/invalido/);
    await app.selectOption("#f-moneda", "USD");
    await expect(app.locator("#f-tc")).toBeVisible();
    // The newest rate comes in; cleared, the form asks for one.
    await expect(app.locator("#f-tc")).not.toHaveValue("");
    await app.fill("#f-tc", "");
    await app.click("#form-enviar");
    await expect(toast(app)).toHaveText("⚠ Falta el tipo de cambio: ¿cuántos ARS vale 1 USD?");
    await expect(app.locator("#f-tc")).toHaveClass(/invalido/);
    await expect(app.locator("#modal-form")).toBeVisible();
    await expect(app.locator("#f-concepto")).toHaveValue("Libros");
    await app.keyboard.press("Escape");
    await expect(app.locator("#modal-form")).toHaveCount(0);
    await expect(app.locator("#vista-sub")).toHaveText(/ · 0 movimientos$/);
  });

  test("una compra en dólares a un cambio escrito: se guarda convertida y se edita en dólares", async ({ app }) => {
    await app.click("#btn-cargar-gasto");
    await app.fill("#f-concepto", "Suscripción anual");
    await app.locator("#f-monto").pressSequentially("19,90");
    await app.selectOption("#f-moneda", "USD");
    await expect(app.locator("#f-tc")).not.toHaveValue("");
    await app.fill("#f-tc", "");
    await app.locator("#f-tc").pressSequentially("1250");
    await expect(app.locator("#f-tc")).toHaveValue("1.250");
    await app.click("#form-enviar");
    await expect(toast(app)).toHaveText("✓ Gasto creado y guardado");
    await irALista(app);
    // 19,90 × 1.250 = 24.875
    await expect(filas(app).first().locator(".monto")).toHaveText("-24.875");
    await filas(app).first().locator(".concepto").click();
    await expect(app.locator("#form-titulo")).toHaveText("Editar movimiento");
    await expect(app.locator("#f-monto")).toHaveValue("19,9");
    await expect(app.locator("#f-tc")).toHaveValue("1.250");
    await expect(app.locator("#form-eliminar")).toBeVisible();
    await expect(app.locator("#form-enviar")).toHaveText("Guardar cambios");
    await app.click("#form-enviar");
    await expect(toast(app)).toHaveText("✓ Cambios guardados");
    await expect(filas(app).first().locator(".monto")).toHaveText("-24.875");
  });

  test("una compra en 3 cuotas con una cuenta común aparece como cuota 1/3 a 3/3", async ({ app }) => {
    await app.keyboard.press("Control+n");
    await app.click("[data-accion=gasto]");
    await app.fill("#f-concepto", "Heladera");
    await app.locator("#f-monto").pressSequentially("300000");
    // The installments show for a card; the count chosen there stays.
    await expect(app.locator("#f-cuotas")).toHaveCount(0);
    await app.selectOption("#f-cuenta", "Visa");
    await app.selectOption("#f-cuotas", "3");
    await expect(app.locator("#form-proyeccion")).toBeVisible();
    await app.selectOption("#f-cuenta", "Galicia");
    await expect(app.locator("#f-cuotas")).toHaveCount(0);
    await app.click("#form-enviar");
    await expect(toast(app)).toHaveText("✓ Gasto creado y guardado");
    await irALista(app);
    for (let k = 1; k <= 3; k++) {
      await expect(filas(app)).toHaveCount(1);
      await expect(filas(app).first().locator(".cuota")).toHaveText(` cuota ${k}/3`);
      await expect(filas(app).first().locator(".monto")).toHaveText("-100.000");
      await expect(filas(app).first().locator("[data-accion=borrar]")).toHaveCount(0);
      if (!(await app.locator("#periodo-pop").isVisible())) await app.click("#periodo-btn");
      await app.click("#mes-siguiente");
    }
    await expect(filas(app)).toHaveCount(0);
    await expect(app.locator("#vista-sub")).toHaveText(/ · 0 movimientos$/);
    // An installment row opens its whole purchase.
    await app.click("#mes-anterior");
    await app.keyboard.press("Escape");
    await filas(app).first().locator(".concepto").click();
    await expect(app.locator("#form-titulo")).toHaveText("Editar movimiento");
    await expect(app.locator("#f-monto")).toHaveValue("300.000");
    await expect(app.locator("#f-cuotas")).toHaveValue("3");
  });
});

test.describe("con un mes cargado", () => {
  n = 0;
  const movs = [
    mov("Ingreso", "Sueldo", 900000, 1, { cuenta: "Galicia" }),
    mov("Gasto", "Supermercado Día", 42000, 3, { estado: "Pagado" }),
    mov("Gasto", "Álamo vivero", 15000, 5, { categoria: "Casa y servicios" }),
    mov("Gasto", "alquiler", 350000, 28, { categoria: "Casa y servicios" }),
    mov("Gasto", "Farmacia", 9000, 10, { categoria: "Salud y seguros", estado: "Pagado" }),
  ];
  test.use({ datosIniciales: documento(movs) });

  test("filtros, búsqueda y orden", async ({ app }) => {
    await irALista(app);
    await expect(app.locator("#vista-sub")).toHaveText(/ · 5 movimientos$/);
    await expect(conceptos(app)).toHaveText(["Sueldo", "Supermercado Día", "Álamo vivero", "Farmacia", "alquiler"]);
    await app.click("[data-chip=Pendientes]");
    await expect(conceptos(app)).toHaveText(["Álamo vivero", "alquiler"]);
    await expect(app.locator("#fila-hoy")).toHaveCount(0);
    await app.click("[data-chip=Pagados]");
    await expect(conceptos(app)).toHaveText(["Sueldo", "Supermercado Día", "Farmacia"]);
    await app.click("[data-chip=Todos]");
    await app.selectOption("#filtro-categoria", "Casa y servicios");
    await expect(conceptos(app)).toHaveText(["Álamo vivero", "alquiler"]);
    await app.selectOption("#filtro-categoria", "Todas las categorías");
    await app.locator("#buscar-mov").pressSequentially("SUPER");
    await expect(conceptos(app)).toHaveText(["Supermercado Día"]);
    await expect(app.locator("#fila-hoy")).toHaveCount(0);
    await app.fill("#buscar-mov", "");
    await expect(filas(app)).toHaveCount(5);

    // Concept in Spanish order (accents and case ignored), then reversed.
    await app.click("th[data-col=concepto]");
    await expect(app.locator("th[data-col=concepto] .flecha")).toHaveText(" ↑");
    await expect(conceptos(app)).toHaveText(["Álamo vivero", "alquiler", "Farmacia", "Sueldo", "Supermercado Día"]);
    await expect(app.locator("#fila-hoy")).toHaveCount(0);
    await app.click("th[data-col=concepto]");
    await expect(app.locator("th[data-col=concepto] .flecha")).toHaveText(" ↓");
    await expect(conceptos(app)).toHaveText(["Supermercado Día", "Sueldo", "Farmacia", "alquiler", "Álamo vivero"]);
    // Amount: the largest expense first, incomes after the expenses.
    await app.click("th[data-col=monto]");
    await expect(app.locator("th[data-col=concepto] .flecha")).toHaveText("");
    await expect(conceptos(app)).toHaveText(["alquiler", "Supermercado Día", "Álamo vivero", "Farmacia", "Sueldo"]);

    // A change lists the rows by day again; the next click on the same column flips it.
    await filas(app).filter({ hasText: "Farmacia" }).locator("[data-accion=borrar]").click();
    await app.locator(".velo-confirmar").getByRole("button", { name: "Eliminar" }).click();
    await expect(conceptos(app)).toHaveText(["Sueldo", "Supermercado Día", "Álamo vivero", "alquiler"]);
    await expect(app.locator("th[data-col=monto] .flecha")).toHaveText("");
    await app.click("th[data-col=monto]");
    await expect(app.locator("th[data-col=monto] .flecha")).toHaveText(" ↓");
    await expect(conceptos(app)).toHaveText(["Sueldo", "Álamo vivero", "Supermercado Día", "alquiler"]);
  });

  test("los totales y el héroe del mes", async ({ app }) => {
    await irALista(app);
    const total = (l) => app.locator(`.mes-total[data-total="${l}"]`);
    await expect(total("Entró").locator(".mes-total-valor")).toHaveText("+$900.000");
    await expect(total("Entró").locator(".mes-total-meta")).toHaveText("1 ingreso");
    await expect(total("Salió").locator(".mes-total-valor")).toHaveText("-$416.000");
    await expect(total("Salió").locator(".mes-total-meta")).toHaveText("4 gastos");
    await expect(total("Resultado del mes").locator(".mes-total-meta")).toHaveText("superávit (te sobró)");
    await expect(total("Pendiente de pagar").locator(".mes-total-valor")).toHaveText("$365.000");
    await expect(total("Pendiente de pagar").locator(".mes-total-meta")).toHaveText("2 movimientos sin pagar");
    await expect(total("Salió")).toHaveAttribute("title", "Todo lo que gastaste este mes, ya esté pagado o pendiente.");
    await expect(app.locator("#mes-hero-titulo")).toHaveText("Mes en verde.");
    await expect(app.locator("#mes-hero-detalle")).toHaveText(
      "Resultado del mes: +$484.000 (entró $900.000 − gastos $416.000, pagados y pendientes). La cuenta completa, abajo.");
    await expect(app.locator("#mes-saldo")).toHaveText("$970.000");
  });

  test("eliminar un ingreso pregunta primero con su texto", async ({ app }) => {
    await irALista(app);
    const sueldo = filas(app).filter({ hasText: "Sueldo" });
    await sueldo.locator("[data-accion=borrar]").click();
    await expect(app.getByText("¿Eliminar \"Sueldo\" (+$900.000)?")).toBeVisible();
    await expect(app.getByText("Si te arrepentís, lo deshacés desde el aviso o con Ctrl+Z.")).toBeVisible();
    const dlg = app.locator(".velo-confirmar");
    await expect(dlg.getByRole("button", { name: "Eliminar" })).toHaveClass(/peligro/);
    await dlg.getByRole("button", { name: "Cancelar" }).click();
    await expect(filas(app)).toHaveCount(5);
    await sueldo.locator("[data-accion=borrar]").click();
    await dlg.getByRole("button", { name: "Eliminar" }).click();
    await expect(toast(app)).toHaveText("✓ Movimiento eliminado");
    await expect(filas(app)).toHaveCount(4);
    await expect(app.locator("#vista-sub")).toHaveText(/ · 4 movimientos$/);
  });

  test("la fila de hoy va antes del primer movimiento posterior a hoy", async ({ app }) => {
    await irALista(app);
    const hoyDia = hoy.getDate();
    const cuerpo = app.locator("#tbody-movs tr");
    await expect(app.locator("#fila-hoy")).toHaveCount(1);
    await expect(app.locator("#fila-hoy")).toContainText(/^Hoy · /);
    const dias = [1, 3, 5, 10, 28];
    const antes = dias.filter((d) => d <= hoyDia).length;
    await expect(cuerpo.nth(antes)).toHaveId("fila-hoy");
    // Any other month has no today row.
    await app.click("#periodo-btn");
    await app.click("#mes-anterior");
    await expect(app.locator("#fila-hoy")).toHaveCount(0);
  });
});
