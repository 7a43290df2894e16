// elegir_y_set_carpeta: the user picks a new data folder and the current data
// file is copied there before the configuration points at it.
#include <sys/stat.h>

#include <boost/json.hpp>
#include <optional>

#include "host/archivos.h"
#include "host/carpeta_datos.h"
#include "host/config.h"
#include "host/utf8.h"

namespace cofrelia::host {

namespace {

constexpr const char* kEncontradoDanado = "El datos.qtr de esa carpeta está dañado: no lo voy a usar.";

// The same file, whether written alike ("/a/b" and "/a/./b/") or reached
// through a link: copying a file onto itself must never happen.
bool mismoArchivo(const fs::path& a, const fs::path& b) {
  if (absoluta(a).lexically_normal() == absoluta(b).lexically_normal()) return true;
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

// The folder the user picks now, or the one picked in the first call of this
// change (`ruta`). Answers the failure, or the empty text.
std::optional<Resultado> carpetaPedida(Plataforma& plataforma, std::string_view ruta, std::string_view datosExistentes,
                                       fs::path& elegida) {
  if (ruta.empty()) {
    const auto eleccion = plataforma.elegirCarpeta();
    if (eleccion.tipo == Eleccion::Tipo::cancelada) return Resultado::exito(json::string());
    if (eleccion.tipo == Eleccion::Tipo::invalida) return Resultado::fallo("Ruta inválida: " + eleccion.error);
    elegida = eleccion.ruta;
  } else {
    if (datosExistentes != "usar" && datosExistentes != "reemplazar")
      return Resultado::fallo("Ruta inválida: falta decidir qué hacer con los datos de la carpeta elegida");
    elegida = fs::path(std::string(ruta));
  }
  // The path is stored as JSON text: one that is not valid UTF-8 would be
  // stored as another folder and the data would seem lost.
  if (!es_utf8_valido(elegida.native()))
    return Resultado::fallo("Ruta inválida: el nombre de la carpeta no es texto UTF-8 válido (" +
                            texto_ruta(elegida) + ")");
  return std::nullopt;
}

// A data file about to be used must read as a document, as the load would
// read it: switching to one that does not would leave the app unable to
// save. Answers the refusal, or the empty text.
std::string problemaDelEncontrado(const fs::path& archivo) {
  std::string texto;
  if (auto e = leer_bytes(archivo, texto); !e.empty())
    return "No se pudo usar la carpeta: no se pudo leer " + texto_ruta(archivo) + ": " + e;
  std::string_view t = texto;
  if (t.starts_with("\xEF\xBB\xBF")) t.remove_prefix(3);
  boost::system::error_code ec;
  const json::value v = json::parse(t, ec);
  if (ec || !v.is_object()) return kEncontradoDanado;
  return {};
}

// The current data file is copied over the one in the new folder, which is
// first kept in that folder's "Backups" when there is one.
std::string copiarDatos(const fs::path& archivoActual, const fs::path& nueva, bool hayEncontrado, std::string& texto) {
  const fs::path archivoNuevo = nueva / kArchivoDatos;
  // A current file that cannot be read is left where it is and stays in
  // use: nothing in the new folder is replaced.
  if (auto e = leer_texto(archivoActual, texto); !e.empty())
    return "No se pudo mover los datos: no se pudo leer " + texto_ruta(archivoActual) + ": " + e;
  if (hayEncontrado) {
    std::string encontrado;
    if (auto e = leer_texto(archivoNuevo, encontrado); !e.empty())
      return "No se pudo mover los datos: no se pudo leer " + texto_ruta(archivoNuevo) + ": " + e;
    const fs::path backups = nueva / "Backups";
    if (auto e = crear_carpetas(backups); !e.empty()) return "No se pudo mover los datos: " + e;
    auto rb = reemplazar_archivo(backups / ("datos-reemplazados-" + marcaArchivo() + ".qtr"), encontrado);
    if (!rb.ok()) return "No se pudo mover los datos: " + rb.error;
  }
  auto r = reemplazar_archivo(archivoNuevo, nueva / kArchivoTemporal, texto);
  if (!r.ok()) return "No se pudo mover los datos: " + r.error;
  return {};
}

}  // namespace

Resultado elegirYSetCarpeta(Plataforma& plataforma, SesionDatos& sesion, std::string_view ruta,
                            std::string_view datosExistentes, std::string_view copiarDatosArg) {
  fs::path elegida;
  if (auto r = carpetaPedida(plataforma, ruta, datosExistentes, elegida)) return *r;
  const fs::path nueva = absoluta(elegida);
  if (auto e = crear_carpetas(nueva); !e.empty()) return Resultado::fallo("No se pudo usar la carpeta: " + e);

  // A current folder that is not there (or not known) has nothing to copy:
  // choosing another one is the way out.
  const auto actual = resolverCarpetaDatos(plataforma);
  const bool sinActual = actual.problema == CarpetaDatos::Problema::faltante ||
                         actual.problema == CarpetaDatos::Problema::configDanada;
  if (!actual.ruta && !sinActual) return Resultado::fallo(actual.error);
  const bool copiar = copiarDatosArg != "no" && !sinActual;
  if (!copiar && datosExistentes == "reemplazar")
    return Resultado::fallo("No se pudo mover los datos: tu archivo actual no se pudo leer y no lo voy a copiar");
  const fs::path archivoNuevo = nueva / kArchivoDatos;
  // Another copy of the program works on the chosen folder: writing our data
  // there would be undone by its next save (or undo it).
  if (sesion.bloqueo.probar(nueva) == BloqueoDatos::Estado::ajeno)
    return Resultado::fallo("No se pudo usar la carpeta: la app ya está abierta en otra ventana con esa carpeta de datos");

  bool hayActual = false;
  bool mismo = false;
  fs::path archivoActual;
  if (actual.ruta) {
    archivoActual = *actual.ruta / kArchivoDatos;
    std::error_code ec;
    const auto estado = fs::status(archivoActual, ec);
    if (copiar && ec && estado.type() != fs::file_type::not_found)
      return Resultado::fallo("No se pudo mover los datos: no se pudo leer " + texto_ruta(archivoActual) + ": " +
                              describir(ec));
    mismo = mismoArchivo(archivoActual, archivoNuevo);
    hayActual = copiar && fs::exists(estado) && !mismo;
  }
  std::error_code ec2;
  const bool hayEncontrado = !mismo && fs::is_regular_file(archivoNuevo, ec2);
  if (hayActual && hayEncontrado && datosExistentes.empty()) {
    // A data file is already there: nothing is copied and nothing recorded
    // until the user says whether to use it or to replace it.
    return Resultado::exito(json::object{{"existente", true}, {"ruta", texto_ruta(nueva)}});
  }
  std::optional<std::string> copiado;
  if (hayActual && datosExistentes != "usar") {
    std::string texto;
    if (auto e = copiarDatos(archivoActual, nueva, hayEncontrado, texto); !e.empty()) return Resultado::fallo(e);
    copiado = std::move(texto);
  } else if (hayEncontrado) {
    if (auto e = problemaDelEncontrado(archivoNuevo); !e.empty()) return Resultado::fallo(e);
  } else if (datosExistentes == "usar" && !fs::exists(archivoNuevo, ec2)) {
    return Resultado::fallo("No se pudo usar la carpeta: ya no hay un archivo de datos en " + texto_ruta(nueva));
  }

  const std::string textoNueva = texto_ruta(nueva);
  if (auto e = escribirConfig(archivoConfig(plataforma), textoNueva); !e.empty()) return Resultado::fallo(e);
  const bool sinBloqueo = sesion.bloqueo.asegurar(nueva) == BloqueoDatos::Estado::sinBloqueo;
  // What was copied is what this copy last wrote there; a file found there is
  // read again before anything is saved over it.
  struct stat st {};
  if (copiado && ::stat(archivoNuevo.c_str(), &st) == 0)
    sesion.conocido.recordar(archivoNuevo, st, *copiado, sinBloqueo);
  else
    sesion.conocido.olvidar();
  return Resultado::exito(json::string(textoNueva));
}

}  // namespace cofrelia::host
