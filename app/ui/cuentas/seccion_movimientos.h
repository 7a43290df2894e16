#pragma once
// The movement section of the account, card and asset details: a heading
// with the count, and each movement's description, tile and amount in its
// own currency. Installment copies carry the purchase's id, so "Editar" and
// "Eliminar" act on the whole purchase.
#include <boost/json.hpp>
#include <string_view>
#include <vector>

namespace cofrelia::ui {

namespace json = boost::json;

// {titulo: "{etiqueta} · {n}", filas: [{id, concepto, cuota, monto, ingreso, tile}]};
// null when `movs` is empty. A transfer into account `cuenta` shows what
// entered it, with a plus.
json::value seccionMovimientos(const json::object& datos, std::string_view etiqueta,
                               const std::vector<const json::object*>& movs, std::string_view cuenta = {});

}  // namespace cofrelia::ui
