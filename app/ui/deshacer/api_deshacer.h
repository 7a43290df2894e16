#pragma once
// Undo and redo through the operation table: `deshacer`, `rehacer`,
// `estadoDeshacer`, and the journal put around every other operation.
#include "app/ui/api.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

void registrarOperacionesDeshacer(Api& api, modelo::Aplicacion& app);

}  // namespace cofrelia::ui
