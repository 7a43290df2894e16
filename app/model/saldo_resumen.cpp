/*
 * Subtracts the payments from the total in each currency apart, then picks the state from what
 * remains.
 */
#include "app/model/saldo_resumen.h"

#include <algorithm>

#include "app/model/documento.h"
#include "app/model/montos.h"

namespace cofrelia::modelo {

SaldoResumen saldoResumen(const json::object& r) {
  SaldoResumen s;
  s.totalArs = num(r, "total");
  s.totalUsd = num(r, "totalExt");
  s.pagArs = num(r, "pagado");
  s.pagUsd = num(r, "pagadoExt");
  // Overpaying is cut to zero: a total of 100 with 120 paid leaves 0, not -20.
  s.saldoArs = std::max(0.0, redondearMitadArriba(s.totalArs - s.pagArs, 2));
  s.saldoUsd = std::max(0.0, redondearMitadArriba(s.totalUsd - s.pagUsd, 2));
  // Tested before the payments, so a statement that owes nothing is "pagado" even if nothing was
  // paid.
  if (s.saldoArs <= 1 && s.saldoUsd <= 0.01)
    s.estado = "pagado";
  else if (s.pagArs > 0 || s.pagUsd > 0)
    s.estado = "parcial";
  else
    s.estado = "impago";
  return s;
}

}  // namespace cofrelia::modelo
