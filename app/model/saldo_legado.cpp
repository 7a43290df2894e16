/*
 * Works out what an account holds on a given day. A declared balance is returned as it is;
 * otherwise the signed opening text is the start and each matching movement is added or
 * subtracted. The overload with a clock only supplies today's date.
 */
#include "app/model/saldo_legado.h"

#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/montos.h"

namespace cofrelia::modelo {

double saldoActualCuenta(const json::object& appData, const json::object& cuenta, std::string_view hoy) {
  if (presente(cuenta, "saldoDeclarado")) return num(cuenta, "saldoDeclarado");
  std::string_view nombre = texto(cuenta, "name");
  double saldo = montoConSigno(texto(cuenta, "balance"));
  for (const json::value& v : lista(appData, "movimientos")) {
    if (!v.is_object()) continue;
    const json::object& m = v.get_object();
    // Movements refer to the account by its name, not its id.
    if (texto(m, "cuenta") != nombre) continue;
    std::string_view fecha = texto(m, "fecha");
    // ISO dates sort as text in calendar order, so a string comparison is enough. A movement
    // without a date counts.
    if (!fecha.empty() && fecha > hoy) continue;  // future copies do not touch today's balance
    // Whatever is not exactly "Ingreso" is subtracted.
    if (texto(m, "tipo") == "Ingreso")
      saldo += num(m, "monto");
    else
      saldo -= num(m, "monto");
  }
  return saldo;
}

double saldoActualCuenta(const json::object& appData, const json::object& cuenta, const Reloj& reloj) {
  return saldoActualCuenta(appData, cuenta, hoyISO(reloj));
}

}  // namespace cofrelia::modelo
