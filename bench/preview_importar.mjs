// Times the import preview's draw in Debian's Chromium: 2,000 rows shaped as
// the core's preview view model (see bench/plantillas.cpp for building and
// serialising it), drawn into the page of the generated 10-year household:
// the preview shown (drawn at once, layout done; only the rows around the
// scroll box's view are built) and the box scrolled to its end until the
// last row is drawn. Reports medians of five draws; asserts nothing.
//
//   node bench/preview_importar.mjs [BUILD_DIR]
import { chromium } from "@playwright/test";
import { execFileSync, spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { direccion } from "./direccion.mjs";

const raiz = path.resolve(path.dirname(new URL(import.meta.url).pathname), "..");
const build = path.resolve(raiz, process.argv[2] || "build");
const programa = path.join(build, "shells/cofrelia");

const home = mkdtempSync(path.join(os.tmpdir(), "cofrelia-preview-"));
const config = path.join(home, ".config");
const carpeta = path.join(home, "Documents", "Quintarra");
mkdirSync(config, { recursive: true });
mkdirSync(carpeta, { recursive: true });
execFileSync(path.join(build, "bench/bench_pagina"), ["--escribir-hogar", path.join(carpeta, "datos.qtr"), "10"]);
const hijo = spawn(programa, ["--servir", "--puerto", "0"], {
  env: { ...process.env, HOME: home, XDG_CONFIG_HOME: config },
  stdio: ["ignore", "pipe", "inherit"],
});
const navegador = await chromium.launch({ executablePath: "/usr/bin/chromium" });
try {
  const url = await direccion(hijo);
  const pagina = await navegador.newPage({ viewport: { width: 1440, height: 900 } });
  await pagina.goto(url);
  await pagina.waitForSelector("#mes-saldo", { timeout: 120_000 });
  const tiempos = await pagina.evaluate(async () => {
    const { dibujarPreview } = await import("./vistas/importar.js");
    const comercios = ["SUPERMERCADO DIA", "FARMACITY", "YPF FULL", "MERCADOLIBRE", "NETFLIX.COM", "RAPPI"];
    const filas = [];
    for (let i = 0; i < 2000; i += 1) {
      const ext = i % 17 === 0;
      filas.push({ indice: i, fecha: `2026-05-${String(1 + (i % 28)).padStart(2, "0")}`,
        concepto: `${comercios[i % 6]} ${i}` + (i % 9 === 0 ? " 🎓" : ""), montoBase: ext ? "" : "12.345",
        montoExt: ext ? "19,99" : "", moneda: ext ? "USD" : "ARS", tipo: i % 10 === 0 ? "cuota" : "compra",
        categoria: i % 9 === 0 ? "Comida" : "", activo: "—", cuotas: i % 10 === 0 ? "3/6" : "—", dup: i % 50 === 0,
        aprendida: i % 9 === 0, marcada: i % 50 !== 0, tooltip: "Línea original:\n05/05/2026 SUPERMERCADO 12.345,00" });
    }
    const vm = { titulo: "Paso 3 · Revisá y elegí qué cargar", advertenciasTitulo: "⚠️ Atención antes de importar",
      advertencias: [], subtitulo: { antes: "Destildá… Banco: ", banco: "Galicia", medio: ". Los duplicados… ",
        aviso: "marcados y destildados", despues: "." },
      columnas: ["Fecha", "Concepto", "$ ARS", "USD", "Tipo", "Categoría", "Bien", "Cuotas"], monedaExt: "USD",
      tipos: [["compra", "🛒 Compra"], ["cargo", "⚙️ Cargo"], ["impuesto", "🏛️ Impuesto"], ["cuota", "📅 Cuota"],
        ["devolucion", "↩️ Devolución"], ["pago", "💵 Pago"]].map(([valor, etiqueta]) => ({ valor, etiqueta })),
      opcionesCategoria: ["Comida", "Comida › Super", "Casa y servicios", "Transporte", "Cargos bancarios", "Impuestos"],
      placeholderCategoria: "escribí y elegí…", activos: ["—", "Auto", "Depto"], duplicado: " · duplicado", filas,
      atras: "← Atrás", cargar: "Cargar los movimientos seleccionados" };
    const caja = document.createElement("div");
    document.querySelector("main, body").appendChild(caja);
    const ms = [];
    for (let k = 0; k < 5; k += 1) {
      dibujarPreview(null, caja);
      await new Promise((r) => requestAnimationFrame(() => r()));
      const t0 = performance.now();
      dibujarPreview(vm, caja, k);
      void caja.offsetHeight;  // layout done
      const primeras = performance.now() - t0;
      // Scrolled to the end: the last rows are drawn in place of the first.
      const t1 = performance.now();
      const tabla = caja.querySelector(".imp-tabla-caja");
      tabla.scrollTop = tabla.scrollHeight;
      while (!caja.querySelector('tr[data-fila="1999"]')) await new Promise((r) => setTimeout(r, 1));
      void caja.offsetHeight;
      ms.push([primeras, performance.now() - t1]);
    }
    dibujarPreview(null, caja);
    return ms;
  });
  const mediana = (xs) => [...xs].sort((a, b) => a - b)[2];
  console.log(`preview of 2,000 rows: drawn, median ${mediana(tiempos.map((t) => t[0])).toFixed(0)} ms; ` +
    `scrolled to the last row, median ${mediana(tiempos.map((t) => t[1])).toFixed(0)} ms`);
} finally {
  await navegador.close();
  hijo.kill("SIGTERM");
  await new Promise((ok) => { hijo.once("exit", ok); setTimeout(ok, 3000); });
  rmSync(home, { recursive: true, force: true });
}
