// The shell's run-time state (visible view, theme, sidebar, the core's shell
// view model) and the operations on it. Components subscribe with usarEstado.
import { useLayoutEffect, useState } from "./vendor/preact-htm.mjs";

const oyentes = new Set();

export const estado = {
  vista: "mi-mes",
  lqvTab: "anio",           // active tab of "Lo que viene"
  lqvAbierto: false,        // the sidebar group is open
  mesTab: "resumen",        // active tab of "Mi mes"
  ajustesTab: null,         // settings tab asked for from outside (the help assistant)
  guiaAbierta: false,       // the first-run guide covers the page
  tema: "claro",
  sbColapsado: false,
  shell: null,              // the core's "vistaShell" answer
  cargado: false,
  errorArranque: null,      // why the load failed: no view opens until a retry loads
  errorCarpeta: false,      // that failure is the data folder missing (retry or choose another)
  revision: 0,              // bumps on every change the core reports
  popPeriodo: false,
  modal: null,              // {tipo, ...} of the open shell dialog
  arranque: null,           // the answer of "arrancar" (data folder, last backup, …)
};

// Bumps on every change, so a component can tell it missed one.
let version = 0;

export function fijar(cambios) {
  Object.assign(estado, cambios);
  version += 1;
  for (const f of [...oyentes]) f();
}

export function suscribir(f) {
  oyentes.add(f);
  return () => oyentes.delete(f);
}

// Redraws the component whenever the state changes. It listens from right
// after its first draw, and a change made between that draw and the
// listening (the load's answer can come first) redraws it at once: without
// that the page stayed on "Cargando…" with the document loaded.
export function usarEstado() {
  const [, forzar] = useState(0);
  const dibujada = version;
  useLayoutEffect(() => {
    const redibujar = () => forzar((n) => n + 1);
    const dejar = suscribir(redibujar);
    if (version !== dibujada) redibujar();
    return dejar;
  }, []);
  return estado;
}

// ---------- Views ----------
export const VISTAS = {
  "mi-mes": { titulo: "Mi mes" },
  "mis-meses": { titulo: "Lo que viene" },
  categorias: { titulo: "En qué se me va" },
  tarjetas: { titulo: "Tarjetas" },
  familia: { titulo: "Familia" },
  proyectos: { titulo: "Proyectos" },
  ajustes: { titulo: "Ajustes" },
  "empeza-aca": { titulo: "Empezá acá" },
  "caja-fuerte": { titulo: "Caja fuerte", sinEntrada: true },
  cuentas: { titulo: "Cuentas y tarjetas", padre: "ajustes" },
  plantillas: { titulo: "Gastos e ingresos fijos", padre: "ajustes" },
  activos: { titulo: "Bienes", padre: "ajustes" },
  importar: { titulo: "Importar resumen", padre: "ajustes" },
  reglasimport: { titulo: "Reglas aprendidas", padre: "ajustes" },
  miembros: { titulo: "Miembros de la familia", padre: "ajustes" },
  monedas: { titulo: "Monedas", padre: "ajustes" },
};
export const viewTitles = Object.fromEntries(Object.entries(VISTAS).map(([k, v]) => [k, v.titulo]));

export const LQV_TABS = [
  { id: "anio", titulo: "El año" },
  { id: "cuotas", titulo: "Cuotas activas", cuenta: true },
  { id: "deudas", titulo: "Mis deudas", cuenta: true },
  { id: "simulaciones", titulo: "Refinanciar TC" },
];

// Counts the sidebar shows next to the installments and debts sub-items
// (null under 2), from the shell's view model.
export const conteosLqv = { cuotas: null, deudas: null };

// The sidebar entry that stays highlighted for a view.
export function entradaResaltada(v) {
  const def = VISTAS[v];
  if (!def) return null;
  if (def.padre) return def.padre;
  return def.sinEntrada ? null : v;
}

const escuchasCierre = new Set();
// Dialog owners register how to close themselves (closeAllModals calls them).
export function alCerrarModales(f) {
  escuchasCierre.add(f);
  return () => escuchasCierre.delete(f);
}
export function closeAllModals() {
  for (const f of [...escuchasCierre]) f();
  if (estado.modal || estado.popPeriodo) fijar({ modal: null, popPeriodo: false });
}

export function goTo(v) {
  if (!VISTAS[v]) v = String(v || "");
  closeAllModals();
  const cambios = { vista: v, lqvAbierto: v === "mis-meses" };
  if (v === "mis-meses" && !estado.lqvTab) cambios.lqvTab = "anio";
  // A new key each entry: views that depend on changing data redraw on entry.
  cambios.entrada = (estado.entrada || 0) + 1;
  fijar(cambios);
  // At once, without animation (the plain form works in every engine).
  window.scrollTo(0, 0);
}

// A "Lo que viene" tab: from the sidebar or from the view itself.
export function irATabLqv(tab) {
  if (estado.vista !== "mis-meses") goTo("mis-meses");
  fijar({ lqvTab: tab, lqvAbierto: true });
}

// ---------- Theme, text size, sidebar ----------
export function aplicarTema(tema) {
  const oscuro = tema === "oscuro";
  document.documentElement.dataset.tema = oscuro ? "oscuro" : "claro";
  const meta = document.querySelector('meta[name="theme-color"]');
  if (meta) meta.setAttribute("content", oscuro ? "#0A0A09" : "#FBFAF7");
  fijar({ tema: oscuro ? "oscuro" : "claro" });
}
export function toggleTheme() {
  aplicarTema(estado.tema === "oscuro" ? "claro" : "oscuro");
}

export function aplicarTextSize(t) {
  const valor = t === "compacto" || t === "grande" ? t : "normal";
  document.documentElement.dataset.tamano = valor;
}

const CLAVE_SB = "sbColapsado";
export function leerSbColapsado() {
  try {
    return window.localStorage.getItem(CLAVE_SB) === "1";
  } catch {
    return false;
  }
}
export function aplicarSbColapsado(colapsado) {
  try {
    window.localStorage.setItem(CLAVE_SB, colapsado ? "1" : "");
  } catch {
    // The preference is a convenience: without storage the sidebar starts expanded.
  }
  fijar({ sbColapsado: !!colapsado });
}
