#pragma once
// A host over real temporary folders: Documents and configuration inside a
// fresh directory, scripted dialogs, and shortcuts to call the commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "comun/plataforma_guion.h"
#include "host/comandos.h"

namespace cofrelia::pruebas {

namespace fs = std::filesystem;

class EntornoHost : public ::testing::Test {
 protected:
  DirTemporal dir;
  PlataformaGuion plataforma{dir.ruta()};
  host::Comandos comandos{plataforma};

  fs::path raiz() const { return dir.ruta(); }
  fs::path carpetaDefault() const { return dir.ruta() / "Documentos" / "Quintarra"; }
  fs::path archivoConfig() const { return dir.ruta() / "config" / "ar.quintarra.desktop" / "config.json"; }

  Resultado llamar(std::string_view nombre, json::object args = {}) { return comandos.ejecutar(nombre, args); }

  // The answer's value when the command succeeded; fails the test otherwise.
  json::value valor(std::string_view nombre, json::object args = {}) {
    auto r = llamar(nombre, std::move(args));
    EXPECT_TRUE(r.ok) << nombre << ": " << r.error;
    return r.valor;
  }
  std::string texto(std::string_view nombre, json::object args = {}) {
    auto v = valor(nombre, std::move(args));
    return v.is_string() ? std::string(v.get_string()) : "<no es texto: " + json::serialize(v) + ">";
  }
  // The failure text; fails the test when the command succeeded.
  std::string fallo(std::string_view nombre, json::object args = {}) {
    auto r = llamar(nombre, std::move(args));
    EXPECT_FALSE(r.ok) << nombre << " respondió " << json::serialize(r.valor);
    return r.error;
  }

  void elegir(const fs::path& p) { plataforma.elecciones.push_back(host::Eleccion::de(p)); }

  static void escribir(const fs::path& p, const std::string& contenido) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << contenido;
  }
  static std::string leer(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

}  // namespace cofrelia::pruebas
