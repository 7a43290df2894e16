// The data file read and parsed while the shell starts: the load that
// follows gives the same document as a load alone, and never the text the
// precarga saw once the file changed.
#include "app/model/arranque.h"
#include "app/model/serializacion.h"
#include "hogar_en_disco.h"

namespace cofrelia::pruebas {
namespace {

namespace fs = std::filesystem;
using Precarga = HogarEnDisco;

const std::string kHogar =
    "\xEF\xBB\xBF"
    R"({"titulares":[{"id":"m1","nombre":"Ana"}],"migracionV063":true,"onboardingVisto":true,)"
    R"("movimientos":[{"id":"x1","tipo":"Gasto","concepto":"Kiosco","monto":1500.004,"fecha":"2026-05-02",)"
    R"("mes":"2026-05","categoria":"","estado":"Pagado","titular":"m1"}]})";

// What the load alone makes of `texto`: the document and the file it saves.
struct CargaSola : HogarEnDisco {
  void TestBody() override {}
  std::pair<std::string, std::string> de(const std::string& texto) {
    escribirHogar(texto);
    EXPECT_TRUE(api.llamar("arrancar", {}).ok);
    return {json::serialize(app.datos()), leerArchivo(carpeta() / "datos.qtr")};
  }
};
std::pair<std::string, std::string> cargadoSinPrecarga(const std::string& texto) { return CargaSola().de(texto); }

TEST_F(Precarga, LaCargaTrasLaPrecargaDaLoMismoQueLaCargaSola) {
  escribirHogar(kHogar);
  app.precargar();
  EXPECT_EQ(leerArchivo(carpeta() / "datos.qtr"), kHogar) << "la precarga no escribe";
  auto r = api.llamar("arrancar", {});
  ASSERT_TRUE(r.ok) << r.error;
  const auto [doc, archivo] = cargadoSinPrecarga(kHogar);
  EXPECT_EQ(json::serialize(app.datos()), doc);
  EXPECT_EQ(leerArchivo(carpeta() / "datos.qtr"), archivo);
  EXPECT_EQ(app.datos().at("movimientos").at(0).at("categoria"), "Sin asignar") << "las reparaciones corrieron";
}

TEST_F(Precarga, UnArchivoQueCambioDespuesDeLaPrecargaSeLeeDeNuevo) {
  escribirHogar(kHogar);
  app.precargar();
  std::string otro = kHogar;
  otro.replace(otro.find("Ana"), 3, "Eva");
  std::ofstream(carpeta() / "datos.qtr", std::ios::binary | std::ios::trunc) << otro;
  ASSERT_TRUE(api.llamar("arrancar", {}).ok);
  EXPECT_EQ(app.datos().at("titulares").at(0).at("nombre"), "Eva");
  EXPECT_EQ(json::serialize(app.datos()), cargadoSinPrecarga(otro).first);
}

// A damaged file is not precargado: the load reports it as it always did
// and writes nothing over it; a restore later reads the file again.
TEST_F(Precarga, UnArchivoIlegibleSeAvisaEnLaCargaComoSiempre) {
  const std::string roto = R"({"titulares":[{"id":"m1")";
  escribirHogar(roto);
  app.precargar();
  EXPECT_TRUE(dialogos.preguntas.empty()) << "la precarga no pregunta ni avisa";
  ASSERT_TRUE(api.llamar("arrancar", {}).ok);
  EXPECT_TRUE(app.textoIlegible());
  EXPECT_FALSE(dialogos.preguntas.empty()) << "la carga avisa del texto ilegible";
  EXPECT_EQ(leerArchivo(carpeta() / "datos.qtr"), roto);
}

TEST_F(Precarga, SinCarpetaDeDatosNoHaceNada) {
  ui::registrarTodo(api, app);
  app.precargar();
  EXPECT_TRUE(dialogos.preguntas.empty());
  EXPECT_FALSE(fs::exists(carpeta() / "datos.qtr"));
}

}  // namespace
}  // namespace cofrelia::pruebas
