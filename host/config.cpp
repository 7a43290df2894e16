/*
 * Locates, reads, sets aside and rewrites the small JSON file that remembers the chosen data
 * folder. The reading, writing and setting-aside functions work on the path they are given and
 * keep nothing in memory, so each call sees what is on disk. Reading answers a state instead of
 * throwing on bad content, which lets a caller tell a first run from a damaged file. A damaged
 * file is renamed with a fixed prefix, and the search for kept files relies on that same prefix.
 */
#include "host/config.h"

#include <boost/json.hpp>
#include <chrono>
#include <ctime>

#include "host/archivos.h"

namespace cofrelia::host {

namespace json = boost::json;

fs::path archivoConfig(Plataforma& plataforma) {
  const auto conocida = plataforma.carpetaConfiguracion();
  const fs::path carpeta = conocida.ruta ? *conocida.ruta / kIdentificador : fs::path(".");
  (void)crear_carpetas(carpeta);
  return carpeta / kArchivoConfig;
}

ConfigLeida leerConfig(const fs::path& archivo) {
  ConfigLeida r;
  std::error_code ec;
  // symlink_status does not follow links, so a link whose target is gone counts as present, not as
  // a first run.
  const auto estado = fs::symlink_status(archivo, ec);
  if (estado.type() == fs::file_type::not_found) return r;
  // From here on damage is the default answer: each early return keeps it, and only the two valid
  // shapes of carpeta_datos below replace it.
  r.estado = ConfigLeida::Estado::danada;
  std::string texto;
  // A configuration file is a few hundred bytes; anything huge is not ours.
  if (auto e = leer_bytes(archivo, texto, 1024 * 1024); !e.empty()) {
    r.error = "no se pudo leer: " + e;
    return r;
  }
  json::value v = json::parse(texto, ec);
  if (ec || !v.is_object()) {
    r.error = texto.find_first_not_of(" \t\r\n") == std::string::npos ? "está vacío" : "no es un objeto JSON";
    return r;
  }
  const auto* c = v.get_object().if_contains("carpeta_datos");
  if (!c || c->is_null()) {
    r.estado = ConfigLeida::Estado::sinCarpeta;
  } else if (c->is_string()) {
    r.estado = ConfigLeida::Estado::carpeta;
    r.carpeta = std::string(c->get_string());
  } else {
    r.error = "carpeta_datos no es un texto";
  }
  return r;
}

std::string marcaArchivo() {
  const auto t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char b[32];
  // Zero-padded fields from year down to second make text order equal time order, which
  // configApartada relies on. The result is 17 characters, well within the buffer.
  std::strftime(b, sizeof b, "%Y-%m-%d-%H%M%S", &tm);
  return b;
}

namespace {
constexpr std::string_view kPrefijoApartada = "config-dañado-";
}  // namespace

std::optional<fs::path> configApartada(const fs::path& archivo) {
  std::error_code ec;
  std::optional<fs::path> ultima;
  // With the error_code forms an unreadable folder gives no result instead of an exception; an
  // error midway ends the search with the greatest name found so far.
  for (fs::directory_iterator it(archivo.parent_path(), ec), fin; !ec && it != fin; it.increment(ec)) {
    const std::string nombre = it->path().filename().string();
    // The names hold the date and time: the greatest is the latest.
    if (nombre.starts_with(kPrefijoApartada) && (!ultima || nombre > ultima->filename().string()))
      ultima = it->path();
  }
  return ultima;
}

Apartado apartarConfig(const fs::path& archivo) {
  const fs::path aparte = archivo.parent_path() / (std::string(kPrefijoApartada) + marcaArchivo() + ".json");
  std::error_code ec;
  fs::rename(archivo, aparte, ec);
  if (ec) return {{}, describir(ec)};
  return {aparte, {}};
}

std::string textoConfig(const std::optional<std::string>& carpeta) {
  // Serializing adds the quotes and escapes, so a folder named a"b is stored as "a\"b" and reads
  // back unchanged.
  std::string valor = carpeta ? json::serialize(json::string(*carpeta)) : std::string("null");
  return "{\n  \"carpeta_datos\": " + valor + "\n}";
}

std::string escribirConfig(const fs::path& archivo, const std::string& carpeta) {
  fs::path temporal = archivo;
  // Appends to the file name itself, giving config.json.tmp in the same folder; the / operator
  // would name something inside config.json.
  temporal += ".tmp";
  return reemplazar_archivo(archivo, temporal, textoConfig(carpeta)).error;
}

}  // namespace cofrelia::host
