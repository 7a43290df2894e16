/*
 * Turns JSON values into text and parses text back. Each public serialising function reserves
 * space and calls escribir, which creates an Escritor, walks the tree and flushes what is left.
 * Inside, valor picks the writer for each kind, and lista and objeto call it again one level
 * deeper. All output goes through poner into a fixed buffer that is passed on when it fills up.
 * One template serves both string types and one flag turns indentation on.
 */
#include "app/model/serializacion.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "host/utf8.h"

namespace cofrelia::modelo {

namespace {

// Looks for a byte with its top bit set, eight bytes at a time and then the tail one by one. The
// memcpy allows blocks at an unaligned address, and byte order does not matter because the mask is
// the same for each byte.
bool tieneAltos(std::string_view s) {
  std::size_t i = 0;
  constexpr std::uint64_t altos = 0x8080808080808080ull;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t bloque;
    std::memcpy(&bloque, s.data() + i, 8);
    if (bloque & altos) return true;
  }
  for (; i < s.size(); ++i)
    if (static_cast<unsigned char>(s[i]) >= 0x80) return true;
  return false;
}

// Writes into a std::string or straight into a json::string (the save hands
// that to the host command without another copy of a large text), through a
// local buffer flushed in blocks.
template <typename Salida>
class Escritor {
 public:
  // Keeps a reference to the output, which must outlive the writer.
  Escritor(Salida& out, bool indentar) : out_(out), indentar_(indentar) {}

  void objeto(const json::object& o) { objeto(o, 0); }

  // `nivel` is the depth of the value itself; only lists and objects use it, to indent their
  // children at `nivel` + 1.
  void valor(const json::value& v, int nivel) {
    switch (v.kind()) {
      case json::kind::null: poner("null"); break;
      case json::kind::bool_: poner(v.get_bool() ? std::string_view("true") : std::string_view("false")); break;
      case json::kind::int64: entero(v.get_int64()); break;
      case json::kind::uint64: entero(v.get_uint64()); break;
      case json::kind::double_: doble(v.get_double()); break;
      case json::kind::string: cadena(v.get_string()); break;
      case json::kind::array: lista(v.get_array(), nivel); break;
      case json::kind::object: objeto(v.get_object(), nivel); break;
    }
  }

  // Has to be called after the last write: there is no destructor to do it, and the text still in
  // the buffer would be lost.
  void vaciar() {
    out_.append(std::string_view(buf_, n_));
    n_ = 0;
  }

 private:
  static constexpr std::size_t TAM = 1 << 16;

  void poner(char c) {
    if (n_ == TAM) vaciar();
    buf_[n_++] = c;
  }

  void poner(std::string_view s) {
    // `n_` never exceeds TAM, so this subtraction cannot wrap around.
    if (s.size() > TAM - n_) {
      vaciar();
      // A text larger than the whole buffer goes straight to the output. The flush just before
      // keeps it in order.
      if (s.size() > TAM) {
        out_.append(s);
        return;
      }
    }
    std::memcpy(buf_ + n_, s.data(), s.size());
    n_ += s.size();
  }

  template <typename T>
  void entero(T n) {
    // The longest 64-bit integer takes 20 characters, so to_chars has room.
    char b[32];
    auto r = std::to_chars(b, b + sizeof b, n);
    poner(std::string_view(b, static_cast<std::size_t>(r.ptr - b)));
  }

  // Numbers as a browser writes them: whole values without a decimal part,
  // the shortest text that reads back the same value, exponents only for
  // very large or very small magnitudes; no JSON for NaN or infinity: null.
  void doble(double x) {
    if (!std::isfinite(x)) {
      poner("null");
      return;
    }
    // Negative zero compares equal to 0 as well, and is written without its sign.
    if (x == 0) {
      poner('0');
      return;
    }
    double a = std::fabs(x);
    // The limit lies below 2^63 (about 9.223e18), so the cast cannot overflow. 1500.0 goes out as
    // "1500".
    if (a < 9.2e18 && std::trunc(x) == x) {
      entero(static_cast<std::int64_t>(x));
      return;
    }
    char b[64];
    // Without a precision, to_chars gives the shortest digits that read back the same. In this
    // range even the fixed form stays well under the 64 characters of `b`: 0.000833 is written as
    // such.
    auto formato = (a >= 1e-7 && a < 1e21) ? std::chars_format::fixed : std::chars_format::scientific;
    auto r = std::to_chars(b, b + sizeof b, x, formato);
    poner(std::string_view(b, static_cast<std::size_t>(r.ptr - b)));
  }

  // A text with bytes above 0x7F that is not valid UTF-8 is written with
  // U+FFFD in place of the bad bytes.
  void cadena(std::string_view s) {
    // The full UTF-8 check runs only when there is a high byte; ASCII text goes straight to the
    // escaping.
    if (tieneAltos(s) && !host::es_utf8_valido(s)) {
      std::string limpio = host::a_utf8_valido(s);
      escapar(limpio);
      return;
    }
    escapar(s);
  }

  // Copies runs of plain characters in one piece; `desde` marks where the pending run starts. For
  // a"b it writes the opening quote, a, the escaped quote, b and the closing quote.
  void escapar(std::string_view s) {
    static constexpr const char* hex = "0123456789abcdef";
    poner('"');
    std::size_t desde = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    for (std::size_t i = 0; i < s.size(); ++i) {
      const unsigned char c = p[i];
      if (c >= 0x20 && c != '"' && c != '\\') continue;
      poner(s.substr(desde, i - desde));
      desde = i + 1;
      switch (c) {
        case '"': poner("\\\""); break;
        case '\\': poner("\\\\"); break;
        case '\b': poner("\\b"); break;
        case '\f': poner("\\f"); break;
        case '\n': poner("\\n"); break;
        case '\r': poner("\\r"); break;
        case '\t': poner("\\t"); break;
        default: {
          char u[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
          poner(std::string_view(u, 6));
        }
      }
    }
    poner(s.substr(desde));
    poner('"');
  }

  void salto(int nivel) {
    poner('\n');
    for (int i = 0; i < nivel; ++i) poner("  ");
  }

  void lista(const json::array& a, int nivel) {
    if (a.empty()) {
      poner("[]");
      return;
    }
    poner('[');
    bool primero = true;
    for (const json::value& e : a) {
      if (!primero) poner(',');
      primero = false;
      if (indentar_) salto(nivel + 1);
      valor(e, nivel + 1);
    }
    // The closing bracket returns to the list's own level, one step left of its elements.
    if (indentar_) salto(nivel);
    poner(']');
  }

  void objeto(const json::object& o, int nivel) {
    if (o.empty()) {
      poner("{}");
      return;
    }
    poner('{');
    bool primero = true;
    for (const auto& kv : o) {
      if (!primero) poner(',');
      primero = false;
      if (indentar_) salto(nivel + 1);
      // Keys go through the same repair and escaping as string values.
      cadena(kv.key());
      poner(indentar_ ? std::string_view(": ") : std::string_view(":"));
      valor(kv.value(), nivel + 1);
    }
    if (indentar_) salto(nivel);
    poner('}');
  }

  Salida& out_;
  bool indentar_;
  // This buffer makes each writer larger than 64 KiB, so escribir creates it on the heap and not
  // on the stack.
  char buf_[TAM];
  std::size_t n_ = 0;
};

template <typename Salida>
void escribir(Salida& out, const json::value& v, bool indentar) {
  auto e = std::make_unique<Escritor<Salida>>(out, indentar);
  e->valor(v, 0);
  e->vaciar();
}

template <typename Salida>
void escribir(Salida& out, const json::object& o, bool indentar) {
  auto e = std::make_unique<Escritor<Salida>>(out, indentar);
  e->objeto(o);
  e->vaciar();
}

}  // namespace

std::string serializarCompacto(const json::value& v, std::size_t reserva) {
  std::string out;
  out.reserve(reserva);
  escribir(out, v, false);
  return out;
}

std::string serializarCompacto(const json::object& v, std::size_t reserva) {
  std::string out;
  out.reserve(reserva);
  escribir(out, v, false);
  return out;
}

json::string serializarCompactoJson(const json::value& v, std::size_t reserva) {
  json::string out;
  out.reserve(reserva);
  escribir(out, v, false);
  return out;
}

json::string serializarCompactoJson(const json::object& v, std::size_t reserva) {
  json::string out;
  out.reserve(reserva);
  escribir(out, v, false);
  return out;
}

std::string serializarIndentado(const json::value& v, std::size_t reserva) {
  std::string out;
  out.reserve(reserva);
  escribir(out, v, true);
  return out;
}

std::string serializarIndentado(const json::object& v, std::size_t reserva) {
  std::string out;
  out.reserve(reserva);
  escribir(out, v, true);
  return out;
}

std::optional<json::value> parsearJson(std::string_view texto, std::string* error) {
  json::parse_options op;
  // Raises Boost.JSON's default limit of 32 levels. Deeper text is reported as an error.
  op.max_depth = 256;
  boost::system::error_code ec;
  json::value v = json::parse(texto, ec, json::storage_ptr(), op);
  if (ec) {
    // `error` may be null, and it is left untouched when parsing succeeds.
    if (error) *error = ec.message();
    return std::nullopt;
  }
  return v;
}

}  // namespace cofrelia::modelo
