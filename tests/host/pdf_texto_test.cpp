// The pure pieces under the PDF command: the blank test, the text
// conversions, the child's framed output and the library's search list.
#include <gtest/gtest.h>

#include "host/pdf_marco.h"
#include "host/pdf_texto.h"
#include "host/pdfium_biblioteca.h"

namespace cofrelia::host {
namespace {

TEST(PdfTexto, EnBlancoEnSentidoUnicode) {
  const struct { const char* texto; bool blanco; } casos[] = {
      {"", true},
      {" \t\r\n\v\f", true},
      {"\u00A0\u2003\u3000\u2028\u0085\u202F", true},  // no-break and other Unicode spaces
      {"  a  ", false},
      {"\u200B", false},  // zero-width space is not white space
      {"\n\xff", false},  // an ill-formed byte is something, not blank
  };
  for (const auto& c : casos) EXPECT_EQ(textoEnBlanco(c.texto), c.blanco) << c.texto;
}

TEST(PdfTexto, Utf16AUtf8ConParesYSustitutosSueltos) {
  const unsigned short unidades[] = {'D', 0xE9, 0x20AC, 0xD83D, 0xDE00, 0xD800, 'x', 0xDC00};
  EXPECT_EQ(utf16AUtf8(unidades, 8), "Dé€😀\uFFFDx\uFFFD");
  EXPECT_EQ(utf16AUtf8(unidades, 4), "Dé€\uFFFD");  // a pair cut in half
}

TEST(PdfTexto, UnirFinesDeLinea) {
  EXPECT_EQ(unirFinesDeLinea("a\r\nb\r\n\r\nc\rd\n"), "a\nb\n\nc\rd\n");
}

TEST(PdfMarco, IdaYVueltaYSalidasMalformadas) {
  for (const SalidaLector& s : {SalidaLector::texto("línea 1\nlínea 2\n"), SalidaLector::texto(""),
                                SalidaLector::fallo("motivo"), SalidaLector{SalidaLector::Tipo::escaneado, {}}}) {
    const auto vuelta = desenmarcar(enmarcar(s));
    ASSERT_TRUE(vuelta);
    EXPECT_EQ(vuelta->tipo, s.tipo);
    EXPECT_EQ(vuelta->contenido, s.contenido);
  }
  const std::string bueno = enmarcar(SalidaLector::texto("hola"));
  for (const std::string& malo : {std::string(), bueno.substr(0, bueno.size() - 1), bueno + "x",
                                  std::string("COFRELIA-PDF 1 otro 0\n"), std::string("COFRELIA-PDF 1 texto -1\n"),
                                  std::string("COFRELIA-PDF 1 texto 4"), std::string("basura")})
    EXPECT_FALSE(desenmarcar(malo)) << malo;
}

TEST(PdfiumBiblioteca, SoloCarpetasPropiasEnOrdenYSinRepetir) {
  EXPECT_EQ(candidatosPdfium("/opt/app/share", "/opt/app/bin"),
            (std::vector<std::filesystem::path>{"/opt/app/share/resources/libpdfium.so",
                                                "/opt/app/share/libpdfium.so",
                                                "/opt/app/bin/resources/libpdfium.so",
                                                "/opt/app/bin/libpdfium.so",
                                                "/opt/app/lib/cofrelia/libpdfium.so"}));
  EXPECT_EQ(candidatosPdfium("/opt/app/", "/opt/app"),
            (std::vector<std::filesystem::path>{"/opt/app/resources/libpdfium.so", "/opt/app/libpdfium.so",
                                                "/opt/lib/cofrelia/libpdfium.so"}));
  // A relative folder would depend on the current directory: never tried.
  EXPECT_EQ(candidatosPdfium(".", "/opt/app"),
            (std::vector<std::filesystem::path>{"/opt/app/resources/libpdfium.so", "/opt/app/libpdfium.so",
                                                "/opt/lib/cofrelia/libpdfium.so"}));
  EXPECT_TRUE(candidatosPdfium("", "").empty());
}

}  // namespace
}  // namespace cofrelia::host
