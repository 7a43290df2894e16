#pragma once
// Every operation table of the application layer, registered at once. The
// shells call only this.
#include "app/ui/api.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

void registrarTodo(Api& api, modelo::Aplicacion& app);

}  // namespace cofrelia::ui
