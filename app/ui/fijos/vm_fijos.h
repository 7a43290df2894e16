#pragma once
// The fixed items ("fijos"): the month's checklist dialog and the settings
// list "Gastos e ingresos fijos", with every text computed here.
#include <boost/json.hpp>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

namespace json = boost::json;

// The checklist of the active month, or null when nothing is pending:
// {mes, titulo, intro (rich), filas: [{cadenaId, tile: {tipo, categoria, icon},
//  concepto, detalle, monto}], acciones: [{id, texto, tooltip, peligro}],
//  ok, cancelar, categorias: [{name, icon}]}
json::value vistaChecklistFijos(const modelo::Aplicacion& app);

// {titulo, subtitulo, vacio: null | {icono, texto, texto2},
//  grupos: [{id, titulo, suma, positivo, filas: [{id, tile, concepto, meta, monto}]}],
//  categorias: [{name, icon}]}
json::object vistaFijos(const json::object& datos);

}  // namespace cofrelia::ui
