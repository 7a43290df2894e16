#include "app/model/serializacion.h"

#include <boost/json/basic_parser_impl.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <algorithm>

#include "host/utf8.h"

namespace cofrelia::modelo {

namespace {

// Where the writer's bytes go: the spare capacity of the output itself, so
// the text is written once, in place, with no intermediate buffer. A
// json::string (the save hands it to the host command and keeps its storage
// for the next save) grows without touching the new bytes; a std::string is
// sized to its capacity while writing and cut to the text at the end.
template <typename Salida>
struct Almacen;

template <>
struct Almacen<json::string> {
  json::string& s;
  std::size_t inicio;
  explicit Almacen(json::string& out) : s(out), inicio(out.size()) {}
  char* base() { return s.data(); }
  std::size_t capacidad() const { return s.capacity(); }
  // `usado` bytes from base() hold text; room for at least `cap` in all.
  void reservar(std::size_t usado, std::size_t cap) {
    s.grow(usado - s.size());
    s.reserve(cap);
  }
  void terminar(std::size_t usado) { s.grow(usado - s.size()); }
};

template <>
struct Almacen<std::string> {
  std::string& s;
  std::size_t inicio;
  explicit Almacen(std::string& out) : s(out), inicio(out.size()) { s.resize(s.capacity()); }
  char* base() { return s.data(); }
  std::size_t capacidad() const { return s.size(); }
  void reservar(std::size_t, std::size_t cap) { s.resize(cap); }
  void terminar(std::size_t usado) { s.resize(usado); }
};

template <typename Salida>
class Escritor {
 public:
  Escritor(Salida& out, bool indentar) : almacen_(out), indentar_(indentar) {
    p_ = almacen_.base() + almacen_.inicio;
    fin_ = almacen_.base() + almacen_.capacidad();
  }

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

  void terminar() { almacen_.terminar(usado()); }

 private:
  std::size_t usado() { return static_cast<std::size_t>(p_ - almacen_.base()); }

  // Room for `n` more bytes: the storage grows by half (at least 64 KB).
  void crecer(std::size_t n) {
    const std::size_t u = usado();
    const std::size_t cap = almacen_.capacidad();
    almacen_.reservar(u, std::max(u + n, cap + cap / 2 + (std::size_t{1} << 16)));
    p_ = almacen_.base() + u;
    fin_ = almacen_.base() + almacen_.capacidad();
  }

  // One check for a whole piece of output; the writes after it need none.
  void asegurar(std::size_t n) {
    if (static_cast<std::size_t>(fin_ - p_) < n) crecer(n);
  }

  void poner(char c) {
    asegurar(1);
    *p_++ = c;
  }

  void poner(std::string_view s) {
    asegurar(s.size());
    std::memcpy(p_, s.data(), s.size());
    p_ += s.size();
  }

  template <typename T>
  void entero(T n) {
    asegurar(24);
    p_ = std::to_chars(p_, p_ + 24, n).ptr;
  }

  // Numbers as a browser writes them: whole values without a decimal part,
  // the shortest text that reads back the same value, exponents only for
  // very large or very small magnitudes; no JSON for NaN or infinity: null.
  void doble(double x) {
    if (!std::isfinite(x)) {
      poner("null");
      return;
    }
    if (x == 0) {
      poner('0');
      return;
    }
    double a = std::fabs(x);
    if (a < 9.2e18 && std::trunc(x) == x) {
      entero(static_cast<std::int64_t>(x));
      return;
    }
    auto formato = (a >= 1e-7 && a < 1e21) ? std::chars_format::fixed : std::chars_format::scientific;
    asegurar(64);
    p_ = std::to_chars(p_, p_ + 64, x, formato).ptr;
  }

  // What a text holds that a plain copy would get wrong: bytes JSON must
  // escape, and bytes above 0x7F (which must be checked as UTF-8). Eight
  // bytes at a time; exact as a yes or no for each.
  struct Clase {
    bool escapes = false;
    bool altos = false;
  };
  static std::uint64_t hayMenorQue20(std::uint64_t x) {
    return (x - 0x2020202020202020ull) & ~x & 0x8080808080808080ull;
  }
  static std::uint64_t hayByte(std::uint64_t x, std::uint64_t patron) {
    const std::uint64_t y = x ^ patron;
    return (y - 0x0101010101010101ull) & ~y & 0x8080808080808080ull;
  }
  static Clase clasificar(std::string_view s) {
    std::uint64_t esc = 0, altos = 0;
    for (std::size_t i = 0; i < s.size(); i += 8) {
      std::uint64_t x = 0x6161616161616161ull;  // "aaaaaaaa" pads the last block: needs nothing
      std::memcpy(&x, s.data() + i, std::min<std::size_t>(8, s.size() - i));
      altos |= x & 0x8080808080808080ull;
      esc |= hayMenorQue20(x) | hayByte(x, 0x2222222222222222ull) | hayByte(x, 0x5C5C5C5C5C5C5C5Cull);
    }
    return {esc != 0, altos != 0};
  }

  // A text with bytes above 0x7F that is not valid UTF-8 is written with
  // U+FFFD in place of the bad bytes.
  void cadena(std::string_view s) {
    const Clase c = clasificar(s);
    if (c.altos && !host::es_utf8_valido(s)) {
      std::string limpio = host::a_utf8_valido(s);
      escapar(limpio);
      return;
    }
    if (c.escapes) {
      escapar(s);
      return;
    }
    asegurar(s.size() + 2);
    *p_++ = '"';
    std::memcpy(p_, s.data(), s.size());
    p_ += s.size();
    *p_++ = '"';
  }

  void escapar(std::string_view s) {
    static constexpr const char* hex = "0123456789abcdef";
    asegurar(s.size() * 6 + 2);  // the longest escape is six bytes
    *p_++ = '"';
    for (const char ch : s) {
      const unsigned char c = static_cast<unsigned char>(ch);
      if (c >= 0x20 && c != '"' && c != '\\') {
        *p_++ = ch;
        continue;
      }
      *p_++ = '\\';
      switch (c) {
        case '"': *p_++ = '"'; break;
        case '\\': *p_++ = '\\'; break;
        case '\b': *p_++ = 'b'; break;
        case '\f': *p_++ = 'f'; break;
        case '\n': *p_++ = 'n'; break;
        case '\r': *p_++ = 'r'; break;
        case '\t': *p_++ = 't'; break;
        default:
          *p_++ = 'u';
          *p_++ = '0';
          *p_++ = '0';
          *p_++ = hex[c >> 4];
          *p_++ = hex[c & 0xF];
      }
    }
    *p_++ = '"';
  }

  void salto(int nivel) {
    asegurar(1 + 2 * static_cast<std::size_t>(nivel));
    *p_++ = '\n';
    for (int i = 0; i < nivel; ++i) {
      *p_++ = ' ';
      *p_++ = ' ';
    }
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
      cadena(kv.key());
      poner(indentar_ ? std::string_view(": ") : std::string_view(":"));
      if (tramos_ && nivel == 0 && kv.value().is_array() && kv.key() == "movimientos")
        movimientos(kv.value().get_array());
      else
        valor(kv.value(), nivel + 1);
    }
    if (indentar_) salto(nivel);
    poner('}');
  }

  // The top-level movement list: each element copied from the previous text
  // where its place there is known, written otherwise; every place noted.
  void movimientos(const json::array& a) {
    std::vector<Lugar>& t = *tramos_;
    if (t.size() != a.size()) t.assign(a.size(), Lugar{});
    poner('[');
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (i) poner(',');
      const std::size_t desde = usado();
      if (t[i].hasta > t[i].desde && t[i].hasta <= previo_.size())
        poner(previo_.substr(t[i].desde, t[i].hasta - t[i].desde));
      else
        valor(a[i], 1);
      t[i] = Lugar{desde, usado()};
    }
    poner(']');
  }

 public:
  // Copies movements from `previo` through `tramos` (compact text only).
  void reusar(std::string_view previo, std::vector<Lugar>& tramos) {
    previo_ = previo;
    tramos_ = &tramos;
  }

 private:
  Almacen<Salida> almacen_;
  bool indentar_;
  std::string_view previo_;
  std::vector<Lugar>* tramos_ = nullptr;
  char* p_;
  char* fin_;
};

template <typename Salida>
void escribir(Salida& out, const json::value& v, bool indentar) {
  Escritor<Salida> e(out, indentar);
  e.valor(v, 0);
  e.terminar();
}

template <typename Salida>
void escribir(Salida& out, const json::object& o, bool indentar) {
  Escritor<Salida> e(out, indentar);
  e.objeto(o);
  e.terminar();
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

void serializarDocumento(json::string& out, const json::object& doc, std::string_view previo,
                         std::vector<Lugar>& tramos) {
  Escritor<json::string> e(out, false);
  e.reusar(previo, tramos);
  e.objeto(doc);
  e.terminar();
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

namespace {

// Boost.JSON's own handler, except that every number with a fraction or an
// exponent is read again from its text with std::from_chars. Boost 1.81
// rounds some 17-digit numbers to a neighbour ("1.2222222222222221e+120"
// reads as 1.222222222222222e+120), and the writer above writes the
// shortest text that reads back the same value only when read exactly: a
// document would otherwise change a little at every load and save.
struct LectorExacto {
  static constexpr std::size_t max_object_size = json::object::max_size();
  static constexpr std::size_t max_array_size = json::array::max_size();
  static constexpr std::size_t max_key_size = json::string::max_size();
  static constexpr std::size_t max_string_size = json::string::max_size();

  json::value_stack st;
  std::string numero;  // the parts of a number split across writes

  bool on_document_begin(boost::system::error_code&) { return true; }
  bool on_document_end(boost::system::error_code&) { return true; }
  bool on_object_begin(boost::system::error_code&) { return true; }
  bool on_object_end(std::size_t n, boost::system::error_code&) {
    st.push_object(n);
    return true;
  }
  bool on_array_begin(boost::system::error_code&) { return true; }
  bool on_array_end(std::size_t n, boost::system::error_code&) {
    st.push_array(n);
    return true;
  }
  bool on_key_part(json::string_view s, std::size_t, boost::system::error_code&) {
    st.push_chars(s);
    return true;
  }
  bool on_key(json::string_view s, std::size_t, boost::system::error_code&) {
    st.push_key(s);
    return true;
  }
  bool on_string_part(json::string_view s, std::size_t, boost::system::error_code&) {
    st.push_chars(s);
    return true;
  }
  bool on_string(json::string_view s, std::size_t, boost::system::error_code&) {
    st.push_string(s);
    return true;
  }
  bool on_number_part(json::string_view s, boost::system::error_code&) {
    numero.append(s.data(), s.size());
    return true;
  }
  bool on_int64(std::int64_t i, json::string_view, boost::system::error_code&) {
    numero.clear();
    st.push_int64(i);
    return true;
  }
  bool on_uint64(std::uint64_t u, json::string_view, boost::system::error_code&) {
    numero.clear();
    st.push_uint64(u);
    return true;
  }
  bool on_double(double d, json::string_view s, boost::system::error_code&) {
    std::string_view texto(s.data(), s.size());
    if (!numero.empty()) texto = numero.append(s.data(), s.size());
    double exacto = 0;
    auto [fin, ec] = std::from_chars(texto.data(), texto.data() + texto.size(), exacto);
    // Out of range (1e999) keeps what the parser made of it.
    if (ec == std::errc() && fin == texto.data() + texto.size()) d = exacto;
    numero.clear();
    st.push_double(d);
    return true;
  }
  bool on_bool(bool b, boost::system::error_code&) {
    st.push_bool(b);
    return true;
  }
  bool on_null(boost::system::error_code&) {
    st.push_null();
    return true;
  }
  bool on_comment_part(json::string_view, boost::system::error_code&) { return true; }
  bool on_comment(json::string_view, boost::system::error_code&) { return true; }
};

}  // namespace

std::optional<json::value> parsearJson(std::string_view texto, std::string* error) {
  json::parse_options op;
  op.max_depth = 256;
  json::basic_parser<LectorExacto> p(op);
  p.handler().st.reset();
  boost::system::error_code ec;
  const std::size_t leidos = p.write_some(false, texto.data(), texto.size(), ec);
  if (!ec && leidos < texto.size()) ec = json::error::extra_data;
  if (ec) {
    if (error) *error = ec.message();
    return std::nullopt;
  }
  return p.handler().st.release();
}

}  // namespace cofrelia::modelo
