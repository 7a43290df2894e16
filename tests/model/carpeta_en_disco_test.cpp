// The data folder as the application meets it, on real folders with the real
// host: a folder that is not there, a damaged data file somewhere else, and a
// second window that saved while the lock could not be taken.
#include "app/model/arranque.h"
#include "app/model/respaldo.h"
#include "hogar_en_disco.h"
#include "host/archivos_datos.h"

namespace cofrelia::pruebas {
namespace {

namespace fs = std::filesystem;
using CarpetaEnDisco = HogarEnDisco;

fs::path archivoConfig(const DirTemporal& dir) { return dir.ruta() / "config" / "ar.quintarra.desktop" / "config.json"; }

void escribirTexto(const fs::path& p, const std::string& texto) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << texto;
}

std::string configPara(const fs::path& carpeta) {
  return "{\"carpeta_datos\": " + json::serialize(json::string(carpeta.string())) + "}";
}

TEST_F(CarpetaEnDisco, SinLaCarpetaElegidaNoSeCargaNiSeCreaNadaHastaElegirOtra) {
  ui::registrarTodo(api, app);
  const fs::path usb = dir.ruta() / "media" / "usb";
  fs::create_directories(usb);
  escribirTexto(archivoConfig(dir), configPara(usb / "Hogar"));

  auto r = api.llamar("arrancar", {});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.valor.at("problemaCarpeta"), json::value("No encuentro tu carpeta de datos (" + (usb / "Hogar").string() +
                                                      "). ¿Está conectado el disco o sincronizada la carpeta?"));
  EXPECT_FALSE(app.cargado());
  EXPECT_TRUE(dialogos.preguntas.empty()) << "ni la guía ni una alerta sobre un hogar vacío";
  EXPECT_FALSE(fs::exists(usb / "Hogar"));
  EXPECT_FALSE(fs::exists(carpeta()));
  EXPECT_FALSE(api.llamar("vistaAjustes", {}).ok) << "nada más corre antes de cargar";

  // The disk comes back: "Reintentar" loads it.
  escribirTexto(usb / "Hogar" / "datos.qtr", R"({"titulares":[{"id":"m1","nombre":"Ana"}],"migracionV063":true})");
  r = api.llamar("arrancar", {});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_FALSE(r.valor.as_object().contains("problemaCarpeta"));
  EXPECT_TRUE(app.cargado());
  EXPECT_EQ(app.datos().at("titulares").at(0).at("nombre"), "Ana");
}

TEST_F(CarpetaEnDisco, ElegirOtraCarpetaAlArrancarNoCopiaNadaYArrancaAhi) {
  ui::registrarTodo(api, app);
  escribirTexto(archivoConfig(dir), configPara(dir.ruta() / "renombrada"));
  ASSERT_TRUE(api.llamar("arrancar", {}).valor.as_object().contains("problemaCarpeta"));
  const fs::path otra = dir.ruta() / "Sincronizada" / "Hogar";
  escribirTexto(otra / "datos.qtr", R"({"titulares":[{"id":"m1","nombre":"Beto"}],"migracionV063":true})");
  plataforma.elecciones.push_back(host::Eleccion::de(otra));
  auto r = api.llamar("elegirCarpetaArranque", {});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.valor.at("cambiada"), true);
  ASSERT_TRUE(api.llamar("arrancar", {}).ok);
  EXPECT_TRUE(app.cargado());
  EXPECT_EQ(app.datos().at("titulares").at(0).at("nombre"), "Beto");
}

TEST_F(CarpetaEnDisco, UnaConfiguracionDanadaSeApartaYSeDice) {
  ui::registrarTodo(api, app);
  escribirTexto(archivoConfig(dir), "{\"carpeta_datos\": \"/media/usb");  // cut short
  auto r = api.llamar("arrancar", {});
  ASSERT_TRUE(r.ok) << r.error;
  const std::string msg(r.valor.at("problemaCarpeta").as_string());
  EXPECT_TRUE(msg.starts_with("Tu configuración estaba dañada")) << msg;
  EXPECT_FALSE(app.cargado());
  // "Reintentar" (a restart too) does not open the default folder as a new household.
  r = api.llamar("arrancar", {});
  EXPECT_TRUE(r.valor.as_object().contains("problemaCarpeta"));
  EXPECT_FALSE(fs::exists(carpeta()));
  const fs::path usb = dir.ruta() / "usb";
  escribirTexto(usb / "datos.qtr", R"({"titulares":[{"id":"m1","nombre":"Ana"}],"migracionV063":true})");
  plataforma.elecciones.push_back(host::Eleccion::de(usb));
  ASSERT_EQ(api.llamar("elegirCarpetaArranque", {}).valor.at("cambiada"), true);
  ASSERT_TRUE(api.llamar("arrancar", {}).ok);
  EXPECT_EQ(app.datos().at("titulares").at(0).at("nombre"), "Ana");
}

// "Usar los datos que ya están en esa carpeta" on a damaged file: refused
// before anything changes, so backups, restores and later changes still work.
TEST_F(CarpetaEnDisco, UsarUnDatosDanadoDeOtraCarpetaSeRechazaYTodoSigueFuncionando) {
  escribirHogar(R"({"titulares":[{"id":"m1","nombre":"Ana"}],"migracionV063":true})");
  app.cargar();
  ASSERT_FALSE(app.soloLectura());
  const fs::path otra = dir.ruta() / "otra";
  escribirTexto(otra / "datos.qtr", "{\"movimientos\": [");
  plataforma.elecciones.push_back(host::Eleccion::de(otra));
  dialogos.responderTexto("usar");
  EXPECT_FALSE(modelo::cambiarCarpetaDatos(app));
  EXPECT_EQ(dialogos.avisos.back(),
            "No se pudo cambiar la carpeta: El datos.qtr de esa carpeta está dañado: no lo voy a usar.");
  EXPECT_FALSE(app.soloLectura());
  EXPECT_EQ(api.llamar("vistaAjustes", {}).valor.at("ruta"), json::value(carpeta().string()));
  app.datos()["textSize"] = "grande";
  app.tocar();
  EXPECT_TRUE(app.guardar());
  EXPECT_EQ(leerArchivo(otra / "datos.qtr"), "{\"movimientos\": [");
}

// The current file is damaged (the app runs read-only): moving to an empty
// folder or to one with good data is allowed, copies nothing and leaves the
// damaged file as it was; the app then saves in the new folder.
TEST_F(CarpetaEnDisco, ConElArchivoActualIlegibleSePuedeCambiarDeCarpetaSinCopiar) {
  const std::string roto = "{\"titulares\": [";
  escribirHogar(roto);
  app.cargar();
  ASSERT_TRUE(app.soloLectura());
  const fs::path vacia = dir.ruta() / "vacia";
  plataforma.elecciones.push_back(host::Eleccion::de(vacia));
  EXPECT_TRUE(modelo::cambiarCarpetaDatos(app));
  EXPECT_FALSE(app.soloLectura());
  EXPECT_TRUE(fs::exists(vacia / "datos.qtr")) << "la carga guarda el hogar nuevo en la carpeta nueva";
  EXPECT_EQ(leerArchivo(carpeta() / "datos.qtr"), roto);

  // And back, using the data found there: the damaged file is refused.
  plataforma.elecciones.push_back(host::Eleccion::de(carpeta()));
  dialogos.responderTexto("usar");
  EXPECT_FALSE(modelo::cambiarCarpetaDatos(app));
  EXPECT_EQ(leerArchivo(carpeta() / "datos.qtr"), roto);
}

// Two windows where the folder's lock cannot be taken: the second one's save
// is refused, it is told so and offered to reload; the first one's change stays.
TEST_F(CarpetaEnDisco, LaSegundaVentanaSeEnteraYRecargaEnVezDePisar) {
  escribirHogar(R"({"titulares":[{"id":"m1","nombre":"Ana"}],"migracionV063":true})");
  fs::create_directories(carpeta() / ".datos.lock");
  app.cargar();
  host::Comandos hostB{plataforma};
  DialogosGuion dlgB;
  modelo::Aplicacion b{hostB, dlgB, reloj};
  b.cargar();
  ASSERT_FALSE(b.soloLectura());

  app.datos()["textSize"] = "grande";
  app.tocar();
  ASSERT_TRUE(app.guardar());
  const std::string deA = leerArchivo(carpeta() / "datos.qtr");

  b.datos()["textSize"] = "compacto";
  b.tocar();
  dlgB.responder(true);
  EXPECT_FALSE(b.guardar());
  ASSERT_FALSE(dlgB.preguntas.empty());
  const auto& p = dlgB.preguntas.back();
  EXPECT_EQ(p.titulo, "Tus datos cambiaron");
  EXPECT_EQ(p.ok, "Recargar");
  EXPECT_TRUE(p.texto.starts_with(host::kDatosCambiados)) << p.texto;
  EXPECT_EQ(dlgB.recargas, std::vector<int>{0});
  EXPECT_TRUE(dlgB.avisos.empty()) << "no se suma el aviso genérico de disco";
  EXPECT_EQ(leerArchivo(carpeta() / "datos.qtr"), deA);

  // Reloaded, the second window sees the first one's change and saves again.
  b.cargar();
  EXPECT_EQ(b.datos().at("textSize"), "grande");
  b.datos()["textSize"] = "compacto";
  b.tocar();
  EXPECT_TRUE(b.guardar());
}

}  // namespace
}  // namespace cofrelia::pruebas
