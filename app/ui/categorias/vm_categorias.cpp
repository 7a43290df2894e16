/*
 * Builds the JSON that the spending dashboard and the settings list of categories draw.
 * dashboardVM turns the request into an axis and a Periodo; recorrerGastos walks the period's
 * months through the index of CacheMes, agruparMovs adds the expenses up into Grupos, and Agrupado
 * sorts them beside the previous period's. Header cards, donut, legend and rows read that one
 * Agrupado, which is what keeps their figures and order in agreement. Text views and record
 * pointers refer to the document, so it must not change while a view is being built.
 */
#include "app/ui/categorias/vm_categorias.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "app/engines/cache_mes.h"
#include "app/engines/categorias.h"
#include "app/engines/cuotas.h"
#include "app/engines/mes.h"
#include "app/engines/presupuestos.h"
#include "app/engines/tarjeta_ciclo.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/texto.h"
#include "app/ui/puerto.h"

namespace cofrelia::ui {

namespace {

using modelo::lista;
using modelo::num;
using modelo::texto;

// Bounds a custom range to 240 months, since the index and the budgets are looked up month by
// month.
constexpr int MAX_MESES = 240;
// Also serves as a marker: detalleCategoria looks for no budget on the line with this name.
constexpr std::string_view SIN_SUB = "Sin subcategoría";

// Taken by position in the sorted list, modulo 12, so the thirteenth group repeats the first
// colour.
constexpr std::array<std::string_view, 12> CAT_COLORS = {"#5C77A8", "#C77C5C", "#5CA8C4", "#A85C9E",
                                                         "#C4A85C", "#7C5CC4", "#5CC4A0", "#C45C77",
                                                         "#C4895C", "#5CC477", "#8E5CC4", "#C45CA0"};

struct Eje {
  // `clave` is what the page sends, `campo` the movement field grouped by, and `vacio` the group
  // name for movements where that field is blank. `emoji` is the tile when no record supplies one.
  std::string_view clave, etiqueta, campo, vacio, emoji, icono;
};
constexpr std::array<Eje, 5> EJES = {{
    {"categoria", "Categoría", "categoria", "Sin asignar", "📂", "tag"},
    {"bien", "Bien", "activo", "(sin bien)", "🏢", "home"},
    {"miembro", "Miembro", "titular", "(sin miembro)", "👤", "users"},
    {"proyecto", "Proyecto", "proyecto", "(sin proyecto)", "🎯", "target"},
    {"cuenta", "Método de pago", "cuenta", "(sin cuenta)", "💳", "credit-card"},
}};

const Eje& ejeDe(std::string_view clave) {
  for (const Eje& e : EJES)
    if (e.clave == clave) return e;
  // An unknown axis falls back to the category one. The result is an element of EJES itself, which
  // selectores relies on when it compares addresses.
  return EJES[0];
}

// A ratio in whole percent; 0 when there is nothing to divide by, so no NaN
// or infinity reaches a text or an attribute.
int porciento(double parte, double todo) {
  // Written as a negated comparison so that a NaN divisor also gives 0. With 30 of 120 the result
  // is 25; it may exceed 100 or be negative, and callers clamp it where a bar needs it.
  if (!(todo > 0) || !std::isfinite(parte)) return 0;
  const double p = modelo::redondearMitadArriba(parte / todo * 100, 0);
  // The clamp comes before the cast because converting a double outside the range of int is
  // undefined.
  return std::isfinite(p) ? static_cast<int>(std::clamp(p, -1e6, 1e6)) : 0;
}

// A coordinate with at most two decimals.
std::string n2(double x) {
  if (!std::isfinite(x)) x = 0;
  char b[32];
  // The two fixed decimals guarantee a point, and the point stops the removal of zeros: "100.00"
  // shrinks to "100." and then "100", not to "1". A tiny negative such as -0.001 ends as "-0" and
  // is answered as "0".
  std::snprintf(b, sizeof b, "%.2f", std::round(x * 100) / 100);
  std::string s(b);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

// ---------- Period ----------

struct Periodo {
  // `anteriores` covers the same number of months right before `meses`; for a custom range it
  // stays empty and `comparar` is false.
  std::vector<std::string> meses, anteriores;
  std::string desde, hasta;  // date limits (rango only; empty: no limit)
  bool comparar = true;
  std::string texto;
};

// An invalid date becomes the empty text, which the rest of the code reads as no limit on that
// side.
std::string validada(std::string_view f) { return modelo::fechaValida(f) ? std::string(f) : std::string(); }

// Both ends are included; the list is empty when `desde` is after `hasta`.
std::vector<std::string> mesesEntre(int desde, int hasta) {
  std::vector<std::string> r;
  for (int i = desde; i <= hasta; ++i) r.push_back(modelo::mesDeIndice(i));
  return r;
}

Periodo periodoDe(const modelo::Aplicacion& app, const EstadoDashboard& e) {
  Periodo p;
  const std::string& activo = app.mesActivo();
  const int ia = modelo::indiceMes(activo);
  if (e.modo == "anio") {
    // Month indexes count year × 12 + month − 1, so the remainder by 12 is the distance from
    // January. For May of 2000, ia is 24004, the remainder 4 and January 24000; the previous year
    // is then 23988 to 23999.
    const int enero = ia - ia % 12;
    p.meses = mesesEntre(enero, enero + 11);
    p.anteriores = mesesEntre(enero - 12, enero - 1);
    p.texto = "Año " + activo.substr(0, 4);
    return p;
  }
  // Any mode other than "anio" and "rango" ends here as the active month, matching the "mes" that
  // dashboardVM reports.
  if (e.modo != "rango") {
    p.meses = {activo};
    p.anteriores = {modelo::mesDeIndice(ia - 1)};
    p.texto = modelo::fmtMesLargo(activo);
    return p;
  }
  p.comparar = false;
  p.desde = validada(e.desde);
  p.hasta = validada(e.hasta);
  // Dates given in reverse are exchanged. Comparing them as texts is enough because validated
  // dates are year first with padded fields.
  if (!p.desde.empty() && !p.hasta.empty() && p.desde > p.hasta) std::swap(p.desde, p.hasta);
  // An open side takes the active month as its end of the walk, while its date limit stays empty.
  // With one date given, the active month can fall on the wrong side of it, so the indexes are
  // ordered again below.
  int id = p.desde.empty() ? ia : modelo::indiceMes(p.desde);
  int ih = p.hasta.empty() ? ia : modelo::indiceMes(p.hasta);
  if (id > ih) std::swap(id, ih);
  if (ih - id + 1 > MAX_MESES) {
    // The most recent months are kept; the start shown is the first of them.
    id = ih - MAX_MESES + 1;
    p.desde = modelo::mesDeIndice(id) + "-01";
  }
  p.meses = mesesEntre(id, ih);
  if (p.desde.empty() && p.hasta.empty())
    p.texto = "Personalizado";
  else
    p.texto = (p.desde.empty() ? std::string("…") : modelo::fmtFechaLarga(p.desde)) + " a " +
              (p.hasta.empty() ? std::string("…") : modelo::fmtFechaLarga(p.hasta));
  return p;
}

// The fields the dashboard reads of a movement, in one walk over its keys:
// over tens of thousands of entries, one lookup per field is most of the
// time the view takes.
struct Campos {
  std::string_view tipo, fecha, clave, sub;
  bool ajuste = false;  // has the key; the movement's own rule decides
};

// A value that is not a text reads as empty. The view points into the document, without a copy.
std::string_view textoDe(const json::value& v) {
  if (!v.is_string()) return {};
  const json::string& s = v.get_string();
  return {s.data(), s.size()};
}

Campos leer(const json::object& m, std::string_view campoClave) {
  Campos c;
  for (const auto& kv : m) {
    const std::string_view k(kv.key().data(), kv.key().size());
    if (k == "tipo") c.tipo = textoDe(kv.value());
    else if (k == "fecha") c.fecha = textoDe(kv.value());
    else if (k == "subcategoria") c.sub = textoDe(kv.value());
    else if (k == "ajusteSaldo") c.ajuste = true;
    // A separate test, outside the chain above, so the grouping field is picked up even if it were
    // one of the fields already read.
    if (k == campoClave) c.clave = textoDe(kv.value());
  }
  return c;
}

// Every expense counted in `meses` (within the date limits): f(fields,
// amount). Installments count their share in the month they fall due, with
// that month's date.
template <typename F>
void recorrerGastos(const modelo::Aplicacion& app, const std::vector<std::string>& meses, std::string_view desde,
                    std::string_view hasta, std::string_view campoClave, F&& f) {
  // Kept in a local for the whole walk, because the entries read below, and the installment dates
  // taken from them, belong to the index.
  const auto indice = app.estadoEnMemoria<motores::CacheMes>().indice(app);
  const json::array& movs = lista(app.datos(), "movimientos");
  for (const std::string& mes : meses) {
    auto it = indice->find(mes);
    if (it == indice->end()) continue;
    for (const motores::EntradaMes& e : it->second) {
      // The index holds positions, not records, so each one is checked against the stored list
      // before it is used.
      if (e.pos >= movs.size() || !movs[e.pos].is_object()) continue;
      const json::object& m = movs[e.pos].get_object();
      Campos c = leer(m, campoClave);
      // The adjustment rule is consulted only when its key was seen, which spares the second
      // lookup for the other movements.
      if (c.tipo != "Gasto" || (c.ajuste && motores::esAjusteSaldo(m))) continue;
      // A nonzero `k` is an installment number: the entry's date replaces the purchase date before
      // the limits are applied, so a purchase made before the range still counts the installments
      // that fall inside it.
      if (e.k != 0) c.fecha = e.fecha;
      // Limits are inclusive and compared as texts. A movement without a date is less than any
      // start, so a start limit drops it, while an end limit alone lets it through.
      if (!desde.empty() && c.fecha < desde) continue;
      if (!hasta.empty() && c.fecha > hasta) continue;
      f(c, e.k == 0 ? num(m, "monto") : motores::montoCuotaK(m, e.k));
    }
  }
}

// ---------- Groups ----------

struct Grupo {
  // A `count` of 0 marks a group listed for its budget alone; such groups stay out of the donut
  // and the legend.
  std::string nombre;
  double total = 0;
  int count = 0;
  std::vector<std::pair<std::string, double>> subs;  // category axis: subcategory (empty: none) → total
};

// Looked up by the record's own text, without a copy per movement.
struct HashTexto {
  using is_transparent = void;
  // Lookup by view needs the transparent tag here and also std::equal_to<>. The standard
  // guarantees that a std::string and a view of the same characters hash alike.
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The groups stand in order of first appearance, and `pos` gives each name's index. Indexes
// survive the growth of the vector; references do not, so the result of `de` must not be used
// after a later call that may add a group.
struct Grupos {
  std::vector<Grupo> lista;
  std::unordered_map<std::string, std::size_t, HashTexto, std::equal_to<>> pos;
  Grupo& de(std::string_view nombre) {
    if (auto it = pos.find(nombre); it != pos.end()) return lista[it->second];
    // The index is taken before the group is appended, so it equals the new group's position.
    pos.emplace(std::string(nombre), lista.size());
    lista.emplace_back();
    lista.back().nombre = std::string(nombre);
    return lista.back();
  }
};

// Blanks at both ends dropped (ASCII and no-break spaces), without a copy.
std::string_view sinBordes(std::string_view s) {
  // Answers how many bytes to drop at one end: 1 for an ASCII blank, 2 for a no-break space in
  // UTF-8, 0 when there is none, which also ends the loops below. Dropping a no-break space byte
  // by byte would leave broken text.
  auto blanco = [](std::string_view t, bool alFinal) -> std::size_t {
    if (t.empty()) return 0;
    const unsigned char c = static_cast<unsigned char>(alFinal ? t.back() : t.front());
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    if (t.size() >= 2 && (alFinal ? t.substr(t.size() - 2) : t.substr(0, 2)) == "\xC2\xA0") return 2;
    return 0;
  };
  for (std::size_t n; (n = blanco(s, false));) s.remove_prefix(n);
  for (std::size_t n; (n = blanco(s, true));) s.remove_suffix(n);
  return s;
}

// Trimming only decides whether the key counts as blank. The key returned is the stored text,
// since rows are later matched with their records by exact name.
std::string_view claveDe(std::string_view k, const Eje& eje) { return sinBordes(k).empty() ? eje.vacio : k; }

// The same date limits go to either list of months. That is harmless for the previous period,
// because limits exist only for a custom range and a custom range is not compared.
Grupos agruparMovs(const modelo::Aplicacion& app, const std::vector<std::string>& meses, const Periodo& p,
                   const Eje& eje) {
  Grupos g;
  const bool subs = eje.clave == "categoria";
  recorrerGastos(app, meses, p.desde, p.hasta, eje.campo, [&](const Campos& c, double monto) {
    Grupo& gr = g.de(claveDe(c.clave, eje));
    gr.total += monto;
    ++gr.count;
    if (!subs) return;
    const std::string_view sub = sinBordes(c.sub);
    // Subcategories are joined here by exact text after trimming; differences of case are settled
    // later, against the catalogue, in detalleCategoria.
    auto it = std::find_if(gr.subs.begin(), gr.subs.end(), [&](const auto& s) { return s.first == sub; });
    if (it == gr.subs.end()) gr.subs.emplace_back(std::string(sub), monto);
    else it->second += monto;
  });
  return g;
}

// The first record of `coleccion` whose `campo` is `nombre`.
std::unordered_map<std::string, const json::object*> porNombre(const json::object& datos, std::string_view coleccion,
                                                               std::string_view campo) {
  std::unordered_map<std::string, const json::object*> r;
  // try_emplace keeps the first record when a name is repeated. The pointers refer to records
  // inside the document.
  for (const json::value& v : lista(datos, coleccion))
    if (v.is_object()) r.try_emplace(std::string(texto(v.get_object(), campo)), &v.get_object());
  return r;
}

json::object tileDe(const Eje& eje, const std::string& nombre,
                    const std::unordered_map<std::string, const json::object*>& registros) {
  std::string emoji(eje.emoji);
  // The member axis has no records to consult and keeps its own emoji. On the other axes a record
  // without a symbol keeps the axis default too.
  if (eje.clave != "miembro")
    if (auto it = registros.find(nombre); it != registros.end()) {
      const std::string_view campo = eje.clave == "proyecto" ? "emoji" : "icon";
      if (modelo::conTexto(*it->second, campo)) emoji = std::string(texto(*it->second, campo));
    }
  return json::object{{"name", nombre}, {"icon", emoji}};
}

// Every category budgeted in the period is listed, at $0 when nothing was
// spent in it, so what is left of its budget shows.
void sumarPresupuestadasSinGasto(const json::object& datos, const std::vector<std::string>& meses, Grupos& g) {
  for (const json::value& v : lista(datos, "categorias")) {
    if (!v.is_object() || !modelo::conTexto(v.get_object(), "name")) continue;
    const json::object& cat = v.get_object();
    double pres = 0;
    for (const std::string& mes : meses) pres += motores::presupuestoDeCategoria(datos, mes, texto(cat, "id"));
    // `de` is called for its side effect: it adds the group with total 0 and count 0 if it is
    // absent, and leaves a group with expenses as it was.
    if (pres > 0) g.de(texto(cat, "name"));
  }
}

// ---------- Donut ----------

struct Punto {
  double x, y;
};
// The centre is (100, 100) and y grows downwards, so sine goes to x and the cosine is subtracted
// from y. With radius 90, angle 0 gives (100, 10) and a quarter turn gives (190, 100).
Punto enAngulo(double a, double r) { return {100 + r * std::sin(a), 100 - r * std::cos(a)}; }

std::string arco(Punto p) { return n2(p.x) + " " + n2(p.y); }

// A ring segment from angle a0 to a1 (radians, 0 at the top, clockwise).
std::string segmento(double a0, double a1) {
  // These radii are repeated as literals in the path below and in anilloCompleto; they have to
  // change together.
  constexpr double R = 90, r = 58;
  // SVG needs the large-arc flag to tell the two arcs between the same points apart, so it is set
  // beyond half a turn.
  const std::string grande = a1 - a0 > std::numbers::pi ? "1" : "0";
  // Runs clockwise outside, crosses to the inner radius and comes back the other way. The first
  // quarter gives "M 100 10 A 90 90 0 0 1 190 100 L 158 100 A 58 58 0 0 0 100 42 Z".
  return "M " + arco(enAngulo(a0, R)) + " A 90 90 0 " + grande + " 1 " + arco(enAngulo(a1, R)) + " L " +
         arco(enAngulo(a1, r)) + " A 58 58 0 " + grande + " 0 " + arco(enAngulo(a0, r)) + " Z";
}

// The whole ring: two half arcs outside and two inside (one arc cannot
// close on its own start), drawn with the even-odd rule.
std::string anilloCompleto() {
  return "M 100 10 A 90 90 0 1 1 100 190 A 90 90 0 1 1 100 10 Z M 100 42 A 58 58 0 1 0 100 158 A 58 58 0 1 0 100 42 Z";
}

json::object dona(const std::vector<const Grupo*>& filas, const std::string& sim, const std::string& periodo) {
  double suma = 0;
  // Negative totals count as 0, since a slice cannot have a negative angle.
  for (const Grupo* g : filas) suma += std::max(g->total, 0.0);
  json::array segmentos;
  json::value anillo = nullptr;
  // With nothing positive to share out there are no slices, and the page gets a plain ring to draw
  // instead.
  if (!(suma > 0)) {
    anillo = json::object{{"cx", 100}, {"cy", 100}, {"r", 82}, {"grosor", 22}};
  } else {
    double a = 0;
    for (std::size_t i = 0; i < filas.size(); ++i) {
      const double parte = std::max(filas[i]->total, 0.0);
      if (!(parte > 0)) continue;
      // Each slice starts where the last one ended. Totals of 75 and 25 give the first one 0 to
      // 1.5π and the second 1.5π to 2π.
      const double b = a + parte / suma * 2 * std::numbers::pi;
      // A single slice that takes everything would start and end at the same point, and SVG draws
      // nothing for such an arc, hence the separate path and the "lleno" mark.
      const bool todo = parte >= suma;
      segmentos.push_back(json::object{
          {"d", todo ? anilloCompleto() : segmento(a, std::min(b, 2 * std::numbers::pi))},
          {"lleno", todo},
          {"color", CAT_COLORS[i % CAT_COLORS.size()]},
          {"hover", filas[i]->nombre + ": " + sim + modelo::fmtMonto(filas[i]->total)}});
      a = b;
    }
  }
  return json::object{{"ancho", 200},
                      {"alto", 200},
                      {"etiqueta", "Gastos de " + periodo + " por grupo"},
                      {"segmentos", std::move(segmentos)},
                      {"anillo", std::move(anillo)}};
}

// ---------- Rows ----------

std::string rolDe(const std::string& direccion) {
  // Spending more is the bad direction, so a rise is red and a fall green.
  if (direccion == "sube") return "rojo";
  if (direccion == "baja") return "verde";
  return "tenue";
}

json::object badgeDelta(const Delta& d) {
  return json::object{{"texto", d.texto}, {"rol", rolDe(d.direccion)}, {"color", nullptr}};
}

// Drill-down lines of category `cat` for its group `g`.
json::object detalleCategoria(const json::object& datos, const json::object& cat, const Grupo& g,
                              const std::vector<std::string>& meses, const std::string& sim) {
  struct Linea {
    std::string nombre;
    double monto = 0;
  };
  // Starts from the catalogue's subcategories at 0, so those without spending are listed too.
  std::vector<Linea> lineas;
  for (const json::value& v : lista(cat, "subcategorias"))
    if (v.is_string()) lineas.push_back({std::string(v.get_string()), 0});
  auto buscar = [&](const std::string& s) {
    // Case is ignored, so an expense noted as "nafta" adds to a catalogued "Nafta".
    const std::string k = modelo::minusculas(s);
    return std::find_if(lineas.begin(), lineas.end(), [&](const Linea& l) { return modelo::minusculas(l.nombre) == k; });
  };
  double sinSub = 0;
  const double total = g.total;
  std::vector<Linea> otras;
  for (const auto& [sub, monto] : g.subs) {
    if (sub.empty()) {
      sinSub += monto;
    } else if (auto it = buscar(sub); it != lineas.end()) {
      it->monto += monto;
    } else {
      // Names missing from the catalogue are gathered apart, so that `buscar` keeps matching
      // against the catalogue alone.
      otras.push_back({sub, monto});
    }
  }
  if (sinSub > 0) lineas.push_back({std::string(SIN_SUB), sinSub});
  for (auto& o : otras) lineas.push_back(std::move(o));
  // Being stable, the sort leaves lines of equal amount, such as those at 0, in catalogue order.
  std::stable_sort(lineas.begin(), lineas.end(), [](const Linea& a, const Linea& b) { return a.monto > b.monto; });
  const std::string id(texto(cat, "id"));
  json::array r;
  for (const Linea& l : lineas) {
    double pres = 0;
    if (l.nombre != SIN_SUB)
      for (const std::string& mes : meses) pres += motores::presupuestoDeSub(datos, mes, id, l.nombre);
    json::object o{{"nombre", l.nombre}};
    // The percentage has two meanings: 30 spent of a budget of 40 shows 75%, measured against the
    // budget; the same 30 without a budget, in a category that spent 120, shows 25%, its share of
    // the category.
    if (pres > 0) {
      const int p = porciento(l.monto, pres);
      o["monto"] = sim + modelo::fmtMonto(l.monto) + " / " + sim + modelo::fmtMonto(pres);
      o["pct"] = std::to_string(p) + "%";
      o["color"] = motores::colorPresupuesto(p);
    } else {
      o["monto"] = sim + modelo::fmtMonto(l.monto);
      o["pct"] = std::to_string(porciento(l.monto, total)) + "%";
      o["color"] = nullptr;
    }
    r.push_back(std::move(o));
  }
  json::object d{{"lineas", std::move(r)}};
  // Emptiness is read from the stored array because `r` has already been moved into it.
  d["vacio"] = d.at("lineas").as_array().empty() ? json::value("Esta categoría no tiene subcategorías. Editala para agregarlas.")
                                                  : json::value(nullptr);
  return d;
}

// ---------- Header ----------

json::object tarjeta(std::string id, std::string titulo, std::string valor, std::string meta, std::string rol = {}) {
  return json::object{{"id", id}, {"titulo", titulo}, {"valor", valor}, {"meta", meta}, {"rol", rol}};
}

// The earlier months' card consumptions the active month's statement brings.
json::value avisoMesesAnteriores(const modelo::Aplicacion& app, const std::string& sim) {
  const json::object& datos = app.datos();
  const std::string& activo = app.mesActivo();
  const json::array& movs = lista(datos, "movimientos");
  std::vector<std::pair<std::string_view, double>> porCat;
  double total = 0;
  for (std::size_t pos : app.estadoEnMemoria<motores::CacheMes>().guardados(app)->deTarjetaImpagos) {
    if (pos >= movs.size() || !movs[pos].is_object()) continue;
    const json::object& m = movs[pos].get_object();
    // Each record is tested again on its own fields, so one that is no longer a pending expense is
    // left out.
    if (texto(m, "tipo") != "Gasto" || texto(m, "estado") != "Pendiente" || motores::esAjusteSaldo(m)) continue;
    const std::string_view mes = texto(m, "mes");
    // Month keys order as texts, but only if they are month keys, so anything else is rejected
    // first. The active month itself is excluded.
    if (modelo::indiceMes(mes) < 0 || !(mes < std::string_view(activo))) continue;
    const double monto = num(m, "monto");
    total += monto;
    const std::string_view cat = motores::categoriaDeMovimiento(m);
    auto it = std::find_if(porCat.begin(), porCat.end(), [&](const auto& c) { return c.first == cat; });
    if (it == porCat.end()) porCat.emplace_back(cat, monto);
    else it->second += monto;
  }
  // Null hides the notice when there is nothing earlier to explain.
  if (!(total > 0)) return nullptr;
  std::stable_sort(porCat.begin(), porCat.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::string top;
  // Names the three largest categories at most; the total in the sentence still covers all of
  // them.
  for (std::size_t i = 0; i < porCat.size() && i < 3; ++i)
    top += (i ? " · " : "") + std::string(porCat[i].first) + " " + sim + modelo::fmtMonto(porCat[i].second);
  TextoRico t;
  t.t("Estás viendo ").b(modelo::fmtMesLargo(activo)).t(". El resumen de tarjeta que pagás este mes trae ")
      .b(sim + modelo::fmtMonto(total)).t(" de consumos de meses anteriores (" + top + "): cuentan en el mes en que los hiciste.");
  return json::object{{"texto", t.aJson()}, {"boton", "Ver el año completo"}};
}

std::string plural(long n, const std::string& uno, const std::string& varios) {
  return std::to_string(n) + " " + (n == 1 ? uno : varios);
}

}  // namespace

Delta fmtDelta(double actual, double anterior) {
  // Without earlier spending a percentage has no base, so the answer is a dash and a neutral
  // direction.
  if (!(anterior > 0) || !std::isfinite(actual)) return {"—", "neutral"};
  const double p = modelo::redondearMitadArriba((actual - anterior) / anterior * 100, 0);
  if (!std::isfinite(p)) return {"—", "neutral"};
  // Applied after rounding: 101 against 100 is a 1% change and reads as equal. 150 against 120
  // gives "↑ 25%", and 90 against 120 gives "↓ 25%".
  if (std::abs(p) < 2) return {"≈ vs anterior", "neutral"};
  const long v = static_cast<long>(std::clamp(std::abs(p), 0.0, 1e12));
  return p > 0 ? Delta{"↑ " + std::to_string(v) + "%", "sube"} : Delta{"↓ " + std::to_string(v) + "%", "baja"};
}

namespace {

// The period and axis selectors above the chart.
void selectores(json::object& vm, const Periodo& p, const Eje& eje, const std::string& modo) {
  vm["subtitulo"] = "En qué se te va · " + p.texto;
  vm["periodo"] = p.texto;
  vm["modo"] = modo;
  vm["eje"] = eje.clave;
  json::array periodos;
  for (auto [k, t] : {std::pair{"mes", "Mes actual"}, {"anio", "Año"}, {"rango", "Personalizado"}})
    periodos.push_back(json::object{{"clave", k}, {"etiqueta", t}, {"activo", modo == k}});
  vm["periodos"] = std::move(periodos);
  json::array ejes;
  // The active axis is recognised by its address, which works because ejeDe returns an element of
  // this same array.
  for (const Eje& e : EJES)
    ejes.push_back(json::object{{"clave", e.clave}, {"etiqueta", e.etiqueta}, {"icono", e.icono}, {"activo", &e == &eje}});
  vm["ejes"] = std::move(ejes);
  // Sends back the limits in force, after invalid dates were dropped, reversed ones exchanged and
  // long ranges cut, not the ones the page asked for.
  vm["rango"] = modo == "rango" ? json::value(json::object{{"desde", p.desde}, {"hasta", p.hasta}}) : json::value(nullptr);
  vm["botonPresupuestos"] = "Configurar presupuestos";
}

// The period's groups, largest first, beside the previous period's.
// Rows point into `actual`: built in place, never copied.
struct Agrupado {
  Grupos actual, previo;
  std::vector<const Grupo*> filas;

  Agrupado(const modelo::Aplicacion& app, const Periodo& p, const Eje& eje, const std::string& modo)
      : actual(agruparMovs(app, p.meses, p, eje)) {
    // A custom range filters by date: it lists what was spent in it only.
    if (eje.clave == "categoria" && modo != "rango") sumarPresupuestadasSinGasto(app.datos(), p.meses, actual);
    if (p.comparar) previo = agruparMovs(app, p.anteriores, p, eje);
    // The pointers are taken once `actual` is complete. Adding a group after this could move the
    // vector and leave them dangling.
    for (const Grupo& g : actual.lista) filas.push_back(&g);
    // Groups with equal totals keep the order in which they first appeared.
    std::stable_sort(filas.begin(), filas.end(), [](const Grupo* a, const Grupo* b) { return a->total > b->total; });
  }
  Agrupado(const Agrupado&) = delete;
  Agrupado& operator=(const Agrupado&) = delete;

  // A group missing from the previous period answers 0, which callers treat as nothing to compare
  // with.
  double anteriorDe(const std::string& n) const {
    auto it = previo.pos.find(n);
    return it == previo.pos.end() ? 0.0 : previo.lista[it->second].total;
  }
};

json::object tarjetaTotal(const Agrupado& a, const Periodo& p, const std::string& sim, const std::string& modo) {
  double total = 0, totalPrevio = 0;
  long n = 0;
  for (const Grupo* g : a.filas) total += g->total, n += g->count;
  for (const Grupo& g : a.previo.lista) totalPrevio += g.total;
  // A custom range has no previous period, so the card tells how many movements were counted
  // instead of a change.
  if (!p.comparar)
    return tarjeta("total", "Total gastado · " + p.texto, sim + modelo::fmtMonto(total),
                   plural(n, "movimiento", "movimientos"));
  Delta d = fmtDelta(total, totalPrevio);
  // The near-equal text already carries its own "vs anterior", so it is cut down to its sign
  // before the period's wording is added.
  const std::string meta =
      (d.texto == "≈ vs anterior" ? std::string("≈") : d.texto) + (modo == "anio" ? " vs año anterior" : " vs mes anterior");
  return tarjeta("total", "Total gastado · " + p.texto, sim + modelo::fmtMonto(total), meta, rolDe(d.direccion));
}

json::object tarjetaSubio(const Agrupado& a, const std::string& sim) {
  const Grupo* subio = nullptr;
  double mas = 0;
  bool hay = false;
  for (const Grupo* g : a.filas) {
    const double ant = a.anteriorDe(g->nombre);
    // Groups without earlier spending are not candidates, so a new group is not reported as a
    // rise.
    if (!(ant > 0)) continue;
    // Compares money, not percentages: from 50 to 80 (+30) beats from 10 to 20 (+10). `hay` lets
    // the first candidate in whatever its sign, and the check on `mas` below discards a result
    // that did not rise.
    if (!hay || g->total - ant > mas) subio = g, mas = g->total - ant, hay = true;
  }
  return subio && mas > 0 ? tarjeta("subio", "La que más subió", subio->nombre, "+" + sim + modelo::fmtMonto(mas), "rojo")
                          : tarjeta("subio", "La que más subió", "—", "Sin cambios");
}

json::object tarjetaBajo(const Agrupado& a, const std::string& sim) {
  // Groups of the previous period count too when they fell to 0 now.
  std::vector<std::pair<std::string, double>> candidatos;
  for (const Grupo* g : a.filas)
    if (a.anteriorDe(g->nombre) > 0) candidatos.emplace_back(g->nombre, g->total - a.anteriorDe(g->nombre));
  // A group gone from the current period fell by its whole earlier total: 40 before and nothing
  // now is −40, ahead of one that went from 100 to 70. Groups still present were handled above, so
  // none is added twice.
  for (const Grupo& g : a.previo.lista)
    if (g.total > 0 && !a.actual.pos.count(g.nombre)) candidatos.emplace_back(g.nombre, -g.total);
  // Points into `candidatos`, which no longer grows from here on. The strict comparison keeps the
  // first of equal falls.
  const std::pair<std::string, double>* bajo = nullptr;
  for (const auto& c : candidatos)
    if (!bajo || c.second < bajo->second) bajo = &c;
  return bajo && bajo->second < 0
             ? tarjeta("bajo", "La que más bajó", bajo->first, "−" + sim + modelo::fmtMonto(-bajo->second), "verde")
             : tarjeta("bajo", "La que más bajó", "—", "Sin cambios");
}

// Header figures: the total, and with a comparison what rose and fell most.
json::array tarjetasDeCabecera(const Agrupado& a, const Periodo& p, const std::string& sim, const std::string& modo) {
  json::array tarjetas;
  tarjetas.push_back(tarjetaTotal(a, p, sim, modo));
  if (p.comparar) {
    tarjetas.push_back(tarjetaSubio(a, sim));
    tarjetas.push_back(tarjetaBajo(a, sim));
  }
  return tarjetas;
}

using Registros = std::unordered_map<std::string, const json::object*>;

// The records the axis groups by, so each row shows its own tile.
Registros registrosDelEje(const json::object& datos, const Eje& eje) {
  // The name field differs by collection: projects use "nombre", the others "name". Members get an
  // empty map, and so their rows keep the default tile.
  return eje.clave == "categoria" ? porNombre(datos, "categorias", "name")
         : eje.clave == "bien"    ? porNombre(datos, "activos", "name")
         : eje.clave == "proyecto" ? porNombre(datos, "proyectos", "nombre")
         : eje.clave == "cuenta"  ? porNombre(datos, "cuentas", "name")
                                  : Registros{};
}

// What a list row of the dashboard needs besides its group.
struct ContextoFila {
  // Holds references to locals of dashboardVM, so it serves for the duration of that call and must
  // not be stored.
  const json::object& datos;
  const EstadoDashboard& estado;
  const Periodo& p;
  const Eje& eje;
  const Registros& registros;
  const Agrupado& a;
  const std::string& sim;
};

// A row's bar and amount: against its budget when the category has one,
// else its share of the period with the change against the previous one.
void barraYMonto(json::object& f, const ContextoFila& c, const Grupo& g, const std::string& color, int parte, double pres) {
  if (pres > 0) {
    const int pp = porciento(g.total, pres);
    const std::string cp = motores::colorPresupuesto(pp);
    // The bar stops at 100 while the badge keeps the real figure: 150 spent of a budget of 100
    // draws a full bar marked "150%".
    f["barra"] = std::clamp(pp, 0, 100);
    f["barraColor"] = cp;
    f["monto"] = c.sim + modelo::fmtMonto(g.total) + " / " + c.sim + modelo::fmtMonto(pres);
    f["badge"] = json::object{{"texto", std::to_string(pp) + "%"}, {"rol", ""}, {"color", cp}};
  } else {
    f["barra"] = std::clamp(parte, 0, 100);
    f["barraColor"] = color;
    f["monto"] = c.sim + modelo::fmtMonto(g.total);
    f["badge"] = c.p.comparar ? badgeDelta(fmtDelta(g.total, c.a.anteriorDe(g.nombre)))
                              : json::object{{"texto", std::to_string(parte) + "%"}, {"rol", "tenue"}, {"color", nullptr}};
  }
}

json::object filaDeGrupo(const ContextoFila& c, const Grupo& g, const json::object& tile, const std::string& color,
                         int parte) {
  json::object f{{"clave", g.nombre}, {"nombre", g.nombre}, {"tile", tile}, {"count", g.count}};
  // Stays null on the other axes and for a category name without a record, such as the group of
  // unassigned movements when the catalogue lacks it. Such a row has no id, no budget and no
  // drill-down.
  const json::object* cat = nullptr;
  if (c.eje.clave == "categoria")
    if (auto it = c.registros.find(g.nombre); it != c.registros.end()) cat = it->second;
  double pres = 0;
  // Budgets are monthly, so a longer period adds up those of its months before comparing.
  if (cat)
    for (const std::string& mes : c.p.meses) pres += motores::presupuestoDeCategoria(c.datos, mes, texto(*cat, "id"));
  barraYMonto(f, c, g, color, parte, pres);
  f["id"] = cat ? json::value(texto(*cat, "id")) : json::value(nullptr);
  // Open rows are recognised by the category's id, and the detail is computed for those alone.
  const bool abierta = cat && c.estado.expandidas.count(std::string(texto(*cat, "id")));
  f["expandible"] = cat != nullptr;
  f["abierta"] = abierta;
  f["detalle"] = abierta ? json::value(detalleCategoria(c.datos, *cat, g, c.p.meses, c.sim)) : json::value(nullptr);
  return f;
}

// Legend and list: one colour per group, in the list's order.
void leyendaYLista(json::object& vm, const ContextoFila& c) {
  double suma = 0;
  // The same base as in the donut: negatives count as 0 and groups without movements add nothing,
  // so the percentages describe the slices drawn.
  for (const Grupo* g : c.a.filas) suma += std::max(g->total, 0.0);
  json::array leyenda, lista;
  for (std::size_t i = 0; i < c.a.filas.size(); ++i) {
    const Grupo& g = *c.a.filas[i];
    const std::string color(CAT_COLORS[i % CAT_COLORS.size()]);
    const int parte = porciento(std::max(g.total, 0.0), suma);
    json::object tile = tileDe(c.eje, g.nombre, c.registros);
    // Budgeted groups without expenses are left out of the legend but still use up an index, and
    // with it a colour, in the list.
    if (g.count > 0) leyenda.push_back(json::object{{"nombre", g.nombre}, {"tile", tile}, {"color", color}, {"pct", std::to_string(parte) + "%"}});
    lista.push_back(filaDeGrupo(c, g, tile, color, parte));
  }
  vm["leyenda"] = std::move(leyenda);
  vm["filas"] = std::move(lista);
}

void periodoVacio(json::object& vm) {
  // Fills the keys dashboardVM would have set after this point, so the page finds the same shape
  // in an empty period.
  vm["vacio"] = json::object{{"icono", "coins"},
                             {"texto", "Todavía no hay gastos cargados en este período. Cambiá el período o cargá un gasto."}};
  for (const char* k : {"tarjetas", "leyenda", "filas"}) vm[k] = json::array();
  vm["aviso"] = nullptr;
  vm["dona"] = nullptr;
}

}  // namespace

json::object dashboardVM(const modelo::Aplicacion& app, const EstadoDashboard& estado) {
  const json::object& datos = app.datos();
  const Eje& eje = ejeDe(estado.eje);
  const Periodo p = periodoDe(app, estado);
  const std::string sim = modelo::simBase(datos);
  const std::string modo = estado.modo == "anio" || estado.modo == "rango" ? estado.modo : "mes";

  json::object vm;
  selectores(vm, p, eje, modo);
  const Agrupado a(app, p, eje, modo);
  // A period without expenses can still have rows at 0 for budgeted categories; in that case the
  // normal view is built, with the plain ring as its donut.
  if (a.filas.empty()) {
    periodoVacio(vm);
    return vm;
  }
  vm["vacio"] = nullptr;
  vm["tarjetas"] = tarjetasDeCabecera(a, p, sim, modo);
  // The notice speaks of the active month's statement, so the year and the custom range go without
  // it.
  vm["aviso"] = modo == "mes" ? avisoMesesAnteriores(app, sim) : json::value(nullptr);
  std::vector<const Grupo*> conGasto;
  for (const Grupo* g : a.filas)
    if (g->count > 0) conGasto.push_back(g);
  vm["dona"] = dona(conGasto, sim, p.texto);
  const Registros registros = registrosDelEje(datos, eje);
  leyendaYLista(vm, ContextoFila{datos, estado, p, eje, registros, a, sim});
  return vm;
}

json::object rangoInicialCategorias(const modelo::Aplicacion& app, std::string_view desde, std::string_view hasta) {
  const std::string& activo = app.mesActivo();
  std::string d = validada(desde), h = validada(hasta);
  // A missing or invalid start becomes the first day of the active month.
  if (d.empty()) d = activo + "-01";
  if (h.empty()) {
    const std::string hoy = modelo::hoyISO(app.reloj());
    // Today would fall before the start when the active month lies ahead, so the range then closes
    // on that month's last day: in June, with August active, it runs from August 1 to 31. With May
    // active it runs from May 1 to today.
    if (activo > modelo::mesDe(hoy)) {
      const int i = modelo::indiceMes(activo);
      h = activo + "-" + (modelo::diasDelMes(i / 12, i % 12 + 1) < 10 ? "0" : "") +
          std::to_string(modelo::diasDelMes(i / 12, i % 12 + 1));
    } else {
      h = hoy;
    }
  }
  return json::object{{"desde", d}, {"hasta", h}};
}

json::object vistaCategoriasAjustes(const modelo::Aplicacion& app) {
  const json::object& datos = app.datos();
  json::object vm{{"titulo", "Tus categorías"},
                  {"texto", "Editá, eliminá o creá nuevas categorías para clasificar tus movimientos."},
                  {"boton", "Nueva categoría"}};
  // Keyed by the movements' own texts: no copy per movement.
  std::unordered_map<std::string_view, long> cuenta;
  // One pass counts the movements of all categories, instead of one pass for each category. The
  // keys are views into the document, which stays unchanged during the call.
  for (const json::value& v : lista(datos, "movimientos"))
    if (v.is_object() && motores::cuentaEnCategoria(v.get_object())) ++cuenta[motores::categoriaDeMovimiento(v.get_object())];
  json::array filas;
  for (const json::value& v : lista(datos, "categorias")) {
    if (!v.is_object()) continue;
    const json::object& c = v.get_object();
    const std::string nombre(texto(c, "name"));
    // Either the fixed id or the flag makes a category special, and a special one is offered
    // without its delete button enabled.
    const bool especial = texto(c, "id") == "sin-asignar" || modelo::flag(c, "especial");
    const auto it = cuenta.find(nombre);
    // The link between movements and a category is its name, so a category that no movement names
    // shows 0.
    const long n = it == cuenta.end() ? 0 : it->second;
    std::string meta = plural(n, "movimiento", "movimientos");
    const long subs = static_cast<long>(lista(c, "subcategorias").size());
    if (subs > 0) meta += " · " + plural(subs, "subcategoría", "subcategorías");
    filas.push_back(json::object{
        {"id", texto(c, "id")},
        {"nombre", nombre},
        {"tile", json::object{{"name", nombre}, {"icon", texto(c, "icon")}}},
        {"especial", especial ? json::value("especial") : json::value(nullptr)},
        {"meta", meta},
        {"borrable", !especial},
        {"tipBorrar", especial ? "No se puede eliminar la categoría Sin asignar" : "Eliminar esta categoría"}});
  }
  if (filas.empty()) {
    TextoRico t;
    t.t("Sin categorías cargadas. Tocá ").b("+ Nueva categoría").t(".");
    vm["vacio"] = t.aJson();
  } else {
    vm["vacio"] = nullptr;
  }
  vm["filas"] = std::move(filas);
  return vm;
}

}  // namespace cofrelia::ui
