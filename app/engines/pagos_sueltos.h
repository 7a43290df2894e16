#pragma once
// Loose card payments: a payment registered while the card had no unpaid
// statement (or whose statement was deleted and the payment kept) lowers no
// debt. When a statement is recorded, by hand or by import, the card's loose
// payments dated after the previous statement's due date and up to the new
// one's are applied to it as the payment menu would have applied them; the
// card's detail links and unlinks a payment by hand.
#include <boost/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::motores {

namespace json = boost::json;

// A card payment of this card: linked to one of its statements, or naming
// the card in its description ("Visa" from the generic form, "Pago Visa"
// from the payment menu).
bool esPagoDeLaTarjeta(const json::object& tarjeta, const json::object& mov);
// A card payment of this card that lowers none of its statements.
bool esPagoSuelto(const json::object& tarjeta, const json::object& mov);

// The window a statement takes loose payments from: after the previous
// statement's due date (one month before its own when it has none), up to
// its own due date, both as "YYYY-MM-DD".
struct VentanaPagos {
  std::string desde;  // exclusive
  std::string hasta;  // inclusive
};
VentanaPagos ventanaDePagos(const json::object& tarjeta, const json::object& resumen);

// Applies the card's loose payments in the statement's window, oldest first,
// while it has a balance left; settles its consumptions. The notice that
// tells it ("Apliqué tu pago del 2 de enero a este resumen."), empty when
// none applied. Does not save.
std::string aplicarPagosSueltos(modelo::Aplicacion& app, json::object& tarjeta, std::string_view resId);

// From the card's detail: applies one payment of the card to one of its
// statements, or takes it off the statement it lowers (it becomes loose).
// Each tells the user, saves and returns true when it changed the document.
bool vincularPagoTarjeta(modelo::Aplicacion& app, std::string_view tarjetaId, std::string_view movId,
                         std::string_view resId);
bool desvincularPagoTarjeta(modelo::Aplicacion& app, std::string_view tarjetaId, std::string_view movId);

}  // namespace cofrelia::motores
