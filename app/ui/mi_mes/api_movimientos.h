#pragma once
// Operations of the movements and the month model.
#include "app/ui/api.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

// "crearMovimiento", "editarMovimiento", "borrarMovimiento",
// "sugerirCategoria", "movsDelMes", "movsImputadosDelMes",
// "calcularTotalesMes", "ultimoTitular".
void registrarOperacionesMovimientos(Api& api, modelo::Aplicacion& app);

// Movements, members and family, fixed items: the three tables at once.
void registrarOperacionesMes(Api& api, modelo::Aplicacion& app);

}  // namespace cofrelia::ui
