// Hooks the start-up offers to the parts drawn later: the first-run guide
// opens when the load says so; the fixed-items checklist and the one-time
// introduction of declared balances are asked for after the delays the load
// gives, or, while the guide shows, once it closes (the checklist stays
// silent when nothing is pending).
export const ganchosArranque = {
  abrirGuia: null,          // () => void
  abrirChecklist: null,     // ({automatico: true}) => void
  abrirMigracionMacro: null, // () => void
  alCargar: [],             // [(estadoArranque) => void]
};

const trasGuia = [];

// The guide closed without a reload: what waited for it opens now.
export function guiaCerrada() {
  for (const f of trasGuia.splice(0)) f();
}

export function ejecutarGanchos(r) {
  for (const f of ganchosArranque.alCargar) {
    try {
      f(r);
    } catch (e) {
      console.error("arranque:", e);
    }
  }
  const checklist = () => ganchosArranque.abrirChecklist && ganchosArranque.abrirChecklist({ automatico: true });
  const migracion = () => ganchosArranque.abrirMigracionMacro && ganchosArranque.abrirMigracionMacro();
  trasGuia.length = 0;
  if (r.abrirGuia && ganchosArranque.abrirGuia) {
    trasGuia.push(() => setTimeout(checklist, 500));
    if (r.migracionMacroTrasMs != null) trasGuia.push(() => setTimeout(migracion, r.migracionMacroTrasMs));
    ganchosArranque.abrirGuia();
    return;
  }
  if (r.checklistTrasMs != null) setTimeout(checklist, r.checklistTrasMs);
  if (r.migracionMacroTrasMs != null) setTimeout(migracion, r.migracionMacroTrasMs);
}
