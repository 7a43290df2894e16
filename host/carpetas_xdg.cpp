/*
 * Finds the user's Documents and configuration folders from environment variables and the
 * user-dirs.dirs file. EntornoXdg::delProceso gathers the home folder and XDG_CONFIG_HOME, and the
 * functions that take an EntornoXdg work from those values instead of reading the process's
 * variables themselves. The overloads without arguments join the two steps.
 */
#include "host/carpetas_xdg.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string_view>
#include <vector>

namespace cofrelia::host {

namespace fs = std::filesystem;

namespace {

const std::string kSinHome = "no se encontró la carpeta personal del usuario (la variable HOME no está definida)";

// A variable set to nothing counts as unset.
std::optional<std::string> variable(const char* nombre) {
  const char* v = std::getenv(nombre);
  if (!v || !*v) return std::nullopt;
  return std::string(v);
}

std::optional<fs::path> home(const EntornoXdg& e) {
  if (!e.home || e.home->empty()) return std::nullopt;
  return fs::path(*e.home);
}

fs::path configuracionBase(const EntornoXdg& e, const fs::path& casa) {
  // The XDG rules ignore a relative XDG_CONFIG_HOME.
  if (e.xdgConfigHome && !e.xdgConfigHome->empty() && e.xdgConfigHome->front() == '/')
    return fs::path(*e.xdgConfigHome);
  return casa / ".config";
}

// The value of `XDG_DOCUMENTS_DIR="..."` in user-dirs.dirs: a shell-quoted
// text that is "$HOME/..." or an absolute path.
std::optional<fs::path> leerDocumentos(const fs::path& archivo, const fs::path& casa) {
  std::ifstream in(archivo);
  if (!in) return std::nullopt;
  std::optional<fs::path> encontrada;
  std::string linea;
  while (std::getline(in, linea)) {
    std::string_view l = linea;
    while (!l.empty() && (l.front() == ' ' || l.front() == '\t')) l.remove_prefix(1);
    constexpr std::string_view clave = "XDG_DOCUMENTS_DIR=";
    if (!l.starts_with(clave)) continue;
    l.remove_prefix(clave.size());
    if (l.empty() || l.front() != '"') continue;
    l.remove_prefix(1);
    std::string valor;
    bool cerrada = false;
    for (std::size_t i = 0; i < l.size(); ++i) {
      // A backslash gives the next character literally, so an escaped quote does not end the
      // value.
      if (l[i] == '\\' && i + 1 < l.size()) {
        valor += l[++i];
      } else if (l[i] == '"') {
        cerrada = true;
        break;
      } else {
        valor += l[i];
      }
    }
    if (!cerrada) continue;
    std::string_view v = valor;
    if (v.starts_with("$HOME")) {
      v.remove_prefix(5);
      // A longer variable name such as $HOMEDIR is not expanded; the line is skipped and an
      // earlier assignment stands.
      if (!v.empty() && v.front() != '/') continue;
      while (!v.empty() && v.front() == '/') v.remove_prefix(1);
      // The leading slashes were dropped because joining an absolute path would discard casa:
      // "$HOME/Textos" with casa /home/u gives /home/u/Textos, and a bare "$HOME" gives casa.
      encontrada = v.empty() ? casa : casa / std::string(v);
    } else if (v.starts_with("/")) {
      encontrada = fs::path(valor);
    }
    // Like the shell that reads this file, the last assignment wins.
  }
  return encontrada;
}

}  // namespace

EntornoXdg EntornoXdg::delProceso() {
  EntornoXdg e{variable("HOME"), variable("XDG_CONFIG_HOME")};
  if (!e.home) {
    std::vector<char> memoria(16384);
    passwd pw{};
    passwd* r = nullptr;
    // The call can return 0 with r null when the user has no entry. pw_dir points into memoria, so
    // its text is copied out before that buffer goes.
    if (::getpwuid_r(::getuid(), &pw, memoria.data(), memoria.size(), &r) == 0 && r && r->pw_dir && *r->pw_dir)
      e.home = std::string(r->pw_dir);
  }
  return e;
}

CarpetaConocida documentosXdg(const EntornoXdg& entorno) {
  const auto casa = home(entorno);
  if (!casa) return {std::nullopt, kSinHome};
  if (auto d = leerDocumentos(configuracionBase(entorno, *casa) / "user-dirs.dirs", *casa)) return {*d, {}};
  return {*casa / "Documents", {}};
}

CarpetaConocida configuracionXdg(const EntornoXdg& entorno) {
  // Tested before home, so an absolute XDG_CONFIG_HOME is enough even when no home folder is
  // known.
  if (entorno.xdgConfigHome && !entorno.xdgConfigHome->empty() && entorno.xdgConfigHome->front() == '/')
    return {fs::path(*entorno.xdgConfigHome), {}};
  const auto casa = home(entorno);
  if (!casa) return {std::nullopt, kSinHome};
  return {*casa / ".config", {}};
}

CarpetaConocida documentosXdg() { return documentosXdg(EntornoXdg::delProceso()); }
CarpetaConocida configuracionXdg() { return configuracionXdg(EntornoXdg::delProceso()); }

}  // namespace cofrelia::host
