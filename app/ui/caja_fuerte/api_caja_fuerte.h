#pragma once
// Operations of the savings vault and its PIN.
#include "app/ui/api.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

// "estadoCajaFuerte", "abrirCajaFuerteFlow", "vistaCajaFuerte", "vistaPin",
// "verificarPin", "vistaRecuperarPin", "verificarRespuesta", "resetearPin",
// "vistaConfigPin", "configurarPin".
void registrarOperacionesCajaFuerte(Api& api, modelo::Aplicacion& app);

}  // namespace cofrelia::ui
