// The reader's pieces as tables: money tokens, dates at a line start (through
// one-line statements), installments, description cleaning and line classes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/import/escaneo.h"
#include "app/import/parser_resumen.h"

namespace cofrelia::importacion {
namespace {

// Renders the tokens of a line as one string, so a table row checks their number, order, sign and
// cents in a single comparison. The line passes through quitarNotasCambio first, so "AIRBNB TC
// 1.180,50  950,00" yields only "95000". An empty result means that no token was found.
std::string tokens(std::string_view linea) {
  std::string r;
  for (const auto& t : buscarTokensMonto(quitarNotasCambio(linea))) {
    if (!r.empty()) r += " ";
    // The sign is taken from negativo alone. A token whose centavos were itself negative would
    // print two minus signs and fail, so the rows also hold centavos to a magnitude.
    r += (t.negativo ? "-" : "") + std::to_string(t.centavos);
  }
  return r;
}

// The rows fix where a token may begin and end. "12.34,56" fails as a grouped number from its
// first digit, yet 34,56 still closes properly and gives 3456. A third decimal drops the token
// altogether, while too many integer digits drop only that token and leave the 5,00 after it
// readable.
TEST(TokensMonto, Tabla) {
  struct Caso {
    const char* nombre;
    const char* linea;
    const char* esperado;  // cents, "-" for negative
  } casos[] = {
      {"miles y decimales", "COMPRA 345.026,37", "34502637"},
      {"sin separador de miles", "8152,09", "815209"},
      {"millones sin un punto se leen enteros", "2909.054,01", "290905401"},
      {"tres decimales son una tasa, no un importe", "TNA 81,800 %", ""},
      {"nota de cambio dentro de la línea", "AIRBNB TC 1.180,50  950,00", "95000"},
      {"nota de cambio sin blanco", "tc1180,50 12,00", "1200"},
      {"guion final con blancos", "34.340,00  -", "-3434000"},
      {"guion inicial y peso", "-$ 1.234,56", "-123456"},
      {"dos columnas", "12.000,00   10,99", "1200000 1099"},
      {"grupo mal formado se lee desde donde cierra", "12.34,56", "3456"},
      {"más de quince cifras enteras no es importe", "1234567890123456,00 5,00", "500"},
      {"quince cifras sí", "123456789012345,00", "12345678901234500"},
      {"un tercer decimal anula el token", "1234,567", ""},
  };
  // EXPECT lets the remaining rows run after a failure, and the streamed name tells which row
  // broke.
  for (const auto& c : casos) EXPECT_EQ(tokens(c.linea), c.esperado) << c.nombre;
}

// A statement of one purchase line and its printed total, to read the date.
std::string fechaDeLinea(const std::string& linea, const char* hoy = "2026-06-30") {
  // The printed total repeats the 100,00 that each row's purchase carries, so the two agree. A row
  // with a different amount needs a different total here.
  auto r = extraerResumen(linea + "\nTOTAL CONSUMOS 100,00\n", hoy);
  // The dash can't equal a date, so a purchase that was not read at all is told apart from one
  // read with the wrong date.
  if (r.consumos.empty()) return "—";
  return r.consumos[0].fecha;
}

// Year first is tried against hoy, 2026-06-30: "26 May 05" gives 2026-05-05, but "28 May 26" would
// be 2028-05-26, still to come, so it is read day first.
TEST(FechasDeLinea, Formas) {
  struct Caso {
    const char* nombre;
    const char* linea;
    const char* esperado;
  } casos[] = {
      {"año primero cuando es posible", "26 May 05 COMPRA 100,00", "2026-05-05"},
      {"2008 no es año: se lee día primero", "08 Jun 26 COMPRA 100,00", "2026-06-08"},
      {"2012 tampoco", "12 Ene 26 COMPRA 100,00", "2026-01-12"},
      {"numérica", "3/5/26 COMPRA 100,00", "2026-05-03"},
      {"numérica con año de cuatro cifras", "03.05.2026 COMPRA 100,00", "2026-05-03"},
      {"día, palabra y año con guiones", "28-May-26 COMPRA 100,00", "2026-05-28"},
      {"mes con tilde y mayúsculas", "05 SETIEMBRE 2026 COMPRA 100,00", "2026-09-05"},
      {"Sept no está en la tabla", "12 Sept 26 COMPRA 100,00", "—"},
      {"28 May 26 después del cierre no es 2028", "28 May 26 COMPRA 100,00", "2026-05-28"},
  };
  for (const auto& c : casos) EXPECT_EQ(fechaDeLinea(c.linea), c.esperado) << c.nombre;
}

TEST(FechasDeLinea, ContinuacionTomaMesYAnioDeLaLineaAnterior) {
  // The first line has a bare day and no earlier date to complete it, so it gives no purchase. The
  // third takes May 2026 from the line above and becomes 2026-05-08.
  auto r = extraerResumen(
      "        07   004511  ANTES DE TODA FECHA       50,00\n"
      "26 May 05    004512  SUPER                   100,00\n"
      "        08   004513  FARMACIA                200,00\n"
      "TOTAL CONSUMOS 300,00\n",
      "2026-06-30");
  // ASSERT stops the test here if the size differs, since the next checks index element 1.
  ASSERT_EQ(r.consumos.size(), 2u);
  EXPECT_EQ(r.consumos[1].fecha, "2026-05-08");
  EXPECT_EQ(r.consumos[1].concepto, "FARMACIA");
  // The kept purchases add up to the printed 300,00. Had the undated 50,00 been counted, the sum
  // would be 350,00.
  EXPECT_EQ(r.validacion.confianza, "alta");
}

// A pair counts only when its numbers are plausible: 13/12 runs past its end, 1/1 is a single
// payment and 40 is too many, even when labelled. In "11/12/26" neither 11/12 nor 12/26 may be
// picked out of the date.
TEST(Cuotas, Tabla) {
  struct Caso {
    const char* nombre;
    const char* resto;
    std::optional<Cuota> esperada;
  } casos[] = {
      {"C.03/06", "MERCADOLIBRE C.03/06 1.000,00", Cuota{3, 6}},
      {"c. con blanco", "TIENDA c. 2/3", Cuota{2, 3}},
      {"Cuota k de n", "GARBARINO Cuota 6 de 12", Cuota{6, 12}},
      {"entre paréntesis", "HAVANNA ( 3/6 )", Cuota{3, 6}},
      {"libre", "FRAVEGA 11/12", Cuota{11, 12}},
      {"13/12 no es cuota", "TIENDA (13/12)", std::nullopt},
      {"3/40 no es cuota", "TIENDA 3/40", std::nullopt},
      {"1/1 no es cuota", "TIENDA 1/1", std::nullopt},
      {"Cuota 2 de 40 no es cuota", "TIENDA Cuota 2 de 40", std::nullopt},
      {"un par dentro de una fecha no es cuota", "SEGURO VTO 11/12/26", std::nullopt},
      {"la primera notación inválida deja probar la siguiente", "C.13/12 TIENDA (2/6)", Cuota{2, 6}},
  };
  for (const auto& c : casos) EXPECT_EQ(detectarCuota(c.resto), c.esperada) << c.nombre;
}

// Cleaning and detectarCuota disagree on purpose at the edges: "Cuota 2 de 40" is removed though
// it is no installment, while "(13/12)" stays in the text. Short numbers such as the 221 in "ACA
// 221" survive, and a line with only a voucher and an amount cleans down to an empty string.
TEST(Concepto, Limpieza) {
  struct Caso {
    const char* nombre;
    const char* resto;
    const char* esperado;
  } casos[] = {
      {"comprobante, cuota e importe", "   004520*  MERCADOLIBRE C.03/06     21.666,67", "MERCADOLIBRE"},
      {"comprobante con K", " 004514K NAFTA YPF ACA 221  38.450,77", "NAFTA YPF ACA 221"},
      {"Cuota 2 de 40 sale del texto aunque no sea cuota", "TIENDA Cuota 2 de 40 100,00", "TIENDA"},
      {"(13/12) queda en el texto", "TIENDA (13/12) 100,00", "TIENDA (13/12)"},
      {"corridas largas y ceros de relleno", "REF 12345678 OP 000001 PAGO $ 100,00", "REF OP PAGO"},
      {"la nota pierde su cifra con los importes", "AIRBNB TC 1.180,50 950,00", "AIRBNB TC"},
      {"nada queda", "  000123   100,00", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(limpiarConcepto(c.resto), c.esperado) << c.nombre;
}

// Matching depends on whole words and position: "INTERNACIONAL" and "SELLOSTAR" merely start like
// skipped words, and IVA inside "LIBRERIA IVA S.A." does not discard a shop.
TEST(ClasesDeLinea, ListaDeSalteo) {
  struct Caso {
    const char* linea;
    bool saltable;
  } casos[] = {
      {"SALDO ANTERIOR 1.000,00", true},  {"SU PAGO EN PESOS", true},      {"DB IVA 21%", true},
      {"DB  IVA", true},                  {"IVA 21% S/COMPRA", true},      {"LIBRERIA IVA S.A.", false},
      {"IIBB CABA", true},                {"I.I.BB. percep", true},        {"LEY 25413", true},
      {"PERCEPCION RG 5617", true},       {"R.G.4815 30%", true},          {"INTERESES FINANCIACION", true},
      {"INTERÉS PUNITORIO", true},        {"INTERNACIONAL", false},        {"IMPUESTO DE SELLOS", true},
      {"SELLOSTAR", false},               {"COTO SUC 45", false},          {"TOTAL A PAGAR", true},
  };
  for (const auto& c : casos) EXPECT_EQ(lineaSaltable(c.linea), c.saltable) << c.linea;
  EXPECT_TRUE(lineaTotalImpreso("Total consumos del período"));
  EXPECT_TRUE(lineaTotalImpreso("TOTAL DE CONSUMOS"));
  EXPECT_TRUE(lineaTotalImpreso("TOTAL TITULAR"));
  // This line is skippable in the table above but is not a total of purchases, so the two
  // classifiers must stay separate.
  EXPECT_FALSE(lineaTotalImpreso("TOTAL A PAGAR"));
  EXPECT_TRUE(marcaDolar("NETFLIX USD 12,99"));
  EXPECT_TRUE(marcaDolar("PAGO EN DÓLARES"));
  EXPECT_FALSE(marcaDolar("USDT EXCHANGE"));
  EXPECT_FALSE(marcaDolar("DOLARIZADO"));
}

}  // namespace
}  // namespace cofrelia::importacion
