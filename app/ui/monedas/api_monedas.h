#pragma once
// Operations of the "Monedas" view and the currency form, plus the live
// formatting of amount fields the page applies on every keystroke.
#include "app/ui/api.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

// "vistaMonedas", "crearMoneda", "editarMoneda", "borrarMoneda",
// "hacerMonedaBase", "hidratarFormMoneda", "fmtMilesInput",
// "fmtMilesInputSigno".
void registrarOperacionesMonedas(Api& api, modelo::Aplicacion& app);

}  // namespace cofrelia::ui
