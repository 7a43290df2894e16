#pragma once
// Amounts as the user types and reads them (Argentine style: "." groups
// thousands, "," separates decimals, the symbol goes before the figure).
#include <boost/json.hpp>
#include <string>
#include <string_view>

namespace cofrelia::modelo {

namespace json = boost::json;

// The largest amount the product takes, from any form, prompt or workbook:
// every figure up to it keeps its cents exactly in a double, and no
// household comes near it.
inline constexpr double MONTO_MAXIMO = 1e13;
// A finite amount whose size is not over MONTO_MAXIMO.
bool montoAdmitido(double x);
// The refusal for an amount over the bound, in the forms' voice.
inline constexpr std::string_view AVISO_MONTO_MAXIMO =
    "⚠ Revisá el monto — no puede pasar de 10.000.000.000.000";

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

// An amount stored as text (older files, hand edits): read as a plain
// number first ("1500.5", as stored files have it), else as the forms read
// it ("1.500,50", "$ -1.500"); 0 only when neither reads.
double montoDeTexto(std::string_view texto);

// |x| rounded to whole units, grouped with "." ("1.500.000"); "0" for NaN.
std::string fmtMonto(double x);
// Foreign amount: always two decimals ("19,90", "20,00").
std::string fmtMontoExt(double x);
// Live formatting of an amount field; idempotent.
std::string fmtMilesInput(std::string_view texto);
// Same, keeping a leading minus ("-" alone while no digit was typed).
std::string fmtMilesInputSigno(std::string_view texto);

// "-" when negative, the currency's symbol, the amount (two decimals for a
// foreign currency, whole units for the base).
std::string fmtMontoMoneda(const json::object& appData, double monto, std::string_view codigo);
// A movement's amount with its currency: "USD 19,99" for a foreign one,
// else the base symbol and fmtMonto of `monto`; `signo` goes in front.
std::string montoConMoneda(const json::object& appData, const json::object& mov, std::string_view signo);

// A currency rate as text, with its significant decimals up to six: "1.200",
// "1.475,50" (cents keep both digits), "0,000833".
std::string fmtCotizacion(double x);
// A rate to put in a field the user may edit: every decimal it has (up to
// six), so what is shown is the rate used ("1.250,5", "0,000833", "1.200").
std::string fmtCotizacionCampo(double x);

}  // namespace cofrelia::modelo
