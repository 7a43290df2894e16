#pragma once
// The "Monedas" settings view: every text the currency list shows, computed
// here; the page only draws it.
#include <boost/json.hpp>

namespace cofrelia::ui {

namespace json = boost::json;

// {titulo, subtitulo, botonNueva,
//  filas: [{id, codigo, nombre, base, etiqueta ("base" or ""), meta, editable,
//           hacerBase: null | {texto, habilitado, tooltip}}],
//  explicacion: rich text}
json::object vistaMonedas(const json::object& datos);

}  // namespace cofrelia::ui
