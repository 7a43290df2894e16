// The import as the user runs it: pick, refusals with their texts, preview,
// all or nothing, the safety copy before a replace, the reload after.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/exchange/importar_excel.h"
#include "entorno_planillas.h"
#include "zip_crudo.h"

namespace cofrelia::pruebas {
namespace {

using intercambio::ModoImport;

// Runs procesarImportExcel and its two entry points, importarExcelComplementar and
// iniciarImportExcelOnboarding, against the in-memory host with scripted dialogs. SetUp loads a
// small household and records the stored file, the revision and the data in memory; nadaCambio
// compares all three, and the tests of a refused, cancelled or failed import end with it. The
// picked workbook, the answers and the host errors are set before the call, since the import
// consumes them as it runs. The read-only test stands outside the fixture because its load has to
// fail.
class ImportarFlujo : public EntornoPlanillas {
 protected:
  // The three records are taken after cargar(), which sets the host's file and loads it; taken
  // earlier they would not describe the household that the tests start from.
  void SetUp() override {
    cargar(R"("titulares":[{"id":"m1","nombre":"Ana","color":"#5C77A8"}],
              "cuentas":[{"id":"b","type":"cuenta","name":"Banco","saldoDeclarado":100}],
              "movimientos":[{"id":"a","fecha":"2026-06-01","mes":"2026-06","tipo":"Gasto","concepto":"Pan","monto":10,"cuenta":"Banco","categoria":"Comida","estado":"Pagado","titular":"Ana"}])");
    archivoAntes = *host.archivo;
    revisionAntes = app.revision();
    datosAntes = json::serialize(app.datos());
  }
  void nadaCambio() {
    EXPECT_EQ(*host.archivo, archivoAntes);
    EXPECT_EQ(app.revision(), revisionAntes);
    EXPECT_EQ(json::serialize(app.datos()), datosAntes);
  }
  // The first movement repeats the stored one except for the case of "pan" and "banco", so a merge
  // must skip it. The second is new and uses "Visa", an account that neither the document nor the
  // workbook lists. "Beto" is a new member.
  std::string libroBueno() {
    return libroPrueba({{"Movimientos",
                         {{"Fecha", "Tipo", "Concepto", "Monto", "Cuenta"},
                          {"01/06/2026", "Gasto", "pan", 10, "banco"},
                          {"03/06/2026", "Gasto", "Nafta", 500, "Visa"}}},
                        {"Miembros", {{"Nombre"}, {"Beto"}}}});
  }
  std::string archivoAntes, datosAntes;
  std::uint64_t revisionAntes = 0;
};

TEST_F(ImportarFlujo, CancelarElArchivoNoHaceNada) {
  // No workbook is set, so the host answers with success and no bytes, which is how a cancelled
  // file dialog looks. No question may follow.
  EXPECT_FALSE(intercambio::procesarImportExcel(app, ModoImport::complementar));
  EXPECT_TRUE(dialogos.preguntas.empty());
  nadaCambio();
}

TEST_F(ImportarFlujo, CadaPlanillaMalaTieneSuTextoYNoCambiaNada) {
  const std::string bueno = libroBueno();
  struct Caso { std::string bytes; const char* titulo; const char* texto; };
  // The cases go from bytes that are no workbook, through a truncated one, to readable workbooks
  // with nothing to import. Cutting 200 bytes removes the end of the zip, where its closing record
  // lives, but leaves its start intact; that is why the text says damaged and not "no es un
  // libro".
  const std::vector<Caso> casos{
      {std::string(300, 'x'), "Error al importar",
       "Hubo un problema leyendo la planilla: el archivo no es un libro .xlsx"},
      {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(600, '\0'), "Error al importar",
       "Hubo un problema leyendo la planilla: el archivo no es un libro .xlsx"},
      {bueno.substr(0, bueno.size() - 200), "Error al importar",
       "Hubo un problema leyendo la planilla: el archivo .xlsx está dañado"},
      {libroPrueba({{"Hoja1", {{"a"}, {"b"}}}}), "Planilla no reconocida",
       "No reconocí esta planilla. Usá el export de Cofrelia o la plantilla para llenar."},
      {libroPrueba({{"Leeme", {{"Hola"}}}}), "No puedo importar esta planilla",
       "No encontré datos para importar. Revisá que la planilla tenga tus cuentas, categorías o movimientos."},
      {libroPrueba({{"Movimientos", {{"Fecha", "Importe"}, {"01/06/2026", 5}}}}), "No puedo importar esta planilla",
       "La hoja «Movimientos» no tiene en la fila 1 las columnas que necesito (Concepto, Monto).\n\nNo encontré datos "
       "para importar."},
  };
  for (const auto& c : casos) {
    // The scripted dialogs keep past questions, so they are cleared for size 1 and index 0 to mean
    // this case.
    dialogos.preguntas.clear();
    host.excelElegido = c.bytes;
    EXPECT_FALSE(intercambio::procesarImportExcel(app, ModoImport::complementar));
    ASSERT_EQ(dialogos.preguntas.size(), 1u) << c.texto;
    EXPECT_EQ(dialogos.preguntas[0].titulo, c.titulo);
    EXPECT_TRUE(dialogos.preguntas[0].texto.starts_with(c.texto)) << dialogos.preguntas[0].texto;
    nadaCambio();
  }
}

// The host's list of bytes is read as bytes 0 to 255 (a workbook is full of
// bytes above 127); any other element makes the file unreadable, never a
// wrapped byte.
TEST_F(ImportarFlujo, LaListaDeBytesDelHostSoloAceptaBytes) {
  const std::string bueno = libroBueno();
  json::array lista;
  // Going through unsigned char matters: where plain char is signed, bytes above 127 would enter
  // the list as negative numbers.
  for (unsigned char c : bueno) lista.emplace_back(static_cast<std::int64_t>(c));
  ASSERT_TRUE(std::any_of(lista.begin(), lista.end(), [](const json::value& v) { return v.as_int64() > 127; }));
  // 256 and -1 lie just outside the range on either side; the others are a fraction, a text and a
  // null.
  const json::value malos[] = {256, -1, 1.5, "x", nullptr};
  for (const auto& malo : malos) {
    dialogos.preguntas.clear();
    // A fresh copy in each round, so that element 10 is the single bad one.
    host.bytesCrudos = lista;
    (*host.bytesCrudos)[10] = malo;
    EXPECT_FALSE(intercambio::procesarImportExcel(app, ModoImport::complementar)) << malo;
    ASSERT_EQ(dialogos.preguntas.size(), 1u) << malo;
    EXPECT_TRUE(dialogos.preguntas[0].texto.starts_with(
        "Hubo un problema leyendo la planilla: el archivo no es un libro .xlsx")) << dialogos.preguntas[0].texto;
    nadaCambio();
  }
  // The same list without a bad element is accepted, which proves that the refusals above came
  // from that element alone.
  host.bytesCrudos = lista;
  dialogos.responder(true);
  EXPECT_TRUE(intercambio::procesarImportExcel(app, ModoImport::complementar));
}

TEST_F(ImportarFlujo, VistaPreviaYCancelar) {
  host.excelElegido = libroBueno();
  host.nombreExcel = "mis datos.xlsx";
  dialogos.responder(false);
  EXPECT_FALSE(intercambio::procesarImportExcel(app, ModoImport::complementar));
  ASSERT_EQ(dialogos.preguntas.size(), 1u);
  const auto& p = dialogos.preguntas[0];
  EXPECT_EQ(p.titulo, "Revisá lo que voy a agregar");
  EXPECT_EQ(p.ok, "Sí, agregar estos datos");
  EXPECT_EQ(p.cancel, "Cancelar");
  // The preview counts 2 movements, the repeated one included, because repeats are skipped later.
  // Both also count as using an account missing from the workbook: it has no accounts sheet, and
  // that "Banco" exists in the current data makes no difference here.
  EXPECT_EQ(p.texto,
            "Detecté un archivo tipo export de Cofrelia (mis datos.xlsx). Voy a agregar a tus datos actuales:\n\n"
            "• 👥 Miembros: 1\n• 🧾 Movimientos: 2\n\n"
            "⚠️ Para tener en cuenta:\n\n"
            "• 2 movimiento(s) usan una cuenta que no está en la planilla — la creo automáticamente.\n\n"
            "Se suma a lo que ya tenés (no borra nada). Los movimientos repetidos se saltean. Nada sale de tu equipo.");
  nadaCambio();
}

TEST_F(ImportarFlujo, AceptarGuardaYRecarga) {
  host.excelElegido = libroBueno();
  dialogos.responder(true);
  EXPECT_TRUE(intercambio::importarExcelComplementar(app));
  // The whole import reaches the disk as one save.
  ASSERT_EQ(host.guardados.size(), 1u);
  const auto guardado = json::parse(host.guardados[0]).as_object();
  EXPECT_EQ(modelo::lista(guardado, "movimientos").size(), 2u);  // "pan" in "banco" is the stored one
  // "Ana" from the document plus "Beto" from the workbook.
  EXPECT_EQ(modelo::lista(guardado, "titulares").size(), 2u);
  // The application in memory must hold the movements that were saved, new one included.
  EXPECT_EQ(json::serialize(app.datos().at("movimientos")), json::serialize(guardado.at("movimientos")));
  EXPECT_EQ(dialogos.avisos, (std::vector<std::string>{"✓ Datos agregados — recargando…"}));
  EXPECT_EQ(dialogos.recargas, (std::vector<int>{700}));
}

TEST_F(ImportarFlujo, UnGuardadoFallidoNoCambiaNada) {
  host.excelElegido = libroBueno();
  host.errorGuardar = "No se pudo guardar: disco lleno";
  dialogos.responder(true);
  EXPECT_FALSE(intercambio::procesarImportExcel(app, ModoImport::complementar));
  // The last question is checked, because the accepted preview came before the error.
  EXPECT_EQ(dialogos.preguntas.back().titulo, "Error al importar");
  EXPECT_EQ(dialogos.preguntas.back().texto,
            "Hubo un problema leyendo la planilla: no se pudieron guardar tus datos (revisá el espacio en disco o la "
            "carpeta de datos). No cambié nada.");
  // No reload may be asked for after a failed save.
  EXPECT_TRUE(dialogos.recargas.empty());
  nadaCambio();
}

TEST_F(ImportarFlujo, ReemplazarGuardaAntesLaCopiaDeSeguridad) {
  host.excelElegido = libroBueno();
  dialogos.responder(true);
  EXPECT_TRUE(intercambio::iniciarImportExcelOnboarding(app));
  // The date in the name comes from the fixed clock, 15 June 2026. The ASSERT also guards the
  // lookup below, where operator[] would otherwise insert an empty entry.
  ASSERT_EQ(host.escritos.count("Backups/quintarra-backup-2026-06-15.qtr"), 1u);
  // Parsed and serialized again so that the spacing of the backup does not matter. Equality with
  // datosAntes shows that it holds the data from before the replacement.
  EXPECT_EQ(json::serialize(json::parse(host.escritos["Backups/quintarra-backup-2026-06-15.qtr"])), datosAntes);
  // Both movements come from the workbook: when replacing, the stored "Pan" is gone, so "pan" is
  // not a repeat.
  EXPECT_EQ(modelo::lista(app.datos(), "movimientos").size(), 2u);
  EXPECT_EQ(dialogos.avisos, (std::vector<std::string>{"✓ Datos importados — abriendo tu app…"}));
  EXPECT_EQ(dialogos.preguntas[0].titulo, "Revisá lo que voy a cargar");
}

TEST_F(ImportarFlujo, SinCopiaDeSeguridadNoReemplaza) {
  host.excelElegido = libroBueno();
  // Makes the write of the backup fail; the import must then stop before it touches the current
  // data.
  host.errorBytes = "No se pudo guardar el archivo: permiso denegado";
  dialogos.responder(true);
  EXPECT_FALSE(intercambio::iniciarImportExcelOnboarding(app));
  EXPECT_EQ(dialogos.preguntas.back().texto,
            "Hubo un problema leyendo la planilla: no pude guardar la copia de seguridad de tus datos actuales (No se "
            "pudo guardar el archivo: permiso denegado). No cambié nada.");
  nadaCambio();
}

TEST(ImportarSoloLectura, NoImporta) {
  HostPlanillas host;
  DialogosGuion dialogos;
  modelo::RelojFijo reloj{2026, 6, 15};
  modelo::Aplicacion app{host, dialogos, reloj};
  host.errorLeer = "No se pudo leer: E/S";
  app.cargar();
  dialogos.avisos.clear();
  // A valid workbook is waiting, so the false below cannot come from a cancelled dialog.
  host.excelElegido = libroPrueba({{"Miembros", {{"Nombre"}, {"Ana"}}}});
  EXPECT_FALSE(intercambio::procesarImportExcel(app, ModoImport::reemplazar));
  // The refusal comes before the file dialog is even opened.
  EXPECT_EQ(host.cuenta("elegir_y_leer_excel"), 0);
  ASSERT_EQ(dialogos.avisos.size(), 1u);
  EXPECT_TRUE(dialogos.avisos[0].starts_with("⚠ No importé nada: "));
}

}  // namespace
}  // namespace cofrelia::pruebas
