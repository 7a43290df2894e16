/*
 * Keeps the monthly budgets, stored in the document as presupuestos → month → category id, and
 * measures them against spending, which movements record by category name; code that joins the two
 * therefore takes both the id and the name from the category. The dialog's path is
 * bufferPresupuestos, optionally sugerirPresupuestos, then guardarPresupuestos, which checks the
 * whole buffer before it writes. The outlook builds on _datosMesCaja, whose position
 * proyeccionFinDeMes corrects with incomes to come and unspent budgets. Returned pointers lead
 * into the document, so they must not be kept across a change to it.
 */
#include "app/engines/presupuestos.h"

#include <algorithm>
#include <set>

#include "app/engines/deudas.h"
#include "app/engines/mes.h"
#include "app/engines/movimientos.h"
#include "app/engines/resumenes.h"
#include "app/engines/tarjeta_ciclo.h"
#include "app/engines/tarjeta_cuotas.h"
#include "app/engines/transferencias.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/reloj.h"
#include "app/model/saldo_resumen.h"
#include "app/model/texto.h"

namespace cofrelia::motores {

using modelo::lista;
using modelo::num;
using modelo::texto;

namespace {

// An empty id is turned away first, so it cannot match a category that itself has no id.
const json::object* categoriaPorId(const json::object& datos, std::string_view id) {
  if (id.empty()) return nullptr;
  for (const json::value& v : lista(datos, "categorias"))
    if (v.is_object() && texto(v.get_object(), "id") == id) return &v.get_object();
  return nullptr;
}

const json::object* categoriaPorNombre(const json::object& datos, std::string_view nombre) {
  for (const json::value& v : lista(datos, "categorias"))
    if (v.is_object() && texto(v.get_object(), "name") == nombre) return &v.get_object();
  return nullptr;
}

// Copies the names, so the result does not depend on the document staying unchanged; entries that
// are not text, or are empty, are dropped.
std::vector<std::string> subcategoriasDe(const json::object& cat) {
  std::vector<std::string> r;
  for (const json::value& s : lista(cat, "subcategorias"))
    if (s.is_string() && !s.get_string().empty()) r.emplace_back(s.get_string());
  return r;
}

bool tieneSub(const json::object* cat, std::string_view sub) {
  if (!cat) return false;
  for (const json::value& s : lista(*cat, "subcategorias"))
    if (s.is_string() && s.get_string() == sub) return true;
  return false;
}

// Walks down month and category, giving null as soon as a level is missing. The lookups below rest
// on this to read "no budget" as 0 or null.
const json::object* entradaDe(const json::object& datos, std::string_view mes, std::string_view catId) {
  if (catId.empty()) return nullptr;
  const json::object* pres = modelo::objeto(datos, "presupuestos");
  const json::object* delMes = pres ? modelo::objeto(*pres, mes) : nullptr;
  return delMes ? modelo::objeto(*delMes, catId) : nullptr;
}

// The sub-budgets of subcategories the category still has, and whether any
// was current; with none current, all of them.
double sumaSubs(const json::object* cat, const json::object& subs, bool* alguno = nullptr) {
  // Both sums run together because the choice is known only at the end. With Súper 100 still
  // current and Kiosco 50 since removed the result is 100; with both removed it is 150, so
  // renaming or deleting every subcategory does not make the budget vanish.
  double actuales = 0, todos = 0;
  bool hay = false;
  for (const auto& [k, v] : subs) {
    if (!v.is_object()) continue;
    const double m = num(v.get_object(), "monto");
    todos += m;
    if (tieneSub(cat, k)) {
      actuales += m;
      hay = true;
    }
  }
  if (alguno) *alguno = hay;
  return hay ? actuales : todos;
}

// The buffer may hold an amount as typed text or as a number, and both come out rounded to whole
// units. A numeric value that is negative or not a number fails the comparison and counts as 0.
double montoBuffer(const json::object& o, std::string_view k) {
  const json::value* v = o.if_contains(k);
  if (!v) return 0;
  if (v->is_string()) return modelo::redondearMitadArriba(modelo::parseMonto(v->get_string()), 0);
  const double x = modelo::aNumero(*v);
  return x > 0 ? modelo::redondearMitadArriba(x, 0) : 0;
}

// Zero and below show as a blank field rather than as "0".
std::string textoCampo(double x) { return x > 0 ? modelo::fmtMonto(x) : std::string(); }

// An amount over the shared bound: told, its field named, nothing stored.
int rechazarPresupuesto(modelo::Aplicacion& app, CampoPresupuesto* fuera, CampoPresupuesto campo) {
  // The field pointer is optional, so it is filled only for a caller that passed one. Returning −1
  // here lets the save leave with a single return, and tells a refusal apart from 0, which is a
  // save that stored no entries.
  app.dialogos().aviso(std::string(modelo::AVISO_MONTO_MAXIMO));
  if (fuera) *fuera = std::move(campo);
  return -1;
}

}  // namespace

// A non-empty split wins over `monto`: the whole amount is read only when there are no
// sub-budgets, so the two are not added together.
double presupuestoDeCategoria(const json::object& datos, std::string_view mes, std::string_view catId) {
  const json::object* e = entradaDe(datos, mes, catId);
  if (!e) return 0;
  const json::object* subs = modelo::objeto(*e, "subs");
  if (subs && !subs->empty()) return sumaSubs(categoriaPorId(datos, catId), *subs);
  return num(*e, "monto");
}

double presupuestoDeCategoria(const modelo::Aplicacion& app, std::string_view catId) {
  return presupuestoDeCategoria(app.datos(), app.mesActivo(), catId);
}

// Reads the stored sub-budget directly, without asking whether the category still has that
// subcategory, so a removed one keeps answering with its old amount.
double presupuestoDeSub(const json::object& datos, std::string_view mes, std::string_view catId, std::string_view sub) {
  const json::object* e = entradaDe(datos, mes, catId);
  const json::object* subs = e ? modelo::objeto(*e, "subs") : nullptr;
  const json::object* s = subs ? modelo::objeto(*subs, sub) : nullptr;
  return s ? num(*s, "monto") : 0;
}

double presupuestoDeSub(const modelo::Aplicacion& app, std::string_view catId, std::string_view sub) {
  return presupuestoDeSub(app.datos(), app.mesActivo(), catId, sub);
}

const json::object* subPresupuestosDeCategoria(const modelo::Aplicacion& app, std::string_view catId) {
  const json::object* e = entradaDe(app.datos(), app.mesActivo(), catId);
  const json::object* subs = e ? modelo::objeto(*e, "subs") : nullptr;
  return subs && !subs->empty() ? subs : nullptr;
}

// The result points into the document's own categories, so it is valid only until that list
// changes. The dialog, the suggestions and the save all go through here and so agree on which
// categories take part.
std::vector<const json::object*> categoriasPresupuestables(const json::object& datos) {
  std::vector<const json::object*> r;
  for (const json::value& v : lista(datos, "categorias")) {
    if (!v.is_object()) continue;
    const json::object& c = v.get_object();
    if (texto(c, "name") == "Sin asignar" || texto(c, "id") == "sin-asignar" || modelo::flag(c, "especial")) continue;
    // The id is the key of the budget map; a category without one could not be stored.
    if (!modelo::conTexto(c, "id")) continue;
    r.push_back(&c);
  }
  return r;
}

// Keyed by category name because that is what a movement carries; callers look it up with the
// category's `name`, not its id. Paid and pending expenses both count.
std::unordered_map<std::string, double> gastoPorCategoriaMes(const modelo::Aplicacion& app, const std::string& mes) {
  std::unordered_map<std::string, double> r;
  for (const json::object* m : *movsImputadosDelMes(app, mes))
    if (texto(*m, "tipo") == "Gasto" && !esAjusteSaldo(*m)) r[std::string(texto(*m, "categoria"))] += num(*m, "monto");
  return r;
}

// Applies the same filter as gastoPorCategoriaMes to the active month, adding up one category
// without building the map.
double gastoCategoriaMes(const modelo::Aplicacion& app, std::string_view categoria) {
  double t = 0;
  for (const json::object* m : *movsImputadosDelMes(app))
    if (texto(*m, "tipo") == "Gasto" && !esAjusteSaldo(*m) && texto(*m, "categoria") == categoria)
      t += num(*m, "monto");
  return t;
}

// Finds the category by name, its budget by id and its spending by name again. With a budget of
// 50.000 and 30.000 spent it says 20.000 are left; spending exactly 50.000 still reads as "te
// quedan", with 0.
std::string observacionPresupuesto(const modelo::Aplicacion& app, std::string_view categoria) {
  const json::object& datos = app.datos();
  const json::object* cat = categoriaPorNombre(datos, categoria);
  if (!cat) return {};
  const double presupuesto = presupuestoDeCategoria(app, texto(*cat, "id"));
  if (!(presupuesto > 0)) return {};
  const double resto = presupuesto - gastoCategoriaMes(app, categoria);
  const std::string sim = modelo::simBase(datos);
  const std::string nombre(categoria);
  if (resto >= 0) return " · " + nombre + ": te quedan " + sim + modelo::fmtMonto(resto) + " este mes";
  return " · " + nombre + ": te pasaste por " + sim + modelo::fmtMonto(-resto);
}

// A category without an entry is left out of the buffer, and guardarPresupuestos skips what the
// buffer lacks, so opening and saving does not touch it.
json::object bufferPresupuestos(const modelo::Aplicacion& app) {
  const json::object& datos = app.datos();
  json::object buffer;
  for (const json::object* cat : categoriasPresupuestables(datos)) {
    const json::object* e = entradaDe(datos, app.mesActivo(), texto(*cat, "id"));
    if (!e) continue;
    json::object b{{"monto", ""}, {"porSub", false}, {"subs", json::object{}}};
    const json::object* subs = modelo::objeto(*e, "subs");
    bool alguno = false;
    // `alguno` stays false when there is no split, and together with `subs` it picks one of the
    // three forms below.
    const double suma = subs && !subs->empty() ? sumaSubs(cat, *subs, &alguno) : 0;
    if (subs && !subs->empty() && alguno) {
      // Split: only the subcategories it still has.
      json::object s;
      for (const auto& [k, v] : *subs)
        if (v.is_object() && tieneSub(cat, k)) s[k] = textoCampo(num(v.get_object(), "monto"));
      b["porSub"] = true;
      b["subs"] = std::move(s);
    } else if (subs && !subs->empty()) {
      // None of its sub-budgets is current: it opens whole with their sum.
      b["monto"] = textoCampo(suma);
    } else {
      b["monto"] = textoCampo(num(*e, "monto"));
    }
    buffer[texto(*cat, "id")] = std::move(b);
  }
  return buffer;
}

// Divides by the months in which the category had expenses, not by three: 30.000 in one month,
// 60.000 in another and nothing in the third suggest 90.000 / 2 = 45.000. The month set holds
// views into the document's text, which is fine because nothing here changes the document.
std::map<std::string, double> sugerenciasPresupuesto(const modelo::Aplicacion& app) {
  std::set<std::string, std::less<>> meses;
  for (int i = 1; i <= 3; ++i) meses.insert(modelo::sumarMeses(app.mesActivo(), -i));
  std::map<std::string, double> suma;
  std::map<std::string, std::set<std::string_view>> conGasto;
  for (const json::value& v : lista(app.datos(), "movimientos")) {
    if (!v.is_object()) continue;
    const json::object& m = v.get_object();
    const std::string_view mes = texto(m, "mes");
    if (texto(m, "tipo") != "Gasto" || !meses.count(mes)) continue;
    std::string cat(texto(m, "categoria"));
    suma[cat] += num(m, "monto");
    conGasto[cat].insert(mes);
  }
  std::map<std::string, double> r;
  // The divisor cannot be zero: each category in `suma` had its month inserted in the same pass.
  for (auto& [cat, s] : suma) r[cat] = modelo::redondearMitadArriba(s / static_cast<double>(conGasto[cat].size()), 0);
  return r;
}

// Suggestions come by category name and the buffer goes by id, so the category list is the bridge
// between them. Works on its own copy of the buffer and returns it; the document is not changed.
json::object sugerirPresupuestos(const modelo::Aplicacion& app, json::object buffer) {
  const auto sug = sugerenciasPresupuesto(app);
  for (const json::object* cat : categoriasPresupuestables(app.datos())) {
    auto it = sug.find(std::string(texto(*cat, "name")));
    if (it == sug.end()) continue;
    json::object& b = modelo::objetoMut(buffer, texto(*cat, "id"));
    b["monto"] = textoCampo(it->second);
    // Switches the category to a whole budget but leaves the sub-amounts already typed in the
    // buffer; the save ignores them while the flag is off.
    b["porSub"] = false;
    if (!b.contains("subs")) b["subs"] = json::object{};
  }
  return buffer;
}

// Adds up the same subcategories, with the same rounding, that a split save reads, so leftovers of
// removed subcategories do not enter the total.
double sumaSubsBuffer(const json::object& cat, const json::object& entrada) {
  const json::object* subs = modelo::objeto(entrada, "subs");
  if (!subs) return 0;
  double t = 0;
  for (const std::string& s : subcategoriasDe(cat)) t += montoBuffer(*subs, s);
  return t;
}

// Works in two passes: the first turns the buffer into a list of entries and can still refuse, the
// second writes them. A refused amount therefore leaves the document as it was, even if earlier
// categories were valid.
int guardarPresupuestos(modelo::Aplicacion& app, const json::object& buffer, CampoPresupuesto* fuera) {
  json::object& datos = app.datos();
  const std::string mes = app.mesActivo();
  // Taken once, so all entries of one save carry the same time.
  const std::string definido = modelo::marcaDeTiempoISO(app.reloj().ahoraMs());
  // Resolve first: the categories are read before the budget map is written.
  struct Nueva {
    std::string id;
    // Empty means the category was in the buffer with nothing above 0, and its stored entry is to
    // be removed.
    std::optional<json::object> entrada;
  };
  std::vector<Nueva> nuevas;
  for (const json::object* cat : categoriasPresupuestables(datos)) {
    const std::string id(texto(*cat, "id"));
    const json::object* b = modelo::objeto(buffer, id);
    if (!b) continue;
    Nueva n{id, std::nullopt};
    if (modelo::flag(*b, "porSub")) {
      json::object subs;
      const json::object* bs = modelo::objeto(*b, "subs");
      // Only subcategories the category still has; those above 0.
      for (const std::string& s : subcategoriasDe(*cat)) {
        const double m = bs ? montoBuffer(*bs, s) : 0;
        // Checked before the test for 0, and inside the first pass, so returning here has written
        // nothing.
        if (!modelo::montoAdmitido(m)) return rechazarPresupuesto(app, fuera, {id, s});
        if (m > 0) subs[s] = json::object{{"monto", modelo::valorNumero(m)}, {"definido", definido}};
      }
      // A split whose amounts are all 0 leaves the entry empty and so deletes the category's
      // budget instead of storing an empty split.
      if (!subs.empty()) n.entrada = json::object{{"subs", std::move(subs)}, {"definido", definido}};
    } else if (const double m = montoBuffer(*b, "monto"); !modelo::montoAdmitido(m)) {
      return rechazarPresupuesto(app, fuera, {id, {}});
    } else if (m > 0) {
      // Whole: the entry is replaced, so an earlier split does not linger.
      n.entrada = json::object{{"monto", modelo::valorNumero(m)}, {"definido", definido}};
    }
    nuevas.push_back(std::move(n));
  }
  json::object& pres = modelo::objetoMut(datos, "presupuestos");
  json::object& delMes = modelo::objetoMut(pres, mes);
  int guardados = 0;
  for (auto& n : nuevas) {
    if (n.entrada) {
      delMes[n.id] = std::move(*n.entrada);
      ++guardados;
    } else {
      delMes.erase(n.id);
    }
  }
  // Drops the month once its last entry is gone. `delMes` refers into the erased value, so it must
  // not be used after this line.
  if (delMes.empty()) pres.erase(mes);
  app.tocar();
  const bool ok = app.guardar();
  app.dialogos().evento("cambio", json::object{{"vistas", json::array{"categorias", "mes"}}});
  // The notice depends on the save succeeding, but the count is returned either way and the change
  // event has already gone out.
  if (ok)
    app.dialogos().aviso("✓ " + std::to_string(guardados) +
                         (guardados == 1 ? " presupuesto guardado" : " presupuestos guardados"));
  return guardados;
}

// Sorts each movement of the month into one bucket, where the order of the tests matters.
// Adjustments and transfers leave first; a card payment is recognised before the account is
// checked; and a purchase on a card is skipped, because the card's debt enters through its
// statements' balances.
DatosMesCaja _datosMesCaja(const modelo::Aplicacion& app) {
  const json::object& datos = app.datos();
  DatosMesCaja d;
  for (const json::object* m : *movsImputadosDelMes(app)) {
    if (esAjusteSaldo(*m) || esTransferencia(*m)) continue;
    const double monto = num(*m, "monto");
    if (texto(*m, "tipo") == "Ingreso") d.entro += monto;
    else if (esPagoTarjeta(*m)) d.pagadoTarjeta += monto;
    else if (buscarTarjeta(datos, texto(*m, "cuenta"))) continue;  // paid through its statement
    else if (texto(*m, "estado") == "Pagado") d.pagadoGastos += monto;
    else d.pendiente += monto;
  }
  d.pagado = d.pagadoGastos + d.pagadoTarjeta;
  for (const json::value& v : lista(datos, "cuentas")) {
    if (!v.is_object() || texto(v.get_object(), "type") != "tarjeta") continue;
    const json::object& t = v.get_object();
    // Statements are taken whatever their month, so an old unpaid balance still weighs on the
    // position.
    for (const json::object* r : resumenesImpagos(t)) {
      const auto s = modelo::saldoResumen(*r);
      d.tarjetas += s.saldoArs;
      // Foreign balances stay apart, one sum per currency label, and are not converted into
      // `tarjetas`.
      if (s.saldoUsd > 0) {
        std::string etiqueta(texto(*r, "monedaExt"));
        d.tarjetasExt[etiqueta.empty() ? std::string("u$s") : etiqueta] += s.saldoUsd;
      }
    }
  }
  d.sinFact = sinFacturarEnBase(app);
  const std::int64_t ref = mesReferenciaDeudas(app);
  d.cuotaDeudas = proyeccionDeudas(datos, ref, 1).front().total;
  d.exigible = deudaExigibleTotal(datos, ref);
  d.caja = modelo::saldoOperativoEnBase(datos, app.reloj()).total;
  // With caja 500.000, pendiente 50.000, tarjetas 120.000, cuotaDeudas 30.000 and exigible 0 the
  // position is 300.000. `sinFact` and `tarjetasExt` are reported but take no part in it.
  d.posicion = d.caja - d.pendiente - d.tarjetas - d.cuotaDeudas - d.exigible;
  return d;
}

// Both limits belong to amber: 70 and 95 are amber, 69 is green and 96 terracotta.
std::string colorPresupuesto(int pct) {
  if (pct > 95) return "#9F4E31";
  if (pct >= 70) return "#C99A3F";
  return "#6E7C5B";
}

// Goes through the full category list, not just the budgetable ones, so spending in a special
// category or in "Sin asignar" still gets a row. A category with neither budget nor spending gets
// none.
BloquePresupuestos bloquePresupuestos(const modelo::Aplicacion& app) {
  const json::object& datos = app.datos();
  BloquePresupuestos b;
  const auto gasto = gastoPorCategoriaMes(app, app.mesActivo());
  for (const json::value& v : lista(datos, "categorias")) {
    if (!v.is_object()) continue;
    const json::object& c = v.get_object();
    const double pres = presupuestoDeCategoria(app, texto(c, "id"));
    const auto it = gasto.find(std::string(texto(c, "name")));
    const double gastado = it == gasto.end() ? 0 : it->second;
    if (pres > 0) b.vacio = false;
    if (!(pres > 0) && !(gastado > 0)) continue;
    FilaPresupuesto f{&c, std::max(pres, 0.0), gastado, 0, {}};
    // 45.000 spent of 30.000 gives 150. The cap at 999 also keeps a tiny budget from producing a
    // value too large for an int.
    if (pres > 0) f.pct = static_cast<int>(std::min(999.0, modelo::redondearMitadArriba(gastado * 100 / pres, 0)));
    else f.pct = 999;
    f.color = colorPresupuesto(f.pct);
    b.presupuestado += f.presupuesto;
    b.gastado += gastado;
    b.filas.push_back(f);
  }
  // Stable, so rows with the same percentage keep the order of the categories.
  std::stable_sort(b.filas.begin(), b.filas.end(),
                   [](const FilaPresupuesto& x, const FilaPresupuesto& y) { return x.pct > y.pct; });
  b.pct = b.presupuestado > 0
              ? static_cast<int>(std::min(999.0, modelo::redondearMitadArriba(b.gastado * 100 / b.presupuestado, 0)))
              : 0;
  // The direct comparison matters when there is spending but no budget at all: the percentage is
  // then 0, which alone would give green.
  b.color = b.gastado > b.presupuestado ? std::string("#9F4E31") : colorPresupuesto(b.pct);
  return b;
}

// Looks at stored movements rather than imputed ones. ISO dates compare correctly as plain text,
// both against today and in the sort; undated items come first.
std::vector<FilaFijoMes> fijosDelMes(const modelo::Aplicacion& app) {
  const std::string hoy = modelo::hoyISO(app.reloj());
  std::vector<FilaFijoMes> r;
  for (const json::object* m : movsDelMes(app, app.mesActivo())) {
    if (!modelo::flag(*m, "recurrente") && !modelo::conTexto(*m, "cadenaId")) continue;
    const std::string_view fecha = texto(*m, "fecha");
    // An undated pending item is not done: empty text would sort before today.
    r.push_back({m, texto(*m, "estado") == "Pagado" || (!fecha.empty() && fecha <= hoy)});
  }
  std::stable_sort(r.begin(), r.end(),
                   [](const FilaFijoMes& a, const FilaFijoMes& b) { return texto(*a.mov, "fecha") < texto(*b.mov, "fecha"); });
  return r;
}

// For a month other than the current real one it returns early with `aplica` false and the amounts
// at 0, so callers must check the flag first.
ProyeccionFinMes proyeccionFinDeMes(const modelo::Aplicacion& app) {
  ProyeccionFinMes p;
  if (app.mesActivo() != modelo::mesActualReal(app.reloj())) return p;
  p.aplica = true;
  const json::object& datos = app.datos();
  const DatosMesCaja d = _datosMesCaja(app);
  p.saldo = d.caja;
  p.gastosPendientes = d.pendiente;
  p.tarjetas = d.tarjetas;
  p.deudas = d.cuotaDeudas + d.exigible;
  // An income still to come in: not marked received, or dated later.
  const std::string hoy = modelo::hoyISO(app.reloj());
  for (const json::object* m : *movsImputadosDelMes(app))
    if (texto(*m, "tipo") == "Ingreso" && !esAjusteSaldo(*m) &&
        (texto(*m, "estado") != "Pagado" || texto(*m, "fecha") > hoy))
      p.ingresosPendientes += num(*m, "monto");
  const auto gasto = gastoPorCategoriaMes(app, app.mesActivo());
  for (const json::object* c : categoriasPresupuestables(datos)) {
    const double pres = presupuestoDeCategoria(app, texto(*c, "id"));
    if (!(pres > 0)) continue;
    const auto it = gasto.find(std::string(texto(*c, "name")));
    // An overspent category adds 0, not a negative: 65.000 spent of 50.000 does not cancel what
    // another category has left. Pending expenses are already in `gasto`, so they are not deducted
    // again as unspent budget.
    p.presupuestoRestante += std::max(0.0, pres - (it == gasto.end() ? 0 : it->second));
  }
  // `posicion` already has expenses, statements and debts taken off; the fields copied above are
  // for display and must not be subtracted again. A position of 300.000, 100.000 to come in and
  // 40.000 of budget left give 360.000.
  p.proyeccion = d.posicion + p.ingresosPendientes - p.presupuestoRestante;
  return p;
}

}  // namespace cofrelia::motores
