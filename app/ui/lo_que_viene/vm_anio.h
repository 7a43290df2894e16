#pragma once
// The panel "El año" of "Lo que viene": the savings box, the committed-share
// chip, the banner of debts owed whole, the legend, the six-month chart in
// one of its three kinds and the insight. The slider, the kind and whether
// amounts are written are the page's state, sent with every call; every
// text, amount and coordinate (1000 × 450 units) is written here.
#include <boost/json.hpp>
#include <string_view>
#include <vector>

#include "app/engines/proyeccion.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

namespace json = boost::json;

// What the chart draws of one month besides the projection: the projects'
// saving of that month.
struct EntradaAnio {
  std::vector<motores::MesProyeccionAnual> meses;
  std::vector<double> ahorroProyectos;  // one per month
  int mesActivo = -1;                   // index in `meses` of the active month
};

// Top of the upper scale: the largest of spending and income, with 18 % of
// headroom when a month with income spends above it; at least 1.
double calcMaxArriba(const std::vector<motores::MesProyeccionAnual>& meses);

// `tipo` "col", "area" or "bar" (anything else is "col"); `pct` 0..100.
json::array marcasAnio(const json::object& datos, const EntradaAnio& e, int pct, std::string_view tipo,
                       bool valores);

// {pct, tipo, valores, caja, chip, banner, botonValores, tipos, leyenda,
//  grafico{ancho, alto, etiqueta, marcas}, vacio, insight{titulo, texto}}
json::object anioVM(const modelo::Aplicacion& app, int pct, std::string_view tipo, bool valores);

}  // namespace cofrelia::ui
