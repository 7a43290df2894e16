#include "app/engines/vencimiento_cuota.h"

#include <algorithm>

#include "app/engines/tarjeta_ciclo.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"

namespace cofrelia::motores {

namespace {

// Installment k of a purchase whose card (if any) and its real closings were
// already looked up.
std::string vencimiento(const json::object* tarjeta, const std::vector<CierreReal>* cierres, std::string_view mes,
                        std::string_view fecha, int k) {
  // A card whose cycle can date the installment decides (real statement
  // dates first, configured days otherwise).
  if (tarjeta) {
    if (auto v = vencCuotaTarjeta(fecha, tarjeta, k, *cierres); v && v->dia) return v->fecha();
  }
  if (modelo::indiceMes(mes) < 0) return {};
  const std::string destino = modelo::sumarMeses(mes.substr(0, 7), k - 1);
  if (destino.empty()) return {};
  return modelo::fechaEnMes(fecha, destino);
}

}  // namespace

std::string mesVencCuota(const modelo::Aplicacion& app, const json::object& mov, int k) {
  return mesesVencCuotas(app, mov, k, k).front();
}

std::vector<std::string> mesesVencCuotas(const modelo::Aplicacion& app, const json::object& mov, int desde, int hasta) {
  const json::object* tarjeta = buscarTarjeta(app.datos(), modelo::texto(mov, "cuenta"));
  const std::vector<CierreReal>* cierres = tarjeta ? &cierresRealesCache(app, *tarjeta) : nullptr;
  const std::string_view mes = modelo::texto(mov, "mes"), fecha = modelo::texto(mov, "fecha");
  std::vector<std::string> r;
  r.reserve(static_cast<std::size_t>(std::max(0, hasta - desde + 1)));
  for (int k = desde; k <= hasta; ++k) r.push_back(vencimiento(tarjeta, cierres, mes, fecha, k));
  return r;
}

}  // namespace cofrelia::motores
