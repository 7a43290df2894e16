// elegir_y_set_carpeta: the user picks a new data folder and the current data
// file is copied there before the configuration points at it.
#include <chrono>
#include <ctime>

#include "host/archivos.h"
#include "host/carpeta_datos.h"
#include "host/config.h"
#include "host/utf8.h"

namespace cofrelia::host {

namespace {

// The same file, whether written alike ("/a/b" and "/a/./b/") or reached
// through a link: copying a file onto itself must never happen.
bool mismoArchivo(const fs::path& a, const fs::path& b) {
  if (absoluta(a).lexically_normal() == absoluta(b).lexically_normal()) return true;
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

// A name part that orders by time and never repeats within a second.
std::string marcaArchivo() {
  const auto t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char b[32];
  std::strftime(b, sizeof b, "%Y-%m-%d-%H%M%S", &tm);
  return b;
}

}  // namespace

Resultado elegirYSetCarpeta(Plataforma& plataforma, BloqueoDatos& bloqueo, std::string_view ruta,
                            std::string_view datosExistentes) {
  fs::path elegida;
  if (ruta.empty()) {
    const auto eleccion = plataforma.elegirCarpeta();
    if (eleccion.tipo == Eleccion::Tipo::cancelada) return Resultado::exito(json::string());
    if (eleccion.tipo == Eleccion::Tipo::invalida) return Resultado::fallo("Ruta inválida: " + eleccion.error);
    elegida = eleccion.ruta;
  } else {
    // The folder the user picked in the first call of this change.
    if (datosExistentes != "usar" && datosExistentes != "reemplazar")
      return Resultado::fallo("Ruta inválida: falta decidir qué hacer con los datos de la carpeta elegida");
    elegida = fs::path(std::string(ruta));
  }
  // The path is stored as JSON text: one that is not valid UTF-8 would be
  // stored as another folder and the data would seem lost.
  if (!es_utf8_valido(elegida.native()))
    return Resultado::fallo("Ruta inválida: el nombre de la carpeta no es texto UTF-8 válido (" +
                            texto_ruta(elegida) + ")");
  const fs::path nueva = absoluta(elegida);
  if (auto e = crear_carpetas(nueva); !e.empty()) return Resultado::fallo("No se pudo usar la carpeta: " + e);

  const auto actual = resolverCarpetaDatos(plataforma);
  if (!actual.ruta) return Resultado::fallo(actual.error);
  const fs::path archivoActual = *actual.ruta / kArchivoDatos;
  const fs::path archivoNuevo = nueva / kArchivoDatos;
  // Another copy of the program works on the chosen folder: writing our data
  // there would be undone by its next save (or undo it).
  if (bloqueo.probar(nueva) == BloqueoDatos::Estado::ajeno)
    return Resultado::fallo("No se pudo usar la carpeta: la app ya está abierta en otra ventana con esa carpeta de datos");

  std::error_code ec;
  const auto estado = fs::status(archivoActual, ec);
  if (ec && estado.type() != fs::file_type::not_found)
    return Resultado::fallo("No se pudo mover los datos: no se pudo leer " + texto_ruta(archivoActual) + ": " +
                            describir(ec));
  const bool hayActual = fs::exists(estado) && !mismoArchivo(archivoActual, archivoNuevo);
  std::error_code ec2;
  const bool hayEncontrado = hayActual && fs::is_regular_file(archivoNuevo, ec2);
  if (hayEncontrado && datosExistentes.empty()) {
    // A data file is already there: nothing is copied and nothing recorded
    // until the user says whether to use it or to replace it.
    return Resultado::exito(json::object{{"existente", true}, {"ruta", texto_ruta(nueva)}});
  }
  if (hayActual && datosExistentes != "usar") {
    // A current file that cannot be read is left where it is and stays in
    // use: nothing in the new folder is replaced.
    std::string texto;
    if (auto e = leer_texto(archivoActual, texto); !e.empty())
      return Resultado::fallo("No se pudo mover los datos: no se pudo leer " + texto_ruta(archivoActual) + ": " + e);
    if (hayEncontrado) {
      // The file found is kept in its folder's "Backups" before it is replaced.
      std::string encontrado;
      if (auto e = leer_texto(archivoNuevo, encontrado); !e.empty())
        return Resultado::fallo("No se pudo mover los datos: no se pudo leer " + texto_ruta(archivoNuevo) + ": " + e);
      const fs::path backups = nueva / "Backups";
      if (auto e = crear_carpetas(backups); !e.empty()) return Resultado::fallo("No se pudo mover los datos: " + e);
      auto rb = reemplazar_archivo(backups / ("datos-reemplazados-" + marcaArchivo() + ".qtr"), encontrado);
      if (!rb.ok()) return Resultado::fallo("No se pudo mover los datos: " + rb.error);
    }
    auto r = reemplazar_archivo(archivoNuevo, nueva / kArchivoTemporal, texto);
    if (!r.ok()) return Resultado::fallo("No se pudo mover los datos: " + r.error);
  } else if (datosExistentes == "usar" && !fs::exists(archivoNuevo, ec2)) {
    return Resultado::fallo("No se pudo usar la carpeta: ya no hay un archivo de datos en " + texto_ruta(nueva));
  }

  const std::string textoNueva = texto_ruta(nueva);
  if (auto e = escribirConfig(archivoConfig(plataforma), textoNueva); !e.empty()) return Resultado::fallo(e);
  bloqueo.asegurar(nueva);
  return Resultado::exito(json::string(textoNueva));
}

}  // namespace cofrelia::host
