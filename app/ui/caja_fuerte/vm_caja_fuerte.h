#pragma once
// The savings vault view and its PIN dialogs. The view is never computed
// while the vault is locked: going to it directly cannot skip the PIN.
#include <boost/json.hpp>
#include <optional>
#include <string_view>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

namespace json = boost::json;

// Nothing while locked. Otherwise {titulo, vacio | (totales, cambio, linea,
// grafico, cuentas)}.
std::optional<json::object> vistaCajaFuerte(const modelo::Aplicacion& app);
// The PIN dialog in mode "verificar" or "resetear-tras-recuperacion".
json::object vistaPin(const modelo::Aplicacion& app, std::string_view modo);
// The recovery dialog (the stored question), and the configuration dialog.
json::object vistaRecuperarPin(const modelo::Aplicacion& app);
json::object vistaConfigPin(const modelo::Aplicacion& app);

}  // namespace cofrelia::ui
