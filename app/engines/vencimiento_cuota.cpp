#include "app/engines/vencimiento_cuota.h"

#include "app/model/documento.h"
#include "app/model/fechas.h"

namespace cofrelia::motores {

std::string mesVencCuota(const modelo::Aplicacion&, const json::object& mov, int k) {
  const auto mes = modelo::texto(mov, "mes");
  if (modelo::indiceMes(mes) < 0) return {};
  const std::string destino = modelo::sumarMeses(mes.substr(0, 7), k - 1);
  if (destino.empty()) return {};
  return modelo::fechaEnMes(modelo::texto(mov, "fecha"), destino);
}

}  // namespace cofrelia::motores
