#pragma once
// Installment imputation: a purchase in n installments is stored once, whole;
// each month counts the installment that falls due in it. The installments
// add up exactly to the total (the last one absorbs the rounding).
#include <boost/json.hpp>
#include <string>
#include <vector>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::motores {

namespace json = boost::json;

// Amount of installment k in base units: `monto` ÷ n rounded half up, the
// last one `monto` − b × (n − 1). n ≤ 1 gives the whole amount.
double montoCuotaK(const json::object& mov, int k);
// Share of installment k in the foreign currency (two decimals), same rule;
// nothing (null) when the purchase has no `montoOrig`.
json::value montoOrigCuotaK(const json::object& mov, int k);

struct MesCuota {
  std::string mes;    // "YYYY-MM"
  std::string fecha;  // the installment's date; the purchase's when unknown
};
// Month and date of installment k: the due date given by the card cycle hook,
// else k − 1 months after the movement's month. A movement whose `mes` is not
// a valid month key keeps its own `mes` and `fecha`.
MesCuota mesDeCuotaK(const modelo::Aplicacion& app, const json::object& mov, int k);
// The same for installments `desde`..`hasta` (desde ≤ hasta), in order: the
// purchase's card and its closings are looked up once.
std::vector<MesCuota> mesesDeCuotas(const modelo::Aplicacion& app, const json::object& mov, int desde, int hasta);

// The installment copy of k for month `mes`: every field of the purchase with
// `monto`, `montoOrig`, `fecha` and `mes` replaced and the markers `_cuotaK`,
// `_cuotaDe`, `_imputado` added. Never stored.
json::object copiaCuota(const json::object& mov, int k, const std::string& mes, const std::string& fecha);

// Whether the movement is spread over months: an expense with more than one
// installment. Incomes and card payments are never spread.
bool seReparte(const json::object& mov);

}  // namespace cofrelia::motores
