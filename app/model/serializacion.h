#pragma once
// The document as text: compact for the data file, indented by two spaces for
// backups. Written here rather than with Boost.JSON's serialiser because that
// one writes every double in exponent form ("1.5E3" for 1500, "1.999E1" for
// 19.99) and has no indentation; the file keeps numbers as people and other
// versions write them ("1500", "19.99", "0.000833"). Accents and emoji go out
// as UTF-8 characters; a string that is not valid UTF-8 is written with
// U+FFFD in place of the bad bytes, so the saved text always parses again.
#include <boost/json.hpp>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

namespace cofrelia::modelo {

namespace json = boost::json;

// `reserva`: expected size (for instance the previous save's), so that a
// large document is not copied while its text grows.
std::string serializarCompacto(const json::value& v, std::size_t reserva = 0);
// The same for the document itself, without copying it into a json::value.
std::string serializarCompacto(const json::object& v, std::size_t reserva = 0);

// Two-space indentation, one member or element per line, ": " after keys,
// empty lists and objects as "[]" and "{}".
std::string serializarIndentado(const json::value& v, std::size_t reserva = 0);
std::string serializarIndentado(const json::object& v, std::size_t reserva = 0);

// Where one movement's text lies in a document's text; empty: not known.
struct Lugar {
  std::size_t desde = 0, hasta = 0;
  bool operator==(const Lugar&) const = default;
};
// The compact text of a document appended to `out`, in its spare capacity
// (a buffer kept from one save to the next is written without allocating
// again). Each element of the top-level `movimientos` list whose entry in
// `tramos` names a place in `previo` is copied from there instead of written
// again (the save copies the ten years nobody touched); `tramos` of another
// length than the list counts as all empty. On return `tramos` names each
// movement's place in `out`.
void serializarDocumento(json::string& out, const json::object& doc, std::string_view previo,
                         std::vector<Lugar>& tramos);

// Parses a document text (nesting up to 256 levels). Nothing on invalid JSON,
// with the parser's reason in `error`.
std::optional<json::value> parsearJson(std::string_view texto, std::string* error = nullptr);

}  // namespace cofrelia::modelo
