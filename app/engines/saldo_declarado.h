#pragma once
// Declared balances: what the user says an account holds today. A change of
// a previous declaration leaves an adjustment movement in "Sin asignar", and
// every declaration a point in the account's history (one a day, 36 at most
// from the dialogs; payments and refunds append without those rules).
#include <boost/json.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::motores {

namespace json = boost::json;

inline constexpr std::size_t MAX_PUNTOS_HISTORICOS = 36;

// The account's currency: its `moneda`, or the base when it has none.
std::string monedaCuenta(const json::object& datos, const json::object& cuenta);
// A balance in the account's currency: whole units for the base, two
// decimals otherwise.
double redondearSaldo(const json::object& datos, const json::object& cuenta, double x);
// Appends {fecha, monto} to `saldosHistoricos` (created when missing).
void agregarPuntoHistorico(json::object& cuenta, std::string_view fecha, double monto);
// The dialogs' rule: a second point the same day replaces that day's last
// one; the oldest beyond 36 are dropped.
void registrarPuntoDiario(json::object& cuenta, std::string_view fecha, double monto);

// `saldoDeclarado` when present and a number.
std::optional<double> saldoDeclarado(const json::object& cuenta);

// "Actualizado hoy", "Actualizado ayer (dd/mm/aaaa)", … for a time stamp.
std::string fmtFechaSaldo(std::string_view marca, std::int64_t ahoraMs);

// The month view header's wording: fmtFechaSaldo in lower case for the
// oldest declaration among the accounts of type "cuenta", or
// "Sin saldos declarados" when none was declared.
std::string fmtFechaSaldosCabecera(const json::object& datos, std::int64_t ahoraMs);

// What the declared total leaves out, written after it: " · ⚠ 1 cuenta
// estimada fuera del total" and/or " · ⚠ 2 cuentas sin cotización fuera del
// total"; empty when nothing is left out.
std::string avisoFueraDelTotal(int sinDeclarar, int sinCotizacion);
// Its hover text: what to do about each.
std::string ayudaFueraDelTotal(int sinDeclarar, int sinCotizacion);

// Declares one account's balance from the typed text (signed; empty is 0).
// Refuses (false, notice) accounts that are not of type "cuenta".
bool declararSaldo(modelo::Aplicacion& app, std::string_view cuentaId, std::string_view texto);

// One row of the all-balances panel: the account id and the typed text.
struct SaldoTipeado {
  std::string cuentaId;
  std::string texto;
};
// Saves the panel: untouched rows (empty, "-", or within 1 of the declared
// balance) are skipped. The number of accounts updated.
int declararSaldos(modelo::Aplicacion& app, const std::vector<SaldoTipeado>& filas);

}  // namespace cofrelia::motores
