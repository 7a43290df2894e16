/*
 * Checks whether the document may be used, moves file bytes between a string and a JSON list of
 * numbers, and hands finished files to the host. An export passes the check first, then saves its
 * bytes, and offers the folder only once it has a path. Failures travel back as an empty result,
 * with no exception thrown here.
 */
#include "app/exchange/comun_planillas.h"

#include <iostream>

#include "app/model/aplicacion.h"
#include "app/model/reloj.h"

namespace cofrelia::intercambio {

bool planillasHabilitadas(modelo::Aplicacion& app, std::string_view que) {
  if (!app.cargado()) {
    app.dialogos().aviso(modelo::kAvisoSinCargar);
    return false;
  }
  if (app.enOtraCopia()) {
    app.dialogos().aviso("⚠ " + std::string(que) +
                         ": la app ya está abierta en otra ventana con estos datos. Seguí en esa ventana.");
    return false;
  }
  if (app.soloLectura()) {
    app.dialogos().aviso("⚠ " + std::string(que) +
                         ": no pude leer tu archivo de datos al abrir la app y no lo voy a tocar. Cerrá y volvé a "
                         "abrir la app.");
    return false;
  }
  return true;
}

boost::json::array bytesComoLista(std::string_view bytes) {
  boost::json::array a;
  a.reserve(bytes.size());
  // The unsigned loop variable matters: byte 0xFF becomes 255, where a signed char would give -1.
  for (unsigned char c : bytes) a.emplace_back(static_cast<std::int64_t>(c));
  return a;
}

std::string bytesDeLista(const boost::json::array& lista) {
  std::string bytes;
  bytes.reserve(lista.size());
  for (const auto& x : lista) {
    const std::int64_t* n = x.if_int64();
    // One bad element discards the whole list. A number held as a double, such as 80.0, is refused
    // too.
    if (!n || *n < 0 || *n > 255) return {};
    bytes.push_back(static_cast<char>(static_cast<unsigned char>(*n)));
  }
  return bytes;
}

std::string guardarEnExportaciones(modelo::Aplicacion& app, std::string bytes, const std::string& nombre,
                                   std::string& error) {
  boost::json::object args;
  args["nombreSugerido"] = nombre;
  args["subcarpeta"] = "Exportaciones";
  Resultado r = app.host().ejecutarConBytes("guardar_bytes_auto", args, bytes);
  if (!r.ok) {
    error = r.error;
    return {};
  }
  // A successful answer without a path also counts as a failure, because callers take an empty
  // result as "not saved".
  if (!r.valor.is_string() || r.valor.get_string().empty()) {
    error = "el archivo no se guardó";
    return {};
  }
  return std::string(r.valor.get_string());
}

void ofrecerAbrirCarpeta(modelo::Aplicacion& app, const std::string& titulo, std::string_view encabezado,
                         const std::string& ruta) {
  modelo::OpcionesConfirmar op;
  op.titulo = titulo;
  op.ok = "Abrir carpeta";
  op.cancel = "Listo";
  modelo::TextoRico msg;
  msg.t(std::string(encabezado)).parrafo().c(ruta).parrafo().t("¿Abro la carpeta?");
  if (!app.dialogos().confirmar(msg, op)) return;
  Resultado r = app.host().ejecutar("abrir_carpeta", boost::json::object{{"ruta", ruta}});
  // The file is already saved at this point, so a failure here only changes what the user is told.
  if (!r.ok) {
    std::cerr << "abrir_carpeta: " << r.error << '\n';
    app.dialogos().aviso("El archivo está en: " + ruta);
  }
}

std::string fechaUTC(std::int64_t ms) { return modelo::marcaDeTiempoISO(ms).substr(0, 10); }

}  // namespace cofrelia::intercambio
