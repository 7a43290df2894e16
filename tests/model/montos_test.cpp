/*
 * Pins down how amounts and exchange rates are rounded, read from text and written back as text,
 * with "." grouping thousands and "," starting the decimals. Each test stands alone and shares no
 * state with the others; most walk a local table with EXPECT checks that print the input, so one
 * bad row does not hide the next. Several checks join two functions, such as formatting a rate and
 * parsing it back, so a change to the reading rules can break the writing tests too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/model/montos.h"

namespace cofrelia::modelo {
namespace {

// Ties go up, towards positive infinity: -2.5 gives -2 while -2.6 gives -3. The tie is judged on
// the decimal as written, not on the stored binary value: 1.005 is held as slightly less than
// 1.005, so a plain scale by 100 and round would give 1, yet 1.01 is expected.
TEST(Montos, RedondeoMitadArribaSobreElDecimalEscrito) {
  struct Caso {
    double x;
    int dec;
    double esperado;
  } casos[] = {
      {1500.5, 0, 1501},
      {19.999, 2, 20},
      {-2.5, 0, -2},
      {-2.6, 0, -3},
      {-2.4, 0, -2},
      {1200.1234567, 6, 1200.123457},
      {0.000833, 6, 0.000833},
      {2.675, 2, 2.68},
      {1.005, 2, 1.01},
      {-1.005, 2, -1},
      {0.0004, 2, 0},
      {0.005, 2, 0.01},
      {999.5, 0, 1000},
      {0.49999999, 0, 0},
      {1.0 / 1200, 6, 0.000833},
      {1e20, 0, 1e20},
      {123456789012.5, 0, 123456789013},
      {0.29, 2, 0.29},
  };
  for (const auto& c : casos) EXPECT_EQ(redondearMitadArriba(c.x, c.dec), c.esperado) << c.x << " a " << c.dec;
  // Negative zero equals zero in a comparison, so only the sign bit can show that -0.4 rounds to a
  // plain 0.
  EXPECT_FALSE(std::signbit(redondearMitadArriba(-0.4, 0)));
  EXPECT_TRUE(std::isnan(redondearMitadArriba(std::nan(""), 2)));
}

// The sign is dropped here: "-1.500" reads as 1500. The rows fit one rule for points: one followed
// by exactly three digits is grouping, another one is the decimal mark. So "1.500" is 1500,
// "12.3456" stays as it is, and "1.2345.678" loses only its second point. The first comma starts
// the decimals and a second one ends the number, so "1,500,000" is 1.5.
TEST(Montos, ParseMonto) {
  struct Caso {
    const char* texto;
    double esperado;
  } casos[] = {
      {"1.500.000", 1500000}, {"$150000", 150000},  {"1500,50", 1500.5},    {"1.234,56", 1234.56},
      {"1500.50", 1500.5},    {"1.000", 1000},      {"0,000833", 0.000833}, {"-1.500", 1500},
      {"1,500,000", 1.5},     {"1.5", 1.5},         {"1.500", 1500},        {"12.3456", 12.3456},
      {"u$d 52,00", 52},         {"  $ 1.500 ", 1500}, {"", 0},                {"abc", 0},
      {"-", 0},               {",5", 0.5},          {"1.2345.678", 1.2345678}, {"1.500,5 pesos", 1500.5},
      {"1.000.00", 1000},     {"\xE2\x88\x92" "300", 300},
  };
  for (const auto& c : casos) EXPECT_DOUBLE_EQ(parseMonto(c.texto), c.esperado) << c.texto;
}

// Same reading as parseMonto but with the sign kept, whether the minus stands before or after the
// "$".
TEST(Montos, MontoConSigno) {
  EXPECT_EQ(montoConSigno("-1.500"), -1500);
  EXPECT_EQ(montoConSigno("  -$1.500,5"), -1500.5);
  EXPECT_EQ(montoConSigno("\xE2\x88\x92" "300"), -300);  // typographic minus
  EXPECT_EQ(montoConSigno("1.500"), 1500);
  EXPECT_EQ(montoConSigno("$-0"), 0);
  EXPECT_FALSE(std::signbit(montoConSigno("-")));
}

// fmtMonto rounds to whole units and drops the sign, so a caller that needs the minus must add it;
// fmtMontoExt keeps the sign and two decimals. NaN and infinity give a bare "0" in both.
TEST(Montos, FmtMontoYFmtMontoExt) {
  struct Caso {
    double x;
    const char* entero;
    const char* ext;
  } casos[] = {
      {1500000, "1.500.000", "1.500.000,00"},
      {1000, "1.000", "1.000,00"},
      {0, "0", "0,00"},
      {999.5, "1.000", "999,50"},
      {-1500, "1.500", "-1.500,00"},
      {19.999, "20", "20,00"},
      {19.9, "20", "19,90"},
      {0.1, "0", "0,10"},
      {1234.5, "1.235", "1.234,50"},
      {2.675, "3", "2,68"},
      {std::numeric_limits<double>::quiet_NaN(), "0", "0"},
      {std::numeric_limits<double>::infinity(), "0", "0"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(fmtMonto(c.x), c.entero) << c.x;
    EXPECT_EQ(fmtMontoExt(c.x), c.ext) << c.x;
  }
}

TEST(Montos, FmtCotizacionNoEscondeTasasMenoresQueUno) {
  EXPECT_EQ(fmtCotizacion(1200), "1.200");
  EXPECT_EQ(fmtCotizacion(0.000833), "0,000833");
  EXPECT_EQ(fmtCotizacion(0.5), "0,5");
  EXPECT_EQ(fmtCotizacion(0), "0");
  // From 1 up a rate keeps its decimals; cents show both digits.
  EXPECT_EQ(fmtCotizacion(1475.5), "1.475,50");
  EXPECT_EQ(fmtCotizacion(1475.125), "1.475,125");
  EXPECT_EQ(fmtCotizacion(1.35), "1,35");
}

// Formats text while it is being typed. A trailing comma survives ("1500," gives "1.500,"),
// otherwise decimals could not be entered, and extra decimals are cut, not rounded: "1500,567"
// ends in ",56". Empty input stays empty instead of turning into "0".
TEST(Montos, FmtMilesInputEsIdempotente) {
  struct Caso {
    const char* texto;
    const char* esperado;
  } casos[] = {
      {"1500000", "1.500.000"}, {"0012", "12"},      {",5", "0,5"},   {"1500,567", "1.500,56"},
      {"1.500,5", "1.500,5"},   {"", ""},            {"abc", ""},     {"000", "0"},
      {"1,2,3", "1,2"},         {"1500,", "1.500,"}, {"$ 999", "999"}, {"0,05", "0,05"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(fmtMilesInput(c.texto), c.esperado) << c.texto;
    // The second pass meets the points that the first one inserted and must take them as grouping.
    EXPECT_EQ(fmtMilesInput(fmtMilesInput(c.texto)), c.esperado) << "dos veces: " << c.texto;
  }
}

// A lone "-" is kept so that a negative amount can be started. The typographic minus becomes the
// ASCII one, and a minus between digits is dropped.
TEST(Montos, FmtMilesInputSignoConservaElMenos) {
  struct Caso {
    const char* texto;
    const char* esperado;
  } casos[] = {
      {"-1500", "-1.500"}, {" -", "-"}, {"\xE2\x88\x92" "20000", "-20.000"}, {"1500", "1.500"},
      {"-1.500,5", "-1.500,5"}, {"", ""}, {"15-00", "1.500"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(fmtMilesInputSigno(c.texto), c.esperado) << c.texto;
    EXPECT_EQ(fmtMilesInputSigno(fmtMilesInputSigno(c.texto)), c.esperado) << "dos veces: " << c.texto;
  }
}

// The base currency is written with "$" and without cents when they are zero; a code absent from
// the document is written as the code itself.
TEST(Montos, MontosConMoneda) {
  json::object datos{{"monedas", json::array{json::object{{"codigo", "ARS"}, {"base", true}},
                                             json::object{{"codigo", "USD"}, {"cotizacionVsBase", 1200}}}}};
  EXPECT_EQ(fmtMontoMoneda(datos, 52, "USD"), "u$d 52,00");
  EXPECT_EQ(fmtMontoMoneda(datos, -1500, "ARS"), "-$1.500");
  EXPECT_EQ(fmtMontoMoneda(datos, 1500, ""), "$1.500");
  EXPECT_EQ(fmtMontoMoneda(datos, 10, "XAU"), "XAU 10,00");

  // The original amount wins over the converted one: 19.99 at 1200 is 23988, but 19,99 is shown.
  // The sign comes from the caller's third argument.
  json::object enDolares{{"monto", 23988}, {"monedaOrig", "USD"}, {"montoOrig", 19.99}};
  EXPECT_EQ(montoConMoneda(datos, enDolares, "-"), "-USD 19,99");
  // With a null montoOrig the figure falls back to monto, still under the original currency's
  // code.
  json::object sinMontoOrig{{"monto", 20}, {"monedaOrig", "USD"}, {"montoOrig", nullptr}};
  EXPECT_EQ(montoConMoneda(datos, sinMontoOrig, ""), "USD 20,00");
  json::object enPesos{{"monto", 1500000}, {"monedaOrig", nullptr}};
  EXPECT_EQ(montoConMoneda(datos, enPesos, "+"), "+$1.500.000");
  json::object vacia;
  EXPECT_EQ(montoConMoneda(json::object{}, vacia, ""), "$0");
}

// The bound is 10,000,000,000,000 for both signs and is itself admitted. Doubles near it are about
// 0.002 apart, so one cent above is still told apart and refused.
TEST(Montos, TopeCompartidoDeMontos) {
  struct Caso {
    const char* texto;
    bool admitido;
  } casos[] = {
      {"10.000.000.000.000", true},           {"9.999.999.999.999,99", true},
      {"10.000.000.000.000,01", false},       {"99.999.999.999.999.999.999", false},
      {"-10.000.000.000.000", true},          {"-10.000.000.000.001", false},
      {"0", true},                            {"1.500", true},
  };
  for (const auto& c : casos) EXPECT_EQ(montoAdmitido(montoConSigno(c.texto)), c.admitido) << c.texto;
  EXPECT_FALSE(montoAdmitido(std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(montoAdmitido(std::nan("")));
  // Every amount up to the bound keeps its cents through a text round trip.
  EXPECT_EQ(parseMonto("9.999.999.999.999,99"), 9999999999999.99);
}

// Unlike fmtCotizacion, the decimals are not padded to cents: 1250.5 gives "1.250,5".
TEST(Montos, CotizacionParaUnCampoConSusDecimales) {
  struct Caso {
    double x;
    const char* esperado;
  } casos[] = {
      {1250.5, "1.250,5"}, {1200, "1.200"}, {0.000833, "0,000833"}, {1250.1234567, "1.250,123457"}, {1, "1"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(fmtCotizacionCampo(c.x), c.esperado) << c.x;
    EXPECT_DOUBLE_EQ(parseMonto(fmtCotizacionCampo(c.x)), redondearMitadArriba(c.x, 6)) << "ida y vuelta " << c.x;
  }
}

// Stored text follows another rule than typed text: in "1.500" the lone point is a decimal mark,
// giving 1.5, where parseMonto gives 1500. Once a comma or "$" is present the points group
// thousands again, and the sign is kept.
TEST(Montos, MontoDeTextoGuardado) {
  struct Caso {
    const char* texto;
    double esperado;
  } casos[] = {
      {"1500.5", 1500.5}, {"1.500", 1.5}, {"1.500,50", 1500.5}, {"$ -1.500", -1500}, {"-2,5", -2.5},
      {"mil", 0},         {"", 0},        {" 42 ", 42},
  };
  for (const auto& c : casos) EXPECT_DOUBLE_EQ(montoDeTexto(c.texto), c.esperado) << c.texto;
}

}  // namespace
}  // namespace cofrelia::modelo
