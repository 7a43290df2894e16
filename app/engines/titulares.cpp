/*
 * Keeps the catalogue of household members in the document's `titulares` list, with the lookups
 * and short texts built on it. Other records point at a member by name, so most searches here
 * compare names, while editing and deleting find the member by id. Creating checks the form and
 * appends a record; renaming rewrites the member and then the movements, debts and cards that
 * carry the old name; deleting hands movements and debts to another member. A change ends with
 * `tocar`, told which movements were altered, and then `guardar`.
 */
#include "app/engines/titulares.h"

#include <cctype>
#include <random>

#include "app/engines/movimientos.h"
#include "app/model/aplicacion.h"
#include "app/model/limites_texto.h"
#include "app/model/documento.h"
#include "app/model/semillas.h"
#include "app/model/texto.h"

namespace cofrelia::motores {

using modelo::lista;
using modelo::texto;

namespace {

// Words of a name split at blanks of any kind.
std::vector<std::string> palabras(std::string_view nombre) {
  // A word is pushed when a blank ends it, and once more after the loop for a name that ends
  // without one. Runs of blanks add no empty words, because `actual` is tested first.
  std::vector<std::string> r;
  std::string actual;
  const std::string s(nombre);
  std::size_t i = 0;
  while (i < s.size()) {
    // One code point at a time: a blank is whatever trims to nothing.
    std::size_t largo = 1;
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length of the UTF-8 character: "ñ" starts with 0xC3, so two bytes
    // are taken together. Cutting between them would hand `recortar` half a character.
    if (c >= 0xF0) largo = 4;
    else if (c >= 0xE0) largo = 3;
    else if (c >= 0xC0) largo = 2;
    const std::string cp = s.substr(i, largo);
    if (modelo::recortar(cp).empty()) {
      if (!actual.empty()) r.push_back(std::move(actual));
      // A moved-from string has no guaranteed content, so this clear is what starts the next word
      // empty.
      actual.clear();
    } else {
      actual += cp;
    }
    i += largo;
  }
  if (!actual.empty()) r.push_back(std::move(actual));
  return r;
}

bool colorValido(const std::string& c) {
  // Exactly "#" and six hexadecimal digits of either case; a short form like "#abc" fails on the
  // size.
  if (c.size() != 7 || c[0] != '#') return false;
  for (std::size_t i = 1; i < 7; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(c[i]))) return false;
  return true;
}

std::string colorLibre(const json::object& datos) {
  // The palette is tried in its own order and the first colour no member has wins. With all of
  // them taken it falls back on the first, so colours can then repeat.
  for (auto color : modelo::PALETA_TITULARES) {
    bool usado = false;
    for (const auto& v : lista(datos, "titulares"))
      if (v.is_object() && texto(v.get_object(), "color") == color) usado = true;
    if (!usado) return std::string(color);
  }
  return std::string(modelo::PALETA_TITULARES[0]);
}

std::string aBase36(std::uint64_t x) {
  const char* digitos = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string r;
  // Digits come out lowest first, so each goes in front: 71 gives "z" (71 % 36 = 35) and then "1",
  // hence "1z". The do-while turns 0 into "0" instead of empty text.
  do {
    r.insert(r.begin(), digitos[x % 36]);
    x /= 36;
  } while (x);
  return r;
}

// "mbr-{ms36}-{r5}", unique in the catalogue.
std::string nuevoIdTitular(const json::object& datos, std::int64_t ms) {
  std::random_device azar;
  // The time part stays the same for the whole call, so a clash is resolved by drawing five new
  // random characters.
  for (;;) {
    std::string r5;
    for (int i = 0; i < 5; ++i) r5 += aBase36(azar() % 36);
    std::string id = "mbr-" + aBase36(static_cast<std::uint64_t>(ms < 0 ? 0 : ms)) + "-" + r5;
    bool usado = false;
    for (const auto& v : lista(datos, "titulares"))
      if (v.is_object() && texto(v.get_object(), "id") == id) usado = true;
    if (!usado) return id;
  }
}

json::object* titularPorIdMut(json::object& datos, std::string_view id) {
  // The pointer aims into the array itself, so it holds until a member is added or removed.
  for (auto& v : modelo::listaMut(datos, "titulares"))
    if (v.is_object() && texto(v.get_object(), "id") == id) return &v.get_object();
  return nullptr;
}

// Replaces `viejo` by `nuevo` in the `titular` of every record of a list.
// The positions of the records it changed.
std::vector<std::size_t> reemplazarTitular(json::object& datos, std::string_view coleccion, const std::string& viejo,
                                           const std::string& nuevo, bool soloTarjetas = false) {
  // A missing collection, or a record whose `titular` is absent or not text, is left alone. The
  // comparison is exact, case included.
  std::vector<std::size_t> cambiados;
  auto* l = datos.if_contains(coleccion);
  if (!l || !l->is_array()) return cambiados;
  json::array& a = l->get_array();
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!a[i].is_object()) continue;
    auto& r = a[i].get_object();
    if (soloTarjetas && texto(r, "type") != "tarjeta") continue;
    auto* t = r.if_contains("titular");
    if (t && t->is_string() && t->get_string() == viejo) {
      *t = nuevo;
      cambiados.push_back(i);
    }
  }
  return cambiados;
}

// Shared by creating and renaming, so both refuse a repeated name with the same words.
constexpr const char* AVISO_REPETIDO = "⚠ Ya hay un miembro con ese nombre";

}  // namespace

const json::object* titularPorNombre(const json::object& datos, std::string_view nombre) {
  for (const auto& v : lista(datos, "titulares"))
    if (v.is_object() && texto(v.get_object(), "nombre") == nombre) return &v.get_object();
  return nullptr;
}

const json::object* titularMismoNombre(const json::object& datos, std::string_view nombre, std::string_view salvoId) {
  const std::string clave = modelo::minusculas(modelo::recortar(nombre));
  for (const auto& v : lista(datos, "titulares")) {
    if (!v.is_object()) continue;
    const auto& t = v.get_object();
    // An empty `salvoId` excludes nobody; without that test, a member whose id reads as empty
    // would be skipped.
    if (!salvoId.empty() && texto(t, "id") == salvoId) continue;
    if (modelo::minusculas(modelo::recortar(texto(t, "nombre"))) == clave) return &t;
  }
  return nullptr;
}

std::string colorTitular(const json::object& datos, std::string_view nombre) {
  const json::object* t = titularPorNombre(datos, nombre);
  return t ? std::string(texto(*t, "color")) : std::string(COLOR_TENUE);
}

std::string inicialesTitular(std::string_view nombre) {
  const auto ps = palabras(nombre);
  if (ps.empty()) return "?";
  if (ps.size() == 1) return modelo::mayusculas(modelo::primerosCaracteres(ps[0], 2));
  // Words past the second are ignored: "Ana María López" gives "AM".
  return modelo::mayusculas(modelo::primerosCaracteres(ps[0], 1) + modelo::primerosCaracteres(ps[1], 1));
}

std::vector<std::string> optTitulares(const json::object& datos) {
  std::vector<std::string> r;
  for (const auto& v : lista(datos, "titulares"))
    if (v.is_object()) r.emplace_back(texto(v.get_object(), "nombre"));
  modelo::ordenarEspanol(r);
  return r;
}

// Counts the entries as they stand, without looking inside them.
bool hayVariosMiembros(const json::object& datos) { return lista(datos, "titulares").size() > 1; }

std::string primerTitular(const json::object& datos) {
  const auto& ts = lista(datos, "titulares");
  if (ts.empty() || !ts[0].is_object()) return {};
  return std::string(texto(ts[0].get_object(), "nombre"));
}

FormTitular hidratarFormTitular(const json::object& t) {
  std::string color(texto(t, "color"));
  if (color.empty()) color = std::string(modelo::PALETA_TITULARES[0]);
  return {std::string(texto(t, "nombre")), color};
}

int movimientosDeTitular(const json::object& datos, std::string_view nombre) {
  int n = 0;
  for (const auto& v : lista(datos, "movimientos"))
    if (v.is_object() && texto(v.get_object(), "titular") == nombre) ++n;
  return n;
}

int deudasDeTitular(const json::object& datos, std::string_view nombre) {
  int n = 0;
  for (const auto& v : lista(datos, "deudas"))
    if (v.is_object() && texto(v.get_object(), "titular") == nombre) ++n;
  return n;
}

bool crearTitular(modelo::Aplicacion& app, const FormTitular& form) {
  auto& datos = app.datos();
  // The trimmed name is the one checked and stored, so a form with nothing but blanks counts as
  // empty.
  const std::string nombre = modelo::recortar(form.nombre);
  if (nombre.empty()) {
    app.dialogos().aviso("⚠ Completá el nombre");
    return false;
  }
  if (!modelo::revisarLargo(app.dialogos(), nombre, modelo::ClaseTexto::nombre)) return false;
  // References go by name: two members with one name could not be told apart.
  if (titularMismoNombre(datos, nombre)) {
    app.dialogos().aviso(AVISO_REPETIDO);
    return false;
  }
  // An invalid colour does not stop the creation; the member gets the first free palette colour.
  const std::string color = colorValido(form.color) ? form.color : colorLibre(datos);
  modelo::listaMut(datos, "titulares")
      .push_back(json::object{{"id", nuevoIdTitular(datos, app.reloj().ahoraMs())}, {"nombre", nombre}, {"color", color}});
  app.tocar(modelo::Cambio::editados({}));  // no movement changes
  app.guardar();
  return true;
}

bool editarTitular(modelo::Aplicacion& app, std::string_view id, const FormTitular& form) {
  auto& datos = app.datos();
  json::object* t = titularPorIdMut(datos, id);
  if (!t) {
    app.dialogos().aviso("⚠ Ese miembro ya no existe");
    return false;
  }
  // Copied before the record changes, because the old name is needed afterwards to find the
  // references. It also stands in when the form's name is empty.
  const std::string viejo(texto(*t, "nombre"));
  std::string nombre = modelo::recortar(form.nombre);
  if (nombre.empty()) nombre = viejo;
  if (!modelo::revisarLargo(app.dialogos(), nombre, modelo::ClaseTexto::nombre, viejo)) return false;
  // The member's own id is left out of the search, so changing "ana" to "Ana" is not taken for a
  // repeated name.
  if (nombre != viejo && titularMismoNombre(datos, nombre, id)) {
    app.dialogos().aviso(AVISO_REPETIDO);
    return false;
  }
  (*t)["nombre"] = nombre;
  if (colorValido(form.color)) (*t)["color"] = form.color;
  // Positions of the renamed movements, for `tocar` below; it stays empty when the name does not
  // change.
  std::vector<std::size_t> movs;
  if (nombre != viejo) {
    movs = reemplazarTitular(datos, "movimientos", viejo, nombre);
    reemplazarTitular(datos, "deudas", viejo, nombre);
    reemplazarTitular(datos, "cuentas", viejo, nombre, true);
    // A card's subtitle names its holder as "Titular {nombre} · …": only that
    // exact start changes ("Titular Yolanda" is not "Titular Yo").
    const std::string inicio = "Titular " + viejo + " ·";
    for (auto& v : modelo::listaMut(datos, "cuentas")) {
      if (!v.is_object() || texto(v.get_object(), "type") != "tarjeta") continue;
      auto* sub = v.get_object().if_contains("sub");
      if (!sub || !sub->is_string()) continue;
      std::string s(sub->get_string());
      // `rfind` from position 0 tests the start alone, and the text after the dot is kept:
      // renaming "Ana" to "Eva" turns "Titular Ana · Oro" into "Titular Eva · Oro".
      if (s.rfind(inicio, 0) == 0) *sub = "Titular " + nombre + " ·" + s.substr(inicio.size());
    }
    // This is held by name too, so without the update it would go on giving the old one.
    if (ultimoTitular(app) == viejo) recordarTitular(app, nombre);
  }
  app.tocar(modelo::Cambio::editados(std::move(movs)));
  app.guardar();
  return true;
}

bool borrarTitular(modelo::Aplicacion& app, std::string_view id) {
  auto& datos = app.datos();
  auto& ts = modelo::listaMut(datos, "titulares");
  // The list's size means not found, as no position can equal it.
  std::size_t pos = ts.size();
  for (std::size_t i = 0; i < ts.size(); ++i)
    if (ts[i].is_object() && texto(ts[i].get_object(), "id") == id) pos = i;
  if (pos == ts.size()) {
    app.dialogos().aviso("⚠ Ese miembro ya no existe");
    return false;
  }
  if (ts.size() <= 1) {
    app.dialogos().alerta("Tiene que quedar al menos un miembro. Renombralo en vez de borrarlo.");
    return false;
  }
  const std::string nombre(texto(ts[pos].get_object(), "nombre"));
  // The heir is the first other member in stored order: deleting the first of three hands its
  // records to the second, deleting the third hands them to the first.
  std::string heredero;
  for (std::size_t i = 0; i < ts.size(); ++i)
    if (i != pos && ts[i].is_object()) {
      heredero = std::string(texto(ts[i].get_object(), "nombre"));
      break;
    }
  const int n = movimientosDeTitular(datos, nombre) + deudasDeTitular(datos, nombre);
  std::string pregunta = "¿Eliminar a \"" + nombre + "\"?";
  // The heir is mentioned when there is something to hand over; with no movements or debts the
  // question stays short.
  if (n > 0) pregunta += " Sus " + std::to_string(n) + " movimiento/deuda pasan a \"" + heredero + "\".";
  modelo::OpcionesConfirmar op;
  op.ok = "Eliminar";
  op.peligro = true;
  if (!app.dialogos().confirmar(pregunta, op)) return false;
  // The list may have changed while the question was open: find it again.
  auto& ahora = modelo::listaMut(datos, "titulares");
  for (auto it = ahora.begin(); it != ahora.end(); ++it) {
    if (it->is_object() && texto(it->get_object(), "id") == id) {
      ahora.erase(it);
      break;
    }
  }
  // Works with the name copied before the question, since the member's record has been erased by
  // now.
  std::vector<std::size_t> movs = reemplazarTitular(datos, "movimientos", nombre, heredero);
  reemplazarTitular(datos, "deudas", nombre, heredero);
  app.tocar(modelo::Cambio::editados(std::move(movs)));
  app.guardar();
  app.dialogos().aviso("✓ \"" + nombre + "\" eliminado");
  return true;
}

}  // namespace cofrelia::motores
