// Saving, the reset that deletes everything, the start-up answer and the
// document operations of the API; the last tests run through the real host on
// a real data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/model/aplicacion.h"
#include "app/model/arranque.h"
#include "app/model/borrado_total.h"
#include "app/model/semillas.h"
#include "app/model/serializacion.h"
#include "app/ui/api.h"
#include "app/ui/arranque/api_datos.h"
#include "comun/dialogos_guion.h"
#include "comun/plataforma_guion.h"
#include "persistencia_host_falso.h"

using namespace cofrelia;
using namespace cofrelia::modelo;
namespace json = boost::json;
namespace fs = std::filesystem;

namespace {

// The active month, 2026-04, differs from the 2026-05 of the test clock, so a test can tell this
// document from the defaults. onboardingVisto is true so that starting up does not open the guide.
const char* DOCUMENTO = R"({"version":1,"onboardingVisto":true,"modeloVigente":"macro","migracionV063":true,
  "mesActivo":"2026-04","ultimoBackupAt":"2026-05-01T10:00:00.000Z",
  "titulares":[{"id":"m1","nombre":"Ana","color":"#5C77A8"}],
  "movimientos":[{"id":"mov-1","tipo":"Gasto","concepto":"Café ☕ en Educación","monto":1500,"categoria":"Comida",
                  "titular":"Ana","mes":"2026-04","fecha":"2026-04-02"}]})";

// Both questions are compared in full, so a change of wording in the program has to be made here
// too.
const char* TEXTO_PRIMERA =
    "Vas a eliminar TODOS tus datos: movimientos, cuentas, categorías y bienes. Te conviene bajar un backup "
    "primero, lo vas a ofrecer ahora. ¿Seguimos?";
const char* TEXTO_ULTIMA = "Última confirmación: la app va a quedar como recién instalada. ¿Eliminar todo ahora?";

class Persistencia : public ::testing::Test {
 protected:
  pruebas::HostFalso host;
  pruebas::DialogosGuion dialogos;
  RelojFijo reloj{2026, 5, 21};
  // Members are built in the order declared and destroyed in reverse. app is given the other
  // three, so it must stay below them.
  Aplicacion app{host, dialogos, reloj};

  void SetUp() override {
    host.archivo = DOCUMENTO;
    app.cargar();
    // Loading leaves its own commands, writes and events behind; they are cleared so a test sees
    // only what it causes. The dialogs' preguntas and avisos are not cleared, and tests that count
    // them rely on this document loading without any.
    host.llamadas.clear();
    host.guardados.clear();
    dialogos.eventos.clear();
  }
};

std::string leer(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Replaces the whole file, and the stream closes on return, so the bytes are written before the
// app reads them. The folder must already exist.
void escribir(const fs::path& p, const std::string& t) {
  std::ofstream f(p, std::ios::binary);
  f << t;
}

}  // namespace

TEST_F(Persistencia, GuardaJsonCompactoConCaracteresTalCual) {
  // ASSERT and not EXPECT: after a failed save guardados could be empty, and back() on an empty
  // vector is undefined.
  ASSERT_TRUE(app.guardar());
  const std::string& t = host.guardados.back();
  EXPECT_EQ(t.find('\n'), std::string::npos);
  // This shows compact output only while no text in the document itself contains a colon followed
  // by a space.
  EXPECT_EQ(t.find(": "), std::string::npos);
  EXPECT_NE(t.find("\"concepto\":\"Café ☕ en Educación\""), std::string::npos);
  EXPECT_NE(t.find("\"monto\":1500,"), std::string::npos);
  EXPECT_EQ(json::parse(t), app.datos());
}

TEST_F(Persistencia, BorradoCompletoPreguntaRespaldaYDejaLaAppNueva) {
  // A copy, because the deletion replaces the document and the backup has to match the earlier
  // one.
  json::object antes = app.datos();
  dialogos.responder(true);
  dialogos.responder(true);
  ASSERT_TRUE(eliminarTodosLosDatos(app));

  ASSERT_EQ(dialogos.preguntas.size(), 2u);
  const auto& p1 = dialogos.preguntas[0];
  EXPECT_EQ(p1.titulo, "Eliminar todos los datos");
  EXPECT_EQ(p1.ok, "Seguir");
  EXPECT_TRUE(p1.peligro);
  EXPECT_EQ(p1.texto, TEXTO_PRIMERA);
  const auto& p2 = dialogos.preguntas[1];
  EXPECT_EQ(p2.titulo, "Eliminar todo");
  EXPECT_EQ(p2.ok, "Eliminar todo");
  EXPECT_TRUE(p2.peligro);
  EXPECT_EQ(p2.texto, TEXTO_ULTIMA);

  const std::string clave = "Backups/quintarra-backup-2026-05-21.qtr";
  ASSERT_EQ(host.escritos.count(clave), 1u);
  // The backup is written indented, unlike the compact data file, and holds the document from
  // before the deletion.
  EXPECT_EQ(host.escritos[clave], serializarIndentado(antes));
  // The 17 characters are the brace, the newline, two spaces and "version": 1, with its comma, so
  // version must remain the first key.
  EXPECT_EQ(host.escritos[clave].substr(0, 17), "{\n  \"version\": 1,");

  EXPECT_EQ(app.datos(), appPorDefecto(reloj));
  EXPECT_EQ(app.mesActivo(), "2026-05");
  EXPECT_EQ(json::parse(host.guardados.back()), appPorDefecto(reloj));
  // The order matters: the backup comes before anything is replaced, and the companion copies go
  // only once the new document has been saved.
  EXPECT_EQ(host.llamadas, (std::vector<std::string>{"guardar_bytes_auto", "guardar_datos", "borrar_residuos_datos"}));
  EXPECT_EQ(dialogos.avisos, (std::vector<std::string>{"✓ Backup guardado en /datos/" + clave,
                                                       "✓ Todos los datos eliminados"}));
  EXPECT_EQ(dialogos.eventos, std::vector<std::string>{"recargar-vistas"});
}

TEST_F(Persistencia, BorradoCanceladoNoCambiaNada) {
  json::object antes = app.datos();
  // Cancelled at the first question, then at the last one.
  dialogos.responder(false);
  // A no to the first question comes before the backup, so the host receives no command at all.
  EXPECT_FALSE(eliminarTodosLosDatos(app));
  EXPECT_TRUE(host.llamadas.empty());
  dialogos.responder(true);
  dialogos.responder(false);
  EXPECT_FALSE(eliminarTodosLosDatos(app));
  // A no to the last question comes after the backup, so that file is written, but nothing is
  // saved or deleted.
  EXPECT_EQ(host.llamadas, std::vector<std::string>{"guardar_bytes_auto"});
  EXPECT_EQ(app.datos(), antes);
}

TEST_F(Persistencia, BorradoConBackupFallidoOCancelado) {
  struct Caso {
    bool falla;
    const char* texto;
  } casos[] = {{true, "No se pudo guardar el backup. ¿Eliminar igual?"},
               {false, "Cancelaste el backup. ¿Eliminar igual los datos?"}};
  for (const Caso& c : casos) {
    // Each of the four combinations gets its own host, dialogs and app, so no document or answer
    // carries over from the one before.
    for (bool seguir : {false, true}) {
      pruebas::HostFalso h;
      pruebas::DialogosGuion dlg;
      Aplicacion a{h, dlg, reloj};
      h.archivo = DOCUMENTO;
      a.cargar();
      if (c.falla)
        h.errorBytes = "No se pudo guardar el archivo: disco lleno";
      else
        h.bytesSinRuta = true;
      dlg.responder(true);
      // A backup that fails or is cancelled puts an extra question between the usual two.
      // Answering no there ends the deletion after two questions, and the third answer goes
      // unused.
      dlg.responder(seguir);
      dlg.responder(true);
      EXPECT_EQ(eliminarTodosLosDatos(a), seguir);
      ASSERT_GE(dlg.preguntas.size(), 2u);
      EXPECT_EQ(dlg.preguntas[1].texto, c.texto);
      EXPECT_EQ(dlg.preguntas[1].ok, "Eliminar igual");
      EXPECT_TRUE(dlg.preguntas[1].peligro);
      EXPECT_EQ(dlg.preguntas.size(), seguir ? 3u : 2u);
      // DOCUMENTO has one movement and the default document has none, so an empty list means the
      // deletion took place.
      EXPECT_EQ(a.datos().at("movimientos").as_array().empty(), seguir);
    }
  }
}

TEST_F(Persistencia, BorradoConGuardadoFallidoNoAnunciaExitoNiBorraCopias) {
  // The backup still works here; the failure comes at the save, between the backup and the removal
  // of the copies.
  host.errorGuardar = "No se pudo guardar (rename): acceso denegado";
  dialogos.responder(true);
  dialogos.responder(true);
  EXPECT_FALSE(eliminarTodosLosDatos(app));
  // With the new document not saved, the companion copies have to stay.
  EXPECT_EQ(host.cuenta("borrar_residuos_datos"), 0);
  ASSERT_FALSE(dialogos.avisos.empty());
  EXPECT_EQ(dialogos.avisos.back(),
            "⚠ No se pudieron guardar tus datos. Revisá el espacio en disco o la carpeta de datos.");
}

TEST_F(Persistencia, SoloLecturaRechazaElBorrado) {
  pruebas::HostFalso h;
  pruebas::DialogosGuion dlg;
  Aplicacion a{h, dlg, reloj};
  // This text does not parse as JSON, which leaves the app read-only after loading.
  h.archivo = "{roto";
  a.cargar();
  dlg.porDefecto = true;
  // Loading an unreadable file may already have asked something, so the count is compared with
  // this one and not with zero.
  std::size_t preguntas = dlg.preguntas.size();
  EXPECT_FALSE(eliminarTodosLosDatos(a));
  EXPECT_EQ(dlg.preguntas.size(), preguntas);
  // The only command is the read from loading: a refused deletion makes no backup either.
  EXPECT_EQ(h.llamadas, std::vector<std::string>{"leer_datos"});
  ASSERT_EQ(dlg.avisos.size(), 1u);
  EXPECT_NE(dlg.avisos[0].find("No borré nada"), std::string::npos);
}

TEST(Arranque, PrimeraVezAbreLaGuiaYNoElChecklist) {
  pruebas::HostFalso host;
  pruebas::DialogosGuion dlg;
  RelojFijo reloj{2026, 5, 21};
  Aplicacion app{host, dlg, reloj};
  // The host has no data file and answers the read with an empty text, which the app takes as a
  // first run and not as a damaged file.
  EstadoArranque e = arrancar(app);
  EXPECT_TRUE(e.abrirGuia);
  EXPECT_FALSE(e.checklistTrasMs);
  EXPECT_FALSE(e.soloLectura);
  EXPECT_EQ(e.rutaCarpeta, "/home/ana/Documentos/Quintarra");
  EXPECT_TRUE(e.rutaCarpetaOk);
  EXPECT_EQ(e.mesActivo, "2026-05");
  EXPECT_EQ(e.textSize, "normal");
  EXPECT_FALSE(e.ultimoBackupAt);
}

TEST(Arranque, GuiaVistaPideElChecklistYMuestraElBackup) {
  pruebas::HostFalso host;
  pruebas::DialogosGuion dlg;
  RelojFijo reloj{2026, 5, 21};
  Aplicacion app{host, dlg, reloj};
  host.archivo = DOCUMENTO;
  // The host's own message is not passed on: the answer carries a fixed text as the path and
  // rutaCarpetaOk as false, and the start-up still completes.
  host.errorRuta = "No se pudo ubicar la carpeta Documentos: x";
  json::object e = aJson(arrancar(app));
  EXPECT_EQ(e.at("abrirGuia"), false);
  EXPECT_EQ(e.at("checklistTrasMs"), 500);
  EXPECT_EQ(e.at("mesActivo"), "2026-04");
  EXPECT_EQ(e.at("ultimoBackupAt"), "2026-05-01T10:00:00.000Z");
  EXPECT_EQ(e.at("rutaCarpeta"), "No se pudo obtener la ruta");
  EXPECT_EQ(e.at("rutaCarpetaOk"), false);
  // A delay that does not apply is present as null, so the key can be read without checking that
  // it exists.
  EXPECT_EQ(e.at("migracionMacroTrasMs"), nullptr);
}

TEST_F(Persistencia, OperacionesDeLaApi) {
  ui::Api api;
  ui::registrarOperacionesDatos(api, app);
  Resultado r = api.llamar("estadoDocumento", {});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.valor.at("mesActivo"), "2026-04");
  EXPECT_EQ(r.valor.at("soloLectura"), false);
  EXPECT_EQ(r.valor.at("cargado"), true);

  dialogos.responder(false);
  r = api.llamar("eliminarTodosLosDatos", {});
  // A cancelled deletion is a normal answer: the call succeeds and eliminado says that nothing was
  // removed.
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.valor.at("eliminado"), false);

  r = api.llamar("arrancar", {});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.valor.at("abrirGuia"), false);

  // Valid JSON, but an array where the document must be an object, so it is treated like
  // unreadable text.
  host.archivo = "[]";
  r = api.llamar("cargarApp", {});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.valor.at("soloLectura"), true);
  EXPECT_EQ(r.valor.at("textoIlegible"), true);
}

// Through the real host: the data file on disk is what the tests look at.
class PersistenciaReal : public ::testing::Test {
 protected:
  pruebas::DirTemporal dir;
  pruebas::PlataformaGuion plataforma{dir.ruta()};
  // The real host is built on plataforma, which takes its folder from dir, so these three must
  // keep this order.
  host::Comandos host{plataforma};
  pruebas::DialogosGuion dialogos;
  RelojFijo reloj{2026, 5, 21};
  fs::path carpeta() const { return dir.ruta() / "Documentos" / "Quintarra"; }
  fs::path archivo() const { return carpeta() / "datos.qtr"; }
};

TEST_F(PersistenciaReal, PrimeraVezEscribeElArchivoYLoVuelveALeer) {
  Aplicacion app{host, dialogos, reloj};
  app.cargar();
  std::string t = leer(archivo());
  EXPECT_NE(t.find("\"name\":\"Educación\""), std::string::npos);
  EXPECT_NE(t.find("🛒"), std::string::npos);
  EXPECT_EQ(json::parse(t), app.datos());
  EXPECT_TRUE(fs::exists(carpeta() / "datos.bak"));  // the second save kept the first

  Aplicacion otra{host, dialogos, reloj};
  otra.cargar();
  EXPECT_EQ(otra.datos(), app.datos());
}

TEST_F(PersistenciaReal, ArchivoIlegibleOFallidoQuedaIntacto) {
  const std::string contenidos[] = {
      R"({"movimientos":[{"monto":1,)",                 // unparseable text
      std::string("{\"concepto\":\"caf\xe9\"}"),          // not UTF-8: the host's read fails
  };
  // The first text reaches the app and fails to parse. The second stops in the host: E9 starts a
  // three-byte UTF-8 character, but a quote follows it.
  for (const std::string& contenido : contenidos) {
    fs::create_directories(carpeta());
    // Starts each round without a backup copy, so finding none at the end proves that neither the
    // refused save nor the refused deletion made one.
    fs::remove(carpeta() / "datos.bak");
    escribir(archivo(), contenido);
    pruebas::DialogosGuion dlg;
    Aplicacion app{host, dlg, reloj};
    app.cargar();
    EXPECT_TRUE(app.soloLectura());
    // Alters the document in memory, so a save that went through would show up as different bytes
    // on disk.
    app.datos()["movimientos"].as_array().push_back(json::object{{"monto", 5}});
    EXPECT_FALSE(app.guardar());
    dlg.porDefecto = true;
    EXPECT_FALSE(eliminarTodosLosDatos(app));
    EXPECT_EQ(leer(archivo()), contenido);
    EXPECT_FALSE(fs::exists(carpeta() / "datos.bak"));
    EXPECT_FALSE(fs::exists(carpeta() / "datos.tmp"));
    // The one question comes from loading; the deletion is refused before it asks anything.
    ASSERT_EQ(dlg.preguntas.size(), 1u);
  }
}

TEST_F(PersistenciaReal, BorradoRespaldaYBorraSoloLasCopias) {
  fs::create_directories(carpeta());
  escribir(archivo(), DOCUMENTO);
  Aplicacion app{host, dialogos, reloj};
  app.cargar();  // its save leaves datos.bak behind
  // Planted after loading, so that only the deletion can be what removes it; notas.txt stands for
  // a file that does not belong to the app and must survive.
  escribir(carpeta() / "datos.tmp", "resto");
  escribir(carpeta() / "notas.txt", "mío");
  json::object antes = app.datos();
  dialogos.responder(true);
  dialogos.responder(true);
  ASSERT_TRUE(eliminarTodosLosDatos(app));

  fs::path backup = carpeta() / "Backups" / "quintarra-backup-2026-05-21.qtr";
  ASSERT_TRUE(fs::exists(backup));
  EXPECT_EQ(leer(backup), serializarIndentado(antes));
  // Checked as a value too: the backup must read back as the same document, not just match the
  // writer's output.
  EXPECT_EQ(json::parse(leer(backup)), antes);
  EXPECT_FALSE(fs::exists(carpeta() / "datos.bak"));
  EXPECT_FALSE(fs::exists(carpeta() / "datos.tmp"));
  EXPECT_EQ(leer(carpeta() / "notas.txt"), "mío");
  EXPECT_EQ(json::parse(leer(archivo())), appPorDefecto(reloj));
  EXPECT_EQ(dialogos.avisos.front(), "✓ Backup guardado en " + fs::absolute(backup).string());
}

TEST(Borrado, AntesDeCargarNoHaceNada) {
  pruebas::HostFalso host;
  pruebas::DialogosGuion dlg;
  RelojFijo reloj{2026, 5, 21};
  Aplicacion app{host, dlg, reloj};
  dlg.porDefecto = true;
  // cargar has not been called, so there is no loaded document to back up or replace: the deletion
  // stops with one notice, before any question or host command.
  EXPECT_FALSE(eliminarTodosLosDatos(app));
  EXPECT_TRUE(host.llamadas.empty());
  EXPECT_TRUE(dlg.preguntas.empty());
  EXPECT_EQ(dlg.avisos.size(), 1u);
}
