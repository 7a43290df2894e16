#pragma once
// The general statement reader: the layouts the big card issuers print
// (numeric, dotted, dashed and month-word dates in Spanish or English, amounts
// with currency prefixes and signs in every position, cardholder blocks with
// their subtotals, charges after the subtotal, payments, balances, dual
// currency, the card section of a combined bank statement). It reads lines
// with their columns (rebuilt from word positions when the PDF gave them) and
// proves its result the strict way: per currency, the rows equal the printed
// totals in cents, every line with an amount in the detail was read, and no
// reading needed a choice another reading could have made differently.
// Pure functions of the text.
#include <string>
#include <string_view>
#include <vector>

#include "app/import/parser_resumen.h"

namespace cofrelia::importacion {

// Why a reading did not verify (empty when it did), for the user, in the
// product's voice: "La suma no cuadra por $1.234,56", "No encontré el total
// impreso", ...
struct LecturaGeneral {
  ResultadoResumen resultado;
  std::vector<ItemConsumo> cargos;  // taxes, fees, interest: rows of kind charge
  std::string motivoTexto;
  bool eleccion = false;  // a glued run or a pair was read one of several ways
};

LecturaGeneral leerResumenGeneral(std::string_view texto, std::string_view hoy);

// Whether the text has a credit card's section (a combined bank statement
// carries one beside the account's): its heading "TARJETA DE CRÉDITO",
// "RESUMEN DE TARJETA", in any case and spacing.
bool tieneSeccionDeTarjeta(std::string_view texto);

// Pieces, public for their tests.
// Unicode dashes and minus as "-", no-break spaces as blanks, form feeds as
// line feeds.
std::string normalizarTextoResumen(std::string_view texto);
// The month of a Spanish or English month word or its abbreviation, with or
// without a final dot, also cut ("Diciem."); 0 when none.
int mesGeneral(std::string_view palabra);
// An installment pair: shops sell plans of these lengths only.
bool largoDePlan(int n);

}  // namespace cofrelia::importacion
