/*
 * Checks how the documents and configuration folders are worked out from a home path and an
 * optional configuration path. Both are passed in through EntornoXdg, so the process's real
 * environment only matters in the closing check. One test rewrites a user-dirs.dirs file in a
 * temporary folder and asks documentosXdg again after each version, while the other mostly feeds
 * fixed paths to configuracionXdg and writes no files.
 */
#include "host/carpetas_xdg.h"

#include <gtest/gtest.h>

#include <fstream>

#include "comun/plataforma_guion.h"

namespace cofrelia::host {
namespace {

namespace fs = std::filesystem;

TEST(CarpetasXdg, Documentos) {
  pruebas::DirTemporal dir;
  const std::string casa = dir.ruta().string();
  const auto conf = dir.ruta() / "conf";
  fs::create_directories(conf);
  EntornoXdg e{casa, conf.string()};

  // No user-dirs.dirs: $HOME/Documents.
  EXPECT_EQ(documentosXdg(e).ruta, dir.ruta() / "Documents");

  // The last three rows fall back to Documents: a relative path, $HOME followed by a letter
  // instead of a slash, and a missing closing quote.
  struct Caso {
    std::string contenido;
    fs::path esperado;
  } casos[] = {
      {"# comentario\nXDG_DESKTOP_DIR=\"$HOME/Escritorio\"\nXDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n",
       dir.ruta() / "Documentos"},
      {"XDG_DOCUMENTS_DIR=\"/datos/Mis \\\"Docs\\\"\"\n", fs::path("/datos/Mis \"Docs\"")},
      {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", dir.ruta()},
      {"XDG_DOCUMENTS_DIR=\"$HOME/OneDrive - Empresa/Documentos\"\n", dir.ruta() / "OneDrive - Empresa/Documentos"},
      {"XDG_DOCUMENTS_DIR=\"relativa\"\n", dir.ruta() / "Documents"},
      {"XDG_DOCUMENTS_DIR=\"$HOMEx/a\"\n", dir.ruta() / "Documents"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/sin cerrar\n", dir.ruta() / "Documents"},
  };
  for (const auto& c : casos) {
    // Opening the stream empties the file and the temporary closes it at the semicolon, so the
    // next line reads this case alone.
    std::ofstream(conf / "user-dirs.dirs") << c.contenido;
    EXPECT_EQ(documentosXdg(e).ruta, c.esperado) << c.contenido;
  }

  // Without XDG_CONFIG_HOME the file is looked for in $HOME/.config.
  fs::create_directories(dir.ruta() / ".config");
  std::ofstream(dir.ruta() / ".config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n";
  EXPECT_EQ(documentosXdg({casa, std::nullopt}).ruta, dir.ruta() / "Docs");
}

TEST(CarpetasXdg, ConfiguracionYFallas) {
  EXPECT_EQ(configuracionXdg({"/home/ana", "/var/conf"}).ruta, fs::path("/var/conf"));
  EXPECT_EQ(configuracionXdg({"/home/ana", std::nullopt}).ruta, fs::path("/home/ana/.config"));
  EXPECT_EQ(configuracionXdg({"/home/ana", "relativa"}).ruta, fs::path("/home/ana/.config"));

  const auto sinCasa = documentosXdg({std::nullopt, std::nullopt});
  EXPECT_FALSE(sinCasa.ruta);
  EXPECT_NE(sinCasa.error.find("HOME"), std::string::npos);
  // An empty home counts as no home.
  EXPECT_FALSE(configuracionXdg({"", std::nullopt}).ruta);

  // The process's own environment always gives something on a normal machine.
  EXPECT_TRUE(configuracionXdg().ruta);
}

}  // namespace
}  // namespace cofrelia::host
