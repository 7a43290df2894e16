// The year projection: chains at their latest amount on their cadence and
// until their cancellation, foreign layers, debts, the chip, the savings
// share, the insight, the memo, and the refinancing simulator.
#include <gtest/gtest.h>

#include "app/engines/proyeccion.h"
#include "app/model/fechas.h"
#include "mes_entorno.h"

using namespace cofrelia;
using namespace cofrelia::motores;
namespace json = boost::json;

namespace {

// Checks the year projection from recurring movements to the texts shown to the user. fijo writes
// one movement of a chain, dated the 5th of its month, with extra pasted at the end and so
// starting with a comma. calcularProyeccionAnual turns the chains and debts into one record per
// month, beginning with the active month, and the chip, savings and insight functions work on
// those records. Some tests therefore build the records by hand and need no application, and the
// refinancing simulator uses neither.
std::string fijo(const std::string& id, const std::string& tipo, double monto, const std::string& mes,
                const std::string& cadena, const std::string& extra = "") {
  return R"({"id":")" + id + R"(","tipo":")" + tipo + R"(","concepto":")" + id + R"(","monto":)" +
         std::to_string(static_cast<long long>(monto)) + R"(,"fecha":")" + mes + R"(-05","mes":")" + mes +
         R"(","categoria":"Casa","cuenta":"Efectivo","estado":"Pagado","recurrente":true,"cadenaId":")" + cadena +
         "\"" + extra + "}";
}

class Proyeccion : public pruebas::EntornoMotores {
 protected:
  // Calls the calculation itself; the memo sits in proyeccionAnual and has its own test.
  std::vector<MesProyeccionAnual> proy(int n) { return calcularProyeccionAnual(app, n); }
};

// The three movements share chain c1, so each projected month holds 120, the latest amount, and
// not their sum of 320. The margin is 1000 - 120 = 880. Months count from 0, so mes 5 is June.
TEST_F(Proyeccion, CadenaCuentaSuUltimoMontoSoloUnaVezPorMes) {
  cargar(R"("movimientos":[)" + fijo("a", "Gasto", 100, "2026-04", "c1") + "," + fijo("b", "Gasto", 100, "2026-05", "c1") +
             "," + fijo("c", "Gasto", 120, "2026-06", "c1") + "," + fijo("s", "Ingreso", 1000, "2026-06", "c2") + "]",
         "2026-06");
  const auto p = proy(3);
  ASSERT_EQ(p.size(), 3u);
  for (const auto& m : p) {
    EXPECT_EQ(m.fijo, 120);
    EXPECT_EQ(m.fijoPesos, 120);
    EXPECT_EQ(m.ingreso, 1000);
    EXPECT_EQ(m.gasto, 120);
    EXPECT_EQ(m.margen, 880);
  }
  EXPECT_EQ(p[0].anio, 2026);
  EXPECT_EQ(p[0].mes, 5);
}

// Index 0 is April: 300 + 50 = 350. The quarterly chain returns at index 3, July. June, index 2,
// is already 0 because the cancellation month itself no longer counts.
TEST_F(Proyeccion, CadenciaCancelacionYPagosDeTarjeta) {
  cargar(R"("movimientos":[)" + fijo("t", "Gasto", 300, "2026-04", "trim", R"(,"frecuenciaMeses":3)") + "," +
             fijo("g", "Gasto", 50, "2026-04", "gym") + "," + fijo("p", "Pago de tarjeta", 9999, "2026-04", "pago") +
             R"(],"cadenasCanceladas":[{"cadenaId":"gym","mesCancelacion":"2026-06"}])",
         "2026-04");
  const auto p = proy(5);
  // Every three months from April; the gym until its cancellation month; the card payment never.
  const double esperado[] = {350, 50, 0, 300, 0};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(p[i].fijo, esperado[i]) << "mes " << i;
}

// A monedaOrig is enough to put a movement in a foreign layer, even without montoOrig or tc. The
// layers hold amounts in the base currency, so USD shows 50000 and not 50, and the total is 7 ×
// 1000 + 50000 = 57000.
TEST_F(Proyeccion, MonedaExtranjeraEnSuCapaYColoresQueCiclan) {
  std::string movs;
  const char* codigos[] = {"AAA", "BBB", "CCC", "DDD", "EEE", "FFF", "GGG"};
  for (int i = 0; i < 7; ++i)
    movs += (i ? "," : "") + fijo(std::string("x") + codigos[i], "Gasto", 1000, "2026-04", std::string("k") + codigos[i],
                                 std::string(R"(,"monedaOrig":")") + codigos[i] + "\"");
  movs += "," + fijo("usd", "Gasto", 50000, "2026-04", "cu", R"(,"monedaOrig":"USD","montoOrig":50,"tc":1000)");
  cargar(R"("movimientos":[)" + movs + "]", "2026-04");
  const auto m = proy(1)[0];
  EXPECT_EQ(m.fijo, 57000);
  EXPECT_EQ(m.fijoTC, 57000);
  EXPECT_EQ(m.fijoPesos, 0);
  EXPECT_EQ(m.fijosPorMonExt.at("USD"), 50000);
  const auto capas = listaFijosExt(m);
  ASSERT_EQ(capas.size(), 8u);
  EXPECT_EQ(capas[0].cod, "AAA");
  EXPECT_EQ(capas[0].color, "#3F7A68");
  EXPECT_EQ(capas[6].cod, "GGG");
  EXPECT_EQ(capas[6].color, "#3F7A68");  // the seventh takes the first colour again
  EXPECT_EQ(capas[7].cod, "USD");
  EXPECT_EQ(capas[7].monto, 50000);
}

// The debt starts in May, so April carries none of it and May's margin is 500000 - 10000 = 490000.
// The comparisons with a are between pointers: the same number of months gives the same result
// object until tocar() is called, and another number of months gives a different one.
TEST_F(Proyeccion, DeudasEnElGastoYMemoPorRevision) {
  cargar(R"("movimientos":[)" + fijo("s", "Ingreso", 500000, "2026-04", "c") +
             R"(],"deudas":[{"id":"d","nombre":"P","capital":100000,"cuotaMensual":10000,"plazoMeses":2,"inicio":"2026-05-01"}])",
         "2026-04");
  auto a = proyeccionAnual(app, 3);
  EXPECT_EQ((*a)[0].deudas, 0);
  EXPECT_EQ((*a)[1].deudas, 10000);
  EXPECT_EQ((*a)[1].margen, 490000);
  EXPECT_EQ(proyeccionAnual(app, 3), a);
  EXPECT_NE(proyeccionAnual(app, 6), a);
  app.tocar();
  EXPECT_NE(proyeccionAnual(app, 3), a);
}

// The level follows the rounded percentage: 59.5 becomes 60 and warns, 59.4999 becomes 59 and does
// not. The closing text compares the raw amounts, so 1004000 shows 100% and still says that more
// goes out than comes in.
TEST(ProyeccionChip, NivelesYMasDeLoQueEntra) {
  struct Caso {
    double gasto;
    int pct;
    const char* nivel;
    const char* texto;
  };
  const Caso casos[] = {
      {595000, 60, "warn", "de tu ingreso comprometido este mes. Te queda margen, pero corto."},
      {594999, 59, "ok", "de tu ingreso comprometido este mes. Tenés margen para ahorrar o absorber un imprevisto."},
      {800000, 80, "alert", "de tu ingreso comprometido este mes. Casi sin margen libre."},
      {1000000, 100, "alert", "de tu ingreso comprometido este mes. Casi sin margen libre."},
      {1004000, 100, "alert", "de tu ingreso comprometido — más de lo que entra este mes."},
      {1010000, 101, "alert", "de tu ingreso comprometido — más de lo que entra este mes."},
  };
  for (const auto& c : casos) {
    MesProyeccionAnual m;
    m.ingreso = 1000000;
    m.gasto = c.gasto;
    auto chip = chipComprometido({m});
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->pct, c.pct) << c.gasto;
    EXPECT_EQ(chip->nivel, c.nivel) << c.gasto;
    EXPECT_EQ(chip->texto, c.texto) << c.gasto;
  }
  // A month without income gives no percentage to show, so there is no chip.
  EXPECT_FALSE(chipComprometido({MesProyeccionAnual{}}));
}

TEST(ProyeccionAhorro, RedondeoSobreValoresCorregidos) {
  std::vector<MesProyeccionAnual> p(6);
  for (auto& m : p) {
    m.ingreso = 300000;
    m.fijo = m.gasto = 200000;
    m.margen = 100000;
  }
  p[5].margen = -50000;  // a month in deficit adds nothing
  p[4].margen = 200000;
  // The margins add up to 4 × 100000 + 200000 = 600000, and 57% of that is 342000, or 57000 over
  // six months. Since 0.57 has no exact binary form, the result has to be rounded to land on whole
  // amounts.
  const auto a = ahorroAnual(p, 57);
  EXPECT_EQ(a.anio, 342000);
  EXPECT_EQ(a.porMes, 57000);
  EXPECT_EQ(ahorroAnual(p, 0).anio, 0);
  EXPECT_EQ(ahorroAnual({}, 30).porMes, 0);

  MesProyeccionAnual m;
  m.anio = 2026;
  m.mes = 6;
  m.ingreso = 300000;
  m.fijo = 200000;
  // The projects are taken off before the percentage: 300000 - 200000 - 40000 = 60000, and 30% is
  // 18000. With fijo at 350000 the same sum is -90000, reported as a positive deficit. Month 6
  // reads as Julio because months count from 0.
  auto am = ahorroDelMes(m, 30, 40000);
  EXPECT_EQ(am.tipo, AhorroMes::Tipo::margen);
  EXPECT_EQ(am.proyectos, 40000);
  EXPECT_EQ(am.monto, 18000);
  EXPECT_EQ(am.ayuda, "Ahorro del 30% sobre el margen libre en Julio 2026");
  m.fijo = 350000;
  am = ahorroDelMes(m, 30, 40000);
  EXPECT_EQ(am.tipo, AhorroMes::Tipo::deficit);
  EXPECT_EQ(am.monto, 90000);
  // A share of 0 gives nada even though fijo still exceeds the income.
  EXPECT_EQ(ahorroDelMes(m, 0, 0).tipo, AhorroMes::Tipo::nada);
}

// Tío has no term and Banco's two instalments ended in February, before the reference month, so
// both capitals are due in full: 500000 + 100000. They stay out of the monthly expense, which
// keeps the margin at 100000 - 150000 = -50000. Both months tie and the first is named. The
// average rate uses Banco's 40 alone, as Tío has none.
TEST_F(Proyeccion, BannerEInsight) {
  cargar(R"("movimientos":[)" + fijo("s", "Ingreso", 100000, "2026-04", "c") + "," +
             fijo("g", "Gasto", 150000, "2026-04", "g") +
             R"(],"deudas":[{"id":"d1","nombre":"Tío","capital":500000,"plazoMeses":0},
               {"id":"d2","nombre":"Banco","capital":100000,"cuotaMensual":10000,"plazoMeses":2,"inicio":"2026-01-01","tea":40}])",
         "2026-04");
  const auto ref = modelo::indiceMes("2026-04");
  const auto b = bannerDeudaExigible(app.datos(), ref);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->titulo, "Deuda exigible");
  EXPECT_EQ(b->monto, 600000);
  EXPECT_EQ(b->ayuda,
            "Tío $500.000 · Banco $100.000 (plazo vencido) — no se reparte mes a mes (si ya la pagaste, marcala saldada "
            "en Mis deudas).");
  const auto p = proy(2);
  EXPECT_EQ(insightAnual(app.datos(), ref, p).plano(),
            "En los próximos 2 meses hay 2 donde el gasto comprometido supera al ingreso. El más ajustado es abril, con "
            "-$50.000. Hoy debés $600.000 en total. La última cuota cae en Febrero 2026. De eso, $500.000 es deuda sin "
            "plan de cuotas (no se reparte mes a mes). La TEA promedio de tus préstamos es 40,0%.");
}

TEST_F(Proyeccion, InsightSinIngresosYSinNada) {
  cargar(R"("movimientos":[)" + fijo("g", "Gasto", 150000, "2026-04", "g") + "]", "2026-04");
  const auto ref = modelo::indiceMes("2026-04");
  EXPECT_EQ(insightAnual(app.datos(), ref, proy(6)).plano(),
            "Todavía no tenés ingresos cargados como fijos. Cargá tu sueldo (o lo que cobrás todos los meses) marcando "
            "\"se repite todos los meses\" para que aparezca la línea de ingreso y podamos calcular el margen libre. "
            "Sin cuotas ni deudas activas sobre estos meses.");
  cargar("", "2026-04");
  EXPECT_FALSE(bannerDeudaExigible(app.datos(), ref));
  // rfind with position 0 can match only at the start, so this checks the opening words and leaves
  // the rest of the text free.
  EXPECT_EQ(insightAnual(app.datos(), ref, proy(6)).plano().rfind("Todavía no hay nada para proyectar.", 0), 0u);
}

// The rate is per month: three payments at 8% are 465640 each. The extra cost comes from the
// unrounded payment, which is why it is 196921 and not 3 × 465640 - 1200000 = 196920. A single
// payment costs nothing whatever the rate.
TEST(Simulador, PlanesNivelesYCasosLimite) {
  json::object datos;
  const auto s = simularRefinanciacion(datos, "1.200.000", "8");
  ASSERT_FALSE(s.vacia);
  ASSERT_EQ(s.planes.size(), 4u);
  struct Esperado {
    int n;
    double cuota, extra;
    int pct;
    const char* nivel;
  };
  const Esperado e[] = {{1, 1200000, 0, 0, "ok"},
                        {3, 465640, 196921, 16, "warn"},
                        {6, 259578, 357471, 30, "danger"},
                        {12, 159234, 710808, 59, "danger"}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(s.planes[i].n, e[i].n);
    EXPECT_EQ(s.planes[i].cuota, e[i].cuota) << e[i].n;
    EXPECT_EQ(s.planes[i].extra, e[i].extra) << e[i].n;
    EXPECT_EQ(s.planes[i].pct, e[i].pct) << e[i].n;
    EXPECT_EQ(s.planes[i].nivel, e[i].nivel) << e[i].n;
  }
  EXPECT_EQ(s.insight.plano(),
            "Pagar los $1.200.000 de una sola vez no tiene costo: cero interés. Pagarlo en 12 cuotas te suma $710.808 de "
            "interés (59% sobre la deuda). La cuota más baja alivia el mes, pero ese alivio tiene costo: elegí financiar "
            "en cuotas solo si pagar todo junto te deja sin colchón.");
  // Rate 0 with cents: no cost, level ok.
  const auto cero = simularRefinanciacion(datos, "12.964,01", "0");
  for (const auto& p : cero.planes) {
    EXPECT_EQ(p.extra, 0) << p.n;
    EXPECT_EQ(p.nivel, "ok") << p.n;
  }
  EXPECT_NE(cero.insight.plano().find("Con tasa 0%"), std::string::npos);
  // Such a small rate vanishes when added to 1 in a double, and the usual instalment formula would
  // then divide by zero. The plan has to come out as at rate 0: 1200 / 12 = 100.
  const auto tiny = simularRefinanciacion(datos, "1.200", "0,00000000000001");
  EXPECT_EQ(tiny.planes[3].cuota, 100);
  EXPECT_EQ(tiny.planes[3].extra, 0);
  const auto vacia = simularRefinanciacion(datos, "", "8");
  EXPECT_TRUE(vacia.vacia);
  EXPECT_EQ(vacia.insight.plano().rfind("Poné cuánto debés", 0), 0u);
}

}  // namespace
