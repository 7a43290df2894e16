#pragma once
// Transfers: money the user moves between two of their own accounts, buying
// or selling dollars included. A transfer is a movement of `tipo`
// "Transferencia" (`cuenta` the origin, `cuentaDestino`, `montoDestino` in the
// destination's currency) that is never consumption or income. It may move
// the declared balances of both accounts, and offers its rate as the
// currency's new one. The rate and amount arithmetic is pure; the operations
// ask through the dialogs and save.
#include <boost/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::motores {

namespace json = boost::json;

inline constexpr std::string_view TIPO_TRANSFERENCIA = "Transferencia";

// True for a transfer (`tipo` "Transferencia").
bool esTransferencia(const json::object& mov);

// The currencies on both sides of a transfer.
struct ParMonedas {
  std::string origen, destino, base;
  bool iguales() const { return origen == destino; }
  // Neither side is the base: the rate is destination units per origin unit.
  bool cruzadas() const { return !iguales() && origen != base && destino != base; }
  // The foreign side when the other is the base; empty otherwise.
  std::string extranjera() const;
};
// The accounts' currencies (their `moneda`, else the base).
ParMonedas parMonedas(const json::object& datos, std::string_view desde, std::string_view hacia);

// The rate as the form shows it: base units per unit of the foreign side, or
// destination units per origin unit between two foreign currencies.
// Both answer 0 when an input is not above 0.
double destinoPorCotizacion(const ParMonedas& p, double monto, double tc);
double cotizacionPorDestino(const ParMonedas& p, double monto, double destino);

// "Compra de dólares" (base → USD), "Venta de dólares" (USD → base),
// "Transferencia" otherwise.
std::string conceptoPorDefecto(const ParMonedas& p);

// The transfer form's state (typed texts as the form keeps them).
struct FormTransferencia {
  std::string desde, hacia, monto, montoDestino, tc, fecha, concepto, titular;
  bool actualizarSaldos = true;
};
FormTransferencia formTransferenciaDe(const json::object& fs);

// Whether either account has a declared balance (the form then offers to
// update them).
bool algunaConSaldoDeclarado(const json::object& datos, std::string_view desde, std::string_view hacia);

// The refusal text for a form the operations would not store, or empty.
std::string validarTransferencia(const modelo::Aplicacion& app, const FormTransferencia& f);

// Creates and saves the transfer; its id, or nothing when refused (told in a
// notice, nothing changed).
std::optional<std::string> crearTransferencia(modelo::Aplicacion& app, const FormTransferencia& f);
// Rewrites the transfer. The box's state is the outcome: ticked, the declared
// balances reflect the new figures (the old adjustment is replaced);
// unticked, an earlier adjustment is given back. False when refused or gone.
bool editarTransferencia(modelo::Aplicacion& app, std::string_view id, const FormTransferencia& f);
// Removes the transfer and saves; `devolverSaldos` gives back the adjustment
// it made to the declared balances. False when no transfer has that id.
bool borrarTransferencia(modelo::Aplicacion& app, std::string_view id, bool devolverSaldos);
// One side's amount in that side's currency: "$1.475.500" leaving the
// origin, "u$d 1.000" entering the destination.
std::string cifraLado(const json::object& datos, const json::object& mov, bool destino);
// "Efectivo → Dólares".
std::string cuentasDe(const json::object& mov);

// Whether the transfer moved a declared balance that still exists.
bool ajustoSaldos(const json::object& datos, const json::object& mov);

}  // namespace cofrelia::motores
