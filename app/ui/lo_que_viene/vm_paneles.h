#pragma once
// The panels of "Lo que viene" beside the year chart: the installments in
// progress, the debts and the card refinancing simulator. Every text and
// amount is written here; the page only draws.
#include <boost/json.hpp>
#include <optional>
#include <string_view>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

namespace json = boost::json;

// {resumenes{titulo, filas}|null, vacio{titulo, texto}|null, linea, columnas, filas,
//  proyeccion{titulo, ayuda, meses}|null, insight{titulo, texto}|null}
json::object cuotasVM(const modelo::Aplicacion& app);

// {vacio{titulo, texto, boton}|null, cabecera{total, libreEn, boton}, deudas[…]}
json::object deudasVM(const modelo::Aplicacion& app);

// The simulator with its controls. `eligioTarjeta`: the card was just
// chosen, so its month's consumption fills the amount.
json::object simuladorVM(const modelo::Aplicacion& app, std::string_view tarjeta, std::string monto,
                         std::string tasa, bool eligioTarjeta);

}  // namespace cofrelia::ui
