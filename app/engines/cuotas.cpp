/*
 * Splits a purchase stored once into its installments: the amount in base units, the share in
 * foreign currency, and the month and date each one falls in. The amounts depend on the movement
 * alone, while the dates also need the application, because mesesVencCuotas supplies the due
 * dates. copiaCuota computes the amounts itself but takes the month and date from its caller, so
 * those are worked out first.
 */
#include "app/engines/cuotas.h"

#include <algorithm>
#include <cmath>

#include "app/engines/vencimiento_cuota.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/montos.h"

namespace cofrelia::motores {

using modelo::redondearMitadArriba;

namespace {

// An infinity or NaN counts as 0, so it cannot spread through the split.
double numeroFinito(const json::object& o, std::string_view clave) {
  double x = modelo::num(o, clave);
  return std::isfinite(x) ? x : 0;
}

}  // namespace

double montoCuotaK(const json::object& mov, int k) {
  const int n = modelo::cuotas(mov);
  const double total = numeroFinito(mov, "monto");
  if (n <= 1) return total;
  // 1000 in 3 gives b = 333: installments 1 and 2 are 333 and the last is 1000 − 666 = 334.
  const double b = redondearMitadArriba(total / n, 0);
  return k == n ? total - b * (n - 1) : b;
}

json::value montoOrigCuotaK(const json::object& mov, int k) {
  if (!modelo::presente(mov, "montoOrig")) return nullptr;
  const double total = numeroFinito(mov, "montoOrig");
  const int n = modelo::cuotas(mov);
  if (n <= 1) return modelo::valorNumero(redondearMitadArriba(total, 2));
  const double b = redondearMitadArriba(total / n, 2);
  // Rounded again after the subtraction, which can leave stray binary digits: 100 in 3 gives
  // 33.33, 33.33 and 33.34.
  const double v = k == n ? redondearMitadArriba(total - b * (n - 1), 2) : b;
  return modelo::valorNumero(v);
}

namespace {

// Whether the text has the shape of a month key: four digits, "-", two digits.
bool formaDeMes(std::string_view s) {
  // Only the first seven characters are examined, so a full date passes too; callers check the
  // exact length themselves.
  if (s.size() < 7 || s[4] != '-') return false;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u})
    if (s[i] < '0' || s[i] > '9') return false;
  return s[5] < '1' ? s[6] >= '1' : (s[5] == '1' && s[6] <= '2');
}

}  // namespace

namespace {

// The month and date of an installment whose due date is `r`.
MesCuota mesCuotaDe(std::string r, std::string_view mes, std::string_view fecha) {
  // A due date of seven characters has no day, so fechaEnMes derives the date from the purchase's.
  // Ten characters are a full date, and any other shape falls back to the purchase's own month and
  // date.
  if (r.size() == 7 && formaDeMes(r)) return {r, modelo::fechaEnMes(fecha, r)};
  if (r.size() != 10 || !formaDeMes(r)) return {std::string(mes), std::string(fecha)};
  return {r.substr(0, 7), r};
}

}  // namespace

MesCuota mesDeCuotaK(const modelo::Aplicacion& app, const json::object& mov, int k) {
  return mesesDeCuotas(app, mov, k, k).front();
}

std::vector<MesCuota> mesesDeCuotas(const modelo::Aplicacion& app, const json::object& mov, int desde, int hasta) {
  const std::string_view mes = modelo::texto(mov, "mes");
  const std::string_view fecha = modelo::texto(mov, "fecha");
  std::vector<MesCuota> r;
  if (mes.size() != 7 || !formaDeMes(mes)) {
    // The max turns a reversed range into an empty vector; a negative count cast to size_t would
    // be enormous.
    r.assign(static_cast<std::size_t>(std::max(0, hasta - desde + 1)), MesCuota{std::string(mes), std::string(fecha)});
    return r;
  }
  std::vector<std::string> vencimientos = mesesVencCuotas(app, mov, desde, hasta);
  r.reserve(vencimientos.size());
  for (std::string& v : vencimientos) r.push_back(mesCuotaDe(std::move(v), mes, fecha));
  return r;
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
