#pragma once
// The balance of a card statement and its derived state. Base and foreign
// debts are separate: a payment in one never lowers the other.
#include <boost/json.hpp>
#include <string>

namespace cofrelia::modelo {

namespace json = boost::json;

struct SaldoResumen {
  double totalArs = 0, totalUsd = 0;  // base currency / statement's foreign currency
  double pagArs = 0, pagUsd = 0;
  double saldoArs = 0, saldoUsd = 0;  // remaining, two decimals, never below 0
  std::string estado;                 // "impago", "parcial" or "pagado"
};

// From `total`, `totalExt`, `pagado` and `pagadoExt` only. Covered (paid)
// when at most 1 base unit and 0.01 foreign units remain.
SaldoResumen saldoResumen(const json::object& resumen);

}  // namespace cofrelia::modelo
