#pragma once
// Card statements ("resúmenes"): the unpaid order, the manual statement form
// with its checks, the twin and absorption questions, and deleting a
// statement with its guard against payments left without a debt.
#include <boost/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/saldo_resumen.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::motores {

namespace json = boost::json;

// "dd/mm/aaaa" of a date "YYYY-MM-DD"; `siVacia` when there is none.
std::string fechaDMA(std::string_view fecha, std::string_view siVacia = "sin fecha");

// The card's statements not "pagado", by due date ascending.
std::vector<json::object*> resumenesImpagos(json::object& tarjeta);
std::vector<const json::object*> resumenesImpagos(const json::object& tarjeta);
json::object* resumenPorId(json::object& tarjeta, std::string_view id);

// A new statement id: "res-", the time in ms in base 36, "-", five random
// base-36 characters.
std::string nuevoIdResumen(std::int64_t ahoraMs);

// The statement form as typed.
struct FormResumen {
  std::string total, totalExt, minimo, cierre, vencimiento;
  // Set when the form edits a stored statement: that one is updated.
  std::string resId;
};
// The form's pre-fill for a card (new) or a stored statement (edit).
json::object hidratarFormResumen(const json::object& datos, const json::object* resumen);

struct ResultadoFormResumen {
  bool ok = false;
  std::string error;  // shown in the form's error line; empty for a silent stop
};
// guardarResumen: checks, stores (or updates) the statement, offers the
// transfer of older balances, saves and announces.
ResultadoFormResumen guardarResumen(modelo::Aplicacion& app, std::string_view tarjetaId, const FormResumen& form);

// The twin question before a new statement: true to go on.
bool avisoResumenGemelo(modelo::Aplicacion& app, const json::object& tarjeta, std::string_view venc, double total);
// Offers to mark the older unpaid statements as moved into `nuevo`; true when
// accepted. Does not save.
bool ofrecerAbsorcionSaldoAnterior(modelo::Aplicacion& app, json::object& tarjeta, const json::object& nuevo);

// Statements marked as moved into `idAbsorbente` get back what they had paid
// before (`pagadoPrevio`, `pagadoExtPrevio`) and lose the marks; their state
// follows. Returns how many. Does not save.
int restaurarAbsorbidos(json::object& tarjeta, std::string_view idAbsorbente);

struct PagosBorrados {
  int encontrados = 0;
  int borrados = 0;
};
// Card payments linked to these statements: asks, gives the money back to
// the paying accounts' declared balances and deletes them. Does not save.
PagosBorrados ofrecerBorrarPagosDeResumenes(modelo::Aplicacion& app, const std::vector<std::string>& ids);

// Why the payments linked to these statements cannot be given back to their
// accounts (an account currency without rate), or empty.
std::string motivoSinDevolucion(json::object& datos, const std::vector<std::string>& ids);

// Deletes a statement after asking its scope step by step. True when deleted.
bool borrarResumen(modelo::Aplicacion& app, std::string_view tarjetaId, std::string_view resId);

}  // namespace cofrelia::motores
