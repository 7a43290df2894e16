/*
 * Turns the JSON text of the help base into a Base, stopping at the first rule that is broken.
 * leerBase calls leer, which reads the top-level texts, builds the entries one by one through
 * leerEntrada and only then checks the links between them, since an entry may name one that comes
 * later. The helpers report a failure through invalida, whose exception leerBase turns into the
 * returned text. The `donde` text passed down through the helpers says which entry the message is
 * about.
 */
#include "app/assistant/base_conocimiento.h"

#include <array>
#include <set>
#include <utility>

namespace cofrelia::asistente {

namespace json = boost::json;

namespace {

// The size has to match the list: a spare slot would hold an empty name, and vistaConocida would
// then accept "" as a view.
constexpr std::array<std::string_view, 16> kVistas{
    "mi-mes", "mis-meses", "categorias", "tarjetas", "familia", "proyectos", "ajustes", "empeza-aca",
    "caja-fuerte", "cuentas", "plantillas", "activos", "importar", "reglasimport", "miembros", "monedas"};

// Each tab key of a destination, the view it belongs to and its values.
struct Solapa {
  std::string_view clave;
  std::string_view vista;
  // Shorter lists are padded with "", which revisarDestino skips so that an empty tab name is not
  // taken as known.
  std::array<std::string_view, 5> valores;
};
constexpr std::array<Solapa, 4> kSolapas{{
    {"stab", "ajustes", {"apariencia", "categorias", "datos", "privacidad", "about"}},
    {"ytab", "mis-meses", {"anio", "cuotas", "deudas", "simulaciones", ""}},
    {"mtab", "mi-mes", {"resumen", "lista", "caudal", "calendario", ""}},
    {"impPanel", "importar", {"lista", "plantilla", "preview", "", ""}},
}};

// Not a std::exception: leerBase catches exactly this type, so a failed check is never mixed up
// with a failure such as running out of memory.
struct Invalida {
  std::string motivo;
};

// Being [[noreturn]], it lets callers use a pointer or a typed value right after the check,
// without an else branch.
[[noreturn]] void invalida(std::string motivo) { throw Invalida{std::move(motivo)}; }

// An absent key, a null, another type and "" all fail with the same message. A text made only of
// blanks passes.
std::string textoObligatorio(const json::object& o, std::string_view clave, std::string_view donde) {
  const json::value* v = o.if_contains(clave);
  if (!v || !v->is_string() || v->get_string().empty())
    invalida(std::string(donde) + ": falta el texto «" + std::string(clave) + "»");
  return std::string(v->get_string());
}

// Absent, null and "" all give an empty text, so callers can't tell them apart; a number or a list
// is still an error.
std::string textoOpcional(const json::object& o, std::string_view clave, std::string_view donde) {
  const json::value* v = o.if_contains(clave);
  if (!v || v->is_null()) return {};
  if (!v->is_string()) invalida(std::string(donde) + ": «" + std::string(clave) + "» debe ser un texto");
  return std::string(v->get_string());
}

// An absent or null list comes back empty, and the caller decides whether that is allowed:
// `seguir` may be empty, while `sinonimos` and `destacadas` fail a later check. One bad element
// refuses the whole list.
std::vector<std::string> textos(const json::value* v, std::string_view clave, std::string_view donde) {
  std::vector<std::string> r;
  if (!v || v->is_null()) return r;
  if (!v->is_array()) invalida(std::string(donde) + ": «" + std::string(clave) + "» debe ser una lista");
  for (const auto& x : v->get_array()) {
    if (!x.is_string() || x.get_string().empty())
      invalida(std::string(donde) + ": «" + std::string(clave) + "» tiene algo que no es un texto");
    r.emplace_back(x.get_string());
  }
  return r;
}

// Accepts one level of nesting: ["Intro", ["Paso 1", "Paso 2"]] passes, while an empty list, an
// empty text or a list inside the steps fails.
void revisarRespuesta(const json::value* v, std::string_view donde) {
  if (!v || !v->is_array() || v->get_array().empty()) invalida(std::string(donde) + ": falta la respuesta");
  for (const auto& b : v->get_array()) {
    if (b.is_string() && !b.get_string().empty()) continue;
    if (b.is_array() && !b.get_array().empty()) {
      for (const auto& paso : b.get_array())
        if (!paso.is_string() || paso.get_string().empty())
          invalida(std::string(donde) + ": un paso de la respuesta no es un texto");
      continue;
    }
    invalida(std::string(donde) + ": un bloque de la respuesta no es un texto ni una lista de pasos");
  }
}

// The view is checked first because the tab keys are then compared with it. {view: ajustes, stab:
// datos} passes and so does the view alone; {view: mi-mes, stab: datos} fails because `stab`
// belongs to ajustes.
void revisarDestino(const json::object& d, std::string_view donde) {
  const json::value* vista = d.if_contains("view");
  if (!vista || !vista->is_string() || !vistaConocida(vista->get_string()))
    invalida(std::string(donde) + ": el destino no nombra una vista conocida");
  for (const auto& [clave, valor] : d) {
    if (clave == "view") continue;
    const Solapa* s = nullptr;
    for (const auto& x : kSolapas)
      if (x.clave == clave) s = &x;
    if (!s) invalida(std::string(donde) + ": el destino tiene una clave desconocida «" + std::string(clave) + "»");
    if (s->vista != vista->get_string())
      invalida(std::string(donde) + ": «" + std::string(clave) + "» no es una solapa de esa vista");
    bool conocida = false;
    for (auto v : s->valores)
      if (!v.empty() && valor.is_string() && valor.get_string() == v) conocida = true;
    if (!conocida) invalida(std::string(donde) + ": «" + std::string(clave) + "» nombra una solapa desconocida");
  }
}

Entrada leerEntrada(const json::value& v, std::size_t i) {
  // Until the id is known the entry is named by its position, counted from 1: index 0 reads
  // "entrada 1".
  std::string donde = "entrada " + std::to_string(i + 1);
  if (!v.is_object()) invalida(donde + ": no es un objeto");
  const auto& o = v.get_object();
  Entrada e;
  e.id = textoObligatorio(o, "id", donde);
  donde = "entrada «" + e.id + "»";
  // Works byte by byte, so each byte of an accented letter fails too: "mi-mes-2" passes, "Mi_mes"
  // does not.
  for (char c : e.id)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
      invalida(donde + ": el id va en minúsculas con guiones");
  e.titulo = textoObligatorio(o, "titulo", donde);
  e.sinonimos = textos(o.if_contains("sinonimos"), "sinonimos", donde);
  // An absent list counts as 0 and fails here. Synonyms are counted as written, repeated ones
  // included.
  if (e.sinonimos.size() < 6 || e.sinonimos.size() > 16) invalida(donde + ": lleva de 6 a 16 sinónimos");
  revisarRespuesta(o.if_contains("respuesta"), donde);
  // at() can't fail here, since revisarRespuesta has already found a list. The entry takes a copy
  // because the parsed document ends with leer.
  e.respuesta = o.at("respuesta").get_array();
  if (const json::value* d = o.if_contains("destino"); d && !d->is_null()) {
    if (!d->is_object()) invalida(donde + ": el destino debe ser un objeto");
    revisarDestino(d->get_object(), donde);
    e.destino = d->get_object();
  }
  e.cta = textoOpcional(o, "cta", donde);
  // Both sides are true when the part is present, so this refuses a destination without a button
  // text and a button text without a destination. A `cta` of "" counts as absent.
  if (e.destino.has_value() != !e.cta.empty()) invalida(donde + ": destino y botón van juntos");
  if (const json::value* c = o.if_contains("contacto"); c && !c->is_null()) {
    // An explicit false is refused: an entry without contact leaves the key out or null.
    if (!c->is_bool() || !c->get_bool()) invalida(donde + ": «contacto» solo puede ser true");
    e.contacto = true;
  }
  e.seguir = textos(o.if_contains("seguir"), "seguir", donde);
  return e;
}

Base leer(std::string_view texto) {
  json::error_code ec;
  // With the error code, malformed text is reported through ec instead of an exception, and so
  // gets the same kind of message as the other checks.
  json::value raiz = json::parse(texto, ec);
  if (ec || !raiz.is_object()) invalida("no es un objeto JSON válido");
  const auto& o = raiz.get_object();
  Base b;
  b.saludo = textoObligatorio(o, "saludo", "base");
  b.masAyuda = textoObligatorio(o, "masAyuda", "base");
  b.web = textoOpcional(o, "web", "base");
  b.correo = textoOpcional(o, "correo", "base");
  b.destacadas = textos(o.if_contains("destacadas"), "destacadas", "base");
  const json::value* es = o.if_contains("entradas");
  if (!es || !es->is_array() || es->get_array().empty()) invalida("faltan las entradas");
  std::set<std::string, std::less<>> ids;
  for (std::size_t i = 0; i < es->get_array().size(); ++i) {
    b.entradas.push_back(leerEntrada(es->get_array()[i], i));
    // insert reports false for an id already in the set. Ids must be unique because Base::entrada
    // stops at the first match and would never reach the second.
    if (!ids.insert(b.entradas.back().id).second) invalida("el id «" + b.entradas.back().id + "» está repetido");
  }
  int conContacto = 0;
  // Second pass, once `ids` is complete: a `seguir` may name an entry further down the list, or
  // its own.
  for (const auto& e : b.entradas) {
    conContacto += e.contacto ? 1 : 0;
    for (const auto& s : e.seguir)
      if (!ids.contains(s)) invalida("entrada «" + e.id + "»: sigue con «" + s + "», que no existe");
  }
  if (conContacto != 3) invalida("«contacto» va en exactamente tres entradas");
  if (b.destacadas.empty()) invalida("faltan las preguntas destacadas");
  for (const auto& d : b.destacadas)
    if (!ids.contains(d)) invalida("la destacada «" + d + "» no existe");
  return b;
}

}  // namespace

// The pointer leads into `entradas`, so it holds only while that vector is neither changed nor
// destroyed. The comparison is exact, capitals included.
const Entrada* Base::entrada(std::string_view id) const {
  for (const auto& e : entradas)
    if (e.id == id) return &e;
  return nullptr;
}

std::variant<Base, std::string> leerBase(std::string_view json) {
  try {
    return leer(json);
  } catch (const Invalida& e) {
    return "La base de la ayuda no sirve: " + e.motivo;
  }
}

std::string direccionWeb(std::string_view web) {
  // substr stops at the end of a short text, so the comparison simply fails and remove_prefix
  // never takes more than there is.
  for (std::string_view prefijo : {std::string_view("https://"), std::string_view("http://")})
    if (web.substr(0, prefijo.size()) == prefijo) web.remove_prefix(prefijo.size());
  // Tested after the prefixes are removed, so a text that was nothing but a prefix also gives an
  // empty address.
  if (web.empty()) return {};
  return "https://" + std::string(web);
}

bool vistaConocida(std::string_view vista) {
  for (auto v : kVistas)
    if (v == vista) return true;
  return false;
}

}  // namespace cofrelia::asistente
