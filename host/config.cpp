/*
 * Finds, reads and writes the small JSON file that remembers the chosen data folder. Reading
 * treats every problem as no choice made, while writing reports its error text.
 */
#include "host/config.h"

#include <boost/json.hpp>

#include "host/archivos.h"

namespace cofrelia::host {

namespace json = boost::json;

fs::path archivoConfig(Plataforma& plataforma) {
  const auto conocida = plataforma.carpetaConfiguracion();
  const fs::path carpeta = conocida.ruta ? *conocida.ruta / kIdentificador : fs::path(".");
  (void)crear_carpetas(carpeta);
  return carpeta / kArchivoConfig;
}

std::optional<std::string> leerCarpetaElegida(const fs::path& archivo) {
  std::string texto;
  // A configuration file is a few hundred bytes; anything huge is not ours.
  if (!leer_bytes(archivo, texto, 1024 * 1024).empty()) return std::nullopt;
  std::error_code ec;
  json::value v = json::parse(texto, ec);
  if (ec || !v.is_object()) return std::nullopt;
  const auto* c = v.get_object().if_contains("carpeta_datos");
  if (!c || !c->is_string()) return std::nullopt;
  return std::string(c->get_string());
}

std::string textoConfig(const std::optional<std::string>& carpeta) {
  // Serializing adds the quotes and the escapes, so C:\datos is stored as "C:\\datos"; with no
  // folder the bare word null is written.
  std::string valor = carpeta ? json::serialize(json::string(*carpeta)) : std::string("null");
  return "{\n  \"carpeta_datos\": " + valor + "\n}";
}

std::string escribirConfig(const fs::path& archivo, const std::string& carpeta) {
  fs::path temporal = archivo;
  // += extends the file name itself, giving config.json.tmp in the same folder; / would make .tmp
  // a child of the file.
  temporal += ".tmp";
  return reemplazar_archivo(archivo, temporal, textoConfig(carpeta)).error;
}

}  // namespace cofrelia::host
