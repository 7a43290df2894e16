// Checks over template-read rows (blocking row, each warning's text in
// order, thresholds), the declared total, and duplicate flagging.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/import/filas.h"

namespace cofrelia::importacion {
namespace {

// Sets just the count of dated lines, the figure that the lost-rows warning compares with the
// number of parsed rows.
StatsParseo conFecha(int n) {
  StatsParseo s;
  s.lineas_con_fecha = n;
  return s;
}

// A household with pesos as base and dollars at 1000. Saved movements are passed in by the
// duplicate tests; the validation tests leave them empty.
json::object hogar(json::array movimientos = {}) {
  return json::object{{"monedas", json::array{json::object{{"codigo", "ARS"}, {"base", true}, {"simbolo", "$"}},
                                              json::object{{"codigo", "USD"}, {"cotizacionVsBase", 1000}}}},
                      {"movimientos", std::move(movimientos)}};
}

// The default date and concept match the record saved in UnoGuardadoDosFilas, so that test has to
// give just the amount.
MovParseado fila(double monto, std::string moneda = "ARS", std::string fecha = "2026-05-03",
                 std::string concepto = "COTO") {
  MovParseado m;
  m.fecha = std::move(fecha);
  m.concepto = std::move(concepto);
  m.monto = monto;
  m.moneda = std::move(moneda);
  return m;
}

// Drops the formatting so that whole warning lists can be compared as strings, which checks their
// order and number too.
std::vector<std::string> planos(const std::vector<modelo::TextoRico>& v) {
  std::vector<std::string> r;
  for (const auto& t : v) r.push_back(t.plano());
  return r;
}

// One hybrid row among good ones is enough to block, and it yields a single message. The currency
// given for the template is a plain ARS, so the row alone is the cause.
TEST(ValidarMovsParseados, FilaHibridaBloquea) {
  auto r = validarMovsParseados({fila(100), fila(200, "ars/usd")}, {}, "ARS", "", hogar());
  ASSERT_EQ(r.bloqueantes.size(), 1u);
  EXPECT_EQ(r.bloqueantes[0].plano(),
            "Moneda híbrida en alguna fila (ej: \"ARS/USD\"). Esto no debería pasar después de la normalización. "
            "Avisanos para revisar el parser.");
  EXPECT_EQ(r.bloqueantes[0].parrafos()[0].tramos[0].negrita, true);
}

TEST(ValidarMovsParseados, CadaAvisoConSuTextoYEnOrden) {
  std::vector<MovParseado> movs;
  for (int i = 0; i < 6; ++i) movs.push_back(fila(50));  // 300 in all, six of them below 100
  // The currency is passed with spaces, yet the warning quotes it trimmed. It belongs to the
  // template and the rows are in ARS, so it warns instead of blocking. The other figures are (1000
  // - 300) / 1000 = 70 % and 6 of 12 = 50 %.
  auto r = validarMovsParseados(movs, conFecha(12), " ars/usd ", "TOTAL A PAGAR $ 1.000,00", hogar());
  EXPECT_TRUE(r.bloqueantes.empty());
  EXPECT_EQ(planos(r.warnings),
            (std::vector<std::string>{
                "La plantilla del banco devuelve moneda híbrida (\"ars/usd\"). Procesamos todas las filas con tu "
                "moneda principal (ARS). Si tu PDF tenía consumos en otra moneda (típicamente USD), corregilos fila "
                "por fila con el dropdown de Moneda. Para evitar esto en el futuro, regenerá la plantilla pidiéndole "
                "al asistente la \"currency\" por columna.",
                "La suma de filas parseadas no cuadra con el total del PDF. Parser: $300. PDF declara: $1.000. "
                "Diferencia: 70.0%. Puede ser por cargos, impuestos o cuotas no detectadas.",
                "Posibles filas perdidas. El parser vio 12 líneas con fecha pero solo logró extraer 6 consumos (50%). "
                "Revisá el PDF original para confirmar qué faltó.",
                "Importes sospechosamente chicos. 6 de 6 consumos tienen monto menor a $100. Si los importes reales "
                "son mayores, puede que el parser haya truncado los miles. Revisá las filas."}));
}

// Three rows from nine dated lines is 33 %, a worse ratio than the 50 % that warns in the test
// before, yet nothing is said because there are too few lines to judge. The same holds for four
// small rows.
TEST(ValidarMovsParseados, Umbrales) {
  std::vector<MovParseado> tres = {fila(50), fila(50), fila(50)};
  EXPECT_TRUE(validarMovsParseados(tres, conFecha(9), "ARS", "", hogar()).warnings.empty())
      << "9 líneas con fecha y 3 filas: menos de 10 líneas";
  std::vector<MovParseado> cuatro = {fila(5), fila(5), fila(5), fila(5)};
  EXPECT_TRUE(validarMovsParseados(cuatro, {}, "ARS", "", hogar()).warnings.empty()) << "4 filas chicas: menos de 5";
  // Within 5 % of the declared total, and no base currency: "?".
  auto r = validarMovsParseados({fila(960)}, {}, "MIXED", "Total a pagar: 1.000,00", json::object{});
  // 960 against 1000 is 4 % off, so the total adds no warning and the one left is about the MIXED
  // currency.
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_NE(r.warnings[0].plano().find("moneda principal (?)"), std::string::npos);
}

// The order of the labels decides, not their place in the text: "Total a pagar" wins over an
// earlier "Saldo actual". Its words may be split by a line break, a zero amount falls through to
// the next label, and a number without a label gives no total.
TEST(ExtraerTotalDeclarado, EtiquetasEnOrden) {
  EXPECT_EQ(extraerTotalDeclarado("Saldo actual $ 5,00\nTotal  a\npagar: $ 1.234,56"), 1234.56);
  EXPECT_EQ(extraerTotalDeclarado("TOTAL DUE 99.50"), 99.5);
  EXPECT_EQ(extraerTotalDeclarado("Total a pagar $ 0,00\nNuevo saldo 700"), 700);
  EXPECT_EQ(extraerTotalDeclarado("sin etiquetas 1.000,00"), std::nullopt);
}

TEST(MarcarDuplicados, UnoGuardadoDosFilas) {
  json::array guardados{json::object{{"fecha", "2026-05-03"}, {"concepto", " Coto "}, {"monto", 1500}}};
  // A saved record accounts for one row, so the second identical purchase stays new. In pesos
  // 1500.4 matches the saved 1500, and the concept matches despite its case and outer spaces.
  auto r = _marcarDuplicados({fila(1500.4), fila(1500.4)}, hogar(guardados));
  ASSERT_EQ(r.size(), 2u);
  EXPECT_TRUE(r[0].dup);
  EXPECT_FALSE(r[1].dup);
}

TEST(MarcarDuplicados, FilaExtranjeraContraSuMonedaOriginal) {
  json::array guardados{json::object{{"fecha", "2026-05-20"}, {"concepto", "NETFLIX"}, {"monto", 35500},
                                     {"monedaOrig", "USD"}, {"montoOrig", 35.5}}};
  // The dollar rows are compared with montoOrig to the cent and the peso row with monto. The first
  // and third rows both match the single saved record, so a match in dollars does not use up the
  // one in pesos.
  auto r = _marcarDuplicados({fila(35.5, "USD", "2026-05-20", "netflix"), fila(35.9, "USD", "2026-05-20", "netflix"),
                              fila(35500, "ARS", "2026-05-20", "netflix")},
                             hogar(guardados));
  EXPECT_TRUE(r[0].dup);
  EXPECT_FALSE(r[1].dup) << "otros centavos, otra compra";
  EXPECT_TRUE(r[2].dup) << "una fila en pesos compara con el monto guardado en pesos";
}

// Summary amounts are whole cents and rows hold units: 2166667 becomes 21666.67. The sign -1
// becomes "credito", the installment pair becomes "3/6", and dollar rows follow the peso rows.
TEST(FilasDeResumen, PesosYDolaresConSignoYCuotas) {
  ResultadoResumen res;
  res.consumos.push_back({"2026-05-14", "MERCADOLIBRE", 2166667, 1, Cuota{3, 6}, "ARS"});
  res.consumosUSD.push_back({"2026-05-20", "REINTEGRO", 1299, -1, std::nullopt, "USD"});
  auto f = filasDeResumen(res);
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].cuotas, "3/6");
  EXPECT_DOUBLE_EQ(f[0].monto, 21666.67);
  EXPECT_EQ(f[1].signo, "credito");
  EXPECT_EQ(f[1].conceptoRaw, "");
  // The trip through JSON must keep currency and sign, or a dollar refund would come back as a
  // peso purchase.
  auto vuelta = movParseadoDe(aJson(f[1]));
  EXPECT_EQ(vuelta.moneda, "USD");
  EXPECT_EQ(vuelta.signo, "credito");
}

}  // namespace
}  // namespace cofrelia::importacion
