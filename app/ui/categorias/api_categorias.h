#pragma once
// The operations of "En qué se me va" and of the settings tab "Categorías".
#include "app/ui/api.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

void registrarOperacionesCategorias(Api& api, modelo::Aplicacion& app);

}  // namespace cofrelia::ui
