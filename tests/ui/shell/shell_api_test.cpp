// The shell's operations through the API table: the active month across the
// year boundary, the text size, and the first member's rename.
#include <gtest/gtest.h>

#include "app/model/aplicacion.h"
#include "app/ui/registro.h"
#include "comun/dialogos_guion.h"
#include "model/persistencia_host_falso.h"

namespace cofrelia::ui {
namespace {

// Drives the shell's operations by name through the API table and checks the returned view model,
// the live data and what reached the fake host. Setup registers the operations against the
// application and then calls "arrancar", which must succeed before any test body runs. The clock
// is fixed at 10 December 2026, so the start month sits right at a year boundary. Members are
// built in declaration order, so the host, dialogs and clock exist before the application that is
// given them. Calls expected to succeed go through the helper, while rejections call the table
// directly to inspect the error.
class ShellApi : public ::testing::Test {
 protected:
  pruebas::HostFalso host;
  pruebas::DialogosGuion dialogos;
  modelo::RelojFijo reloj{2026, 12, 10};
  modelo::Aplicacion app{host, dialogos, reloj};
  Api api;

  void SetUp() override {
    registrarTodo(api, app);
    ASSERT_TRUE(api.llamar("arrancar", {}).ok);
  }
  json::value llamar(std::string_view op, json::object args = {}) {
    auto r = api.llamar(op, args);
    EXPECT_TRUE(r.ok) << op << ": " << r.error;
    return r.valor;
  }
  // Reads the month from the newest save, so at least one save must exist: back() on an empty list
  // is undefined.
  std::string guardadoMes() { return std::string(json::parse(host.guardados.back()).at("mesActivo").as_string()); }
};

TEST_F(ShellApi, FlechasDelMesCruzanElAnioYSeGuardan) {
  EXPECT_EQ(app.mesActivo(), "2026-12");
  auto vm = llamar("cambiarMes", {{"delta", 1}});
  EXPECT_EQ(vm.at("mesActivo"), "2027-01");
  EXPECT_EQ(vm.at("etiquetas").at("largo"), "Enero 2027");
  EXPECT_EQ(guardadoMes(), "2027-01");

  vm = llamar("cambiarMes", {{"delta", -1}});
  EXPECT_EQ(vm.at("etiquetas").at("largo"), "Diciembre 2026");
  llamar("setMesActivo", {{"mes", "2027-01"}});
  // Stepping back from January has to borrow a year: 2027-01 with delta -1 gives 2026-12.
  vm = llamar("cambiarMes", {{"delta", -1}});
  EXPECT_EQ(vm.at("mesActivo"), "2026-12");

  llamar("setMesActivo", {{"mes", "2025-03"}});
  // The jump ignores the active month, here 2025-03, and takes the clock's.
  vm = llamar("irAlMesActual");
  EXPECT_EQ(vm.at("mesActivo"), "2026-12");
  EXPECT_EQ(vm.at("mesActual"), "2026-12");
}

TEST_F(ShellApi, MesesYTamaniosInvalidosSeRechazanSinCambiarNada) {
  // Counted after startup, so an equal count below proves that no rejected call saved anything.
  const auto guardados = host.guardados.size();
  // In turn: month out of range, one-digit month, letters in the right shape, empty text, and a
  // full date.
  for (const char* malo : {"2026-13", "2026-1", "abcd-ef", "", "2026-05-01"}) {
    auto r = api.llamar("setMesActivo", {{"mes", malo}});
    EXPECT_FALSE(r.ok) << malo;
    EXPECT_NE(r.error.find("Mes inválido"), std::string::npos);
  }
  // A fractional delta is refused rather than rounded, and a missing one does not default to zero.
  EXPECT_FALSE(api.llamar("cambiarMes", {{"delta", 0.5}}).ok);
  EXPECT_FALSE(api.llamar("cambiarMes", {}).ok);
  auto t = api.llamar("setTextSize", {{"tamano", "enorme"}});
  EXPECT_FALSE(t.ok);
  EXPECT_EQ(t.error, "Tamaño de texto desconocido: \"enorme\"");
  EXPECT_EQ(host.guardados.size(), guardados);
  EXPECT_EQ(app.mesActivo(), "2026-12");

  auto vm = llamar("setTextSize", {{"tamano", "grande"}});
  EXPECT_EQ(vm.at("textSize"), "grande");
  EXPECT_EQ(json::parse(host.guardados.back()).at("textSize"), "grande");
}

TEST_F(ShellApi, RenombrarPrimerTitularSigueEnMovimientosYDeudas) {
  auto& d = app.datos();
  // Copied as a string because the rename replaces the stored value it was read from.
  const std::string viejo(d.at("titulares").at(0).at("nombre").as_string());
  d["movimientos"] = json::array{json::object{{"titular", viejo}}, json::object{{"titular", "Otro"}}};
  d["deudas"] = json::array{json::object{{"titular", viejo}}};

  auto vm = llamar("renombrarPrimerTitular", {{"nombre", "  <b>Ñandú</b> Pérez "}});
  EXPECT_EQ(vm.at("usuario").at("nombre"), "<b>Ñandú</b> Pérez");
  // Markup counts as plain text, so the first word's initial is "<" and the second's is "P".
  EXPECT_EQ(vm.at("usuario").at("iniciales"), "<P");
  EXPECT_EQ(d.at("movimientos").at(0).at("titular"), "<b>Ñandú</b> Pérez");
  EXPECT_EQ(d.at("movimientos").at(1).at("titular"), "Otro");
  EXPECT_EQ(d.at("deudas").at(0).at("titular"), "<b>Ñandú</b> Pérez");

  // A no-break space counts as blank too, so trimming leaves nothing and the rename fails.
  auto vacio = api.llamar("renombrarPrimerTitular", {{"nombre", " \u00A0 "}});
  EXPECT_FALSE(vacio.ok);
  EXPECT_EQ(vacio.error, "⚠ Completá el nombre");
}

TEST_F(ShellApi, BuscarDevuelveLaVistaDeMonedas) {
  auto r = llamar("buscar", {{"texto", "monedas"}});
  // Stops the test here if there are no hits, since the next line indexes the first one.
  ASSERT_FALSE(r.as_array().empty());
  EXPECT_EQ(r.as_array()[0].at("vista"), "monedas");
}

}  // namespace
}  // namespace cofrelia::ui
