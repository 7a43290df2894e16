/*
 * Finds the date on which an installment of a card purchase is paid. Dates travel as "YYYY-MM-DD"
 * text, and months as one running number (year * 12 + month - 1), so moving by cycles is plain
 * addition. A card's statements are first reduced to a sorted list with one closing per month; the
 * purchase date is set against its month's closing to pick a cycle, and that cycle's closing leads
 * to the due date. When this gives nothing, the configured days are used. The reduced list is also
 * kept per card in the application's memory, tied to the document's revision.
 */
#include "app/engines/tarjeta_ciclo.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <unordered_map>

#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"

namespace cofrelia::motores {

namespace ch = std::chrono;
using modelo::lista;
using modelo::texto;

namespace {

struct Ymd {
  int y = 0, m = 0, d = 0;  // m 1..12
};

// Succeeds only when the number takes up the whole text, so "12a", "+5" and " 5" are refused. On
// failure `out` keeps the value it had.
bool entero(std::string_view s, int& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Three parts separated by "-", each a whole number.
std::optional<Ymd> partes(std::string_view s) {
  auto a = s.find('-');
  if (a == std::string_view::npos) return std::nullopt;
  auto b = s.find('-', a + 1);
  if (b == std::string_view::npos) return std::nullopt;
  Ymd r;
  if (!entero(s.substr(0, a), r.y) || !entero(s.substr(a + 1, b - a - 1), r.m) || !entero(s.substr(b + 1), r.d))
    return std::nullopt;
  return r;
}

// Stricter than partes: "2024-3-5" splits into three numbers but has no zero padding, so it is
// refused here. The padding is what lets dates be compared as text.
std::optional<Ymd> iso(std::string_view s) {
  if (!esFechaISO(s)) return std::nullopt;
  return partes(s);
}

// Days since 1970 of a date whose month is 1..12 (a day past the month's end
// overflows into the next month, as calendar arithmetic expects).
ch::sys_days diasDe(const Ymd& f) {
  ch::year_month_day ymd{ch::year{f.y}, ch::month{static_cast<unsigned>(f.m)}, ch::day{static_cast<unsigned>(f.d)}};
  if (ymd.ok()) return ch::sys_days{ymd};
  auto primero = ch::sys_days{ch::year{f.y} / ch::month{static_cast<unsigned>(f.m)} / ch::day{1}};
  return primero + ch::days{f.d - 1};
}

std::string textoFecha(int y, int m, int d) { return modelo::textoFecha(y, m, d); }

// Takes a month index, not a month number: 24289 is 2024 * 12 + 1, February 2024, and gives 29.
int diasDelMesIdx(int idx) {
  int y = idx / 12, m = idx % 12 + 1;
  return static_cast<int>(static_cast<unsigned>(
      ch::year_month_day_last{ch::year{y} / ch::month{static_cast<unsigned>(m)} / ch::last}.day()));
}

int diaDe(std::string_view fecha) {
  auto p = partes(fecha);
  return p ? p->d : 0;
}

// Precondition: `fecha` splits into three numbers, as the result is read without a test. The month
// goes from 1..12 to the 0..11 of Vencimiento.
Vencimiento deFecha(std::string_view fecha) {
  auto p = partes(fecha);
  return Vencimiento{p->y, p->m - 1, p->d};
}

}  // namespace

std::string Vencimiento::claveMes() const { return modelo::textoMes(anio, mes + 1); }

std::string Vencimiento::fecha() const { return dia ? textoFecha(anio, mes + 1, *dia) : std::string(); }

// Tests the form and not the calendar: "2024-02-31" passes. The length is compared first, which
// keeps the indexed reads inside the text.
bool esFechaISO(std::string_view s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// Goes through a day count, so month ends and leap years need no special case: "2024-02-28" plus 2
// gives "2024-03-01". Text that does not split, or a month outside 1..12, gives an empty string.
std::string mcAddDias(std::string_view fecha, int dias) {
  auto p = partes(fecha);
  if (!p || p->m < 1 || p->m > 12) return {};
  ch::year_month_day r{diasDe(*p) + ch::days{dias}};
  return textoFecha(static_cast<int>(r.year()), static_cast<int>(static_cast<unsigned>(r.month())),
                    static_cast<int>(static_cast<unsigned>(r.day())));
}

// Negative when `b` is before `a`. An unusable date gives 0, the same as two equal dates;
// gapRealVenc drops both cases by asking for at least 1.
int mcDias(std::string_view a, std::string_view b) {
  auto pa = partes(a), pb = partes(b);
  if (!pa || !pb || pa->m < 1 || pa->m > 12 || pb->m < 1 || pb->m > 12) return 0;
  return static_cast<int>((diasDe(*pb) - diasDe(*pa)).count());
}

std::string mcIsoDeMesIdx(int idx, int dia) {
  int y = idx / 12, m = idx % 12 + 1;
  if (idx < 0) {  // floor division for months before year 0
    y = (idx - 11) / 12;
    m = idx - y * 12 + 1;
  }
  // The clamp keeps a lent day inside a shorter month: day 31 in February 2024 becomes 29, instead
  // of running over into March and changing the cycle.
  return textoFecha(y, m, std::clamp(dia, 1, diasDelMesIdx(y * 12 + m - 1)));
}

int mcMesIdx(std::string_view fecha) {
  auto p = partes(fecha);
  if (!p) {
    // "YYYY-MM" also has a month index.
    auto g = fecha.find('-');
    // Two numbers are enough here: "2024-03" gives 2024 * 12 + 3 - 1 = 24290, the same index as
    // any day of that March.
    int y = 0, m = 0;
    if (g == std::string_view::npos || !entero(fecha.substr(0, g), y) || !entero(fecha.substr(g + 1), m)) return -1;
    return y * 12 + m - 1;
  }
  return p->y * 12 + p->m - 1;
}

std::optional<int> diaConfigurado(const json::object& tarjeta, std::string_view campo) {
  const json::value* v = tarjeta.if_contains(campo);
  if (!v || v->is_null()) return std::nullopt;
  double x;
  if (v->is_number()) {
    x = v->to_number<double>();
  } else if (v->is_string()) {
    int n;
    std::string_view s = v->get_string();
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (!entero(s, n)) return std::nullopt;
    x = n;
  } else {
    return std::nullopt;
  }
  // The range tests run before the cast, so a huge number is refused without being converted to
  // int. The last test refuses fractions: 12.5 is no day.
  if (x < 1 || x > 31 || x != static_cast<int>(x)) return std::nullopt;
  return static_cast<int>(x);
}

std::vector<CierreReal> cierresReales(const json::object& tarjeta) {
  std::vector<CierreReal> r;
  for (const json::value& v : lista(tarjeta, "resumenes")) {
    if (!v.is_object()) continue;
    std::string_view c = texto(v.get_object(), "cierre");
    if (!esFechaISO(c)) continue;
    std::string_view vto = texto(v.get_object(), "vencimiento");
    int idx = mcMesIdx(c);
    auto it = std::find_if(r.begin(), r.end(), [&](const CierreReal& e) { return e.mesIdx == idx; });
    if (it == r.end()) {
      r.push_back({idx, std::string(c), esFechaISO(vto) ? std::string(vto) : std::string()});
    } else if (c > it->cierre) {
      // A month keeps its latest closing, and the due date must come from that same statement,
      // even when it has none; keeping the earlier one would pair dates of two statements. With
      // equal closings the first statement stays.
      it->cierre = std::string(c);
      it->venc = esFechaISO(vto) ? std::string(vto) : std::string();
    }
  }
  std::stable_sort(r.begin(), r.end(), [](const CierreReal& a, const CierreReal& b) { return a.mesIdx < b.mesIdx; });
  return r;
}

CierreCiclo cierreDeCiclo(const std::vector<CierreReal>& lista, int mesIdx) {
  // The list is sorted: the entry of the month, else the latest one before
  // it, else the first one, lends its day.
  auto it = std::lower_bound(lista.begin(), lista.end(), mesIdx,
                             [](const CierreReal& e, int m) { return e.mesIdx < m; });
  if (it != lista.end() && it->mesIdx == mesIdx) return {it->cierre, it->venc, true};
  // For a month without a statement only the day is borrowed. With closings on 2024-03-20 and
  // 2024-04-22, June takes April's day and gives 2024-06-22, while February takes March's and
  // gives 2024-02-20. No due date is lent, so callers must derive one.
  const CierreReal& ref = it == lista.begin() ? lista.front() : *std::prev(it);
  return {mcIsoDeMesIdx(mesIdx, diaDe(ref.cierre)), {}, false};
}

std::optional<int> gapRealVenc(const std::vector<CierreReal>& lista) {
  // Runs from the newest statement back, so the most recent usable distance wins. A closing on
  // 2024-03-20 due on 2024-04-05 gives 16 days; a distance outside 1..59 is passed over and the
  // search goes on.
  for (auto it = lista.rbegin(); it != lista.rend(); ++it) {
    if (it->venc.empty()) continue;
    int gap = mcDias(it->cierre, it->venc);
    if (gap >= 1 && gap <= 59) return gap;
  }
  return std::nullopt;
}

std::optional<Vencimiento> vencimientoCuota(std::string_view fechaCompra, const json::object& tarjeta, int k) {
  auto c = diaConfigurado(tarjeta, "cierre");
  auto v = diaConfigurado(tarjeta, "venc");
  if (!c || !v || fechaCompra.empty()) return std::nullopt;
  auto p = partes(fechaCompra);
  if (!p) return std::nullopt;
  // A purchase on the closing day still enters that month's cycle; one day later it moves to the
  // next. With closing 15 and due 5, a purchase on 2024-03-20 closes in April for k = 1, and since
  // 5 is not after 15 it is due in May: 2024-05-05.
  int mesCierre = p->y * 12 + (p->m - 1) + (p->d > *c ? 1 : 0) + (k - 1);
  int mesVenc = mesCierre + (*v > *c ? 0 : 1);
  Vencimiento r{mesVenc / 12, mesVenc % 12, std::min(*v, diasDelMesIdx(mesVenc))};
  return r;
}

std::optional<Vencimiento> vencimientoCuotaReal(std::string_view fechaCompra, const json::object& tarjeta, int k,
                                                const std::vector<CierreReal>& cierres) {
  if (cierres.empty() || !iso(fechaCompra)) return std::nullopt;
  int m = mcMesIdx(fechaCompra);
  // Both texts are zero padded, so comparing them as text orders them by date. A purchase dated on
  // the closing itself stays in that cycle.
  if (fechaCompra > cierreDeCiclo(cierres, m).cierre) ++m;
  m += k - 1;
  CierreCiclo ciclo = cierreDeCiclo(cierres, m);
  if (!ciclo.venc.empty()) return deFecha(ciclo.venc);
  // Order of preference: the statement's own due date, then the closing plus the distance seen in
  // other statements, and last the configured due day. That day falls in the closing's month only
  // when it comes after the closing day: closing on 2024-06-22 with due day 5 gives 2024-07-05.
  if (auto gap = gapRealVenc(cierres)) return deFecha(mcAddDias(ciclo.cierre, *gap));
  if (auto v = diaConfigurado(tarjeta, "venc")) {
    int mes = *v > diaDe(ciclo.cierre) ? m : m + 1;
    return deFecha(mcIsoDeMesIdx(mes, *v));
  }
  return std::nullopt;
}

std::optional<Vencimiento> vencimientoCuotaReal(std::string_view fechaCompra, const json::object& tarjeta, int k) {
  return vencimientoCuotaReal(fechaCompra, tarjeta, k, cierresReales(tarjeta));
}

std::optional<Vencimiento> vencCuotaTarjeta(std::string_view fechaCompra, const json::object* tarjeta, int k,
                                            const std::vector<CierreReal>& cierres) {
  if (!tarjeta) return std::nullopt;
  if (auto r = vencimientoCuotaReal(fechaCompra, *tarjeta, k, cierres)) return r;
  // Also reached by a date such as "2024-3-5", which the real engine refuses for its form and this
  // one accepts because it needs just three numbers.
  return vencimientoCuota(fechaCompra, *tarjeta, k);
}

std::optional<Vencimiento> vencCuotaTarjeta(std::string_view fechaCompra, const json::object* tarjeta, int k) {
  if (!tarjeta) return std::nullopt;
  return vencCuotaTarjeta(fechaCompra, tarjeta, k, cierresReales(*tarjeta));
}

std::optional<ProximoCierre> proximoCierreTarjeta(const json::object* tarjeta, std::string_view hoy) {
  if (!tarjeta || !iso(hoy)) return std::nullopt;
  auto lista = cierresReales(*tarjeta);
  int mesHoy = mcMesIdx(hoy);
  if (!lista.empty()) {
    const CierreReal& ultimo = lista.back();
    std::string candidato;
    if (ultimo.cierre >= hoy) {
      candidato = ultimo.cierre;
    } else {
      // The last closing is past, so its day is projected onto today's month, and onto the next if
      // that has gone by too. With a last closing on 2024-04-22 and today 2024-05-25, 2024-05-22
      // is past and the answer is 2024-06-22. A closing that falls today still counts as the next
      // one.
      candidato = mcIsoDeMesIdx(mesHoy, diaDe(ultimo.cierre));
      if (candidato < hoy) candidato = mcIsoDeMesIdx(mesHoy + 1, diaDe(ultimo.cierre));
    }
    ProximoCierre r{candidato, std::nullopt};
    if (auto gap = gapRealVenc(lista)) r.vencimiento = mcAddDias(candidato, *gap);
    return r;
  }
  if (auto c = diaConfigurado(*tarjeta, "cierre")) {
    std::string candidato = mcIsoDeMesIdx(mesHoy, *c);
    if (candidato < hoy) candidato = mcIsoDeMesIdx(mesHoy + 1, *c);
    return ProximoCierre{candidato, std::nullopt};
  }
  return std::nullopt;
}

const json::object* buscarTarjeta(const json::object& appData, std::string_view nombre) {
  if (nombre.empty()) return nullptr;
  for (const json::value& v : lista(appData, "cuentas")) {
    if (!v.is_object()) continue;
    const json::object& c = v.get_object();
    if (texto(c, "type") == "tarjeta" && texto(c, "name") == nombre) return &c;
  }
  return nullptr;
}

json::object* buscarTarjetaMut(json::object& appData, std::string_view nombre) {
  // The cast is sound because `appData` arrives as non-const, so the record found inside it is not
  // const either.
  return const_cast<json::object*>(buscarTarjeta(appData, nombre));
}

namespace {

// Per card: where its statements lived and how many there were when its list
// was built (a change that forgot the revision still rebuilds it), and the list.
struct Entrada {
  const void* resumenes = nullptr;
  std::size_t n = 0;
  std::vector<CierreReal> lista;
};
// A change of one movement or of the active month leaves every card as it
// was: the lists stay. Any other change (edits beside a card's own, too)
// starts them again.
struct CacheCierres : modelo::Seguidor {
  std::uint64_t revision = std::numeric_limits<std::uint64_t>::max();
  // Keyed by the card's address inside the document, which means something only while the revision
  // matches; that is why a mismatch empties the whole map.
  std::unordered_map<const json::object*, Entrada> porTarjeta;
  void cambio(const modelo::Aplicacion& app, const modelo::Cambio& c) override {
    using Clase = modelo::Cambio::Clase;
    // Moves forward only if the lists were current right before this change. If an earlier change
    // was not followed, the revision stays behind and the next lookup clears the lists.
    if (c.clase != Clase::documento && c.clase != Clase::movimientosEditados && revision + 1 == app.revision())
      revision = app.revision();
  }
};

}  // namespace

// The reference points into the cache: a later call that clears the map or rebuilds this card's
// entry ends it, so do not hold it across document changes.
const std::vector<CierreReal>& cierresRealesCache(const modelo::Aplicacion& app, const json::object& tarjeta) {
  auto& cache = app.estadoEnMemoria<CacheCierres>();
  if (cache.revision != app.revision()) {
    cache.porTarjeta.clear();
    cache.revision = app.revision();
  }
  const json::array& res = lista(tarjeta, "resumenes");
  auto it = cache.porTarjeta.find(&tarjeta);
  if (it == cache.porTarjeta.end() || it->second.n != res.size() || it->second.resumenes != res.data())
    it = cache.porTarjeta.insert_or_assign(&tarjeta, Entrada{res.data(), res.size(), cierresReales(tarjeta)}).first;
  return it->second.lista;
}

std::optional<Vencimiento> vencCuotaTarjeta(const modelo::Aplicacion& app, std::string_view fechaCompra,
                                            const json::object* tarjeta, int k) {
  if (!tarjeta) return std::nullopt;
  return vencCuotaTarjeta(fechaCompra, tarjeta, k, cierresRealesCache(app, *tarjeta));
}

}  // namespace cofrelia::motores
