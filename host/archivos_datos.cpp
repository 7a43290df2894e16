#include "host/archivos_datos.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "host/archivos.h"
#include "host/carpeta_datos.h"

namespace cofrelia::host {

namespace {
constexpr const char* kEnOtraCopia = "la carpeta de datos está en uso por otra ventana de la app";
}  // namespace

Resultado leerDatos(Plataforma& plataforma, SesionDatos& sesion) {
  const auto carpeta = resolverCarpetaDatos(plataforma);
  if (!carpeta.ruta) return Resultado::fallo(carpeta.error);
  const bool sinBloqueo = sesion.bloqueo.asegurar(*carpeta.ruta) == BloqueoDatos::Estado::sinBloqueo;
  const fs::path archivo = *carpeta.ruta / kArchivoDatos;
  // Taken before reading: a change that lands while reading then shows at
  // the next save instead of passing for what was read.
  struct stat st {};
  if (::stat(archivo.c_str(), &st) != 0) {
    sesion.conocido.recordarAusente(archivo);
    return Resultado::exito(json::string());
  }
  std::string texto;
  if (auto e = leer_texto(archivo, texto); !e.empty()) {
    sesion.conocido.olvidar();
    return Resultado::fallo("No se pudo leer los datos: " + e);
  }
  sesion.conocido.recordar(archivo, st, texto, sinBloqueo);
  return Resultado::exito(json::string(std::move(texto)));
}

Resultado guardarDatos(Plataforma& plataforma, SesionDatos& sesion, std::string_view contenido) {
  const auto carpeta = resolverCarpetaDatos(plataforma);
  if (!carpeta.ruta) return Resultado::fallo(carpeta.error);
  const auto bloqueo = sesion.bloqueo.asegurar(*carpeta.ruta);
  if (bloqueo == BloqueoDatos::Estado::ajeno)
    return Resultado::fallo(std::string("No se pudo guardar (tmp): ") + kEnOtraCopia);
  const bool sinBloqueo = bloqueo == BloqueoDatos::Estado::sinBloqueo;
  const fs::path archivo = *carpeta.ruta / kArchivoDatos;
  const fs::path temporal = *carpeta.ruta / kArchivoTemporal;
  if (!sesion.conocido.sigueIgual(archivo, sinBloqueo)) return Resultado::fallo(kDatosCambiados);

  // The new content is complete on disk before anything else moves: a full
  // disk or a kill while writing leaves the data file and its previous copy
  // as they were.
  if (auto e = escribir_temporal(temporal, contenido); !e.empty())
    return Resultado::fallo("No se pudo guardar (tmp): " + e);
  // The rename keeps the file: its size and time now are those of the data
  // file after the save.
  struct stat st {};
  const bool conEstado = ::stat(temporal.c_str(), &st) == 0;

  std::error_code ec;
  if (fs::exists(archivo, ec)) {
    // The previous version is a courtesy copy: failing to make it does not
    // stop the save, and it is replaced in one step, never left half written.
    (void)copia_previa(archivo, *carpeta.ruta / kArchivoPrevio);
  }

  if (::rename(temporal.c_str(), archivo.c_str()) != 0)
    return Resultado::fallo("No se pudo guardar (rename): " + describir(std::error_code(errno, std::system_category())));
  if (conEstado) sesion.conocido.recordar(archivo, st, contenido, sinBloqueo);
  else sesion.conocido.olvidar();
  // The new content is in place; a folder that cannot be flushed (some file
  // systems refuse it) does not undo the save.
  (void)sincronizar_carpeta(*carpeta.ruta);
  return Resultado::exito();
}

Resultado borrarResiduosDatos(Plataforma& plataforma, SesionDatos& sesion) {
  const auto carpeta = resolverCarpetaDatos(plataforma);
  if (!carpeta.ruta) return Resultado::fallo(carpeta.error);
  if (sesion.bloqueo.asegurar(*carpeta.ruta) == BloqueoDatos::Estado::ajeno)
    return Resultado::fallo("No se pudo borrar " + texto_ruta(absoluta(*carpeta.ruta / kArchivoPrevio)) + ": " +
                            kEnOtraCopia);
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
  // What a killed save may have left of the previous copy goes as well.
  std::error_code ec;
  fs::path aparte = *carpeta.ruta / kArchivoPrevio;
  aparte += ".tmp";
  fs::remove(aparte, ec);
  return Resultado::exito();
}

}  // namespace cofrelia::host
