// Debts: plans and overdue terms, the totals and the per-debt figures, the
// rates, the fixed installment, and the maintenance with its questions.
#include <gtest/gtest.h>

#include <cmath>

#include "app/engines/deudas.h"
#include "app/model/fechas.h"
#include "mes_entorno.h"

using namespace cofrelia;
using namespace cofrelia::motores;
namespace json = boost::json;

namespace {

// Checks the debt calculations on small JSON documents and the create, edit, settle and delete
// operations on a loaded application. The calculation tests wrap debt objects with doc, turn the
// reference month into an index with mes, and pass both to functions that need neither application
// nor clock. The DeudasAbm tests start from a document with one holder, act through the engine,
// and then read back the stored debt, the notices, the questions and the number of saves.
json::object doc(const std::string& deudas) {
  return json::parse(R"({"deudas":[)" + deudas + "]}").as_object();
}
// Month indices are consecutive integers, so adding 1 moves to the next month, across years as
// well.
std::int64_t mes(const char* m) { return modelo::indiceMes(m); }

// 12 × 10.000 from March 2026, capital 100.000.
const char* PRESTAMO =
    R"({"id":"deu-1","nombre":"Préstamo","capital":100000,"cuotaMensual":10000,"plazoMeses":12,"inicio":"2026-03-15"})";

TEST(Deudas, PrestamoEnCuotasSegunElMesDeReferencia) {
  struct Caso {
    const char* nombre;
    const char* ref;
    double debe;
    std::int64_t pagadas;
    int progreso;
    bool vencida;
  };
  // Installments paid are the months elapsed since the start, so the first month still owes all
  // twelve. In September six have passed: 6 × 10000 = 60000 left. In February 11 of 12 is 91.7%,
  // rounded to 92. Once the term is over without the debt being settled, the whole capital is owed
  // again and progress stops at 99, since 100 is kept for settled debts.
  const Caso casos[] = {
      {"en marzo, el mes de la primera cuota, debe todo", "2026-03", 120000, 0, 0, false},
      {"antes de empezar debe todas las cuotas", "2025-12", 120000, 0, 0, false},
      {"en septiembre debe la mitad", "2026-09", 60000, 6, 50, false},
      {"en febrero debe la última cuota", "2027-02", 10000, 11, 92, false},
      {"en el marzo siguiente venció: debe el capital", "2027-03", 100000, 12, 99, true},
  };
  const auto d = doc(PRESTAMO);
  const auto& deuda = d.at("deudas").as_array()[0].as_object();
  for (const auto& c : casos) {
    EXPECT_EQ(deudaTotalRestante(d, mes(c.ref)), c.debe) << c.nombre;
    const auto f = figurasDeuda(deuda, mes(c.ref));
    EXPECT_EQ(f.pagadas, c.pagadas) << c.nombre;
    EXPECT_EQ(f.progreso, c.progreso) << c.nombre;
    EXPECT_EQ(f.vencida, c.vencida) << c.nombre;
    EXPECT_EQ(deudaPlazoVencido(deuda, mes(c.ref)), c.vencida) << c.nombre;
    EXPECT_EQ(f.restante, c.debe) << c.nombre;
    ASSERT_TRUE(f.interes) << c.nombre;
    // Interest is what the plan costs over the capital, 12 × 10000 - 100000, and does not depend
    // on the reference month.
    EXPECT_EQ(*f.interes, 20000) << c.nombre;
  }
  // The first installment falls in the starting month, so the twelfth is eleven months after March
  // 2026.
  EXPECT_EQ(mesUltimaCuotaDeuda(d), "Febrero 2027");
  // Overdue: out of the projection, in the banner's list.
  EXPECT_EQ(proyeccionDeudas(d, mes("2027-03"), 3)[0].total, 0);
  const auto exig = deudasExigibles(d, mes("2027-03"));
  ASSERT_EQ(exig.size(), 1u);
  EXPECT_TRUE(exig[0].vencida);
}

TEST(Deudas, ProyeccionSoloEnLosMesesDelPlan) {
  const auto d = doc(PRESTAMO);
  // Sixteen months from January 2026 reach April 2027, which leaves empty months on both sides of
  // the plan.
  const auto p = proyeccionDeudas(d, mes("2026-01"), 16);
  ASSERT_EQ(p.size(), 16u);
  EXPECT_EQ(p[0].anio, 2026);
  // Projection months count from 0, so this is January.
  EXPECT_EQ(p[0].mes, 0);
  EXPECT_EQ(p[1].total, 0);   // February: not started
  EXPECT_EQ(p[2].total, 10000);  // March
  ASSERT_EQ(p[2].items.size(), 1u);
  EXPECT_EQ(p[2].items[0].nombre, "Préstamo");
  EXPECT_EQ(p[13].total, 10000);  // February 2027, the last one
  EXPECT_EQ(p[14].total, 0);
}

TEST(Deudas, SaldadaSinPlanYExigibles) {
  const auto d = doc(std::string(PRESTAMO) + R"(,
    {"id":"deu-2","nombre":"Tío","capital":500000,"plazoMeses":0},
    {"id":"deu-3","nombre":"Auto","capital":300000,"cuotaMensual":30000,"plazoMeses":10,"inicio":"2026-01-01","saldada":true})");
  const auto ref = mes("2026-03");
  // The settled debt adds nothing to the total, and the one without a term adds its capital.
  EXPECT_EQ(deudaTotalRestante(d, ref), 120000 + 500000);
  EXPECT_EQ(deudaCapitalSinPlan(d), 500000);
  // In March the settled debt would be in its third installment, yet only the loan is projected.
  EXPECT_EQ(proyeccionDeudas(d, ref, 1)[0].total, 10000);
  const auto exig = deudasExigibles(d, ref);
  ASSERT_EQ(exig.size(), 1u);
  // A debt without a term can be claimed whole at once but cannot be overdue, because no term has
  // run out.
  EXPECT_FALSE(exig[0].vencida);
  EXPECT_EQ(deudaExigibleTotal(d, ref), 500000);
  const auto& saldada = d.at("deudas").as_array()[2].as_object();
  const auto f = figurasDeuda(saldada, ref);
  EXPECT_EQ(f.progreso, 100);
  EXPECT_EQ(f.restante, 0);
  // Settling counts all ten installments as paid, though only two months have passed since
  // January.
  EXPECT_EQ(f.pagadas, 10);
  // By 2030 the term is long over; being settled takes precedence over the dates.
  EXPECT_FALSE(deudaPlazoVencido(saldada, mes("2030-01")));
}

TEST(Deudas, InicioIlegibleEsDeudaSinPlanSinNaN) {
  // Four ways for a start to be unusable: letters, a month 13, nothing at all, and a year alone.
  for (const char* inicio : {"abcd-ef-01", "2026-13-01", "", "2026"}) {
    const auto d = doc(std::string(R"({"nombre":"X","capital":80000,"cuotaMensual":10000,"plazoMeses":12,"inicio":")") +
                       inicio + "\"}");
    const auto& deuda = d.at("deudas").as_array()[0].as_object();
    EXPECT_FALSE(planDeuda(deuda)) << inicio;
    // Without a usable start the installments cannot be placed in time, so the capital is owed,
    // not 12 × 10000 = 120000.
    EXPECT_EQ(deudaTotalRestante(d, mes("2026-03")), 80000) << inicio;
    EXPECT_EQ(proyeccionDeudas(d, mes("2026-03"), 12)[0].total, 0) << inicio;
    EXPECT_EQ(mesUltimaCuotaDeuda(d), "") << inicio;
    // With a term but no start: in the total, not in the capital without plan nor owed whole.
    EXPECT_EQ(deudaCapitalSinPlan(d), 0) << inicio;
    EXPECT_TRUE(deudasExigibles(d, mes("2026-03")).empty()) << inicio;
    EXPECT_EQ(figurasDeuda(deuda, mes("2026-03")).restante, 80000) << inicio;
  }
}

TEST(Deudas, PlazoDeMilMillonesDeMesesContestaEnSeguida) {
  // Walking this term month by month would make the test crawl, so the figures have to come from
  // arithmetic on the indices.
  const auto d = doc(R"({"nombre":"Eterna","capital":1,"cuotaMensual":10,"plazoMeses":1000000000,"inicio":"2026-01-01"})");
  const auto ref = mes("2026-03");
  // January and February are paid by March, hence the 2 taken from the term.
  EXPECT_EQ(deudaTotalRestante(d, ref), (1000000000.0 - 2) * 10);
  // The last installment is at start + term - 1, because the starting month already has one.
  const std::int64_t fin = mes("2026-01") + 1000000000LL - 1;
  EXPECT_EQ(mesUltimaCuotaDeuda(d), fmtMesIndice(fin));
  EXPECT_EQ(fmtMesIndice(fin), "Abril 83335359");
  const auto f = figurasDeuda(d.at("deudas").as_array()[0].as_object(), ref);
  EXPECT_EQ(f.pagadas, 2);
  EXPECT_EQ(f.progreso, 0);
  EXPECT_EQ(proyeccionDeudas(d, ref, 360).back().total, 10);
}

TEST(Deudas, CapitalAmortizadoPorSistemaFrances) {
  const auto d = doc(
      R"({"nombre":"Banco","capital":1000000,"cuotaMensual":100000,"plazoMeses":12,"inicio":"2026-01-01","tea":50})");
  const auto f = figurasDeuda(d.at("deudas").as_array()[0].as_object(), mes("2026-04"));
  EXPECT_EQ(f.pagadas, 3);
  ASSERT_TRUE(f.amortizado);
  // A yearly 50% is a monthly rate of 1.5^(1/12) - 1, about 3.4366%. After three installments the
  // balance is 1000000 × 1.106682 - 100000 × 3.10428 = 796254, so 203746 of the capital is repaid,
  // which is 20%.
  EXPECT_EQ(*f.amortizado, 203746);
  EXPECT_EQ(*f.pctAmortizado, 20);
  // Nothing paid yet: no figure.
  EXPECT_FALSE(figurasDeuda(d.at("deudas").as_array()[0].as_object(), mes("2026-01")).amortizado);
}

TEST(Deudas, TasasEnormesNoMuestranCifrasInfinitas) {
  const auto d = doc(
      R"({"nombre":"Usura","capital":1000000,"cuotaMensual":100000,"plazoMeses":24,"inicio":"2026-01-01","tea":1e308})");
  // Twelve installments are paid by then, so the figure is missing because the rate drives the
  // balance out of range, not for lack of payments.
  EXPECT_FALSE(figurasDeuda(d.at("deudas").as_array()[0].as_object(), mes("2027-01")).amortizado);
  // The average multiplies each rate by its capital, and 1e308 × 1000000 overflows a double; no
  // value is returned instead of infinity.
  EXPECT_FALSE(teaPromedio(d));
  const auto normal = doc(R"({"capital":100000,"tea":40},{"capital":300000,"tea":80},{"capital":0,"tea":10})");
  ASSERT_TRUE(teaPromedio(normal));
  // Weighted by capital: (100000 × 40 + 300000 × 80) / 400000 = 70. The debt with zero capital has
  // no weight.
  EXPECT_DOUBLE_EQ(*teaPromedio(normal), 70);
}

TEST(Deudas, ParseTea) {
  struct Caso {
    const char* texto;
    std::optional<double> tea;
  };
  // Both comma and dot are decimal marks here, unlike in amounts, where the dot groups thousands.
  // Zero, negative and non-finite rates mean no rate, but a huge finite one is accepted, which is
  // why the calculations above must cope with 1e308.
  const Caso casos[] = {{"85", 85},        {"85,5 %", 85.5}, {" 12.25% ", 12.25}, {"", std::nullopt},
                        {"0", std::nullopt}, {"-3", std::nullopt}, {"abc", std::nullopt}, {"inf", std::nullopt},
                        {"nan", std::nullopt}, {"1e308", 1e308}};
  for (const auto& c : casos) EXPECT_EQ(parseTea(c.texto), c.tea) << c.texto;
}

TEST(Deudas, CuotaFija) {
  // A single installment carries no interest, whatever the rate.
  EXPECT_EQ(cuotaFija(1200000, 0.08, 1), 1200000);
  // A zero rate would divide by zero in the usual formula, so the amount is simply split.
  EXPECT_EQ(cuotaFija(1200, 0, 12), 100);
  EXPECT_NEAR(cuotaFija(1200000, 0.08, 12), 159234.0203, 1e-3);
  // A tiny rate stays finite and close to D ÷ n.
  const double tiny = cuotaFija(1200, 1e-16, 12);
  EXPECT_TRUE(std::isfinite(tiny));
  EXPECT_NEAR(tiny, 100, 1e-9);
  EXPECT_NEAR(cuotaFija(1200, 1e-320, 12), 100, 1e-6);
  // Here the opposite happens: the compound factor overflows to infinity, and the result must
  // still be finite.
  EXPECT_TRUE(std::isfinite(cuotaFija(1200, 1e300, 1e9)));
}

class DeudasAbm : public pruebas::EntornoMotores {
 protected:
  // cargar also empties the recorded saves and notices, so each test counts only its own
  // operations.
  void SetUp() override {
    cargar(R"("titulares":[{"id":"m1","nombre":"Yo","color":"#123456"}])");
  }
  json::array& deudas() { return modelo::listaMut(app.datos(), "deudas"); }
  json::object& deuda(std::size_t i) { return deudas().at(i).as_object(); }
};

TEST_F(DeudasAbm, CrearLeeElFormularioYNoRepiteIds) {
  FormDeuda f{"🏦", " Préstamo ", "1.000.000", "100.000", "12", "2026-03-01", "85,5", "Banco", "—", ""};
  ASSERT_TRUE(crearDeuda(app, f));
  // An entirely empty form is accepted and filled with defaults, checked on the second debt below.
  ASSERT_TRUE(crearDeuda(app, FormDeuda{"", "", "", "", "", "", "", "", "", ""}));
  ASSERT_EQ(deudas().size(), 2u);
  const auto& d = deuda(0);
  EXPECT_EQ(modelo::texto(d, "id"), "deu-" + std::to_string(reloj.ahoraMs()));
  // The clock does not move between the two calls, so both would get the same id; the second takes
  // the next free number.
  EXPECT_EQ(modelo::texto(deuda(1), "id"), "deu-" + std::to_string(reloj.ahoraMs() + 1));
  EXPECT_EQ(modelo::texto(d, "emoji"), "🏦");
  EXPECT_EQ(modelo::texto(d, "nombre"), "Préstamo");
  EXPECT_EQ(modelo::num(d, "capital"), 1000000);
  EXPECT_EQ(modelo::num(d, "cuotaMensual"), 100000);
  EXPECT_EQ(modelo::num(d, "plazoMeses"), 12);
  EXPECT_EQ(modelo::num(d, "tea"), 85.5);
  EXPECT_EQ(modelo::texto(d, "activo"), "");
  // The form names no holder, so this one comes from the document's list.
  EXPECT_EQ(modelo::texto(d, "titular"), "Yo");
  EXPECT_TRUE(d.at("nota").is_null());
  const auto& vacia = deuda(1);
  EXPECT_EQ(modelo::texto(vacia, "emoji"), "🤝");
  EXPECT_EQ(modelo::texto(vacia, "nombre"), "Deuda");
  EXPECT_EQ(modelo::num(vacia, "plazoMeses"), 0);
  EXPECT_TRUE(vacia.at("tea").is_null());
  EXPECT_EQ(host.guardados.size(), 2u);
}

TEST_F(DeudasAbm, EditarNoQuitaElPlanYVaciarDaCero) {
  ASSERT_TRUE(crearDeuda(app, FormDeuda{"🏦", "Préstamo", "100.000", "10.000", "12", "2026-03-01", "50", "", "", ""}));
  const std::string id(modelo::texto(deuda(0), "id"));
  // Empty fields do not all mean the same: name, emoji, term and start keep their old value, while
  // an empty capital becomes 0 and an empty rate becomes null.
  ASSERT_TRUE(editarDeuda(app, id, FormDeuda{"", "", "", "12.000", "", "", "", "", "", ""}));
  const auto& d = deuda(0);
  EXPECT_EQ(modelo::texto(d, "emoji"), "🏦");
  EXPECT_EQ(modelo::texto(d, "nombre"), "Préstamo");
  EXPECT_EQ(modelo::num(d, "capital"), 0);
  EXPECT_EQ(modelo::num(d, "cuotaMensual"), 12000);
  EXPECT_EQ(modelo::num(d, "plazoMeses"), 12);
  EXPECT_EQ(modelo::texto(d, "inicio"), "2026-03-01");
  EXPECT_TRUE(d.at("tea").is_null());
  EXPECT_FALSE(editarDeuda(app, "deu-x", FormDeuda{}));
  EXPECT_EQ(dialogos.avisos.back(), "⚠ Esa deuda ya no existe");
}

TEST_F(DeudasAbm, BorrarSaldarYReactivarPreguntanYAvisan) {
  ASSERT_TRUE(crearDeuda(app, FormDeuda{"", "Tío", "500.000", "", "", "", "", "", "", ""}));
  const std::string id(modelo::texto(deuda(0), "id"));
  dialogos.responder(false);
  // A declined question must leave the debt as it was.
  EXPECT_FALSE(saldarDeuda(app, id));
  EXPECT_FALSE(modelo::flag(deuda(0), "saldada"));
  dialogos.responder(true);
  EXPECT_TRUE(saldarDeuda(app, id));
  EXPECT_TRUE(modelo::flag(deuda(0), "saldada"));
  const auto& q = dialogos.preguntas.back();
  EXPECT_EQ(q.titulo, "Saldar deuda");
  EXPECT_EQ(q.ok, "Saldar");
  EXPECT_EQ(q.texto,
            "¿Saldar \"Tío\"?\n\nLa deuda se marca como pagada por completo y deja de aparecer en lo que viene y en la "
            "proyección. Podés reactivarla si fue un error.");
  EXPECT_EQ(dialogos.avisos.back(), "✓ \"Tío\" saldada");
  EXPECT_EQ(deudaTotalRestante(app.datos(), mesReferenciaDeudas(app)), 0);
  EXPECT_TRUE(reactivarDeuda(app, id));
  EXPECT_EQ(dialogos.avisos.back(), "↩ \"Tío\" reactivada");
  // Settling only marks the debt, so reactivating it brings back the full capital.
  EXPECT_EQ(deudaTotalRestante(app.datos(), mesReferenciaDeudas(app)), 500000);

  dialogos.responder(false);
  EXPECT_FALSE(borrarDeuda(app, id));
  EXPECT_EQ(deudas().size(), 1u);
  dialogos.responder(true);
  EXPECT_TRUE(borrarDeuda(app, id));
  EXPECT_TRUE(deudas().empty());
  EXPECT_EQ(dialogos.preguntas.back().texto, "¿Eliminar la deuda \"Tío\"?");
  EXPECT_TRUE(dialogos.preguntas.back().peligro);
  EXPECT_EQ(dialogos.avisos.back(), "✓ Deuda \"Tío\" eliminada");
}

}  // namespace
