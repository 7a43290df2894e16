#pragma once
// The "Familia" view: how the month's incomes, expenses and debt installments
// split among the members, with every text computed here.
#include <boost/json.hpp>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

namespace json = boost::json;

// {titulo, subtitulo, botonMiembros: {tooltip}, vacio, nota (rich, when empty),
//  barras: [{id, titulo, total, segmentos: [{nombre, color, ancho, tooltip}]}],
//  tarjetas: [{nombre, color, iniciales, ingreso, pctIngreso, egreso, pctEgreso,
//              balance, balancePositivo, deuda (text or null)}],
//  insight: {titulo, texto (rich)}}
json::object vistaFamilia(const modelo::Aplicacion& app);

}  // namespace cofrelia::ui
