#pragma once
// Operations of card statements and payments.
#include "app/ui/api.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

// "abrirResumenForm", "guardarResumen", "borrarResumen", "abrirMenuPago",
// "vistaMenuPago", "confirmarPago", "crearPagoTarjetaDesdeForm",
// "vincularPagoTarjeta", "desvincularPagoTarjeta".
void registrarOperacionesResumenes(Api& api, modelo::Aplicacion& app);

}  // namespace cofrelia::ui
