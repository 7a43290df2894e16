// What the page sends is what gets stored: every operation that takes a
// date checks it against the calendar and the accepted years, every one that
// takes an amount checks the shared bound. A refusal says why and changes
// nothing; the bound itself is still taken.
#include <gtest/gtest.h>

#include "app/engines/movimientos.h"
#include "app/engines/pago_tarjeta.h"
#include "app/engines/resumenes.h"
#include "app/engines/saldo_declarado.h"
#include "app/engines/saldo_declarado_intro.h"
#include "app/model/montos.h"
#include "resumen_entorno.h"

namespace cofrelia::pruebas {
namespace {

// Held as a string for the whole run, so the tables below can keep pointers to its text.
const std::string TOPE(modelo::AVISO_MONTO_MAXIMO);
// Close to 1e20, far over the bound of 1e13, and written with dots as a user would type it.
constexpr const char* VEINTE_CIFRAS = "99.999.999.999.999.999.999";
// Owes 300 in pesos and 50 in dollars with nothing paid yet, so payments in either currency have
// something to apply to.
constexpr const char* UN_RESUMEN =
    R"([{"id":"r1","cierre":"2026-03-20","vencimiento":"2026-04-05","total":300,"totalExt":50,"monedaExt":"USD",)"
    R"("minimo":0,"pagado":0,"pagadoExt":0,"estado":"impago"}])";

// The dates pass two checks with different messages. 9999-11-20 exists in the calendar and fails
// only on the year, while 2026-02-30 fails as a day. The minimum in the last row is one peso over
// the bound, and a valid total doesn't save it.
TEST_F(EntornoTarjeta, ResumenConFechasOMontosFueraDeLugarNoSeGuarda) {
  cargar();
  struct Caso {
    const char* nombre;
    const char *total, *minimo, *cierre, *venc, *error;
  } casos[] = {
      {"cierre un 30 de febrero", "500", "", "2026-02-30", "2026-03-05", "Las fechas tienen que ser días válidos."},
      {"vencimiento en el mes 13", "500", "", "2026-11-20", "2026-13-05", "Las fechas tienen que ser días válidos."},
      {"31 de abril", "500", "", "2026-04-31", "2026-05-05", "Las fechas tienen que ser días válidos."},
      {"año 9999", "500", "", "9999-11-20", "9999-12-05", "Las fechas tienen que estar entre 1900 y 2199."},
      {"año 1899", "500", "", "1899-11-20", "1899-12-05", "Las fechas tienen que estar entre 1900 y 2199."},
      {"total de veinte cifras", VEINTE_CIFRAS, "", "2026-03-20", "2026-04-05", TOPE.c_str()},
      {"mínimo sobre el tope", "500", "10.000.000.000.001", "2026-03-20", "2026-04-05", TOPE.c_str()},
  };
  for (const Caso& c : casos) {
    motores::FormResumen f;
    f.total = c.total;
    f.minimo = c.minimo;
    f.cierre = c.cierre;
    f.vencimiento = c.venc;
    auto r = motores::guardarResumen(app, "t1", f);
    EXPECT_FALSE(r.ok) << c.nombre;
    EXPECT_EQ(r.error, c.error) << c.nombre;
  }
  // Checked once after the loop: no case may have left a statement or caused a save.
  EXPECT_TRUE(resumenes().empty());
  EXPECT_TRUE(host.guardados.empty());

  // The largest amount and the last accepted year together, to show that both limits are
  // inclusive.
  motores::FormResumen tope;
  tope.total = "10.000.000.000.000";
  tope.cierre = "2199-12-01";
  tope.vencimiento = "2199-12-31";
  ASSERT_TRUE(motores::guardarResumen(app, "t1", tope).ok);
  EXPECT_EQ(modelo::num(res(0), "total"), 1e13);
}

TEST_F(EntornoTarjeta, PagoConFechaOMontoFueraDeLugarNoSeRegistra) {
  struct Caso {
    const char* nombre;
    const char *moneda, *monto, *tc, *fecha, *error;
  } casos[] = {
      {"30 de febrero", "", "100", "", "2026-02-30", "⚠ La fecha \"2026-02-30\" no es válida (se espera AAAA-MM-DD)"},
      {"mes 13", "", "100", "", "2026-13-05", "⚠ La fecha \"2026-13-05\" no es válida (se espera AAAA-MM-DD)"},
      {"año 9999", "", "100", "", "9999-04-03",
       "⚠ Revisá el año de la fecha \"9999-04-03\": tiene que estar entre 1900 y 2199"},
      {"monto de veinte cifras", "", VEINTE_CIFRAS, "", "2026-04-03", TOPE.c_str()},
      {"cotización de veinte cifras", "USD", "10", VEINTE_CIFRAS, "2026-04-03", TOPE.c_str()},
      {"en pesos pasa el tope", "USD", "50", "9.000.000.000.000", "2026-04-03", TOPE.c_str()},
  };
  for (const Caso& c : casos) {
    // Every case starts from the same unpaid statement, so its outcome doesn't depend on the one
    // before.
    cargar(UN_RESUMEN);
    // The whole document is compared as text, which catches a change in any account, statement or
    // movement.
    const auto antes = json::serialize(app.datos());
    motores::EstadoMenuPago e;
    e.cardId = "t1";
    e.resId = "r1";
    e.moneda = c.moneda;
    e.tipo = "parcial";
    e.monto = c.monto;
    e.tc = c.tc;
    e.cuentaId = "banco";
    e.fecha = c.fecha;
    auto r = motores::confirmarPago(app, e);
    EXPECT_FALSE(r.ok) << c.nombre;
    EXPECT_EQ(r.msg, c.error) << c.nombre;
    // Comparing the full list also rules out a second message for the same refusal.
    EXPECT_EQ(dialogos.avisos, std::vector<std::string>{c.error}) << c.nombre;
    EXPECT_TRUE(dialogos.preguntas.empty()) << c.nombre;  // refused before any question
    EXPECT_EQ(json::serialize(app.datos()), antes) << c.nombre;
    EXPECT_TRUE(host.guardados.empty()) << c.nombre;
  }
  // The engine itself refuses too, for every caller.
  cargar(UN_RESUMEN);
  motores::ArgsPago a;
  a.cardId = "t1";
  a.resId = "r1";
  a.monto = 100;
  // 2026 is not a leap year. This call goes straight to the engine, without the checks of the
  // menu.
  a.fecha = "2026-02-29";
  EXPECT_FALSE(motores::registrarPagoTarjeta(app, a).ok);
  EXPECT_TRUE(movs().empty());
}

// A rate with decimals has to survive the round trip from number to text and back. If the proposal
// were rounded or written with another separator, the second payment would convert at a different
// rate.
TEST_F(EntornoTarjeta, LaCotizacionPropuestaEsLaQueSeUso) {
  cargar(UN_RESUMEN);
  motores::ArgsPago a;
  a.cardId = "t1";
  a.resId = "r1";
  a.moneda = "USD";
  a.monto = 10;
  a.tc = modelo::parseMonto("1.250,5");
  a.fecha = "2026-04-03";
  ASSERT_TRUE(motores::registrarPagoTarjeta(app, a).ok);
  // Opened after the first payment, which is the one that leaves a rate to propose.
  auto e = motores::abrirMenuPago(app, "t1");
  ASSERT_TRUE(e);
  // The currency is set before building the view, so the rate field is the one for a dollar
  // payment.
  e->moneda = "USD";
  auto v = motores::vistaMenuPago(app, *e).as_object();
  EXPECT_EQ(v.at("campoTc").at("valor"), "1.250,5");
  // Left as proposed, the next payment uses the same rate.
  e->tipo = "parcial";
  e->monto = "10";
  e->tc = std::string(v.at("campoTc").at("valor").as_string());
  ASSERT_TRUE(motores::confirmarPago(app, *e).ok);
  // Position 1 is the second payment: 10 × 1250,5 = 12.505 pesos.
  EXPECT_EQ(modelo::num(movs().at(1).as_object(), "tc"), 1250.5);
  EXPECT_EQ(modelo::num(movs().at(1).as_object(), "monto"), 12505);
}

TEST_F(EntornoTarjeta, MovimientoFueraDeLimitesNoSeCrea) {
  cargar();
  struct Caso {
    const char* nombre;
    json::object fs;
    std::string error;
  } casos[] = {
      {"veinte cifras", {{"monto", VEINTE_CIFRAS}, {"fecha", "2026-04-01"}}, TOPE},
      {"veinte cifras como número", {{"monto", 1e20}, {"fecha", "2026-04-01"}}, TOPE},
      {"cotización enorme", {{"monto", "1"}, {"moneda", "USD"}, {"tc", VEINTE_CIFRAS}}, TOPE},
      {"convertido pasa el tope", {{"monto", "9.000.000.000"}, {"moneda", "USD"}, {"tc", "1.200"}}, TOPE},
      {"año 9999", {{"monto", "500"}, {"fecha", "9999-12-31"}},
       "⚠ Revisá el año de la fecha \"9999-12-31\": tiene que estar entre 1900 y 2199"},
      {"año 1899", {{"monto", "500"}, {"fecha", "1899-12-31"}},
       "⚠ Revisá el año de la fecha \"1899-12-31\": tiene que estar entre 1900 y 2199"},
      {"30 de febrero", {{"monto", "500"}, {"fecha", "2026-02-30"}},
       "⚠ La fecha \"2026-02-30\" no es válida (se espera AAAA-MM-DD)"},
  };
  for (const Caso& c : casos) {
    // The data isn't reloaded between cases, so the messages of the previous one are dropped here.
    dialogos.avisos.clear();
    EXPECT_FALSE(motores::crearMovimiento(app, c.fs)) << c.nombre;
    EXPECT_EQ(dialogos.avisos, std::vector<std::string>{c.error}) << c.nombre;
  }
  EXPECT_TRUE(movs().empty());
  EXPECT_TRUE(host.guardados.empty());
  // Takes the largest amount and the first accepted day at once, so both lower and upper limits
  // are inclusive.
  ASSERT_TRUE(motores::crearMovimiento(app, json::object{{"monto", "10.000.000.000.000"}, {"fecha", "1900-01-01"}}));
  EXPECT_EQ(modelo::num(movs().at(0).as_object(), "monto"), 1e13);
}

// The bound holds on both sides of zero: −20.000.000.000.000 is refused and −10.000.000.000.000 is
// taken.
TEST_F(EntornoTarjeta, SaldosYPresupuestosSobreElTopeNoSeGuardan) {
  cargar();
  const auto antes = json::serialize(app.datos());
  EXPECT_FALSE(motores::declararSaldo(app, "banco", VEINTE_CIFRAS));
  EXPECT_FALSE(motores::declararSaldo(app, "banco", "-20.000.000.000.000"));
  // One row over the bound refuses the whole panel: the good row is not half-applied.
  EXPECT_EQ(motores::declararSaldos(app, {{"banco", "5.000"}, {"dol", VEINTE_CIFRAS}}), 0);
  // Here the balance is good and the budget is not. Both belong to one confirmation, so the
  // balance must not be applied either.
  EXPECT_FALSE(motores::confirmarMigracionMacro(app, {{"banco", "5.000"}}, {{"comida", VEINTE_CIFRAS}}));
  // Four refused calls, one message each, even for the ones that take several rows.
  EXPECT_EQ(dialogos.avisos, std::vector<std::string>(4, TOPE));
  // Checked before the accepted balance below, which does change the data.
  EXPECT_EQ(json::serialize(app.datos()), antes);
  EXPECT_TRUE(host.guardados.empty());
  EXPECT_TRUE(motores::declararSaldo(app, "banco", "-10.000.000.000.000"));
  EXPECT_EQ(saldo("banco"), -1e13);
}

}  // namespace
}  // namespace cofrelia::pruebas
