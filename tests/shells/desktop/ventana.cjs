// Drives the desktop window over the DevTools protocol (Qt WebEngine has no
// browser contexts, so a raw page session is used):
//   node ventana.cjs PUERTO FASE    FASE = "primera" | "segunda"
// "primera" checks the page, the bridge, a dialog round trip, the missing
// alert/confirm boxes and the link rules, stores a localStorage value and
// closes the window with "Salir"; "segunda" checks that the value survived.
const { ws: WebSocket } = require("../../../node_modules/playwright-core/lib/utilsBundle.js");
const assert = require("node:assert/strict");

const [puerto, fase] = process.argv.slice(2);
const pausa = (ms) => new Promise((r) => setTimeout(r, ms));

async function sesion() {
  for (let i = 0; i < 300; i++) {
    try {
      const lista = await (await fetch(`http://127.0.0.1:${puerto}/json`)).json();
      const t = lista.find((x) => x.type === "page" && x.url.startsWith("cofrelia://app/"));
      if (t) return t;
    } catch {}
    await pausa(100);
  }
  throw new Error("la ventana no abrió su página");
}

(async () => {
  const destino = await sesion();
  const s = new WebSocket(destino.webSocketDebuggerUrl);
  await new Promise((ok, mal) => { s.on("open", ok); s.on("error", mal); });
  let n = 0;
  const esperando = new Map();
  s.on("message", (m) => {
    const j = JSON.parse(m);
    if (j.id && esperando.has(j.id)) { esperando.get(j.id)(j); esperando.delete(j.id); }
  });
  const cdp = (method, params = {}) =>
    new Promise((ok) => { const id = ++n; esperando.set(id, ok); s.send(JSON.stringify({ id, method, params })); });
  const ev = async (expr) => {
    const r = await cdp("Runtime.evaluate", { expression: expr, awaitPromise: true, returnByValue: true });
    if (r.result.exceptionDetails) throw new Error(r.result.exceptionDetails.exception.description);
    return r.result.result.value;
  };
  const clic = async (x, y, modifiers = 0) => {
    for (const type of ["mousePressed", "mouseReleased"])
      await cdp("Input.dispatchMouseEvent", { type, x, y, button: "left", clickCount: 1, modifiers });
  };

  // The month is drawn from the core's answers.
  let dibujado = false;
  for (let i = 0; i < 300 && !dibujado; i++) {
    dibujado = await ev(`!!document.body && /(enero|febrero|marzo|abril|mayo|junio|julio|agosto|septiembre|octubre|noviembre|diciembre)\\s+\\d{4}/i.test(document.body.innerText)`);
    if (!dibujado) await pausa(100);
  }
  assert.ok(dibujado, "la página no dibujó el mes");
  const P = `import("cofrelia://app/puente.js")`;

  // The system speaks English (ventana.sh sets it): the engine still runs in
  // es-AR, so native date fields read dd/mm/aaaa and the chooser is Spanish.
  assert.deepEqual(await ev(`[navigator.language, Intl.DateTimeFormat().resolvedOptions().locale]`), ["es-AR", "es-AR"]);

  if (fase === "segunda") {
    assert.equal(await ev(`localStorage.getItem("prueba-ventana")`), "guardado");
    // A reload (the window's context menu has one) while answers are on
    // their way: the new page connects again and finishes its start.
    await cdp("Runtime.evaluate", {
      expression: `${P}.then(p => { for (let i = 0; i < 60; i++) p.llamar("vistaShell").catch(() => {}); location.reload(); })`,
    });
    await pausa(500);
    let recargada = false;
    for (let i = 0; i < 300 && !recargada; i++) {
      recargada = await ev(`(() => { const u = document.getElementById("sb-usuario");
        return !!u && u.textContent !== "Cargando…" && u.textContent !== ""; })()`).catch(() => false);
      if (!recargada) await pausa(100);
    }
    assert.ok(recargada, "la página recargada se quedó en «Cargando…»");
    await ev(`${P}.then(p => p.cerrarVentana())`);
    s.close();
    return;
  }

  assert.deepEqual(await ev(`${P}.then(async p => [p.modo, await p.version()])`), ["escritorio", "2.8.33"]);
  assert.equal(await ev(`${P}.then(p => p.llamar("noExiste")).then(() => "", e => e.message)`),
    "Operación desconocida: noExiste");
  // "Sobre la app" names the window and the system it runs on.
  assert.equal(await ev(`import("cofrelia://app/vistas/ajustes.js").then(m => m.plataforma().texto)`), "Escritorio (Linux)");

  // A confirmation asked by the core reaches the page and waits for its answer.
  const dialogo = await ev(`${P}.then(p => new Promise((ok) => {
      const fuera = p.alEvento((e) => {
        if (e.tipo !== "dialogo") return;
        fuera();
        p.responder(e.datos.id, false);
        ok(e.datos);
      });
      window.__borrado = p.llamar("eliminarTodosLosDatos");
    }))`);
  assert.equal(dialogo.clase, "confirmar");
  assert.equal(dialogo.opciones.peligro, true);
  await ev(`window.__borrado.then(() => true, () => true)`);

  // No page alert or confirmation box: both return at once.
  assert.deepEqual(await ev(`(() => { window.alert("x"); return window.confirm("y"); })()`), false);

  await ev(`localStorage.setItem("prueba-ventana", "guardado")`);

  // Links: a new-window link, a Ctrl click and a plain click to the outside all
  // go to the system handler; the window stays on the application.
  await ev(`(() => {
    for (const [id, href, destino, y] of [["l1", "https://example.com/nueva", "_blank", 300],
        ["l2", "mailto:hola@example.com", "", 340], ["l3", "https://example.com/plano", "", 380]]) {
      const a = document.createElement("a");
      a.id = id; a.href = href; if (destino) a.target = destino; a.textContent = id;
      Object.assign(a.style, { position: "fixed", left: "600px", top: y + "px", zIndex: 99999, fontSize: "20px" });
      document.body.append(a);
    }
  })()`);
  await clic(605, 310);
  await clic(605, 350, 2);
  await clic(605, 390);
  await pausa(1500);
  assert.equal(await ev("location.href"), "cofrelia://app/");

  await ev(`${P}.then(p => p.cerrarVentana())`);
  s.close();
})().catch((e) => {
  console.error(e.message);
  process.exit(1);
});
