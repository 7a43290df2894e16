// Backups, restore and the data folder from the settings: names, content,
// texts, refusals, and the all-or-nothing restore.
#include <gtest/gtest.h>

#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/respaldo.h"
#include "app/model/serializacion.h"
#include "comun/dialogos_guion.h"
#include "model/persistencia_host_falso.h"

namespace cofrelia::pruebas {
namespace {

namespace json = boost::json;

// Adds the two commands the settings screen needs and passes the rest to HostFalso. Both branches
// record their name in llamadas themselves, because HostFalso only records the calls that reach it
// and the tests count on that list.
class HostAjustes : public HostFalso {
 public:
  // Unset means that the user cancelled the file dialog; an empty string is a chosen file with
  // nothing in it, which must produce a warning.
  std::optional<std::string> backupElegido;
  std::string errorAbrir;
  Resultado ejecutar(std::string_view nombre, const json::object& args) override {
    if (nombre == "elegir_y_leer_backup") {
      llamadas.emplace_back(nombre);
      return backupElegido ? Resultado::exito(json::string(*backupElegido)) : Resultado::exito();
    }
    if (nombre == "abrir_carpeta") {
      llamadas.emplace_back(nombre);
      return errorAbrir.empty() ? Resultado::exito() : Resultado::fallo(errorAbrir);
    }
    return HostFalso::ejecutar(nombre, args);
  }
};

// An application already loaded from a small document. The members are built in the order of
// declaration, so app must stay after the host, dialogs and clock it is given.
class Respaldo : public ::testing::Test {
 protected:
  HostAjustes host;
  DialogosGuion dialogos;
  // The fixed day ends up in the backup's file name and the fixed instant in ultimoBackupAt, which
  // lets the tests compare exact texts.
  modelo::RelojFijo reloj{2026, 6, 15, 1'781'510'400'000};  // 2026-06-15T08:00:00Z
  modelo::Aplicacion app{host, dialogos, reloj};
  void SetUp() override {
    // ultimoBackupAt is five days before the clock, so the old mark and a new one cannot be
    // confused.
    host.archivo = R"({"version":1,"onboardingVisto":true,"modeloVigente":"macro","migracionV063":true,)"
                   R"("mesActivo":"2026-06","ultimoBackupAt":"2026-06-10T10:00:00.000Z",)"
                   R"("titulares":[{"id":"m1","nombre":"Ana","color":"#5C77A8"}],"movimientos":[]})";
    app.cargar();
    // The load leaves its own calls, and possibly writes and notices; dropping them lets each test
    // count only what it caused itself.
    host.guardados.clear();
    host.llamadas.clear();
    dialogos.avisos.clear();
  }
};

// Days are counted on the local calendar, not in spans of 24 hours: 02:10 UTC on the 15th is 23:10
// on the 14th at UTC−3, so it reads as yesterday although under six hours have passed. An
// impossible date such as February 31 counts as no backup.
TEST(UltimoBackup, Textos) {
  modelo::RelojFijo reloj{2026, 6, 15, 1'781'510'400'000};  // 08:00 UTC, 05:00 at UTC−3
  reloj.fijarDesfase(-180);
  struct Caso { const char* iso; const char* texto; };
  for (const Caso& c : std::vector<Caso>{
           {"", "Último backup: nunca"},
           {"no es fecha", "Último backup: nunca"},
           {"2026-02-31T10:00:00Z", "Último backup: nunca"},
           {"2026-06-15T07:05:00.000Z", "Último backup: hoy a las 04:05"},
           {"2026-06-15T02:10:00.000Z", "Último backup: ayer (14/06/2026)"},  // 23:10 local of the 14th
           {"2026-06-10T12:00:00.000Z", "Último backup: hace 5 días (10/06/2026)"},
           {"2026-06-20T12:00:00.000Z", "Último backup: hoy a las 05:00"},  // the future reads as now
       })
    EXPECT_EQ(modelo::fmtUltimoBackup(c.iso, reloj), c.texto) << c.iso;
}

TEST_F(Respaldo, BackupGuardaElDocumentoConSuUltimoBackupAnterior) {
  // Taken before the backup, because hacerBackup then moves ultimoBackupAt forward in the live
  // document while the copy keeps the earlier value.
  const std::string antes = modelo::serializarIndentado(app.datos());
  dialogos.responder(true);
  ASSERT_TRUE(modelo::hacerBackup(app));
  ASSERT_EQ(host.escritos.count("Backups/cofrelia-backup-2026-06-15.qtr"), 1u);
  const auto copia = json::parse(host.escritos["Backups/cofrelia-backup-2026-06-15.qtr"]).as_object();
  EXPECT_EQ(modelo::texto(copia, "ultimoBackupAt"), "2026-06-10T10:00:00.000Z");
  // The copy is the indented document byte for byte, not merely equivalent JSON.
  EXPECT_EQ(host.escritos["Backups/cofrelia-backup-2026-06-15.qtr"], antes);
  EXPECT_EQ(modelo::texto(app.datos(), "ultimoBackupAt"), "2026-06-15T08:00:00.000Z");
  // The new mark reaches the data file in a single save.
  ASSERT_EQ(host.guardados.size(), 1u);
  EXPECT_EQ(dialogos.preguntas[0].titulo, "✓ Backup guardado");
  EXPECT_EQ(dialogos.preguntas[0].texto,
            "Guardé tu backup en:\n\n/datos/Backups/cofrelia-backup-2026-06-15.qtr\n\n¿Abro la carpeta?");
  // The queued "yes" answers the question about opening the folder.
  EXPECT_EQ(host.cuenta("abrir_carpeta"), 1);

  host.errorBytes = "No se pudo guardar el archivo: disco lleno";
  EXPECT_FALSE(modelo::hacerBackup(app));
  EXPECT_EQ(dialogos.avisos.back(), "No se pudo guardar el backup");
  EXPECT_EQ(modelo::texto(app.datos(), "ultimoBackupAt"), "2026-06-15T08:00:00.000Z");
}

TEST_F(Respaldo, RestaurarRechazaLoQueNoEsUnBackupYNoCambiaNada) {
  const std::string antes = *host.archivo;
  // The revision must stay put as well as the file, so a refused restore does not count as a
  // change.
  const auto revision = app.revision();
  struct Caso { std::optional<std::string> texto; std::optional<std::string> aviso; };
  // The cancelled dialog is the one row without a notice. Text that is only white space counts as
  // empty, and valid JSON is refused when it is a list or lacks the shape of a backup.
  for (const Caso& c : std::vector<Caso>{{std::nullopt, std::nullopt},
                                         {"", "El archivo está vacío: no es un backup."},
                                         {" \n", "El archivo está vacío: no es un backup."},
                                         {"{roto", "El archivo no parece un backup válido"},
                                         {"[1,2]", "El archivo no parece un backup de Cofrelia"},
                                         {R"({"movimientos":{}})", "El archivo no parece un backup de Cofrelia"}}) {
    dialogos.avisos.clear();
    dialogos.responder(true);
    host.backupElegido = c.texto;
    EXPECT_FALSE(modelo::restaurarBackup(app));
    EXPECT_EQ(dialogos.avisos, c.aviso ? std::vector<std::string>{*c.aviso} : std::vector<std::string>{});
    EXPECT_EQ(*host.archivo, antes);
    EXPECT_EQ(app.revision(), revision);
  }
  // Declining the question asks for no file.
  dialogos.responder(false);
  EXPECT_FALSE(modelo::restaurarBackup(app));
  EXPECT_EQ(dialogos.preguntas.back().titulo, "Restaurar desde backup");
  EXPECT_TRUE(dialogos.preguntas.back().peligro);
}

// The order under test is parse, repair, save and only then swap the live document, so a failed
// save leaves the user with what they had.
TEST_F(Respaldo, RestaurarReparaLaCopiaYLaCambiaSoloDespuesDeGuardarla) {
  // movimientos and cuentas have the wrong type on purpose. The titulares list is enough here for
  // the text to pass as a backup, and the repair turns the other two into lists.
  host.backupElegido = R"({"titulares":[{"id":"m9","nombre":"Beto"}],"movimientos":{},"cuentas":"x"})";
  host.errorGuardar = "No se pudo guardar: E/S";
  const std::string antes = json::serialize(app.datos());
  dialogos.responder(true);
  EXPECT_FALSE(modelo::restaurarBackup(app));
  EXPECT_EQ(dialogos.avisos.back(), "No se pudo restaurar el backup");
  EXPECT_EQ(json::serialize(app.datos()), antes);
  EXPECT_TRUE(dialogos.recargas.empty());

  host.errorGuardar.clear();
  dialogos.responder(true);
  ASSERT_TRUE(modelo::restaurarBackup(app));
  // Checks the text that was written, not the document in memory: the repair has to be in the file
  // before the reload reads it.
  const auto guardado = json::parse(host.guardados.back()).as_object();
  EXPECT_TRUE(guardado.at("movimientos").is_array());
  EXPECT_TRUE(guardado.at("cuentas").is_array());
  EXPECT_EQ(modelo::texto(modelo::lista(app.datos(), "titulares")[0].as_object(), "nombre"), "Beto");
  EXPECT_EQ(dialogos.avisos.back(), "✓ Datos restaurados — recargando…");
  // One reload in all: the failed attempt before it asked for none.
  EXPECT_EQ(dialogos.recargas, (std::vector<int>{600}));
}

// Changing folder can take two host calls. An object with "existente" means that the folder
// already holds data and a decision is needed; a plain string is the path of a finished change.
TEST_F(Respaldo, CambiarCarpetaPreguntaPorLosDatosQueEncuentra) {
  host.carpetas.push_back(Resultado::exito(json::object{{"existente", true}, {"ruta", "/nube/Hogar"}}));
  host.carpetas.push_back(Resultado::exito(json::string("/nube/Hogar")));
  dialogos.responderTexto("reemplazar");
  ASSERT_TRUE(modelo::cambiarCarpetaDatos(app));
  ASSERT_EQ(host.argsCarpeta.size(), 2u);
  // The second call repeats the path found by the first, together with the user's choice.
  EXPECT_EQ(host.argsCarpeta[1], (json::object{{"ruta", "/nube/Hogar"}, {"datosExistentes", "reemplazar"}}));
  const auto& p = dialogos.preguntas.back();
  EXPECT_EQ(p.tipo, "elegir");
  EXPECT_TRUE(p.peligro);
  EXPECT_EQ(p.opciones, (std::vector<std::string>{"usar", "reemplazar"}));
  EXPECT_EQ(p.cancel, "Cancelar");
  // The fixture cleared the list after its own load, so this one read is the reload from the new
  // folder.
  EXPECT_EQ(host.cuenta("leer_datos"), 1);
  EXPECT_EQ(dialogos.avisos.back(), "Carpeta de datos actualizada");

  // Cancelling the question changes nothing; a failure is told.
  host.carpetas.push_back(Resultado::exito(json::object{{"existente", true}, {"ruta", "/nube/Hogar"}}));
  dialogos.responderTexto(std::nullopt);
  dialogos.avisos.clear();
  EXPECT_FALSE(modelo::cambiarCarpetaDatos(app));
  EXPECT_TRUE(dialogos.avisos.empty());
  // The host's reason is kept and the notice puts its own words in front, hence the doubled "No se
  // pudo".
  host.carpetas.push_back(Resultado::fallo("No se pudo usar la carpeta: permiso denegado"));
  EXPECT_FALSE(modelo::cambiarCarpetaDatos(app));
  EXPECT_EQ(dialogos.avisos.back(), "No se pudo cambiar la carpeta: No se pudo usar la carpeta: permiso denegado");
  // Cancelling the folder dialog: nothing, no notice.
  dialogos.avisos.clear();
  // No scripted answer is left, so HostFalso returns an empty string, its form of a cancel.
  EXPECT_FALSE(modelo::cambiarCarpetaDatos(app));
  EXPECT_TRUE(dialogos.avisos.empty());
}

// Does without the fixture because the read has to fail during the first load: errorLeer must be
// set before cargar.
TEST(RespaldoSoloLectura, SeNieganBackupYRestaurarYLaCarpetaCambiaSinCopiar) {
  HostAjustes host;
  DialogosGuion dialogos;
  modelo::RelojFijo reloj{2026, 6, 15};
  modelo::Aplicacion app{host, dialogos, reloj};
  host.errorLeer = "No se pudo leer: E/S";
  app.cargar();
  host.llamadas.clear();
  dialogos.avisos.clear();
  EXPECT_FALSE(modelo::hacerBackup(app));
  EXPECT_FALSE(modelo::restaurarBackup(app));
  // Both refusals come before the host is asked for anything, so no file dialog opens and nothing
  // is written.
  EXPECT_TRUE(host.llamadas.empty());
  ASSERT_EQ(dialogos.avisos.size(), 2u);
  EXPECT_TRUE(dialogos.avisos[0].starts_with("⚠ No hice el backup: no pude leer tu archivo de datos"));
  EXPECT_TRUE(dialogos.avisos[1].starts_with("⚠ No restauré nada: "));
  // Moving to another folder never touches the unread file, as long as it is
  // not copied: the host is told to copy nothing.
  host.carpetas.push_back(Resultado::exito(json::string("/otra")));
  // errorLeer is still set, so the true result tells that the folder changed, not that a file
  // could be read.
  EXPECT_TRUE(modelo::cambiarCarpetaDatos(app));
  ASSERT_EQ(host.argsCarpeta.size(), 1u);
  EXPECT_EQ(host.argsCarpeta[0], (json::object{{"copiarDatos", "no"}}));
}

}  // namespace
}  // namespace cofrelia::pruebas
