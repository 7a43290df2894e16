#pragma once
// The template reader: reads a card statement line by line with the bank's
// template when the built-in reader could not prove its result. A line is a
// purchase when it carries a date and ends with an amount; voucher numbers
// and installment notations are separated from the description. Every
// pattern is fixed and compiled once (RE2: linear time, no backtracking);
// the template's own texts are only compared as literal text. Pure.
#include <boost/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/import/filas.h"

namespace cofrelia::importacion {

namespace json = boost::json;

struct ResultadoPlantilla {
  std::vector<MovParseado> movimientos;  // in line order
  StatsParseo stats;
};

// Reads `texto` with `plantilla` (a template object; anything else reads as
// an empty template). `codigoBase` is the user's base currency code (may be
// empty); `hoy` ("YYYY-MM-DD") bounds dates whose year the line does not say.
ResultadoPlantilla parsearConPlantilla(std::string_view texto, const json::value& plantilla,
                                       std::string_view codigoBase, std::string_view hoy);

// Month number 1..12 of a month word in six languages ("Sept.", "Setiem",
// "Marc", "août"); 0 when unknown.
int mesANumero(std::string_view palabra);

// The value of an amount text read at a line's end ("34.340,00-", "1.234,56
// CR", "$ 8152,09"), with the template's extra negative marks. 0 for text
// that is not a number or a value that is not finite.
double parseMontoStr(std::string_view texto, const std::vector<std::string>& marcasNegativas = {});

// The currency code every row gets: the template's `currency_detected` when
// it is one code of three letters A–Z, else (hybrid) the base code, else the
// part before "/" when that is a code, else "ARS".
std::string monedaDefaultParaFila(const json::value& plantilla, std::string_view codigoBase);
// Whether the template's `currency_detected` is hybrid (empty included).
bool monedaPlantillaHibrida(std::string_view currencyDetected);

// A text list of the template's `transaction_table_schema` (wrong types
// read as absent; texts trimmed; empty texts dropped).
std::vector<std::string> textosDeLista(const json::value& plantilla, std::string_view clave);

// The shapes tried, as `stats.patrones_fecha_aplicados` lists them.
std::vector<std::string> patronesFecha(const json::value& plantilla);

}  // namespace cofrelia::importacion
