/*
 * Lists the purchases in installments that are still running, projects what they cost month by
 * month, words the related hints, and adds up what each card has yet to bill. Dating goes through
 * the card cycle when the card allows it and through the movement's own months otherwise. The
 * projections read the month index of CacheMes instead, whose entries pair a position in
 * `movimientos` with an installment number k. CuotaActiva points at movements and cards inside the
 * document, so its lists must be used before the document changes.
 */
#include "app/engines/tarjeta_cuotas.h"

#include <cmath>
#include <map>
#include <unordered_set>

#include "app/engines/cuotas.h"
#include "app/engines/mes.h"
#include "app/engines/transferencias.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"

namespace cofrelia::motores {

using modelo::lista;
using modelo::texto;

namespace {

// The active month counts only if it can be read as a month; otherwise the clock's current month
// takes its place, so the comparisons and projections below start from a real month.
std::string mesReferencia(const modelo::Aplicacion& app) {
  return modelo::indiceMes(app.mesActivo()) >= 0 ? app.mesActivo() : modelo::mesActualReal(app.reloj());
}

// The double remainder brings negative values into 0..11 as well: -1 gives 11 and 14 gives 2.
std::string nombreMes(int mes) { return std::string(MESES_PROY[((mes % 12) + 12) % 12]); }

// A purchase in installments with its card, count and first installment; its dates are the caller's.
CuotaActiva cuotaActivaSinFechas(const json::object& datos, const json::object& m) {
  CuotaActiva c;
  c.mov = &m;
  // Null when the movement's account is not a card; the purchase is still listed.
  c.tarjeta = buscarTarjeta(datos, texto(m, "cuenta"));
  c.n = modelo::cuotas(m);
  c.porCuota = montoCuotaK(m, 1);
  return c;
}

}  // namespace

// With no card, or a card that cannot date the purchase, only the month of installment k is known,
// so `dia` stays empty and fecha() gives an empty text. The result is empty only when that month
// cannot be read either.
std::optional<Vencimiento> vencCuotaConFallback(const modelo::Aplicacion& app, const json::object& mov, int k) {
  if (const json::object* t = buscarTarjeta(app.datos(), texto(mov, "cuenta")))
    if (auto v = vencCuotaTarjeta(app, texto(mov, "fecha"), t, k)) return v;
  MesCuota mc = mesDeCuotaK(app, mov, k);
  int idx = modelo::indiceMes(mc.mes);
  if (idx < 0) return std::nullopt;
  return Vencimiento{idx / 12, idx % 12, std::nullopt};
}

std::vector<CuotaActiva> cuotasActivas(const modelo::Aplicacion& app) {
  const std::string ref = mesReferencia(app);
  std::vector<CuotaActiva> r;
  const json::array& movs = lista(app.datos(), "movimientos");
  for (std::size_t pos : app.estadoEnMemoria<CacheMes>().guardados(app)->enCuotas) {
    const json::object& m = movs[pos].get_object();
    CuotaActiva c = cuotaActivaSinFechas(app.datos(), m);
    c.v1 = vencCuotaConFallback(app, m, 1);
    c.vN = vencCuotaConFallback(app, m, c.n);
    // Months are compared as "YYYY-MM" text, which sorts by date. A purchase whose last
    // installment falls in the reference month is still active, and one that cannot be dated is
    // kept so that it does not vanish from the list.
    if (!c.vN || c.vN->claveMes() >= ref) r.push_back(std::move(c));
  }
  return r;
}

namespace {

// `meses` slots from the reference month with the installments the month
// index puts in them (dated once, where the index is built), in stored
// order; `incluir` picks the purchases.
template <typename Incluir>
std::vector<MesProyeccion> proyeccionDesdeIndice(const modelo::Aplicacion& app, int meses, Incluir&& incluir) {
  const int inicio = modelo::indiceMes(mesReferencia(app));
  std::vector<MesProyeccion> slots;
  const auto indice = app.estadoEnMemoria<CacheMes>().indice(app);
  const json::array& movs = lista(app.datos(), "movimientos");
  for (int i = 0; i < meses; ++i) {
    // Counting in month indexes crosses the year end without a special case: 24299 is December
    // 2024 (mes 11) and 24300 is January 2025 (mes 0). A month with no entries still gets its slot
    // with total 0, so the result has one slot for each of the `meses` months.
    MesProyeccion slot{(inicio + i) / 12, (inicio + i) % 12, 0, {}};
    if (auto it = indice->find(modelo::mesDeIndice(inicio + i)); it != indice->end())
      for (const EntradaMes& e : it->second) {
        // Entries with k below 1 carry no installment number and are left out. The position is
        // checked against the list before the movement is read.
        if (e.k < 1 || e.pos >= movs.size() || !movs[e.pos].is_object()) continue;
        const json::object& m = movs[e.pos].get_object();
        if (!incluir(m)) continue;
        // The amount is asked for this very k and not taken from the first installment, so each
        // month adds the share that belongs to it.
        const double monto = montoCuotaK(m, e.k);
        slot.total += monto;
        slot.items.push_back({std::string(texto(m, "concepto")), monto,
                              std::to_string(e.k) + "/" + std::to_string(modelo::cuotas(m))});
      }
    slots.push_back(std::move(slot));
  }
  return slots;
}

}  // namespace

std::size_t contarCuotasActivas(const modelo::Aplicacion& app) {
  // A purchase is active when one of its installments falls in the reference
  // month or later (their months never go back), or when none can be dated.
  auto& cache = app.estadoEnMemoria<CacheMes>();
  const auto indice = cache.indice(app);
  const json::array& movs = lista(app.datos(), "movimientos");
  // A set of positions, because a purchase shows up once for each installment: three installments
  // due in May, June and July are three entries but one active purchase.
  std::unordered_set<std::size_t> activas;
  for (auto it = indice->lower_bound(mesReferencia(app)); it != indice->end(); ++it)
    for (const EntradaMes& e : it->second)
      if (e.k > 0) activas.insert(e.pos);
  std::size_t sinFecha = 0;
  // Adds the purchases whose own `mes` cannot be read as a month, which the walk over months from
  // the reference on cannot be relied on to find.
  for (std::size_t pos : cache.guardados(app)->enCuotas)
    if (pos < movs.size() && movs[pos].is_object() && modelo::indiceMes(texto(movs[pos].get_object(), "mes")) < 0)
      ++sinFecha;
  return activas.size() + sinFecha;
}

// Gives the active purchases without dating them again: the first and last due months are the ends
// of each purchase's entries in the month index. The price is that v1 and vN carry no day; callers
// that need one use cuotasActivas. The order is that of the stored positions, not of the due
// dates.
std::vector<CuotaActiva> cuotasActivasDelIndice(const modelo::Aplicacion& app) {
  auto& cache = app.estadoEnMemoria<CacheMes>();
  const auto indice = cache.indice(app);
  const json::array& movs = lista(app.datos(), "movimientos");
  const std::string ref = mesReferencia(app);
  // Month index of each purchase's first and last installment.
  std::map<std::size_t, std::pair<int, int>> meses;
  for (const auto& [mes, entradas] : *indice) {
    const int im = modelo::indiceMes(mes);
    for (const EntradaMes& e : entradas) {
      if (e.k < 1 || im < 0) continue;
      // The first entry seen sets both ends and later ones widen them: installments in November
      // 2024, December and January 2025 end as the pair 24298, 24300.
      auto [it, nueva] = meses.try_emplace(e.pos, im, im);
      it->second.first = std::min(it->second.first, im);
      it->second.second = std::max(it->second.second, im);
    }
  }
  const int iref = modelo::indiceMes(ref);
  auto venc = [](int im) { return Vencimiento{im / 12, im % 12, std::nullopt}; };
  std::vector<CuotaActiva> r;
  for (std::size_t pos : cache.guardados(app)->enCuotas) {
    if (pos >= movs.size() || !movs[pos].is_object()) continue;
    // A finished purchase is skipped before its card and amounts are looked up.
    const auto it = meses.find(pos);
    // Finished means the last installment falls before the reference month. A purchase with no
    // entry in `meses` is not finished: it stays, with v1 and vN empty, as in cuotasActivas.
    if (it != meses.end() && it->second.second < iref) continue;
    CuotaActiva c = cuotaActivaSinFechas(app.datos(), movs[pos].get_object());
    if (it != meses.end()) {
      c.v1 = venc(it->second.first);
      c.vN = venc(it->second.second);
    }
    r.push_back(std::move(c));
  }
  return r;
}

std::vector<MesProyeccion> proyeccionCuotas(const modelo::Aplicacion& app, const std::vector<CuotaActiva>& activas,
                                            int meses) {
  // Purchases are matched by address, so `activas` must come from the same, unchanged document.
  // Entries pointing at copies of the movements would match nothing and leave the totals at 0.
  std::unordered_set<const json::object*> elegidas;
  for (const CuotaActiva& c : activas) elegidas.insert(c.mov);
  return proyeccionDesdeIndice(app, meses, [&](const json::object& m) { return elegidas.count(&m) > 0; });
}

// An installment due in the reference month or later belongs to an active
// purchase: no need to list them first.
std::vector<MesProyeccion> proyeccionCuotas(const modelo::Aplicacion& app, int meses) {
  return proyeccionDesdeIndice(app, meses, [](const json::object&) { return true; });
}

std::string textoInsightCuotas(const json::object& datos, const std::vector<CuotaActiva>& activas,
                               const std::vector<MesProyeccion>& proyeccion) {
  if (activas.empty()) return {};
  const std::string sim = modelo::simBase(datos);
  double compromiso = 0;
  const Vencimiento* ultima = nullptr;
  for (const CuotaActiva& c : activas) {
    compromiso += c.porCuota;
    // Undated purchases cannot set the last month, and if none has a date the sentence about it is
    // left out. The pointer refers to an element of `activas`, which outlives its use here.
    if (c.vN && (!ultima || c.vN->anio * 12 + c.vN->mes > ultima->anio * 12 + ultima->mes)) ultima = &*c.vN;
  }
  std::size_t n = activas.size();
  std::string t = "Tenés " + std::to_string(n) + " compra" + (n == 1 ? "" : "s") + " en cuotas, " + sim +
                  modelo::fmtMonto(compromiso) + " de compromiso por ciclo. ";
  if (ultima) t += "La última cuota cae en " + nombreMes(ultima->mes) + " de " + std::to_string(ultima->anio) + ". ";
  const MesProyeccion* mayor = nullptr;
  // The strict comparison keeps the earliest of several equal months, and a projection with
  // nothing above 0 leaves the sentence out.
  for (const MesProyeccion& s : proyeccion)
    if (s.total > 0 && (!mayor || s.total > mayor->total)) mayor = &s;
  if (mayor)
    t += "El mes de mayor carga es " + nombreMes(mayor->mes) + ", con " + sim + modelo::fmtMonto(mayor->total) +
         " en cuotas.";
  return t;
}

// Builds the hint shown while a purchase is typed. An empty text means no hint, and it is the
// answer whenever a piece is missing: not an expense, an account that is not a card, an invalid
// date or count, or a first due date without a day.
std::string textoProyeccionConsumo(const modelo::Aplicacion& app, const json::object& form) {
  if (texto(form, "tipo") != "Gasto") return {};
  const json::object* t = buscarTarjeta(app.datos(), texto(form, "cuenta"));
  if (!t) return {};
  const std::string nombre(texto(*t, "name"));
  std::string_view fecha = texto(form, "fecha");
  if (fecha.empty()) {
    // Asking for the date is useful only if the card has some closing to set it against,
    // configured or recorded.
    if (!diaConfigurado(*t, "cierre") && cierresRealesCache(app, *t).empty()) return {};
    return "💳 " + nombre + ": elegí la fecha de compra para ver cuándo se paga.";
  }
  // A date or a count the form would refuse gets no hint.
  if (!modelo::fechaValida(fecha)) return {};
  // A missing or null count means a single payment. A count that is there but cannot be read ends
  // the hint instead of falling back to 1.
  int n = 1;
  if (const json::value* c = form.if_contains("cuotas"); c && !c->is_null()) {
    const auto tipeadas = modelo::cuotasTipeadas(*c);
    if (!tipeadas) return {};
    n = *tipeadas;
  }
  auto v1 = vencCuotaTarjeta(app, fecha, t, 1);
  if (!v1 || !v1->dia) return {};
  if (n == 1)
    return "💳 " + nombre + " — este consumo se paga el " + std::to_string(*v1->dia) + " de " + nombreMes(v1->mes) +
           " de " + std::to_string(v1->anio) + ".";
  double total = 0;
  if (const json::value* m = form.if_contains("monto"))
    total = m->is_string() ? modelo::parseMonto(m->get_string()) : modelo::aNumero(*m);
  // A purchase typed in a foreign currency shows its share in that currency.
  std::string_view moneda = texto(form, "moneda");
  const std::string base = modelo::codigoBase(app.datos());
  // The share is rounded to two decimals in a foreign currency and to whole units in the base:
  // 1000 in 3 installments shows 333.33 or 333. An empty currency counts as the base.
  std::string porCuota;
  if (!moneda.empty() && moneda != base)
    porCuota = modelo::simboloMoneda(app.datos(), moneda) + modelo::fmtMontoExt(modelo::redondearMitadArriba(total / n, 2));
  else
    porCuota = modelo::simBase(app.datos()) + modelo::fmtMonto(modelo::redondearMitadArriba(total / n, 0));
  std::string r = "💳 " + std::to_string(n) + " cuotas de ~" + porCuota + " — la 1ª vence el " +
                  std::to_string(*v1->dia) + " de " + nombreMes(v1->mes) + " " + std::to_string(v1->anio);
  // Only the month and year of the last installment are written, so its day is not tested as the
  // first one's is.
  if (auto vN = vencCuotaTarjeta(app, fecha, t, n))
    r += ", la última en " + nombreMes(vN->mes) + " " + std::to_string(vN->anio) + ".";
  else
    r += ".";
  return r;
}

namespace {

// Walks what the next statement of each card in `cierres` (card name → its
// latest statement closing, empty when none) will bill: the active month's
// unpaid consumptions (installments included), then earlier months' single
// ones, leaving out what that closing already billed.
template <class F>
void recorrerSinFacturar(const modelo::Aplicacion& app, const std::map<std::string, std::string, std::less<>>& cierres,
                         F&& f) {
  // Returns the card's name as stored in `cierres`, or null when the movement does not count. A
  // closing takes in its own day: with a closing on 2024-05-20, a consumption of that date is
  // already billed and one of 2024-05-21 is not. If the card has no closing or the movement has no
  // date, nothing proves it was billed, so it counts.
  auto abierto = [&](const json::object& m) -> const std::string* {
    auto it = cierres.find(texto(m, "cuenta"));
    if (it == cierres.end()) return nullptr;
    std::string_view tipo = texto(m, "tipo");
    if (tipo == "Ingreso" || tipo == "Pago de tarjeta" || esTransferencia(m) || texto(m, "estado") == "Pagado")
      return nullptr;
    std::string_view fecha = texto(m, "fecha");
    if (!it->second.empty() && !fecha.empty() && fecha <= it->second) return nullptr;
    return &it->first;
  };
  ListaImputada delMes = movsImputadosDelMes(app);
  for (const json::object* m : *delMes)
    if (const std::string* t = abierto(*m)) f(*t, *m);
  const std::string& activo = app.mesActivo();
  const json::array& movs = lista(app.datos(), "movimientos");
  for (std::size_t pos : app.estadoEnMemoria<CacheMes>().guardados(app)->deTarjetaImpagos) {
    const json::object& m = movs[pos].get_object();
    const std::string* t = abierto(m);
    // Purchases in installments are left to the first pass, which takes them through the active
    // month's list; adding them here would bring in the whole purchase.
    if (!t || modelo::cuotas(m) != 1) continue;
    // Strictly earlier: with 2024-05 active, 2024-04 enters here and 2024-05 does not. A movement
    // with an empty `mes` sorts before any month and enters too.
    if (texto(m, "mes") < std::string_view(activo)) f(*t, m);
  }
}

// Keeps the greatest text, which is the latest date when closings are written as YYYY-MM-DD. A
// null card or one without statements gives an empty text, read by recorrerSinFacturar as nothing
// billed so far.
std::string ultimoCierre(const json::object* tarjeta) {
  std::string r;
  if (tarjeta)
    for (const json::value& v : lista(*tarjeta, "resumenes"))
      if (v.is_object() && texto(v.get_object(), "cierre") > r) r = std::string(texto(v.get_object(), "cierre"));
  return r;
}

}  // namespace

json::array consumosSinFacturar(const modelo::Aplicacion& app, std::string_view nombreTarjeta) {
  json::array r;
  // The name goes in even if no such card is found; its closing is then empty and no movement is
  // ruled out by date. The array returned holds copies of the movements, not references into the
  // document.
  std::map<std::string, std::string, std::less<>> cierres{
      {std::string(nombreTarjeta), ultimoCierre(buscarTarjeta(app.datos(), nombreTarjeta))}};
  recorrerSinFacturar(app, cierres, [&r](const std::string&, const json::object& m) { r.push_back(m); });
  return r;
}

double sinFacturarEnBase(const modelo::Aplicacion& app) {
  const json::object& datos = app.datos();
  std::map<std::string, std::string, std::less<>> cierres;
  // With two cards of the same name the first one's closing is kept, the same card buscarTarjeta
  // would return.
  for (const json::value& v : lista(datos, "cuentas"))
    if (v.is_object() && texto(v.get_object(), "type") == "tarjeta")
      cierres.emplace(std::string(texto(v.get_object(), "name")), ultimoCierre(&v.get_object()));
  if (cierres.empty()) return 0;
  const std::string base = modelo::codigoBase(datos);
  double total = 0;
  recorrerSinFacturar(app, cierres, [&](const std::string&, const json::object& m) {
    // Only amounts in the base are added: a foreign consumption is skipped, not converted. No
    // original currency means the base.
    const std::string_view mon = texto(m, "monedaOrig");
    if (mon.empty() || mon == base) total += modelo::num(m, "monto");
  });
  return total;
}

std::map<std::string, SinFacturarTarjeta, std::less<>> sinFacturarPorTarjeta(const modelo::Aplicacion& app) {
  const json::object& datos = app.datos();
  std::map<std::string, std::string, std::less<>> cierres;
  std::map<std::string, SinFacturarTarjeta, std::less<>> r;
  for (const json::value& v : lista(datos, "cuentas"))
    if (v.is_object() && texto(v.get_object(), "type") == "tarjeta") {
      std::string nombre(texto(v.get_object(), "name"));
      cierres.emplace(nombre, ultimoCierre(&v.get_object()));
      // Every card gets its entry up front, so one with nothing to bill still appears, with a
      // count of 0.
      r.emplace(nombre, SinFacturarTarjeta{});
    }
  if (cierres.empty()) return r;
  const std::string base = modelo::codigoBase(datos);
  recorrerSinFacturar(app, cierres, [&](const std::string& tarjeta, const json::object& m) {
    SinFacturarTarjeta& s = r[tarjeta];
    ++s.cantidad;
    // Foreign consumptions are summed apart under their own currency code, taking the original
    // amount when present and `monto` otherwise. `cantidad` has already counted them, so it covers
    // both kinds.
    const std::string_view mon = texto(m, "monedaOrig");
    if (mon.empty() || mon == base)
      s.base += modelo::num(m, "monto");
    else
      s.ext[std::string(mon)] += modelo::presente(m, "montoOrig") ? modelo::num(m, "montoOrig") : modelo::num(m, "monto");
  });
  return r;
}

}  // namespace cofrelia::motores
