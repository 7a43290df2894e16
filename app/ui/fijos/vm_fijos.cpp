/*
 * Builds the JSON view models of two screens: the checklist of recurring movements still pending
 * in the active month, and the list of current fixed items split into income and expenses. The
 * functions in motores choose the records and hand back pointers into the document; the code here
 * reads them and turns titles, details and amounts into finished text. Both views use the same
 * tile shape, category list and amount guard, so a change to one of those helpers reaches both
 * screens. The document is only read.
 */
#include "app/ui/fijos/vm_fijos.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/engines/cadenas.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/ui/puerto.h"

namespace cofrelia::ui {

namespace {

using modelo::texto;

json::object tileDe(const json::object& m) {
  return {{"tipo", texto(m, "tipo")}, {"categoria", texto(m, "categoria")}, {"icon", texto(m, "icon")}};
}

// What the page needs to draw category tiles.
json::array categorias(const json::object& datos) {
  json::array r;
  // Entries that are not objects are skipped; the rest keep the document's order.
  for (const auto& v : modelo::lista(datos, "categorias"))
    if (v.is_object()) r.push_back(json::object{{"name", texto(v.get_object(), "name")}, {"icon", texto(v.get_object(), "icon")}});
  return r;
}

// A non-finite amount counts as 0. Otherwise one NaN would spoil the group's sum and break the
// strict ordering that the sort in vistaFijos needs.
double montoDe(const json::object& m) {
  double x = modelo::num(m, "monto");
  return std::isfinite(x) ? x : 0;
}

}  // namespace

json::value vistaChecklistFijos(const modelo::Aplicacion& app) {
  const auto& datos = app.datos();
  const auto pendientes = motores::fijosFaltantesEnMes(app);
  if (pendientes.empty()) return nullptr;
  json::array filas;
  for (const json::object* p : pendientes) {
    // Income says so whatever its category. Any other type is taken as an expense and shows its
    // category, as in "(Comida)", or "(gasto)" without one.
    std::string detalle;
    if (texto(*p, "tipo") == "Ingreso")
      detalle = "(ingreso)";
    else if (modelo::conTexto(*p, "categoria"))
      detalle = "(" + std::string(texto(*p, "categoria")) + ")";
    else
      detalle = "(gasto)";
    // Rows are identified by cadenaId here, while vistaFijos uses the record's own id. The amount
    // carries no sign or symbol because the user may edit it.
    filas.push_back(json::object{{"cadenaId", texto(*p, "cadenaId")},
                                 {"tile", tileDe(*p)},
                                 {"concepto", texto(*p, "concepto")},
                                 {"detalle", detalle},
                                 {"monto", modelo::fmtMonto(montoDe(*p))}});
  }
  TextoRico intro;
  intro.t("Tus movimientos recurrentes esperan tu confirmación para este mes. ")
      .b("Confirmar")
      .t(" los carga con el monto que ves (editalo si el valor cambió). ")
      .b("Saltar mes")
      .t(" no los carga ahora pero los vuelve a proponer el mes que viene. ")
      .b("Eliminar fijo")
      .t(" los baja para siempre desde este mes en adelante.");
  // Only "eliminar" is flagged as dangerous: it reaches beyond this month, while a skipped item is
  // proposed again.
  json::array acciones{
      json::object{{"id", "confirmar"}, {"texto", "Confirmar"}, {"tooltip", "Cargar con el monto que ves"}, {"peligro", false}},
      json::object{{"id", "saltar"}, {"texto", "Saltar mes"}, {"tooltip", "No cargar este mes; la próxima sigue"}, {"peligro", false}},
      json::object{{"id", "eliminar"}, {"texto", "Eliminar fijo"}, {"tooltip", "Eliminar este fijo para siempre"}, {"peligro", true}},
  };
  return json::object{{"mes", app.mesActivo()},
                      {"titulo", "Iniciar " + modelo::fmtMesLargo(app.mesActivo())},
                      {"intro", intro.aJson()},
                      {"filas", std::move(filas)},
                      {"acciones", std::move(acciones)},
                      {"ok", "Cargar al mes"},
                      {"cancelar", "Cancelar"},
                      {"categorias", categorias(datos)}};
}

json::object vistaFijos(const json::object& datos) {
  const std::string sim = modelo::simBase(datos);
  auto fijos = motores::fijosVigentes(datos);
  json::object r{{"titulo", "Gastos e ingresos fijos"},
                 {"subtitulo", "Gastos e ingresos que se repiten todos los meses"},
                 {"categorias", categorias(datos)}};
  // The empty view keeps the same keys as the full one: "vacio" is filled and "grupos" is an empty
  // array, so the page can read both in either case.
  if (fijos.empty()) {
    r["vacio"] = json::object{
        {"icono", "🔁"},
        {"texto", "Todavía no marcaste nada como fijo."},
        {"texto2", "Cuando cargues un gasto o ingreso que se repite, tildá \"se repite todos los meses\"."}};
    r["grupos"] = json::array();
    return r;
  }
  r["vacio"] = nullptr;
  std::vector<const json::object*> ingresos, gastos;
  // The two vectors hold pointers into the document, not copies, so the document must not change
  // while the view is built.
  for (const json::object* m : fijos) (texto(*m, "tipo") == "Ingreso" ? ingresos : gastos).push_back(m);
  auto ordenar = [](std::vector<const json::object*>& v) {
    // Largest amount first. Equal amounts keep the order in which the engine returned them.
    std::stable_sort(v.begin(), v.end(), [](auto a, auto b) { return montoDe(*a) > montoDe(*b); });
  };
  ordenar(ingresos);
  ordenar(gastos);
  auto grupo = [&](const char* id, const char* nombre, const std::vector<const json::object*>& v, bool ingreso) {
    double suma = 0;
    json::array filas;
    for (const json::object* m : v) {
      suma += montoDe(*m);
      std::string meta = ingreso ? std::string("Ingreso")
                                 : (modelo::conTexto(*m, "categoria") ? std::string(texto(*m, "categoria")) : "Gasto");
      if (modelo::conTexto(*m, "subcategoria")) meta += " / " + std::string(texto(*m, "subcategoria"));
      meta += " · todos los meses";
      filas.push_back(json::object{{"id", texto(*m, "id")},
                                   {"tile", tileDe(*m)},
                                   {"concepto", texto(*m, "concepto")},
                                   {"meta", meta},
                                   {"monto", (ingreso ? "+" : "-") + sim + modelo::fmtMonto(montoDe(*m))}});
    }
    return json::object{{"id", id},
                        {"titulo", std::string(nombre) + " · " + std::to_string(v.size())},
                        {"suma", (ingreso ? "+" : "−") + sim + modelo::fmtMonto(suma)},
                        {"positivo", ingreso},
                        {"filas", std::move(filas)}};
  };
  json::array grupos;
  // Both groups are sent even when one has no rows; its title then ends in "· 0".
  grupos.push_back(grupo("ingresos", "Ingresos fijos", ingresos, true));
  grupos.push_back(grupo("gastos", "Gastos fijos", gastos, false));
  r["grupos"] = std::move(grupos);
  return r;
}

}  // namespace cofrelia::ui
