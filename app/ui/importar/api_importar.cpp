#include "app/ui/importar/api_importar.h"

#include "app/import/plan_b.h"
#include "app/model/aplicacion.h"
#include "app/ui/importar/vm_importar.h"

namespace cofrelia::ui {

namespace json = boost::json;

void registrarOperacionesImportar(Api& api, modelo::Aplicacion& app) {
  api.registrar("vistaImportar", [&app](const json::object&) -> json::value { return vistaImportar(app); });
  // Every call that changes what the view shows answers the view to draw.
  api.registrar("goImpPanel", [&app](const json::object& a) -> json::value {
    importacion::goImpPanel(app, argTexto(a, "panel", "goImpPanel"));
    return vistaImportar(app);
  });
  api.registrar("abrirPanelPlantilla", [&app](const json::object& a) -> json::value {
    importacion::abrirPanelPlantilla(app, argTexto(a, "nombreBanco", "abrirPanelPlantilla"));
    return vistaImportar(app);
  });
  // Step 1 in two calls, so the page draws the busy button between them.
  api.registrar("elegirPdfAnonimizar", [&app](const json::object&) -> json::value {
    return json::object{{"listo", importacion::elegirPdfParaAnonimizar(app)}};
  });
  api.registrar("anonimizarPdfElegido", [&app](const json::object&) -> json::value {
    bool ok = importacion::anonimizarPdfElegido(app);
    return json::object{{"ok", ok}, {"vista", vistaImportar(app)}};
  });
  // The text for the clipboard, or null (after the notice) when there is none.
  api.registrar("textoACopiar", [&app](const json::object& a) -> json::value {
    auto t = importacion::textoACopiar(app, argTexto(a, "que", "textoACopiar"));
    if (!t) return nullptr;
    return json::string(*t);
  });
}

}  // namespace cofrelia::ui
