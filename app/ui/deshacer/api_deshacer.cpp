/*
 * Wraps the operations run through the table in an undo journal and adds the ones that drive it.
 * The wrapper and the handlers share the `Historial` kept in the application's memory, so a
 * recorded change is what `deshacer` and `rehacer` then step through.
 */
#include "app/ui/deshacer/api_deshacer.h"

#include <array>

#include "app/model/aplicacion.h"
#include "app/ui/deshacer/historial.h"

namespace cofrelia::ui {

namespace json = boost::json;
using deshacer::Historial;

namespace {

// These manage the journal themselves; the journal records nothing for them.
constexpr std::array<std::string_view, 3> kPropias{"deshacer", "rehacer", "estadoDeshacer"};

bool esPropia(std::string_view op) {
  for (auto p : kPropias)
    if (op == p) return true;
  return false;
}

json::value mover(modelo::Aplicacion& app, bool rehacer) {
  Historial& h = app.estadoEnMemoria<Historial>();
  std::optional<std::string> hecho = rehacer ? h.rehacer(app) : h.deshacer(app);
  if (!hecho) throw ErrorOperacion(rehacer ? "No hay nada para rehacer." : "No hay nada para deshacer.");
  // The notice appears only if the last save succeeded; the event below goes out either way, so
  // the buttons follow the journal.
  if (app.ultimoGuardadoOk()) app.dialogos().aviso((rehacer ? "↷ Rehecho: " : "↶ Deshecho: ") + *hecho);
  json::object e = h.estado();
  e["hecho"] = rehacer ? "rehacer" : "deshacer";
  app.dialogos().evento("deshacer", std::move(e));
  return json::value(*hecho);
}

}  // namespace

// `app` is captured by reference and must outlive `api`.
void registrarOperacionesDeshacer(Api& api, modelo::Aplicacion& app) {
  api.fijarEnvoltura([&app](std::string_view op, const std::function<Resultado()>& correr) -> Resultado {
    if (esPropia(op)) return correr();
    Historial& h = app.estadoEnMemoria<Historial>();
    h.empezar(app);
    Resultado r;
    try {
      r = correr();
    } catch (...) {
      // Closes the entry on failure too, keeping each `empezar` paired with one `terminar`; the
      // exception then continues to the caller.
      h.terminar(app, op);
      throw;
    }
    h.terminar(app, op);
    return r;
  });
  api.registrar("deshacer", [&app](const json::object&) -> json::value { return mover(app, false); });
  api.registrar("rehacer", [&app](const json::object&) -> json::value { return mover(app, true); });
  api.registrar("estadoDeshacer", [&app](const json::object&) -> json::value {
    return app.estadoEnMemoria<Historial>().estado();
  });
}

}  // namespace cofrelia::ui
