/*
 * Registers the category dashboard and the settings list of categories, translating the page's
 * arguments into calls to the view builders. The dashboard keeps no state here: period, axis and
 * open rows arrive with each request and become an EstadoDashboard.
 */
#include "app/ui/categorias/api_categorias.h"

#include "app/engines/categorias.h"
#include "app/model/aplicacion.h"
#include "app/ui/categorias/vm_categorias.h"

namespace cofrelia::ui {

namespace json = boost::json;

namespace {

// More drill-downs than a catalogue has: a runaway page cannot make the
// answer grow without end.
constexpr std::size_t MAX_EXPANDIDAS = 1000;

// An absent or unknown mode, or an absent axis, leaves the default of EstadoDashboard in place.
// Dates pass through unchecked, as periodoDe validates them.
EstadoDashboard estadoDe(const json::object& a) {
  const char* op = "vistaCategorias";
  EstadoDashboard e;
  const std::string modo = argTextoOpcional(a, "modo", op);
  if (modo == "anio" || modo == "rango") e.modo = modo;
  e.desde = argTextoOpcional(a, "desde", op);
  e.hasta = argTextoOpcional(a, "hasta", op);
  const std::string eje = argTextoOpcional(a, "eje", op);
  if (!eje.empty()) e.eje = eje;
  if (const json::value* x = a.if_contains("expandidas"); x && !x->is_null()) {
    if (!x->is_array()) throw ErrorOperacion("vistaCategorias: «expandidas» tiene que ser una lista");
    // Entries that are not texts are skipped, and once the set holds 1000 ids further ones are
    // ignored instead of failing the call.
    for (const json::value& id : x->get_array())
      if (id.is_string() && e.expandidas.size() < MAX_EXPANDIDAS) e.expandidas.emplace(id.get_string());
  }
  return e;
}

}  // namespace

void registrarOperacionesCategorias(Api& api, modelo::Aplicacion& app) {
  api.registrar("vistaCategorias", [&app](const json::object& a) -> json::value {
    return dashboardVM(app, estadoDe(a));
  });
  api.registrar("rangoInicialCategorias", [&app](const json::object& a) -> json::value {
    const char* op = "rangoInicialCategorias";
    return rangoInicialCategorias(app, argTextoOpcional(a, "desde", op), argTextoOpcional(a, "hasta", op));
  });
  api.registrar("vistaCategoriasAjustes", [&app](const json::object&) -> json::value {
    return vistaCategoriasAjustes(app);
  });
  // The settings list's bin: asks, deletes, and answers the list to draw.
  api.registrar("borrarCategoriaAjustes", [&app](const json::object& a) -> json::value {
    // The list is built after the attempt, so it shows the result whether or not something was
    // deleted.
    const bool ok = motores::borrarCategoriaDesdeAjustes(app, argTexto(a, "id", "borrarCategoriaAjustes"));
    return json::object{{"ok", ok}, {"vista", vistaCategoriasAjustes(app)}};
  });
}

}  // namespace cofrelia::ui
