// "Mi mes › Calendario": the month on screen, printed to PDF (A4 landscape,
// only the calendar) and read back with pdftotext and pdfinfo, and saved as
// a workbook into the data folder's "Exportaciones" and read back.
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync, rmSync, statSync } from "node:fs";
import path from "node:path";
import { test, expect, enVentana } from "./fixture.mjs";
import { leerPrimeraHoja } from "./libro_xlsx.mjs";

// March 2026 starts on a Sunday: six empty cells, six rows. Day 22 has 8
// movements (the printed page shows 6 and "+2 más"); a description with
// markup must show as typed.
function documento() {
  let n = 0;
  const m = (tipo, concepto, monto, dia, extra = {}) => ({
    id: "m" + ++n, tipo, concepto, monto, fecha: `2026-03-${String(dia).padStart(2, "0")}`, mes: "2026-03",
    categoria: tipo === "Gasto" ? "Comida" : "", cuenta: "Efectivo", estado: "Pendiente", cuotas: 1, ...extra,
  });
  const movimientos = [
    m("Ingreso", "Sueldo de marzo", 1850000, 2),
    m("Gasto", "Expensas", 128000, 5),
    m("Gasto", "<img src=x onerror=alert(1)>", 4321, 9),
    m("Gasto", "=1+1", 10, 9),
  ];
  for (let i = 1; i <= 8; i++) movimientos.push(m("Gasto", "Compra " + i, 1000 * i, 22));
  movimientos.push(m("Gasto", "Sin fecha", 999, 1, { fecha: "" }));
  return JSON.stringify({
    version: 1, onboardingVisto: true, modeloVigente: "macro", migracionV063: true, mesActivo: "2026-03",
    monedas: [{ id: "ars", codigo: "ARS", nombre: "Peso argentino", base: true }],
    cuentas: [{ id: "efectivo", type: "cuenta", name: "Efectivo", icon: "💵", saldoDeclarado: 85000, moneda: "ARS" }],
    movimientos,
  });
}

test.use({ datosIniciales: documento() });

// The colour of a PDF's top-left corner, as red, green and blue.
function esquina(pdf) {
  const ppm = execFileSync("pdftoppm", ["-r", "10", "-singlefile", pdf]);
  const cabecera = ppm.toString("latin1", 0, 20).match(/^P6\s+\d+\s+\d+\s+\d+\s/)[0].length;
  return [...ppm.subarray(cabecera, cabecera + 3)];
}

test("el calendario del mes en pantalla y en PDF apaisado", async ({ app }, info) => {
  await app.click(".mes-tabs [data-tab=calendario]");
  await expect(app.locator("#cal-titulo")).toHaveText("marzo 2026");
  await expect(app.locator(".cal-grilla .cal-fila")).toHaveCount(7);  // headings + 6 weeks
  const primera = app.locator(".cal-grilla .cal-fila").nth(1).locator(".cal-celda");
  for (let i = 0; i < 6; i++) await expect(primera.nth(i)).toHaveClass(/vacia/);
  await expect(primera.nth(6)).toHaveAttribute("data-dia", "1");
  await expect(app.locator("[data-dia='22'] .cal-mov")).toHaveCount(8);
  await expect(app.locator("[data-dia='2'] .cal-monto")).toHaveText("+$1.850.000");
  await expect(app.locator("[data-dia='9'] .cal-desc")).toHaveText(["<img src=x onerror=alert(1)>", "=1+1"]);
  await expect(app.locator("#calendario img")).toHaveCount(0);
  await expect(app.locator("#calendario")).not.toContainText("Sin fecha");
  // Not the real current month: no "Hoy"; the tightest day is marked.
  await expect(app.locator(".cal-celda.hoy")).toHaveCount(0);
  await expect(app.locator(".cal-celda.justo .cal-marca")).toHaveText("Día más justo");
  await app.locator("#calendario").screenshot({ path: info.outputPath("calendario-claro.png") });
  await app.evaluate(() => import("./estado.js").then((m) => m.aplicarTema("oscuro")));
  await app.locator("#calendario").screenshot({ path: info.outputPath("calendario-oscuro.png") });

  // The print buttons open the print dialog; here, the print media is
  // rendered straight to PDF with the page's own page size.
  await app.evaluate(() => { window.print = () => { window.__impreso = (window.__impreso || 0) + 1; }; });
  await app.click("#cal-pdf");
  await expect(app.locator(".toast")).toContainText(enVentana ? "Imprimir a archivo (PDF)" : "Guardar como PDF");
  await app.click("#cal-imprimir");
  await expect.poll(() => app.evaluate(() => window.__impreso)).toBe(2);
  // The window's engine has no print-to-PDF over DevTools: its own hook is
  // checked by the next test.
  if (enVentana) return;
  await app.emulateMedia({ media: "print" });
  await app.screenshot({ path: info.outputPath("calendario-impresion.png") });
  const pdf = info.outputPath("calendario.pdf");
  await app.pdf({ path: pdf, preferCSSPageSize: true, printBackground: true });
  const datos = execFileSync("pdfinfo", [pdf], { encoding: "utf8" });
  expect(datos).toMatch(/Pages:\s+1\b/);
  expect(datos).toMatch(/Page size:\s+841\.\d+ x 59[45]\.\d+ pts \(A4\)/);  // landscape
  expect(esquina(pdf)).toEqual([255, 255, 255]);  // printed from the dark theme, the paper stays white
  const texto = execFileSync("pdftotext", ["-layout", pdf, "-"], { encoding: "utf8" });
  for (const t of ["marzo 2026", "Cofrelia", "Lun", "Mié", "Dom", "Sueldo de marzo", "+$1.850.000", "Expensas",
    "−$128.000", "<img src=x onerror=al", "Compra 1", "Compra 6", "+2 más"]) expect(texto, t).toContain(t);
  expect(texto).not.toContain("Compra 7");
  expect(texto).toContain("<img src=x onerror=al…");  // long descriptions end in an ellipsis
  expect(texto).not.toContain("Mi mes");  // nothing of the screen but the calendar
});

// The desktop window prints through Qt; with COFRELIA_IMPRIMIR_PDF set (run
// with COFRELIA_E2E_VENTANA=1) it prints to that file with the same layout.
test("en la ventana, «Imprimir» deja el PDF del gancho", async ({ app }) => {
  const pdf = process.env.COFRELIA_IMPRIMIR_PDF;
  test.skip(!enVentana || !pdf, "solo en la ventana, con COFRELIA_IMPRIMIR_PDF");
  rmSync(pdf, { force: true });
  await app.click(".mes-tabs [data-tab=calendario]");
  await expect(app.locator("#cal-titulo")).toHaveText("marzo 2026");
  await app.evaluate(() => import("./estado.js").then((m) => m.aplicarTema("oscuro")));
  await app.click("#cal-pdf");
  await expect(app.locator(".toast")).toContainText("Imprimir a archivo (PDF)");
  await expect.poll(() => existsSync(pdf) && statSync(pdf).size > 0, { timeout: 30_000 }).toBe(true);
  expect(esquina(pdf)).toEqual([255, 255, 255]);
  const datos = execFileSync("pdfinfo", [pdf], { encoding: "utf8" });
  expect(datos).toMatch(/Pages:\s+1\b/);
  expect(datos).toMatch(/Page size:\s+841\.\d+ x 59[45]\.\d+ pts \(A4\)/);
  const texto = execFileSync("pdftotext", ["-layout", pdf, "-"], { encoding: "utf8" });
  for (const t of ["marzo 2026", "Cofrelia", "Lun", "Dom", "Sueldo de marzo", "+$1.850.000", "Compra 6", "+2 más"])
    expect(texto, t).toContain(t);
  expect(texto).not.toContain("Compra 7");
});

test("«Excel» guarda el mes en Exportaciones y la planilla se lee de vuelta", async ({ app, servidor }) => {
  await app.click(".mes-tabs [data-tab=calendario]");
  await expect(app.locator("#cal-titulo")).toHaveText("marzo 2026");
  await expect(app.locator("#cal-excel")).toHaveAttribute("title", "Descargar el mes en Excel (editable)");
  await app.click("#cal-excel");
  const dialogo = app.locator("[role=dialog]:visible, [role=alertdialog]:visible").last();
  await expect(dialogo).toContainText("✓ Calendario exportado", { timeout: 15_000 });
  const ruta = path.join(servidor.home, "Documents", "Quintarra", "Exportaciones", "calendario-2026-03.xlsx");
  await expect(dialogo).toContainText(`Guardé el calendario en:${ruta}¿Abro la carpeta?`, { useInnerText: false });
  // The long path wraps inside the dialog.
  const [caja, codigo] = [await dialogo.boundingBox(), await dialogo.locator("code").boundingBox()];
  expect(codigo.x + codigo.width).toBeLessThanOrEqual(caja.x + caja.width);
  await dialogo.getByRole("button", { name: "Listo" }).click();
  await expect(app.locator("[role=dialog]:visible, [role=alertdialog]:visible")).toHaveCount(0);

  const { nombre, celdas, xml } = leerPrimeraHoja(readFileSync(ruta));
  expect(nombre).toBe("marzo 2026");
  expect(celdas.A1.texto).toBe("Calendario marzo 2026");
  expect(xml).toContain('<mergeCell ref="A1:G1"/>');
  expect(xml).toMatch(/<pageSetup [^>]*paperSize="9"[^>]*orientation="landscape"[^>]*\/>/);
  expect(["A2", "B2", "C2", "D2", "E2", "F2", "G2"].map((r) => celdas[r].texto))
    .toEqual(["Lun", "Mar", "Mié", "Jue", "Vie", "Sáb", "Dom"]);
  expect(celdas.F3.texto).toBe("");  // March 2026 starts on a Sunday
  expect(celdas.G3.texto).toBe("1");
  expect(celdas.A4.texto).toBe("2\nSueldo de marzo  +$1.850.000");
  expect(celdas.A5.texto).toBe("9\n<img src=x onerror=alert(1)>  −$4.321\n=1+1  −$10");
  expect(celdas.G6.texto.split("\n")).toEqual(["22", ...Array.from({ length: 8 }, (_, i) => `Compra ${i + 1}  −$${i + 1}.000`)]);
  // Every value is a text cell: no formula, nothing that runs.
  expect(xml).not.toContain("<f>");
  for (const [r, c] of Object.entries(celdas)) if (c.texto !== "") expect(c.tipo, r).toBe("s");
  expect(Object.values(celdas).some((c) => c.texto.includes("Sin fecha"))).toBe(false);
});
