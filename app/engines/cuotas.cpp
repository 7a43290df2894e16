#include "app/engines/cuotas.h"

#include <cmath>

#include "app/engines/vencimiento_cuota.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/montos.h"

namespace cofrelia::motores {

using modelo::redondearMitadArriba;

namespace {

double numeroFinito(const json::object& o, std::string_view clave) {
  double x = modelo::num(o, clave);
  return std::isfinite(x) ? x : 0;
}

}  // namespace

double montoCuotaK(const json::object& mov, int k) {
  const int n = modelo::cuotas(mov);
  const double total = numeroFinito(mov, "monto");
  if (n <= 1) return total;
  const double b = redondearMitadArriba(total / n, 0);
  return k == n ? total - b * (n - 1) : b;
}

json::value montoOrigCuotaK(const json::object& mov, int k) {
  if (!modelo::presente(mov, "montoOrig")) return nullptr;
  const double total = numeroFinito(mov, "montoOrig");
  const int n = modelo::cuotas(mov);
  if (n <= 1) return modelo::valorNumero(redondearMitadArriba(total, 2));
  const double b = redondearMitadArriba(total / n, 2);
  const double v = k == n ? redondearMitadArriba(total - b * (n - 1), 2) : b;
  return modelo::valorNumero(v);
}

MesCuota mesDeCuotaK(const modelo::Aplicacion& app, const json::object& mov, int k) {
  const std::string mes(modelo::texto(mov, "mes"));
  const std::string fecha(modelo::texto(mov, "fecha"));
  if (mes.size() != 7 || modelo::indiceMes(mes) < 0) return {mes, fecha};
  std::string r = mesVencCuota(app, mov, k);
  if (r.size() == 7 && modelo::indiceMes(r) >= 0) return {r, modelo::fechaEnMes(fecha, r)};
  std::string m = modelo::mesDe(r);
  if (m.empty() || modelo::indiceMes(m) < 0) return {mes, fecha};
  return {m, r};
}

json::object copiaCuota(const json::object& mov, int k, const std::string& mes, const std::string& fecha) {
  json::object c = mov;
  c["monto"] = modelo::valorNumero(montoCuotaK(mov, k));
  c["montoOrig"] = montoOrigCuotaK(mov, k);
  c["fecha"] = fecha.empty() ? json::value(json::string(modelo::texto(mov, "fecha"))) : json::value(fecha);
  c["mes"] = mes;
  c["_cuotaK"] = k;
  c["_cuotaDe"] = modelo::cuotas(mov);
  c["_imputado"] = true;
  return c;
}

bool seReparte(const json::object& mov) {
  return modelo::texto(mov, "tipo") == "Gasto" && modelo::cuotas(mov) > 1;
}

}  // namespace cofrelia::motores
