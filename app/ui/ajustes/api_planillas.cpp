#include "app/ui/ajustes/api_planillas.h"

#include "app/exchange/exportar_excel.h"
#include "app/exchange/importar_excel.h"
#include "app/exchange/plantilla_onboarding.h"
#include "app/model/aplicacion.h"
#include "host/memoria.h"

namespace cofrelia::ui {

namespace json = boost::json;

namespace {

// A workbook's work builds tens of megabytes that are freed at its end: they
// go back to the system at once instead of staying in the heap.
json::value yDevolverMemoria(bool ok) {
  host::devolverMemoria();
  return json::object{{"ok", ok}};
}

}  // namespace

void registrarOperacionesPlanillas(Api& api, modelo::Aplicacion& app) {
  api.registrar("exportarExcel", [&app](const json::object&) -> json::value {
    return yDevolverMemoria(intercambio::exportarExcel(app));
  });
  api.registrar("importarExcel", [&app](const json::object&) -> json::value {
    return yDevolverMemoria(intercambio::importarExcelComplementar(app));
  });
  api.registrar("generarPlantillaOnboarding", [&app](const json::object&) -> json::value {
    return json::object{{"ok", intercambio::generarPlantillaOnboarding(app)}};
  });
  api.registrar("iniciarImportExcelOnboarding", [&app](const json::object&) -> json::value {
    return yDevolverMemoria(intercambio::iniciarImportExcelOnboarding(app));
  });
}

}  // namespace cofrelia::ui
