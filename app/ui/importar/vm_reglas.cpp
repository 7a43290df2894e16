/*
 * Builds the screen that lists the learned rules and carries out the edits made there on the
 * stored list "reglasAprendidas". The page knows a rule by its index in that list, sent as "pos"
 * in each row and handed back to save or delete. Both changes take the same path: find the rule,
 * refuse with a notice if something is wrong, alter the data in place, call tocar and guardar,
 * send the change event and report. The registered operations answer with a freshly built view
 * even after a refusal, so the page gets positions that match the list as it now stands.
 */
#include "app/ui/importar/vm_reglas.h"

#include <algorithm>

#include "app/import/importacion_pdf.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/limites_texto.h"
#include "app/model/reloj.h"
#include "app/model/texto.h"

namespace cofrelia::ui {

namespace {

// Gives null when pos is past the end or the entry is not an object; both callers turn that into
// the same notice. The pointer looks into the stored array itself, so writes through it change the
// data, and it stops being valid once entries are added or erased.
json::object* reglaEn(modelo::Aplicacion& app, std::size_t pos) {
  json::array& reglas = modelo::listaMut(app.datos(), "reglasAprendidas");
  if (pos >= reglas.size() || !reglas[pos].is_object()) return nullptr;
  return &reglas[pos].get_object();
}

void avisarCambio(modelo::Aplicacion& app) {
  app.dialogos().evento("cambio", json::object{{"vistas", json::array{"reglasimport"}}});
}

}  // namespace

json::object vistaReglasImport(const modelo::Aplicacion& app) {
  const json::object& datos = app.datos();
  json::array tipos;
  for (const auto& t : importacion::tiposFila()) tipos.push_back(json::object{{"valor", t.valor}, {"etiqueta", t.etiqueta}});
  // The first option has an empty value, so a rule can be left without a category.
  json::array categorias{json::object{{"valor", ""}, {"etiqueta", "— ninguna —"}}};
  std::vector<std::string> nombres;
  for (const auto& c : modelo::lista(datos, "categorias"))
    if (c.is_object() && !modelo::flag(c.get_object(), "especial"))
      nombres.emplace_back(modelo::texto(c.get_object(), "name"));
  // These two names are offered even when the data has no such category; the search keeps them
  // from being listed twice when it does.
  for (const char* extra : {"Cargos bancarios", "Impuestos"})
    if (std::find(nombres.begin(), nombres.end(), extra) == nombres.end()) nombres.emplace_back(extra);
  for (const auto& n : nombres) categorias.push_back(json::object{{"valor", n}, {"etiqueta", n}});

  const json::array& reglas = modelo::lista(datos, "reglasAprendidas");
  // Indexes are sorted instead of rules, because each row must carry its place in the stored list.
  // With uses 2, 9, 2 the rows come out with pos 1, 0, 2: the stable sort leaves equal counts in
  // stored order. Entries that are not objects are dropped first, which lets the comparison and
  // the row loop call get_object without a check.
  std::vector<std::size_t> orden;
  for (std::size_t i = 0; i < reglas.size(); ++i)
    if (reglas[i].is_object()) orden.push_back(i);
  std::stable_sort(orden.begin(), orden.end(), [&](std::size_t a, std::size_t b) {
    return modelo::num(reglas[a].get_object(), "usos") > modelo::num(reglas[b].get_object(), "usos");
  });
  json::array filas;
  for (std::size_t i : orden) {
    const json::object& r = reglas[i].get_object();
    filas.push_back(json::object{{"pos", i},
                                 {"concepto", modelo::texto(r, "concepto")},
                                 {"tipo", modelo::texto(r, "tipo")},
                                 {"categoria", modelo::texto(r, "categoria")},
                                 {"usos", static_cast<long>(modelo::num(r, "usos"))}});
  }
  return json::object{
      {"titulo", "Reglas aprendidas"},
      {"subtitulo",
       "La app guarda automáticamente cómo clasificás cada consumo cuando importás un PDF. Si el mismo concepto "
       "aparece en otra tarjeta, ya viene pre-completado. Las reglas son globales — sirven para todas tus tarjetas."},
      {"vacio", json::object{{"titulo", "Todavía no aprendí ninguna regla."},
                             {"texto", "Cuando importes un resumen y clasifiques los consumos por tipo y categoría, "
                                       "voy a recordarlos para próximas importaciones."}}},
      {"columnas", json::array{"Concepto", "Tipo", "Categoría", "Usos", "Acciones"}},
      {"tipos", std::move(tipos)},
      {"categorias", std::move(categorias)},
      {"guardar", "Guardar"},
      {"borrar", "Borrar"},
      {"filas", std::move(filas)},
      {"tip", TextoRico()
                  .t("💡 Tip: la próxima vez que importes un PDF de cualquier tarjeta, los consumos cuyo concepto "
                     "matchee con alguna de estas reglas van a venir pre-clasificados con su tipo y categoría. Es "
                     "match por inclusión: si tu regla dice ")
                  .b("CLUB MUNI")
                  .t(" y el PDF dice ")
                  .b("CLUB MUNI 0035503")
                  .t(", igual matchea.")
                  .aJson()},
  };
}

// The checks all come before the first write, so a refused edit leaves the rule as it was.
bool guardarReglaImport(modelo::Aplicacion& app, std::size_t pos, const std::string& concepto,
                        const std::string& tipo, const std::string& categoria) {
  json::object* r = reglaEn(app, pos);
  if (!r) {
    app.dialogos().aviso("No encontré esa regla.");
    return false;
  }
  std::string limpio = modelo::recortar(concepto);
  if (limpio.empty()) {
    app.dialogos().aviso("El concepto no puede estar vacío");
    return false;
  }
  if (!modelo::revisarLargo(app.dialogos(), limpio, modelo::ClaseTexto::descripcion, modelo::texto(*r, "concepto")) ||
      !modelo::revisarLargo(app.dialogos(), categoria, modelo::ClaseTexto::nombre, modelo::texto(*r, "categoria")))
    return false;
  // A subcategory belongs to its category: a new category leaves it empty.
  if (modelo::texto(*r, "categoria") != categoria) (*r)["subcategoria"] = "";
  (*r)["concepto"] = limpio;
  (*r)["tipo"] = tipo;
  (*r)["categoria"] = categoria;
  (*r)["actualizada"] = modelo::marcaDeTiempoISO(app.reloj().ahoraMs());
  // The event goes out even when saving fails, because the rule in memory has changed by then;
  // only the success notice waits for ok.
  app.tocar();
  bool ok = app.guardar();
  avisarCambio(app);
  if (ok) app.dialogos().aviso("✓ Regla actualizada");
  return ok;
}

bool borrarReglaImport(modelo::Aplicacion& app, std::size_t pos) {
  json::object* r = reglaEn(app, pos);
  if (!r) {
    app.dialogos().aviso("No encontré esa regla.");
    return false;
  }
  TextoRico t;
  t.t("¿Eliminar la regla para ")
      .b("\"" + std::string(modelo::texto(*r, "concepto")) + "\"")
      .t("? La próxima vez que aparezca, lo vas a tener que clasificar manualmente.");
  modelo::OpcionesConfirmar op;
  op.titulo = "Eliminar regla";
  op.peligro = true;
  if (!app.dialogos().confirmar(t, op)) return false;
  // The list is looked up afresh after the question and pos is bounded again, since erase needs an
  // iterator inside the array.
  json::array& reglas = modelo::listaMut(app.datos(), "reglasAprendidas");
  if (pos >= reglas.size()) return false;
  // Every later rule moves down one place: once pos 2 is gone, the rule that was at 3 answers to
  // 2, and positions from an earlier view no longer hold.
  reglas.erase(reglas.begin() + static_cast<long>(pos));
  app.tocar();
  bool ok = app.guardar();
  avisarCambio(app);
  if (ok) app.dialogos().aviso("Regla eliminada");
  return ok;
}

// The handlers keep a reference to app, so app must live as long as they can be called.
void registrarOperacionesReglas(Api& api, modelo::Aplicacion& app) {
  api.registrar("vistaReglasImport", [&app](const json::object&) -> json::value { return vistaReglasImport(app); });
  auto posDe = [](const json::object& a, const char* op) {
    double p = argNumero(a, "pos", op);
    // Written as !(p >= 0) so that NaN is refused along with the negatives. The upper bound keeps
    // out infinity and values for which the cast would be undefined. A fraction is cut off, so 2.7
    // addresses rule 2, and a position past the end of the list gets through here and is caught by
    // reglaEn.
    if (!(p >= 0) || p > 1e9) throw ErrorOperacion(std::string("Argumento inválido en ") + op + ": \"pos\".");
    return static_cast<std::size_t>(p);
  };
  api.registrar("guardarReglaImport", [&app, posDe](const json::object& a) -> json::value {
    guardarReglaImport(app, posDe(a, "guardarReglaImport"), argTexto(a, "concepto", "guardarReglaImport"),
                       argTexto(a, "tipo", "guardarReglaImport"),
                       argTextoOpcional(a, "categoria", "guardarReglaImport"));
    return vistaReglasImport(app);
  });
  api.registrar("borrarReglaImport", [&app, posDe](const json::object& a) -> json::value {
    borrarReglaImport(app, posDe(a, "borrarReglaImport"));
    return vistaReglasImport(app);
  });
}

}  // namespace cofrelia::ui
