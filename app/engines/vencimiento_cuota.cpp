#include "app/engines/vencimiento_cuota.h"

#include "app/engines/tarjeta_ciclo.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"

namespace cofrelia::motores {

std::string mesVencCuota(const modelo::Aplicacion& app, const json::object& mov, int k) {
  // A card whose cycle can date the installment decides (real statement
  // dates first, configured days otherwise).
  if (const json::object* tarjeta = buscarTarjeta(app.datos(), modelo::texto(mov, "cuenta"))) {
    if (auto v = vencCuotaTarjeta(app, modelo::texto(mov, "fecha"), tarjeta, k); v && v->dia) return v->fecha();
  }
  const auto mes = modelo::texto(mov, "mes");
  if (modelo::indiceMes(mes) < 0) return {};
  const std::string destino = modelo::sumarMeses(mes.substr(0, 7), k - 1);
  if (destino.empty()) return {};
  return modelo::fechaEnMes(modelo::texto(mov, "fecha"), destino);
}

}  // namespace cofrelia::motores
