/*
 * Exposes the workbook exports and imports as operations that ignore their arguments and answer
 * only {ok}. The work is done in the exchange functions, and each handler holds app by reference,
 * so app must outlive the Api.
 */
#include "app/ui/ajustes/api_planillas.h"

#include "app/exchange/exportar_excel.h"
#include "app/exchange/importar_excel.h"
#include "app/exchange/plantilla_onboarding.h"
#include "app/model/aplicacion.h"

namespace cofrelia::ui {

namespace json = boost::json;

void registrarOperacionesPlanillas(Api& api, modelo::Aplicacion& app) {
  api.registrar("exportarExcel", [&app](const json::object&) -> json::value {
    return json::object{{"ok", intercambio::exportarExcel(app)}};
  });
  // This name runs the complementing import; the onboarding import below is a separate function,
  // so the two must not be swapped.
  api.registrar("importarExcel", [&app](const json::object&) -> json::value {
    return json::object{{"ok", intercambio::importarExcelComplementar(app)}};
  });
  api.registrar("generarPlantillaOnboarding", [&app](const json::object&) -> json::value {
    return json::object{{"ok", intercambio::generarPlantillaOnboarding(app)}};
  });
  api.registrar("iniciarImportExcelOnboarding", [&app](const json::object&) -> json::value {
    return json::object{{"ok", intercambio::iniciarImportExcelOnboarding(app)}};
  });
}

}  // namespace cofrelia::ui
