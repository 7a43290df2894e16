// Hooks the start-up offers to the parts drawn later: the first-run guide
// opens when the load says so, the fixed-items checklist is asked for after
// the delay the load gives (it stays silent when nothing is pending).
export const ganchosArranque = {
  abrirGuia: null,          // () => void
  abrirChecklist: null,     // ({automatico: true}) => void
  abrirMigracionMacro: null, // () => void
  alCargar: [],             // [(estadoArranque) => void]
};

export function ejecutarGanchos(r) {
  for (const f of ganchosArranque.alCargar) {
    try {
      f(r);
    } catch (e) {
      console.error("arranque:", e);
    }
  }
  const guiaAbierta = !!r.abrirGuia;
  if (guiaAbierta && ganchosArranque.abrirGuia) ganchosArranque.abrirGuia();
  if (r.checklistTrasMs != null && !guiaAbierta) {
    setTimeout(() => ganchosArranque.abrirChecklist && ganchosArranque.abrirChecklist({ automatico: true }),
      r.checklistTrasMs);
  }
  if (r.migracionMacroTrasMs != null) {
    setTimeout(() => ganchosArranque.abrirMigracionMacro && ganchosArranque.abrirMigracionMacro(),
      r.migracionMacroTrasMs);
  }
}
