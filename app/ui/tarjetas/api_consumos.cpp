/*
 * Serves the editor that classifies a card's consumptions: it answers the view and changes one
 * stored movement at a time. Both changes take the same path: movimientoMut finds the movement and
 * its position, the fields are written in place, and guardarYAvisar uses that position to announce
 * the edit before saving. clasificarConsumo also records the choice as a learned rule before that
 * save, so movement and rule are stored together.
 */
#include "app/ui/tarjetas/api_consumos.h"

#include "app/import/reglas.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/ui/tarjetas/vm_tarjetas.h"

namespace cofrelia::ui {

namespace json = boost::json;

namespace {

using modelo::texto;

// The stored movement with that id and its position; null after telling the
// user when there is none.
json::object* movimientoMut(modelo::Aplicacion& app, std::string_view id, std::size_t& pos) {
  // The pointer looks into this list and `pos` is the index in it, so no movement may be added or
  // removed before guardarYAvisar has used the position.
  json::array& movs = modelo::listaMut(app.datos(), "movimientos");
  for (pos = 0; pos < movs.size(); ++pos)
    if (movs[pos].is_object() && texto(movs[pos].get_object(), "id") == id) return &movs[pos].get_object();
  app.dialogos().aviso("⚠ Ese movimiento ya no existe");
  return nullptr;
}

// Tells the followers, saves and, when the save reached the disk, tells the user.
void guardarYAvisar(modelo::Aplicacion& app, std::size_t pos, const std::string& aviso) {
  app.tocar({modelo::Cambio::Clase::movimientoEditado, pos});
  // The result of the save decides only the notice; the callers answer true once the movement was
  // found.
  if (app.guardar()) app.dialogos().aviso(aviso);
}

// The learned rule whose normalised description equals this one's, or null.
const json::object* reglaExacta(const json::object& datos, std::string_view concepto) {
  const std::string clave = importacion::_normConceptoRegla(concepto);
  // Without this exit, a description that normalises to nothing would match a rule whose own
  // description does too.
  if (clave.empty()) return nullptr;
  for (const json::value& r : modelo::lista(datos, "reglasAprendidas"))
    if (r.is_object() && importacion::_normConceptoRegla(texto(r.get_object(), "concepto")) == clave)
      return &r.get_object();
  return nullptr;
}

// The first `n` characters (code points) of a text.
std::string recortarA(std::string_view s, std::size_t n) {
  std::size_t i = 0, cuenta = 0;
  while (i < s.size() && cuenta < n) {
    // Takes the lead byte, then the UTF-8 continuation bytes (10xxxxxx) after it, so no character
    // is cut in half: two characters of "año" are three bytes, "añ".
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    ++cuenta;
  }
  return std::string(s.substr(0, i));
}

}  // namespace

bool clasificarConsumo(modelo::Aplicacion& app, std::string_view id, std::string_view textoCampo) {
  std::size_t pos = 0;
  json::object* m = movimientoMut(app, id, pos);
  if (!m) return false;
  importacion::CatSub cs = importacion::parseCatSub(app.datos(), textoCampo);
  const std::string categoria = cs.categoria.empty() ? "Sin asignar" : cs.categoria;
  (*m)["categoria"] = categoria;
  (*m)["subcategoria"] = cs.subcategoria;
  // Copied out because the rule and the notice need the text after the document changes again; `m`
  // is not used past this line.
  const std::string concepto(texto(*m, "concepto"));
  std::string tipo = "compra", activo;
  // The type and asset are copied before registering, which receives the very document `r` points
  // into. A rule stored without a type counts as "compra".
  if (const json::object* r = reglaExacta(app.datos(), concepto)) {
    tipo = std::string(texto(*r, "tipo"));
    activo = std::string(texto(*r, "activo"));
    if (tipo.empty()) tipo = "compra";
  }
  importacion::registrarReglaAprendida(app.datos(), concepto, tipo, categoria, cs.subcategoria, activo,
                                       app.reloj().ahoraMs());
  guardarYAvisar(app, pos, "✓ " + recortarA(concepto, 30) + ": " + categoria +
                              (cs.subcategoria.empty() ? "" : " › " + cs.subcategoria));
  return true;
}

bool asignarBienConsumo(modelo::Aplicacion& app, std::string_view id, std::string_view activo) {
  std::size_t pos = 0;
  json::object* m = movimientoMut(app, id, pos);
  if (!m) return false;
  (*m)["activo"] = activo;
  guardarYAvisar(app, pos,
                 activo.empty() ? std::string("✓ Bien quitado") : "✓ Asignado al bien \"" + std::string(activo) + "\"");
  return true;
}

void registrarOperacionesConsumos(Api& api, modelo::Aplicacion& app) {
  api.registrar("vistaConsumosEditor", [&app](const json::object& a) -> json::value {
    json::value v = vistaConsumosEditor(app, argTexto(a, "id", "vistaConsumosEditor"));
    // A null view becomes an error, so the page gets a message instead of an empty editor.
    if (v.is_null()) throw ErrorOperacion("⚠ Esa tarjeta ya no existe");
    return v;
  });
  api.registrar("clasificarConsumo", [&app](const json::object& a) -> json::value {
    const char* op = "clasificarConsumo";
    // "ok" is false only when no movement has that id; the user has then already been told.
    return json::object{{"ok", clasificarConsumo(app, argTexto(a, "id", op), argTextoOpcional(a, "texto", op))}};
  });
  api.registrar("asignarBienConsumo", [&app](const json::object& a) -> json::value {
    const char* op = "asignarBienConsumo";
    return json::object{{"ok", asignarBienConsumo(app, argTexto(a, "id", op), argTextoOpcional(a, "activo", op))}};
  });
}

}  // namespace cofrelia::ui
