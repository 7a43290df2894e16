/*
 * Remembers how a concept was classified so that similar texts can be classified alike, and
 * converts between category names and "category › subcategory" text. Registering, indexing and
 * searching all compare concepts through _normConceptoRegla, so changing it changes which rules
 * meet. Searching keeps pointers to the rules while registering keeps positions, so a
 * ReglasNormalizadas must be rebuilt after a rule is added, whereas an IndiceReglas can serve a
 * whole run of registrations.
 */
#include "app/import/reglas.h"

#include <algorithm>

#include "app/model/documento.h"
#include "app/model/reloj.h"
#include "app/model/texto.h"

namespace cofrelia::importacion {

namespace {

std::string aTexto(std::string_view s) { return std::string(s); }

// Empty pieces are dropped, so "Comida › › Pan" gives two parts and "› Comida" one. The separator
// takes several bytes in UTF-8, hence the advance by its size.
std::vector<std::string> partes(std::string_view txt) {
  std::vector<std::string> r;
  const std::string_view sep = "›";
  std::size_t i = 0;
  while (true) {
    std::size_t p = txt.find(sep, i);
    std::string t = modelo::recortar(txt.substr(i, p == std::string_view::npos ? std::string_view::npos : p - i));
    if (!t.empty()) r.push_back(std::move(t));
    if (p == std::string_view::npos) break;
    i = p + sep.size();
  }
  return r;
}

bool iguales(std::string_view a, std::string_view b) { return modelo::compararEspanol(a, b) == 0; }

}  // namespace

// Lower-cases, folds accents and turns each run of other characters into one blank, with none at
// either end: "SUPER *NORTE-12 " becomes "super norte 12". Pure ASCII skips the folding because
// the loop lower-cases A to Z itself.
std::string _normConceptoRegla(std::string_view s) {
  bool ascii = true;
  for (char c : s) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  std::string plegado = ascii ? aTexto(s) : modelo::sinAcentos(modelo::minusculas(s));
  std::string r;
  r.reserve(plegado.size());
  bool blanco = false;
  for (char c : plegado) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      if (blanco && !r.empty()) r.push_back(' ');
      blanco = false;
      r.push_back(c);
    } else {
      blanco = true;
    }
  }
  return r;
}

// Stores pointers into `appData`, which must outlive this object. Rules that normalise to nothing
// are left out, since an empty text would be found inside every concept.
ReglasNormalizadas::ReglasNormalizadas(const json::object& appData) {
  for (const auto& v : modelo::lista(appData, "reglasAprendidas")) {
    if (!v.is_object()) continue;
    std::string n = _normConceptoRegla(modelo::texto(v.get_object(), "concepto"));
    if (!n.empty()) entradas_.push_back({std::move(n), &v.get_object()});
  }
}

// A rule matches when its text appears anywhere in the concept. The longest match wins, so "super
// norte" beats "super" for "super norte 12"; at equal length more uses win, and after that the
// earlier rule stays.
const json::object* ReglasNormalizadas::buscar(std::string_view concepto) const {
  std::string n = _normConceptoRegla(concepto);
  if (n.empty()) return nullptr;
  const Entrada* mejor = nullptr;
  for (const auto& e : entradas_) {
    if (n.find(e.norm) == std::string::npos) continue;
    if (!mejor || e.norm.size() > mejor->norm.size() ||
        (e.norm.size() == mejor->norm.size() && modelo::num(*e.regla, "usos") > modelo::num(*mejor->regla, "usos")))
      mejor = &e;
  }
  return mejor ? mejor->regla : nullptr;
}

const json::object* buscarReglaAprendida(const json::object& appData, std::string_view concepto) {
  return ReglasNormalizadas(appData).buscar(concepto);
}

// Positions survive the array growing, but not removals or reordering. For repeated concepts the
// first rule keeps the entry.
IndiceReglas::IndiceReglas(const json::object& appData) {
  const json::array& reglas = modelo::lista(appData, "reglasAprendidas");
  for (std::size_t i = 0; i < reglas.size(); ++i)
    if (reglas[i].is_object()) posicion.emplace(_normConceptoRegla(modelo::texto(reglas[i].get_object(), "concepto")), i);
}

// Requires the same normalised concept, unlike the containment used in searching. An existing rule
// takes the new classification and one more use, and keeps its wording and creation date.
void registrarReglaAprendida(json::object& appData, IndiceReglas& indice, std::string_view concepto,
                             std::string_view tipo, std::string_view categoria, std::string_view subcategoria,
                             std::string_view activo, std::int64_t ahoraMs) {
  std::string limpio = modelo::recortar(concepto);
  std::string n = _normConceptoRegla(limpio);
  if (limpio.empty() || tipo.empty() || n.empty()) return;
  const std::string ahora = modelo::marcaDeTiempoISO(ahoraMs);
  json::array& reglas = modelo::listaMut(appData, "reglasAprendidas");
  if (auto it = indice.posicion.find(n); it != indice.posicion.end() && it->second < reglas.size() &&
                                         reglas[it->second].is_object()) {
    json::object& r = reglas[it->second].get_object();
    r["tipo"] = tipo;
    r["categoria"] = categoria;
    r["subcategoria"] = subcategoria;
    r["activo"] = activo;
    r["usos"] = modelo::valorNumero(modelo::num(r, "usos") + 1);
    r["actualizada"] = ahora;
    return;
  }
  reglas.push_back(json::object{{"concepto", limpio},     {"tipo", tipo},   {"categoria", categoria},
                                {"subcategoria", subcategoria}, {"activo", activo}, {"usos", 1},
                                {"creada", ahora},        {"actualizada", ahora}});
  // Indexes the new rule at once, so a repeat of the concept in the same run updates it instead of
  // adding another.
  indice.posicion.emplace(n, reglas.size() - 1);
}

void registrarReglaAprendida(json::object& appData, std::string_view concepto, std::string_view tipo,
                             std::string_view categoria, std::string_view subcategoria, std::string_view activo,
                             std::int64_t ahoraMs) {
  IndiceReglas indice(appData);
  registrarReglaAprendida(appData, indice, concepto, tipo, categoria, subcategoria, activo, ahoraMs);
}

// Each category is followed by its own subcategories, in the form parseCatSub reads back.
std::vector<std::string> opcionesCatSub(const json::object& appData) {
  struct Cat {
    std::string nombre;
    std::vector<std::string> subs;
  };
  std::vector<Cat> cats;
  for (const auto& v : modelo::lista(appData, "categorias")) {
    if (!v.is_object()) continue;
    Cat c{std::string(modelo::texto(v.get_object(), "name")), {}};
    for (const auto& s : modelo::lista(v.get_object(), "subcategorias"))
      if (s.is_string()) c.subs.emplace_back(s.get_string());
    modelo::ordenarEspanol(c.subs);
    cats.push_back(std::move(c));
  }
  std::stable_sort(cats.begin(), cats.end(),
                   [](const Cat& a, const Cat& b) { return modelo::compararEspanol(a.nombre, b.nombre) < 0; });
  std::vector<std::string> r;
  for (const auto& c : cats) {
    r.push_back(c.nombre);
    for (const auto& s : c.subs) r.push_back(c.nombre + " › " + s);
  }
  // Added after the sorted list, unless a category already has exactly that name.
  for (const char* extra : {"Cargos bancarios", "Impuestos"})
    if (std::find(r.begin(), r.end(), extra) == r.end()) r.emplace_back(extra);
  return r;
}

// Known names come back in their stored spelling and unknown ones as typed. With two or more
// parts, those after the second are ignored.
CatSub parseCatSub(const json::object& appData, std::string_view txt) {
  std::vector<std::string> p = partes(txt);
  if (p.empty()) return {};
  const json::array& cats = modelo::lista(appData, "categorias");
  auto categoria = [&](std::string_view nombre) -> const json::object* {
    for (const auto& v : cats)
      if (v.is_object() && iguales(modelo::texto(v.get_object(), "name"), nombre)) return &v.get_object();
    return nullptr;
  };
  auto sub = [&](const json::object& c, std::string_view nombre) -> std::string {
    for (const auto& s : modelo::lista(c, "subcategorias"))
      if (s.is_string() && iguales(s.get_string(), nombre)) return std::string(s.get_string());
    return {};
  };
  if (p.size() >= 2) {
    if (const json::object* c = categoria(p[0])) {
      std::string s = sub(*c, p[1]);
      return {std::string(modelo::texto(*c, "name")), s.empty() ? p[1] : s};
    }
    return {p[0], p[1]};
  }
  if (const json::object* c = categoria(p[0])) return {std::string(modelo::texto(*c, "name")), {}};
  // A lone name that is no category may be a subcategory, but is accepted only if exactly one
  // category has it. If two share it, the text is returned as a category name.
  const json::object* unica = nullptr;
  std::string subUnica;
  int n = 0;
  for (const auto& v : cats) {
    if (!v.is_object()) continue;
    std::string s = sub(v.get_object(), p[0]);
    if (s.empty()) continue;
    ++n;
    unica = &v.get_object();
    subUnica = s;
  }
  if (n == 1) return {std::string(modelo::texto(*unica, "name")), subUnica};
  return {p[0], {}};
}

}  // namespace cofrelia::importacion
