#pragma once
// The answer of a host command or an application operation: one JSON value,
// or one failure text shown to the user unchanged.
#include <boost/json.hpp>
#include <string>
#include <utility>

namespace cofrelia {

namespace json = boost::json;

struct Resultado {
  bool ok = true;
  json::value valor;   // the answer when ok
  std::string error;   // the failure text when !ok

  static Resultado exito(json::value v = nullptr) { return {true, std::move(v), {}}; }
  static Resultado fallo(std::string texto) { return {false, nullptr, std::move(texto)}; }
};

}  // namespace cofrelia
