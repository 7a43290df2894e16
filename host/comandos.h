#pragma once
// The fourteen host commands, called by exact name with one JSON object of
// named arguments. The application layer reaches the host only through here.
#include <boost/json.hpp>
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

  Plataforma& plataforma() { return plataforma_; }

  // True when the latest command on the data file found the data folder
  // locked by another copy of the program: this one must only read.
  bool datosEnOtraCopia() const { return sesion_.bloqueo.estado() == BloqueoDatos::Estado::ajeno; }

 private:
  Plataforma& plataforma_;
  SesionDatos sesion_;
};

}  // namespace cofrelia::host
