#pragma once
// Operations of "Mi mes": the single redraw of the month and the bin of a row.
#include "app/ui/api.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

// "renderMovimientos" (chip?, categoria?, busqueda?, orden?, descendente?
// → the month view model), "borrarMovimientoFila" (id → {ok}).
void registrarOperacionesVistaMes(Api& api, modelo::Aplicacion& app);

// Everything the creation forms and the month view add to the table.
void registrarOperacionesFormulariosYMes(Api& api, modelo::Aplicacion& app);

}  // namespace cofrelia::ui
