#pragma once
// The currency catalogue (`monedas`): the base currency, rates to it, symbols,
// conversion of account balances, and the catalogue's maintenance operations.
#include <boost/json.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/reloj.h"

namespace cofrelia::modelo {

namespace json = boost::json;
class Aplicacion;

// The currency marked `base`; else the first one; else a placeholder with an
// empty `codigo` and `nombre` "(elegí tu moneda)".
json::object monedaBase(const json::object& appData);
std::string codigoBase(const json::object& appData);
// Every code, in Spanish order ignoring case and accents.
std::vector<std::string> optMonedas(const json::object& appData);
// First non-base code in catalogue order; "USD" when there is none.
std::string monedaExtranjera(const json::object& appData);
// Appends a currency without rate for a code that arrives and is missing.
// Does not save.
void asegurarMoneda(json::object& appData, std::string_view codigo, std::int64_t ahoraMs);
// 1 for "" or the base; the rate when above 0; 0 otherwise (no rate known).
double cotizacionDe(const json::object& appData, std::string_view codigo);
// Sets a currency's rate (six decimals) and its time stamp and, when it
// changed, appends {fecha, cotizacion} to `historialCotizaciones` (newest
// last; a second change the same day replaces that day's point). A file from
// before the history gets its previous rate as the first point, dated by its
// time stamp when it has one. False when the rate was already that.
bool fijarCotizacion(json::object& moneda, double cotizacion, const Reloj& reloj);
struct PuntoCotizacion {
  std::string fecha;
  double cotizacion = 0;
};
// The last `n` points of the history, newest first (points that are not a
// dated rate above 0 are skipped).
std::vector<PuntoCotizacion> ultimasCotizaciones(const json::object& moneda, std::size_t n);

// Symbol written before a figure ("$", "u$d ", "€ ", … or the code and a blank).
std::string simboloMoneda(const json::object& appData, std::string_view codigo);
std::string simBase(const json::object& appData);

// An account's current balance (declared, else the legacy computed one as of
// the clock's today) in base units, not rounded; nothing when its currency
// has no rate.
std::optional<double> saldoCuentaEnBase(const json::object& appData, const json::object& cuenta,
                                        const Reloj& reloj);

struct SaldoOperativo {
  double total = 0;        // in base units
  int sinCotizacion = 0;   // accounts left out: their currency has no rate
  int sinDeclarar = 0;     // accounts left out: no declared balance (estimated)
};
// Day-to-day balance: the declared balances of every account of type
// "cuenta" that is not a savings one. An estimated balance (never declared)
// is not a declared one: it is counted apart, never silently added.
SaldoOperativo saldoOperativoEnBase(const json::object& appData, const Reloj& reloj);

// The currency form's state; the rate is the typed text.
struct FormMoneda {
  std::string codigo;
  std::string nombre;
  std::string cotizacion;
};
// Form state to edit a currency: rate empty when 0 or absent.
FormMoneda hidratarFormMoneda(const json::object& moneda);

// Code typed in the form: trimmed, upper case, at most 4 characters.
std::string codigoDeFormulario(std::string_view texto);

// Catalogue maintenance. Each one tells the user what happened (notices,
// dialogs) and answers true when it changed and saved the document.
bool crearMoneda(Aplicacion& app, const FormMoneda& form);
bool editarMoneda(Aplicacion& app, std::string_view id, const FormMoneda& form);
bool borrarMoneda(Aplicacion& app, std::string_view id);
// Re-expresses every amount in the new base after asking; the caller reloads.
bool hacerMonedaBase(Aplicacion& app, std::string_view id);

}  // namespace cofrelia::modelo
