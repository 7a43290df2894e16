// Installments spread over their months, the month lists as counted, the
// month totals and the shared month cache.
#include <gtest/gtest.h>

#include "app/engines/cache_mes.h"
#include "app/engines/cuotas.h"
#include "app/engines/mes.h"
#include "app/engines/movimientos.h"
#include "app/model/fechas.h"
#include "mes_entorno.h"

using namespace cofrelia;
using namespace cofrelia::motores;
namespace json = boost::json;

namespace {

// Reads the month lists through the shared cache, as the rest of the application would, and
// reduces each movement to what the tests compare.
class MesCuotas : public pruebas::EntornoMotores {
 protected:
  // The list of a month as (concepto, monto, _cuotaK) triples.
  std::vector<std::tuple<std::string, double, int>> mesComo(const std::string& mes) {
    // A movement that isn't an installment has no number stored, and it comes out as 0 in the
    // third place.
    std::vector<std::tuple<std::string, double, int>> r;
    for (const json::object* m : *movsImputadosDelMes(app, mes))
      r.emplace_back(std::string(modelo::texto(*m, "concepto")), modelo::num(*m, "monto"),
                     static_cast<int>(modelo::num(*m, "_cuotaK")));
    return r;
  }
};

// Every installment but the last is the total divided and rounded to whole pesos, and the last
// takes what remains. 1000 in 3 gives 333, 333 and 1000 − 666 = 334; 100 in 6 rounds up to 17, so
// the last drops to 15.
TEST(MontoCuota, ElUltimoAbsorbeElRedondeo) {
  struct Caso {
    double total;
    int n;
    std::vector<double> esperadas;
  };
  for (const Caso& c : std::vector<Caso>{{1000, 3, {333, 333, 334}},
                                         {100, 6, {17, 17, 17, 17, 17, 15}},
                                         {1001, 2, {501, 500}},
                                         {999, 1, {999}}}) {
    json::object m{{"tipo", "Gasto"}, {"monto", c.total}, {"cuotas", c.n}};
    double suma = 0;
    // Installments are numbered from 1, hence the k − 1 into the expected list.
    for (int k = 1; k <= c.n; ++k) {
      EXPECT_EQ(montoCuotaK(m, k), c.esperadas[k - 1]) << c.total << " en " << c.n << ", cuota " << k;
      suma += montoCuotaK(m, k);
    }
    // The parts must add up to the purchase exactly, or the months would drift from the stored
    // total.
    EXPECT_EQ(suma, c.total);
  }
  // An amount that isn't a number counts as 0 instead of failing.
  EXPECT_EQ(montoCuotaK(json::object{{"monto", "mucho"}, {"cuotas", 3}}, 1), 0);
  // Without a count of installments the first one is the whole amount.
  EXPECT_EQ(montoCuotaK(json::object{{"monto", 700}}, 1), 700);
}

// Without a card the first installment falls in the month of the purchase, and the following ones
// on the same day of the next months.
TEST_F(MesCuotas, CompraEnCuotasEnCuentaComunCaeDesdeSuMesElDiaDeCompra) {
  cargar(R"("movimientos":[{"id":"mov-1","tipo":"Gasto","concepto":"Heladera","monto":1000,"cuotas":3,
            "fecha":"2026-03-25","mes":"2026-03","cuenta":"Efectivo","titular":"Yo"}])");
  const std::vector<std::pair<std::string, std::pair<double, std::string>>> esperado = {
      {"2026-03", {333, "2026-03-25"}}, {"2026-04", {333, "2026-04-25"}}, {"2026-05", {334, "2026-05-25"}}};
  for (const auto& [mes, e] : esperado) {
    auto lista = movsImputadosDelMes(app, mes);
    ASSERT_EQ(lista->size(), 1u) << mes;
    // What the list holds is a derived movement with its own amount, date and month. It keeps the
    // id of the purchase, so it can be traced back to the stored record.
    const json::object& c = *lista->movs[0];
    EXPECT_EQ(modelo::num(c, "monto"), e.first) << mes;
    EXPECT_EQ(modelo::texto(c, "fecha"), e.second);
    EXPECT_EQ(modelo::texto(c, "mes"), mes);
    EXPECT_EQ(modelo::texto(c, "id"), "mov-1");
    EXPECT_TRUE(modelo::flag(c, "_imputado"));
    EXPECT_EQ(modelo::num(c, "_cuotaDe"), 3);
  }
  // The months just before and just after the plan must be empty.
  EXPECT_TRUE(movsImputadosDelMes(app, "2026-02")->movs.empty());
  EXPECT_TRUE(movsImputadosDelMes(app, "2026-06")->movs.empty());
  // The stored purchase keeps its total and is never listed whole.
  EXPECT_EQ(modelo::num(mov(0), "monto"), 1000);
  EXPECT_FALSE(mov(0).contains("_cuotaK"));
}

// The card closes on the 20th and is due on the 5th. A purchase on March 25 misses the March
// closing, enters the statement that closes on April 20 and is due on May 5, so the three
// installments fall in May, June and July.
TEST_F(MesCuotas, CompraConTarjetaCaeEnLosMesesDeVencimiento) {
  cargar(R"("cuentas":[{"id":"v","type":"tarjeta","name":"Visa","cierre":20,"venc":5}],
    "movimientos":[{"id":"mov-1","tipo":"Gasto","concepto":"Heladera","monto":1000,"cuotas":3,
            "fecha":"2026-03-25","mes":"2026-03","cuenta":"Visa","titular":"Yo"}])");
  using T = std::tuple<std::string, double, int>;
  EXPECT_EQ(mesComo("2026-03"), (std::vector<T>{}));
  EXPECT_EQ(mesComo("2026-04"), (std::vector<T>{}));
  EXPECT_EQ(mesComo("2026-05"), (std::vector<T>{{"Heladera", 333, 1}}));
  EXPECT_EQ(mesComo("2026-06"), (std::vector<T>{{"Heladera", 333, 2}}));
  EXPECT_EQ(mesComo("2026-07"), (std::vector<T>{{"Heladera", 334, 3}}));
  // On a card the installment carries the due date, not the day of the purchase.
  EXPECT_EQ(modelo::texto(*movsImputadosDelMes(app, "2026-05")->movs[0], "fecha"), "2026-05-05");
  // The month of the purchase shows no expense at all, since nothing is due in it.
  EXPECT_EQ(calcularTotalesMes(app, "2026-03").salio, 0);
}

// The two currencies are split apart, each with its own rounding: whole pesos, and cents for the
// dollars. The last installment absorbs the remainder in both, 33.334 and 33,34.
TEST_F(MesCuotas, CompraEnDolaresRepartePesosYDolares) {
  cargar(R"("movimientos":[{"id":"mov-1","tipo":"Gasto","concepto":"Auriculares","monto":100000,"monedaOrig":"USD",
            "montoOrig":100,"tc":1000,"cuotas":3,"fecha":"2026-03-31","mes":"2026-03","titular":"Yo"}])");
  std::vector<double> pesos, dolares;
  std::vector<std::string> fechas;
  for (const char* mes : {"2026-03", "2026-04", "2026-05"}) {
    auto l = movsImputadosDelMes(app, mes);
    ASSERT_EQ(l->size(), 1u);
    pesos.push_back(modelo::num(*l->movs[0], "monto"));
    dolares.push_back(modelo::num(*l->movs[0], "montoOrig"));
    fechas.emplace_back(modelo::texto(*l->movs[0], "fecha"));
  }
  EXPECT_EQ(pesos, (std::vector<double>{33333, 33333, 33334}));
  // The comparison is exact, so the last dollar amount must be precisely the double written as
  // 33.34 and not a subtraction with a tail.
  EXPECT_EQ(dolares, (std::vector<double>{33.33, 33.33, 33.34}));
  // The 31st is clamped to the end of shorter months.
  EXPECT_EQ(fechas, (std::vector<std::string>{"2026-03-31", "2026-04-30", "2026-05-31"}));
}

// A count of installments on an income or a card payment is ignored, and the amount stays whole in
// its own month. The expense of 300 from February reaches April as its third part, 100.
TEST_F(MesCuotas, SoloLosGastosSeReparten) {
  cargar(R"("movimientos":[
    {"id":"mov-1","tipo":"Ingreso","concepto":"Sueldo","monto":900,"cuotas":3,"mes":"2026-04","fecha":"2026-04-01"},
    {"id":"mov-2","tipo":"Pago de tarjeta","concepto":"Pago","monto":600,"cuotas":3,"mes":"2026-04","fecha":""},
    {"id":"mov-3","tipo":"Gasto","concepto":"Tele","monto":300,"cuotas":3,"mes":"2026-02","fecha":"2026-02-10"},
    {"id":"mov-4","tipo":"Gasto","concepto":"Pan","monto":50,"mes":"2026-04","fecha":"2026-04-03"}])");
  // Stored order: the income whole, the payment whole, the third installment, the single expense.
  using T = std::tuple<std::string, double, int>;
  EXPECT_EQ(mesComo("2026-04"), (std::vector<T>{{"Sueldo", 900, 0}, {"Pago", 600, 0}, {"Tele", 100, 3}, {"Pan", 50, 0}}));
  // Nothing is repeated in May: the income and the payment were not spread, and the February
  // purchase has ended.
  EXPECT_EQ(mesComo("2026-05"), (std::vector<T>{}));
  // This one counts stored records by their own month, so the February purchase is left out and 3
  // remain.
  EXPECT_EQ(movsDelMes(app.datos(), "2026-04").size(), 3u);
}

// Pending expenses count as spent too. The purchase from March enters with its second installment
// of 100, which makes 100 + 50 + 100 = 250 spent and 100 + 100 = 200 pending.
TEST_F(MesCuotas, TotalesDejanAfueraAjustesYPagosDeTarjeta) {
  cargar(R"("movimientos":[
    {"id":"a","tipo":"Gasto","concepto":"Luz","monto":100,"estado":"Pendiente","mes":"2026-04"},
    {"id":"b","tipo":"Gasto","concepto":"Pan","monto":50,"estado":"Pagado","mes":"2026-04"},
    {"id":"c","tipo":"Gasto","concepto":"Ajuste","monto":5000,"ajusteSaldo":true,"estado":"Pagado","mes":"2026-04"},
    {"id":"d","tipo":"Pago de tarjeta","concepto":"Visa","monto":200000,"estado":"Pagado","mes":"2026-04"},
    {"id":"e","tipo":"Ingreso","concepto":"Sueldo","monto":1000,"estado":"Pagado","mes":"2026-04"},
    {"id":"f","tipo":"Ingreso","concepto":"Ajuste","monto":70,"ajusteSaldo":true,"mes":"2026-04"},
    {"id":"g","tipo":"Gasto","concepto":"Cuotas","monto":300,"cuotas":3,"estado":"Pendiente","mes":"2026-03"},
    {"id":"h","tipo":"Gasto","concepto":"Rara","monto":"abc","mes":"2026-04"}])");
  // Called without a month, it takes the current one of the application, which has to be April
  // 2026 for these figures.
  const TotalesMes t = calcularTotalesMes(app);
  EXPECT_EQ(t.entro, 1000);
  EXPECT_EQ(t.salio, 250);  // 100 + 50 + the installment of 100 + 0
  EXPECT_EQ(t.pendiente, 200);
  EXPECT_EQ(t.resultado, 750);
  EXPECT_EQ(t.nIng, 1);
  // The expense with an unreadable amount adds 0 but is still counted.
  EXPECT_EQ(t.nGas, 4);
  // That same expense has no state and counts as pending, next to the first one and the
  // installment.
  EXPECT_EQ(t.nPend, 3);
}

// As long as nothing changes, the same list object is handed out again; the comparison is of
// identity, not of content.
TEST_F(MesCuotas, LaCacheSeCompartePorRevisionYCaeConCadaCambio) {
  cargar(R"("movimientos":[{"id":"mov-1","tipo":"Gasto","concepto":"Tele","monto":300,"cuotas":3,"mes":"2026-04",
            "fecha":"2026-04-02","titular":"Yo"}])");
  auto a = movsImputadosDelMes(app, "2026-05");
  EXPECT_EQ(a, movsImputadosDelMes(app, "2026-05"));
  // Creating a movement through the engine bumps the revision, so the next request builds a new
  // list: the second installment and the new expense.
  ASSERT_TRUE(crearMovimiento(app, json::object{{"concepto", "Pan"}, {"monto", "40"}, {"fecha", "2026-05-01"}}));
  auto b = movsImputadosDelMes(app, "2026-05");
  EXPECT_NE(a, b);
  EXPECT_EQ(b->size(), 2u);
  // A change that forgot to bump the revision but grew the list is still seen.
  movs().push_back(json::object{{"id", "x"}, {"tipo", "Gasto"}, {"monto", 1}, {"mes", "2026-05"}});
  EXPECT_EQ(movsImputadosDelMes(app, "2026-05")->size(), 3u);
}

// The cached way goes through an index and the direct one computes the month from the data. Card,
// cash, single and income movements are mixed so that each kind of placement is compared.
TEST_F(MesCuotas, ElIndiceDelCacheDaLoMismoQueElCalculoDirecto) {
  cargar(R"("cuentas":[{"id":"v","type":"tarjeta","name":"Visa","cierre":20,"venc":5}],"movimientos":[
    {"id":"a","tipo":"Gasto","concepto":"Tele","monto":1000,"cuotas":3,"mes":"2026-03","fecha":"2026-03-25","cuenta":"Visa"},
    {"id":"b","tipo":"Gasto","concepto":"Pan","monto":10,"mes":"2026-05","fecha":"2026-05-01"},
    {"id":"c","tipo":"Gasto","concepto":"Silla","monto":500,"cuotas":12,"mes":"2025-11","fecha":"2025-11-30"},
    {"id":"d","tipo":"Ingreso","concepto":"Sueldo","monto":90,"cuotas":2,"mes":"2026-05"}])");
  // Goes from July 2025 to June 2027. The longest plan runs from November 2025 to October 2026, so
  // empty months are compared on both ends.
  for (int i = -6; i < 18; ++i) {
    const std::string mes = modelo::sumarMeses("2026-01", i);
    const auto directo = calcularImputadosDelMes(app, mes);
    const auto cacheado = movsImputadosDelMes(app, mes);
    // Compared as text because each side builds its own derived movements.
    EXPECT_EQ(json::serialize(aJson(directo)), json::serialize(aJson(*cacheado))) << mes;
  }
}

// The stored-records index follows each change of one movement as a rebuild
// would: the month it moved to, a card consumption paid or unpaid, a count
// of installments, an insertion in the middle and a deletion.
TEST_F(MesCuotas, ElIndiceDeGuardadosSigueCadaCambioDeUnMovimiento) {
  cargar(R"("cuentas":[{"id":"v","type":"tarjeta","name":"Visa","cierre":20,"venc":5}],"movimientos":[
    {"id":"a","tipo":"Gasto","concepto":"Tele","monto":1000,"cuotas":3,"mes":"2026-03","fecha":"2026-03-25","cuenta":"Visa"},
    {"id":"b","tipo":"Gasto","concepto":"Pan","monto":10,"mes":"2026-04","fecha":"2026-04-01","estado":"Pendiente"},
    {"id":"c","tipo":"Gasto","concepto":"Cine","monto":50,"mes":"2026-04","fecha":"2026-04-03","cuenta":"Visa",
     "estado":"Pendiente"}])");
  auto& cache = app.estadoEnMemoria<CacheMes>();
  // Run after each change. The index kept up to date must equal one built from scratch, and the
  // month lists read through it must equal those read straight from the data.
  auto igual = [&](const char* paso) {
    EXPECT_EQ(*cache.guardados(app), construirIndiceGuardados(app.datos())) << paso;
    for (const char* mes : {"2026-03", "2026-04", "2026-05"})
      EXPECT_EQ(movsDelMes(app, mes), movsDelMes(app.datos(), mes)) << paso << " " << mes;
  };
  // The index holds positions in the list of movements. Position 2 is the single unpaid
  // consumption on the card; the purchase at 0 is on the card as well, but it is in installments
  // and belongs to the other list.
  EXPECT_EQ(cache.guardados(app)->deTarjetaImpagos, (std::vector<std::size_t>{2}));
  EXPECT_EQ(cache.guardados(app)->enCuotas, (std::vector<std::size_t>{0}));
  // Changes month and account in one edit, so the record has to leave April, enter May and join
  // the unpaid card consumptions.
  ASSERT_TRUE(editarMovimiento(app, "b", json::object{{"concepto", "Pan"}, {"monto", "10"}, {"fecha", "2026-05-02"},
                                                      {"cuenta", "Visa"}, {"estado", "Pendiente"}}));
  igual("mes y cuenta cambiados");
  // The consumption stops being a single one, so its position has to move between the two lists.
  ASSERT_TRUE(editarMovimiento(app, "c", json::object{{"concepto", "Cine"}, {"monto", "50"}, {"fecha", "2026-04-03"},
                                                      {"cuenta", "Visa"}, {"cuotas", "2"}}));
  igual("en cuotas");
  ASSERT_TRUE(crearMovimiento(app, json::object{{"concepto", "Luz"}, {"monto", "40"}, {"fecha", "2026-04-09"},
                                                {"cuenta", "Visa"}, {"estado", "Pendiente"}}));
  igual("nuevo al final");
  // Inserted by hand at position 1, which pushes every later movement one place down and makes the
  // positions held in the index out of date.
  movs().insert(movs().begin() + 1, json::object{{"id", "m"}, {"tipo", "Gasto"}, {"monto", 5}, {"mes", "2026-04"},
                                                  {"cuenta", "Visa"}, {"estado", "Pendiente"}});
  // The engine wasn't used, so the change has to be announced here, after the insertion and with
  // the same position; the index relies on it to shift the rest.
  app.tocar({modelo::Cambio::Clase::movimientoNuevo, 1});
  igual("nuevo en el medio");
  // Deleting the first record moves all the others up by one, the opposite shift, and also drops a
  // purchase in installments.
  ASSERT_TRUE(borrarMovimiento(app, "a"));
  igual("borrado el primero");
}

}  // namespace
