// Each test gets its own program: `cofrelia --servir --puerto 0` with HOME
// and XDG_CONFIG_HOME in a fresh temporary folder, so it starts from an
// empty data folder. The first line the program prints is the page address.
// With COFRELIA_E2E_VENTANA=1 the program is the desktop window instead,
// under Xvfb, and the page is the window's own, driven through its DevTools
// port: the same tests against the window's older engine.
import { test as base, expect, chromium } from "@playwright/test";
import { execFileSync, spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import net from "node:net";
import os from "node:os";
import path from "node:path";

const raiz = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
const programa = path.resolve(raiz, process.env.COFRELIA_BUILD || "build", "shells/cofrelia");
export const enVentana = process.env.COFRELIA_E2E_VENTANA === "1";

function puertoLibre() {
  return new Promise((ok, mal) => {
    const s = net.createServer().once("error", mal).listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => ok(port));
    });
  });
}

// The desktop window under its own Xvfb, in a process group of its own so
// the window, Xvfb and xvfb-run end together.
async function abrirVentana(env) {
  const puerto = await puertoLibre();
  // The first line names the window's display and its key, for tests that answer its
  // native dialogs (elegirEnVentana).
  const hijo = spawn("xvfb-run", ["-a", "-s", "-screen 0 1600x1000x24", "sh", "-c", 'echo "$DISPLAY $XAUTHORITY"; exec "$0"', programa], {
    env: { ...env, QTWEBENGINE_REMOTE_DEBUGGING: `127.0.0.1:${puerto}`, BROWSER: "/bin/true",
      XDG_DATA_HOME: path.join(env.HOME, ".local/share"), XDG_DATA_DIRS: path.join(env.HOME, "vacio") },
    stdio: ["ignore", "pipe", "pipe"],
    detached: true,
  });
  let errores = "";
  hijo.stderr.on("data", (d) => { errores += d; });
  let display = "";
  hijo.stdout.on("data", (d) => { if (!display) display = d.toString().split("\n")[0].trim(); });
  const fin = Date.now() + 60_000;
  while (Date.now() < fin) {
    if (hijo.exitCode !== null) throw new Error(`la ventana terminó (${hijo.exitCode}): ${errores}`);
    try {
      const lista = await (await fetch(`http://127.0.0.1:${puerto}/json`)).json();
      if (lista.some((t) => t.type === "page" && t.url.startsWith("cofrelia://app/")))
        return { hijo, url: "cofrelia://app/", cdp: `http://127.0.0.1:${puerto}`, display };
    } catch {}
    await new Promise((r) => setTimeout(r, 100));
  }
  process.kill(-hijo.pid, "SIGKILL");
  throw new Error("la ventana no abrió su página: " + errores);
}

// Qt WebEngine refuses the browser-wide calls Playwright makes on connecting
// (it has one fixed browser context): a relay answers those itself and
// passes everything else through. Playwright's own script (never the page's)
// also calls Element.checkVisibility, which Chromium 102 lacks: the relay
// gives it one where that script is installed.
const SIN_CONTEXTOS = new Set(["Browser.setDownloadBehavior"]);
const VISIBILIDAD = `if (!Element.prototype.checkVisibility) Element.prototype.checkVisibility = function () {
  for (let e = this; e; e = e.parentElement) if (getComputedStyle(e).display === "none") return false;
  return this.isConnected;
};
`;
async function puenteCdp(cdp) {
  const { ws: WebSocket, wsServer: ServidorWs } = createRequire(import.meta.url)("playwright-core/lib/utilsBundle");
  const version = await (await fetch(cdp + "/json/version")).json();
  const servidor = new ServidorWs({ host: "127.0.0.1", port: 0 });
  await new Promise((ok) => servidor.once("listening", ok));
  servidor.on("connection", (cliente) => {
    const qt = new WebSocket(version.webSocketDebuggerUrl, { perMessageDeflate: false });
    const pendientes = [];
    qt.on("open", () => { for (const m of pendientes.splice(0)) qt.send(m); });
    qt.on("message", (m) => cliente.send(m.toString()));
    qt.on("close", () => cliente.close());
    cliente.on("close", () => qt.close());
    cliente.on("message", (m) => {
      const texto = m.toString();
      const j = JSON.parse(texto);
      if (SIN_CONTEXTOS.has(j.method)) {
        cliente.send(JSON.stringify({ id: j.id, result: {}, ...(j.sessionId ? { sessionId: j.sessionId } : {}) }));
        return;
      }
      let salida = texto;
      if (j.method === "Runtime.evaluate" && j.params.expression.includes("Element.prototype.checkVisibility.call")) {
        j.params.expression = VISIBILIDAD + j.params.expression;
        salida = JSON.stringify(j);
      }
      if (qt.readyState === WebSocket.OPEN) qt.send(salida);
      else pendientes.push(salida);
    });
  });
  return { url: `ws://127.0.0.1:${servidor.address().port}/`, cerrar: () => servidor.close() };
}

async function terminar(hijo, grupo) {
  const fin = new Promise((ok) => hijo.once("exit", ok));
  if (hijo.exitCode === null) grupo ? process.kill(-hijo.pid, "SIGTERM") : hijo.kill("SIGTERM");
  await Promise.race([fin, new Promise((ok) => setTimeout(ok, 3000))]);
  if (hijo.exitCode === null) grupo ? process.kill(-hijo.pid, "SIGKILL") : hijo.kill("SIGKILL");
}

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

// A data file with only the flags a load keeps: everything else is seeded
// as on a first start.
const GUIA_HECHA = { version: 1, onboardingVisto: true, modeloVigente: "macro", migracionV063: true };

export const test = base.extend({
  // Options a test can set with test.use(): the Documents folder (relative
  // to the temporary home, written to user-dirs.dirs) and a data file text
  // put in place before the program starts.
  documentos: [null, { option: true }],
  datosIniciales: [null, { option: true }],
  // Without a data file, the program starts as a new household would but
  // with its first-run guide already done, so tests about other things do
  // not meet it; the guide's own tests set this to false.
  guiaHecha: [true, { option: true }],
  // A data folder chosen in the configuration before the program starts
  // (relative to the temporary home; its parent folder exists, the folder
  // itself only if the test makes it): the program reads its configuration
  // and data file as soon as it starts.
  carpetaConfigurada: [null, { option: true }],
  // {url, home}: a running program with its own data folder.
  servidor: async ({ documentos, datosIniciales: dadas, guiaHecha, carpetaConfigurada }, usar) => {
    const datosIniciales = dadas == null && guiaHecha ? JSON.stringify(GUIA_HECHA) : dadas;
    const home = mkdtempSync(path.join(os.tmpdir(), "cofrelia-e2e-"));
    const config = path.join(home, ".config");
    mkdirSync(config, { recursive: true });
    if (documentos) writeFileSync(path.join(config, "user-dirs.dirs"), `XDG_DOCUMENTS_DIR="$HOME/${documentos}"\n`);
    if (datosIniciales != null) {
      const carpeta = path.join(home, documentos || "Documents", "Quintarra");
      mkdirSync(carpeta, { recursive: true });
      writeFileSync(path.join(carpeta, "datos.qtr"), datosIniciales);
    }
    if (carpetaConfigurada) {
      const elegida = path.join(home, carpetaConfigurada);
      mkdirSync(path.dirname(elegida), { recursive: true });
      mkdirSync(path.join(config, "ar.quintarra.desktop"), { recursive: true });
      writeFileSync(path.join(config, "ar.quintarra.desktop", "config.json"), JSON.stringify({ carpeta_datos: elegida }));
    }
    // Every cache and every save is compared with a full rebuild while the
    // browser drives the program, as the unit tests do.
    const env = { COFRELIA_VERIFICAR_CACHES: "1", ...process.env, HOME: home, XDG_CONFIG_HOME: config };
    if (enVentana) {
      const ventana = await abrirVentana(env);
      try {
        await usar({ url: ventana.url, home, cdp: ventana.cdp, display: ventana.display });
      } finally {
        await terminar(ventana.hijo, true);
        rmSync(home, { recursive: true, force: true });
      }
      return;
    }
    const hijo = spawn(programa, ["--servir", "--puerto", "0"], { env, stdio: ["ignore", "pipe", "pipe"] });
    try {
      const url = await primeraLinea(hijo);
      await usar({ url, home });
    } finally {
      await terminar(hijo, false);
      rmSync(home, { recursive: true, force: true });
    }
  },
  // In the window the page is the window's own (Qt has no browser contexts).
  ...(enVentana ? {
    page: async ({ servidor }, usar) => {
      const puente = await puenteCdp(servidor.cdp);
      const navegador = await chromium.connectOverCDP(puente.url);
      try {
        const pagina = navegador.contexts()[0].pages().find((p) => p.url().startsWith(servidor.url));
        // Its first load ends before a test loads it again: an answer still on
        // its way from the first page would reach the second one's channel.
        await expect(pagina.locator("#sb-usuario")).toHaveText(/^(?!Cargando…$)./, { timeout: 60_000 });
        await usar(pagina);
      } finally {
        await navegador.close().catch(() => {});
        puente.cerrar();
      }
    },
  } : {}),
  // The page opened and loaded (the user name replaced "Cargando…").
  app: async ({ page, servidor }, usar) => {
    const errores = [];
    page.on("pageerror", (e) => errores.push(e.message));
    // The window's page has just started on this data folder: loading it
    // again would only race the first page's last answers.
    if (!enVentana) await page.goto(servidor.url);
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

// Answers the desktop window's native file dialog as a user would: waits for
// it to show, types the file's full path in its name field and presses
// Enter. Needs xdotool on the window's display.
export async function elegirEnVentana(servidor, ruta) {
  const [display, autorizacion] = servidor.display.split(" ");
  const env = { ...process.env, DISPLAY: display, XAUTHORITY: autorizacion };
  const xdotool = (...a) => execFileSync("xdotool", a, { env, encoding: "utf8", timeout: 60_000 });
  // The dialog is the one visible top-level window besides the main one.
  const fin = Date.now() + 60_000;
  let dialogo = null;
  while (!dialogo && Date.now() < fin) {
    const ventanas = xdotool("search", "--onlyvisible", "--class", "cofrelia").trim().split("\n").filter(Boolean);
    if (ventanas.length > 1) dialogo = ventanas[ventanas.length - 1];
    else await new Promise((r) => setTimeout(r, 200));
  }
  if (!dialogo) throw new Error("la ventana no mostró su diálogo de archivos");
  xdotool("windowfocus", "--sync", dialogo);
  xdotool("type", "--delay", "5", ruta);
  xdotool("key", "Return");
}

// Picks a PDF for the importer: the page's own file dialog in the browser;
// in the desktop window, Qt's native one, answered with the PDF written into
// the test's home.
export async function elegirPdf(app, servidor, nombre, buffer) {
  if (enVentana) {
    // The importer is drawn behind the dialog, not left blank while it waits.
    await expect(app.locator("[data-vista=importar] .vista-titulo")).toBeVisible();
    const ruta = path.join(servidor.home, nombre);
    writeFileSync(ruta, buffer);
    await elegirEnVentana(servidor, ruta);
    return;
  }
  const elegir = app.getByRole("dialog");
  await expect(elegir).toContainText("Elegí un archivo");
  await elegir.locator("input[type=file]").setInputFiles({ name: nombre, mimeType: "application/pdf", buffer });
  await elegir.getByRole("button", { name: "Abrir" }).click();
}
