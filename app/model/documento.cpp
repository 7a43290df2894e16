#include "app/model/documento.h"

#include <charconv>
#include <cmath>

#include "app/model/texto.h"

namespace cofrelia::modelo {

namespace {
const json::array& listaVacia() {
  // Static, so the reference that lista hands out outlives the call.
  static const json::array vacia;
  return vacia;
}

double numeroJson(const json::value& v) {
  switch (v.kind()) {
    case json::kind::int64: return static_cast<double>(v.get_int64());
    case json::kind::uint64: return static_cast<double>(v.get_uint64());
    case json::kind::double_: return v.get_double();
    default: return 0;
  }
}

bool esBlancoAscii(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
}  // namespace

double num(const json::object& o, std::string_view clave) { return numDe(o.if_contains(clave)); }

double numDe(const json::value* v) {
  if (!v) return 0;
  double x = numeroJson(*v);
  return std::isfinite(x) ? x : 0;
}

std::string_view texto(const json::object& o, std::string_view clave) { return textoDe(o.if_contains(clave)); }

std::string_view textoDe(const json::value* v) {
  if (!v || !v->is_string()) return {};
  const json::string& s = v->get_string();
  return {s.data(), s.size()};
}

const json::array& lista(const json::object& o, std::string_view clave) {
  const json::value* v = o.if_contains(clave);
  if (!v || !v->is_array()) return listaVacia();
  return v->get_array();
}

bool flag(const json::object& o, std::string_view clave) { return flagDe(o.if_contains(clave)); }

bool flagDe(const json::value* v) {
  if (!v) return false;
  switch (v->kind()) {
    case json::kind::null: return false;
    case json::kind::bool_: return v->get_bool();
    case json::kind::string: return !v->get_string().empty();
    case json::kind::int64:
    case json::kind::uint64:
    case json::kind::double_: {
      double x = numeroJson(*v);
      return x != 0 && !std::isnan(x);
    }
    default: return true;
  }
}

int cuotas(const json::object& mov) { return cuotasDe(mov.if_contains("cuotas")); }

int cuotasDe(const json::value* v) {
  if (!v) return 1;
  double x = numeroJson(*v);
  if (!std::isfinite(x) || x < 1) return 1;
  if (x > CUOTAS_MAXIMAS) return CUOTAS_MAXIMAS;
  return static_cast<int>(std::floor(x));
}

std::optional<int> cuotasTipeadas(const json::value& v) {
  double x = 0;
  if (v.is_number()) {
    x = numeroJson(v);
  } else if (v.is_string()) {
    if (v.get_string().empty()) return std::nullopt;
    x = aNumero(v);  // a plain number with blanks around; anything else is 0
  } else {
    return std::nullopt;
  }
  // Compared as doubles: a huge count is refused before any conversion.
  if (!std::isfinite(x) || x < 1 || x > CUOTAS_MAXIMAS || std::floor(x) != x) return std::nullopt;
  return static_cast<int>(x);
}

const json::object* objeto(const json::object& o, std::string_view clave) {
  const json::value* v = o.if_contains(clave);
  return v && v->is_object() ? &v->get_object() : nullptr;
}

bool presente(const json::object& o, std::string_view clave) {
  const json::value* v = o.if_contains(clave);
  return v && !v->is_null();
}

// One byte outside ASCII hands the decision to recortar; plain ASCII text is settled here without
// calling it.
bool conTexto(const json::object& o, std::string_view clave) {
  std::string_view t = texto(o, clave);
  if (t.empty()) return false;
  for (char c : t)
    if (static_cast<unsigned char>(c) >= 0x80) return !recortar(t).empty();
  for (char c : t)
    if (!esBlancoAscii(c)) return true;
  return false;
}

// The reference points into the tree: inserting another key in `o` can move the storage and leave
// it dangling.
json::array& listaMut(json::object& o, std::string_view clave) {
  json::value& v = o[clave];
  if (!v.is_array()) v = json::array();
  return v.get_array();
}

json::object& objetoMut(json::object& o, std::string_view clave) {
  json::value& v = o[clave];
  if (!v.is_object()) v = json::object();
  return v.get_object();
}

json::value valorNumero(double x) {
  if (!std::isfinite(x)) return 0;
  if (x == 0) return static_cast<std::int64_t>(0);
  constexpr double limite = 9007199254740992.0;  // 2^53: every integer below is exact
  // The size test runs first, so the cast cannot overflow: 1500.0 is stored as 1500, and 0.5 stays
  // a double.
  if (std::fabs(x) < limite && std::trunc(x) == x) return static_cast<std::int64_t>(x);
  return x;
}

double aNumero(const json::value& v) {
  switch (v.kind()) {
    case json::kind::int64:
    case json::kind::uint64:
    case json::kind::double_: {
      double x = numeroJson(v);
      return std::isfinite(x) ? x : 0;
    }
    case json::kind::bool_: return v.get_bool() ? 1 : 0;
    case json::kind::string: {
      std::string_view s(v.get_string().data(), v.get_string().size());
      while (!s.empty() && esBlancoAscii(s.front())) s.remove_prefix(1);
      while (!s.empty() && esBlancoAscii(s.back())) s.remove_suffix(1);
      if (s.empty()) return 0;
      // from_chars does not accept a leading plus.
      if (s.front() == '+') s.remove_prefix(1);
      double x = 0;
      auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), x);
      // The parse has to reach the end of the text, so "12abc" and "1,5" give 0 and not 12 or 1.
      if (ec != std::errc() || fin != s.data() + s.size() || !std::isfinite(x)) return 0;
      return x;
    }
    default: return 0;
  }
}

}  // namespace cofrelia::modelo
