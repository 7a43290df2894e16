/*
 * Serves the monthly checklist of fixed items, the fixed items view and the frequency options. The
 * page first asks for the checklist, then sends back the rows with an action each, which are
 * checked here before the engine applies them.
 */
#include "app/ui/fijos/api_fijos.h"

#include "app/engines/cadenas.h"
#include "app/model/aplicacion.h"
#include "app/model/fechas.h"
#include "app/ui/fijos/vm_fijos.h"

namespace cofrelia::ui {

namespace json = boost::json;

namespace {

// Rows beyond this are not a checklist the page drew.
constexpr std::size_t MAX_FILAS = 10'000;

// Converts the page's rows for the engine and throws on the first invalid one, so the engine
// receives the full list or is not called. An empty list is accepted.
std::vector<motores::FilaChecklist> filasDe(const json::object& a) {
  const auto* v = a.if_contains("filas");
  if (!v || !v->is_array()) throw ErrorOperacion("Falta la lista de filas del checklist");
  const auto& filas = v->get_array();
  // Checked before any row is read; exactly 10,000 rows still pass.
  if (filas.size() > MAX_FILAS) throw ErrorOperacion("El checklist tiene demasiadas filas");
  std::vector<motores::FilaChecklist> r;
  for (const auto& f : filas) {
    if (!f.is_object()) throw ErrorOperacion("Fila del checklist inválida");
    const auto& o = f.get_object();
    motores::FilaChecklist fila{argTexto(o, "cadenaId", "generarFijosSeleccionados"),
                                argTexto(o, "accion", "generarFijosSeleccionados"), {}};
    // The match is exact, so another spelling or case is refused and not taken as a default
    // action.
    if (fila.accion != "confirmar" && fila.accion != "saltar" && fila.accion != "eliminar")
      throw ErrorOperacion("Acción desconocida en el checklist: \"" + fila.accion + "\"");
    // The amount stays as optional text for every action, and it is not parsed here.
    fila.monto = argTextoOpcional(o, "monto", "generarFijosSeleccionados");
    r.push_back(std::move(fila));
  }
  return r;
}

}  // namespace

void registrarOperacionesFijos(Api& api, modelo::Aplicacion& app) {
  // The checklist to draw, or null. Asked by hand with nothing pending, the
  // user is told the month is up to date.
  api.registrar("abrirChecklistFijos", [&app](const json::object& a) -> json::value {
    bool automatico = false;
    // An absent or null flag means the user asked by hand; any other value goes through argFlag.
    if (auto* v = a.if_contains("automatico"); v && !v->is_null()) automatico = argFlag(a, "automatico", "abrirChecklistFijos");
    // Null is returned in both modes when nothing is pending. An automatic opening just stays
    // silent, so the user is not told the month is up to date without asking.
    json::value vm = vistaChecklistFijos(app);
    if (vm.is_null() && !automatico)
      app.dialogos().aviso("Tus fijos ya están al día en " + modelo::fmtMesLargo(app.mesActivo()) + ".");
    return vm;
  });
  api.registrar("generarFijosSeleccionados", [&app](const json::object& a) -> json::value {
    auto r = motores::generarFijosSeleccionados(app, filasDe(a));
    // ok reports whether the result was saved, separately from the counts.
    return json::object{{"ok", r.guardado}, {"cargados", r.cargados}, {"salteados", r.salteados},
                        {"eliminados", r.eliminados}, {"rechazado", r.rechazado}};
  });
  api.registrar("vistaFijos", [&app](const json::object&) -> json::value { return vistaFijos(app.datos()); });
  // Reads a fixed table and not the document, so this handler captures nothing.
  api.registrar("frecuencias", [](const json::object&) -> json::value {
    json::array r;
    for (const auto& o : motores::_FREC_OPTS) r.push_back(json::object{{"etiqueta", o.etiqueta}, {"meses", o.meses}});
    return r;
  });
}

}  // namespace cofrelia::ui
