/*
 * Sums the active month's movements into one slot per day, with the day's net change and the
 * running total, and words the outcome as a short text. calcularCaudal fills the days first and
 * accumulates afterwards, so the movements may come in any order. pulsoDelMes needs a Caudal
 * computed for the same active month, since it takes the month's name from the app.
 */
#include "app/engines/caudal.h"

#include <algorithm>

#include "app/engines/mes.h"
#include "app/engines/movimientos.h"
#include "app/engines/transferencias.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"

namespace cofrelia::motores {

using modelo::num;
using modelo::texto;

namespace {

// The day of a "YYYY-MM-DD" date; 0 when it has none.
int diaDe(std::string_view fecha) {
  // The shape is checked, not the range: "2024-03-99" gives 99, which calcularCaudal then drops.
  if (fecha.size() < 10 || fecha[4] != '-' || fecha[7] != '-') return 0;
  int d = 0;
  for (char c : fecha.substr(8, 2)) {
    if (c < '0' || c > '9') return 0;
    d = d * 10 + (c - '0');
  }
  return fecha.size() == 10 ? d : 0;
}

}  // namespace

Caudal calcularCaudal(const modelo::Aplicacion& app) {
  Caudal c;
  const int im = modelo::indiceMes(app.mesActivo());
  // The index is year times 12 plus the month from 0: 24290 gives year 2024, month 3. An
  // unreadable month keeps the 31 days.
  if (im >= 0) c.nDias = modelo::diasDelMes(im / 12, im % 12 + 1);
  if (c.nDias <= 0) c.nDias = 31;
  c.dias.resize(static_cast<std::size_t>(c.nDias));
  for (int d = 0; d < c.nDias; ++d) c.dias[static_cast<std::size_t>(d)].dia = d + 1;
  for (const json::object* m : *movsImputadosDelMes(app)) {
    if (esPagoTarjeta(*m) || esTransferencia(*m) || esAjusteSaldo(*m)) continue;
    const int dia = diaDe(texto(*m, "fecha"));
    if (dia < 1 || dia > c.nDias) continue;
    const double monto = num(*m, "monto");
    c.dias[static_cast<std::size_t>(dia - 1)].delta += texto(*m, "tipo") == "Ingreso" ? monto : -monto;
  }
  double acumulado = 0;
  bool primero = true;
  for (auto& d : c.dias) {
    acumulado += d.delta;
    d.balance = acumulado;
    // primero lets day 1 set the minimum even above 0. Deltas 100, -30, 50 give balances 100, 70,
    // 120, so the minimum is 70 on day 2; a tie keeps the earlier day.
    if (primero || acumulado < c.minBalance) {
      c.minBalance = acumulado;
      c.minDia = d.dia;
      primero = false;
    }
    c.maxBalance = std::max(c.maxBalance, acumulado);
  }
  c.balanceFinal = acumulado;
  return c;
}

modelo::TextoRico pulsoDelMes(const modelo::Aplicacion& app, const Caudal& c) {
  modelo::TextoRico t;
  const std::string& mes = app.mesActivo();
  // Without this an empty month would read as closing in green, because 0 counts as green below.
  if (movsDelMes(app, mes).empty()) {
    t.t("Todavía no cargaste movimientos en " + modelo::fmtMesLargo(mes) +
        ". Cuando cargues, acá vas a ver cómo sube y baja tu saldo día a día, y cuál es la jornada más ajustada del "
        "mes.");
    return t;
  }
  const std::string sim = modelo::simBase(app.datos());
  const int im = modelo::indiceMes(mes);
  const std::string nombreMes = im >= 0 ? std::string(modelo::MESES_MOV[static_cast<std::size_t>(im % 12)]) : mes;
  t.t("El saldo acumulado del mes ")
      .t(c.balanceFinal >= 0 ? "cierra en verde" : "termina en rojo")
      .t(": ")
      .b((c.balanceFinal >= 0 ? "+" : "-") + sim + modelo::fmtMonto(c.balanceFinal))
      .t(". El día más ajustado es el ")
      .b(std::to_string(c.minDia))
      .t(" de " + nombreMes);
  if (c.minBalance < 0)
    t.t(", cuando el acumulado toca ").b("-" + sim + modelo::fmtMonto(c.minBalance)).t(" (quedás en rojo).");
  else
    t.t(", con ").b(sim + modelo::fmtMonto(c.minBalance)).t(" de colchón.");
  return t;
}

}  // namespace cofrelia::motores
