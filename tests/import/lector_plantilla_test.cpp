// The template reader as tables of one statement line → the row it gives
// (or none), with the template's keys that steer it; amounts, month words,
// row currency, table start and the counts.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <cmath>

#include "app/import/lector_plantilla.h"

namespace cofrelia::importacion {
namespace {

namespace json = boost::json;

// Fixed reference date handed to the reader in place of the clock. Expected years hang on it:
// against 2026-06-10, "5 Jun" stays in 2026 while "20 Dic" falls back to 2025, so moving this date
// changes the results of several cases.
constexpr const char* kHoy = "2026-06-10";

// Builds the template by splicing raw JSON text, so a non-empty extra must be complete root-level
// members ending in a comma, such as "country":"us", or json::parse throws.
json::value plantilla(const char* extra = "") {
  std::string t = std::string(R"({"currency_detected":"ARS",)") + extra +
                  R"("transaction_table_schema":{"date_column_patterns":["DD/MM/YYYY"],"amount_column_patterns":["x"]}})";
  return json::parse(t);
}

// Splices at two levels: esquemaExtra lands inside transaction_table_schema and raiz at the root,
// each needing its own trailing comma when not empty. No currency_detected is set here, so the row
// currency has to come from the base argument of the call.
json::value conEsquema(const char* esquemaExtra, const char* raiz = "") {
  std::string t = std::string("{") + raiz + R"("transaction_table_schema":{)" + esquemaExtra +
                  R"("date_column_patterns":["DD/MM/YYYY"],"amount_column_patterns":["x"]}})";
  return json::parse(t);
}

// Filled by position, so the field order is part of every table row. The defaults describe a plain
// debit without instalments or reference; a case with a null fecha leaves them unread.
struct CasoLinea {
  const char* nombre;
  std::string texto;
  json::value plantilla;
  const char* fecha;  // nullptr: no row
  const char* concepto = "";
  double monto = 0;
  const char* signo = "debito";
  const char* cuotas = "";
  const char* referencia = "";
};

TEST(LectorPlantilla, UnaLineaPorCaso) {
  // The trickiest rows are the two-digit dates with a month word. "21 May 26" is first tried as
  // 2021-05-26, which is past, and kept; "28 May 26" would be 2028, after kHoy, so it becomes
  // 2026-05-28. With "3 May 26" the single digit is taken as the day, not a year. Instalments
  // depend on their label: "Cuota 5 de 40" gives 5/40, but a bare "3/40" stays in the concept.
  const CasoLinea casos[] = {
      {"fecha, concepto e importe", "21/05/2026 SUPERMERCADO DIA 1.234,56", plantilla(), "2026-05-21",
       "SUPERMERCADO DIA", 1234.56},
      {"fecha de EE.UU. con país US", "05/21/2026 SUPERMERCADO DIA 1.234,56", plantilla(R"("country":"us",)"),
       "2026-05-21", "SUPERMERCADO DIA", 1234.56},
      {"el mismo orden con país AR no es fecha", "05/21/2026 SUPERMERCADO DIA 1.234,56",
       plantilla(R"("country":"AR",)"), nullptr},
      {"año primero con nombre de mes", "26 Mayo 21 COMPRA 500,00", plantilla(), "2026-05-21", "COMPRA", 500},
      {"año primero gana si no es futuro", "21 May 26 COMPRA 500,00", plantilla(), "2021-05-26", "COMPRA", 500},
      {"año primero en el futuro cae al día primero", "28 May 26 COMPRA 500,00", plantilla(), "2026-05-28", "COMPRA",
       500},
      {"día de un dígito con mes y año", "3 May 26 COMPRA 500,00", plantilla(), "2026-05-03", "COMPRA", 500},
      {"fecha ISO", "2026-05-04 NETFLIX 8152,09", plantilla(), "2026-05-04", "NETFLIX", 8152.09},
      {"año de dos dígitos", "04.05.26 KIOSCO 1.234", plantilla(), "2026-05-04", "KIOSCO", 1234},
      {"crédito con guion final", "21/05/2026 SU PAGO 34.340,00-", plantilla(), "2026-05-21", "SU PAGO", 34340,
       "credito"},
      {"crédito con CR", "21/05/2026 DEVOLUCION 1.234,56 CR", plantilla(), "2026-05-21", "DEVOLUCION", 1234.56,
       "credito"},
      {"signo adelante y símbolo", "21/05/2026 AJUSTE -$ 150,00", plantilla(), "2026-05-21", "AJUSTE", 150, "credito"},
      {"importe cero no es fila", "21/05/2026 BONIFICACION 0,00", plantilla(), nullptr},
      {"cierre con fecha al final no es fila", "CIERRE 21/05/2026", plantilla(), nullptr},
      {"31 de febrero no es fecha", "31/02/2026 COMPRA 500,00", plantilla(), nullptr},
      {"comprobante al principio", "21/05/2026 685064 * ASERRADERO 2.000,00", plantilla(), "2026-05-21", "ASERRADERO",
       2000, "debito", "", "685064"},
      {"comprobante largo y corto al final", "21/05/2026 * ENERSA 000000007489521 000001 3.000,00", plantilla(),
       "2026-05-21", "ENERSA", 3000, "debito", "", "000000007489521"},
      {"comprobante largo al final", "21/05/2026 K IPLAN NETWORKS 000000013379501 000001 10,50", plantilla(),
       "2026-05-21", "K IPLAN NETWORKS", 10.5, "debito", "", "000000013379501"},
      {"cuota etiquetada C.03/06", "21/05/2026 TIENDA C.03/06 10.000,00", plantilla(), "2026-05-21", "TIENDA", 10000,
       "debito", "3/6"},
      {"Cuota 03 de 06 sale del concepto", "21/05/2026 HELADERA Cuota 03 de 06 MARZO 5.000,00", plantilla(),
       "2026-05-21", "HELADERA MARZO", 5000, "debito", "3/6"},
      {"etiquetada acepta cualquier número", "21/05/2026 AUTO Cuota 5 de 40 5.000,00", plantilla(), "2026-05-21",
       "AUTO", 5000, "debito", "5/40"},
      {"libre 3/40 no es cuota", "21/05/2026 AUTO 3/40 5.000,00", plantilla(), "2026-05-21", "AUTO 3/40", 5000},
      {"libre 2/3 es cuota", "21/05/2026 ZAPAS 2/3 5.000,00", plantilla(), "2026-05-21", "ZAPAS", 5000, "debito",
       "2/3"},
      {"échéance con acentos", "21/05/2026 MEUBLE échéance 2 de 4 80,00", plantilla(), "2026-05-21", "MEUBLE", 80,
       "debito", "2/4"},
      {"concepto vacío tras limpiar no es fila", "21/05/2026 12345678 500,00", plantilla(), nullptr},
  };
  for (const auto& c : casos) {
    auto r = parsearConPlantilla(c.texto, c.plantilla, "ARS", kHoy);
    if (!c.fecha) {
      // The message calls front() on a vector expected to be empty. That holds because gtest
      // evaluates the streamed operands only when the check fails, which here means there is at
      // least one row.
      EXPECT_TRUE(r.movimientos.empty()) << c.nombre << ": " << r.movimientos.front().fecha;
      continue;
    }
    // ASSERT rather than EXPECT, since the next line indexes the first row. A failure ends the
    // whole test, so later cases in the table are not run.
    ASSERT_EQ(r.movimientos.size(), 1u) << c.nombre;
    const auto& m = r.movimientos[0];
    EXPECT_EQ(m.fecha, c.fecha) << c.nombre;
    EXPECT_EQ(m.concepto, c.concepto) << c.nombre;
    // The amount is stored without its sign, which travels in signo: "34.340,00-" gives 34340 and
    // "credito".
    EXPECT_DOUBLE_EQ(m.monto, c.monto) << c.nombre;
    EXPECT_EQ(m.signo, c.signo) << c.nombre;
    EXPECT_EQ(m.cuotas, c.cuotas) << c.nombre;
    EXPECT_EQ(m.referencia, c.referencia) << c.nombre;
    // The raw concept is the entire input line, date and amount included, not the concept before
    // cleaning.
    EXPECT_EQ(m.conceptoRaw, c.texto) << c.nombre;
    EXPECT_EQ(m.moneda, "ARS") << c.nombre;
  }
}

// Plan B reads what plan A reads, whatever shape the template names.
TEST(LectorPlantilla, FormasDelLectorGeneral) {
  // Names a single date shape on purpose: rows such as "3/5/26" and "14.03.25" must still be read
  // although the template doesn't list them.
  json::value p = json::parse(
      R"({"currency_detected":"ARS","transaction_table_schema":{"date_column_patterns":["DD-MMM-YY"],)"
      R"("amount_column_patterns":["x"]}})");
  // Besides date shapes, the rows fix three choices. Parentheses around an amount mark a credit
  // with a positive figure. "U$S" on the line overrides the ARS of both template and base. "10/24"
  // and "09/25" could pass as instalments but also as month and year, and they stay in the concept
  // with no instalment.
  struct Caso {
    const char* texto;
    const char* fila;  // fecha|concepto|monto|moneda|signo|cuotas
  } casos[] = {
      {"14-Mar-25 CARREFOUR 1.234,56", "2025-03-14|CARREFOUR|1234.56|ARS|debito|"},
      {"14\u2212Mar\u221225 CARREFOUR 1.234,56", "2025-03-14|CARREFOUR|1234.56|ARS|debito|"},
      {"05 Diciem. 24 LIBRERIA 500,00", "2024-12-05|LIBRERIA|500.00|ARS|debito|"},
      {"3/5/26 KIOSCO 99,00", "2026-05-03|KIOSCO|99.00|ARS|debito|"},
      {"14.03.25 ZARA (1.234,56)", "2025-03-14|ZARA|1234.56|ARS|credito|"},
      {"14-Mar-25 STEAM U$S 12,99", "2025-03-14|STEAM|12.99|USD|debito|"},
      {"14-Mar-25 GARBARINO cta 02/06 10.000,00", "2025-03-14|GARBARINO|10000.00|ARS|debito|2/6"},
      {"14-Mar-25 PEDIDOSYA (3/6) 4.500,00", "2025-03-14|PEDIDOSYA|4500.00|ARS|debito|3/6"},
      {"14-Mar-25 NETSHOES 5 de 12 9.999,99", "2025-03-14|NETSHOES|9999.99|ARS|debito|5/12"},
      {"10-Oct-24 SUSCRIPCION 10/24 200,00", "2024-10-10|SUSCRIPCION 10/24|200.00|ARS|debito|"},
      {"10-Oct-24 SHOP 09/25 200,00", "2024-10-10|SHOP 09/25|200.00|ARS|debito|"},
  };
  for (const auto& c : casos) {
    auto r = parsearConPlantilla(c.texto, p, "ARS", kHoy);
    ASSERT_EQ(r.movimientos.size(), 1u) << c.texto;
    const auto& m = r.movimientos[0];
    char monto[32];
    std::snprintf(monto, sizeof monto, "%.2f", m.monto);
    // Joining six fields into one string makes a failure print the whole row. The amount is
    // compared as text rounded to two decimals, so 500 must appear as 500.00.
    EXPECT_EQ(m.fecha + "|" + m.concepto + "|" + monto + "|" + m.moneda + "|" + m.signo + "|" + m.cuotas, c.fila)
        << c.texto;
  }
}

TEST(LectorPlantilla, FechasQueDependenDeLaAnterior) {
  // A day alone takes the month of the last date; "DD MMM" takes its year,
  // and a day-and-month after today is last year's.
  auto p = conEsquema("", "");
  // Replaces the DD/MM/YYYY list set by conEsquema. The same shape in two letter cases checks that
  // matching ignores case and that each entry counts separately: 6 fixed + 2 = 8 below.
  p.as_object()["transaction_table_schema"].as_object()["date_column_patterns"] = json::array{"DD MMM", "dd mmm"};
  // Line order matters: "21    INTERESES" borrows May 2026 from the ALFA row above it.
  auto r = parsearConPlantilla(
      "21/05/2026 ALFA 100,00\n21    INTERESES 1.234,56\n5 Jun BETA 10,00\n20 Dic GAMMA 30,00", p, "ARS", kHoy);
  ASSERT_EQ(r.movimientos.size(), 4u);
  EXPECT_EQ(r.movimientos[1].fecha, "2026-05-21");
  EXPECT_EQ(r.movimientos[1].concepto, "INTERESES");
  EXPECT_EQ(r.movimientos[2].fecha, "2026-06-05");
  EXPECT_EQ(r.movimientos[3].fecha, "2025-12-20");
  EXPECT_EQ(r.stats.patrones_fecha_aplicados.size(), 8u);  // six fixed shapes and one per "DD MMM"
  EXPECT_NE(r.stats.patrones_fecha_aplicados.back().find(" (DMon)"), std::string::npos);

  // Without "DD MMM" in the template, "5 Jun" is no date; a day alone needs a previous date.
  auto sin = parsearConPlantilla("5 Jun BETA 10,00\n21    INTERESES 1.234,56", plantilla(), "ARS", kHoy);
  EXPECT_TRUE(sin.movimientos.empty());
  EXPECT_EQ(sin.stats.lineas_con_fecha, 0);
  // Amounts are counted independently of dates, so both lines count here although neither yields a
  // row.
  EXPECT_EQ(sin.stats.lineas_con_monto, 2);
}

TEST(LectorPlantilla, InicioDeTablaYConteos) {
  // Seven line breaks make eight lines, as blank lines and the empty piece after the last break
  // count too. The first line also carries a carriage return.
  const std::string texto =
      "BANCO EJEMPLO\r\n\nCierre 20/05/2026\nDETALLE DE CONSUMOS\n21/05/2026 ALFA 100,00\nSIN FECHA 50,00\n\n";
  // The title is written in a different letter case from the text, so the match has to ignore
  // case.
  auto p = conEsquema(R"("table_title_examples":["Detalle de consumos"],)");
  auto r = parsearConPlantilla(texto, p, "ARS", kHoy);
  ASSERT_EQ(r.movimientos.size(), 1u);
  EXPECT_TRUE(r.stats.inicio_tabla_detectado);
  EXPECT_EQ(r.stats.lineas_totales, 8);
  EXPECT_EQ(r.stats.lineas_con_fecha, 1);  // the closing line lies before the table
  EXPECT_EQ(r.stats.lineas_con_monto, 2);
  EXPECT_EQ(r.stats.lineas_con_ambos, 1);

  // A title that never appears means the table never starts: the reader gives no rows instead of
  // falling back to the whole text.
  auto nunca = parsearConPlantilla(texto, conEsquema(R"("table_title_examples":["Movimientos del mes"],)"), "ARS",
                                   kHoy);
  EXPECT_TRUE(nunca.movimientos.empty());
  EXPECT_FALSE(nunca.stats.inicio_tabla_detectado);
  EXPECT_EQ(nunca.stats.lineas_con_fecha, 0);

  // With no titles to look for, the table counts as started from the outset. The closing line is
  // then within reach, yet still gives no row because it has no amount.
  auto sinPistas = parsearConPlantilla(texto, plantilla(), "ARS", kHoy);
  EXPECT_TRUE(sinPistas.stats.inicio_tabla_detectado);
  EXPECT_EQ(sinPistas.movimientos.size(), 1u);
}

// Unlike the rows, this function returns a signed figure, negative for credits. The last separator
// decides the decimals: "1.234,56" and "1,234.56" are both 1234.56, while "1.234" is 1234 and
// "12,5" is 125, since a single digit after the comma isn't read as decimals.
TEST(LectorPlantilla, ImportesLeidos) {
  struct Caso {
    const char* texto;
    double valor;
    // Extra texts that turn the figure negative, as "DB" does with "500,00 DB".
    std::vector<std::string> marcas = {};
  };
  // 400 nines exceed the range of a double, so the conversion overflows. The string must outlive
  // casos, which keeps only its c_str() pointer.
  const std::string muyLargo(400, '9');
  const Caso casos[] = {
      {"8152,09", 8152.09},
      {"1.234", 1234},
      {"1.234,56", 1234.56},
      {"1,234.56", 1234.56},
      {" -$ 1.500,00", -1500},
      {"34.340,00-", -34340},
      {"1.234,56 cr", -1234.56},
      {"abc", 0},
      {"12,5", 125},
      {muyLargo.c_str(), 0},  // not finite
      {"500,00 DB", -500, {"DB"}},
      {"500,00", 500, {"", "0", " ,. "}},  // marks that would eat the figure are ignored
  };
  for (const auto& c : casos) EXPECT_DOUBLE_EQ(parseMontoStr(c.texto, c.marcas), c.valor) << c.texto;

  // A figure over the largest amount the product takes gives no row.
  auto r = parsearConPlantilla("21/05/2026 ENORME 99999999999999,00", plantilla(), "ARS", kHoy);
  EXPECT_TRUE(r.movimientos.empty());
}

TEST(LectorPlantilla, PalabrasDeMes) {
  // Matching ignores case and accents and accepts longer words that begin like a month, so
  // "Mayonesa" gives 5. A result of 0 means no month, and callers have to check for it.
  const std::pair<const char*, int> casos[] = {
      {"Sept.", 9}, {"Setiem", 9}, {"Marc", 3},  {"août", 8}, {"FÉVR", 2}, {"Dezember", 12},
      {"mrz", 3},   {"okt", 10},  {"juillet", 7}, {"xyz", 0}, {"", 0},     {"Mayonesa", 5},
  };
  for (const auto& [p, m] : casos) EXPECT_EQ(mesANumero(p), m) << p;
}

TEST(LectorPlantilla, MonedaDeLasFilas) {
  // A single known code in the template wins over the base, after trimming and upper-casing: " eur
  // " gives EUR. Mixtures and unrecognised words such as "MIXED" or "DOLAR" yield to the base,
  // here CLP and MXN.
  const struct {
    const char* currency;
    const char* base;
    const char* esperado;
  } casos[] = {
      {"USD", "ARS", "USD"},   {" eur ", "ARS", "EUR"},  {"ARS/USD", "ARS", "ARS"}, {"MIXED", "CLP", "CLP"},
      {"", "ARS", "ARS"},      {"ARS/USD", "", "ARS"},   {"USD/ARS", "", "USD"},    {"U$S", "ARS", "ARS"},
      {"DOLAR", "MXN", "MXN"}, {"varias", "", "ARS"},
  };
  for (const auto& c : casos) {
    json::value p = json::object{{"currency_detected", c.currency}};
    EXPECT_EQ(monedaDefaultParaFila(p, c.base), c.esperado) << c.currency;
  }
  // This template has no transaction_table_schema at all, so the date is read by the fixed shapes
  // alone.
  auto r = parsearConPlantilla("21/05/2026 AMAZON 19,99", json::parse(R"({"currency_detected":"USD"})"), "ARS", kHoy);
  ASSERT_EQ(r.movimientos.size(), 1u);
  EXPECT_EQ(r.movimientos[0].moneda, "USD");
}

TEST(LectorPlantilla, ConceptoCortadoEnOchentaCaracteres) {
  std::string largo;
  // Appended as a string because the letter takes two bytes in UTF-8 and doesn't fit in one char.
  // The 100 letters make 200 bytes; a cut at 80 bytes instead of 80 characters would leave just 40
  // letters.
  for (int i = 0; i < 100; ++i) largo += "ñ";
  auto r = parsearConPlantilla("21/05/2026 " + largo + " 10,00", plantilla(), "ARS", kHoy);
  ASSERT_EQ(r.movimientos.size(), 1u);
  EXPECT_EQ(r.movimientos[0].concepto.size(), 160u);  // 80 two-byte characters
}

TEST(LectorPlantilla, PlantillaQueNoEsObjetoLeeComoVacia) {
  // A JSON number has no keys, and as_object() on it would throw, so the reader has to check the
  // kind before looking anything up.
  auto r = parsearConPlantilla("21/05/2026 ALFA 100,00", json::value(42), "", kHoy);
  ASSERT_EQ(r.movimientos.size(), 1u);
  EXPECT_EQ(r.movimientos[0].moneda, "ARS");
  EXPECT_TRUE(r.stats.inicio_tabla_detectado);
}

}  // namespace
}  // namespace cofrelia::importacion
