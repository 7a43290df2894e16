/*
 * Builds the special category's record and adds it to a document that has none; seed categories
 * take their display fields from the same helper.
 */
#include "app/model/sin_asignar.h"

#include "app/model/documento.h"

namespace cofrelia::modelo {

json::object categoriaSinAsignar() {
  json::object c{
      {"id", "sin-asignar"},
      {"icon", "⚖️"},
      {"name", "Sin asignar"},
      {"sub", "Ajustes pendientes de reasignar"},
      {"reglas", json::array()},
      {"subcategorias", json::array()},
      {"especial", true},
  };
  agregarRestosDeCategoria(c);
  return c;
}

void agregarRestosDeCategoria(json::object& c) {
  // The first pair names its type so that the braced ones after it need not; a key already present
  // is overwritten.
  for (auto& [k, v] : {std::pair<const char*, json::value>{"mes", "$0"}, {"pct", 0}, {"movs", 0}, {"prom", "$0"},
                       {"flag", false}, {"note", nullptr}, {"desglose", nullptr}})
    c[k] = v;
}

bool asegurarCategoriaSinAsignar(json::object& appData) {
  json::array& cats = listaMut(appData, "categorias");
  for (const json::value& v : cats) {
    if (!v.is_object()) continue;
    const json::object& c = v.get_object();
    // Either match is enough: a category named "Sin asignar" under another id also prevents a
    // second one.
    if (texto(c, "id") == "sin-asignar" || texto(c, "name") == "Sin asignar") return false;
  }
  cats.push_back(categoriaSinAsignar());
  return true;
}

}  // namespace cofrelia::modelo
