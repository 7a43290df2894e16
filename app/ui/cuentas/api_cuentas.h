#pragma once
// Operations of accounts and cards, declared balances, assets and the
// one-time introduction screen.
#include "app/ui/api.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

// "vistaCuentas", "hidratarFormCuenta", "crearCuenta", "editarCuenta",
// "borrarCuenta", "abrirModalActualizarSaldo", "guardarSaldo",
// "abrirPanelSaldos", "guardarSaldos", "vistaActivos", "hidratarFormActivo",
// "crearActivo", "editarActivo", "borrarActivo",
// "prepararPantallaMigracionMacro", "confirmarMigracionMacro".
void registrarOperacionesCuentas(Api& api, modelo::Aplicacion& app);

}  // namespace cofrelia::ui
