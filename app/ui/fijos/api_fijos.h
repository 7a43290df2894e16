#pragma once
// Operations of the fixed items: the month's checklist and the list view.
#include "app/ui/api.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

// "abrirChecklistFijos", "generarFijosSeleccionados", "vistaFijos",
// "frecuencias".
void registrarOperacionesFijos(Api& api, modelo::Aplicacion& app);

}  // namespace cofrelia::ui
