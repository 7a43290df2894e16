/*
 * Connects the data tab's operations to the model and answers most of them with a freshly built
 * view. The handlers keep a reference to app, which must therefore outlive the Api.
 */
#include "app/ui/ajustes/api_ajustes.h"

#include "app/model/aplicacion.h"
#include "app/model/respaldo.h"
#include "app/ui/ajustes/vm_ajustes.h"

namespace cofrelia::ui {

namespace json = boost::json;

void registrarOperacionesAjustes(Api& api, modelo::Aplicacion& app) {
  api.registrar("vistaAjustes", [&app](const json::object&) -> json::value { return vistaAjustes(app); });
  // Wraps a plain function pointer as a handler; only functions taking just the application fit.
  auto con = [&app](bool (*op)(modelo::Aplicacion&)) {
    return [&app, op](const json::object&) -> json::value {
      // The action runs before the view is built, so the page gets the state it left behind, also
      // when ok is false.
      const bool ok = op(app);
      return json::object{{"ok", ok}, {"vista", vistaAjustes(app)}};
    };
  };
  api.registrar("hacerBackup", con(&modelo::hacerBackup));
  api.registrar("restaurarBackup", con(&modelo::restaurarBackup));
  api.registrar("cambiarCarpeta", con(&modelo::cambiarCarpetaDatos));
  api.registrar("abrirCarpetaDatos", con(&modelo::abrirCarpetaDatos));
}

}  // namespace cofrelia::ui
