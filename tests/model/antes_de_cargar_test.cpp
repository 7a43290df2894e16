// Before the first load the document is only a placeholder: no operation may
// change it and nothing may be written over the household on disk, whatever
// the page (or anyone holding the address) asks first.
#include <gtest/gtest.h>

#include "model/hogar_en_disco.h"

using namespace cofrelia;
namespace json = boost::json;
namespace fs = std::filesystem;

namespace {

const char* HOGAR = R"({"version":1,"onboardingVisto":true,"modeloVigente":"macro","migracionV063":true,
  "mesActivo":"2026-04","textSize":"normal",
  "categorias":[{"id":"comida","name":"Comida","icon":"🛒"},{"id":"casa","name":"Casa","icon":"🏠"}],
  "titulares":[{"id":"m1","nombre":"Ana","color":"#5C77A8"}],
  "movimientos":[{"id":"mov-1","tipo":"Gasto","concepto":"Súper","monto":1500,"categoria":"Comida",
                  "titular":"Ana","mes":"2026-04","fecha":"2026-04-02"},
                 {"id":"mov-2","tipo":"Gasto","concepto":"Luz","monto":900,"categoria":"Casa",
                  "titular":"Ana","mes":"2026-04","fecha":"2026-04-03"}]})";

std::string leer(const fs::path& p) { return pruebas::leerArchivo(p); }

class AntesDeCargar : public pruebas::HogarEnDisco {
 protected:
  void SetUp() override { escribirHogar(HOGAR); }
};

TEST_F(AntesDeCargar, NingunCambioPasaNiSeGuardaHastaQueLaCargaTermina) {
  struct Caso {
    const char* op;
    json::object args;
  };
  const Caso casos[] = {
      {"crearMovimiento", {{"form", json::object{{"tipo", "Gasto"}, {"concepto", "Pan"}, {"monto", "100"},
                                                 {"categoria", "Comida"}, {"fecha", "2026-05-02"}}}}},
      {"setTextSize", {{"tamano", "grande"}}},
      {"setMesActivo", {{"mes", "2026-05"}}},
      {"cambiarMes", {{"delta", 1}}},
      {"renombrarPrimerTitular", {{"nombre", "Beto"}}},
      {"eliminarTodosLosDatos", {}},
      {"vistaCuentas", {}},
      {"operacionQueNoExiste", {}},
  };
  dialogos.porDefecto = true;
  for (const Caso& c : casos) {
    const Resultado r = api.llamar(c.op, c.args);
    EXPECT_FALSE(r.ok) << c.op;
    if (std::string_view(c.op) != "operacionQueNoExiste") {
      EXPECT_EQ(r.error, modelo::kAvisoSinCargar) << c.op;
    }
  }
  EXPECT_EQ(leer(carpeta() / "datos.qtr"), HOGAR);
  EXPECT_FALSE(fs::exists(carpeta() / "datos.bak"));
  EXPECT_TRUE(dialogos.preguntas.empty());

  // The state views answer, and the load finds the household whole.
  EXPECT_TRUE(api.llamar("estadoDocumento", {}).ok);
  EXPECT_TRUE(api.llamar("vistaShell", {}).ok);
  ASSERT_TRUE(api.llamar("arrancar", {}).ok);
  EXPECT_EQ(app.datos().at("movimientos").as_array().size(), 2u);
  EXPECT_EQ(app.datos().at("titulares").at(0).at("nombre"), "Ana");
  const json::value enDisco = json::parse(leer(carpeta() / "datos.qtr"));
  EXPECT_EQ(enDisco.at("movimientos").as_array().size(), 2u);
  EXPECT_EQ(enDisco.at("textSize"), "normal");
  EXPECT_EQ(json::parse(leer(carpeta() / "datos.bak")), json::parse(HOGAR));

  // After the load the same change goes through.
  EXPECT_TRUE(api.llamar("setTextSize", {{"tamano", "grande"}}).ok);
  EXPECT_EQ(json::parse(leer(carpeta() / "datos.qtr")).at("textSize"), "grande");
}

TEST_F(AntesDeCargar, UnCambioHechoAlDocumentoProvisorioNuncaSeEscribe) {
  // Whatever reaches the placeholder without the API (a change of any size),
  // a save before the load is refused with the notice.
  app.datos()["movimientos"] = json::array{json::object{{"id", "x"}, {"monto", 1}}};
  app.datos()["textSize"] = "grande";
  EXPECT_FALSE(app.guardar());
  EXPECT_EQ(dialogos.avisos, std::vector<std::string>{modelo::kAvisoSinCargar});
  EXPECT_EQ(leer(carpeta() / "datos.qtr"), HOGAR);
  EXPECT_FALSE(fs::exists(carpeta() / "datos.bak"));
}

}  // namespace
