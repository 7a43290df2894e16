#pragma once
// The "Miembros de la familia" view: every text it shows, computed here.
#include <boost/json.hpp>

namespace cofrelia::ui {

namespace json = boost::json;

// {titulo, subtitulo, botonNuevo,
//  filas: [{id, nombre, color, iniciales, meta}], nota: rich text}
json::object vistaMiembros(const json::object& datos);

}  // namespace cofrelia::ui
