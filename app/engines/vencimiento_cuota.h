#pragma once
// When installment k of a purchase falls due. This is the one place the card
// cycle plugs into the month model: for a purchase charged to a card whose
// cycle dates its installments, the answer is the card's due date; otherwise
// (no card, a card without statements or configured days, no usable date)
// the month arithmetic below.
#include <boost/json.hpp>
#include <string>
#include <vector>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::motores {

namespace json = boost::json;

// The due date "YYYY-MM-DD" of installment k (1-based) of `mov`; its month is
// the month the installment counts in. Month arithmetic: installment k falls
// k − 1 months after the movement's `mes`, on the purchase day clamped to
// that month's end (day 1 without a date). A month key "YYYY-MM" is also
// accepted by the callers (the day then follows the purchase date).
// Empty when the movement's `mes` is not a valid month key.
std::string mesVencCuota(const modelo::Aplicacion& app, const json::object& mov, int k);
// The same for installments `desde`..`hasta` in order, the card and its
// closings looked up once.
std::vector<std::string> mesesVencCuotas(const modelo::Aplicacion& app, const json::object& mov, int desde, int hasta);

}  // namespace cofrelia::motores
