#pragma once
// The views of "Lo que viene" and the month's "Día a día".
#include "app/ui/api.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

// "vistaAnio" (pct?, tipo?, valores? → anioVM); "vistaCuotasActivas", "vistaMisDeudas",
// "vistaCaudal" (→ view models); "vistaSimulador" (tarjeta?, monto?, tasa?, eligioTarjeta? → simuladorVM).
void registrarOperacionesLoQueViene(Api& api, modelo::Aplicacion& app);

}  // namespace cofrelia::ui
