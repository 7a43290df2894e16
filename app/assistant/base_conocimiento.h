#pragma once
// The help assistant's knowledge base: curated questions and answers shipped
// as one JSON asset. It is read and checked once; a base that is missing or
// fails a check is refused whole (the page then shows no launcher), so the
// matcher never meets a broken entry.
#include <boost/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cofrelia::asistente {

struct Entrada {
  std::string id;
  std::string titulo;
  std::vector<std::string> sinonimos;
  boost::json::array respuesta;      // blocks: a text (paragraph) or a list of texts (steps)
  std::optional<boost::json::object> destino;  // {view, stab?, ytab?, mtab?, impPanel?}
  std::string cta;                   // empty when the entry has no go-there button
  bool contacto = false;
  std::vector<std::string> seguir;
};

struct Base {
  std::string saludo;
  std::vector<std::string> destacadas;
  std::string web;     // host name only; empty while the product has none
  std::string correo;  // empty while the product has none
  std::string masAyuda;
  std::vector<Entrada> entradas;

  // The entry with that id, or nullptr.
  const Entrada* entrada(std::string_view id) const;
  // Whether the unsure answer and the contact entries can offer web or mail.
  bool hayContacto() const { return !web.empty() || !correo.empty(); }
};

// Parses and checks a base: unique ids, `seguir` and `destacadas` naming
// entries, known views and tabs, 6 to 16 `sinonimos`, a `cta` exactly where
// there is a `destino`, `contacto` on exactly three entries. Answers the
// base or a Spanish text saying what is wrong.
std::variant<Base, std::string> leerBase(std::string_view json);

// The web address as the buttons open it: a leading "http://" or
// "https://" is dropped and "https://" put in front; empty stays empty.
std::string direccionWeb(std::string_view web);

// The view keys a `destino` may name, and the tabs of each tabbed view.
bool vistaConocida(std::string_view vista);

}  // namespace cofrelia::asistente
