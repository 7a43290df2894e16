#pragma once
// The transfer form ("Transferencia o compra de dólares"): its accounts, the
// defaults that make buying dollars one amount and Enter, the state kept in
// step as the user types (the rate fills the destination amount and the
// other way round, the concept follows the currencies), the labels that name
// the currencies, and the hand-over to the transfers engine.
#include <boost/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

namespace json = boost::json;

// Accounts a transfer may use, "Efectivo" first, the rest in Spanish order;
// savings accounts only while the vault is open.
std::vector<std::string> cuentasTransferencia(const modelo::Aplicacion& app);
// The first account in the base currency, and the first other one in
// another currency (else the next account).
std::string desdePorDefecto(const modelo::Aplicacion& app);
std::string haciaPorDefecto(const modelo::Aplicacion& app);

// Brings the state in step before it is drawn: the concept while the user
// has not written one, the catalogue rate when the pair changes, and the
// destination amount or the rate, whichever the user did not type last.
void completarEstadoTransferencia(const modelo::Aplicacion& app, json::object& st);
// The drawn fields' labels and hints that name the currencies and accounts.
void ajustarCamposTransferencia(const modelo::Aplicacion& app, const json::object& st, json::array& campos);

// The edit form's state for a stored transfer.
json::object hidratarTransferencia(const modelo::Aplicacion& app, const json::object& mov);
// Creates or rewrites the transfer and tells the outcome; false when refused.
bool enviarTransferencia(modelo::Aplicacion& app, std::string_view id, const json::object& fs);

}  // namespace cofrelia::ui
