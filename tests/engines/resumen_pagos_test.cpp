// Statements and payments: the state rule, payments capped at the balance,
// foreign payments, proportional settlement, the statement form, absorption
// and deletion with refunds.
#include <gtest/gtest.h>

#include "app/engines/pago_tarjeta.h"
#include "app/engines/resumenes.h"
#include "app/model/monedas.h"
#include "app/model/saldo_resumen.h"
#include "resumen_entorno.h"

namespace cofrelia::pruebas {
namespace {

using motores::ArgsPago;
using motores::registrarPagoTarjeta;

// Checks the rule that turns totals and payments into a state and two balances, kept separate for
// pesos and dollars. The payment and statement tests further down rely on these same states.
TEST(SaldoResumen, EstadosPorMontos) {
  struct Caso {
    // A remainder of up to 1 peso or 0.01 dollars counts as paid, though the balance still reports
    // it: 300 − 299 leaves 1 and is "pagado", while 50 − 49.98 leaves 0.02 and is "parcial". A
    // statement of 2 with nothing paid is above the margin and stays "impago".
    double total, totalExt, pagado, pagadoExt;
    const char* estado;
    double saldoArs, saldoUsd;
  } casos[] = {
      {1, 0, 0, 0, "pagado", 1, 0},        {2, 0, 0, 0, "impago", 2, 0},
      {300, 0, 100, 0, "parcial", 200, 0}, {300, 0, 299, 0, "pagado", 1, 0},
      {0, 50, 0, 49.99, "pagado", 0, 0.01}, {0, 50, 0, 49.98, "parcial", 0, 0.02},
      {1000, 50, 1000, 0, "parcial", 0, 50},  // a payment in one currency never lowers the other
  };
  for (const Caso& c : casos) {
    json::object r{{"total", c.total}, {"totalExt", c.totalExt}, {"pagado", c.pagado}, {"pagadoExt", c.pagadoExt}};
    auto s = modelo::saldoResumen(r);
    EXPECT_EQ(s.estado, c.estado) << c.total << "/" << c.pagado << " ext " << c.totalExt << "/" << c.pagadoExt;
    // Compared with a tolerance for doubles, because differences such as 50 − 49.99 are not exact
    // in binary.
    EXPECT_DOUBLE_EQ(s.saldoArs, c.saldoArs);
    EXPECT_DOUBLE_EQ(s.saldoUsd, c.saldoUsd);
  }
}

// One unpaid statement of 300 pesos with no dollar debt. Its closing date, March 20, decides which
// purchases it covers, and its due date is what a form is matched against.
constexpr const char* UN_RESUMEN =
    R"([{"id":"r1","cierre":"2026-03-20","vencimiento":"2026-04-05","total":300,"totalExt":0,"monedaExt":null,)"
    R"("minimo":0,"pagado":0,"pagadoExt":0,"estado":"impago"}])";

// Builds a payment against statement r1 of card t1. No exchange rate is set here, so a foreign
// payment uses the stored rate unless the test fills in its own.
ArgsPago pago(double monto, std::string moneda = "ARS", std::string cuenta = "banco") {
  ArgsPago a;
  a.cardId = "t1";
  a.resId = "r1";
  a.monto = monto;
  a.moneda = std::move(moneda);
  a.cuentaOrigenId = std::move(cuenta);
  a.fecha = "2026-04-03";
  return a;
}

// Follows one statement through a partial payment, an excessive one and one with nothing left to
// pay, checking the statement, the account and the movement together.
TEST_F(EntornoTarjeta, PagoParcialYLuegoTopeadoAlSaldo) {
  cargar(UN_RESUMEN);
  auto r = registrarPagoTarjeta(app, pago(100));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.msg, "✓ Registré el pago de $100 · queda $200");
  EXPECT_EQ(res(0).at("estado"), "parcial");
  EXPECT_EQ(saldo("banco"), 99900);

  // The cap applies to everything the payment touches: the account drops by 200, from 99,900 to
  // 99,700, and the movement records 200, not the 500 asked for.
  r = registrarPagoTarjeta(app, pago(500));  // more than the 200 left
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.msg, "✓ Registré el pago de $200 · resumen saldado ✓");
  EXPECT_EQ(modelo::num(res(0), "pagado"), 300);
  EXPECT_EQ(res(0).at("estado"), "pagado");
  EXPECT_EQ(saldo("banco"), 99700);
  ASSERT_EQ(movs().size(), 2u);
  const json::object& m = movs().at(1).as_object();
  EXPECT_EQ(m.at("tipo"), "Pago de tarjeta");
  EXPECT_EQ(m.at("concepto"), "Pago Visa");
  EXPECT_EQ(m.at("resId"), "r1");
  EXPECT_EQ(modelo::num(m, "monto"), 200);
  EXPECT_EQ(m.at("cuenta"), "Banco");
  // Taken from the payment's date, not from the statement's closing month.
  EXPECT_EQ(m.at("mes"), "2026-04");
  EXPECT_EQ(m.at("titular"), "Ana");
  // A payment in the base currency leaves the original currency null; only foreign ones fill it.
  EXPECT_TRUE(m.at("monedaOrig").is_null());
  EXPECT_EQ(modelo::lista(cuenta("banco"), "saldosHistoricos").size(), 2u);  // payments append without the day rule

  // Nothing left: refused, nothing changes.
  r = registrarPagoTarjeta(app, pago(10));
  // With a balance of 0 the cap brings the 10 down to 0, which is refused with the same message as
  // an amount of zero.
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.msg, "Poné un monto mayor a 0.");
  EXPECT_EQ(movs().size(), 2u);
}

// Each refusal has its own message, and the order of the checks decides which one the user sees
// when several things are wrong.
TEST_F(EntornoTarjeta, PagosRechazadosNoCambianNada) {
  cargar(R"([{"id":"r1","cierre":"2026-03-20","vencimiento":"2026-04-05","total":0,"totalExt":50,)"
         R"("monedaExt":"USD","pagado":0,"pagadoExt":0,"estado":"impago"}])",
         "[]", R"(,"cuentasExtra":null)");
  auto antes = json::serialize(app.datos());
  ArgsPago total = pago(0);
  // Paying the total in pesos means paying the peso balance, which is 0 here as the debt is only
  // in dollars.
  total.esTotal = true;
  EXPECT_EQ(registrarPagoTarjeta(app, total).msg, "Poné un monto mayor a 0.");
  EXPECT_EQ(registrarPagoTarjeta(app, pago(0, "USD")).msg, "No queda saldo en esa moneda para pagar.");
  auto otro = pago(0, "XYZ");
  // Both the currency and the statement are unknown. The message names the statement, so that
  // lookup comes before the currency is examined.
  otro.resId = "no-existe";
  EXPECT_EQ(registrarPagoTarjeta(app, otro).msg, "No encontré el resumen.");
  // A currency that is not the statement's.
  EXPECT_FALSE(registrarPagoTarjeta(app, pago(10, "EUR")).ok);
  // No rate anywhere.
  modelo::listaMut(app.datos(), "monedas").at(1).as_object()["cotizacionVsBase"] = 0;
  antes = json::serialize(app.datos());
  EXPECT_EQ(registrarPagoTarjeta(app, pago(10, "USD")).msg,
            "Poné el tipo de cambio (cuánto vale 1 USD en ARS) para registrar el pago.");
  // Paying from an account whose currency has no rate (a third currency).
  modelo::listaMut(app.datos(), "monedas").push_back(json::object{{"id", "eur"}, {"codigo", "EUR"}, {"cotizacionVsBase", 0}});
  cuenta("dol")["moneda"] = "EUR";
  // Taken after the test's own edits to the rates and to the account's currency, so the final
  // comparison measures only what the payment call does.
  antes = json::serialize(app.datos());
  auto desdeEur = pago(10, "USD", "dol");
  // The typed rate settles the dollar side, which leaves the account's euros as the one conversion
  // that cannot be done.
  desdeEur.tc = 1100;
  auto r = registrarPagoTarjeta(app, desdeEur);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.msg, "La cuenta \"Caja USD\" está en EUR y esa moneda no tiene cotización: cargala en Monedas para "
                   "registrar el pago.");
  // The document is identical, so not even the typed rate of 1100 was stored: the account's
  // currency has to be checked before anything is written.
  EXPECT_EQ(json::serialize(app.datos()), antes);
}

TEST_F(EntornoTarjeta, PagoEnDolaresConCotizacionTipeada) {
  cargar(R"([{"id":"r1","cierre":"2026-03-20","vencimiento":"2026-04-05","total":1000,"totalExt":50,)"
         R"("monedaExt":"USD","pagado":0,"pagadoExt":0,"estado":"impago"}])");
  // Pays dollars from the dollar account with a rate of 1100, which replaces the stored one and is
  // then used by the second payment.
  auto a = pago(20, "USD", "dol");
  a.tc = 1100;
  auto r = registrarPagoTarjeta(app, a);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.msg, "✓ Registré el pago de USD 20,00 · queda $1.000 + USD 30,00");
  EXPECT_EQ(modelo::cotizacionDe(app.datos(), "USD"), 1100);  // the typed rate becomes the current one
  const json::object& m = movs().back().as_object();
  // The movement's amount is in pesos, 20 × 1100 = 22,000, with the dollars and the rate kept
  // beside it.
  EXPECT_EQ(modelo::num(m, "monto"), 22000);
  EXPECT_EQ(m.at("monedaOrig"), "USD");
  EXPECT_EQ(modelo::num(m, "montoOrig"), 20);
  EXPECT_EQ(modelo::num(m, "tc"), 1100);
  EXPECT_EQ(saldo("dol"), 180);  // the same currency: exactly what was paid

  // From the peso account at the stored rate: the base amount leaves it.
  r = registrarPagoTarjeta(app, pago(30, "USD", "banco"));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(saldo("banco"), 100000 - 33000);
  EXPECT_EQ(modelo::num(res(0), "pagadoExt"), 50);
  EXPECT_EQ(modelo::num(res(0), "pagado"), 0);
  // The dollars are settled, 20 + 30 = 50, but the 1,000 pesos are untouched, and both sides must
  // be covered for the statement to be paid.
  EXPECT_EQ(res(0).at("estado"), "parcial");
}

// Builds one purchase as JSON text. The id doubles as the concept and the month is the first seven
// characters of the date. The values are joined in without escaping, so they must not contain
// quotes. The card is referred to by name.
std::string consumo(const char* id, const char* fecha, int monto, const char* estado = "Pendiente",
                    const char* cuenta = "Visa") {
  return std::string(R"({"id":")") + id + R"(","tipo":"Gasto","concepto":")" + id + R"(","fecha":")" + fecha +
         R"(","mes":")" + std::string(fecha).substr(0, 7) + R"(","monto":)" + std::to_string(monto) +
         R"(,"cuenta":")" + cuenta + R"(","estado":")" + estado + R"(","cuotas":1})";
}

// Payments do not name the purchases they cover. After each one, the purchases are gone through
// again and marked as paid while they fit in the total paid so far.
TEST_F(EntornoTarjeta, SaldoProporcionalDeConsumos) {
  std::string movs = "[" + consumo("a", "2026-03-01", 60) + "," + consumo("b", "2026-03-02", 50) + "," +
                     consumo("c", "2026-03-03", 30) + "," + consumo("d", "2026-03-25", 10) + "," +
                     consumo("e", "2026-03-04", 20, "Pagado") + "]";
  cargar(UN_RESUMEN, movs);
  auto r = registrarPagoTarjeta(app, pago(100));
  ASSERT_TRUE(r.ok);
  // Reads the live list on each call, so it can be used after both payments. The explicit this->
  // is needed because the local string hides the fixture's method of the same name.
  auto estado = [&](std::size_t i) { return std::string(modelo::texto(this->movs().at(i).as_object(), "estado")); };
  // With 100 paid, the 60 fits. The 50 would make 110 and is skipped, but the search goes on and
  // the 30 brings the sum to 90. The last 20 would make 110 again, so it goes back to pending.
  EXPECT_EQ(estado(0), "Pagado");
  EXPECT_EQ(estado(1), "Pendiente");
  EXPECT_EQ(estado(2), "Pagado");
  EXPECT_EQ(estado(3), "Pendiente");  // after the closing date
  EXPECT_EQ(estado(4), "Pendiente");  // set by hand beyond what is covered
  EXPECT_EQ(r.msg, "✓ Registré el pago de $100 · queda $200 · 2 consumos saldados");
  // 111 paid in total: the first two fit (60 + 50 ≤ 112).
  r = registrarPagoTarjeta(app, pago(11));
  EXPECT_EQ(estado(0), "Pagado");
  EXPECT_EQ(estado(1), "Pagado");
  // The choice is made afresh, not added to: 60 + 50 = 110 now fits in the 111 paid, which leaves
  // no room for the 30, and a purchase marked by the previous payment becomes pending again.
  EXPECT_EQ(estado(2), "Pendiente");
}

// The purchase of 500 falls before the closing of r0, which is already paid. If it were weighed
// against the 60 paid on r1 it would not fit and would be reopened.
TEST_F(EntornoTarjeta, SaldoNoReabreLoQueFacturoUnResumenPagado) {
  std::string movs = "[" + consumo("viejo", "2026-02-10", 500, "Pagado") + "," + consumo("a", "2026-03-01", 60) + "]";
  cargar(R"([{"id":"r0","cierre":"2026-02-20","vencimiento":"2026-03-05","total":500,"pagado":500,"estado":"pagado"},)"
         R"({"id":"r1","cierre":"2026-03-20","vencimiento":"2026-04-05","total":300,"pagado":0,"estado":"impago"}])",
         movs);
  ASSERT_TRUE(registrarPagoTarjeta(app, pago(60)).ok);
  EXPECT_EQ(this->movs().at(0).as_object().at("estado"), "Pagado");  // billed and paid before: untouched
  EXPECT_EQ(this->movs().at(1).as_object().at("estado"), "Pagado");
}

// Fields hold the text as typed. The statement id stays unset, so saving has to find an existing
// statement by its due date or create one.
motores::FormResumen form(const char* total, const char* cierre, const char* venc, const char* ext = "") {
  motores::FormResumen f;
  f.total = total;
  f.totalExt = ext;
  f.cierre = cierre;
  f.vencimiento = venc;
  return f;
}

// Goes through the refusals first, then through the three ways a valid form can end: a new
// statement, an update found by due date, and an update found by id.
TEST_F(EntornoTarjeta, FormularioDeResumenValidaYActualiza) {
  cargar();
  EXPECT_EQ(motores::guardarResumen(app, "t1", form("", "2026-03-20", "2026-04-05")).error,
            "Poné el total a pagar (en ARS o en USD).");
  // Equal figures in both currencies are taken for the same debt typed twice, which would count it
  // double.
  EXPECT_EQ(motores::guardarResumen(app, "t1", form("50", "2026-03-20", "2026-04-05", "50")).error,
            "El total en USD es igual al de ARS — dejá el campo de USD vacío si tu resumen no tiene deuda en esa "
            "moneda.");
  EXPECT_EQ(motores::guardarResumen(app, "t1", form("50", "", "2026-04-05")).error,
            "Cargá las fechas de cierre y vencimiento.");
  EXPECT_EQ(motores::guardarResumen(app, "t1", form("50", "2026-04-06", "2026-04-05")).error,
            "El vencimiento no puede ser anterior al cierre.");
  // None of the refused forms left a statement behind or caused a save.
  EXPECT_TRUE(resumenes().empty());
  EXPECT_TRUE(host.guardados.empty());

  // Closing equal to due is accepted.
  ASSERT_TRUE(motores::guardarResumen(app, "t1", form("1.500", "2026-04-05", "2026-04-05", "12,5")).ok);
  ASSERT_EQ(resumenes().size(), 1u);
  EXPECT_EQ(modelo::num(res(0), "total"), 1500);
  EXPECT_EQ(modelo::num(res(0), "totalExt"), 12.5);
  EXPECT_EQ(res(0).at("monedaExt"), "USD");
  EXPECT_EQ(dialogos.avisos.back(), "✓ Resumen cargado");
  EXPECT_EQ(host.guardados.size(), 1u);

  // The same due date updates it (the paid amount stays).
  res(0)["pagado"] = 100;
  ASSERT_TRUE(motores::guardarResumen(app, "t1", form("2.000", "2026-04-05", "2026-04-05")).ok);
  ASSERT_EQ(resumenes().size(), 1u);
  EXPECT_EQ(modelo::num(res(0), "total"), 2000);
  EXPECT_EQ(modelo::num(res(0), "pagado"), 100);
  EXPECT_EQ(res(0).at("estado"), "parcial");
  // Second from the end, because another notice comes after the one about the update.
  EXPECT_EQ(dialogos.avisos.at(dialogos.avisos.size() - 2),
            "✓ Actualicé el resumen que ya tenías cargado con ese vencimiento.");

  // Editing from its own form with another due date: still that statement.
  auto f = form("2.000", "2026-04-08", "2026-04-20");
  // The id takes precedence over the due date. Without it, the new date would match no stored
  // statement and a second one would be added.
  f.resId = std::string(res(0).at("id").as_string());
  ASSERT_TRUE(motores::guardarResumen(app, "t1", f).ok);
  ASSERT_EQ(resumenes().size(), 1u);
  EXPECT_EQ(res(0).at("vencimiento"), "2026-04-20");
}

// Two questions guard against counting a debt twice: one when an unpaid statement has the same
// total, the other when the new total may already include an older balance.
TEST_F(EntornoTarjeta, GemeloCanceladoNoGuardaYAbsorcionTraslada) {
  cargar(UN_RESUMEN);
  // Same total with another due date: the twin question; cancelled.
  dialogos.responder(false);
  auto r = motores::guardarResumen(app, "t1", form("300", "2026-04-20", "2026-05-05"));
  // A cancelled question returns not ok with an empty error, which tells it apart from a refused
  // form, whose error has text to show.
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.error.empty());
  EXPECT_EQ(resumenes().size(), 1u);
  ASSERT_EQ(dialogos.preguntas.size(), 1u);
  EXPECT_EQ(dialogos.preguntas[0].texto,
            "Visa ya tiene un resumen sin pagar por el mismo total ($300 · vence 05/04/2026). Cargar otro igual con "
            "otra fecha duplicaría tu deuda.\n\n¿Seguro que este es OTRO resumen distinto?");
  EXPECT_TRUE(dialogos.preguntas[0].peligro);

  // A new total that already includes the old balance: moved into it.
  res(0)["pagado"] = 100;
  dialogos.preguntas.clear();
  dialogos.responder(true);
  ASSERT_TRUE(motores::guardarResumen(app, "t1", form("900", "2026-04-20", "2026-05-05")).ok);
  ASSERT_EQ(resumenes().size(), 2u);
  // Just one question this time: 900 differs from 300, so the one about an equal total does not
  // come up.
  ASSERT_EQ(dialogos.preguntas.size(), 1u);
  EXPECT_EQ(dialogos.preguntas[0].ok, "Sí, trasladar (recomendado)");
  EXPECT_NE(dialogos.preguntas[0].texto.find("Visa tiene un resumen anterior (venció 05/04/2026) con $200 sin pagar."),
            std::string::npos);
  EXPECT_EQ(res(0).at("estado"), "pagado");
  // The older statement is closed by raising its paid amount from 100 to its total of 300, with no
  // movement behind the extra 200. The link to the new statement is what allows this to be undone.
  EXPECT_EQ(modelo::num(res(0), "pagado"), 300);
  EXPECT_EQ(res(0).at("absorbidoPor"), res(1).at("id"));
  EXPECT_EQ(res(0).at("absorbidoEn"), "2026-04-10");
  EXPECT_NE(std::find(dialogos.avisos.begin(), dialogos.avisos.end(),
                      "✓ Saldo anterior trasladado al resumen nuevo ($200 ya está dentro del total nuevo)"),
            dialogos.avisos.end());
  EXPECT_EQ(movs().size(), 0u);  // no money moved

  // Deleting the absorbing statement gives the older one back what it had paid.
  dialogos.responder(true);
  ASSERT_TRUE(motores::borrarResumen(app, "t1", std::string(res(1).at("id").as_string())));
  ASSERT_EQ(resumenes().size(), 1u);
  // Back to the real 100, neither 300 nor 0, with its state worked out again and the marks of the
  // transfer removed. Otherwise the 200 would vanish along with the deleted statement.
  EXPECT_EQ(modelo::num(res(0), "pagado"), 100);
  EXPECT_EQ(res(0).at("estado"), "parcial");
  EXPECT_FALSE(res(0).contains("absorbidoPor"));
  EXPECT_FALSE(res(0).contains("pagadoPrevio"));
}

// One payment came from the peso account and one from the dollar account, so the refund has to
// return each amount to its own account in that account's currency.
TEST_F(EntornoTarjeta, BorrarResumenDevuelveLosPagosADosCuentas) {
  cargar(UN_RESUMEN);
  ASSERT_TRUE(registrarPagoTarjeta(app, pago(100)).ok);
  auto a = pago(0.1, "USD", "dol");  // 0.1 USD = 100 at 1000
  // The sample statement has no dollar debt, so it is given one of 1 dollar after the peso
  // payment; otherwise there would be no dollar balance to pay.
  res(0)["totalExt"] = 1;
  res(0)["monedaExt"] = "USD";
  ASSERT_TRUE(registrarPagoTarjeta(app, a).ok);
  EXPECT_EQ(saldo("banco"), 99900);
  EXPECT_DOUBLE_EQ(saldo("dol"), 199.9);
  dialogos.preguntas.clear();
  dialogos.avisos.clear();
  // Answers are used in the order they are queued, so they must follow the order of the questions:
  // the deletion first, then what to do with the payments.
  dialogos.responder(true);  // delete the statement
  dialogos.responder(true);  // delete the payments and give the money back
  ASSERT_TRUE(motores::borrarResumen(app, "t1", "r1"));
  ASSERT_EQ(dialogos.preguntas.size(), 2u);
  EXPECT_EQ(dialogos.preguntas[0].texto,
            "¿Borrar el resumen de Visa ($300 + USD 1,00 · vence 05/04/2026)?\n\nDespués te pregunto qué hacer con sus "
            "consumos y pagos, si los tiene.");
  // The 200 adds both payments in pesos: 100 plus 0.1 dollars at 1000. Only the first 78
  // characters are compared, up to the end of "tu".
  EXPECT_EQ(dialogos.preguntas[1].texto.substr(0, 78),
            "Hay 2 pagos registrados contra este resumen por $200, que ya descontaron de tu");
  EXPECT_TRUE(resumenes().empty());
  EXPECT_TRUE(movs().empty());
  // Both accounts return to where they started: 99,900 + 100 pesos and 199.9 + 0.1 dollars.
  EXPECT_EQ(saldo("banco"), 100000);
  EXPECT_DOUBLE_EQ(saldo("dol"), 200);
  // Two entries per account, one from the payment and one from the refund: the history gains a
  // step instead of losing the first one.
  EXPECT_EQ(modelo::lista(cuenta("banco"), "saldosHistoricos").size(), 2u);
  EXPECT_EQ(modelo::lista(cuenta("dol"), "saldosHistoricos").size(), 2u);
  EXPECT_EQ(dialogos.avisos.back(), "✓ Resumen borrado · también: 2 pagos (saldo devuelto)");
}

// The refund would need to turn 100 pesos into euros, and there is no rate for that. The deletion
// is refused as a whole instead of dropping the payment without returning the money.
TEST_F(EntornoTarjeta, BorrarResumenSinPoderDevolverNoCambiaNada) {
  cargar(UN_RESUMEN,
         R"([{"id":"p1","tipo":"Pago de tarjeta","concepto":"Pago Visa","resId":"r1","monto":100,"cuenta":"Caja USD"}])",
         R"(,"cuentasSinUso":0)");
  cuenta("dol")["moneda"] = "EUR";  // a currency without rate
  auto antes = json::serialize(app.datos());
  dialogos.responder(true);
  EXPECT_FALSE(motores::borrarResumen(app, "t1", "r1"));
  EXPECT_EQ(dialogos.avisos.back(),
            "⚠ No puedo devolver los pagos a \"Caja USD\": su moneda (EUR) no tiene cotización. Cargala en Monedas y "
            "volvé a intentar.");
  // Nothing at all changed, the statement included, so the check on the refund has to come before
  // the first removal.
  EXPECT_EQ(json::serialize(app.datos()), antes);
}

// The statement says 120 were paid, but no movement is linked to it, so there is nothing to refund
// and the user is warned instead. It also comes from an import, which ties purchase b to it
// through the batch.
TEST_F(EntornoTarjeta, BorrarResumenConPagosSinMovimientoAvisa) {
  cargar(R"([{"id":"r1","cierre":"2026-03-20","vencimiento":"2026-04-05","total":300,"pagado":120,"estado":"parcial",)"
         R"("loteImport":"lote-1"}])",
         "[" + consumo("a", "2026-03-01", 60) + "," +
             R"({"id":"b","tipo":"Gasto","monto":40,"cuenta":"Visa","importadoLote":"lote-1","fecha":"2026-03-02","mes":"2026-03"}])");
  dialogos.responder(true);
  dialogos.responder(true);
  ASSERT_TRUE(motores::borrarResumen(app, "t1", "r1"));
  // Only b carries the batch, so it alone is offered for deletion, and a, although on the same
  // card and before the closing, survives. The length is in bytes: 51 characters, plus one more
  // because "ó" takes two in UTF-8.
  EXPECT_EQ(dialogos.preguntas[1].texto.substr(0, 52), "Este resumen entró de un import con 1 consumo ($40)");
  ASSERT_EQ(movs().size(), 1u);
  // The warning comes first and the summary of the deletion last, which is why the two are looked
  // up from opposite ends.
  EXPECT_EQ(dialogos.avisos.at(0),
            "⚠️ Este resumen tenía $120 pagados: los movimientos de esos pagos quedan en tu Lista (revisalos si la "
            "cuenta no te cierra).");
  EXPECT_EQ(dialogos.avisos.back(), "✓ Resumen borrado · también: 1 consumo");
}

TEST_F(EntornoTarjeta, PagoRepetidoPreguntaYFormularioGenerico) {
  cargar(UN_RESUMEN);
  // The general movement form knows the card and the account by name and carries the amount as
  // text. Finding the card's unpaid statement is left to the function.
  json::object fs{{"tipo", "Pago de tarjeta"}, {"concepto", "Visa"}, {"cuenta", "Banco"}, {"monto", "100"},
                  {"fecha", "2026-04-03"}};
  auto r = motores::crearPagoTarjetaDesdeForm(app, fs);
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(dialogos.preguntas.empty());
  EXPECT_EQ(host.guardados.size(), 1u);

  // The same form again, with the same card, day and amount, is what sets off the question. The
  // first one went through without any.
  dialogos.responder(false);
  r = motores::crearPagoTarjetaDesdeForm(app, fs);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.msg, "Pago cancelado (ya había uno igual ese día).");
  ASSERT_EQ(dialogos.preguntas.size(), 1u);
  EXPECT_EQ(dialogos.preguntas[0].texto,
            "Ese mismo día ya registraste 1 pago de \"Visa\" por $100.\n\n¿Seguro que este es OTRO pago distinto? (Si "
            "es el mismo, cancelá: registrarlo dos veces duplica la salida de plata.)");
  EXPECT_EQ(movs().size(), 1u);

  // The menu's confirmation cancelled: no payment and no notice.
  auto e = motores::abrirMenuPago(app, "t1");
  // The result is empty when the card has nothing to pay, so it must be checked before its fields
  // are used; the end of this test reaches that case.
  ASSERT_TRUE(e);
  e->fecha = "2026-04-03";
  dialogos.avisos.clear();
  dialogos.responder(false);
  EXPECT_FALSE(motores::confirmarPago(app, *e).ok);
  EXPECT_TRUE(dialogos.avisos.empty());
  EXPECT_EQ(movs().size(), 1u);

  // Another day, "Total": the rest.
  e->fecha = "2026-04-04";
  // The 100 paid by the first form is already taken off, so the total is 300 − 100 = 200.
  ASSERT_TRUE(motores::confirmarPago(app, *e).ok);
  EXPECT_EQ(dialogos.avisos.back(), "✓ Registré el pago de $200 · resumen saldado ✓");

  // No unpaid statement left: a loose payment, and the menu does not open.
  fs["fecha"] = "2026-04-09";
  // With both statements' worth of debt settled, the payment is still accepted, as the money did
  // leave the account, but it lowers no statement and the message says so.
  r = motores::crearPagoTarjetaDesdeForm(app, fs);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.msg,
            "✓ Pago registrado. Ojo: esa tarjeta no tiene resumen impago cargado, así que quedó como pago suelto (no "
            "baja ninguna deuda).");
  EXPECT_FALSE(motores::abrirMenuPago(app, "t1"));
  EXPECT_EQ(dialogos.avisos.back(), "Esta tarjeta no tiene un resumen pendiente. Importá o cargá el resumen primero.");
}

// The view is built from the menu's editable state, so the test changes fields on that state and
// asks for the view again, as a screen would.
TEST_F(EntornoTarjeta, MenuDePagoMuestraMonedasYCampos) {
  cargar(R"([{"id":"r1","cierre":"2026-03-20","vencimiento":"2026-04-05","total":1000,"totalExt":50,)"
         R"("monedaExt":"USD","estado":"impago"},{"id":"r2","cierre":"2026-04-20","vencimiento":"2026-05-05",)"
         R"("total":500,"estado":"impago"}])");
  auto e = motores::abrirMenuPago(app, "t1");
  ASSERT_TRUE(e);
  // Of the two unpaid statements, the menu starts on the one that falls due first.
  EXPECT_EQ(e->resId, "r1");
  EXPECT_EQ(e->cuentaId, "banco");
  auto v = motores::vistaMenuPago(app, *e).as_object();
  EXPECT_EQ(v.at("titulo"), "Registrar pago — Visa");
  EXPECT_EQ(v.at("resumenes").as_array().size(), 2u);
  EXPECT_EQ(v.at("resumenes").as_array()[0].at("etiqueta"), "05/04/2026 · $1.000");
  EXPECT_EQ(v.at("faltaPagar").at("titulo"), "Falta pagar · vence 05/04/2026");
  EXPECT_EQ(v.at("faltaPagar").at("monto"), "$1.000 + USD 50,00");
  EXPECT_EQ(v.at("monedas").as_array()[1].at("etiqueta"), "💲 USD");
  // Choosing dollars and a partial amount makes the labels switch currency, and adds a rate field
  // already filled with the stored 1000.
  e->moneda = "USD";
  e->tipo = "parcial";
  v = motores::vistaMenuPago(app, *e).as_object();
  EXPECT_EQ(v.at("cuanto").as_array()[0].at("etiqueta"), "Total (USD 50,00)");
  EXPECT_EQ(v.at("campoMonto").at("etiqueta"), "Monto a pagar (USD)");
  EXPECT_EQ(v.at("campoTc").at("etiqueta"), "Tipo de cambio · cuánto vale 1 USD en ARS hoy");
  EXPECT_EQ(v.at("campoTc").at("valor"), "1.000");
  // The second statement has no foreign debt: the currency falls back to the base.
  e->resId = "r2";
  // Building the view also corrects the state: the dollars chosen for r1 do not exist in r2, so
  // the currency is reset to empty, meaning the base. A payment confirmed afterwards then uses a
  // currency the statement has.
  v = motores::vistaMenuPago(app, *e).as_object();
  EXPECT_TRUE(v.at("monedas").is_null());
  EXPECT_EQ(e->moneda, "");
}

}  // namespace
}  // namespace cofrelia::pruebas
