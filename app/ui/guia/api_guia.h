#pragma once
// Operations of the first-run guide and of the start guide "Empezá acá".
#include "app/ui/api.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

// "obVista", "obGuardarNombre", "obGuardarMoneda", "obGuardarSaldos",
// "obGuardarPresupuestos", "obFinish", "obCambiarCarpeta", "obImportarExcel",
// "vistaEmpezaAca", "guiaModoFamilia", "guiaDeudasResueltas".
void registrarOperacionesGuia(Api& api, modelo::Aplicacion& app);

}  // namespace cofrelia::ui
