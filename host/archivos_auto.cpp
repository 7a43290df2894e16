/*
 * Saves bytes to a named file under the data folder, first checking both caller-supplied texts,
 * then resolving the folder, creating the subfolder and replacing the file, with the first failing
 * step ending the call.
 */
#include "host/archivos_auto.h"

#include "host/archivos.h"
#include "host/carpeta_datos.h"

namespace cofrelia::host {

Resultado guardarBytesAuto(Plataforma& plataforma, std::string_view bytes, std::string_view nombreSugerido,
                           std::string_view subcarpeta) {
  // Checked before anything is created: a name from the caller must never
  // place a file outside the data folder.
  if (auto e = problema_subcarpeta(subcarpeta); !e.empty()) return Resultado::fallo("No se pudo crear la carpeta: " + e);
  if (auto e = problema_nombre_archivo(nombreSugerido); !e.empty())
    return Resultado::fallo("No se pudo guardar el archivo: " + e);

  const auto carpeta = resolverCarpetaDatos(plataforma);
  if (!carpeta.ruta) return Resultado::fallo(carpeta.error);
  // An empty subcarpeta adds nothing, so destino is then the data folder itself.
  const fs::path destino = *carpeta.ruta / fs::path(subcarpeta);
  if (auto e = crear_carpetas(destino); !e.empty()) return Resultado::fallo("No se pudo crear la carpeta: " + e);

  const fs::path archivo = destino / fs::path(nombreSugerido);
  if (auto r = reemplazar_archivo(archivo, bytes); !r.ok())
    return Resultado::fallo("No se pudo guardar el archivo: " + r.error);
  // The answer is tidied as text alone, without following links: "a//b" comes back as "a/b".
  return Resultado::exito(json::string(texto_ruta(absoluta(archivo).lexically_normal())));
}

}  // namespace cofrelia::host
