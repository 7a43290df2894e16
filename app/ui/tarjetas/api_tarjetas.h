#pragma once
// Operations of the cards: their views, the purchase form's hint, the
// unbilled consumptions. `registrarOperacionesTarjetas` also registers the
// statements, accounts and vault operations (one call from the registry).
#include "app/ui/api.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

// "vistaTarjetas", "vistaTarjetasMes", "detalleCuenta" (accounts and cards),
// "textoProyeccionConsumo", "consumosSinFacturar", "proximoCierreTarjeta",
// plus the operations of api_consumos, api_resumenes, api_cuentas and
// api_caja_fuerte.
void registrarOperacionesTarjetas(Api& api, modelo::Aplicacion& app);

}  // namespace cofrelia::ui
