#pragma once
// Accounts, declared balances and assets: the lists, the balance dialogs
// and the assets view, every text computed here.
#include <boost/json.hpp>
#include <string_view>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

namespace json = boost::json;

// {titulo, subtitulo, badge, banner (rich text or null), grupos: [{id,
// titulo, items}]}: "Cuentas · n" with each account's balance, then
// "Tarjetas · m" with each card's state, in stored order.
json::object vistaCuentas(const modelo::Aplicacion& app);
// The single-balance dialog of an account of type "cuenta"; null otherwise.
json::value vistaActualizarSaldo(const modelo::Aplicacion& app, std::string_view id);
// The all-balances panel; null (after the notice) without accounts.
json::value vistaPanelSaldos(const modelo::Aplicacion& app);
// The assets list with each asset's month net, and the selected one's detail
// (with the month's movements tagged with it).
json::object vistaActivos(const modelo::Aplicacion& app, std::string_view seleccionado);

// The one-time introduction screen: its texts, the accounts' computed
// balances and the suggested budgets.
json::object vistaMigracionMacro(const modelo::Aplicacion& app);

}  // namespace cofrelia::ui
