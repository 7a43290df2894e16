#pragma once
// "En qué se me va": the expenses of a period (the active month, its year or
// a date range) grouped along one axis, with the change against the previous
// period, budgets on the category axis, the donut's geometry and the
// drill-down by subcategory; and the settings tab's category list. The months
// are read from the month index (where each movement counts), so a purchase
// in installments counts its installments without copies being built.
#include <boost/json.hpp>
#include <set>
#include <string>
#include <string_view>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

namespace json = boost::json;

struct EstadoDashboard {
  std::string modo = "mes";  // "mes", "anio", "rango"
  std::string desde, hasta;  // range bounds "YYYY-MM-DD"; anything else is empty
  std::string eje = "categoria";
  std::set<std::string> expandidas;  // category ids whose drill-down is open
};

struct Delta {
  std::string texto;
  std::string direccion;  // "sube", "baja", "neutral"
};
// The change from `anterior` to `actual`: "—" without a previous figure,
// "≈ vs anterior" under 2 %, else "↑ 12%" / "↓ 12%".
Delta fmtDelta(double actual, double anterior);

// The whole view: {subtitulo, periodo, modo, eje, periodos, ejes, rango,
// botonPresupuestos, vacio, tarjetas, aviso, dona, leyenda, filas}.
json::object dashboardVM(const modelo::Aplicacion& app, const EstadoDashboard& estado);

// The bounds the date fields take when the range is chosen: an empty start
// is the active month's first day, an empty end today (the active month's
// last day when that month is after today's).
json::object rangoInicialCategorias(const modelo::Aplicacion& app, std::string_view desde, std::string_view hasta);

// The settings tab "Categorías": {titulo, texto, boton, vacio, filas}.
json::object vistaCategoriasAjustes(const modelo::Aplicacion& app);

}  // namespace cofrelia::ui
