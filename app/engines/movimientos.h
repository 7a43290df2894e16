#pragma once
// Movements: the create, edit and delete operations of the movement forms,
// the amount and currency fields from a form, and the category suggestion.
// Form states arrive as JSON objects with the form's keys (`tipo`,
// `concepto`, `monto`, `moneda`, `tc`, `fecha`, `categoria`, `subcategoria`,
// `activo`, `cuenta`, `cuotas`, `estado`, `frecuencia`, `recurrente`,
// `cadenaId`, `titular`, `proyecto`, `rubroProyecto`); amounts may be typed
// texts ("1.500,50") or numbers.
#include <boost/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/model/saldo_legado.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::motores {

namespace json = boost::json;

// The account balance of the movement model lives with the document helpers.
using modelo::saldoActualCuenta;

// True for a card payment ("Pago de tarjeta").
bool esPagoTarjeta(const json::object& mov);
// "💰" for "Ingreso", "💳" for "Pago de tarjeta", "💸" for anything else.
std::string iconoPorTipo(std::string_view tipo);

// Amount and currency fields of a form state.
struct MontoResuelto {
  double monto = 0;                 // base units (whole for foreign amounts)
  std::optional<std::string> monedaOrig;
  std::optional<double> montoOrig;
  std::optional<double> tc;
};
MontoResuelto resolverMonto(const json::object& datos, const json::object& fs);

// Run-time memory of the movement forms (never stored).
struct EstadoMovimientos {
  std::string ultimoTitular;  // the member chosen in the last saved form
};
std::string ultimoTitular(const modelo::Aplicacion& app);
void recordarTitular(const modelo::Aplicacion& app, std::string nombre);

// The refusal text for a form state the forms would not save (no amount, a
// foreign amount without rate, an impossible date), or empty when it is fine.
std::string validarFormMovimiento(const json::object& datos, const json::object& fs);

// Creates and saves the movement; its id, or nothing when refused (the reason
// was told in a notice and nothing changed).
std::optional<std::string> crearMovimiento(modelo::Aplicacion& app, const json::object& fs);
// Rewrites the fields the forms own; every other field stays. False when no
// movement has that id or the form state was refused.
bool editarMovimiento(modelo::Aplicacion& app, std::string_view id, const json::object& fs);
// Removes the movement and saves; asks nothing. False when no movement has it.
bool borrarMovimiento(modelo::Aplicacion& app, std::string_view id);

// The stored movement with that id, or null.
const json::object* movimientoPorId(const json::object& datos, std::string_view id);

// The category suggested for a description: the first category (in list
// order) with a keyword contained in it, else "otros", else the first; null
// when there are no categories.
const json::object* sugerirCategoria(const json::object& datos, std::string_view descripcion);

// A new id "mov-{ms}{sufijo}" no stored movement has yet (the clock moves one
// millisecond forward while it is taken).
std::string nuevoIdMovimiento(const json::object& datos, std::int64_t ms, std::string_view sufijo = {});
// The same for the application's document without a suffix, through a set of
// the ids in use that follows the changes.
std::string nuevoIdMovimiento(const modelo::Aplicacion& app, std::int64_t ms);

}  // namespace cofrelia::motores
