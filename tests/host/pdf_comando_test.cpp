// The PDF command end to end: real dialogs answers from a scripted platform,
// real reader child processes (the test child program), PDFs made here.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <regex>
#include <sys/wait.h>
#include <unistd.h>

#include "comun/plataforma_guion.h"
#include "host/pdf_comando.h"
#include "pdf_generador.h"

namespace cofrelia::host {
namespace {

namespace fs = std::filesystem;
using pruebas::DirTemporal;
using pruebas::PaginaPdf;
using pruebas::PlataformaGuion;
using pruebas::escribirArchivo;
using pruebas::generarPdf;
using pruebas::paginaConTexto;

const char* const kProtegido =
    "Este PDF está protegido con contraseña — los bancos suelen usar tu DNI o CUIT como clave. Abrilo en tu "
    "lector de PDF con esa clave y guardalo de nuevo sin contraseña (imprimir → Guardar como PDF). Después "
    "volvé a intentar acá.";
const char* const kEscaneado =
    "Este PDF es una imagen escaneada (una foto del resumen) y no tiene texto para leer — reguardarlo no "
    "ayuda. Descargá el resumen original (digital) desde el home banking o la app de tu banco y probá con ese.";

std::string general(const std::string& motivo) {
  return "No pudimos leer este PDF ni con el lector rápido ni con el robusto. " + motivo +
         " Probá abrirlo y volver a guardarlo como PDF (imprimir → Guardar como PDF), o cargá los consumos a mano.";
}

// Sets an environment variable for the life of the object (the reader
// children inherit it).
class Entorno {
 public:
  Entorno(const char* nombre, const std::string& valor) : nombre_(nombre) { setenv(nombre, valor.c_str(), 1); }
  ~Entorno() { unsetenv(nombre_); }

 private:
  const char* nombre_;
};

class DirectorioActual {
 public:
  explicit DirectorioActual(const fs::path& ruta) : antes_(fs::current_path()) { fs::current_path(ruta); }
  ~DirectorioActual() { fs::current_path(antes_); }

 private:
  fs::path antes_;
};

// A statement page whose amounts are drawn before their descriptions.
PaginaPdf paginaDeResumen() {
  PaginaPdf p;
  p.lineas = {{420, 700, "1.234,56"}, {420, 684, "99,00"}, {420, 668, "15.000,00"},
              {72, 700, "05/01 SUPERMERCADO DIA"}, {72, 684, "07/01 FARMACIA CENTRAL"},
              {72, 668, "09/01 Débito automático SEGURO"}};
  return p;
}

class PdfComando : public ::testing::Test {
 protected:
  PdfComando() : plataforma(dir.ruta()) {
    opciones.programa = COFRELIA_PDF_HIJO;
    opciones.lectores = &lectores;
  }

  fs::path escribir(const std::string& nombre, const std::string& bytes) {
    const fs::path ruta = dir.ruta() / nombre;
    escribirArchivo(ruta, bytes);
    return ruta;
  }

  Resultado elegir(const fs::path& ruta) {
    plataforma.elecciones.push_back(Eleccion::de(ruta));
    return elegirYExtraerPdf(plataforma, opciones);
  }

  static std::string texto(const Resultado& r) {
    EXPECT_TRUE(r.ok) << r.error;
    if (!r.ok || !r.valor.is_object()) return {};
    return std::string(r.valor.as_object().at("texto").as_string());
  }

  DirTemporal dir;
  PlataformaGuion plataforma;
  OpcionesPdf opciones;
  std::vector<std::string> lectores;
};

using Lectores = std::vector<std::string>;

TEST_F(PdfComando, CancelarAnswersNullWithoutReading) {
  const Resultado r = elegirYExtraerPdf(plataforma, opciones);
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.valor.is_null());
  ASSERT_EQ(plataforma.dialogos.size(), 1u);
  EXPECT_EQ(plataforma.dialogos[0].filtro, "Resúmenes PDF");
  EXPECT_EQ(plataforma.dialogos[0].extension, "pdf");
  EXPECT_TRUE(lectores.empty());
}

TEST_F(PdfComando, RutaInvalida) {
  Eleccion e;
  e.tipo = Eleccion::Tipo::invalida;
  e.error = "no es un archivo local";
  plataforma.elecciones.push_back(e);
  const Resultado r = elegirYExtraerPdf(plataforma, opciones);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "Ruta inválida: no es un archivo local");
  EXPECT_TRUE(lectores.empty());
}

TEST_F(PdfComando, FastReaderKeepsPrintedLinesAndRobustIsNotStarted) {
  const fs::path ruta =
      escribir("resumen.pdf", generarPdf({paginaDeResumen(), paginaConTexto({"TOTAL A PAGAR $ 16.333,56"})}));
  const Resultado r = elegir(ruta);
  const std::string t = texto(r);
  ASSERT_TRUE(r.ok);
  // The name, the text, and the lines rebuilt from the characters' positions.
  EXPECT_EQ(r.valor.as_object().size(), 3u);
  EXPECT_TRUE(std::regex_search(std::string(r.valor.as_object().at("columnas").as_string()),
                                std::regex("05/01 SUPERMERCADO DIA +1\\.234,56")));
  EXPECT_EQ(r.valor.as_object().at("nombre").as_string(), "resumen.pdf");
  EXPECT_TRUE(std::regex_search(t, std::regex("05/01 SUPERMERCADO DIA +1\\.234,56")));
  EXPECT_TRUE(std::regex_search(t, std::regex("07/01 FARMACIA CENTRAL +99,00")));
  EXPECT_TRUE(std::regex_search(t, std::regex("09/01 Débito automático SEGURO +15\\.000,00")));
  EXPECT_LT(t.find("SEGURO"), t.find("TOTAL A PAGAR"));  // pages in order
  EXPECT_EQ(t.find('\f'), std::string::npos);
  EXPECT_EQ(lectores, (Lectores{"rapido"}));
}

// Whatever goes wrong with the fast reader, the robust one gives the text.
TEST_F(PdfComando, RobustReaderTakesOverWhenFastOneMisbehaves) {
  const fs::path ruta = escribir("resumen.pdf", generarPdf({paginaConTexto({"CONSUMO UNO", "CONSUMO DOS"})}));
  for (const char* falla : {"blanco", "fallar", "segv", "colgar"}) {
    SCOPED_TRACE(falla);
    Entorno prueba("COFRELIA_PDF_PRUEBA", falla);
    opciones.plazoRapido = std::chrono::milliseconds(1500);
    lectores.clear();
    EXPECT_EQ(texto(elegir(ruta)), "CONSUMO UNO\nCONSUMO DOS\n");
    EXPECT_EQ(lectores, (Lectores{"rapido", "robusto"}));
    // Every reader child was reaped (the hung one killed): nothing is left.
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
  }
  // After a crash and a hang the next call reads normally.
  lectores.clear();
  EXPECT_NE(texto(elegir(ruta)).find("CONSUMO UNO"), std::string::npos);
  EXPECT_EQ(lectores, (Lectores{"rapido"}));
}

// A file that swells past the memory a reader child may have (a "PDF bomb")
// makes that reader fail at once: the other one takes over, and when both
// run out the general message says the robust one stopped.
TEST_F(PdfComando, ReaderThatRunsOutOfMemoryFails) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "bajo AddressSanitizer los lectores corren sin límite de memoria";
#endif
  const fs::path ruta = escribir("resumen.pdf", generarPdf({paginaConTexto({"CONSUMO UNO"})}));
  {
    Entorno rapido("COFRELIA_PDF_PRUEBA", "memoria");
    EXPECT_EQ(texto(elegir(ruta)), "CONSUMO UNO\n");
    EXPECT_EQ(lectores, (Lectores{"rapido", "robusto"}));
  }
  Entorno rapido("COFRELIA_PDF_PRUEBA", "memoria");
  Entorno robusto("COFRELIA_PDF_PRUEBA_ROBUSTO", "memoria");
  const Resultado r = elegir(ruta);
  ASSERT_FALSE(r.ok);
  EXPECT_EQ(r.error, general("el lector robusto se cerró de forma inesperada"));
  errno = 0;
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

// The robust reader has a deadline too: a file that hangs it ends in the
// general message, with the child killed.
TEST_F(PdfComando, HungRobustReaderIsStoppedAtItsDeadline) {
  const fs::path ruta = escribir("resumen.pdf", generarPdf({paginaConTexto({"CONSUMO UNO"})}));
  Entorno rapido("COFRELIA_PDF_PRUEBA", "fallar");
  Entorno robusto("COFRELIA_PDF_PRUEBA_ROBUSTO", "colgar");
  opciones.plazoRobusto = std::chrono::milliseconds(1500);
  const Resultado r = elegir(ruta);
  ASSERT_FALSE(r.ok);
  EXPECT_NE(r.error.find("el lector robusto tardó demasiado y se detuvo"), std::string::npos);
  errno = 0;
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(PdfComando, PagesThatDoNotLoadAreSkipped) {
  Entorno prueba("COFRELIA_PDF_PRUEBA", "fallar");
  PaginaPdf rota;
  rota.rota = true;
  PaginaPdf sinTexto;  // loads, gives no text: still ends with its line feed
  const fs::path ruta = escribir(
      "paginas.pdf", generarPdf({paginaConTexto({"PAGINA UNO"}), rota, sinTexto, paginaConTexto({"PAGINA CUATRO"})}));
  EXPECT_EQ(texto(elegir(ruta)), "PAGINA UNO\n\nPAGINA CUATRO\n");
}

TEST_F(PdfComando, ScannedStatement) {
  PaginaPdf imagen;
  imagen.imagen = true;
  const Resultado r = elegir(escribir("escaneado.pdf", generarPdf({imagen, imagen, imagen})));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, kEscaneado);
  EXPECT_EQ(lectores, (Lectores{"rapido", "robusto"}));
}

TEST_F(PdfComando, PasswordProtectedAndOwnerPasswordOnly) {
  const fs::path claro = escribir("claro.pdf", generarPdf({paginaConTexto({"CONSUMO CIFRADO"})}));
  const fs::path conClave = dir.ruta() / "con-clave.pdf", soloDueno = dir.ruta() / "solo-dueno.pdf";
  if (!pruebas::cifrarConQpdf(claro, conClave, "20123456", "dueno") ||
      !pruebas::cifrarConQpdf(claro, soloDueno, "", "dueno"))
    GTEST_SKIP() << "qpdf no está instalado";

  const Resultado r = elegir(conClave);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, kProtegido);
  EXPECT_EQ(lectores, (Lectores{"rapido", "robusto"}));

  lectores.clear();
  EXPECT_NE(texto(elegir(soloDueno)).find("CONSUMO CIFRADO"), std::string::npos);
  EXPECT_EQ(lectores, (Lectores{"rapido"}));
}

TEST_F(PdfComando, UnreadableFilesGiveTheRobustReadersReason) {
  const struct { const char* nombre; std::string bytes; std::string motivo; } casos[] = {
      {"corrupto.pdf", "%PDF-1.4\nesto no es un PDF\n",
       "pdfium no pudo abrir el PDF: el archivo no es un PDF o está dañado"},
      {"vacio.pdf", "", "pdfium no pudo abrir el PDF: el archivo no es un PDF o está dañado"},
      {"sin-paginas.pdf", generarPdf({}), "el lector robusto no encontró texto en el PDF"},
  };
  for (const auto& c : casos) {
    const Resultado r = elegir(escribir(c.nombre, c.bytes));
    EXPECT_FALSE(r.ok) << c.nombre;
    EXPECT_EQ(r.error, general(c.motivo)) << c.nombre;
  }
  const Resultado r = elegir(dir.ruta() / "no-existe.pdf");
  EXPECT_EQ(r.error, general("pdfium no pudo abrir el PDF: no se encontró el archivo o no se pudo abrir"));
}

// The library is looked for only in the application's own folders: one
// planted in the current directory (or its "resources") or on the system's
// search path never loads.
TEST_F(PdfComando, LibraryOnlyFromTheApplicationsFolders) {
  const fs::path original = fs::path(COFRELIA_PDF_HIJO).parent_path() / "libpdfium.so";
  if (!fs::exists(original)) GTEST_SKIP() << "no hay libpdfium.so junto al programa de prueba";
  const fs::path app = dir.ruta() / "app", plantada = dir.ruta() / "plantada";
  fs::create_directories(app);
  fs::create_directories(plantada / "resources");
  fs::copy_file(COFRELIA_PDF_HIJO, app / "cofrelia");
  fs::copy_file(original, plantada / "libpdfium.so");
  fs::copy_file(original, plantada / "resources" / "libpdfium.so");
  opciones.programa = app / "cofrelia";

  Entorno prueba("COFRELIA_PDF_PRUEBA", "fallar");
  Entorno busqueda("LD_LIBRARY_PATH", plantada.string());
  DirectorioActual actual(plantada);
  const fs::path ruta = escribir("resumen.pdf", generarPdf({paginaConTexto({"CONSUMO"})}));
  const Resultado r = elegir(ruta);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, general("no se pudo cargar el lector robusto (libpdfium.so)"));

  // The application's resource folder is one of its own folders.
  fs::create_directories(app / "recursos" / "resources");
  fs::copy_file(original, app / "recursos" / "resources" / "libpdfium.so");
  opciones.carpetaRecursos = app / "recursos";
  EXPECT_EQ(texto(elegir(ruta)), "CONSUMO\n");
}

TEST_F(PdfComando, NombreIsValidUtf8AndComesFromWhatTheUserSaw) {
  const std::string bytes = generarPdf({paginaConTexto({"CONSUMO"})});
  const Resultado r = elegir(escribir("resumen-\xff\xfe.pdf", bytes));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.valor.as_object().at("nombre").as_string(), "resumen-\uFFFD\uFFFD.pdf");

  // A file uploaded by the page: read from its temporary copy, named as chosen.
  Eleccion subida = Eleccion::de(escribir("subida-123.tmp", bytes));
  subida.nombre = "Resumen Visa julio.pdf";
  plataforma.elecciones.push_back(subida);
  const Resultado s = elegirYExtraerPdf(plataforma, opciones);
  ASSERT_TRUE(s.ok) << s.error;
  EXPECT_EQ(s.valor.as_object().at("nombre").as_string(), "Resumen Visa julio.pdf");
}

// Without options the readers run in our own executable (this test program
// knows the child mode), the library taken from the executable's folder.
TEST_F(PdfComando, DefaultOptionsUseOurOwnExecutable) {
  const fs::path ruta = escribir("resumen.pdf", generarPdf({paginaDeResumen()}));
  plataforma.elecciones.push_back(Eleccion::de(ruta));
  EXPECT_TRUE(std::regex_search(texto(elegirYExtraerPdf(plataforma)), std::regex("SUPERMERCADO DIA +1\\.234,56")));

  Entorno prueba("COFRELIA_PDF_PRUEBA", "fallar");
  plataforma.elecciones.push_back(Eleccion::de(ruta));
  EXPECT_NE(texto(elegirYExtraerPdf(plataforma)).find("SUPERMERCADO DIA"), std::string::npos);
}

// A reader that cannot start is a reader failure; a reader child never
// starts children of its own.
TEST_F(PdfComando, ReadersThatCannotStart) {
  const fs::path ruta = escribir("resumen.pdf", generarPdf({paginaConTexto({"CONSUMO"})}));
  {
    Entorno marca("COFRELIA_LECTOR_PDF_HIJO", "1");
    EXPECT_EQ(elegir(ruta).error, general("no se pudo iniciar el lector robusto"));
  }
  opciones.programa = dir.ruta() / "no-existe";
  EXPECT_EQ(elegir(ruta).error, general("no se pudo iniciar el lector robusto"));
}

TEST_F(PdfComando, FileTooLargeIsRefusedBeforeReading) {
  const fs::path ruta = escribir("enorme.pdf", generarPdf({paginaConTexto({"CONSUMO"})}));
  fs::resize_file(ruta, 50u * 1024 * 1024 + 1);  // sparse: costs no disk
  const Resultado r = elegir(ruta);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error,
            "Este PDF pesa más de 50 MB: es demasiado grande para ser un resumen de tarjeta. Elegí el PDF del "
            "resumen y volvé a intentar.");
  EXPECT_TRUE(lectores.empty());
}

TEST_F(PdfComando, TextTooLongIsRefused) {
  Entorno prueba("COFRELIA_PDF_PRUEBA", "enorme");
  const Resultado r = elegir(escribir("resumen.pdf", generarPdf({paginaConTexto({"CONSUMO"})})));
  EXPECT_EQ(r.error,
            "El texto de este PDF pasa de 16 MB: es demasiado largo para ser un resumen de tarjeta. Elegí el PDF "
            "del resumen y volvé a intentar.");
  EXPECT_EQ(lectores, (Lectores{"rapido"}));
}

}  // namespace
}  // namespace cofrelia::host
