// Times the page in Debian's Chromium the way a user meets it: navigation to
// the month drawn (its balance on screen, from the month view model), on a
// first start (empty browser cache) and a second one (the same browser
// profile), for the generated 1-, 10- and 20-year households, in loopback
// mode; then a movement created through the page's bridge and the redraw
// calls after it. Reports, asserts nothing.
//
// The moment the month is drawn is taken in the page itself (a
// MutationObserver installed before the page's own scripts marks it) and
// read back afterwards: polling from the test driver saw it hundreds of
// milliseconds late.
//
//   node bench/pagina_arranque.mjs [BUILD_DIR] [HOUSEHOLD_10_YEARS.qtr]
// The 10- and 20-year households are the benchmarks' generated ones (written
// by bench_pagina unless a file is given for 10); the 1-year one is the last
// year of the 10.
import { chromium } from "@playwright/test";
import { execFileSync, spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { direccion } from "./direccion.mjs";

const raiz = path.resolve(path.dirname(new URL(import.meta.url).pathname), "..");
const build = path.resolve(raiz, process.argv[2] || "build");
const programa = path.join(build, "shells/cofrelia");
const generador = path.join(build, "bench/bench_pagina");

function generado(anios) {
  const tmp = path.join(mkdtempSync(path.join(os.tmpdir(), "cofrelia-hogar-")), "datos.qtr");
  execFileSync(generador, ["--escribir-hogar", tmp, String(anios)]);
  const texto = readFileSync(tmp, "utf8");
  rmSync(path.dirname(tmp), { recursive: true, force: true });
  return texto;
}
const diezAnios = process.argv[3] ? readFileSync(process.argv[3], "utf8") : generado(10);
function textoDe(anios) {
  if (anios === 10) return diezAnios;
  if (anios > 10) return generado(anios);
  const d = JSON.parse(diezAnios);
  d.movimientos = (d.movimientos || []).filter((m) => String(m.mes || "") >= "2025-07");
  return JSON.stringify(d);
}

// One navigation: ms from its start to the month drawn, and how many
// requests the page made on the way.
async function medir(pagina, url) {
  let pedidos = 0;
  const contar = () => { pedidos += 1; };
  pagina.on("request", contar);
  await pagina.goto(url, { waitUntil: "commit" });
  await pagina.waitForFunction(() => performance.getEntriesByName("mes-dibujado").length > 0, null,
    { timeout: 120_000, polling: 100 });
  const ms = await pagina.evaluate(() => performance.getEntriesByName("mes-dibujado")[0].startTime);
  pagina.off("request", contar);
  return { ms, pedidos };
}

// Runs in every document before its own scripts: marks the moment the
// month's balance is first in the page.
function marcarMesDibujado() {
  const marcar = () => {
    if (performance.getEntriesByName("mes-dibujado").length) return true;
    if (!document.getElementById("mes-saldo")) return false;
    performance.mark("mes-dibujado");
    return true;
  };
  const observador = new MutationObserver(() => { if (marcar()) observador.disconnect(); });
  observador.observe(document, { childList: true, subtree: true });
}

// A movement created through the page's own bridge (over HTTP), then the
// calls the page makes to redraw after it (the shell, the visible month):
// the median of ten, in ms, each part apart.
async function cambioYRedibujo(pagina) {
  return pagina.evaluate(async () => {
    const { llamar } = await import(new URL("puente.js", document.baseURI).href);
    const cambio = [], redibujo = [];
    for (let i = 0; i < 10; i++) {
      const t0 = performance.now();
      await llamar("enviarFormulario", { form: "movimiento", estado: { tipo: "Gasto", concepto: "Kiosco " + i,
        monto: 1500 + i, fecha: "2026-06-14", categoria: "Comida", estado: "Pagado", cuenta: "", cuotas: 1 } });
      // The page redraws on its own after the change's event: let it finish,
      // then time the same calls alone.
      const t1 = performance.now();
      await new Promise((ok) => setTimeout(ok, 300));
      const t2 = performance.now();
      await llamar("vistaShell");
      await llamar("renderMovimientos", { chip: "Todos" });
      cambio.push(t1 - t0);
      redibujo.push(performance.now() - t2);
    }
    const mediana = (xs) => xs.sort((a, b) => a - b)[xs.length >> 1];
    return { cambio: mediana(cambio), redibujo: mediana(redibujo) };
  });
}

async function hogar(anios) {
  const home = mkdtempSync(path.join(os.tmpdir(), "cofrelia-pagina-"));
  const config = path.join(home, ".config");
  const carpeta = path.join(home, "Documents", "Quintarra");
  mkdirSync(config, { recursive: true });
  mkdirSync(carpeta, { recursive: true });
  writeFileSync(path.join(carpeta, "datos.qtr"), textoDe(anios));
  const hijo = spawn(programa, ["--servir", "--puerto", "0"], {
    env: { ...process.env, HOME: home, XDG_CONFIG_HOME: config },
    stdio: ["ignore", "pipe", "inherit"],
  });
  const perfil = path.join(home, "perfil");
  const navegador = await chromium.launchPersistentContext(perfil, { executablePath: "/usr/bin/chromium" });
  await navegador.addInitScript(marcarMesDibujado);
  try {
    const url = await direccion(hijo);
    const pagina = navegador.pages()[0] || (await navegador.newPage());
    const primero = await medir(pagina, url);
    const segundo = await medir(pagina, url);
    return { anios, primero, segundo, cambio: await cambioYRedibujo(pagina) };
  } finally {
    await navegador.close();
    hijo.kill("SIGTERM");
    await new Promise((ok) => { hijo.once("exit", ok); setTimeout(ok, 3000); });
    rmSync(home, { recursive: true, force: true });
  }
}

const filas = [];
for (const anios of [1, 10, 20]) filas.push(await hogar(anios));
console.log("household   first start (ms, requests)   second start (ms, requests)");
for (const f of filas)
  console.log(`${String(f.anios).padStart(2)} year(s)   ${f.primero.ms.toFixed(0).padStart(8)} ms, ${String(f.primero.pedidos).padStart(3)}` +
    `          ${f.segundo.ms.toFixed(0).padStart(8)} ms, ${String(f.segundo.pedidos).padStart(3)}`);
console.log("\nhousehold   movement created over HTTP (ms)   redraw after it: vistaShell + renderMovimientos (ms)");
for (const f of filas)
  console.log(`${String(f.anios).padStart(2)} year(s)   ${f.cambio.cambio.toFixed(1).padStart(12)}` +
    `                      ${f.cambio.redibujo.toFixed(1).padStart(8)}`);
