// Whole statements through the built-in reader: the four layouts of
// resumenes/ with their exact rows, sums, verdicts and obligations; printed
// totals; the obligation's shapes; and the traps where every misreading must
// end "baja".
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/import/parser_resumen.h"
#include "comun/resumenes.h"

namespace cofrelia::importacion {
namespace {

using pruebas::leerFixture;

// "fecha|concepto|monto|signo|cuota" per item, one per line.
std::string filas(const std::vector<ItemConsumo>& v) {
  // Rows keep the vector's order and each ends in a newline, so one string comparison pins count,
  // order and fields together, and an empty list prints as the empty string.
  std::string r;
  for (const auto& it : v) {
    // The amount is printed without its sign, which has its own column: a refund of 5.000,00 comes
    // out as "5000.00|-1". Without an installment the last column stays empty and the row ends in
    // "|".
    char monto[32];
    std::snprintf(monto, sizeof monto, "%.2f", it.monto());
    r += it.fecha + "|" + it.concepto + "|" + monto + "|" + std::to_string(it.signo) + "|" +
         (it.cuota ? std::to_string(it.cuota->nro) + "/" + std::to_string(it.cuota->de) : "") + "\n";
  }
  return r;
}

// Amounts are printed as whole cents and an absent field as "null", so a value that was not found
// cannot pass for a zero.
std::string obligacion(const Obligacion& o) {
  auto c = [](std::optional<std::int64_t> v) { return v ? std::to_string(*v) : std::string("null"); };
  return "total=" + c(o.total) + " ext=" + c(o.totalExt) + " min=" + c(o.minimo) +
         " cierre=" + o.cierre.value_or("null") + " venc=" + o.vencimiento.value_or("null");
}

TEST(ResumenVisa, FilasSumaYObligacion) {
  auto r = extraerResumen(leerFixture("visa.txt"), "2026-06-15");
  // Only peso purchases land here. The installment is split off into its own field, so the
  // merchant name comes back without it.
  EXPECT_EQ(filas(r.consumos),
            "2026-05-05|SUPERMERCADO DIA 1234|45210.33|1|\n"
            "2026-05-08|FARMACIA DEL PUEBLO|12800.00|1|\n"
            "2026-05-12|NAFTA YPF ACA 221|38450.77|1|\n"
            "2026-05-14|MERCADOLIBRE|21666.67|1|3/6\n"
            "2026-05-18|GARBARINO|15000.00|1|6/12\n");
  EXPECT_EQ(filas(r.consumosUSD),
            "2026-05-20|NETFLIX.COM USD|12.99|1|\n"
            "2026-05-22|AMAZON PRIME U S|22.51|1|\n");
  // Discarded rows are kept with their sign rather than dropped: previous balance, payment, peso
  // refund, taxes. None of them may enter the sum below.
  EXPECT_EQ(filas(r.descartados),
            "2026-04-28|SALDO ANTERIOR|198300.00|1|\n"
            "2026-05-02|SU PAGO EN PESOS|198300.00|-1|\n"
            "2026-05-23|DEVOLUCION ZARA|5000.00|-1|\n"
            "2026-05-28|DB IVA 21%|1120.00|1|\n"
            "2026-05-28|PERCEPCION RG 5617 30%|3300.00|1|\n"
            "2026-05-28|IMPUESTO DE SELLOS|480.00|1|\n");
  // In cents: 45.210,33 + 12.800,00 + 38.450,77 + 21.666,67 + 15.000,00 = 133.127,77. The dollar
  // rows and the 5.000,00 refund are left out, and the printed total agrees to the cent.
  EXPECT_EQ(r.validacion.suma, 13312777);
  EXPECT_EQ(r.validacion.totalImpreso, 13312777);
  EXPECT_EQ(r.validacion.dif, 0);
  EXPECT_EQ(r.validacion.motivo, "reconcilia");
  EXPECT_EQ(r.validacion.confianza, "alta");
  // The obligation's total, 231.545,10, is a different figure from the sum of purchases, so the
  // two must not be checked against each other. The dollar total does match its rows: 12,99 +
  // 22,51 = 35,50.
  EXPECT_EQ(obligacion(r.obligacion),
            "total=23154510 ext=3550 min=2315000 cierre=2026-05-28 venc=2026-06-09");
}

TEST(ResumenMastercard, DiaPrimeroNotaDeCambioYValoresBajoElEncabezado) {
  auto r = extraerResumen(leerFixture("mastercard.txt"), "2026-06-15");
  EXPECT_EQ(filas(r.consumos),
            "2026-05-03|COTO SUC 45|87450.20|1|\n"
            "2026-05-08|AIRBNB HMQ TC|950.00|1|\n"
            "2026-05-15|FRAVEGA|24999.00|1|3/12\n");
  EXPECT_EQ(filas(r.consumosUSD), "2026-05-21|STEAM GAMES USD|10.99|1|\n");
  // A payment in dollars is no refund.
  EXPECT_EQ(filas(r.descartados),
            "2026-04-28|Saldo anterior|310000.00|1|\n"
            "2026-05-02|Su pago en pesos|310000.00|-1|\n"
            "2026-05-24|SU PAGO EN DOLARES U S|50.00|-1|\n");
  // 87.450,20 + 950,00 + 24.999,00 = 113.399,20; the dollar purchase is not part of it.
  EXPECT_EQ(r.validacion.suma, 11339920);
  EXPECT_EQ(r.validacion.confianza, "alta");
  EXPECT_EQ(obligacion(r.obligacion),
            "total=34502637 ext=null min=3577700 cierre=2026-05-28 venc=2026-06-08");
}

TEST(ResumenAmex, TotalArribaSegundaPasadaYFilaTNA) {
  auto r = extraerResumen(leerFixture("amex.txt"), "2026-06-15");
  // "19 May 26" and "23 May 26" read both ways; the lines only day-first can
  // read decide the statement's order.
  EXPECT_EQ(filas(r.consumos),
            "2026-05-02|LA ANONIMA SUPERMERC|21300.50|1|\n"
            "2026-05-10|HAVANNA|8000.00|1|3/6\n"
            "2026-05-19|MOVISTAR DEBITO|35000.00|1|\n");
  EXPECT_EQ(filas(r.consumosUSD), "2026-05-23|UBER TRIP HELP.UBER.COM U S|18.20|1|\n");
  // 21.300,50 + 8.000,00 + 35.000,00 = 64.300,50. In this layout the same figure is also the
  // obligation's total, and the single dollar row, 18,20, is its dollar total.
  EXPECT_EQ(r.validacion.suma, 6430050);
  EXPECT_EQ(r.validacion.motivo, "reconcilia");
  EXPECT_EQ(obligacion(r.obligacion),
            "total=6430050 ext=1820 min=643005 cierre=2026-05-27 venc=2026-06-08");
}

TEST(ResumenDosTitulares, ElTotalGeneralNoSeCuentaDosVeces) {
  auto r = extraerResumen(leerFixture("dos_titulares.txt"), "2026-06-15");
  EXPECT_EQ(r.consumos.size(), 4u);
  // The four purchases add up to 60.000,00. The printed total must come out as that same figure
  // even though the grand total repeats what the holders' totals already say.
  EXPECT_EQ(r.validacion.suma, 6000000);
  EXPECT_EQ(r.validacion.totalImpreso, 6000000);
  EXPECT_EQ(r.validacion.confianza, "alta");
  EXPECT_EQ(obligacion(r.obligacion), "total=6000000 ext=null min=null cierre=2026-05-28 venc=2026-06-09");
}

// Purchases of `montos` (cents text) on dated lines and the printed totals.
std::string resumen(std::initializer_list<const char*> montos, std::initializer_list<const char*> totales) {
  std::string t;
  // The first purchase is dated 11/05/26 and each one after it a day later, so up to 21 amounts
  // still give real May dates.
  int dia = 1;
  for (const char* m : montos) {
    t += std::to_string(10 + dia) + "/05/26  COMPRA " + std::to_string(dia) + "   " + m + "\n";
    ++dia;
  }
  // Totals follow the purchases, one line each in the order given. An empty list produces a
  // statement with no printed total.
  for (const char* tot : totales) t += "        TOTAL CONSUMOS  " + std::string(tot) + "\n";
  return t;
}

TEST(TotalesImpresos, Veredicto) {
  struct Caso {
    const char* nombre;
    std::string texto;
    // In cents, and nullopt when the statement prints no total, which is a different outcome from
    // a printed total of zero.
    std::optional<std::int64_t> totalImpreso;
    const char* motivo;
  } casos[] = {
      {"100, 200 y 300: el 300 repite los otros", resumen({"300,00"}, {"100,00", "200,00", "300,00"}), 30000,
       "reconcilia"},
      {"dos totales de 100 suman 200", resumen({"150,00", "50,00"}, {"100,00", "100,00"}), 20000, "reconcilia"},
      {"0,99 de diferencia es alta", resumen({"100,00"}, {"100,99"}), 10099, "reconcilia"},
      {"1,00 exacto es baja", resumen({"100,00"}, {"101,00"}), 10100, "no-reconcilia"},
      {"sin total impreso nunca es alta", resumen({"100,00"}, {}), std::nullopt, "sin-total-impreso"},
  };
  // With totals of 100, 200 and 300 the last equals the sum of the others and counts once, giving
  // 300 and not 600. Two totals of 100 are separate parts and give 200. The tolerance lies below
  // one peso: a gap of 99 cents reconciles, a gap of 100 does not.
  for (const auto& c : casos) {
    auto r = extraerResumen(c.texto, "2026-06-30");
    EXPECT_EQ(r.validacion.totalImpreso, c.totalImpreso) << c.nombre;
    EXPECT_EQ(r.validacion.motivo, c.motivo) << c.nombre;
    // The expected confidence follows from the reason, since only "reconcilia" earns "alta" in
    // this table. The std::string makes the comparison one of text; two bare const char* would
    // compare addresses.
    EXPECT_EQ(r.validacion.confianza, std::string(c.motivo) == "reconcilia" ? "alta" : "baja") << c.nombre;
  }
}

TEST(Obligacion, Formas) {
  struct Caso {
    const char* nombre;
    const char* texto;
    // Written in the exact form obligacion() prints, so every case also states which fields must
    // stay absent.
    const char* esperado;
  } casos[] = {
      {"saldo actual en pesos y dólares", "Saldo actual: $ 345.026,37 u$s 12,50",
       "total=34502637 ext=1250 min=null cierre=null venc=null"},
      {"la misma cifra dos veces no es total en dólares", "SALDO ACTUAL $ 1.000,00 U$S 1.000,00",
       "total=100000 ext=null min=null cierre=null venc=null"},
      {"un cierre igual o posterior al vencimiento se descarta", "Cierre 10 Jun 26\nVencimiento 10 Jun 26",
       "total=null ext=null min=null cierre=null venc=2026-06-10"},
      {"valores dos líneas bajo el encabezado",
       "VENCIMIENTO: SALDO U$S PAGO MIN.$\n------\n08 Jun 26 345.026,37 0,00 35.777,00 0,00",
       "total=34502637 ext=null min=3577700 cierre=null venc=2026-06-08"},
      {"pago mínimo con otras palabras no cuenta", "pago mínimo de $ 500,00", "total=null ext=null min=null cierre=null venc=null"},
      {"total a pagar cuando no hay saldo actual", "TOTAL A PAGAR $ 9.999,99\nPago mínimo: 999,99",
       "total=999999 ext=null min=99999 cierre=null venc=null"},
      {"cierre debajo de su etiqueta", "CIERRE ACTUAL\n  1.000,00 24 Abr 26\n  28 May 26\nVENCIMIENTO 09 Jun 26",
       "total=null ext=null min=null cierre=2026-05-28 venc=2026-06-09"},
      {"un saldo negativo es un crédito, no un total", "SALDO ACTUAL $ 12.345,67-  U$S 10,00-\nPAGO MINIMO 1,00-",
       "total=null ext=null min=null cierre=null venc=null"},
      {"fecha imposible del cierre no es fecha", "Cierre 31 Feb 26\nVencimiento 09 Mar 26",
       "total=null ext=null min=null cierre=null venc=2026-03-09"},
  };
  // These texts are fragments without purchases, so they go straight to the obligation reader and
  // no sum or verdict is involved.
  for (const auto& c : casos) EXPECT_EQ(obligacion(extraerObligacion(c.texto)), c.esperado) << c.nombre;
}

TEST(OrdenDeFechas, UnOrdenPorResumen) {
  // Each date here has a second, year-first reading: "20 May 26" could be 2020-05-26. Alone under
  // this same closing date that line ends "fecha-ambigua" in Trampas; here its neighbours settle
  // the order for the whole statement.
  auto r = extraerResumen(
      "Cierre: 28 May 26\n"
      "08 May 26   A   100,00\n"
      "20 May 26   B   200,00\n"
      "28 May 26   C   300,00\n"
      "    TOTAL CONSUMOS 600,00\n",
      "2026-06-30");
  // An ASSERT, because the indexing below would run past the end if a row were missing.
  ASSERT_EQ(r.consumos.size(), 3u);
  EXPECT_EQ(r.consumos[0].fecha, "2026-05-08");
  EXPECT_EQ(r.consumos[1].fecha, "2026-05-20");
  EXPECT_EQ(r.consumos[2].fecha, "2026-05-28");
  EXPECT_EQ(r.validacion.confianza, "alta");
}

// Every misreading must end "baja".
TEST(Trampas, TodaLecturaDudosaTerminaBaja) {
  // In the cases with a date problem the printed total matches the readable lines, so the sums
  // alone would not reveal anything. The reason must then name the date, which shows that a
  // doubtful date outweighs a sum that reconciles.
  struct Caso {
    const char* nombre;
    const char* texto;
    const char* motivo;
  } casos[] = {
      {"falta una compra", "01/05/26 A 100,00\n02/05/26 B\n TOTAL CONSUMOS 250,00\n", "no-reconcilia"},
      {"una línea sin fecha", "01/05/26 A 100,00\n  B  150,00\n TOTAL CONSUMOS 250,00\n", "no-reconcilia"},
      {"los centavos se suman en enteros",
       "01/05/26 A 523.192,53\n02/05/26 B 580.850,13\n TOTAL CONSUMOS 1.104.043,66\n", "no-reconcilia"},
      {"fecha imposible en una línea en dólares",
       "01/05/26 A 100,00\n31/02/26 AMAZON U$S 10,00\n TOTAL CONSUMOS 100,00\n", "fecha-imposible"},
      {"29 de febrero de un año no bisiesto", "01/05/26 A 100,00\n29/02/25 B 5,00\n TOTAL CONSUMOS 100,00\n",
       "fecha-imposible"},
      {"día cero", "01/05/26 A 100,00\n00/05/26 B 5,00\n TOTAL CONSUMOS 100,00\n", "fecha-imposible"},
      {"45 Jul 26 no es fecha", "Cierre 28 May 26\n01/05/26 A 100,00\n45 Jul 26 B 5,00\n TOTAL CONSUMOS 100,00\n",
       "fecha-imposible"},
      {"día de continuación imposible",
       "30 Abr 26 A 100,00\n        31   004513 B 5,00\n TOTAL CONSUMOS 100,00\n", "fecha-imposible"},
      {"un resumen que mezcla órdenes de fecha",
       "Cierre 28 May 26\n26 May 05 A 100,00\n08 May 26 B 100,00\n TOTAL CONSUMOS 200,00\n", "fecha-ambigua"},
      {"una línea ambigua sin nada que decida",
       "Cierre 28 May 26\n20 May 26 A 100,00\n TOTAL CONSUMOS 100,00\n", "fecha-ambigua"},
      {"sin total impreso", "01/05/26 A 100,00\n", "sin-total-impreso"},
  };
  for (const auto& c : casos) {
    auto r = extraerResumen(c.texto, "2026-06-30");
    EXPECT_EQ(r.validacion.motivo, c.motivo) << c.nombre;
    EXPECT_EQ(r.validacion.confianza, "baja") << c.nombre;
    EXPECT_FALSE(r.validacion.ok) << c.nombre;
  }
  // Taken by position: index 2 is the case about cents, so a case inserted before it shifts this
  // check onto another text.
  auto centavos = extraerResumen(casos[2].texto, "2026-06-30");
  // 523.192,53 + 580.850,13 = 1.104.042,66 against a printed 1.104.043,66: exactly 100 cents, the
  // smallest gap that no longer reconciles. A rounding error in floating point could tip it to the
  // other side.
  EXPECT_EQ(centavos.validacion.dif, 100);
}

TEST(Clasificacion, DolaresYNegativos) {
  auto r = extraerResumen(
      "01/05/26 DEVOLUCION 34.340,00-\n"
      "02/05/26 REINTEGRO U$S 34,34-\n"
      "03/05/26 SALDO ANTERIOR U$S 10,00\n"
      "04/05/26 COMPRA 100,00\n"
      " TOTAL CONSUMOS 100,00\n",
      "2026-06-30");
  // The peso refund and the previous balance in dollars; the list follows the order of the text,
  // so the refund comes first.
  ASSERT_EQ(r.descartados.size(), 2u);
  EXPECT_EQ(r.descartados[0].signo, -1);
  ASSERT_EQ(r.consumosUSD.size(), 1u);  // a refund in dollars stays a credit
  EXPECT_EQ(r.consumosUSD[0].signo, -1);
  // The trailing minus goes to the sign alone and the cents stay positive.
  EXPECT_EQ(r.consumosUSD[0].centavos, 3434);
}

TEST(Resumen, TextoSinLineasFechadas) {
  auto r = extraerResumen("", "2026-06-30");
  EXPECT_TRUE(r.consumos.empty());
  EXPECT_EQ(r.validacion.motivo, "sin-total-impreso");
  // at() throws on a missing key, so these lines require the fields to be present and null, not
  // left out.
  auto j = aJson(r);
  EXPECT_TRUE(j.at("validacion").at("totalImpreso").is_null());
  EXPECT_TRUE(j.at("obligacion").at("total").is_null());
}

}  // namespace
}  // namespace cofrelia::importacion
