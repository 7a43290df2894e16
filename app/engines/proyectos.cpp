/*
 * Derives the state and money figures of projects from their dates, budget lines and tagged
 * movements, and carries out the create, edit, delete and savings actions. A movement is tied to
 * its project by name, not by id, so spending is looked up by name and a rename or a deletion also
 * rewrites the movements. State is worked out from the clock on request, with the stored `cerrado`
 * flag able to force it closed. The actions check their input, ask through a dialog where needed,
 * then find the project again by id before changing it, and finish in guardarYAvisar.
 */
#include "app/engines/proyectos.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <unordered_map>

#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/limites_texto.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/texto.h"

namespace cofrelia::motores {

using modelo::lista;
using modelo::num;
using modelo::texto;

namespace {

// Checks shape alone: ten characters, digits and two dashes, so "2024-13-45" passes. The fixed
// zero-padded form is what lets dates be compared as plain text elsewhere.
bool esFecha(std::string_view s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// Expects short runs of digits already checked by esFecha; there is no check for other characters
// or for overflow. An empty text gives 0.
int numero(std::string_view s) {
  int n = 0;
  for (char c : s) n = n * 10 + (c - '0');
  return n;
}

// A full date whose month and day exist.
bool fechaValida(std::string_view s) {
  if (!esFecha(s)) return false;
  const int a = numero(s.substr(0, 4)), m = numero(s.substr(5, 2)), d = numero(s.substr(8, 2));
  // The month range is tested before diasDelMes is asked about it. "2023-02-29" fails here, since
  // that February has 28 days.
  return m >= 1 && m <= 12 && d >= 1 && d <= modelo::diasDelMes(a, m);
}

// Spending per project and per (project, line), built in one walk per revision.
struct GastosProyectos {
  std::uint64_t revision = UINT64_MAX;
  // Kept for comparing addresses, never dereferenced. Being null at first, it cannot match a real
  // list, so the first call builds the sums.
  const void* lista = nullptr;
  std::size_t largo = 0;
  std::unordered_map<std::string, double> porProyecto;
  // Keyed by project name and line name; movements with an empty line tag add up under the empty
  // line name.
  std::map<std::pair<std::string, std::string>, double, std::less<>> porRubro;
};

// The reference points into state held by the application, and a later call after a change refills
// the same maps in place. Take what is needed from it before changing the document.
const GastosProyectos& gastos(const modelo::Aplicacion& app) {
  auto& g = app.estadoEnMemoria<GastosProyectos>();
  const json::array& movs = lista(app.datos(), "movimientos");
  // An amount edited in place changes neither the address nor the length of the list, so the
  // revision is what reveals it. Code that edits movements must therefore move the revision on, or
  // old sums are returned.
  if (g.revision == app.revision() && g.lista == &movs && g.largo == movs.size()) return g;
  g.porProyecto.clear();
  g.porRubro.clear();
  for (const json::value& v : movs) {
    if (!v.is_object()) continue;
    const json::object& m = v.get_object();
    const std::string_view p = texto(m, "proyecto");
    // Incomes tagged with a project do not offset its spending.
    if (p.empty() || texto(m, "tipo") == "Ingreso") continue;
    const double monto = num(m, "monto");
    g.porProyecto[std::string(p)] += monto;
    g.porRubro[{std::string(p), std::string(texto(m, "rubroProyecto"))}] += monto;
  }
  g.revision = app.revision();
  g.lista = &movs;
  g.largo = movs.size();
  return g;
}

double totalDe(const json::object& p) {
  double t = 0;
  for (const json::value& l : lista(p, "rubros"))
    if (l.is_object()) t += num(l.get_object(), "monto");
  return t;
}

// The pointer leads into the document's own array, so it must not be kept across a dialog or an
// insertion or removal of projects.
json::object* proyectoPorIdMut(json::object& datos, std::string_view id) {
  for (json::value& v : modelo::listaMut(datos, "proyectos"))
    if (v.is_object() && texto(v.get_object(), "id") == id) return &v.get_object();
  return nullptr;
}

// Remainders come out lowest digit first, hence the insertion at the front: 71 gives "z" and then
// "1", so "1z". The do-while makes 0 come out as "0" rather than empty.
std::string base36(std::uint64_t x) {
  static constexpr char d[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string s;
  do {
    s.insert(s.begin(), d[x % 36]);
    x /= 36;
  } while (x);
  return s;
}

// The clock in base 36 plus four random characters, drawn again while the id is already in use. A
// negative clock counts as 0, because the cast to unsigned would turn it into a huge number.
std::string nuevoIdProyecto(const json::object& datos, std::int64_t ms) {
  static constexpr char d[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::random_device rd;
  std::uniform_int_distribution<int> dist(0, 35);
  for (;;) {
    std::string id = "proy-" + base36(static_cast<std::uint64_t>(std::max<std::int64_t>(ms, 0))) + "-";
    for (int i = 0; i < 4; ++i) id.push_back(d[dist(rd)]);
    if (!proyectoPorId(datos, id)) return id;
  }
}

void avisarCambio(modelo::Aplicacion& app) {
  app.dialogos().evento("cambio", json::object{{"vistas", json::array{"proyectos", "lo-que-viene"}}});
}

// The change event goes out even when saving fails, because the document in memory has already
// changed and the views must show it. The success notice depends on the save.
void guardarYAvisar(modelo::Aplicacion& app, const std::string& aviso) {
  app.tocar();
  const bool ok = app.guardar();
  avisarCambio(app);
  if (ok) app.dialogos().aviso(aviso);
}

// Tells a typed "0", which is a valid answer, from a text with no number in it.
bool tieneDigito(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The name and the line names within the bound of names; an edit may keep
// the texts the project already had.
bool largosAdmitidos(modelo::Aplicacion& app, const std::string& nombre, const FormProyecto& form, std::string_view id) {
  const json::object* p = id.empty() ? nullptr : proyectoPorId(app.datos(), id);
  // Line names the project already has skip the length check, wherever their row now stands in the
  // form.
  std::set<std::string, std::less<>> lineas;
  if (p)
    for (const auto& r : lista(*p, "rubros"))
      if (r.is_object()) lineas.emplace(texto(r.get_object(), "nombre"));
  auto& d = app.dialogos();
  if (!modelo::revisarLargo(d, nombre, modelo::ClaseTexto::nombre, p ? texto(*p, "nombre") : "")) return false;
  for (const FilaRubro& f : form.rubros)
    if (const std::string n = modelo::recortar(f.nombre); !lineas.count(n) && !modelo::revisarLargo(d, n, modelo::ClaseTexto::nombre))
      return false;
  return true;
}

// The form's lines: empty rows dropped; nothing (told) when an amount or
// their total is over the shared bound.
std::optional<json::array> rubrosDelForm(modelo::Aplicacion& app, const FormProyecto& form) {
  json::array rubros;
  double total = 0;
  for (const FilaRubro& f : form.rubros) {
    const std::string n = modelo::recortar(f.nombre);
    // Rounding comes before the empty-row test and the sum, so the total checked is the total of
    // the amounts stored.
    const double monto = modelo::redondearMitadArriba(modelo::parseMonto(f.monto), 0);
    // A row needs both an empty name and a zero amount to be dropped; a named line with 0 is kept,
    // and so is an amount without a name.
    if (n.empty() && monto == 0) continue;
    total += monto;
    // The running total is tested as well, since several amounts within the bound can exceed it
    // together.
    if (!modelo::montoAdmitido(monto) || !modelo::montoAdmitido(total)) {
      app.dialogos().aviso(std::string(modelo::AVISO_MONTO_MAXIMO));
      return std::nullopt;
    }
    rubros.push_back(json::object{{"nombre", n}, {"monto", modelo::valorNumero(monto)}});
  }
  return rubros;
}

// An end date already past asks first: a month after it the project closes.
bool confirmarCierrePasado(modelo::Aplicacion& app, const std::string& hasta) {
  const std::string hoy = modelo::hoyISO(app.reloj());
  // An end date of today is not past, so it raises no question.
  if (hasta.empty() || hasta >= hoy) return true;
  modelo::TextoRico t;
  t.t("La fecha de cierre ").b(modelo::fmtFechaLargaConAnio(hasta, app.reloj())).t(" ya pasó.");
  // The same comparison as in proyEstado, so the warning agrees with the state the project will
  // have once saved.
  t.parrafo().t(hoy > fechaMasUnMes(hasta)
                    ? "El proyecto va a quedar cerrado enseguida: sale de las listas de los formularios y del ahorro "
                      "del mes."
                    : "Un mes después de esa fecha el proyecto se cierra solo.");
  t.parrafo().t("¿Lo guardo igual?");
  modelo::OpcionesConfirmar op;
  op.titulo = "La fecha de cierre ya pasó";
  op.ok = "Sí, guardar";
  op.cancel = "Volver y cambiar";
  return app.dialogos().confirmar(t, op);
}

}  // namespace

// Adds one to the month and carries any excess days forward: "2024-01-31" becomes February 31,
// then "2024-03-02", and "2024-12-15" becomes "2025-01-15". Text that is not a date, or has an
// impossible month, comes back unchanged.
std::string fechaMasUnMes(std::string_view fecha) {
  if (!esFecha(fecha)) return std::string(fecha);
  int a = numero(fecha.substr(0, 4)), m = numero(fecha.substr(5, 2)), d = numero(fecha.substr(8, 2));
  if (m < 1 || m > 12) return std::string(fecha);
  m += 1;
  if (m > 12) {
    m = 1;
    ++a;
  }
  // An impossible day rolls over into the next month.
  while (d > modelo::diasDelMes(a, m)) {
    d -= modelo::diasDelMes(a, m);
    // Two digits allow a day as high as 99, so the loop may cross several months and the end of a
    // year.
    if (++m > 12) {
      m = 1;
      ++a;
    }
  }
  char buf[40];  // room for three full ints: nothing to truncate
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", a, m, d);
  return buf;
}

// Closing is tested first and wins over saving. With `hasta` at 2024-03-15 the project stays open
// through 2024-04-15 and is closed from the 16th. On the start day itself, or without a start
// date, it is in course. `hoy` must be a zero-padded date, as the comparisons are textual.
std::string proyEstado(const json::object& p, std::string_view hoy) {
  const std::string_view hasta = texto(p, "hasta"), desde = texto(p, "desde");
  if (modelo::flag(p, "cerrado") || (!hasta.empty() && hoy > fechaMasUnMes(hasta))) return "cerrado";
  if (!desde.empty() && hoy < desde) return "ahorrando";
  return "encurso";
}

std::string proyEstado(const modelo::Aplicacion& app, const json::object& p) {
  return proyEstado(p, modelo::hoyISO(app.reloj()));
}

// Any state other than the two tested reads as in course, here and in ayudaEstado.
std::string_view etiquetaEstado(std::string_view e) {
  if (e == "cerrado") return "Cerrado";
  if (e == "ahorrando") return "Ahorrando";
  return "En curso";
}

std::string_view ayudaEstado(std::string_view e) {
  if (e == "cerrado") return "Finalizado. Se archiva un mes después de la fecha de cierre.";
  if (e == "ahorrando") return "Estás juntando plata para arrancar. La app calcula cuánto debés apartar por mes.";
  return "El proyecto ya arrancó. Acá ves cuánto gastaste contra lo presupuestado.";
}

// Counts calendar months and ignores days: from 2024-11-30 to 2025-03-01 it is 12 + (3 - 11) = 4.
// The result is at least 1, also for malformed dates, because figurasProyecto divides by it.
std::int64_t mesesHasta(std::string_view desde, std::string_view hoy) {
  if (!esFecha(desde) || !esFecha(hoy)) return 1;
  const std::int64_t n = (numero(desde.substr(0, 4)) - numero(hoy.substr(0, 4))) * 12LL +
                         (numero(desde.substr(5, 2)) - numero(hoy.substr(5, 2)));
  return std::max<std::int64_t>(n, 1);
}

// Matches the name exactly; projects that share a name share this sum.
double gastoProyecto(const modelo::Aplicacion& app, std::string_view nombre) {
  const auto& g = gastos(app);
  auto it = g.porProyecto.find(std::string(nombre));
  return it == g.porProyecto.end() ? 0 : it->second;
}

double gastoProyectoRubro(const modelo::Aplicacion& app, std::string_view nombre, std::string_view rubro) {
  const auto& g = gastos(app);
  auto it = g.porRubro.find(std::make_pair(std::string(nombre), std::string(rubro)));
  return it == g.porRubro.end() ? 0 : it->second;
}

// Worked example: a budget of 1000 with 100 saved and 200 spent has 300 covered and 700 missing.
// Over 3 months that is (700 + 2) / 3 = 234 a month, and 30 % covered.
FigurasProyecto figurasProyecto(const modelo::Aplicacion& app, const json::object& p) {
  FigurasProyecto f;
  const std::string hoy = modelo::hoyISO(app.reloj());
  f.estado = proyEstado(p, hoy);
  f.total = totalDe(p);
  f.gastado = gastoProyecto(app, texto(p, "nombre"));
  // Spending counts as covered along with the savings, since money already spent no longer has to
  // be put aside.
  f.cubierto = num(p, "ahorrado") + f.gastado;
  // Covering more than the budget leaves nothing missing rather than a negative figure.
  f.falta = std::max(0.0, f.total - f.cubierto);
  f.meses = mesesHasta(texto(p, "desde"), hoy);
  // An integer ceiling of whole units, in integers: no binary remainder adds a unit.
  const double falta = modelo::redondearMitadArriba(f.falta, 0);
  // Below 9e15 a whole double is exact and the integer sum cannot overflow; larger amounts take
  // the floating-point ceiling instead.
  if (falta > 0 && falta < 9e15) {
    const auto n = static_cast<std::int64_t>(falta);
    f.ahorroMensual = static_cast<double>((n + f.meses - 1) / f.meses);
  } else {
    f.ahorroMensual = falta > 0 ? std::ceil(falta / static_cast<double>(f.meses)) : 0;
  }
  // Without a budget the share is 0, which avoids dividing by zero. Rounding can show 100 while
  // something is still missing: 996 of 1000 is 99,6 and gives 100.
  f.pctCubierto =
      f.total > 0 ? static_cast<int>(std::min(100.0, modelo::redondearMitadArriba(f.cubierto * 100 / f.total, 0))) : 0;
  return f;
}

// The clock is read once, so the whole list is judged against the same day. The pointers lead into
// the document and last until its projects change.
std::vector<const json::object*> proyectosActivos(const modelo::Aplicacion& app) {
  const std::string hoy = modelo::hoyISO(app.reloj());
  std::vector<const json::object*> r;
  for (const json::value& v : lista(app.datos(), "proyectos"))
    if (v.is_object() && proyEstado(v.get_object(), hoy) != "cerrado") r.push_back(&v.get_object());
  return r;
}

bool hayProyectosActivos(const modelo::Aplicacion& app) { return !proyectosActivos(app).empty(); }

std::vector<std::string> optProyectosActivos(const modelo::Aplicacion& app) {
  std::vector<std::string> v;
  for (const json::object* p : proyectosActivos(app))
    if (modelo::conTexto(*p, "nombre")) v.emplace_back(texto(*p, "nombre"));
  modelo::ordenarEspanol(v);
  // Put in after sorting so the "no choice" entry stays at the top.
  v.insert(v.begin(), "—");
  return v;
}

// Takes the lines of the first project with that name, closed or not. An unknown name yields just
// the dash.
std::vector<std::string> optRubrosProyecto(const json::object& datos, std::string_view nombre) {
  std::vector<std::string> v;
  for (const json::value& pv : lista(datos, "proyectos")) {
    if (!pv.is_object() || texto(pv.get_object(), "nombre") != nombre) continue;
    for (const json::value& l : lista(pv.get_object(), "rubros"))
      if (l.is_object() && modelo::conTexto(l.get_object(), "nombre")) v.emplace_back(texto(l.get_object(), "nombre"));
    break;
  }
  modelo::ordenarEspanol(v);
  v.insert(v.begin(), "—");
  return v;
}

// `mes` is compared as year and month text, and the start month itself is left out: a project
// starting 2025-03-10 counts for "2025-02" but not for "2025-03". The monthly figure is worked out
// from today, so it is the same whichever earlier month is asked for.
double ahorroProyectosParaMes(const modelo::Aplicacion& app, std::string_view mes) {
  double t = 0;
  for (const json::object* p : proyectosActivos(app)) {
    const std::string_view desde = texto(*p, "desde");
    if (proyEstado(app, *p) != "ahorrando" || desde.size() < 7) continue;
    if (desde.substr(0, 7) > mes) t += figurasProyecto(app, *p).ahorroMensual;
  }
  return t;
}

// Rounds line by line as rubrosDelForm does, so the total shown matches the one that is saved.
double totalEstimado(const FormProyecto& form) {
  double t = 0;
  for (const auto& r : form.rubros) t += modelo::redondearMitadArriba(modelo::parseMonto(r.monto), 0);
  return t;
}

const json::object* proyectoPorId(const json::object& datos, std::string_view id) {
  for (const json::value& v : lista(datos, "proyectos"))
    if (v.is_object() && texto(v.get_object(), "id") == id) return &v.get_object();
  return nullptr;
}

// An empty id creates a project, any other edits that one. False means nothing was written to the
// document; true means it was changed in memory, even if writing it out then failed.
bool guardarProyecto(modelo::Aplicacion& app, std::string_view id, const FormProyecto& form) {
  json::object& datos = app.datos();
  const std::string nombre = modelo::recortar(form.nombre);
  if (nombre.empty()) {
    app.dialogos().aviso("⚠ Poné un nombre al proyecto");
    return false;
  }
  const std::string desde = modelo::recortar(form.desde), hastaTipeado = modelo::recortar(form.hasta);
  if (!desde.empty() && !fechaValida(desde)) {
    app.dialogos().aviso("⚠ La fecha de arranque no es válida: elegila en el calendario");
    return false;
  }
  if (!hastaTipeado.empty() && !fechaValida(hastaTipeado)) {
    app.dialogos().aviso("⚠ La fecha de cierre no es válida: elegila en el calendario");
    return false;
  }
  if (!largosAdmitidos(app, nombre, form, id)) return false;
  // Both dates have passed fechaValida by now, so comparing them as text gives date order.
  if (!hastaTipeado.empty() && !desde.empty() && hastaTipeado < desde) {
    app.dialogos().aviso("La fecha de cierre no puede ser anterior a la de arranque.");
    return false;
  }
  auto rubros = rubrosDelForm(app, form);
  if (!rubros) return false;
  // Without an end date the start date serves as one, so a project starting 2024-05-01 closes by
  // itself after 2024-06-01.
  const std::string hasta = !hastaTipeado.empty() ? hastaTipeado : desde;
  const std::string emoji = form.emoji.empty() ? std::string(PROY_EMOJIS[0]) : form.emoji;
  json::object* p = id.empty() ? nullptr : proyectoPorIdMut(datos, id);
  if (!id.empty() && !p) {
    app.dialogos().aviso("⚠ Ese proyecto ya no existe");
    return false;
  }
  // The question is put for a new project or a changed end date; renaming an old project does not
  // ask again.
  if ((!p || texto(*p, "hasta") != hasta) && !confirmarCierrePasado(app, hasta)) return false;
  // The question may have let the document change: look the project up again.
  if (!id.empty() && !(p = proyectoPorIdMut(datos, id))) return false;
  if (p) {
    // Copied, because assigning the new name below overwrites the text this view reads, and the
    // old name is still needed to find the movements.
    const std::string viejo(texto(*p, "nombre"));
    (*p)["emoji"] = emoji;
    (*p)["nombre"] = nombre;
    (*p)["desde"] = desde;
    (*p)["hasta"] = hasta;
    (*p)["rubros"] = std::move(*rubros);
    // Line tags stay as they were: a renamed line keeps its old movements' tag.
    if (viejo != nombre)
      for (json::value& v : modelo::listaMut(datos, "movimientos"))
        if (v.is_object() && texto(v.get_object(), "proyecto") == viejo) v.get_object()["proyecto"] = nombre;
    guardarYAvisar(app, "✓ Proyecto actualizado");
    return true;
  }
  // Savings start at 0 and the project open. The edit above leaves the id, `ahorrado` and
  // `cerrado` as they were.
  modelo::listaMut(datos, "proyectos")
      .push_back(json::object{{"id", nuevoIdProyecto(datos, app.reloj().ahoraMs())},
                              {"emoji", emoji},
                              {"nombre", nombre},
                              {"desde", desde},
                              {"hasta", hasta},
                              {"rubros", std::move(*rubros)},
                              {"ahorrado", 0},
                              {"cerrado", false}});
  guardarYAvisar(app, "✓ Proyecto creado");
  return true;
}

bool borrarProyecto(modelo::Aplicacion& app, std::string_view id) {
  const json::object* p = proyectoPorId(app.datos(), id);
  if (!p) {
    app.dialogos().aviso("⚠ Ese proyecto ya no existe");
    return false;
  }
  // An own copy, since the name is still needed to untag movements after the project has been
  // erased.
  const std::string nombre(texto(*p, "nombre"));
  modelo::OpcionesConfirmar op;
  op.peligro = true;
  op.ok = "Eliminar";
  if (!app.dialogos().confirmar(
          modelo::TextoRico("¿Eliminar el proyecto \"" + nombre +
                        "\"? Los gastos cargados quedan, pero pierden la etiqueta del proyecto."),
          op))
    return false;
  json::array& proyectos = modelo::listaMut(app.datos(), "proyectos");
  // Searched again after the question; the pointer taken before it may no longer be valid.
  auto it = std::find_if(proyectos.begin(), proyectos.end(),
                         [&](const json::value& v) { return v.is_object() && texto(v.get_object(), "id") == id; });
  if (it == proyectos.end()) return false;
  proyectos.erase(it);
  // The line tag goes together with the project tag, as it means nothing without its project.
  for (json::value& v : modelo::listaMut(app.datos(), "movimientos")) {
    if (!v.is_object() || texto(v.get_object(), "proyecto") != nombre) continue;
    v.get_object()["proyecto"] = "";
    v.get_object()["rubroProyecto"] = "";
  }
  guardarYAvisar(app, "✓ Proyecto eliminado");
  return true;
}

// The typed figure replaces the stored one instead of adding to it: with 100.000 saved, typing
// 150.000 leaves 150.000. The box opens with the current figure for that reason.
bool registrarAhorro(modelo::Aplicacion& app, std::string_view id) {
  const json::object* p = proyectoPorId(app.datos(), id);
  if (!p) {
    app.dialogos().aviso("⚠ Ese proyecto ya no existe");
    return false;
  }
  const std::string nombre(texto(*p, "nombre"));
  modelo::OpcionesPedir op;
  op.monto = true;
  op.valor = modelo::fmtMonto(num(*p, "ahorrado"));
  op.hint = "Meta: " + modelo::simBase(app.datos()) + modelo::fmtMonto(totalDe(*p));
  auto r = app.dialogos().pedir(modelo::TextoRico("¿Cuánto llevás apartado para \"" + nombre + "\"?"), op);
  // Cancelling ends without a notice, unlike an answer with no digits.
  if (!r) return false;
  if (!tieneDigito(*r)) {
    app.dialogos().aviso("⚠ Escribí cuánto llevás apartado, por ejemplo 150.000");
    return false;
  }
  const double ahorrado = modelo::redondearMitadArriba(modelo::parseMonto(*r), 0);
  if (!modelo::montoAdmitido(ahorrado)) {
    app.dialogos().aviso(std::string(modelo::AVISO_MONTO_MAXIMO));
    return false;
  }
  // Looked up afresh because the dialog ran in between; `p` is not used past this point.
  json::object* actual = proyectoPorIdMut(app.datos(), id);
  if (!actual) return false;
  (*actual)["ahorrado"] = modelo::valorNumero(ahorrado);
  guardarYAvisar(app, "✓ Ahorro actualizado");
  return true;
}

}  // namespace cofrelia::motores
