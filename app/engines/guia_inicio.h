#pragma once
// The first-run guide's saves, one per slide the user leaves with the main
// button: the name, the main currency, today's balances and this month's
// budgets, and its end. Each tells the user what happened and changes
// nothing when refused.
#include <boost/json.hpp>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/engines/presupuestos.h"
#include "app/engines/saldo_declarado.h"
#include "app/engines/saldo_declarado_intro.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::motores {

namespace json = boost::json;

inline constexpr std::size_t MAX_NOMBRE_GUIA = 40;

// The first member takes the trimmed name, cut at 40 characters, through the
// member edit (movements, debts, cards and their "Titular {nombre} ·"
// follow); a member is created when there is none. False (nothing changed)
// for an empty name or one another member has.
bool renombrarPrimerTitular(modelo::Aplicacion& app, std::string_view escrito);

// obGuardarNombre: the same, refused (false, nothing told) when empty.
bool obGuardarNombre(modelo::Aplicacion& app, std::string_view escrito);

enum class MonedaGuia {
  rechazada,   // no currency chosen: the slide marks the list
  cancelada,   // the conversion was declined or failed: base and slide stay
  guardada,    // marked as base (nothing to convert)
  convertida,  // amounts re-expressed in it; the page reloads and the guide goes on at slide 7
};
// obGuardarMoneda: "CODE|Nombre". With no base yet, the same code, or no
// amount recorded, the currency is added when missing and marked the only
// base. With amounts recorded in another base, the base change re-expresses
// them (asking the rate first when the currency has none).
MonedaGuia obGuardarMoneda(modelo::Aplicacion& app, std::string_view valor);

// The slide the guide opens at once, after a reload the guide itself caused
// (7 after a base change); 0 otherwise. Asking clears it.
int tomarDiapositivaInicial(const modelo::Aplicacion& app);

// The balance field of an account as slide 7 shows it: its own currency,
// whole units for the base and cents for a foreign one, sign kept; empty
// when 0 or missing.
std::string valorSaldoGuia(const json::object& datos, const json::object& cuenta);
// A category's budget field on slide 8: its budget of `mes`, empty for none.
std::string valorPresupuestoGuia(const json::object& datos, std::string_view mes, std::string_view catId);

// Slide 7: writes only the rows whose text differs from what the slide
// showed, plus untouched accounts whose balance is 0 or missing (0 and a
// fresh time stamp). No adjustment movement, no history point. False (told,
// nothing changed) when a figure is over the amount bound.
bool obGuardarSaldos(modelo::Aplicacion& app, const std::vector<SaldoTipeado>& filas);

// Slide 8, for the current calendar month: a changed row above 0 becomes
// that month's whole budget of the category, a changed row at 0 removes it;
// untouched rows (and their sub-budgets) stay.
bool obGuardarPresupuestos(modelo::Aplicacion& app, const std::vector<PresupuestoTipeado>& filas);

// obFinish: on slide 0 the name is saved first when not empty; then the
// guide is marked seen and the document saved. True when it reached the disk.
bool obFinish(modelo::Aplicacion& app, const std::string* nombreSlide0);

}  // namespace cofrelia::motores
