#pragma once
// The cards' texts: each card with its cycle, its statements and what is
// still to pay; the installments insight. Computed here, drawn by the page.
#include <boost/json.hpp>
#include <string_view>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

namespace json = boost::json;

// {titulo, subtitulo, tarjetas: [card summary], insight}
json::object vistaTarjetas(const modelo::Aplicacion& app);
// One card: {id, nombre, sub, ciclo, proximoCierre, resumenes: [...],
// sinFacturar: {cantidad, total, items}, deuda}; null when it is gone.
json::value vistaDetalleTarjeta(const modelo::Aplicacion& app, std::string_view id);

}  // namespace cofrelia::ui
