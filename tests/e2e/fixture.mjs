// Each test gets its own program: `cofrelia --servir --puerto 0` with HOME
// and XDG_CONFIG_HOME in a fresh temporary folder, so it starts from an
// empty data folder. The first line the program prints is the page address.
import { test as base, expect } from "@playwright/test";
import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";

const raiz = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
const programa = path.resolve(raiz, process.env.COFRELIA_BUILD || "build", "shells/cofrelia");

function primeraLinea(hijo) {
  return new Promise((ok, mal) => {
    let buffer = "";
    let errores = "";
    const limite = setTimeout(() => mal(new Error("el programa no dio su dirección: " + errores)), 15_000);
    hijo.stdout.on("data", (d) => {
      buffer += d;
      const i = buffer.indexOf("\n");
      if (i >= 0) {
        clearTimeout(limite);
        ok(buffer.slice(0, i).trim());
      }
    });
    hijo.stderr.on("data", (d) => { errores += d; });
    hijo.on("exit", (c) => {
      clearTimeout(limite);
      mal(new Error(`el programa terminó (${c}) antes de dar su dirección: ${errores}`));
    });
  });
}

export const test = base.extend({
  // Options a test can set with test.use(): the Documents folder (relative
  // to the temporary home, written to user-dirs.dirs) and a data file text
  // put in place before the program starts.
  documentos: [null, { option: true }],
  datosIniciales: [null, { option: true }],
  // {url, home}: a running program with its own data folder.
  servidor: async ({ documentos, datosIniciales }, usar) => {
    const home = mkdtempSync(path.join(os.tmpdir(), "cofrelia-e2e-"));
    const config = path.join(home, ".config");
    mkdirSync(config, { recursive: true });
    if (documentos) writeFileSync(path.join(config, "user-dirs.dirs"), `XDG_DOCUMENTS_DIR="$HOME/${documentos}"\n`);
    if (datosIniciales != null) {
      const carpeta = path.join(home, documentos || "Documents", "Quintarra");
      mkdirSync(carpeta, { recursive: true });
      writeFileSync(path.join(carpeta, "datos.qtr"), datosIniciales);
    }
    const hijo = spawn(programa, ["--servir", "--puerto", "0"], {
      env: { ...process.env, HOME: home, XDG_CONFIG_HOME: config },
      stdio: ["ignore", "pipe", "pipe"],
    });
    try {
      const url = await primeraLinea(hijo);
      await usar({ url, home });
    } finally {
      const fin = new Promise((ok) => hijo.once("exit", ok));
      hijo.kill("SIGTERM");
      await Promise.race([fin, new Promise((ok) => setTimeout(ok, 3000))]);
      if (hijo.exitCode === null) hijo.kill("SIGKILL");
      rmSync(home, { recursive: true, force: true });
    }
  },
  // The page opened and loaded (the user name replaced "Cargando…").
  app: async ({ page, servidor }, usar) => {
    const errores = [];
    page.on("pageerror", (e) => errores.push(e.message));
    await page.goto(servidor.url);
    await expect(page.locator("#sb-usuario")).not.toHaveText("Cargando…");
    await usar(page);
    expect(errores, "errores de la página").toEqual([]);
  },
});

export { expect };

// Runs a function of one of the page's own modules inside the page.
export function enPagina(page, modulo, funcion, ...args) {
  return page.evaluate(
    async ([m, f, a]) => {
      const mod = await import(m);
      return mod[f](...a);
    },
    [modulo, funcion, args],
  );
}
