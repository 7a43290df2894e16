/*
 * Shows the platform's file or folder dialog, then reads or writes the chosen place and wraps the
 * outcome as a Resultado. Each command passes the choice through sinRuta first, so a cancelled or
 * invalid one ends it before the disk is touched. Both saves share one routine and differ only in
 * their failure prefix. The JSON form of the workbook read runs the raw-bytes form on a local
 * buffer and adds the bytes to its answer.
 */
#include "host/dialogos_archivo.h"

#include "host/archivos.h"
#include "host/utf8.h"

namespace cofrelia::host {

namespace {

// The path the dialog gave, or the answer to send at once (cancel or invalid).
std::optional<Resultado> sinRuta(const Eleccion& e) {
  if (e.tipo == Eleccion::Tipo::cancelada) return Resultado::exito();
  if (e.tipo == Eleccion::Tipo::invalida) return Resultado::fallo("Ruta inválida: " + e.error);
  // No answer here means that a path was chosen and the caller goes on.
  return std::nullopt;
}

Resultado guardarEnCarpetaElegida(Plataforma& plataforma, std::string_view contenido, std::string_view nombre,
                                  const std::string& prefijo) {
  const auto eleccion = plataforma.elegirCarpeta();
  if (auto r = sinRuta(eleccion)) return *r;
  // The user picks only the folder: the name must not lead elsewhere.
  if (auto e = problema_nombre_archivo(nombre); !e.empty()) return Resultado::fallo(prefijo + e);
  // The name has to be checked before this join: joining an absolute right-hand path discards the
  // left one, so "/a" / "/b" is "/b".
  const fs::path archivo = absoluta(eleccion.ruta) / fs::path(nombre);
  if (auto r = reemplazar_archivo(archivo, contenido); !r.ok()) return Resultado::fallo(prefijo + r.error);
  // The normal form is worked out from the text alone, "/a/./b" becoming "/a/b"; symbolic links
  // are not resolved.
  return Resultado::exito(json::string(texto_ruta(archivo.lexically_normal())));
}

}  // namespace

json::array bytesAJson(std::string_view bytes) {
  json::array a;
  a.reserve(bytes.size());
  // Going through unsigned char keeps the range 0 to 255: where char is signed, the byte 0xFF
  // would otherwise come out as -1.
  for (unsigned char b : bytes) a.emplace_back(static_cast<std::int64_t>(b));
  return a;
}

Resultado elegirYLeerBackup(Plataforma& plataforma) {
  const auto eleccion = plataforma.elegirArchivo("Backup Cofrelia", "qtr");
  if (auto r = sinRuta(eleccion)) return *r;
  std::string texto;
  if (auto e = leer_texto(eleccion.ruta, texto, kLimiteBackup); !e.empty())
    return Resultado::fallo("No se pudo leer el backup: " + e);
  return Resultado::exito(json::string(std::move(texto)));
}

Resultado elegirYLeerExcel(Plataforma& plataforma, std::string& bytes) {
  // Emptied before the dialog, so that after a cancel the caller does not take its buffer's
  // earlier content for the file.
  bytes.clear();
  const auto eleccion = plataforma.elegirArchivo("Planilla Excel", "xlsx");
  if (auto r = sinRuta(eleccion)) return *r;
  if (auto e = leer_bytes(eleccion.ruta, bytes, kLimiteExcel); !e.empty()) {
    // Drops anything a failed read may have left, so a failure comes with an empty buffer.
    bytes.clear();
    return Resultado::fallo("No se pudo leer el Excel: " + e);
  }
  // A file chosen in the page keeps the name the user saw.
  const std::string nombre =
      eleccion.nombre ? a_utf8_valido(*eleccion.nombre) : texto_ruta(eleccion.ruta.filename());
  return Resultado::exito(json::object{{"nombre", nombre}});
}

Resultado elegirYLeerExcel(Plataforma& plataforma) {
  std::string bytes;
  Resultado r = elegirYLeerExcel(plataforma, bytes);
  // A cancelled dialog succeeds without an object, so it passes through unchanged and gains no
  // bytes key.
  if (r.ok && r.valor.is_object()) r.valor.get_object()["bytes"] = bytesAJson(bytes);
  return r;
}

Resultado elegirYGuardarBackup(Plataforma& plataforma, std::string_view contenido, std::string_view nombreSugerido) {
  return guardarEnCarpetaElegida(plataforma, contenido, nombreSugerido, "No se pudo guardar el backup: ");
}

Resultado elegirYGuardarExcel(Plataforma& plataforma, std::string_view bytes, std::string_view nombreSugerido) {
  return guardarEnCarpetaElegida(plataforma, bytes, nombreSugerido, "No se pudo guardar el Excel: ");
}

}  // namespace cofrelia::host
