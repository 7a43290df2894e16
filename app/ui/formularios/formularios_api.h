#pragma once
// Operations of the creation and edit dialog.
#include "app/ui/api.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

// "formulario" (form, id?, tipo?, estado? → the drawn form),
// "enviarFormulario" (form, id?, estado → {ok, campoError?, mensaje?}),
// "borrarFormulario" (form, id → {ok}).
void registrarOperacionesFormularios(Api& api, modelo::Aplicacion& app);

}  // namespace cofrelia::ui
