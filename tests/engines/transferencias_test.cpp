// Transfers between the user's own accounts: the rate arithmetic, creating,
// editing and deleting with and without the declared balances, the rate
// question and history, the refusals, and that no consumption or income
// figure ever sees a transfer.
#include <gtest/gtest.h>

#include "app/engines/caja_fuerte.h"
#include "app/engines/cuentas.h"
#include "app/engines/familia.h"
#include "app/engines/mes.h"
#include "app/engines/movimientos.h"
#include "app/engines/transferencias.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "mes_entorno.h"

namespace cofrelia::pruebas {
namespace {

using motores::FormTransferencia;

// The accounts each test moves money between. Every test starts from the same loaded document, and
// today is 10 April 2026 until a test moves the clock.
class Transferencias : public EntornoMotores {
 protected:
  // Each account stands for one case: Efectivo and Dólares have a declared balance that a transfer
  // can move, Banco has none, Plazo fijo is savings and so falls under the vault, and Visa is a
  // card, which a transfer must refuse. The expense g1 gives the month and family figures
  // something to hold still.
  void SetUp() override {
    cargar(R"("categorias":[{"id":"c1","name":"Comida","icon":"🛒"}],)"
           R"("titulares":[{"id":"t1","nombre":"Ana"}],)"
           R"("cuentas":[{"id":"efectivo","name":"Efectivo","type":"cuenta","saldoDeclarado":2000000},)"
           R"({"id":"usd","name":"Dólares","type":"cuenta","moneda":"USD","saldoDeclarado":500},)"
           R"({"id":"banco","name":"Banco","type":"cuenta"},)"
           R"({"id":"pf","name":"Plazo fijo","type":"cuenta","esAhorro":true,"saldoDeclarado":100000},)"
           R"({"id":"visa","name":"Visa","type":"tarjeta","cierre":20,"venc":5}],)"
           R"("movimientos":[{"id":"g1","tipo":"Gasto","concepto":"Súper","monto":30000,"fecha":"2026-04-05",)"
           R"("mes":"2026-04","categoria":"Comida","cuenta":"Efectivo","estado":"Pagado","cuotas":1,)"
           R"("titular":"Ana"}])");
  }

  // A valid purchase that tests alter one field at a time. Amounts are written as the user types
  // them, with dots for thousands and a comma for decimals. The destination amount is not set, so
  // the engine has to derive it: 1475500 / 1475.5 = 1000 dollars.
  FormTransferencia compraDolares(std::string monto = "1.475.500", std::string tc = "1.475,5") {
    FormTransferencia f;
    f.desde = "Efectivo";
    f.hacia = "Dólares";
    f.monto = std::move(monto);
    f.tc = std::move(tc);
    f.fecha = "2026-04-10";
    return f;
  }
  // The id must exist, since the pointer is dereferenced unchecked. An account without a declared
  // balance reads as 0.
  double saldo(std::string_view id) { return modelo::num(*motores::cuentaPorId(app.datos(), id), "saldoDeclarado"); }
  // Valid only once the account has a history point, because back() on an empty list is undefined.
  // The reference points into the document, so read it before the next change.
  const json::object& ultimoPunto(std::string_view id) {
    return modelo::lista(*motores::cuentaPorId(app.datos(), id), "saldosHistoricos").back().as_object();
  }
  // Reads the currency by position: USD has to stay second in the loaded list.
  const json::object& usd() { return modelo::lista(app.datos(), "monedas")[1].as_object(); }
};

// Pure arithmetic, so it needs no document and does not use the fixture.
TEST(TransferenciasCuentas, CotizacionYMontoDestinoSeCompletanEntreSi) {
  struct Caso {
    const char* nombre;
    // In order: origin currency, destination currency, base currency.
    motores::ParMonedas par;
    double monto, tc, destino;
  };
  // When one side is the base, the rate is pesos per foreign unit in both directions, so buying
  // divides by it and selling multiplies. Only a pair without the base reads it as destination per
  // origin.
  const Caso casos[] = {
      {"comprar dólares: el destino son los pesos divididos por la cotización", {"ARS", "USD", "ARS"}, 1475500, 1475.5,
       1000},
      {"vender dólares: el destino son los dólares por la cotización, en pesos enteros", {"USD", "ARS", "ARS"}, 100.5,
       1470, 147735},
      {"entre dos monedas extranjeras la cotización es destino por origen", {"EUR", "USD", "ARS"}, 100, 1.08, 108},
      {"la misma moneda pasa el monto tal cual", {"ARS", "ARS", "ARS"}, 5000, 1, 5000},
  };
  for (const auto& c : casos) {
    // Each row is checked both ways: amount and rate give the destination, amount and destination
    // give the rate back. That works because none of these destinations loses digits to rounding.
    EXPECT_DOUBLE_EQ(motores::destinoPorCotizacion(c.par, c.monto, c.tc), c.destino) << c.nombre;
    EXPECT_DOUBLE_EQ(motores::cotizacionPorDestino(c.par, c.monto, c.destino), c.tc) << c.nombre;
  }
  // A zero rate gives 0 instead of a division by zero.
  EXPECT_EQ(motores::destinoPorCotizacion({"ARS", "USD", "ARS"}, 1000, 0), 0);
  EXPECT_EQ(motores::conceptoPorDefecto({"ARS", "USD", "ARS"}), "Compra de dólares");
  EXPECT_EQ(motores::conceptoPorDefecto({"USD", "ARS", "ARS"}), "Venta de dólares");
  EXPECT_EQ(motores::conceptoPorDefecto({"ARS", "ARS", "ARS"}), "Transferencia");
}

// Follows one purchase through everything it touches: the stored record, both balances and their
// histories, the currency's rate, and the month figures that must not move.
TEST_F(Transferencias, ComprarDolaresMueveAmbosSaldosYOfreceLaCotizacion) {
  const auto antes = motores::calcularTotalesMes(app);
  const auto familiaAntes = motores::resumenFamiliaMes(app);
  // The answer is queued first because the question comes up inside crearTransferencia.
  dialogos.responder(true);  // use the transfer's rate
  auto id = motores::crearTransferencia(app, compraDolares());
  ASSERT_TRUE(id);
  // The record, the balances and the accepted rate all go out in a single save.
  ASSERT_EQ(host.guardados.size(), 1u);

  const json::object& m = *motores::movimientoPorId(app.datos(), *id);
  EXPECT_EQ(m.at("tipo"), "Transferencia");
  EXPECT_EQ(m.at("concepto"), "Compra de dólares");
  EXPECT_EQ(m.at("cuenta"), "Efectivo");
  EXPECT_EQ(m.at("cuentaDestino"), "Dólares");
  EXPECT_EQ(modelo::num(m, "monto"), 1475500);
  EXPECT_TRUE(m.at("monedaOrig").is_null());
  EXPECT_EQ(modelo::num(m, "montoDestino"), 1000);
  EXPECT_EQ(modelo::num(m, "tc"), 1475.5);
  EXPECT_EQ(m.at("categoria"), "");

  // Each side moves in its own currency: 524500 pesos are left, and 500 + 1000 dollars.
  EXPECT_EQ(saldo("efectivo"), 2000000 - 1475500);
  EXPECT_EQ(saldo("usd"), 1500);
  // The history point carries the transfer's id, which ties the balance change to the movement
  // behind it.
  EXPECT_EQ(modelo::texto(ultimoPunto("usd"), "transferenciaId"), *id);
  EXPECT_EQ(ultimoPunto("efectivo").at("nota"), "Transferencia: Compra de dólares");
  EXPECT_EQ(saldo("banco"), 0) << "an account without a declared balance is left alone";

  ASSERT_EQ(dialogos.preguntas.size(), 1u);
  EXPECT_EQ(dialogos.preguntas[0].texto, "¿Uso $1.475,50 como cotización del USD?\n\nAhora tenés cargado $1.000.");
  EXPECT_EQ(modelo::num(usd(), "cotizacionVsBase"), 1475.5);
  const auto ultimas = modelo::ultimasCotizaciones(usd(), 5);
  ASSERT_FALSE(ultimas.empty());
  EXPECT_EQ(ultimas[0].fecha, "2026-04-10");
  EXPECT_EQ(ultimas[0].cotizacion, 1475.5);

  // Neither consumption nor income: the month, the categories and the family split do not move.
  const auto despues = motores::calcularTotalesMes(app);
  EXPECT_EQ(despues.entro, antes.entro);
  EXPECT_EQ(despues.salio, antes.salio);
  EXPECT_EQ(despues.nGas, antes.nGas);
  EXPECT_EQ(despues.pendiente, antes.pendiente);
  // An assertion that stops the test, since the loop below indexes both lists with the same
  // positions.
  ASSERT_EQ(motores::resumenFamiliaMes(app).size(), familiaAntes.size());
  for (std::size_t i = 0; i < familiaAntes.size(); ++i)
    EXPECT_EQ(motores::resumenFamiliaMes(app)[i].egreso, familiaAntes[i].egreso);
}

TEST_F(Transferencias, SinTildarLosSaldosNoSeTocanYLaCotizacionSePuedeRechazar) {
  dialogos.responder(false);
  // The empty amount is replaced on the next line; 150000 / 1500 gives the 100 dollars expected
  // below.
  auto f = compraDolares("", "1.500");
  f.monto = "150.000";
  f.actualizarSaldos = false;
  auto id = motores::crearTransferencia(app, f);
  ASSERT_TRUE(id);
  const json::object& m = *motores::movimientoPorId(app.datos(), *id);
  EXPECT_EQ(modelo::num(m, "montoDestino"), 100);
  EXPECT_FALSE(m.contains("ajusteSaldos"));
  EXPECT_EQ(saldo("efectivo"), 2000000);
  EXPECT_EQ(saldo("usd"), 500);
  // The refused rate leaves the currency at its loaded 1000, although the transfer itself was made
  // at 1500.
  EXPECT_EQ(modelo::num(usd(), "cotizacionVsBase"), 1000);
  EXPECT_FALSE(motores::ajustoSaldos(app.datos(), m));
}

TEST_F(Transferencias, LaCotizacionEscritaSeGuardaTalCualAunqueElDestinoSeRedondee) {
  dialogos.responder(true);
  auto id = motores::crearTransferencia(app, compraDolares("100.000", "1.475,5"));
  ASSERT_TRUE(id);
  const json::object& m = *motores::movimientoPorId(app.datos(), *id);
  // 100000 / 1475.5 is 67.7736..., stored with two decimals. Deriving the rate again from 67.77
  // would give about 1475.58, so the typed rate has to be kept as it came.
  EXPECT_EQ(modelo::num(m, "montoDestino"), 67.77);
  EXPECT_EQ(modelo::num(m, "tc"), 1475.5);
  // rfind from position 0 compared with 0 means "starts with"; the rest of the question is not
  // checked here.
  EXPECT_EQ(dialogos.preguntas.back().texto.rfind("¿Uso $1.475,50 como cotización del USD?", 0), 0u);
  // A destination that does not follow from the typed rate wins: the rate is derived from it.
  auto f = compraDolares("100.000", "1.475,5");
  // 70 is not the 67.77 the typed rate gives, so the rate becomes 100000 / 70, kept at six
  // decimals.
  f.montoDestino = "70";
  ASSERT_TRUE(motores::editarTransferencia(app, *id, f));
  EXPECT_EQ(modelo::num(*motores::movimientoPorId(app.datos(), *id), "tc"), 1428.571429);
}

TEST_F(Transferencias, VenderDolaresGuardaElOrigenExtranjeroComoLosMovimientos) {
  FormTransferencia f;
  f.desde = "Dólares";
  f.hacia = "Banco";
  f.monto = "200";
  f.montoDestino = "290.000";  // the amount that entered; the rate follows from it
  dialogos.responder(false);
  auto id = motores::crearTransferencia(app, f);
  ASSERT_TRUE(id);
  const json::object& m = *motores::movimientoPorId(app.datos(), *id);
  EXPECT_EQ(m.at("concepto"), "Venta de dólares");
  // With a foreign origin, montoOrig holds the 200 dollars and monto their value in pesos, so code
  // that sums monto works in the base currency. The rate is 290000 / 200 = 1450.
  EXPECT_EQ(m.at("monedaOrig"), "USD");
  EXPECT_EQ(modelo::num(m, "montoOrig"), 200);
  EXPECT_EQ(modelo::num(m, "monto"), 290000);
  EXPECT_EQ(modelo::num(m, "tc"), 1450);
  EXPECT_EQ(saldo("usd"), 300);
  EXPECT_EQ(m.at("fecha"), "2026-04-10") << "no date: today";
  EXPECT_EQ(motores::cifraLado(app.datos(), m, false), "u$d 200,00");
  EXPECT_EQ(motores::cifraLado(app.datos(), m, true), "$290.000");
}

TEST_F(Transferencias, EditarReemplazaElAjusteYDestildarLoDevuelve) {
  // Declines the rate question whenever it comes up, so only balances change here.
  dialogos.porDefecto = false;
  auto id = motores::crearTransferencia(app, compraDolares());
  ASSERT_TRUE(id);
  // Counted after creation, so the point the transfer itself added is already included.
  const std::size_t puntos = modelo::lista(*motores::cuentaPorId(app.datos(), "usd"), "saldosHistoricos").size();

  // Only the concept changes: the balances stay and no new history point appears.
  auto f = compraDolares();
  f.concepto = "Dólares para el viaje";
  ASSERT_TRUE(motores::editarTransferencia(app, *id, f));
  EXPECT_EQ(saldo("usd"), 1500);
  EXPECT_EQ(modelo::lista(*motores::cuentaPorId(app.datos(), "usd"), "saldosHistoricos").size(), puntos);

  // Another amount: the old adjustment is given back and the new one applied.
  f = compraDolares("737.750");
  ASSERT_TRUE(motores::editarTransferencia(app, *id, f));
  // 737750 / 1475.5 is 500 dollars, so the dollar account goes 1500 - 1000 + 500 = 1000. Applying
  // the new amount without giving back the old one would leave 2000.
  EXPECT_EQ(saldo("efectivo"), 2000000 - 737750);
  EXPECT_EQ(saldo("usd"), 1000);

  // Unticked: the balances go back to where they were.
  f.actualizarSaldos = false;
  ASSERT_TRUE(motores::editarTransferencia(app, *id, f));
  EXPECT_EQ(saldo("efectivo"), 2000000);
  EXPECT_EQ(saldo("usd"), 500);
  EXPECT_FALSE(motores::movimientoPorId(app.datos(), *id)->contains("ajusteSaldos"));
  // Undoing adds a point to the history with its own note; the earlier points are not what the
  // balance is read back from.
  EXPECT_EQ(ultimoPunto("usd").at("nota"), "Transferencia deshecha: Compra de dólares");
}

TEST_F(Transferencias, BorrarDevuelveLosSaldosSoloSiSePide) {
  dialogos.porDefecto = false;
  auto a = motores::crearTransferencia(app, compraDolares());
  // Keeps the two transfers from being created at the same instant.
  reloj.avanzarMs(1);
  auto b = motores::crearTransferencia(app, compraDolares("147.550"));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(saldo("usd"), 1600);
  // Takes back only this transfer's own 1000 from 1600, leaving the 100 that came later. Restoring
  // the balance from before it would lose them.
  ASSERT_TRUE(motores::borrarTransferencia(app, *a, true));
  EXPECT_EQ(saldo("usd"), 600);
  ASSERT_TRUE(motores::borrarTransferencia(app, *b, false));
  EXPECT_EQ(saldo("usd"), 600);
  EXPECT_EQ(saldo("efectivo"), 2000000 - 147550);
  EXPECT_FALSE(motores::borrarTransferencia(app, "g1", true)) << "an expense is not deleted as a transfer";
  EXPECT_EQ(movs().size(), 1u);
}

TEST_F(Transferencias, LosErroresSeRechazanConSuTextoYNoGuardanNada) {
  // Turns the vault on without opening it, which the savings account case needs. It comes before
  // the snapshot below, so it does not count as a change.
  app.datos()["cajaFuerteConfig"] = json::object{{"activado", true}, {"pinHash", motores::derivarSecreto("1234", 1)}};
  struct Caso {
    const char* nombre;
    FormTransferencia f;
    std::string aviso;
  };
  // Starts from a valid form and changes one thing, so each refusal has a single cause.
  auto con = [&](auto cambiar) {
    FormTransferencia f = compraDolares();
    cambiar(f);
    return f;
  };
  const Caso casos[] = {
      {"la misma cuenta en los dos lados", con([](auto& f) { f.hacia = "Efectivo"; }),
       "⚠ Elegí dos cuentas distintas: la plata sale de una y entra en otra"},
      {"sin monto", con([](auto& f) { f.monto = ""; }), "⚠ Poné cuánto fue — el monto no puede ser 0"},
      {"monto cero", con([](auto& f) { f.monto = "0"; }), "⚠ Poné cuánto fue — el monto no puede ser 0"},
      {"otra moneda sin monto ni cotización del otro lado", con([](auto& f) { f.tc = ""; }),
       "⚠ Falta cuánto entró en \"Dólares\": poné el monto en USD o la cotización"},
      {"una cuenta que no existe", con([](auto& f) { f.desde = "Caja vieja"; }),
       "⚠ Elegí de qué cuenta sale la plata y a cuál entra"},
      {"una tarjeta no es una cuenta", con([](auto& f) { f.hacia = "Visa"; }),
       "⚠ Elegí de qué cuenta sale la plata y a cuál entra"},
      {"la caja fuerte cerrada", con([](auto& f) { f.hacia = "Plazo fijo"; }),
       "🔒 La caja fuerte está cerrada: abrila con tu PIN para mover plata de o hacia \"Plazo fijo\""},
      {"un monto fuera de los límites", con([](auto& f) { f.monto = "1.000.000.000.000.000"; }),
       std::string(modelo::AVISO_MONTO_MAXIMO)},
      {"una fecha imposible", con([](auto& f) { f.fecha = "2026-02-30"; }), modelo::avisoFecha("2026-02-30")},
  };
  // Comparing the whole document as text also catches a half-applied transfer, such as one balance
  // moved before the refusal.
  const std::string antes = json::serialize(app.datos());
  for (const auto& c : casos) {
    // Cleared for each case, so the count below proves exactly one notice per refusal.
    dialogos.avisos.clear();
    EXPECT_FALSE(motores::crearTransferencia(app, c.f)) << c.nombre;
    ASSERT_EQ(dialogos.avisos.size(), 1u) << c.nombre;
    EXPECT_EQ(dialogos.avisos[0], c.aviso) << c.nombre;
  }
  EXPECT_EQ(json::serialize(app.datos()), antes);
  EXPECT_TRUE(host.guardados.empty());
  EXPECT_TRUE(dialogos.preguntas.empty()) << "nothing is asked before the form is valid";
}

TEST_F(Transferencias, RenombrarYBorrarUnaCuentaSiguenAlDestino) {
  dialogos.porDefecto = false;
  auto id = motores::crearTransferencia(app, compraDolares());
  ASSERT_TRUE(id);
  // The form is filled from the stored account, so the edit changes nothing but the name.
  motores::FormCuenta f = motores::hidratarFormCuenta(app.datos(), *motores::cuentaPorId(app.datos(), "usd"));
  f.nombre = "Caja en dólares";
  ASSERT_TRUE(motores::editarCuenta(app, "usd", f));
  EXPECT_EQ(motores::movimientoPorId(app.datos(), *id)->at("cuentaDestino"), "Caja en dólares");
  dialogos.responder(true);
  ASSERT_TRUE(motores::borrarCuenta(app, "usd"));
  EXPECT_EQ(motores::movimientoPorId(app.datos(), *id), nullptr) << "a transfer into a deleted account goes with it";
  // The expense g1 is on Efectivo and is not counted. The one movement is the transfer, which
  // names the deleted account only as its destination.
  EXPECT_NE(dialogos.preguntas.back().texto.find("también sus 1 movimiento"), std::string::npos);
}

TEST_F(Transferencias, LasOperacionesDeMovimientosLlevanLaTransferenciaASuMotor) {
  dialogos.porDefecto = false;
  // Both accounts are in pesos, so no rate or destination amount is needed: the 50000 pass across
  // unchanged.
  const json::object fs{{"tipo", "Transferencia"}, {"cuenta", "Efectivo"}, {"cuentaDestino", "Banco"},
                        {"monto", "50.000"}, {"fecha", "2026-04-08"}};
  auto id = motores::crearMovimiento(app, fs);
  ASSERT_TRUE(id);
  const json::object* m = motores::movimientoPorId(app.datos(), *id);
  EXPECT_EQ(m->at("cuentaDestino"), "Banco");
  EXPECT_EQ(modelo::num(*m, "montoDestino"), 50000);
  EXPECT_EQ(saldo("efectivo"), 1950000);
  // An edit through the movement form keeps it a transfer with its destination.
  json::object otra = fs;
  otra["monto"] = "20.000";
  // Without this key the edit has to take the destination from the stored movement.
  otra.erase("cuentaDestino");
  ASSERT_TRUE(motores::editarMovimiento(app, *id, otra));
  // Looked up again, since the pointer from before the edit may no longer be valid.
  m = motores::movimientoPorId(app.datos(), *id);
  EXPECT_EQ(m->at("tipo"), "Transferencia");
  EXPECT_EQ(m->at("cuentaDestino"), "Banco");
  // 1950000 + 50000 given back - 20000 = 1980000.
  EXPECT_EQ(saldo("efectivo"), 1980000);
  // Without a destination it is refused like in its form.
  EXPECT_FALSE(motores::crearMovimiento(app, {{"tipo", "Transferencia"}, {"cuenta", "Efectivo"}, {"monto", "1"}}));
  EXPECT_EQ(dialogos.avisos.back(), "⚠ Elegí de qué cuenta sale la plata y a cuál entra");
}

TEST_F(Transferencias, ElHistorialDeCotizacionesCreceUnPuntoPorDia) {
  // A loose currency object outside the document, with a rate and a time stamp but no history yet.
  json::object m{{"codigo", "EUR"}, {"cotizacionVsBase", 1100}, {"cotizacionActualizadaEn", "2026-03-01T12:00:00.000Z"}};
  // The result tells whether the rate changed. This one is kept as 1200.123457, which is why the
  // next call reports no change.
  EXPECT_TRUE(modelo::fijarCotizacion(m, 1200.1234567, reloj));
  EXPECT_FALSE(modelo::fijarCotizacion(m, 1200.123457, reloj)) << "the same rate at six decimals";
  EXPECT_TRUE(modelo::fijarCotizacion(m, 1250, reloj));  // same day: replaces today's point
  reloj.fijar(2026, 4, 11);
  EXPECT_TRUE(modelo::fijarCotizacion(m, 1300, reloj));
  EXPECT_TRUE(modelo::fijarCotizacion(m, 0, reloj));  // "no rate" is no point of the history
  const auto h = modelo::ultimasCotizaciones(m, 10);
  // Five calls leave three points, newest first: 1300 on the 11th, 1250 on the 10th, and the
  // original 1100. The 1200.12 was replaced the same day, and the 0 added nothing.
  ASSERT_EQ(h.size(), 3u);
  EXPECT_EQ(h[0].cotizacion, 1300);
  EXPECT_EQ(h[1].cotizacion, 1250);
  EXPECT_EQ(h[1].fecha, "2026-04-10");
  EXPECT_EQ(h[2].fecha, "2026-03-01") << "the rate from before the history, dated by its time stamp";
  EXPECT_EQ(h[2].cotizacion, 1100);
  EXPECT_EQ(modelo::ultimasCotizaciones(m, 1).size(), 1u);
}

}  // namespace
}  // namespace cofrelia::pruebas
