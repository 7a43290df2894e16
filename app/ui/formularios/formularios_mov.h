#pragma once
// Deleting a movement from the places that show it (the bin of a row, the
// "Eliminar" of its form): a danger confirmation first, then the movements
// engine, then the notice.
#include <boost/json.hpp>
#include <string>
#include <string_view>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

// "¿Eliminar "{concepto}" ({signo}{símbolo}{monto})?" and "No se puede
// deshacer." after an empty line; the sign is "+" for incomes only.
std::string preguntaBorrarMovimiento(const boost::json::object& datos, const boost::json::object& mov);

// Asks, deletes and tells "✓ Movimiento eliminado". False when the movement
// does not exist or the user cancelled.
bool borrarMovimientoPreguntando(modelo::Aplicacion& app, std::string_view id);

}  // namespace cofrelia::ui
