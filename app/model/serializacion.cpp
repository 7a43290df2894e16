#include "app/model/serializacion.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "host/utf8.h"

namespace cofrelia::modelo {

namespace {

class Escritor {
 public:
  Escritor(std::string& out, bool indentar) : out_(out), indentar_(indentar) {}

  void valor(const json::value& v, int nivel) {
    switch (v.kind()) {
      case json::kind::null: out_ += "null"; break;
      case json::kind::bool_: out_ += v.get_bool() ? "true" : "false"; break;
      case json::kind::int64: entero(v.get_int64()); break;
      case json::kind::uint64: entero(v.get_uint64()); break;
      case json::kind::double_: doble(v.get_double()); break;
      case json::kind::string: cadena(v.get_string()); break;
      case json::kind::array: lista(v.get_array(), nivel); break;
      case json::kind::object: objeto(v.get_object(), nivel); break;
    }
  }

 private:
  template <typename T>
  void entero(T n) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, n);
    out_.append(buf, r.ptr);
  }

  // Numbers as a browser writes them: whole values without a decimal part,
  // the shortest text that reads back the same value, exponents only for
  // very large or very small magnitudes; no JSON for NaN or infinity: null.
  void doble(double x) {
    if (!std::isfinite(x)) {
      out_ += "null";
      return;
    }
    if (x == 0) {
      out_ += '0';
      return;
    }
    double a = std::fabs(x);
    if (a < 9.2e18 && std::trunc(x) == x) {
      entero(static_cast<std::int64_t>(x));
      return;
    }
    char buf[64];
    auto formato = (a >= 1e-7 && a < 1e21) ? std::chars_format::fixed : std::chars_format::scientific;
    auto r = std::to_chars(buf, buf + sizeof buf, x, formato);
    out_.append(buf, r.ptr);
  }

  void cadena(std::string_view s) {
    for (unsigned char c : s)
      if (c >= 0x80) {
        if (!host::es_utf8_valido(s)) {
          std::string limpio = host::a_utf8_valido(s);
          escapar(limpio);
          return;
        }
        break;
      }
    escapar(s);
  }

  void escapar(std::string_view s) {
    static const char* hex = "0123456789abcdef";
    out_ += '"';
    std::size_t desde = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(s[i]);
      if (c >= 0x20 && c != '"' && c != '\\') continue;
      out_.append(s.data() + desde, i - desde);
      desde = i + 1;
      switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\b': out_ += "\\b"; break;
        case '\f': out_ += "\\f"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        default:
          out_ += "\\u00";
          out_ += hex[c >> 4];
          out_ += hex[c & 0xF];
      }
    }
    out_.append(s.data() + desde, s.size() - desde);
    out_ += '"';
  }

  void salto(int nivel) {
    out_ += '\n';
    out_.append(static_cast<std::size_t>(nivel) * 2, ' ');
  }

  void lista(const json::array& a, int nivel) {
    if (a.empty()) {
      out_ += "[]";
      return;
    }
    out_ += '[';
    bool primero = true;
    for (const json::value& e : a) {
      if (!primero) out_ += ',';
      primero = false;
      if (indentar_) salto(nivel + 1);
      valor(e, nivel + 1);
    }
    if (indentar_) salto(nivel);
    out_ += ']';
  }

  void objeto(const json::object& o, int nivel) {
    if (o.empty()) {
      out_ += "{}";
      return;
    }
    out_ += '{';
    bool primero = true;
    for (const auto& kv : o) {
      if (!primero) out_ += ',';
      primero = false;
      if (indentar_) salto(nivel + 1);
      cadena(kv.key());
      out_ += indentar_ ? ": " : ":";
      valor(kv.value(), nivel + 1);
    }
    if (indentar_) salto(nivel);
    out_ += '}';
  }

  std::string& out_;
  bool indentar_;
};

}  // namespace

std::string serializarCompacto(const json::value& v) {
  std::string out;
  Escritor(out, false).valor(v, 0);
  return out;
}

std::string serializarIndentado(const json::value& v) {
  std::string out;
  Escritor(out, true).valor(v, 0);
  return out;
}

std::optional<json::value> parsearJson(std::string_view texto, std::string* error) {
  json::parse_options op;
  op.max_depth = 256;
  boost::system::error_code ec;
  json::value v = json::parse(texto, ec, json::storage_ptr(), op);
  if (ec) {
    if (error) *error = ec.message();
    return std::nullopt;
  }
  return v;
}

}  // namespace cofrelia::modelo
