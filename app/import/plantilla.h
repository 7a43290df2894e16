#pragma once
// Bank records (one per card taking part in statement import) and the
// templates pasted back from an outside assistant: the tolerant reading of
// the answer, which repairs only the container's syntax, and the checks an
// answer passes before it is stored. The answer is untrusted text: it is
// bounded in size, nesting and list lengths before anything reads it.
#include <boost/json.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/model/texto_rico.h"

namespace cofrelia::importacion {

namespace json = boost::json;

inline constexpr std::size_t kMaxRespuestaPlantilla = 256 * 1024;  // bytes
// The document loader stops at 256 levels: a template nested deeper would
// leave the data file unreadable. 32 is far above any real template.
inline constexpr int kMaxAnidamientoPlantilla = 32;
inline constexpr std::size_t kMaxElementosLista = 200;
inline constexpr std::size_t kMaxCaracteresTexto = 200;

// The object in an assistant's answer (prose, fences, typographic quotes,
// stray backslashes, trailing commas, BOM and controls repaired in five
// layers), or nothing. Also nothing when the answer is larger than the bound,
// nested deeper than the bound, or holds a text with NUL.
std::optional<json::object> parseJsonLLM(std::string_view raw);

struct RevisionPlantilla {
  std::optional<json::object> plantilla;  // trimmed, ready to store; nothing when refused
  modelo::TextoRico error;                // the message, when refused
};

// The checks of the template panel's third step, in order, as a pure
// function of the pasted text: empty, too long, unreadable, lists too long,
// required keys (or the "assistant got no statement" explanation), and an
// account statement's template.
RevisionPlantilla revisarPlantillaPegada(std::string_view respuesta);

// Every text, list element and key trimmed, recursively.
void trimearTodo(json::value& v);

// The card's bank record, found by the card's id. When there is none and
// `crear` is true, a new record is appended (named after the card, unique
// without case) and returned; the caller saves. Nothing otherwise.
json::object* _bancoDeTarjeta(json::object& appData, const json::object& tarjeta, bool crear, std::int64_t ahoraMs,
                              std::string_view hoy);
json::object* bancoPorId(json::object& appData, std::string_view id);
// `nombre`, or `nombre` + " (2)", " (3)"… when a record already has it (case ignored).
std::string nombreBancoLibre(const json::object& appData, std::string_view nombre);
// "bnc-" + ms + "-" + four random base-36 characters.
std::string nuevoIdBanco(std::int64_t ahoraMs);

// Whether a template declares a bank account statement (case ignored).
bool plantillaDeCuenta(const json::value& plantilla);

}  // namespace cofrelia::importacion
