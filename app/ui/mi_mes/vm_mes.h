#pragma once
// "Mi mes": the month's movements table (rows with tiles, installment marks,
// the today row), its filters and sorting, the totals bar, the hero line
// and the subtitle — one view model per redraw, built from the shared
// per-revision month list.
#include <boost/json.hpp>
#include <string>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

namespace json = boost::json;

// Run-time state of the list the page keeps: status chip, category, search
// text and the sort (column "fecha", "concepto", "categoria", "monto" or
// none; ascending unless `descendente`).
struct FiltroMes {
  std::string chip = "Todos";  // "Todos", "Pendientes", "Pagados"
  std::string categoria;       // empty or "Todas las categorías": every one
  std::string busqueda;
  std::string orden;
  bool descendente = false;
};

// One row of the table before filtering.
struct FilaMes {
  const json::object* mov = nullptr;  // null for the today row
  int dia = 99;                       // day of month; 99 without a readable date
  bool pagado = false;
  std::string concepto, categoria;
  double firmado = 0;  // + for incomes, − otherwise
};

// A movement's tile for the page: {tipo, categoria, cat?} with the category
// record ({name, icon}) when the catalogue has it.
json::value tileMovimiento(const json::object& datos, const json::object& mov);

// The rows of the month sorted by day, with the today row in place when the
// active month is the current one.
std::vector<FilaMes> filasDelMes(const modelo::Aplicacion& app);

// Whether a row passes the filters (the today row only with none at all).
bool pasaFiltro(const FilaMes& f, const FiltroMes& filtro);

// Sorts the movement rows on a column (stable; Spanish order for texts).
void ordenarFilas(std::vector<FilaMes>& filas, const std::string& columna, bool descendente);

// The whole redraw: {mes, subtitulo, hero, columnas, filas, categorias,
// categoria, totales, vacio}.
json::object renderMovimientos(const modelo::Aplicacion& app, const FiltroMes& filtro);

}  // namespace cofrelia::ui
