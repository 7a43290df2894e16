// The embedded assets: every page file is inside, found by its relative path,
// with its content type, and decompresses to the very bytes of the source.
#include "assets/recursos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "shells/servir/abrir_sistema.h"

namespace cofrelia {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string, not an error.
std::string leer(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(Recursos, CadaArchivoDeLaPaginaEstaConSuTipoYSusBytes) {
  // Every packed file decompresses whole.
  for (const auto& r : recursos::todos()) EXPECT_EQ(recursos::descomprimir(r).size(), r.tam) << r.ruta;
  // The files under app/ui/web and assets/ keep their relative paths and
  // bytes; the modules keep their paths, bundled (each still an ES module).
  const fs::path raiz(COFRELIA_FUENTES);
  for (const char* rel : {"index.html", "estilos.css"}) {
    const auto* r = recursos::buscar(rel);
    ASSERT_NE(r, nullptr) << rel;
    // Compared inside EXPECT_TRUE, so a mismatch prints the file's name and not two whole files.
    EXPECT_TRUE(recursos::descomprimir(*r) == leer(raiz / "app/ui/web" / rel)) << rel;
  }
  for (const char* rel : {"puente.js", "selector.js"}) {
    const auto* r = recursos::buscar(rel);
    ASSERT_NE(r, nullptr) << rel;
    // Bundling changes the bytes of a module, so it can't be compared with its source; what must
    // survive is an export.
    EXPECT_NE(recursos::descomprimir(*r).find("export"), std::string::npos) << rel;
  }
  const auto* logo = recursos::buscar("assets/logo.svg");
  ASSERT_NE(logo, nullptr);
  EXPECT_TRUE(recursos::descomprimir(*logo) == leer(raiz / "assets/logo.svg"));

  struct {
    const char* ruta;
    const char* tipo;
  } casos[] = {{"index.html", "text/html; charset=utf-8"},
               {"puente.js", "text/javascript; charset=utf-8"},
               {"assets/logo.svg", "image/svg+xml"}};
  for (const auto& c : casos) {
    const auto* r = recursos::buscar(c.ruta);
    ASSERT_NE(r, nullptr) << c.ruta;
    EXPECT_EQ(r->tipo, c.tipo);
  }
}

TEST(Recursos, LaBusquedaEsExacta) {
  // Paths are not normalized: a leading slash, "./", another case or the name of a directory finds
  // nothing, and the answer is nullptr.
  for (const char* ruta : {"", "/index.html", "Index.html", "index.htm", "../index.html", "./index.html", "assets"})
    EXPECT_EQ(recursos::buscar(ruta), nullptr) << ruta;
}

TEST(Recursos, FuentesYBibliotecaDeVistas) {
  // Skipped where the packages aren't installed, since this test covers the library module and the
  // fonts.
  if (!fs::exists(fs::path(COFRELIA_FUENTES) / "node_modules/htm")) GTEST_SKIP() << "sin node_modules";
  const auto* preact = recursos::buscar("vendor/preact-htm.mjs");
  ASSERT_NE(preact, nullptr);
  EXPECT_NE(recursos::descomprimir(*preact).find("export"), std::string::npos);
  for (const char* f : {"fuentes/fraunces-latin-400-normal.woff2", "fuentes/hanken-grotesk-latin-ext-700-normal.woff2"}) {
    const auto* r = recursos::buscar(f);
    ASSERT_NE(r, nullptr) << f;
    EXPECT_EQ(r->tipo, "font/woff2");
    // "wOF2" is the signature that opens a WOFF2 file, so the font was not altered on the way in.
    EXPECT_EQ(recursos::descomprimir(*r).substr(0, 4), "wOF2");
  }
  for (const auto& r : recursos::todos()) EXPECT_EQ(r.ruta.find("italic"), std::string_view::npos) << r.ruta;
}

// The scheme is matched against a short list without regard to case, so "HTTP:" passes. Text
// without a scheme is refused too.
TEST(Abridor, SoloDireccionesWebYDeCorreo) {
  struct {
    const char* url;
    bool ok;
  } casos[] = {{"https://example.com", true},   {"HTTP://example.com", true},   {"mailto:a@b.c", true},
               {"file:///etc/passwd", false},   {"javascript:alert(1)", false}, {"-x", false},
               {"smb://servidor/c", false},     {"", false}};
  for (const auto& c : casos) EXPECT_EQ(servir::esquemaPermitido(c.url), c.ok) << c.url;
  // The result is an error text. A word such as "--help", which a command would take for an
  // option, is refused as a destination.
  EXPECT_EQ(servir::abrirConSistema("--help"), "destino inválido");
}

}  // namespace
}  // namespace cofrelia
