#pragma once
// Amounts as the user types and reads them (Argentine style: "." groups
// thousands, "," separates decimals, the symbol goes before the figure).
#include <boost/json.hpp>
#include <string>
#include <string_view>

namespace cofrelia::modelo {

namespace json = boost::json;

// Rounds to `decimales` places with halves going up (toward +∞), on the
// shortest decimal text of x, so 2.675 (2) gives 2.68 and −2.5 (0) gives −2.
// Non-finite values come back unchanged.
double redondearMitadArriba(double x, int decimales);

// A typed amount: symbols and letters dropped, "." followed by exactly three
// digits is a thousands separator, the first "," is the decimal point.
// Never negative; unreadable text is 0.
double parseMonto(std::string_view texto);
// Like parseMonto, negative when the trimmed text starts with "-" or "−".
double montoConSigno(std::string_view texto);

// |x| rounded to whole units, grouped with "." ("1.500.000"); "0" for NaN.
std::string fmtMonto(double x);
// Foreign amount: two decimals when it has cents, none otherwise ("19,90", "20").
std::string fmtMontoExt(double x);
// Live formatting of an amount field; idempotent.
std::string fmtMilesInput(std::string_view texto);
// Same, keeping a leading minus ("-" alone while no digit was typed).
std::string fmtMilesInputSigno(std::string_view texto);

// "-" when negative, the currency's symbol, fmtMonto of the amount.
std::string fmtMontoMoneda(const json::object& appData, double monto, std::string_view codigo);
// A movement's amount with its currency: "USD 19,99" for a foreign one,
// else the base symbol and fmtMonto of `monto`; `signo` goes in front.
std::string montoConMoneda(const json::object& appData, const json::object& mov, std::string_view signo);

// A currency rate as text: like fmtMonto from 1 up ("1.200"), with its
// significant decimals below 1 ("0,000833"), where whole units would show 0.
std::string fmtCotizacion(double x);

}  // namespace cofrelia::modelo
