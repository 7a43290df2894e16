/*
 * Keeps the table of operations and runs one call through it. llamar looks the name up, asks the
 * guard, then runs the handler inside the wrapper if one is set, and turns its value or exception
 * into a Resultado. The arg helpers serve the handlers: they read one argument and throw
 * ErrorOperacion, which llamar hands back as the failure text.
 */
#include "app/ui/api.h"

#include <charconv>
#include <iostream>

namespace cofrelia::ui {

namespace json = boost::json;

// A name registered twice keeps the later handler.
void Api::registrar(std::string op, Manejador m) { tabla_[std::move(op)] = std::move(m); }

bool Api::existe(std::string_view op) const { return tabla_.find(op) != tabla_.end(); }

Resultado Api::llamar(std::string_view op, const json::object& args) const {
  // An unknown name is refused here, before the guard is asked.
  auto it = tabla_.find(op);
  if (it == tabla_.end()) return Resultado::fallo("Operación desconocida: " + std::string(op));
  if (guardia_)
    if (auto rechazo = guardia_(op)) return Resultado::fallo(*rechazo);
  // Catching inside correr means the wrapper receives a handler's refusal as a Resultado, not as
  // an exception. The lambda refers to locals of llamar, so a wrapper must run it before returning
  // and must not keep it.
  auto correr = [&]() -> Resultado {
    try {
      return Resultado::exito(it->second(args));
    } catch (const ErrorOperacion& e) {
      // This catch has to stand before std::exception, its base, or refusals would be logged and
      // reworded as generic failures.
      return Resultado::fallo(e.what());
    } catch (const std::exception& e) {
      std::cerr << op << ": " << e.what() << '\n';
      return Resultado::fallo("No se pudo completar la operación " + std::string(op) + ": " + e.what());
    }
  };
  if (envoltura_) return envoltura_(op, correr);
  return correr();
}

std::vector<std::string> Api::nombres() const {
  std::vector<std::string> r;
  r.reserve(tabla_.size());
  for (const auto& [nombre, m] : tabla_) r.push_back(nombre);
  return r;
}

namespace {
// Being noreturn, it lets the callers use the value right after the check.
[[noreturn]] void faltante(std::string_view clave, std::string_view op, const char* tipo) {
  throw ErrorOperacion("Argumento inválido en " + std::string(op) + ": falta \"" + std::string(clave) +
                       "\" o no es " + tipo);
}
}  // namespace

std::string argTexto(const json::object& args, std::string_view clave, std::string_view op) {
  auto* v = args.if_contains(clave);
  if (!v || !v->is_string()) faltante(clave, op, "un texto");
  return std::string(v->get_string());
}

double argNumero(const json::object& args, std::string_view clave, std::string_view op) {
  auto* v = args.if_contains(clave);
  if (!v || !(v->is_number())) faltante(clave, op, "un número");
  return v->to_number<double>();
}

bool argFlag(const json::object& args, std::string_view clave, std::string_view op) {
  auto* v = args.if_contains(clave);
  if (!v || !v->is_bool()) faltante(clave, op, "verdadero o falso");
  return v->get_bool();
}

// The result points into args and is valid as long as args is.
const json::object& argObjeto(const json::object& args, std::string_view clave, std::string_view op) {
  auto* v = args.if_contains(clave);
  if (!v || !v->is_object()) faltante(clave, op, "un objeto");
  return v->get_object();
}

std::string argTextoOpcional(const json::object& args, std::string_view clave, std::string_view op) {
  auto* v = args.if_contains(clave);
  if (!v || v->is_null()) return {};
  return argTexto(args, clave, op);
}

std::string argTextoONumeroOpcional(const json::object& args, std::string_view clave, std::string_view op) {
  auto* v = args.if_contains(clave);
  if (v && v->is_number()) {
    // Written the way a person types it (decimal comma, no exponent), so the
    // amount readers take it back unchanged: "1.5E3" would read as 1.53.
    if (!v->is_double()) return json::serialize(*v);
    // Fixed notation gives the shortest digits that read back as the same number: 1500.5 becomes
    // "1500.5" and then "1500,5".
    char buf[64];
    auto [fin, ec] = std::to_chars(buf, buf + sizeof buf, v->get_double(), std::chars_format::fixed);
    std::string texto = ec == std::errc() ? std::string(buf, fin) : "0";
    for (char& c : texto)
      if (c == '.') c = ',';
    return texto;
  }
  return argTextoOpcional(args, clave, op);
}

}  // namespace cofrelia::ui
