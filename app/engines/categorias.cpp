/*
 * Creates, edits and deletes categories and keeps the movements in step with them. A movement
 * refers to its category by name, not by id, so a rename rewrites movements and a deletion sends
 * them to "Sin asignar", except where another category still carries the name. The writing
 * functions follow one order: check, change the document, report the positions of the edited
 * movements through tocar, save, and announce the change to the views. The counts and sums at the
 * end read the movements directly.
 */
#include "app/engines/categorias.h"

#include <algorithm>
#include <set>

#include "app/engines/mes.h"
#include "app/engines/transferencias.h"
#include "app/model/aplicacion.h"
#include "app/model/limites_texto.h"
#include "app/model/documento.h"
#include "app/model/sin_asignar.h"
#include "app/model/texto.h"

namespace cofrelia::motores {

using modelo::lista;
using modelo::texto;

namespace {

// Serves both as the name written into movements that lose their category and as the name read for
// those that have none.
constexpr std::string_view SIN_ASIGNAR = "Sin asignar";

// Null when no category has the id. The pointer leads into the categorias array, so it must not be
// used after an entry is added or removed.
json::object* categoriaPorIdMut(json::object& datos, std::string_view id) {
  for (json::value& v : modelo::listaMut(datos, "categorias"))
    if (v.is_object() && texto(v.get_object(), "id") == id) return &v.get_object();
  return nullptr;
}

// Another category (not `id`) carrying `nombre`.
bool nombreCompartido(const json::object& datos, std::string_view nombre, std::string_view id) {
  for (const json::value& v : lista(datos, "categorias"))
    if (v.is_object() && texto(v.get_object(), "id") != id && texto(v.get_object(), "name") == nombre) return true;
  return false;
}

json::array aJson(const std::vector<std::string>& v) {
  json::array r;
  for (const auto& s : v) r.emplace_back(s);
  return r;
}

// Entries that are not strings are dropped, so the result can be shorter than the array.
std::vector<std::string> textos(const json::array& a) {
  std::vector<std::string> r;
  for (const json::value& v : a)
    if (v.is_string()) r.emplace_back(v.get_string());
  return r;
}

// An empty type reads as "Principal", giving "Principal · activa".
std::string subDe(std::string_view tipo) { return std::string(tipo.empty() ? "Principal" : tipo) + " · activa"; }

void avisarCambio(modelo::Aplicacion& app) {
  app.dialogos().evento("cambio", json::object{{"vistas", json::array{"categorias", "ajustes", "mes"}}});
}

// Moves the category's movements to "Sin asignar" (their subcategory stays)
// unless another category still carries its name.
// The positions of the movements it moved.
std::vector<std::size_t> moverASinAsignar(json::object& datos, const std::string& nombre, std::string_view id) {
  std::vector<std::size_t> movidos;
  // With a shared name the movements still have a category to belong to, so they stay. Under the
  // name "Sin asignar" they are already where they would go.
  if (nombre == SIN_ASIGNAR || nombreCompartido(datos, nombre, id)) return movidos;
  json::array& movs = modelo::listaMut(datos, "movimientos");
  // Movements are rewritten in place, none added or removed, so the positions collected here are
  // still right when tocar receives them.
  for (std::size_t i = 0; i < movs.size(); ++i)
    if (movs[i].is_object() && categoriaDeMovimiento(movs[i].get_object()) == nombre) {
      movs[i].get_object()["categoria"] = SIN_ASIGNAR;
      movidos.push_back(i);
    }
  return movidos;
}

void quitarCategoria(json::object& datos, std::string_view id) {
  // Entries behind the removed one shift down, so pointers taken from categoriaPorIdMut no longer
  // hold; callers copy the name beforehand.
  json::array& cats = modelo::listaMut(datos, "categorias");
  cats.erase(std::remove_if(cats.begin(), cats.end(),
                            [&](const json::value& v) { return v.is_object() && texto(v.get_object(), "id") == id; }),
             cats.end());
}

// The question asked before a deletion; `n` movements would move.
modelo::TextoRico preguntaBorrar(const std::string& nombre, long n, bool desdeAjustes) {
  // The plural ending serves both nouns in the question: "1 movimiento asignado", "3 movimientos
  // asignados".
  const std::string s = n == 1 ? "" : "s";
  if (n <= 0) return modelo::TextoRico("¿Eliminar la categoría \"" + nombre + "\"?");
  if (desdeAjustes)
    return modelo::TextoRico("La categoría \"" + nombre + "\" tiene " + std::to_string(n) + " movimiento" + s +
                             " asignado" + s + ". Si la borrás, esos movimientos quedarán en \"Sin asignar\". ¿Seguís?");
  return modelo::TextoRico("¿Eliminar la categoría \"" + nombre + "\"? Tiene " + std::to_string(n) + " movimiento" + s +
                           " asignado" + s + " que van a quedar sin categoría.");
}

// Both deletions once the category is known: asks, moves its movements to
// "Sin asignar" and removes it; from the form its budget entries go too.
bool borrarTrasPreguntar(modelo::Aplicacion& app, std::string_view id, const std::string& nombre,
                         const modelo::OpcionesConfirmar& op, bool desdeAjustes, const std::string& hecho) {
  json::object& datos = app.datos();
  // A shared name counts as 0, in line with moverASinAsignar, which moves nothing then; the user
  // gets the short question without a number.
  const long n = nombreCompartido(datos, nombre, id) ? 0 : movimientosDeCategoria(datos, nombre);
  // Nothing has been written up to here, so declining leaves the document as it was.
  if (!app.dialogos().confirmar(preguntaBorrar(nombre, n, desdeAjustes), op)) return false;
  std::vector<std::size_t> movidos = moverASinAsignar(datos, nombre, id);
  // `id` is read again below for the budgets, so it must not be a view into the category being
  // removed.
  quitarCategoria(datos, id);
  // The budgets are an object per month whose keys are category ids, so the id is erased from each
  // month in turn.
  if (json::value* p = datos.if_contains("presupuestos"); !desdeAjustes && p && p->is_object())
    for (auto& [mes, v] : p->get_object())
      if (v.is_object()) v.get_object().erase(id);
  modelo::asegurarCategoriaSinAsignar(datos);
  app.tocar(modelo::Cambio::editados(std::move(movidos)));
  app.guardar();
  avisarCambio(app);
  app.dialogos().aviso(hecho);
  return true;
}

// The name, each subcategory and the keywords within their bounds; an edit
// may keep the texts the category already had.
bool largosAdmitidos(modelo::Aplicacion& app, const FormCategoria& form, const json::object* guardada);

}  // namespace

// Keeps the first spelling and the order, comparing without regard to case: " Luz", "luz", "",
// "Gas" become "Luz", "Gas".
std::vector<std::string> limpiarSubcats(const std::vector<std::string>& entrada) {
  std::vector<std::string> r;
  std::set<std::string> vistas;
  for (const std::string& s : entrada) {
    std::string t = modelo::recortar(s);
    if (t.empty() || !vistas.insert(modelo::minusculas(t)).second) continue;
    r.push_back(std::move(t));
  }
  return r;
}

std::vector<std::string> reglasDeTexto(std::string_view texto) {
  std::vector<std::string> partes;
  std::size_t desde = 0;
  // The bound includes the end, where substr gives an empty part that limpiarSubcats drops. For
  // "a,b" the start goes 0, 2, 4, and 4 lies past the size of 3, which ends the loop.
  while (desde <= texto.size()) {
    std::size_t coma = texto.find(',', desde);
    if (coma == std::string_view::npos) coma = texto.size();
    partes.emplace_back(texto.substr(desde, coma - desde));
    desde = coma + 1;
  }
  return limpiarSubcats(partes);
}

// The counterpart of reglasDeTexto, and the text editarCategoria compares with the form to tell
// whether the field was touched. Parsing an untouched text again could alter the list: a stored
// keyword that itself holds a comma would come back as two.
std::string textoDeReglas(const json::object& categoria) {
  std::string r;
  for (const std::string& k : textos(lista(categoria, "reglas"))) r += (r.empty() ? "" : ", ") + k;
  return r;
}

// The view points into `m` or at the constant, so it must not be kept once the movement's category
// is rewritten.
std::string_view categoriaDeMovimiento(const json::object& m) {
  return modelo::conTexto(m, "categoria") ? texto(m, "categoria") : SIN_ASIGNAR;
}

// Income counts only as a balance adjustment, and card payments and transfers do not count; other
// types do, a missing one included.
bool cuentaEnCategoria(const json::object& m) {
  const std::string_view tipo = texto(m, "tipo");
  if (tipo == "Ingreso") return esAjusteSaldo(m);
  return tipo != "Pago de tarjeta" && tipo != "Transferencia";
}

long movimientosDeCategoria(const json::object& datos, std::string_view nombre) {
  long n = 0;
  // The comparison yields 0 or 1, so n grows by one per match. Movements without a category are
  // counted under "Sin asignar".
  for (const json::value& v : lista(datos, "movimientos"))
    n += v.is_object() && cuentaEnCategoria(v.get_object()) && categoriaDeMovimiento(v.get_object()) == nombre;
  return n;
}

namespace {

bool largosAdmitidos(modelo::Aplicacion& app, const FormCategoria& form, const json::object* guardada) {
  auto& d = app.dialogos();
  const std::string nombre = guardada ? std::string(texto(*guardada, "name")) : std::string();
  const std::string reglas = guardada ? textoDeReglas(*guardada) : std::string();
  // The subcategories already stored skip the length check, so a category with an overlong one can
  // still be edited; without a stored category the set is empty and each is checked.
  std::set<std::string, std::less<>> subs;
  if (guardada)
    for (const auto& s : textos(lista(*guardada, "subcategorias"))) subs.insert(s);
  if (!modelo::revisarLargo(d, modelo::recortar(form.nombre), modelo::ClaseTexto::nombre, nombre)) return false;
  for (const auto& s : form.subcategorias) {
    const std::string t = modelo::recortar(s);
    if (!subs.count(t) && !modelo::revisarLargo(d, t, modelo::ClaseTexto::nombre)) return false;
  }
  // The bound applies to the whole keyword field, not to single keywords.
  return modelo::revisarLargo(d, form.regla, modelo::ClaseTexto::descripcion, reglas);
}

}  // namespace

bool crearCategoria(modelo::Aplicacion& app, const FormCategoria& form, std::string* idNuevo) {
  json::object& datos = app.datos();
  const std::string nombre = modelo::recortar(form.nombre);
  if (nombre.empty()) {
    app.dialogos().aviso("⚠ Completá el nombre");
    return false;
  }
  if (!largosAdmitidos(app, form, nullptr)) return false;
  std::int64_t ms = app.reloj().ahoraMs();
  // The id comes from the clock and moves on by a millisecond while it is taken: if cat-1000
  // exists, cat-1001 is tried next.
  std::string id = "cat-" + std::to_string(ms);
  while (categoriaPorIdMut(datos, id)) id = "cat-" + std::to_string(++ms);
  json::object c{{"id", id},
                 {"icon", form.emoji.empty() ? "📂" : form.emoji},
                 {"name", nombre},
                 {"sub", subDe(form.tipo)},
                 {"reglas", aJson(reglasDeTexto(form.regla))},
                 {"subcategorias", aJson(limpiarSubcats(form.subcategorias))}};
  modelo::agregarRestosDeCategoria(c);
  modelo::listaMut(datos, "categorias").push_back(std::move(c));
  app.tocar(modelo::Cambio::editados({}));  // no movement changes
  // The caller may pass null when it has no use for the id.
  if (idNuevo) *idNuevo = id;
  app.guardar();
  avisarCambio(app);
  return true;
}

bool editarCategoria(modelo::Aplicacion& app, std::string_view id, const FormCategoria& form) {
  json::object& datos = app.datos();
  json::object* c = categoriaPorIdMut(datos, id);
  if (!c) {
    app.dialogos().aviso("⚠ Esa categoría ya no existe");
    return false;
  }
  if (!largosAdmitidos(app, form, c)) return false;
  const bool especial = texto(*c, "id") == "sin-asignar";
  // The old name and subcategories are copied now because the lines below overwrite them in the
  // category, and the movements are compared with them later.
  const std::string viejo(texto(*c, "name"));
  const std::vector<std::string> subsViejas = textos(lista(*c, "subcategorias"));
  if (!form.emoji.empty()) (*c)["icon"] = form.emoji;
  const std::string nombre = modelo::recortar(form.nombre);
  // The category "sin-asignar" keeps its name whatever the form says, and an empty name leaves the
  // stored one in place.
  if (!especial && !nombre.empty()) (*c)["name"] = nombre;
  (*c)["sub"] = subDe(form.tipo);
  // The field shows every keyword: untouched, the stored list stays as it is.
  if (form.regla != textoDeReglas(*c)) (*c)["reglas"] = aJson(reglasDeTexto(form.regla));
  const std::vector<std::string> subs = limpiarSubcats(form.subcategorias);
  (*c)["subcategorias"] = aJson(subs);
  // Read back from the category, since the name in the form may not have been applied.
  const std::string actual(texto(*c, "name"));

  // Subcategories the user took off the list, unless a category of the same
  // name still lists them. Names not on the old list (written by an import)
  // are not the user's to lose here.
  std::set<std::string> quedan;
  // Lower case on both sides means that changing only the capitals of a subcategory does not count
  // as taking it off.
  for (const auto& s : subs) quedan.insert(modelo::minusculas(s));
  for (const json::value& v : lista(datos, "categorias"))
    if (v.is_object() && texto(v.get_object(), "id") != id && texto(v.get_object(), "name") == actual)
      for (const auto& s : textos(lista(v.get_object(), "subcategorias"))) quedan.insert(modelo::minusculas(s));
  // With "Luz" and "Gas" stored and only "luz" left in the form, this ends up holding "gas".
  std::set<std::string> quitadas;
  for (const auto& s : subsViejas)
    if (std::string k = modelo::minusculas(modelo::recortar(s)); !quedan.count(k)) quitadas.insert(k);

  // When another category still has the old name, its movements cannot be told apart from this
  // one's, so none are renamed.
  const bool renombrar = actual != viejo && !nombreCompartido(datos, viejo, id);
  std::vector<std::size_t> editados;
  json::array& movs = modelo::listaMut(datos, "movimientos");
  for (std::size_t i = 0; i < movs.size(); ++i) {
    if (!movs[i].is_object()) continue;
    json::object& m = movs[i].get_object();
    // The rename comes first so that the subcategory test below, which looks for the current name,
    // also reaches the movements just renamed.
    if (renombrar && texto(m, "categoria") == viejo) {
      m["categoria"] = actual;
      editados.push_back(i);
    }
    if (texto(m, "categoria") != actual || !modelo::conTexto(m, "subcategoria")) continue;
    if (quitadas.count(modelo::minusculas(modelo::recortar(texto(m, "subcategoria"))))) {
      // Only the subcategory is cleared; the movement stays in its category.
      m["subcategoria"] = "";
      editados.push_back(i);
    }
  }
  app.tocar(modelo::Cambio::editados(std::move(editados)));
  app.guardar();
  avisarCambio(app);
  return true;
}

bool borrarCategoria(modelo::Aplicacion& app, std::string_view id) {
  json::object& datos = app.datos();
  json::object* c = categoriaPorIdMut(datos, id);
  // Returns without a notice, unlike the deletion from the settings, which explains both cases to
  // the user.
  if (!c || texto(*c, "id") == "sin-asignar") return false;
  // A copy, because the category is gone by the time the final notice is shown.
  const std::string nombre(texto(*c, "name"));
  modelo::OpcionesConfirmar op;
  op.peligro = true;
  op.ok = "Eliminar";
  return borrarTrasPreguntar(app, id, nombre, op, false, "✓ Categoría \"" + nombre + "\" eliminada");
}

bool borrarCategoriaDesdeAjustes(modelo::Aplicacion& app, std::string_view id) {
  json::object& datos = app.datos();
  json::object* c = categoriaPorIdMut(datos, id);
  if (!c) {
    app.dialogos().aviso("⚠ Esa categoría ya no existe");
    return false;
  }
  // Here the flag `especial` protects a category as well as the fixed id does.
  if (texto(*c, "id") == "sin-asignar" || modelo::flag(*c, "especial")) {
    app.dialogos().aviso("No se puede eliminar la categoría Sin asignar");
    return false;
  }
  modelo::OpcionesConfirmar op;
  op.peligro = true;
  op.titulo = "Eliminar categoría";
  op.ok = "Sí, eliminar";
  // The name is passed as a temporary string that lives until the call returns, so it outlasts the
  // category it was read from.
  return borrarTrasPreguntar(app, id, std::string(texto(*c, "name")), op, true, "✓ Categoría eliminada");
}

// Adds up spending only: income, card payments, transfers and balance adjustments are left out.
// The count can therefore differ from movimientosDeCategoria, which includes adjustments and goes
// through all stored movements.
CifraCategoria gastoPorCategoria(const modelo::Aplicacion& app, std::string_view nombre) {
  CifraCategoria r;
  for (const json::object* m : *movsImputadosDelMes(app)) {
    const std::string_view tipo = texto(*m, "tipo");
    if (tipo == "Ingreso" || tipo == "Pago de tarjeta" || esTransferencia(*m) || esAjusteSaldo(*m) ||
        texto(*m, "categoria") != nombre)
      continue;
    r.total += modelo::num(*m, "monto");
    ++r.count;
  }
  return r;
}

}  // namespace cofrelia::motores
