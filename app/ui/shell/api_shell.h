#pragma once
// Operations of the application shell: its view model, the active month,
// the text size, the search and the first member's name.
#include "app/ui/api.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

// "vistaShell", "setMesActivo", "cambiarMes", "irAlMesActual",
// "setTextSize", "buscar", "renombrarPrimerTitular".
void registrarOperacionesShell(Api& api, modelo::Aplicacion& app);

}  // namespace cofrelia::ui
