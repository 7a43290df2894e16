#pragma once
// The settings view's data tab: folder, backups, restore.
#include "app/ui/api.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

// "vistaAjustes", "hacerBackup", "restaurarBackup", "cambiarCarpeta",
// "abrirCarpetaDatos": each answers {ok, vista}.
void registrarOperacionesAjustes(Api& api, modelo::Aplicacion& app);

}  // namespace cofrelia::ui
