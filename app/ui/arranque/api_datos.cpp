/*
 * Connects the page's whole-document operations to the application model. Each handler keeps a
 * reference to the application, so the application must outlive the Api. estadoDocumento gathers
 * the state in one object, and both the load and the plain query answer with it, so the page reads
 * the same shape after either.
 */
#include "app/ui/arranque/api_datos.h"

#include "app/model/arranque.h"
#include "app/model/borrado_total.h"
#include "app/model/documento.h"
#include "app/model/respaldo.h"

namespace cofrelia::ui {

namespace json = boost::json;

// Reads from the document and the application without changing them, so it can be asked at any
// moment, also when "cargado" is false.
json::object estadoDocumento(const modelo::Aplicacion& app) {
  const json::object& d = app.datos();
  json::object o;
  o["cargado"] = app.cargado();
  o["revision"] = app.revision();
  o["mesActivo"] = app.mesActivo();
  o["textSize"] = modelo::texto(d, "textSize");
  o["onboardingVisto"] = modelo::flag(d, "onboardingVisto");
  o["soloLectura"] = app.soloLectura();
  o["errorLectura"] = app.errorLectura();
  o["textoIlegible"] = app.textoIlegible();
  o["migracionMacroPendiente"] = app.migracionMacroPendiente();
  return o;
}

void registrarOperacionesDatos(Api& api, modelo::Aplicacion& app) {
  api.registrar("arrancar", [&app](const json::object&) -> json::value {
    return modelo::aJson(modelo::arrancar(app));
  });
  // The start screen's way out when the data folder is missing: the page
  // calls "arrancar" again after a change.
  api.registrar("elegirCarpetaArranque", [&app](const json::object&) -> json::value {
    return json::object{{"cambiada", modelo::elegirCarpetaAlArrancar(app)}};
  });
  api.registrar("cargarApp", [&app](const json::object&) -> json::value {
    // The load comes first, so the state answered is that of the document just read.
    app.cargar();
    return estadoDocumento(app);
  });
  api.registrar("eliminarTodosLosDatos", [&app](const json::object&) -> json::value {
    return json::object{{"eliminado", modelo::eliminarTodosLosDatos(app)}};
  });
  api.registrar("estadoDocumento", [&app](const json::object&) -> json::value { return estadoDocumento(app); });
}

}  // namespace cofrelia::ui
