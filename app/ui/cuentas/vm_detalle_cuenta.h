#pragma once
// One account's or card's detail, the same for the accounts view's pane, the
// card dialog and the cards view: a head, then the sections that apply
// (declared balance; statement to pay, cycle, unbilled consumptions and
// installments of a card), the active month's movements, every statement of
// a card, and the actions. Every text is computed here.
#include <boost/json.hpp>
#include <string_view>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

namespace json = boost::json;

// {id, tipo ("cuenta" | "tarjeta"), cabeza, saldo?, resumen?, ciclo?,
// sinFacturar?, cuotas?, movimientos, resumenes?, pagos?, acciones}; null when no
// account or card has that id.
json::value detalleCuenta(const modelo::Aplicacion& app, std::string_view id);

}  // namespace cofrelia::ui
