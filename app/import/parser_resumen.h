#pragma once
// The built-in statement reader: reads a card statement's text alone (dated
// purchase lines, amounts, installments, currencies, the obligation) and
// proves the result against the total the statement prints. Only a sum that
// reconciles to within one unit, in whole cents, is "alta"; every doubt
// (no printed total, an impossible or ambiguous date) ends "baja", so the
// import falls back to the bank's template. Pure functions of the text.
#include <boost/json.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cofrelia::importacion {

namespace json = boost::json;

struct Cuota {
  int nro = 0;
  int de = 0;
  bool operator==(const Cuota&) const = default;
};

// An entry of `consumos`, `consumosUSD` or `descartados`.
struct ItemConsumo {
  std::string fecha;     // "YYYY-MM-DD"
  std::string concepto;  // cleaned, or "(sin detalle)"
  std::int64_t centavos = 0;  // |amount| in whole cents
  int signo = 1;              // −1 for a negative amount
  std::optional<Cuota> cuota;
  std::string moneda;  // "ARS", "USD"; empty for `descartados`
  double monto() const { return static_cast<double>(centavos) / 100.0; }
};

// What the statement asks to pay. Every field may be missing.
struct Obligacion {
  std::optional<std::int64_t> total;     // cents, pesos
  std::optional<std::int64_t> totalExt;  // cents, dollars
  std::optional<std::int64_t> minimo;    // cents
  std::optional<std::string> cierre;       // "YYYY-MM-DD"
  std::optional<std::string> vencimiento;  // "YYYY-MM-DD"
};

struct Validacion {
  bool ok = false;
  // "reconcilia", "no-reconcilia", "sin-total-impreso"; and, when a date
  // could not be trusted, "fecha-imposible" or "fecha-ambigua".
  std::string motivo;
  std::int64_t suma = 0;  // cents of `consumos`
  std::optional<std::int64_t> totalImpreso;
  std::optional<std::int64_t> dif;
  std::string confianza;  // "alta" only when ok
};

struct ResultadoResumen {
  std::vector<ItemConsumo> consumos;
  std::vector<ItemConsumo> consumosUSD;
  std::vector<ItemConsumo> descartados;
  Obligacion obligacion;
  Validacion validacion;
};

// Reads a statement. `hoy` ("YYYY-MM-DD") bounds purchase dates when the
// statement prints neither its closing nor its due date.
ResultadoResumen extraerResumen(std::string_view texto, std::string_view hoy);

// The obligation printed in the text (closing and due dates, totals,
// minimum). Only calendar dates; a figure printed negative is a credit and
// never a total or a minimum.
Obligacion extraerObligacion(std::string_view texto);

// The result as the record the import and the page read: amounts as numbers
// with two decimals, missing fields as null.
json::object aJson(const ResultadoResumen& r);
json::object aJson(const Obligacion& o);

// Pieces of the reader, public for their tests.
struct FechaLeida {
  int anio = 0, mes = 0, dia = 0;
  std::size_t finFecha = 0;  // where the rest of the line starts
};
std::optional<Cuota> detectarCuota(std::string_view resto);
std::string limpiarConcepto(std::string_view resto);
// The cleaning's steps after amounts, notes and installments are gone: a
// voucher at the start, long digit runs and zero-led references, "*" and
// "$", blanks collapsed.
std::string limpiarRestoDeConcepto(std::string s);
bool lineaSaltable(std::string_view linea);
bool lineaTotalImpreso(std::string_view linea);
bool marcaDolar(std::string_view resto);

}  // namespace cofrelia::importacion
