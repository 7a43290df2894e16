#include "host/archivos_datos.h"

#include "host/archivos.h"
#include "host/carpeta_datos.h"

namespace cofrelia::host {

Resultado leerDatos(Plataforma& plataforma) {
  const auto carpeta = resolverCarpetaDatos(plataforma);
  if (!carpeta.ruta) return Resultado::fallo(carpeta.error);
  const fs::path archivo = *carpeta.ruta / kArchivoDatos;
  std::error_code ec;
  const auto estado = fs::status(archivo, ec);
  if (ec || !fs::exists(estado)) return Resultado::exito(json::string());
  std::string texto;
  if (auto e = leer_texto(archivo, texto); !e.empty()) return Resultado::fallo("No se pudo leer los datos: " + e);
  return Resultado::exito(json::string(std::move(texto)));
}

Resultado guardarDatos(Plataforma& plataforma, std::string_view contenido) {
  const auto carpeta = resolverCarpetaDatos(plataforma);
  if (!carpeta.ruta) return Resultado::fallo(carpeta.error);
  const fs::path archivo = *carpeta.ruta / kArchivoDatos;

  std::error_code ec;
  if (fs::exists(archivo, ec)) {
    // The previous version is a courtesy copy: failing to make it does not
    // stop the save.
    fs::copy_file(archivo, *carpeta.ruta / kArchivoPrevio, fs::copy_options::overwrite_existing, ec);
  }

  const auto r = reemplazar_archivo(archivo, *carpeta.ruta / kArchivoTemporal, contenido);
  switch (r.paso) {
    case Reemplazo::Paso::temporal:
      return Resultado::fallo("No se pudo guardar (tmp): " + r.error);
    case Reemplazo::Paso::renombrar:
      return Resultado::fallo("No se pudo guardar (rename): " + r.error);
    case Reemplazo::Paso::ninguno:
      break;
  }
  return Resultado::exito();
}

Resultado borrarResiduosDatos(Plataforma& plataforma) {
  const auto carpeta = resolverCarpetaDatos(plataforma);
  if (!carpeta.ruta) return Resultado::fallo(carpeta.error);
  for (auto nombre : {kArchivoPrevio, kArchivoTemporal}) {
    const fs::path archivo = *carpeta.ruta / nombre;
    std::error_code ec;
    const auto estado = fs::symlink_status(archivo, ec);
    if (ec && estado.type() != fs::file_type::not_found)
      return Resultado::fallo("No se pudo borrar " + texto_ruta(absoluta(archivo)) + ": " + describir(ec));
    if (!fs::exists(estado)) continue;
    if (fs::remove(archivo, ec); ec)
      return Resultado::fallo("No se pudo borrar " + texto_ruta(absoluta(archivo)) + ": " + describir(ec));
  }
  return Resultado::exito();
}

}  // namespace cofrelia::host
