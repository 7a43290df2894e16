// The transfer form as the page drives it: the defaults that make buying
// dollars one amount and Enter, the rate and the destination amount kept in
// step, the success notice, a stored transfer opened from the month list,
// its delete questions, its row, and the vault's savings accounts.
#include <gtest/gtest.h>

#include "app/engines/caja_fuerte.h"
#include "app/engines/cuentas.h"
#include "ui/api_entorno.h"

namespace cofrelia::pruebas {
namespace {

// Fixture for the transfer form, driven through the same calls the page makes. Each test loads a
// small household, asks for the form's view model, edits its estado and sends it back, either to
// recompute the form or to submit it. Checks then read the returned view model, the recorded
// dialogs and the stored accounts, so form behaviour and saved balances are tested together.
class FormTransferencia : public EntornoApi {
 protected:
  void SetUp() override {
    EntornoApi::SetUp();
    // Adjacent literals join into one JSON fragment. The accounts differ on purpose: Banco has no
    // declared balance, Efectivo and Dólares start at 2.000.000 and 500, and Plazo fijo is flagged
    // as savings for the vault test. Later totals depend on these figures.
    cargar(R"("titulares":[{"id":"t1","nombre":"Ana"}],)"
           R"("cuentas":[{"id":"banco","name":"Banco","type":"cuenta"},)"
           R"({"id":"efectivo","name":"Efectivo","type":"cuenta","saldoDeclarado":2000000},)"
           R"({"id":"usd","name":"Dólares","type":"cuenta","moneda":"USD","saldoDeclarado":500},)"
           R"({"id":"pf","name":"Plazo fijo","type":"cuenta","esAhorro":true}])");
  }
  json::object formulario(json::object args) { return llamar("formulario", std::move(args)).as_object(); }
  // The result points into vm, so vm must outlive it; it is null when the form leaves the field
  // out.
  static const json::object* campo(const json::object& vm, std::string_view key) {
    for (const auto& c : vm.at("campos").as_array())
      if (c.as_object().at("key").as_string() == key) return &c.as_object();
    return nullptr;
  }
  // A missing key and a non-string value both come back as an empty string, so booleans such as
  // actualizarSaldos have to be read from estado directly.
  static std::string en(const json::object& vm, std::string_view key) {
    const json::value* v = vm.at("estado").as_object().if_contains(key);
    return v && v->is_string() ? std::string(v->as_string()) : std::string();
  }
  // The page's round trip after the user typed `cambios`.
  json::object teclear(json::object vm, json::object cambios) {
    // Starts from a copy of the whole returned estado, so anything the form keeps there between
    // rounds travels back with the edits. Chain calls on the latest vm, or that memory is lost.
    json::object st = vm.at("estado").as_object();
    for (auto& [k, v] : cambios) st[k] = v;
    return formulario({{"form", std::string(vm.at("id").as_string())}, {"estado", st}});
  }
};

TEST_F(FormTransferencia, ComprarDolaresEsUnMontoYEnter) {
  json::object vm = formulario({{"form", "transferencia"}});
  EXPECT_EQ(vm.at("titulo"), "Transferencia o compra de dólares");
  EXPECT_EQ(en(vm, "desde"), "Efectivo");
  EXPECT_EQ(en(vm, "hacia"), "Dólares");
  EXPECT_EQ(en(vm, "tc"), "1.000") << "the catalogue's rate";
  EXPECT_EQ(en(vm, "concepto"), "Compra de dólares");
  EXPECT_TRUE(campo(vm, "monto")->at("autofocus").as_bool());
  EXPECT_EQ(campo(vm, "tc")->at("label"), "Cotización (¿cuántos ARS vale 1 USD?)");
  EXPECT_EQ(campo(vm, "montoDestino")->at("label"), "¿Cuánto entra? (USD)");
  ASSERT_NE(campo(vm, "actualizarSaldos"), nullptr);
  std::vector<std::string> cuentas;
  for (const auto& o : campo(vm, "desde")->at("options").as_array())
    cuentas.emplace_back(o.as_object().at("value").as_string());
  // Efectivo comes first although Banco is loaded first, so the options don't simply follow the
  // stored order.
  EXPECT_EQ(cuentas, (std::vector<std::string>{"Efectivo", "Banco", "Dólares", "Plazo fijo"}));

  // The rate typed fills the amount that enters; the amount typed fills the rate.
  vm = teclear(vm, {{"monto", "1.475.500"}, {"tc", "1.475,5"}});
  // 1.475.500 / 1.475,5 = 1.000.
  EXPECT_EQ(en(vm, "montoDestino"), "1.000");
  vm = teclear(vm, {{"montoDestino", "1.025"}});
  // With the destination now typed, the rate is derived instead: 1.475.500 / 1.025 = 1.439,512195.
  EXPECT_EQ(en(vm, "tc"), "1.439,512195");
  vm = teclear(vm, {{"monto", "1.500.000"}});
  EXPECT_EQ(en(vm, "montoDestino"), "1.025") << "the amount typed last stays; the rate follows";
  // Pesos to pesos: no rate, and the concept follows the currencies.
  vm = teclear(vm, {{"hacia", "Banco"}});
  EXPECT_EQ(campo(vm, "tc"), nullptr);
  EXPECT_EQ(en(vm, "concepto"), "Transferencia");

  dialogos.porDefecto = false;
  json::object st = formulario({{"form", "transferencia"}}).at("estado").as_object();
  // Only the amount is filled in; accounts, rate and the balance update all come from the defaults
  // of a fresh form.
  st["monto"] = "1.475.500";
  const auto r = llamar("enviarFormulario", {{"form", "transferencia"}, {"estado", st}}).as_object();
  EXPECT_TRUE(r.at("ok").as_bool());
  EXPECT_EQ(dialogos.avisos.back(), "✓ Transferencia guardada · −$1.475.500 en Efectivo, +u$d 1.475,50 en Dólares");
  // 1.475.500 at the default rate of 1.000 gives 1.475,50, added to the initial 500.
  EXPECT_EQ(modelo::num(*motores::cuentaPorId(app.datos(), "usd"), "saldoDeclarado"), 1975.5);
}

TEST_F(FormTransferencia, UnaTransferenciaGuardadaSeAbreEnSuFormularioYSeBorraPreguntando) {
  dialogos.porDefecto = false;
  json::object st = formulario({{"form", "transferencia"}}).at("estado").as_object();
  st["monto"] = "1.000.000";
  st["tc"] = "1.250";
  ASSERT_TRUE(llamar("enviarFormulario", {{"form", "transferencia"}, {"estado", st}}).at("ok").as_bool());
  // Copied into a string because the id is needed after later calls, up to the delete.
  const std::string id(movs().back().as_object().at("id").as_string());

  // The month list names both accounts and both amounts.
  const auto mes = llamar("renderMovimientos", {}).as_object();
  const json::object* fila = nullptr;
  for (const auto& f : mes.at("filas").as_array())
    if (f.as_object().contains("id") && f.as_object().at("id").as_string() == id) fila = &f.as_object();
  // Fatal on purpose, since fila is dereferenced next.
  ASSERT_NE(fila, nullptr);
  EXPECT_EQ(fila->at("categoria"), "Efectivo → Dólares");
  EXPECT_EQ(fila->at("monto"), "$1.000.000 → u$d 800,00");

  // The search names both accounts.
  const auto res = llamar("buscar", {{"texto", "compra de d"}}).as_array();
  ASSERT_FALSE(res.empty());
  EXPECT_NE(std::string(res[0].as_object().at("sub").as_string()).find("Transferencia · Efectivo → Dólares"),
            std::string::npos);

  // Opened as a movement (a row click), it answers the transfer form with its figures.
  const auto vm = formulario({{"form", "movimiento"}, {"id", id}});
  EXPECT_EQ(vm.at("id"), "transferencia");
  EXPECT_EQ(vm.at("titulo"), "Editar transferencia");
  // 1.000.000 / 1.250 = 800.
  EXPECT_EQ(en(vm, "montoDestino"), "800");
  EXPECT_EQ(vm.at("estado").as_object().at("actualizarSaldos"), true);

  // Answers are queued before the call and used in the order the questions appear, so these two
  // lines can't be swapped in meaning.
  dialogos.responder(true);  // delete
  dialogos.responder(true);  // give the balances back
  ASSERT_TRUE(llamar("borrarFormulario", {{"form", "transferencia"}, {"id", id}}).at("ok").as_bool());
  ASSERT_GE(dialogos.preguntas.size(), 2u);
  EXPECT_EQ(dialogos.preguntas.back().texto,
            "Esta transferencia había movido los saldos declarados de Efectivo y Dólares.\n\n¿Los dejo como estaban "
            "antes de la transferencia?");
  // Saving had taken the dollars to 1.300 and Efectivo to 1.000.000; accepting the second question
  // restores both starting balances.
  EXPECT_EQ(modelo::num(*motores::cuentaPorId(app.datos(), "usd"), "saldoDeclarado"), 500);
  EXPECT_EQ(modelo::num(*motores::cuentaPorId(app.datos(), "efectivo"), "saldoDeclarado"), 2000000);
}

TEST_F(FormTransferencia, ConLaCajaFuerteCerradaLasCuentasDeAhorroNoSeOfrecen) {
  // Written straight into the data, with no unlock afterwards, so the vault counts as closed for
  // the whole test.
  app.datos()["cajaFuerteConfig"] = json::object{{"activado", true}, {"pinHash", motores::derivarSecreto("1234", 1)}};
  const auto vm = formulario({{"form", "transferencia"}});
  for (const auto& o : campo(vm, "hacia")->at("options").as_array()) EXPECT_NE(o.as_object().at("value"), "Plazo fijo");
  EXPECT_EQ(campo(vm, "desde")->at("hint"),
            "🔒 Tus cuentas de ahorro están en la caja fuerte: abrila con tu PIN para elegirlas.");
  json::object st = vm.at("estado").as_object();
  // Forces an account the list doesn't offer, to show that submitting checks the vault itself and
  // doesn't rely on the options.
  st["hacia"] = "Plazo fijo";
  st["monto"] = "1.000";
  EXPECT_FALSE(llamar("enviarFormulario", {{"form", "transferencia"}, {"estado", st}}).at("ok").as_bool());
  EXPECT_EQ(dialogos.avisos.back(),
            "🔒 La caja fuerte está cerrada: abrila con tu PIN para mover plata de o hacia \"Plazo fijo\"");
  // A refused submission must leave no movement behind.
  EXPECT_TRUE(movs().empty());
}

}  // namespace
}  // namespace cofrelia::pruebas
