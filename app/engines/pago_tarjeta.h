#pragma once
// Card payments: registering one against a statement (the movement, the
// paying account's declared balance, the rate used), settling the card's
// billed consumptions in proportion to what was paid, the repeated-payment
// question, the generic "Pago de tarjeta" form and the payment menu.
#include <boost/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::motores {

namespace json = boost::json;

struct ArgsPago {
  std::string cardId, resId;
  double monto = 0;
  std::string moneda;  // empty or the base code: a base payment
  std::string cuentaOrigenId;
  std::string fecha;  // empty: today
  bool esTotal = false;
  double tc = 0;  // typed rate; 0 when none
  std::string titular;
};

struct ResultadoPago {
  bool ok = false;
  std::string msg;
};

// Changes the document but neither saves nor redraws: the caller does both.
// A refusal changes nothing.
ResultadoPago registrarPagoTarjeta(modelo::Aplicacion& app, const ArgsPago& a);

// Marks the card's billed single consumptions "Pagado" in date order while
// the statement's cumulative base payment covers them (1 of slack), the rest
// "Pendiente". Consumptions billed by an earlier statement that was paid are
// left as they are. The number newly marked paid.
int saldarConsumosProporcional(json::object& datos, const json::object& tarjeta, const json::object& resumen);

// True to go on; asks when the card already has a payment that day.
bool avisoPagoRepetido(modelo::Aplicacion& app, std::string_view nombreTarjeta, std::string_view fecha);

// The generic creation form's "Pago de tarjeta" (`concepto` = card name,
// `cuenta`, `monto`, `moneda`, `tc`, `titular`, `fecha`). Saves on success.
ResultadoPago crearPagoTarjetaDesdeForm(modelo::Aplicacion& app, const json::object& fs);

// The payment menu's state while it is open.
struct EstadoMenuPago {
  std::string cardId, resId;
  std::string moneda;          // empty: base
  std::string tipo = "total";  // "total" or "parcial"
  std::string monto, tc;       // typed texts
  std::string cuentaId, fecha;
};
// Opening the menu: nothing (and a notice) when the card has no unpaid
// statement; otherwise the initial state.
std::optional<EstadoMenuPago> abrirMenuPago(modelo::Aplicacion& app, std::string_view cardId);
// Everything the menu draws from its state (choices, labels, figures). The
// state is corrected first (a paid statement, a currency with no debt).
// Null when the card has no unpaid statement left.
json::value vistaMenuPago(const modelo::Aplicacion& app, EstadoMenuPago& estado);
// "Registrar pago": the repeated-payment question (cancelled: not ok, no
// notice), then the payment. A failure is told in a notice and the menu
// stays open; a success saves and is told in a notice.
ResultadoPago confirmarPago(modelo::Aplicacion& app, const EstadoMenuPago& estado);

}  // namespace cofrelia::motores
