// Reading and saving dialogs, files saved into the data folder, the opener.
#include "entorno_host.h"

namespace cofrelia::pruebas {
namespace {

using Archivos = EntornoHost;

// Turns raw bytes into the list of numbers that the commands take and answer as "bytes". The loop
// variable is unsigned so that 0xFF becomes 255 and not -1 where char is signed.
json::array bytes(std::string_view s) {
  json::array a;
  for (unsigned char c : s) a.emplace_back(static_cast<int>(c));
  return a;
}

// Choices are queued before the call, and the command answers its dialog from that queue. Each
// elegir must therefore be paired with one command, or a leftover choice would answer a later
// dialog.
TEST_F(Archivos, LeerBackup) {
  escribir(raiz() / "b.qtr", "{\"movimientos\":[\"café\"]}");
  elegir(raiz() / "b.qtr");
  EXPECT_EQ(texto("elegir_y_leer_backup"), "{\"movimientos\":[\"café\"]}");
  // Stops the test here if no dialog was shown, since indexing an empty list below would be
  // undefined.
  ASSERT_EQ(plataforma.dialogos.size(), 1u);
  EXPECT_EQ(plataforma.dialogos[0].tipo, "archivo");
  EXPECT_EQ(plataforma.dialogos[0].filtro, "Backup Cofrelia");
  EXPECT_EQ(plataforma.dialogos[0].extension, "qtr");

  // An empty backup is a successful read that answers an empty string. A null answer would show up
  // in texto as "<no es texto: null>".
  escribir(raiz() / "vacio.qtr", "");
  elegir(raiz() / "vacio.qtr");
  EXPECT_EQ(texto("elegir_y_leer_backup"), "");

  // The lone byte E9 is an accented e in Latin-1 but an unfinished sequence in UTF-8, so the read
  // has to fail instead of handing broken text to the page.
  escribir(raiz() / "latin1.qtr", "caf\xE9");
  elegir(raiz() / "latin1.qtr");
  EXPECT_TRUE(fallo("elegir_y_leer_backup").starts_with("No se pudo leer el backup: "));
  elegir(raiz() / "no-existe.qtr");
  EXPECT_TRUE(fallo("elegir_y_leer_backup").starts_with("No se pudo leer el backup: "));

  // A choice can also be invalid without naming any file. Its own message is then the reason
  // given, after a prefix different from that of a failed read.
  plataforma.elecciones.push_back({host::Eleccion::Tipo::invalida, {}, "elemento sin ruta", std::nullopt});
  EXPECT_EQ(fallo("elegir_y_leer_backup"), "Ruta inválida: elemento sin ruta");
}

TEST_F(Archivos, LeerExcel) {
  // The length is given because the content holds a zero byte: built from the bare literal, the
  // string would end after four bytes. Through bytes() it becomes 80, 75, 3, 4, 0, 255.
  const std::string contenido("PK\x03\x04\x00\xFF", 6);
  escribir(raiz() / "Gastos año.xlsx", contenido);
  elegir(raiz() / "Gastos año.xlsx");
  EXPECT_EQ(valor("elegir_y_leer_excel"),
            json::value(json::object{{"nombre", "Gastos año.xlsx"}, {"bytes", bytes(contenido)}}));
  EXPECT_EQ(plataforma.dialogos.back().filtro, "Planilla Excel");
  EXPECT_EQ(plataforma.dialogos.back().extension, "xlsx");

  // An empty workbook still answers an object with its name and an empty list, which keeps it
  // distinct from the null of a cancelled dialog.
  escribir(raiz() / "vacio.xlsx", "");
  elegir(raiz() / "vacio.xlsx");
  EXPECT_EQ(valor("elegir_y_leer_excel"), json::value(json::object{{"nombre", "vacio.xlsx"}, {"bytes", json::array{}}}));

  // A file uploaded by the page keeps the name the user saw.
  host::Eleccion subida = host::Eleccion::de(raiz() / "vacio.xlsx");
  // The path still points to vacio.xlsx; the separate name takes precedence over the file name in
  // the answer.
  subida.nombre = "Planilla de Ana.xlsx";
  plataforma.elecciones.push_back(subida);
  EXPECT_EQ(valor("elegir_y_leer_excel").at("nombre"), "Planilla de Ana.xlsx");

  // A huge file is refused before it is read (a sparse file costs nothing).
  escribir(raiz() / "enorme.xlsx", "");
  // 51 * 1024 * 1024 is 53,477,376 bytes, above 50 MB whether a megabyte is counted as 1,000,000
  // or 1,048,576 bytes.
  fs::resize_file(raiz() / "enorme.xlsx", 51ull * 1024 * 1024);
  elegir(raiz() / "enorme.xlsx");
  EXPECT_EQ(fallo("elegir_y_leer_excel"), "No se pudo leer el Excel: el archivo pesa más de 50 MB");

  // A folder with the right extension exists and can be chosen, yet must end as a read failure and
  // not as an empty workbook.
  fs::create_directory(raiz() / "carpeta.xlsx");
  elegir(raiz() / "carpeta.xlsx");
  EXPECT_TRUE(fallo("elegir_y_leer_excel").starts_with("No se pudo leer el Excel: "));
}

// Saving asks for a folder, not a file: the suggested name is joined to the chosen folder, and the
// answer is the full path written.
TEST_F(Archivos, GuardarEnCarpetaElegida) {
  const auto destino = raiz() / "Escritorio";
  fs::create_directory(destino);
  elegir(destino);
  EXPECT_EQ(texto("elegir_y_guardar_backup", {{"contenido", "{\"a\":1}"}, {"nombreSugerido", "cofrelia-backup.qtr"}}),
            (destino / "cofrelia-backup.qtr").string());
  EXPECT_EQ(leer(destino / "cofrelia-backup.qtr"), "{\"a\":1}");
  EXPECT_EQ(plataforma.dialogos.back().tipo, "carpeta");

  const std::string xlsx("PK\0\x01", 4);
  elegir(destino);
  EXPECT_EQ(texto("elegir_y_guardar_excel", {{"bytes", bytes(xlsx)}, {"nombreSugerido", "cofrelia.xlsx"}}),
            (destino / "cofrelia.xlsx").string());
  EXPECT_EQ(leer(destino / "cofrelia.xlsx"), xlsx);
  // Replacing an existing file leaves no temporary copy behind.
  elegir(destino);
  ASSERT_TRUE(llamar("elegir_y_guardar_excel", {{"bytes", bytes("x")}, {"nombreSugerido", "cofrelia.xlsx"}}).ok);
  EXPECT_EQ(leer(destino / "cofrelia.xlsx"), "x");
  // Two entries are expected, the .qtr and the .xlsx saved above; a leftover temporary file would
  // make three.
  EXPECT_EQ(std::distance(fs::directory_iterator(destino), fs::directory_iterator()), 2);

  elegir(raiz() / "no-existe");
  EXPECT_TRUE(fallo("elegir_y_guardar_backup", {{"contenido", "x"}, {"nombreSugerido", "b.qtr"}})
                  .starts_with("No se pudo guardar el backup: "));
  elegir(destino);
  // From Escritorio this name would resolve to fuera.xlsx directly under raiz(), which is the path
  // checked afterwards. Choosing the folder by hand does not let the name leave it.
  EXPECT_TRUE(fallo("elegir_y_guardar_excel", {{"bytes", bytes("x")}, {"nombreSugerido", "../fuera.xlsx"}})
                  .starts_with("No se pudo guardar el Excel: "));
  EXPECT_FALSE(fs::exists(raiz() / "fuera.xlsx"));
}

// Nothing here creates Backups beforehand, so the command has to make the subfolder itself. No
// choice is queued either, as this save goes straight to the data folder.
TEST_F(Archivos, GuardarBytesAutoEnSubcarpeta) {
  const auto r = texto("guardar_bytes_auto", {{"bytes", bytes("hola")},
                                               {"nombreSugerido", "cofrelia-backup-2026-12-15.qtr"},
                                               {"subcarpeta", "Backups"}});
  EXPECT_EQ(r, (carpetaDefault() / "Backups" / "cofrelia-backup-2026-12-15.qtr").string());
  EXPECT_EQ(leer(r), "hola");
  // Same name again: replaced without asking.
  ASSERT_TRUE(llamar("guardar_bytes_auto", {{"bytes", bytes("chau")},
                                            {"nombreSugerido", "cofrelia-backup-2026-12-15.qtr"},
                                            {"subcarpeta", "Backups"}})
                  .ok);
  EXPECT_EQ(leer(r), "chau");
  EXPECT_EQ(std::distance(fs::directory_iterator(carpetaDefault() / "Backups"), fs::directory_iterator()), 1);
}

TEST_F(Archivos, GuardarBytesAutoNuncaEscribeFueraDeLaCarpetaDeDatos) {
  // Each row pairs one bad value with one good one, so the expected prefix shows which of the two
  // was refused: a bad name fails as saving the file, a bad subfolder as creating the folder.
  // Backslashes and drive letters are refused too, even where the system treats them as ordinary
  // name characters.
  struct Caso {
    const char* nombre;
    const char* subcarpeta;
    const char* prefijo;
  } casos[] = {
      {"../fuera.txt", "Backups", "No se pudo guardar el archivo: "},
      {"..", "Backups", "No se pudo guardar el archivo: "},
      {"/tmp/fuera.txt", "Backups", "No se pudo guardar el archivo: "},
      {"sub/a.txt", "Backups", "No se pudo guardar el archivo: "},
      {"sub\\a.txt", "Backups", "No se pudo guardar el archivo: "},
      {"", "Backups", "No se pudo guardar el archivo: "},
      {"a.txt", "..", "No se pudo crear la carpeta: "},
      {"a.txt", "Backups/../../fuera", "No se pudo crear la carpeta: "},
      {"a.txt", "..\\fuera", "No se pudo crear la carpeta: "},
      {"a.txt", "/tmp", "No se pudo crear la carpeta: "},
      {"a.txt", "C:\\Windows", "No se pudo crear la carpeta: "},
  };
  for (const auto& c : casos) {
    const auto e = fallo("guardar_bytes_auto", {{"bytes", bytes("x")}, {"nombreSugerido", c.nombre}, {"subcarpeta", c.subcarpeta}});
    EXPECT_TRUE(e.starts_with(c.prefijo)) << c.nombre << " / " << c.subcarpeta << ": " << e;
  }
  EXPECT_FALSE(fs::exists(raiz() / "Documentos" / "fuera.txt"));
  // "Backups/../../fuera" goes down one level and up two, which would land here, beside the data
  // folder.
  EXPECT_FALSE(fs::exists(raiz() / "Documentos" / "fuera"));

  // Nested subfolders and the data folder itself are fine.
  EXPECT_EQ(texto("guardar_bytes_auto", {{"bytes", bytes("x")}, {"nombreSugerido", "a.txt"}, {"subcarpeta", "Exportaciones/2026"}}),
            (carpetaDefault() / "Exportaciones" / "2026" / "a.txt").string());
  EXPECT_EQ(texto("guardar_bytes_auto", {{"bytes", bytes("x")}, {"nombreSugerido", "b.txt"}, {"subcarpeta", ""}}),
            (carpetaDefault() / "b.txt").string());
}

TEST_F(Archivos, GuardarBytesAutoFallas) {
  // A regular file already holds the subfolder's name, so the folder cannot be created.
  escribir(carpetaDefault() / "Backups", "soy un archivo");
  EXPECT_TRUE(fallo("guardar_bytes_auto", {{"bytes", bytes("x")}, {"nombreSugerido", "a"}, {"subcarpeta", "Backups"}})
                  .starts_with("No se pudo crear la carpeta: "));
  // The target name is taken by a folder with something inside, which can be neither replaced by a
  // file nor removed by a plain delete.
  fs::create_directories(carpetaDefault() / "Export" / "a.xlsx" / "dentro");
  EXPECT_TRUE(fallo("guardar_bytes_auto", {{"bytes", bytes("x")}, {"nombreSugerido", "a.xlsx"}, {"subcarpeta", "Export"}})
                  .starts_with("No se pudo guardar el archivo: "));
}

TEST_F(Archivos, AbrirCarpetaYEnlaces) {
  EXPECT_TRUE(valor("abrir_carpeta", {{"ruta", (raiz() / "a.xlsx").string()}}).is_null());
  EXPECT_TRUE(valor("abrir_carpeta", {{"ruta", (raiz() / "Backups").string() + "/"}}).is_null());
  EXPECT_TRUE(valor("abrir_url", {{"url", "https://ejemplo.com.ar/ayuda"}}).is_null());
  EXPECT_TRUE(valor("abrir_url", {{"url", "mailto:hola@ejemplo.com"}}).is_null());
  // The comparison covers order as well as content. Folder requests carry the "mostrar:" mark,
  // links are passed on unchanged, and the trailing slash given for Backups is gone.
  const std::vector<std::string> esperados = {"mostrar:" + (raiz() / "a.xlsx").string(),
                                              "mostrar:" + (raiz() / "Backups").string(),
                                              "https://ejemplo.com.ar/ayuda", "mailto:hola@ejemplo.com"};
  EXPECT_EQ(plataforma.abiertos, esperados);

  // Relative paths are made absolute.
  plataforma.abiertos.clear();
  ASSERT_TRUE(llamar("abrir_carpeta", {{"ruta", "relativa"}}).ok);
  // The base is the working directory of the process, not the data folder.
  EXPECT_EQ(plataforma.abiertos.at(0), "mostrar:" + (fs::current_path() / "relativa").string());

  // Addresses that could open local files or start programs are refused.
  plataforma.abiertos.clear();
  // The last one has an accepted scheme but nothing after it, so checking the scheme alone is not
  // enough.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "smb://servidor/x", "https:"})
    EXPECT_TRUE(fallo("abrir_url", {{"url", url}}).starts_with("No se pudo abrir el enlace: ")) << url;
  // The refusal comes before the platform is asked to open anything, so its log stays empty.
  EXPECT_TRUE(plataforma.abiertos.empty());

  // The error stays set for both calls below: each command puts its own prefix before the same
  // reason from the platform.
  plataforma.errorOpener = "no hay navegador";
  EXPECT_EQ(fallo("abrir_url", {{"url", "http://a.com"}}), "No se pudo abrir el enlace: no hay navegador");
  EXPECT_EQ(fallo("abrir_carpeta", {{"ruta", "/tmp"}}), "No se pudo abrir la carpeta: no hay navegador");
}

// Raw bytes beside the JSON arguments: the host's own door and the one that
// goes through the JSON form (what stand-ins use) read and write the same.
class PorJson : public host::Comandos {
 public:
  using host::Comandos::Comandos;
  // Sends every call with raw bytes through the JSON conversion, so that the test below can run
  // the same steps over both routes. The buffer b is input when saving and output when reading.
  Resultado ejecutarConBytes(std::string_view n, const json::object& a, std::string& b) override {
    return ejecutarConBytesComoJson(n, a, b);
  }
};

// Both hosts share one platform and so one queue of choices. Each round has to use up all it
// queues, or the second host would start with a choice left by the first.
TEST_F(Archivos, BytesCrudosSinListaDeNumeros) {
  PorJson porJson{plataforma};
  const std::string contenido("PK\x03\x04\x00\xFF\x7F", 7);
  // The cast gives both pointers the same type, without which the braced list cannot be deduced.
  for (host::Comandos* c : {&comandos, static_cast<host::Comandos*>(&porJson)}) {
    const std::string quien = c == &comandos ? "directo" : "por JSON";
    // A copy, because the call takes the buffer by non-const reference; it is filled again before
    // the next save instead of relying on what the command left in it.
    std::string b = contenido;
    auto r = c->ejecutarConBytes("guardar_bytes_auto",
                                 {{"nombreSugerido", "libro.xlsx"}, {"subcarpeta", "Exportaciones"}}, b);
    ASSERT_TRUE(r.ok) << quien << ": " << r.error;
    EXPECT_EQ(leer(std::string(r.valor.as_string())), contenido) << quien;

    plataforma.elecciones.push_back(host::Eleccion::de(raiz()));
    b = contenido;
    r = c->ejecutarConBytes("elegir_y_guardar_excel", {{"nombreSugerido", "otro.xlsx"}}, b);
    ASSERT_TRUE(r.ok) << quien << ": " << r.error;
    EXPECT_EQ(leer(raiz() / "otro.xlsx"), contenido) << quien;

    elegir(raiz() / "otro.xlsx");
    // Stale content put there on purpose: the read must replace it, not append to it.
    b = "sobra";
    r = c->ejecutarConBytes("elegir_y_leer_excel", {}, b);
    ASSERT_TRUE(r.ok) << quien << ": " << r.error;
    // The answer holds only the name. Unlike the plain call, it has no "bytes" member, as the
    // content comes back in b.
    EXPECT_EQ(r.valor, json::value(json::object{{"nombre", "otro.xlsx"}})) << quien;
    EXPECT_EQ(b, contenido) << quien;

    // A cancelled dialog answers as always and leaves no bytes; a failure keeps its text.
    b = "sobra";
    r = c->ejecutarConBytes("elegir_y_leer_excel", {}, b);
    EXPECT_TRUE(r.ok && r.valor.is_null()) << quien;
    EXPECT_TRUE(b.empty()) << quien;
    elegir(raiz() / "no-existe.xlsx");
    r = c->ejecutarConBytes("elegir_y_leer_excel", {}, b);
    EXPECT_TRUE(!r.ok && r.error.starts_with("No se pudo leer el Excel: ")) << quien;
    EXPECT_TRUE(b.empty()) << quien;
    // The other arguments are still checked.
    r = c->ejecutarConBytes("guardar_bytes_auto", {{"nombreSugerido", "x.xlsx"}}, b);
    // Only subcarpeta is reported missing. The bytes are not, although the JSON arguments lack
    // them, because they travel in b.
    EXPECT_EQ(r.error, "Falta el argumento «subcarpeta» del comando «guardar_bytes_auto»") << quien;
  }
}

}  // namespace
}  // namespace cofrelia::pruebas
