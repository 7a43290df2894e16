#pragma once
// The application API: one table from operation name to a handler taking and
// answering JSON. Both shells (desktop bridge and loopback server) call
// `llamar`; nothing else reaches the application layer from the page.
#include <boost/json.hpp>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/resultado.h"

namespace cofrelia::ui {

// Thrown by a handler to refuse with a clear Spanish text; nothing changed.
class ErrorOperacion : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Api {
 public:
  using Manejador = std::function<boost::json::value(const boost::json::object& args)>;

  // Answers the refusal text for an operation that may not run now, or
  // nothing. Asked before every call, unknown names included.
  using Guardia = std::function<std::optional<std::string>(std::string_view op)>;

  // Runs around every call the guard let through: `correr` runs the
  // handler and answers as llamar does (the undo journal records here).
  using Envoltura = std::function<Resultado(std::string_view op, const std::function<Resultado()>& correr)>;

  void registrar(std::string op, Manejador m);
  bool existe(std::string_view op) const;
  // Every registered name, in order.
  std::vector<std::string> nombres() const;
  void fijarGuardia(Guardia g) { guardia_ = std::move(g); }
  void fijarEnvoltura(Envoltura e) { envoltura_ = std::move(e); }
  // Unknown names and handler refusals answer a failure text; a handler that
  // throws anything else answers a generic failure and the program goes on.
  Resultado llamar(std::string_view op, const boost::json::object& args) const;

 private:
  std::map<std::string, Manejador, std::less<>> tabla_;
  Guardia guardia_;
  Envoltura envoltura_;
};

// Argument helpers for handlers: a missing key or a value of the wrong kind
// throws ErrorOperacion naming the argument and the operation.
std::string argTexto(const boost::json::object& args, std::string_view clave, std::string_view op);
double argNumero(const boost::json::object& args, std::string_view clave, std::string_view op);
bool argFlag(const boost::json::object& args, std::string_view clave, std::string_view op);
const boost::json::object& argObjeto(const boost::json::object& args, std::string_view clave, std::string_view op);

// Optional text: a missing key or null is the empty text; anything else must
// be a text, as for argTexto.
std::string argTextoOpcional(const boost::json::object& args, std::string_view clave, std::string_view op);
// The same, also taking a number (a day or an amount the page sent as one),
// answered as its JSON text.
std::string argTextoONumeroOpcional(const boost::json::object& args, std::string_view clave, std::string_view op);

}  // namespace cofrelia::ui
