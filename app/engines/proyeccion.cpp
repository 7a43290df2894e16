/*
 * Projects the coming months from recurring movements, card installments and debts, and words the
 * result for the user. calcularProyeccionAnual builds one record per month, starting at the debts'
 * reference month; proyeccionAnual keeps that list until the document changes. The chip, savings,
 * currency list and insight functions take the finished records and do not recompute them, so they
 * agree with one another when given the same list. The refinancing simulation and the
 * demandable-debt banner stand apart from that list. Months are handled as one running index, year
 * × 12 + month from 0.
 */
#include "app/engines/proyeccion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "app/engines/cadenas.h"
#include "app/engines/deudas.h"
#include "app/engines/mes.h"
#include "app/engines/movimientos.h"
#include "app/engines/transferencias.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/texto.h"

namespace cofrelia::motores {

using modelo::lista;
using modelo::num;
using modelo::texto;

namespace {

// A chain as the projection counts it: its latest recurring instance, the
// month its cadence counts from, its frequency and its cancellation month.
struct CadenaProyectada {
  // Points into the document's movements, so a chain is good only while these are unchanged.
  const json::object* ultima = nullptr;
  std::string id;
  // −1 when no instance has a readable month; the cadence then cannot be placed and the chain
  // counts in each month until cancelled.
  std::int64_t ancla = -1;
  int frecuencia = 1;
  std::int64_t cancelada = -1;  // first month it no longer counts; −1 none

  // Cancellation is tested first and overrides the cadence. With anchor 10 and frequency 3, month
  // 16 counts and 17 does not. Adding the frequency before the second remainder keeps it
  // non-negative for months before the anchor, as C++ gives a negative remainder there.
  bool cuentaEn(std::int64_t im) const {
    if (cancelada >= 0 && im >= cancelada) return false;
    if (frecuencia <= 1 || ancla < 0) return true;
    return ((im - ancla) % frecuencia + frecuencia) % frecuencia == 0;
  }
};

// One pass over the movements collects the chains and their earliest months, a second over the
// cancellations, and a last loop joins them. The maps are keyed by views into the document's text,
// so nothing here may modify it.
std::vector<CadenaProyectada> cadenasProyectadas(const modelo::Aplicacion& app) {
  const json::object& datos = app.datos();
  std::vector<CadenaProyectada> r;
  // Holds positions in `r`, not pointers, because `r` grows during the pass. `ultimoMes` runs
  // parallel to `r`: each push to one needs a push to the other.
  std::unordered_map<std::string_view, std::size_t> pos;
  std::unordered_map<std::string_view, std::int64_t> anclas;
  std::vector<int> ultimoMes;  // month index of each chain's latest instance
  const json::array& movs = lista(datos, "movimientos");
  for (std::size_t p : app.estadoEnMemoria<CacheMes>().guardados(app)->enCadena) {
    const json::object& m = movs[p].get_object();
    const std::string_view cadena = texto(m, "cadenaId");
    const bool recurrente = modelo::flag(m, "recurrente");
    const int im = modelo::indiceMes(texto(m, "mes"));
    if (!cadena.empty() && im >= 0) {
      // Done before the recurring test, so an instance no longer marked as recurring still fixes
      // where the cadence starts.
      auto [it, nueva] = anclas.try_emplace(cadena, im);
      if (!nueva && im < it->second) it->second = im;
    }
    if (!recurrente) continue;
    // A recurring movement outside any chain stands for itself: its cadence counts from its own
    // month and no cancellation can reach it.
    if (cadena.empty()) {
      r.push_back({&m, {}, im, 1, -1});
      ultimoMes.push_back(im);
      continue;
    }
    auto [it, nueva] = pos.try_emplace(cadena, r.size());
    if (nueva) {
      r.push_back({&m, std::string(cadena), -1, 1, -1});
      ultimoMes.push_back(im);
    } else if (im > ultimoMes[it->second]) {
      // Only a strictly later month replaces the instance, so of two in the same month the first
      // stored stays. Amount, type and currency of the projection come from this one.
      r[it->second].ultima = &m;
      ultimoMes[it->second] = im;
    }
  }
  std::unordered_map<std::string_view, std::int64_t> canceladas;
  for (const json::value& v : lista(datos, "cadenasCanceladas")) {
    if (!v.is_object()) continue;
    const int ic = modelo::indiceMes(texto(v.get_object(), "mesCancelacion"));
    auto [it, nueva] = canceladas.try_emplace(texto(v.get_object(), "cadenaId"), ic);
    // No readable month: cancelled from the start, as the list of fixed items reads it.
    if (ic < 0) it->second = 0;
    else if (!nueva && it->second >= 0 && ic < it->second) it->second = ic;
  }
  for (CadenaProyectada& c : r) {
    // Read from the latest instance, so a changed frequency applies to the whole projection, while
    // the anchor remains the chain's first month.
    c.frecuencia = _frecuenciaDe(*c.ultima);
    if (c.id.empty()) continue;
    if (auto it = anclas.find(c.id); it != anclas.end()) c.ancla = it->second;
    if (auto it = canceladas.find(c.id); it != canceladas.end()) c.cancelada = std::max<std::int64_t>(it->second, 0);
  }
  return r;
}

// Results hold for one state of the document, recognised by its revision together with the address
// and length of the movement list. Within that state they are kept by reference month and number
// of months, so a new month does not reuse the old projection.
struct CacheProyeccion {
  std::uint64_t revision = 0;
  const void* lista = nullptr;
  std::size_t largo = 0;
  std::map<std::pair<std::int64_t, int>, ProyeccionAnual> valores;
};

std::string montoSim(const std::string& sim, double x) { return sim + modelo::fmtMonto(x); }

// Writes the decimal comma by hand: 45.27 becomes "45,3".
std::string unDecimal(double x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", modelo::redondearMitadArriba(x, 1));
  std::string s(buf);
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

// Spaces and percent signs are dropped and a comma becomes a point, so "4,5 %" reads as 4.5. The
// whole text must be consumed: "1.234,5" turns into "1.234.5", stops at the second point and gives
// 0, as does empty text.
double numeroTecleado(std::string_view s) {
  std::string t;
  for (char c : s)
    if (c != ' ' && c != '%') t += c == ',' ? '.' : c;
  double x = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), x);
  if (ec != std::errc() || p != t.data() + t.size() || !std::isfinite(x)) return 0;
  return x;
}

}  // namespace

// The first rounding, to six decimals, clears the tail floating-point arithmetic leaves:
// 1234.4999999999 becomes 1234.5 and then 1235, where rounding directly would give 1234.
double enteroCorregido(double x) { return modelo::redondearMitadArriba(modelo::redondearMitadArriba(x, 6), 0); }

// Each month is worked out on its own from the same chains, so an installment or a cancellation
// changes just the months it touches. Uses no cache for its result; proyeccionAnual is the entry
// that keeps it.
std::vector<MesProyeccionAnual> calcularProyeccionAnual(const modelo::Aplicacion& app, int n) {
  // A negative count would become an enormous size in the cast below.
  n = std::max(n, 0);
  const json::object& datos = app.datos();
  const std::int64_t ref = mesReferenciaDeudas(app);
  const std::string base = modelo::codigoBase(datos);
  std::vector<MesProyeccionAnual> r(static_cast<std::size_t>(n));
  const auto cadenas = cadenasProyectadas(app);
  const auto cuotas = proyeccionCuotas(app, n);
  const auto deudas = proyeccionDeudas(datos, ref, n);
  for (std::size_t k = 0; k < r.size(); ++k) {
    MesProyeccionAnual& m = r[k];
    const std::int64_t im = ref + static_cast<std::int64_t>(k);
    // Index 24306 splits into year 2025 and month 6, which is July because months count from 0.
    m.anio = static_cast<int>(im / 12);
    m.mes = static_cast<int>(im % 12);
    for (const CadenaProyectada& c : cadenas) {
      // A card payment that repeats is a payment, not a fixed expense.
      if (esPagoTarjeta(*c.ultima) || esTransferencia(*c.ultima) || !c.cuentaEn(im)) continue;
      const double monto = num(*c.ultima, "monto");
      if (texto(*c.ultima, "tipo") == "Ingreso") {
        m.ingreso += monto;
        continue;
      }
      m.fijo += monto;
      const std::string_view mon = texto(*c.ultima, "monedaOrig");
      // The amount is added to `fijo` as well, so `fijoTC` is a part of it and not an extra;
      // `fijoPesos` is what remains.
      if (!mon.empty() && mon != base) {
        m.fijoTC += monto;
        m.fijosPorMonExt[std::string(mon)] += monto;
      }
    }
    m.fijoPesos = std::max(0.0, m.fijo - m.fijoTC);
    // The lengths are checked because these lists come from other calculations; a month they do
    // not reach keeps its initial values.
    if (k < cuotas.size()) {
      m.cuotas = cuotas[k].total;
      m.cuotasItems = cuotas[k].items;
    }
    if (k < deudas.size()) m.deudas = deudas[k].total;
    m.gasto = m.fijo + m.cuotas + m.deudas;
    // With income 900, fixed 400, installments 200 and debts 100, spending is 700 and the margin
    // 200. It may be negative, and the functions below rely on that to find months in deficit.
    m.margen = m.ingreso - m.gasto;
  }
  return r;
}

// Hands out a shared pointer to constant data, so a caller's list stays alive when a later change
// empties the cache.
ProyeccionAnual proyeccionAnual(const modelo::Aplicacion& app, int n) {
  auto& cache = app.estadoEnMemoria<CacheProyeccion>();
  const json::array& movs = lista(app.datos(), "movimientos");
  // A single difference discards all stored results, whatever their month or length.
  if (cache.revision != app.revision() || cache.lista != &movs || cache.largo != movs.size()) {
    cache.valores.clear();
    cache.revision = app.revision();
    cache.lista = &movs;
    cache.largo = movs.size();
  }
  const auto llave = std::make_pair(mesReferenciaDeudas(app), n);
  auto& v = cache.valores[llave];
  if (!v) v = std::make_shared<const std::vector<MesProyeccionAnual>>(calcularProyeccionAnual(app, n));
  return v;
}

std::vector<FijoExt> listaFijosExt(const MesProyeccionAnual& mes) {
  std::vector<FijoExt> r;
  // The colour follows the position among the currencies kept, not among all of them, and starts
  // over when there are more currencies than colours.
  for (const auto& [cod, monto] : mes.fijosPorMonExt)
    if (monto > 0) r.push_back({cod, monto, COLORES_MON_EXT[r.size() % std::size(COLORES_MON_EXT)]});
  return r;
}

// Looks at the first month alone and needs income there, as it is the divisor. Spending 700 of
// 1.000 gives 70 and "warn". The level is chosen on the rounded share, so 59.6 already counts as
// 60.
std::optional<ChipComprometido> chipComprometido(const std::vector<MesProyeccionAnual>& proy) {
  if (proy.empty() || !(proy[0].ingreso > 0)) return std::nullopt;
  const auto& m = proy[0];
  ChipComprometido c;
  c.pct = static_cast<int>(enteroCorregido(m.gasto * 100 / m.ingreso));
  // Above the income is said as such even when the share rounds to 100.
  if (m.gasto > m.ingreso) {
    c.nivel = "alert";
    c.texto = "de tu ingreso comprometido — más de lo que entra este mes.";
  } else if (c.pct < 60) {
    c.nivel = "ok";
    c.texto = "de tu ingreso comprometido este mes. Tenés margen para ahorrar o absorber un imprevisto.";
  } else if (c.pct < 80) {
    c.nivel = "warn";
    c.texto = "de tu ingreso comprometido este mes. Te queda margen, pero corto.";
  } else {
    c.nivel = "alert";
    c.texto = "de tu ingreso comprometido este mes. Casi sin margen libre.";
  }
  return c;
}

// Months in deficit count as 0 rather than eating into the others: margins of 300, −100 and 200 at
// 10 % give 500 → 50 for the period. The monthly figure is divided and rounded afterwards, 50 / 3
// → 17, so multiplying it back need not return the total.
AhorroAnual ahorroAnual(const std::vector<MesProyeccionAnual>& proy, int pct) {
  pct = std::clamp(pct, 0, 100);
  double libre = 0;
  for (const auto& m : proy) libre += std::max(0.0, m.margen);
  AhorroAnual a;
  a.anio = enteroCorregido(libre * pct / 100);
  a.porMes = proy.empty() ? 0 : enteroCorregido(a.anio / static_cast<double>(proy.size()));
  return a;
}

// Returns the untouched default when the month has no income or the percentage is 0. The margin
// used here is income less fixed expenses and installments; `deudas` is not part of it, so it can
// differ from `m.margen`.
AhorroMes ahorroDelMes(const MesProyeccionAnual& m, int pct, double ahorroProyectos) {
  pct = std::clamp(pct, 0, 100);
  AhorroMes a;
  if (!(m.ingreso > 0) || pct == 0) return a;
  const double margen = m.ingreso - (m.fijo + m.cuotas);
  const std::string cuando = fmtMesIndice(static_cast<std::int64_t>(m.anio) * 12 + m.mes);
  if (margen > 0) {
    // What projects already take comes off before the percentage and is capped at the margin. With
    // a margin of 1.000, 300 for projects and 10 %, the result is 70.
    a.proyectos = std::min(std::max(0.0, ahorroProyectos), margen);
    a.tipo = AhorroMes::Tipo::margen;
    a.monto = enteroCorregido(std::max(0.0, margen - a.proyectos) * pct / 100);
    a.ayuda = "Ahorro del " + std::to_string(pct) + "% sobre el margen libre en " + cuando;
  } else {
    // A margin of exactly 0 lands here too. With no margin to share out, the percentage is taken
    // from the income.
    a.tipo = AhorroMes::Tipo::deficit;
    a.monto = enteroCorregido(m.ingreso * pct / 100);
    a.ayuda = "Ahorro pedido en " + cuando + " pero el mes está en déficit: este monto sale del bolsillo, no del margen";
  }
  return a;
}

// Adds up the full capital of the demandable debts and lists each by name. One overdue debt is
// enough to change the title for the whole banner; the individual ones are marked in the text.
std::optional<BannerDeuda> bannerDeudaExigible(const json::object& datos, std::int64_t ref) {
  const auto exigibles = deudasExigibles(datos, ref);
  if (exigibles.empty()) return std::nullopt;
  const std::string sim = modelo::simBase(datos);
  BannerDeuda b;
  bool vencida = false;
  for (const auto& e : exigibles) {
    const double capital = num(*e.deuda, "capital");
    b.monto += capital;
    vencida = vencida || e.vencida;
    std::string nombre(texto(*e.deuda, "nombre"));
    if (nombre.empty()) nombre = "Deuda";
    if (!b.ayuda.empty()) b.ayuda += " · ";
    b.ayuda += nombre + " " + montoSim(sim, capital) + (e.vencida ? " (plazo vencido)" : "");
  }
  b.titulo = vencida ? "Deuda exigible" : "Deuda sin plan";
  b.ayuda += " — no se reparte mes a mes (si ya la pagaste, marcala saldada en Mis deudas).";
  return b;
}

bool hayAlgoParaProyectar(const std::vector<MesProyeccionAnual>& proy) {
  for (const auto& m : proy)
    if (m.gasto > 0 || m.ingreso > 0) return true;
  return false;
}

// Builds the text in a fixed order: income against spending, then installments, then debts. With
// nothing to project it stops after the invitation to add data, so the later parts can rely on
// `proy` having a first month.
modelo::TextoRico insightAnual(const json::object& datos, std::int64_t ref, const std::vector<MesProyeccionAnual>& proy) {
  modelo::TextoRico t;
  if (!hayAlgoParaProyectar(proy)) {
    t.t("Todavía no hay nada para proyectar. Marcá como fijos tus gastos e ingresos que se repiten, y cargá tus "
        "compras en cuotas: acá vas a ver los próximos 6 meses de un vistazo.");
    return t;
  }
  const std::string sim = modelo::simBase(datos);
  const std::string n = std::to_string(proy.size());
  if (!(proy[0].ingreso > 0)) {
    t.t("Todavía no tenés ingresos cargados como fijos. Cargá tu sueldo (o lo que cobrás todos los meses) marcando ")
        .b("\"se repite todos los meses\"")
        .t(" para que aparezca la línea de ingreso y podamos calcular el margen libre. ");
  } else {
    int k = 0;
    const MesProyeccionAnual* peor = nullptr;
    for (const auto& m : proy) {
      if (m.margen < 0) ++k;
      // The strict comparison keeps the earliest month when two are equally tight. `peor` cannot
      // be null afterwards, since the list is not empty.
      if (!peor || m.margen < peor->margen) peor = &m;
    }
    if (k > 0)
      t.t("En los próximos " + n + " meses hay ")
          .b(std::to_string(k))
          .t(" donde el gasto comprometido supera al ingreso. El más ajustado es ")
          .b(std::string(modelo::MESES_MOV[static_cast<std::size_t>(peor->mes)]))
          .t(", con ")
          .b("-" + montoSim(sim, peor->margen))
          .t(". ");
    else
      t.t("Tu ingreso fijo cubre el gasto proyectado los " + n + " meses. ");
  }
  const MesProyeccionAnual *primera = nullptr, *ultima = nullptr;
  double pico = 0;
  for (const auto& m : proy)
    if (m.cuotas > 0) {
      // Months without installments are skipped, so the comparison is between the first and last
      // months that have some, even with gaps between them. With a single such month both pointers
      // coincide and the text gives the peak.
      if (!primera) primera = &m;
      ultima = &m;
      pico = std::max(pico, m.cuotas);
    }
  if (primera) {
    if (ultima->cuotas < primera->cuotas)
      t.t("La carga de cuotas se descomprime: de " + montoSim(sim, primera->cuotas) + " a " +
          montoSim(sim, ultima->cuotas) + " por mes hacia el final. ");
    else
      t.t("Las cuotas pesan hasta " + montoSim(sim, pico) + " en el mes de mayor carga. ");
  }
  const double total = deudaTotalRestante(datos, ref);
  // Needs both a debt on record and something left to pay; debts fully paid off fall to the other
  // branch, which speaks only if there were no installments either.
  if (!lista(datos, "deudas").empty() && total > 0) {
    t.t("Hoy debés ").b(montoSim(sim, total)).t(" en total.");
    if (auto ultimaCuota = mesUltimaCuotaDeuda(datos); !ultimaCuota.empty())
      t.t(" La última cuota cae en ").b(ultimaCuota).t(".");
    if (const double sinPlan = deudaCapitalSinPlan(datos); sinPlan > 0)
      t.t(" De eso, ").b(montoSim(sim, sinPlan)).t(" es deuda sin plan de cuotas (no se reparte mes a mes).");
    if (auto tea = teaPromedio(datos)) t.t(" La TEA promedio de tus préstamos es " + unDecimal(*tea) + "%.");
  } else if (!primera) {
    t.t("Sin cuotas ni deudas activas sobre estos meses.");
  }
  return t;
}

// Adds up what was charged to the card in the active month, matching it against the movement's
// `cuenta`. Payments and transfers are left out because they settle or move money rather than
// spend it.
double saldoTarjetaMes(const modelo::Aplicacion& app, std::string_view tarjeta) {
  double total = 0;
  for (const json::object* m : *movsImputadosDelMes(app))
    if (texto(*m, "cuenta") == tarjeta && texto(*m, "tipo") != "Ingreso" && !esPagoTarjeta(*m) &&
        !esTransferencia(*m))
      total += num(*m, "monto");
  return total;
}

// Takes both fields as typed. A missing or unusable amount returns early with the hint and no
// plans, while an unreadable rate becomes 0 and still gives plans.
Simulacion simularRefinanciacion(const json::object& datos, std::string_view monto, std::string_view tasa) {
  Simulacion s;
  const double d = modelo::parseMonto(monto);
  // From percent to fraction: "4,5" becomes 0.045 per month.
  const double i = numeroTecleado(tasa) / 100;
  const std::string sim = modelo::simBase(datos);
  if (!(d > 0) || !std::isfinite(d)) {
    s.insight.t(
        "Poné cuánto debés y a qué tasa mensual te financian. Vas a ver cuánto suma de interés cada plan — pagar "
        "todo de una sola vez nunca tiene costo extra.");
    return s;
  }
  s.vacia = false;
  // The order matters: the closing text takes the last plan and calls it 12 installments.
  for (int n : {1, 3, 6, 12}) {
    PlanRefinanciacion p;
    p.n = n;
    const double cuota = cuotaFija(d, i, n);
    p.cuota = enteroCorregido(cuota);
    // Multiplies the unrounded installment: 333.33 × 3 shows 1.000, while the rounded 333 would
    // give 999.
    p.total = enteroCorregido(cuota * n);
    // In whole units: 12.964,01 at 0 % costs nothing, not "+$0".
    p.extra = enteroCorregido(cuota * n - d);
    // Must come before the percentage, because converting infinity or NaN to int is undefined.
    if (!std::isfinite(p.extra)) p.extra = 0;
    p.pct = static_cast<int>(enteroCorregido(p.extra / d * 100));
    // Measured on the amount owed: for 100.000, an extra of 25.000 is still "warn" and anything
    // above it "danger".
    p.nivel = p.extra <= 0 ? "ok" : (p.extra > 0.25 * d ? "danger" : "warn");
    s.planes.push_back(p);
  }
  s.insight.t("Pagar los ").b(montoSim(sim, d)).t(" de una sola vez no tiene costo: cero interés. ");
  if (!(i > 0)) {
    s.insight.t(
        "Con tasa 0%, pagar en cuotas solo distribuye el pago en el tiempo — no cambia el total. Cargá la tasa real "
        "para ver el costo de financiar.");
  } else {
    const auto& p = s.planes.back();
    s.insight.t("Pagarlo en 12 cuotas te suma ")
        .b(montoSim(sim, p.extra))
        .t(" de interés (" + std::to_string(p.pct) +
           "% sobre la deuda). La cuota más baja alivia el mes, pero ese alivio tiene costo: elegí financiar en cuotas "
           "solo si pagar todo junto te deja sin colchón.");
  }
  return s;
}

}  // namespace cofrelia::motores
