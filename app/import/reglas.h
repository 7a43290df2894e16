#pragma once
// Learned classification rules: whatever the user chose for an imported row
// (type, category, subcategory, asset) is remembered under its description
// and proposed again when any card's statement shows a description that
// contains it. Also the category search field of the preview and the cards
// views ("Categoría › Sub").
#include <boost/json.hpp>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cofrelia::importacion {

namespace json = boost::json;

// Lower case, accents removed, every run of characters other than a–z and
// 0–9 one blank, trimmed: "AUTOPISTAS DEL SOL" and "Autopistas del sol" meet.
std::string _normConceptoRegla(std::string_view s);

// The rules with their descriptions normalised once, for many lookups.
class ReglasNormalizadas {
 public:
  explicit ReglasNormalizadas(const json::object& appData);
  // The rule for a description: the longest normalised rule contained in the
  // normalised description; ties to more `usos`, then to the first. Null when none.
  const json::object* buscar(std::string_view concepto) const;

 private:
  struct Entrada {
    std::string norm;
    const json::object* regla;
  };
  std::vector<Entrada> entradas_;
};

const json::object* buscarReglaAprendida(const json::object& appData, std::string_view concepto);

// Updates the rule whose normalised description equals this one (`usos` + 1)
// or appends a new one. Nothing when the description or the type is missing.
// Does not save.
void registrarReglaAprendida(json::object& appData, std::string_view concepto, std::string_view tipo,
                             std::string_view categoria, std::string_view subcategoria, std::string_view activo,
                             std::int64_t ahoraMs);

// Positions of the rules by normalised description (the first of each), for
// registering a whole import's rows without normalising every rule per row.
// Valid while rules are only appended through it.
struct IndiceReglas {
  explicit IndiceReglas(const json::object& appData);
  std::unordered_map<std::string, std::size_t> posicion;
};
void registrarReglaAprendida(json::object& appData, IndiceReglas& indice, std::string_view concepto,
                             std::string_view tipo, std::string_view categoria, std::string_view subcategoria,
                             std::string_view activo, std::int64_t ahoraMs);

// Every category (Spanish order), each followed by its "{categoría} › {sub}"
// entries; "Cargos bancarios" and "Impuestos" appended when missing.
std::vector<std::string> opcionesCatSub(const json::object& appData);

struct CatSub {
  std::string categoria;
  std::string subcategoria;
};
// The category and subcategory a search field's text names (stored names
// when they match, Spanish comparison ignoring case and accents).
CatSub parseCatSub(const json::object& appData, std::string_view txt);

}  // namespace cofrelia::importacion
