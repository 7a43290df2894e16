// The operations the page calls: the vault view is refused while locked,
// bad arguments get a clear Spanish refusal, and the payment menu's state
// makes the round trip.
#include <gtest/gtest.h>

#include "app/engines/caja_fuerte.h"
#include "app/ui/tarjetas/api_tarjetas.h"
#include "resumen_entorno.h"

namespace cofrelia::pruebas {
namespace {

class ApiTarjetas : public EntornoTarjeta {
 protected:
  ui::Api api;
  // GoogleTest runs this before each test body, so the operations are registered against `app`
  // before the test calls `cargar()` and fills in its data.
  void SetUp() override { ui::registrarOperacionesTarjetas(api, app); }
};

TEST_F(ApiTarjetas, CajaFuerteCerradaNoEntregaSuVista) {
  cargar();
  cuenta("dol")["esAhorro"] = true;
  // Two balances fix the figures checked at the end: the later one gives the total of 200, and 200
  // - 150 gives the +50 change dated 5/4/2026.
  cuenta("dol")["saldosHistoricos"] = json::array{json::object{{"fecha", "2026-04-01"}, {"monto", 150}},
                                                  json::object{{"fecha", "2026-04-05"}, {"monto", 200}}};
  auto& cfg = motores::cajaFuerteConfig(app.datos());
  cfg["activado"] = true;
  cfg["pinHash"] = motores::derivarSecreto("1357", 1000);

  // The refusals have to be checked before the right PIN is entered, because `verificarPin` opens
  // the vault for the later calls of this test.
  auto r = api.llamar("vistaCajaFuerte", {});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "🔒 La caja fuerte está cerrada: ingresá tu PIN para verla.");
  EXPECT_FALSE(api.llamar("vistaConfigPin", {}).ok);
  // Unlike the views, this call succeeds while locked and carries the PIN prompt in its value.
  r = api.llamar("abrirCajaFuerteFlow", {});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.valor.at("abierta"), false);
  EXPECT_EQ(r.valor.at("pin").at("texto"), "Ingresá tu PIN para entrar.");

  r = api.llamar("verificarPin", {{"pin", "0000"}});
  EXPECT_EQ(r.valor.at("error"), "PIN incorrecto.");
  r = api.llamar("verificarPin", {{"pin", "1357"}});
  EXPECT_EQ(r.valor.at("ok"), true);
  r = api.llamar("vistaCajaFuerte", {});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.valor.at("totales"), "u$d 200,00");
  EXPECT_EQ(r.valor.at("linea"), "Último aporte registrado: 5/4/2026");
  EXPECT_EQ(r.valor.at("cambio").at("texto"), "+u$d 50,00 vs anterior");
}

TEST_F(ApiTarjetas, ArgumentosMalosSeRechazanConClaridad) {
  cargar();
  auto r = api.llamar("guardarSaldo", {{"id", 5}});
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  r = api.llamar("guardarSaldos", {});
  EXPECT_EQ(r.error, "Falta la lista \"filas\" en guardarSaldos.");
  // A malformed argument fails the call itself; a form the user can correct returns ok, with the
  // message in `valor.error`.
  r = api.llamar("guardarResumen", {{"tarjetaId", "t1"}, {"total", ""}});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.valor.at("error"), "Poné el total a pagar (en ARS o en USD).");
  r = api.llamar("detalleCuenta", {{"id", "nada"}});
  EXPECT_EQ(r.error, "⚠ Esa cuenta ya no existe");
  // None of the refused calls may have reached a save.
  EXPECT_TRUE(host.guardados.empty());
}

TEST_F(ApiTarjetas, MenuDePagoIdaYVuelta) {
  cargar(R"([{"id":"r1","cierre":"2026-03-20","vencimiento":"2026-04-05","total":300,"estado":"impago"}])");
  auto r = api.llamar("abrirMenuPago", {{"cardId", "t1"}});
  ASSERT_TRUE(r.ok) << r.error;
  // The state is copied out because `r` is reassigned below, while the same edited state goes to
  // both the redraw and the confirmation.
  json::object estado = r.valor.at("estado").as_object();
  estado["tipo"] = "parcial";
  estado["monto"] = "120";
  r = api.llamar("vistaMenuPago", {{"estado", estado}});
  EXPECT_EQ(r.valor.at("campoMonto").at("etiqueta"), "Monto a pagar ($)");
  r = api.llamar("confirmarPago", {{"estado", estado}});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.valor.at("msg"), "✓ Registré el pago de $120 · queda $180");
  // Opening and redrawing the menu save nothing; the single save belongs to the confirmation, and
  // 300 - 120 leaves the 180 read back below.
  EXPECT_EQ(host.guardados.size(), 1u);
  r = api.llamar("vistaTarjetas", {});
  EXPECT_EQ(r.valor.at("tarjetas").at(0).at("monto"), "$180");
}

}  // namespace
}  // namespace cofrelia::pruebas
