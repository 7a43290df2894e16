/*
 * Computes the members list with its texts ready to draw. It first tallies movements and debts by
 * member name, then makes one row per member by looking that name up in both tallies. Records are
 * tied to members by name, not by id, so a record whose name matches no member is counted in no
 * row.
 */
#include "app/ui/miembros/vm_miembros.h"

#include <string>
#include <unordered_map>

#include "app/engines/titulares.h"
#include "app/model/documento.h"
#include "app/ui/puerto.h"

namespace cofrelia::ui {

namespace {

// Only 1 takes the singular, so zero reads "0 movimientos".
std::string contar(int n, const char* uno, const char* varios) {
  return std::to_string(n) + " " + (n == 1 ? uno : varios);
}

// How many records of a list name each member (one pass, not one per member).
std::unordered_map<std::string, int> porTitular(const json::object& datos, std::string_view coleccion) {
  std::unordered_map<std::string, int> r;
  // A name seen for the first time starts at zero, as operator[] creates the entry. The key is an
  // owned string, so the tally does not point into the document.
  for (const auto& v : modelo::lista(datos, coleccion))
    if (v.is_object()) ++r[std::string(modelo::texto(v.get_object(), "titular"))];
  return r;
}

}  // namespace

json::object vistaMiembros(const json::object& datos) {
  const auto movs = porTitular(datos, "movimientos");
  const auto deudas = porTitular(datos, "deudas");
  json::array filas;
  for (const auto& v : modelo::lista(datos, "titulares")) {
    if (!v.is_object()) continue;
    const auto& t = v.get_object();
    const std::string nombre(modelo::texto(t, "nombre"));
    auto cuenta = [&nombre](const std::unordered_map<std::string, int>& m) {
      auto it = m.find(nombre);
      // find is used because a member without records has no entry, and that counts as zero.
      return it == m.end() ? 0 : it->second;
    };
    std::string meta = contar(cuenta(movs), "movimiento", "movimientos");
    // Debts are mentioned only when there are some, while movements always appear: "0
    // movimientos", or "3 movimientos · 1 deuda".
    if (int d = cuenta(deudas); d > 0) meta += " · " + contar(d, "deuda", "deudas");
    // A member without a stored colour gets the COLOR_TENUE fallback in the row; the document is
    // left as it is.
    std::string color(modelo::texto(t, "color"));
    filas.push_back(json::object{{"id", modelo::texto(t, "id")},
                                 {"nombre", nombre},
                                 {"color", color.empty() ? std::string(motores::COLOR_TENUE) : color},
                                 {"iniciales", motores::inicialesTitular(nombre)},
                                 {"meta", meta}});
  }
  // Counts the rows built, so entries that are not objects stay out of the subtitle. It must be
  // taken before filas is moved into the answer.
  const int n = static_cast<int>(filas.size());
  TextoRico nota;
  nota.t("ⓘ Sumá un segundo miembro (pareja, hijo) para que cada gasto, ingreso y deuda pueda atribuirse a quién "
         "corresponde. Con dos o más miembros aparece la vista ")
      .b("Familia")
      .t(" con la distribución de ingresos y egresos.");
  return json::object{
      {"titulo", "Miembros de la familia"},
      {"subtitulo", contar(n, "miembro", "miembros") + " · usados para repartir ingresos y egresos"},
      {"botonNuevo", "Nuevo miembro"},
      {"filas", std::move(filas)},
      {"nota", nota.aJson()},
  };
}

}  // namespace cofrelia::ui
