#pragma once
// The one-time introduction screen of declared balances: the computed
// balances to confirm and the budgets suggested from the last three months.
#include <boost/json.hpp>
#include <string>
#include <vector>

#include "app/engines/saldo_declarado.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::motores {

namespace json = boost::json;

// The screen's texts and rows: {titulo, cuentas: [{id, icon, nombre, valor}],
// sinCuentas, categorias: [{id, icon, nombre, valor}]}.
json::object prepararPantallaMigracionMacro(const modelo::Aplicacion& app);

struct PresupuestoTipeado {
  std::string categoriaId;
  std::string texto;
};
// "Confirmar y empezar". Balances are written only for the rows whose text
// differs from what the screen showed, so a foreign balance keeps its cents.
// False (told, nothing changed) when a typed figure is over the amount bound.
bool confirmarMigracionMacro(modelo::Aplicacion& app, const std::vector<SaldoTipeado>& saldos,
                             const std::vector<PresupuestoTipeado>& presupuestos);

}  // namespace cofrelia::motores
