#pragma once
// The statement form's texts and values.
#include <boost/json.hpp>
#include <string_view>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

namespace json = boost::json;

// {titulo, subtitulo, etiquetas, valores: {total, totalExt, minimo, cierre,
// vencimiento, resId}, boton}. `resId` empty: a new statement.
json::object vistaFormResumen(const modelo::Aplicacion& app, std::string_view tarjetaId, std::string_view resId);

}  // namespace cofrelia::ui
