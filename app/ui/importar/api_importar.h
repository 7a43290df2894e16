#pragma once
// Operations of the importer view and plan B's request half.
#include "app/ui/api.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

// "vistaImportar", "goImpPanel", "abrirPanelPlantilla", "elegirPdfAnonimizar",
// "anonimizarPdfElegido", "textoACopiar".
void registrarOperacionesImportar(Api& api, modelo::Aplicacion& app);

}  // namespace cofrelia::ui
