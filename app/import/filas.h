#pragma once
// The parsed statement row both readers hand to the import, the checks run
// over rows read with a bank template, and the flagging of rows that are
// already stored.
#include <boost/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/import/parser_resumen.h"
#include "app/model/texto_rico.h"

namespace cofrelia::importacion {

struct MovParseado {
  std::string fecha;        // "YYYY-MM-DD"
  std::string concepto;
  std::string conceptoRaw;  // the trimmed statement line; empty from the built-in reader
  std::string referencia;   // voucher number; empty when none
  double monto = 0;         // positive, in the row's currency
  std::string moneda;       // currency code
  std::string signo = "debito";  // "debito" (spent) or "credito" (returned)
  std::string cuotas;       // "k/N", or empty
  bool dup = false;         // `_dup`: already stored
};

json::object aJson(const MovParseado& m);
// A row from its record; missing fields take the defaults above.
MovParseado movParseadoDe(const json::object& o);
// One reader item as a row.
MovParseado filaDeItem(const ItemConsumo& it);
// The built-in reader's purchases as rows: pesos first, then dollars.
std::vector<MovParseado> filasDeResumen(const ResultadoResumen& r);

// The template reader's counts, for the diagnostic dialog and the checks.
struct StatsParseo {
  int lineas_totales = 0;    // every line, blank ones included
  int lineas_con_fecha = 0;  // inside the table
  int lineas_con_monto = 0;
  int lineas_con_ambos = 0;
  bool inicio_tabla_detectado = false;
  std::vector<std::string> patrones_fecha_aplicados;
};
json::object aJson(const StatsParseo& s);

struct ResultadoValidacion {
  std::vector<modelo::TextoRico> bloqueantes;
  std::vector<modelo::TextoRico> warnings;
};

// Checks over template-read rows: a hybrid currency in a row blocks; a
// hybrid template currency, a sum far from the declared total, lost rows and
// suspiciously small amounts warn, in that order. `currencyDetected` is the
// template's `currency_detected`; `appData` gives the base currency.
ResultadoValidacion validarMovsParseados(const std::vector<MovParseado>& movs, const StatsParseo& stats,
                                         std::string_view currencyDetected, std::string_view textoCompleto,
                                         const json::object& appData);

// The total the statement declares ("Total a pagar", "Total due", "Saldo
// actual", "Nuevo saldo", in that order), or nothing.
std::optional<double> extraerTotalDeclarado(std::string_view texto);

// Copies of the rows, each flagged when a stored movement has the same date,
// description and amount; each stored movement flags one row at most. Rows in
// a foreign currency compare with stored movements of that currency by their
// original amount, in cents.
std::vector<MovParseado> _marcarDuplicados(const std::vector<MovParseado>& movs, const json::object& appData);

// Flags the installment rows ("k/N") of a purchase the user already typed by
// hand: a stored movement of one of `tarjetas` (card names), not imported,
// in N installments, whose installment (its total over N, in its own
// currency) is the row's amount within a unit, dated within a cycle (35
// days) of the row. Each stored purchase flags one row at most; rows already
// flagged stay flagged.
void marcarCuotasCargadasAMano(std::vector<MovParseado>& movs, const json::object& appData,
                               const std::vector<std::string>& tarjetas);

}  // namespace cofrelia::importacion
