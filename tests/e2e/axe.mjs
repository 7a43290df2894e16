// axe-core over the page as it is on screen: the engine from node_modules is
// evaluated in the page (the page's own CSP forbids added script tags), and
// each check keeps the serious and critical violations apart from the rest.
import { readFileSync } from "node:fs";
import path from "node:path";

const raiz = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");
const fuente = readFileSync(path.join(raiz, "node_modules/axe-core/axe.min.js"), "utf8");

const GRAVES = new Set(["serious", "critical"]);

// Runs axe over the whole document once every animation has ended (a dialog
// half faded in would read as low contrast). Answers {graves, otros}: lists
// of {estado, regla, impacto, ayuda, nodos: [selector]}.
export async function revisar(page, estado) {
  await page.waitForFunction(() => document.getAnimations().every((a) => a.playState !== "running"));
  const hay = await page.evaluate(() => typeof window.axe === "object");
  if (!hay) await page.evaluate(fuente);
  const r = await page.evaluate(async () => {
    const res = await window.axe.run(document, { resultTypes: ["violations"] });
    return res.violations.map((v) => ({
      regla: v.id, impacto: v.impact, ayuda: v.help, nodos: v.nodes.map((n) => n.target.join(" ")),
    }));
  });
  const graves = [];
  const otros = [];
  for (const v of r) (GRAVES.has(v.impacto) ? graves : otros).push({ estado, ...v });
  return { graves, otros };
}

// One line per rule and element, with the first state it was seen in: the
// same sidebar fault in forty states reads once.
export function renglones(hallazgos) {
  const vistos = new Map();
  for (const v of hallazgos) {
    for (const n of v.nodos) {
      const clave = `${v.regla} (${v.impacto}): ${n}`;
      if (!vistos.has(clave)) vistos.set(clave, v.estado);
    }
  }
  return [...vistos].map(([clave, estado]) => `${clave}  [${estado}]`);
}
