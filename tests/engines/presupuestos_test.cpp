// Budgets: the lookups with their sub-budgets, the dialog's buffer, the
// suggestion and the saving; the month status, the budget block, the fixed
// items and the end-of-month projection.
#include <gtest/gtest.h>

#include "app/engines/presupuestos.h"
#include "app/model/montos.h"
#include "mes_entorno.h"

using namespace cofrelia;
using namespace cofrelia::motores;
namespace json = boost::json;

namespace {

// Checks budgets and month figures on documents loaded with April 2026 as the active month and the
// clock at 10 April. In the Presupuestos tests, con reloads the document with the given April
// budgets and movements; the budget dialog is then followed through its buffer of typed texts,
// from filling it with bufferPresupuestos or sugerirPresupuestos to storing it with
// guardarPresupuestos. The EstadoMes tests write their whole document and follow cash, cards,
// fixed items and the projection, which share the same movements and account balances.
const char* CATEGORIAS = R"("categorias":[
  {"id":"sin-asignar","name":"Sin asignar","icon":"❔","especial":true},
  {"id":"comida","name":"Comida","icon":"🍔","subcategorias":["Súper","Delivery"]},
  {"id":"casa","name":"Casa","icon":"🏠"},
  {"id":"ocio","name":"Ocio","icon":"🎉"}])";

// Builds one paid cash expense as JSON. The month is the first seven characters of the date, the
// id doubles as the concept, and extra is pasted before the closing brace, so it must start with a
// comma.
std::string gasto(const std::string& id, const std::string& cat, double monto, const std::string& fecha,
                  const std::string& extra = "") {
  return R"({"id":")" + id + R"(","tipo":"Gasto","concepto":")" + id + R"(","monto":)" +
         std::to_string(static_cast<long long>(monto)) + R"(,"fecha":")" + fecha + R"(","mes":")" + fecha.substr(0, 7) +
         R"(","categoria":")" + cat + R"(","cuenta":"Efectivo","estado":"Pagado")" + extra + "}";
}

class Presupuestos : public pruebas::EntornoMotores {
 protected:
  // Replaces the whole document, so a test can call it again for a fresh case; cargar also empties
  // the recorded notices and saves.
  void con(const std::string& presupuestos, const std::string& movs = "") {
    cargar(std::string(CATEGORIAS) + R"(,"presupuestos":{"2026-04":)" + presupuestos + R"(},"movimientos":[)" + movs +
           "]");
  }
  // Looks up the stored April entry itself, not the computed budget. It returns null when any
  // level is missing, which is how the tests see that a budget was removed or never written.
  const json::object* entrada(const std::string& cat) {
    const auto* p = modelo::objeto(app.datos(), "presupuestos");
    const auto* m = p ? modelo::objeto(*p, "2026-04") : nullptr;
    return m ? modelo::objeto(*m, cat) : nullptr;
  }
};

TEST_F(Presupuestos, SubPresupuestosSumanYLosDeSubcategoriasQueYaNoEstanNo) {
  con(R"({"comida":{"monto":99,"subs":{"Súper":{"monto":30000},"Delivery":{"monto":20000}}},"casa":{"monto":80000}})");
  // When there are sub-budgets their sum wins, 30000 + 20000, and the category's own 99 is
  // ignored.
  EXPECT_EQ(presupuestoDeCategoria(app, "comida"), 50000);
  EXPECT_EQ(presupuestoDeCategoria(app, "casa"), 80000);
  EXPECT_EQ(presupuestoDeCategoria(app, ""), 0);
  EXPECT_EQ(presupuestoDeSub(app, "comida", "Súper"), 30000);
  // Null tells a category budgeted as a whole from one that is split.
  EXPECT_EQ(subPresupuestosDeCategoria(app, "casa"), nullptr);
  con(R"({"comida":{"subs":{"Súper":{"monto":30000},"Viejo":{"monto":5000}}}})");
  // Viejo is not among the subcategories of Comida, so its 5000 is left out of the sum.
  EXPECT_EQ(presupuestoDeCategoria(app, "comida"), 30000);
  auto b = bufferPresupuestos(app);
  // Amounts in the buffer are texts as the user would type them. A split category leaves its own
  // amount empty and drops the stale subcategory.
  EXPECT_EQ(json::serialize(b.at("comida")), R"({"monto":"","porSub":true,"subs":{"Súper":"30.000"}})");
  // None current: it opens whole with their sum.
  con(R"({"comida":{"subs":{"Viejo":{"monto":5000},"Otro":{"monto":7000}}}})");
  // With no current subcategory left, the stale ones do count, 5000 + 7000, so the budget does not
  // vanish when they are renamed or removed.
  EXPECT_EQ(presupuestoDeCategoria(app, "comida"), 12000);
  b = bufferPresupuestos(app);
  EXPECT_EQ(json::serialize(b.at("comida")), R"({"monto":"12.000","porSub":false,"subs":{}})");
}

TEST_F(Presupuestos, GuardarReemplazaQuitaCerosYCuenta) {
  con(R"({"comida":{"subs":{"Súper":{"monto":30000},"Delivery":{"monto":20000}}},"ocio":{"monto":5000}})");
  // Each entry is a different case: a split turned into a whole, an empty amount, a split of zeros
  // over an existing budget, and the special category, which takes no budget.
  json::object buffer = json::parse(R"({
    "comida":{"monto":"60.000","porSub":false,"subs":{"Súper":"30.000","Delivery":"20.000"}},
    "casa":{"monto":"","porSub":false,"subs":{}},
    "ocio":{"monto":"","porSub":true,"subs":{"X":"0"}},
    "sin-asignar":{"monto":"1.000","porSub":false}})")
                            .as_object();
  // Only comida ends up with a budget; removing ocio is not counted as a saved one.
  EXPECT_EQ(guardarPresupuestos(app, buffer), 1);
  EXPECT_EQ(dialogos.avisos.back(), "✓ 1 presupuesto guardado");
  ASSERT_TRUE(entrada("comida"));
  EXPECT_EQ(presupuestoDeCategoria(app, "comida"), 60000);
  // With porSub off, the sub-amounts still present in the buffer are discarded.
  EXPECT_FALSE(entrada("comida")->contains("subs"));
  EXPECT_TRUE(entrada("comida")->contains("definido"));
  EXPECT_FALSE(entrada("ocio"));  // an all-zero split is removed
  EXPECT_FALSE(entrada("sin-asignar"));
  // Split again, with a stale subcategory that is not saved.
  buffer = json::parse(R"({"comida":{"porSub":true,"subs":{"Súper":"30.000","Delivery":"20.000","Viejo":"9"}},
                           "casa":{"monto":"80.000"}})")
               .as_object();
  // The casa entry has neither porSub nor subs, which is read as a whole budget.
  EXPECT_EQ(guardarPresupuestos(app, buffer), 2);
  EXPECT_EQ(dialogos.avisos.back(), "✓ 2 presupuestos guardados");
  EXPECT_EQ(presupuestoDeCategoria(app, "comida"), 50000);
  EXPECT_FALSE(modelo::objeto(*entrada("comida"), "subs")->contains("Viejo"));
  // One save for each call, not one for each category.
  EXPECT_EQ(host.guardados.size(), 2u);
}

TEST_F(Presupuestos, UnMontoFueraDelTopeNoGuardaNadaYNombraSuCampo) {
  con(R"({"casa":{"monto":80000}})");
  struct Caso {
    const char* nombre;
    const char* buffer;
    CampoPresupuesto campo;
  };
  // In both cases a valid amount comes before the excessive one, so a version that stored while
  // checking would leave ocio or Súper behind.
  const Caso casos[] = {
      {"entero de 21 cifras", R"({"ocio":{"monto":"5.000"},"casa":{"monto":"999.999.999.999.999.999.999"}})",
       {"casa", ""}},
      {"sub de 17 cifras", R"({"comida":{"porSub":true,"subs":{"Súper":"1.000","Delivery":"99.999.999.999.999.999"}}})",
       {"comida", "Delivery"}},
  };
  for (const auto& c : casos) {
    // Emptied for each case so the comparison below can demand exactly one notice.
    dialogos.avisos.clear();
    CampoPresupuesto fuera;
    // -1 means rejected, which differs from 0, a valid save that leaves no budgets. The out
    // parameter names the field at fault, with an empty sub when it is the category's own amount.
    EXPECT_EQ(guardarPresupuestos(app, json::parse(c.buffer).as_object(), &fuera), -1) << c.nombre;
    EXPECT_EQ(dialogos.avisos, std::vector<std::string>{std::string(modelo::AVISO_MONTO_MAXIMO)}) << c.nombre;
    EXPECT_EQ(fuera.id, c.campo.id) << c.nombre;
    EXPECT_EQ(fuera.sub, c.campo.sub) << c.nombre;
  }
  EXPECT_EQ(presupuestoDeCategoria(app, "casa"), 80000);
  EXPECT_FALSE(entrada("ocio"));
  EXPECT_FALSE(entrada("comida"));
  EXPECT_TRUE(host.guardados.empty());
  // The bound itself is taken.
  EXPECT_EQ(guardarPresupuestos(app, json::parse(R"({"casa":{"monto":"10.000.000.000.000"}})").as_object()), 1);
  // The limit is inclusive. 1e13 is exact in a double, so comparing for equality is sound.
  EXPECT_EQ(presupuestoDeCategoria(app, "casa"), 1e13);
}

TEST_F(Presupuestos, SugerenciaDeLosTresMesesAnteriores) {
  // The window is January to March: the April expense of 999999 and the December one of 999 would
  // both distort the figures if they were counted.
  con("{}", gasto("a", "Comida", 90000, "2026-02-10") + "," +
                gasto("b", "Casa", 120000, "2026-03-10", R"(,"cuotas":12)") + "," +
                gasto("c", "Casa", 999999, "2026-04-02") + "," + gasto("d", "Ocio", 999, "2025-12-01"));
  // Ocio has no expenses in the window, so its typed text must survive, while the split typed for
  // Comida gives way to a whole amount.
  json::object buffer = json::parse(R"({"ocio":{"monto":"7.000","porSub":false,"subs":{}},
                                        "comida":{"monto":"","porSub":true,"subs":{"Súper":"1"}}})")
                            .as_object();
  // The suggestion comes back as a new buffer.
  buffer = sugerirPresupuestos(app, buffer);
  EXPECT_EQ(buffer.at("comida").at("monto"), "90.000");  // one month with expenses: not divided by 3
  EXPECT_EQ(buffer.at("comida").at("porSub"), false);
  EXPECT_EQ(buffer.at("casa").at("monto"), "120.000");  // the purchase counts whole
  EXPECT_EQ(buffer.at("ocio").at("monto"), "7.000");    // untouched
  EXPECT_FALSE(buffer.contains("sin-asignar"));
}

TEST_F(Presupuestos, BloqueColoresOrdenYTotal) {
  con(R"({"comida":{"monto":100000},"casa":{"monto":50000}})",
      gasto("a", "Comida", 120000, "2026-04-02") + "," + gasto("b", "Casa", 10000, "2026-04-03") + "," +
          gasto("c", "Ocio", 5000, "2026-04-04"));
  auto b = bloquePresupuestos(app);
  EXPECT_FALSE(b.vacio);
  ASSERT_EQ(b.filas.size(), 3u);
  EXPECT_EQ(modelo::texto(*b.filas[0].categoria, "name"), "Ocio");
  // Spending without a budget has no percentage, so a fixed 999 stands in and puts the row first
  // in the descending order.
  EXPECT_EQ(b.filas[0].pct, 999);
  EXPECT_EQ(b.filas[0].presupuesto, 0);
  EXPECT_EQ(b.filas[1].pct, 120);
  EXPECT_EQ(b.filas[2].pct, 20);
  EXPECT_EQ(b.presupuestado, 150000);
  // Includes the 5000 of Ocio, which has no budget: 120000 + 10000 + 5000 = 135000, or 90% of
  // 150000.
  EXPECT_EQ(b.gastado, 135000);
  EXPECT_EQ(b.pct, 90);
  // Only the budgeted categories' figures: 100.000/50.000 against 120.000/10.000.
  con(R"({"comida":{"monto":100000},"casa":{"monto":50000}})",
      gasto("a", "Comida", 120000, "2026-04-02") + "," + gasto("b", "Casa", 10000, "2026-04-03"));
  b = bloquePresupuestos(app);
  EXPECT_EQ(b.presupuestado - b.gastado, 20000);
  // 130000 of 150000 is 86.67%, rounded to 87.
  EXPECT_EQ(b.pct, 87);
  EXPECT_EQ(b.color, "#C99A3F");
  // The pairs sit on the limits: the first color starts above 95, the middle one covers 70 to 95
  // inclusive, and the last is for anything lower.
  for (auto [pct, color] : {std::pair{96, "#9F4E31"}, {95, "#C99A3F"}, {70, "#C99A3F"}, {69, "#6E7C5B"}})
    EXPECT_EQ(colorPresupuesto(pct), color) << pct;
  con("{}", gasto("a", "Comida", 100, "2026-04-02"));
  // Without budgets the block is empty even though there is spending.
  EXPECT_TRUE(bloquePresupuestos(app).vacio);
}

TEST_F(Presupuestos, GastoDelMesCuentaLaCuotaYNoLosAjustes) {
  con(R"({"comida":{"monto":50000}})",
      gasto("a", "Comida", 120000, "2026-03-15", R"(,"cuotas":12)") + "," +
          gasto("b", "Comida", 7000, "2026-04-01", R"(,"ajusteSaldo":true)") + "," +
          gasto("c", "Comida", 20000, "2026-04-05"));
  // The March purchase adds one installment, 120000 / 12 = 10000, and c adds 20000; the adjustment
  // of 7000 is left out.
  EXPECT_EQ(gastoCategoriaMes(app, "Comida"), 30000);
  // 50000 - 30000 = 20000 left. The text starts with a separator so it can be appended to another
  // notice.
  EXPECT_EQ(observacionPresupuesto(app, "Comida"), " · Comida: te quedan $20.000 este mes");
  // Without a budget there is nothing to observe, so the text is empty.
  EXPECT_EQ(observacionPresupuesto(app, "Casa"), "");
  con(R"({"comida":{"monto":10000}})", gasto("c", "Comida", 15000, "2026-04-05"));
  EXPECT_EQ(observacionPresupuesto(app, "Comida"), " · Comida: te pasaste por $5.000");
}

class EstadoMes : public pruebas::EntornoMotores {};

TEST_F(EstadoMes, LaCuentaSinContarDosVecesLaTarjeta) {
  cargar(R"("cuentas":[{"id":"b","type":"cuenta","name":"Banco","saldoDeclarado":400000},
      {"id":"v","type":"tarjeta","name":"Visa","cierre":25,"venc":5,
       "resumenes":[{"id":"r1","total":350000,"pagado":0,"cierre":"2026-03-25","vencimiento":"2026-04-05"}]}],
    "movimientos":[
      {"id":"i","tipo":"Ingreso","concepto":"Sueldo","monto":1000000,"fecha":"2026-04-01","mes":"2026-04","cuenta":"Banco","estado":"Pagado"},
      {"id":"g","tipo":"Gasto","concepto":"Alquiler","monto":200000,"fecha":"2026-04-02","mes":"2026-04","cuenta":"Banco","estado":"Pagado"},
      {"id":"p","tipo":"Pago de tarjeta","concepto":"Visa","monto":300000,"fecha":"2026-04-03","mes":"2026-04","cuenta":"Banco","estado":"Pagado"},
      {"id":"t","tipo":"Gasto","concepto":"Cena","monto":50000,"fecha":"2026-04-04","mes":"2026-04","cuenta":"Visa","estado":"Pendiente"},
      {"id":"f","tipo":"Gasto","concepto":"Luz","monto":100000,"fecha":"2026-04-20","mes":"2026-04","cuenta":"Banco","estado":"Pendiente"}])");
  const auto d = _datosMesCaja(app);
  EXPECT_EQ(d.entro, 1000000);
  EXPECT_EQ(d.pagadoGastos, 200000);
  EXPECT_EQ(d.pagadoTarjeta, 300000);
  // The card payment counts as money that left, 200000 + 300000. The dinner charged to Visa does
  // not, as it has not been paid from the account.
  EXPECT_EQ(d.entro - d.pagado, 500000);
  // Only the electricity bill. The dinner is also pending, but it sits on a card and is reported
  // in sinFact instead.
  EXPECT_EQ(d.pendiente, 100000);
  EXPECT_EQ(d.tarjetas, 350000);
  EXPECT_EQ(d.sinFact, 50000);  // the card consumption after the latest closing
  EXPECT_EQ(d.caja, 400000);
  // 400000 in the account - 100000 pending - 350000 of the statement. The unbilled 50000 is shown
  // apart and not subtracted here.
  EXPECT_EQ(d.posicion, -50000);
}

TEST_F(EstadoMes, FijosDelMesYProyeccionAFinDeMes) {
  cargar(std::string(CATEGORIAS) + R"(,"cuentas":[{"id":"b","type":"cuenta","name":"Banco","saldoDeclarado":100000}],
    "presupuestos":{"2026-04":{"comida":{"monto":80000}}},
    "movimientos":[
      {"id":"s","tipo":"Ingreso","concepto":"Extra","monto":50000,"fecha":"2026-04-25","mes":"2026-04","estado":"Pendiente","recurrente":true,"cadenaId":"c1"},
      {"id":"a","tipo":"Gasto","concepto":"Ayer","monto":30000,"fecha":"2026-04-09","mes":"2026-04","categoria":"Comida","estado":"Pendiente","cadenaId":"c2"},
      {"id":"n","tipo":"Gasto","concepto":"Sin fecha","monto":1,"fecha":"","mes":"2026-04","estado":"Pendiente","recurrente":true},
      {"id":"x","tipo":"Gasto","concepto":"Suelto","monto":1,"fecha":"2026-04-01","mes":"2026-04","estado":"Pagado"}])");
  const auto f = fijosDelMes(app);
  // An item is fixed when it is marked recurrente or belongs to a chain through cadenaId; x has
  // neither and stays out.
  ASSERT_EQ(f.size(), 3u);
  // Undated items come first, then the rest by date.
  EXPECT_EQ(modelo::texto(*f[0].mov, "id"), "n");
  EXPECT_FALSE(f[0].cumplido);  // undated and pending: ⏳
  EXPECT_EQ(modelo::texto(*f[1].mov, "id"), "a");
  // The date decides, not the state: this item is still Pendiente but its day has passed.
  EXPECT_TRUE(f[1].cumplido);  // yesterday
  EXPECT_FALSE(f[2].cumplido);  // later this month
  auto p = proyeccionFinDeMes(app);
  ASSERT_TRUE(p.aplica);
  EXPECT_EQ(p.saldo, 100000);
  EXPECT_EQ(p.ingresosPendientes, 50000);
  // Still to pay whatever its date (yesterday's and the undated one), as
  // "Después de pagar todo" counts them.
  EXPECT_EQ(p.gastosPendientes, 30001);
  // 80000 - 30000. The pending expense of the 9th already uses up its budget, so the projection
  // does not subtract it twice.
  EXPECT_EQ(p.presupuestoRestante, 50000);
  // 69999: the balance, minus what is still to pay, plus expected income, minus the budget not yet
  // spent.
  EXPECT_EQ(p.proyeccion, 100000 - 30001 + 50000 - 50000);
  EXPECT_EQ(p.proyeccion, _datosMesCaja(app).posicion + p.ingresosPendientes - p.presupuestoRestante);
  modelo::listaMut(app.datos(), "cuentas").at(0).as_object()["saldoDeclarado"] = -200000;
  // The balance was written straight into the document, outside the engines, so the application is
  // told before the figures are asked for again.
  app.tocar();
  // A negative balance is carried through as it is: -200000 - 30001 + 50000 - 50000.
  EXPECT_EQ(proyeccionFinDeMes(app).proyeccion, -230001);
  app.fijarMesActivo("2026-05");
  // The projection starts from today's balance, so it applies only while the active month is the
  // clock's month.
  EXPECT_FALSE(proyeccionFinDeMes(app).aplica);
}

}  // namespace
