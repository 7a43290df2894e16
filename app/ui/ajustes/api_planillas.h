#pragma once
// Workbook operations the settings and the onboarding call.
#include "app/ui/api.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

// "exportarExcel", "importarExcel" (merge), "generarPlantillaOnboarding" and
// "iniciarImportExcelOnboarding" (replace).
void registrarOperacionesPlanillas(Api& api, modelo::Aplicacion& app);

}  // namespace cofrelia::ui
