/*
 * Decides from four document fields whether the migration screen is still due; an absent field
 * counts as empty or false.
 */
#include "app/model/migracion_macro.h"

#include "app/model/documento.h"

namespace cofrelia::modelo {

bool detectarMigracionMacro(const json::object& appData) {
  return texto(appData, "modeloVigente") == "macro" && flag(appData, "migradoDeMicroAt") &&
         !flag(appData, "migracionMacroMostrada") && !lista(appData, "movimientos").empty();
}

}  // namespace cofrelia::modelo
