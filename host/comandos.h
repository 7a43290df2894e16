#pragma once
// The fourteen host commands, called by exact name with one JSON object of
// named arguments. The application layer reaches the host only through here.
#include <boost/json.hpp>
#include <string>
#include <string_view>

#include "host/sesion_datos.h"
#include "host/plataforma.h"
#include "host/resultado.h"

namespace cofrelia::host {

class Comandos {
 public:
  explicit Comandos(Plataforma& plataforma) : plataforma_(plataforma) {}
  virtual ~Comandos() = default;

  // Checks the arguments, runs the command and answers its value or failure.
  // Virtual so that application tests can put a failing host in its place.
  virtual Resultado ejecutar(std::string_view nombre, const json::object& args);

  // The same with the command's payload as raw bytes beside its JSON
  // arguments, never as a JSON list of numbers (a workbook or a household
  // of megabytes took ten bytes of memory per byte that way). For the
  // commands with a `bytes` argument (`guardar_bytes_auto`,
  // `elegir_y_guardar_excel`) `bytes` is that argument and `args` holds the
  // others; `elegir_y_leer_excel` puts the chosen file's bytes into `bytes`
  // and answers only its `nombre`. Any other command runs as `ejecutar`.
  virtual Resultado ejecutarConBytes(std::string_view nombre, const json::object& args, std::string& bytes);

  Plataforma& plataforma() { return plataforma_; }

  // True when the latest command on the data file found the data folder
  // locked by another copy of the program: this one must only read.
  bool datosEnOtraCopia() const { return sesion_.bloqueo.estado() == BloqueoDatos::Estado::ajeno; }

 protected:
  // `ejecutarConBytes` through `ejecutar`'s JSON form: for stand-ins that
  // answer `ejecutar` only.
  Resultado ejecutarConBytesComoJson(std::string_view nombre, const json::object& args, std::string& bytes);

 private:
  Resultado correr(std::string_view nombre, const json::object& args, std::string* bytes);
  Plataforma& plataforma_;
  SesionDatos sesion_;
};

}  // namespace cofrelia::host
