#include "app/ui/importar/api_importar.h"

#include "app/import/importacion_pdf.h"
#include "app/import/plan_b.h"
#include "app/model/aplicacion.h"
#include "app/ui/importar/vm_importar.h"
#include "app/ui/importar/vm_reglas.h"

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

  // The bank list's actions and the import itself; each answers the view.
  api.registrar("importarResumenDeTarjeta", [&app](const json::object& a) -> json::value {
    importacion::importarResumenDeTarjeta(app, argTexto(a, "tarjetaId", "importarResumenDeTarjeta"));
    return vistaImportar(app);
  });
  api.registrar("iniciarImportacionPDF", [&app](const json::object& a) -> json::value {
    importacion::iniciarImportacionPDF(app, argTexto(a, "bancoId", "iniciarImportacionPDF"));
    return vistaImportar(app);
  });
  api.registrar("deshacerUltimoImport", [&app](const json::object& a) -> json::value {
    importacion::deshacerUltimoImport(app, argTexto(a, "bancoId", "deshacerUltimoImport"));
    return vistaImportar(app);
  });
  api.registrar("limpiarTodoImportado", [&app](const json::object& a) -> json::value {
    importacion::limpiarTodoImportado(app, argTexto(a, "bancoId", "limpiarTodoImportado"));
    return vistaImportar(app);
  });
  api.registrar("rehacerReceta", [&app](const json::object& a) -> json::value {
    importacion::rehacerReceta(app, argTexto(a, "bancoId", "rehacerReceta"));
    return vistaImportar(app);
  });
  // {error: rich text or null, vista}.
  api.registrar("validarYGuardarPlantilla", [&app](const json::object& a) -> json::value {
    auto error = importacion::validarYGuardarPlantilla(app, argTexto(a, "respuesta", "validarYGuardarPlantilla"));
    return json::object{{"error", error ? error->aJson() : json::value(nullptr)}, {"vista", vistaImportar(app)}};
  });
  // The whole edited preview travels back: {filas: [{indice, marcada, fecha, concepto, montoBase, montoExt, tipo,
  // categoria, activo}]}.
  api.registrar("importarMovsSeleccionados", [&app](const json::object& a) -> json::value {
    const json::value* filas = a.if_contains("filas");
    if (!filas || !filas->is_array()) throw ErrorOperacion("Argumento inválido en importarMovsSeleccionados: falta \"filas\".");
    std::vector<importacion::FilaEditada> f;
    f.reserve(filas->get_array().size());
    for (const auto& v : filas->get_array())
      if (v.is_object()) f.push_back(importacion::filaEditadaDe(v.get_object()));
    importacion::importarMovsSeleccionados(app, f);
    return vistaImportar(app);
  });
  registrarOperacionesReglas(api, app);
}

}  // namespace cofrelia::ui
