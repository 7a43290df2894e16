#pragma once
// Operations of the members view, the member form and the family view.
#include "app/ui/api.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

// "vistaMiembros", "vistaFamilia", "crearTitular", "editarTitular",
// "borrarTitular", "hidratarFormTitular", "optTitulares", "paletaTitulares".
void registrarOperacionesTitulares(Api& api, modelo::Aplicacion& app);

}  // namespace cofrelia::ui
