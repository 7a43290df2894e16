/*
 * Connects the members view, its form and the family view to the engines through named operations.
 * Creating, editing and deleting all answer through respuesta, so the page gets the outcome and a
 * fresh list in one call. The other operations only read: views, the form state of one member, and
 * the choices for names and colours. The application is captured by reference and must outlive the
 * table.
 */
#include "app/ui/miembros/api_titulares.h"

#include "app/engines/titulares.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/semillas.h"
#include "app/ui/familia/vm_familia.h"
#include "app/ui/miembros/vm_miembros.h"

namespace cofrelia::ui {

namespace json = boost::json;

namespace {

motores::FormTitular formDe(const json::object& a, std::string_view op) {
  return {argTextoOpcional(a, "nombre", op), argTextoOpcional(a, "color", op)};
}

// What every maintenance operation answers: whether it went through (the
// page closes the form only then) and the list to draw.
json::value respuesta(bool ok, const modelo::Aplicacion& app) {
  // The change runs while the caller's arguments are evaluated, before this body, so the list
  // drawn here already shows it.
  return json::object{{"ok", ok}, {"vista", vistaMiembros(app.datos())}};
}

}  // namespace

void registrarOperacionesTitulares(Api& api, modelo::Aplicacion& app) {
  api.registrar("vistaMiembros", [&app](const json::object&) -> json::value { return vistaMiembros(app.datos()); });
  api.registrar("vistaFamilia", [&app](const json::object&) -> json::value { return vistaFamilia(app); });
  api.registrar("crearTitular", [&app](const json::object& a) {
    return respuesta(motores::crearTitular(app, formDe(a, "crearTitular")), app);
  });
  api.registrar("editarTitular", [&app](const json::object& a) {
    const auto id = argTexto(a, "id", "editarTitular");
    return respuesta(motores::editarTitular(app, id, formDe(a, "editarTitular")), app);
  });
  api.registrar("borrarTitular", [&app](const json::object& a) {
    return respuesta(motores::borrarTitular(app, argTexto(a, "id", "borrarTitular")), app);
  });
  api.registrar("hidratarFormTitular", [&app](const json::object& a) -> json::value {
    const auto id = argTexto(a, "id", "hidratarFormTitular");
    for (const auto& v : modelo::lista(app.datos(), "titulares")) {
      // Entries that are not objects are skipped, and the first one with the id fills the form.
      if (!v.is_object() || modelo::texto(v.get_object(), "id") != id) continue;
      auto f = motores::hidratarFormTitular(v.get_object());
      return json::object{{"id", id}, {"nombre", f.nombre}, {"color", f.color}};
    }
    // Reached when no record has the id, for instance when the member was deleted while the page
    // still showed its row.
    throw ErrorOperacion("⚠ Ese miembro ya no existe");
  });
  api.registrar("optTitulares", [&app](const json::object&) -> json::value {
    json::array r;
    for (auto& n : motores::optTitulares(app.datos())) r.emplace_back(n);
    return r;
  });
  // Captures no application: the palette is a constant, the same for every document.
  api.registrar("paletaTitulares", [](const json::object&) -> json::value {
    json::array r;
    for (auto c : modelo::PALETA_TITULARES) r.emplace_back(c);
    return r;
  });
}

}  // namespace cofrelia::ui
