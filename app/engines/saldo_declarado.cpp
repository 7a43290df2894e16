/*
 * Keeps the balance the user declares for each account and explains every notable change with a
 * movement, so the books follow the declared figure. Both entry points, for one account and for a
 * panel of several, check all typed amounts first and then pass through declarar, which rounds,
 * records the adjustment, stores the value with its time stamp and updates the day's history
 * point. They save once at the end and then announce the change. The remaining functions turn
 * stored time stamps and counts of excluded accounts into the texts shown beside the totals.
 */
#include "app/engines/saldo_declarado.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "app/engines/cuentas.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/sin_asignar.h"
#include "app/model/texto.h"

namespace cofrelia::motores {

using modelo::lista;
using modelo::num;
using modelo::texto;

// An account without its own currency text is held in the base currency.
std::string monedaCuenta(const json::object& datos, const json::object& cuenta) {
  return modelo::conTexto(cuenta, "moneda") ? std::string(texto(cuenta, "moneda")) : modelo::codigoBase(datos);
}

// Base currency balances are whole units and others keep cents: 1234.567 becomes 1235 in base and
// 1234.57 elsewhere.
double redondearSaldo(const json::object& datos, const json::object& cuenta, double x) {
  return modelo::redondearMitadArriba(x, monedaCuenta(datos, cuenta) == modelo::codigoBase(datos) ? 0 : 2);
}

// Appends a point without looking at the last one, so several on one date can coexist;
// registrarPuntoDiario keeps one per day instead.
void agregarPuntoHistorico(json::object& cuenta, std::string_view fecha, double monto) {
  modelo::listaMut(cuenta, "saldosHistoricos")
      .push_back(json::object{{"fecha", fecha}, {"monto", modelo::valorNumero(monto)}});
}

// Declaring twice on one day overwrites that day's point. Only the last entry is compared, which
// suffices while points are added in date order.
void registrarPuntoDiario(json::object& cuenta, std::string_view fecha, double monto) {
  json::array& h = modelo::listaMut(cuenta, "saldosHistoricos");
  if (!h.empty() && h.back().is_object() && texto(h.back().get_object(), "fecha") == fecha)
    h.back().get_object()["monto"] = modelo::valorNumero(monto);
  else
    h.push_back(json::object{{"fecha", fecha}, {"monto", modelo::valorNumero(monto)}});
  // Drops the surplus from the front, which holds the earliest added points.
  if (h.size() > MAX_PUNTOS_HISTORICOS) h.erase(h.begin(), h.begin() + static_cast<long>(h.size() - MAX_PUNTOS_HISTORICOS));
}

// Separates "never declared" from a declared 0: a missing or non-numeric value gives nothing,
// while 0 is a real balance.
std::optional<double> saldoDeclarado(const json::object& cuenta) {
  const json::value* v = cuenta.if_contains("saldoDeclarado");
  if (!v || !v->is_number()) return std::nullopt;
  return v->to_number<double>();
}

namespace {

// ms since 1970 of "YYYY-MM-DDTHH:MM:SS[.mmm](Z|±HH:MM)"; nothing when unreadable.
std::optional<std::int64_t> leerMarca(std::string_view s) {
  // The time fields start at 0 so that a bare date means midnight UTC.
  int y, mo, d, h = 0, mi = 0, se = 0, n = 0;
  std::string t(s);
  if (std::sscanf(t.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &se, &n) < 6) {
    // A text that is not a full date and time is accepted only as exactly ten characters,
    // "YYYY-MM-DD"; a time without seconds is therefore refused.
    if (std::sscanf(t.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &n) < 3 || n != 10 || t.size() != 10) return std::nullopt;
  }
  if (mo < 1 || mo > 12 || d < 1 || d > 31) return std::nullopt;
  std::int64_t dias;
  {
    // Days from civil (proleptic Gregorian).
    int yy = y - (mo <= 2);
    // Years are counted from March, so a leap day falls at the end of the year, and grouped in
    // 400-year cycles of 146097 days. The adjustment for negative years makes the division round
    // down.
    int era = (yy >= 0 ? yy : yy - 399) / 400;
    int yoe = yy - era * 400;
    int doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the March-based year is 1969: era 4, yoe 369, doy 306, doe 135080. Then 4 *
    // 146097 + 135080 - 719468 = 0, the epoch.
    dias = static_cast<std::int64_t>(era) * 146097 + doe - 719468;
  }
  std::int64_t ms = ((dias * 24 + h) * 60 + mi) * 60000LL + se * 1000LL;
  std::size_t p = static_cast<std::size_t>(n);
  if (p < t.size() && t[p] == '.') {
    int frac = 0, dig = 0;
    // Reads at most three digits as milliseconds but steps over the rest, so p ends at the zone
    // mark: ".5" gives 500 and ".1239" gives 123.
    for (++p; p < t.size() && std::isdigit(static_cast<unsigned char>(t[p])); ++p)
      if (dig < 3) frac = frac * 10 + (t[p] - '0'), ++dig;
    while (dig < 3) frac *= 10, ++dig;
    ms += frac;
  }
  // The offset is removed to reach UTC: 12:00+03:00 becomes 09:00 and 12:00-03:00 becomes 15:00.
  // With "Z" or no zone the time is taken as UTC already.
  if (p < t.size() && (t[p] == '+' || t[p] == '-')) {
    int oh = 0, om = 0;
    if (std::sscanf(t.c_str() + p + 1, "%2d:%2d", &oh, &om) >= 1) ms -= (t[p] == '+' ? 1 : -1) * (oh * 60 + om) * 60000LL;
  }
  return ms;
}

// Shows the day in the system's local time zone, which near midnight can differ from the date
// written in a UTC stamp.
std::string fechaLocalDMA(std::int64_t ms) {
  std::time_t t = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  localtime_r(&t, &tm);
  char b[48];
  std::snprintf(b, sizeof b, "%02d/%02d/%04d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
  return b;
}

// Moves the millisecond forward until no movement has that id, so two adjustments made at the same
// instant still get different ids.
std::string idAjuste(const json::object& datos, std::int64_t ms, std::string_view cola) {
  for (;; ++ms) {
    std::string id = "mov-aj-" + std::to_string(ms) + std::string(cola);
    bool usado = false;
    for (const json::value& v : lista(datos, "movimientos"))
      if (v.is_object() && texto(v.get_object(), "id") == id) {
        usado = true;
        break;
      }
    if (!usado) return id;
  }
}

// Records a new declared balance: the adjustment (when it changed a previous
// declaration by 1 or more), the value, the time stamp and the day's point.
// The signed difference (0 without a previous declaration).
double declarar(modelo::Aplicacion& app, json::object& cuenta, double nuevo, const std::string& marca,
                std::string_view colaId) {
  json::object& datos = app.datos();
  nuevo = redondearSaldo(datos, cuenta, nuevo);
  auto previo = saldoDeclarado(cuenta);
  // A first declaration has nothing to compare with, so it records no adjustment movement.
  double dif = previo ? nuevo - *previo : 0;
  // The amount is stored positive and the type carries the direction: going from 10000 to 9500
  // adds a "Gasto" of 500, and going to 10800 an "Ingreso" of 800.
  if (std::abs(dif) >= 1) {
    modelo::asegurarCategoriaSinAsignar(datos);
    const std::string moneda = monedaCuenta(datos, cuenta);
    const std::string base = modelo::codigoBase(datos);
    double monto = std::abs(dif);
    json::object mov{
        {"id", idAjuste(datos, app.reloj().ahoraMs(), colaId)},
        {"tipo", dif > 0 ? "Ingreso" : "Gasto"},
        {"concepto", "Ajuste de saldo declarado"},
        {"icon", "⚖️"},
        {"monto", modelo::valorNumero(monto)},
        {"fecha", modelo::hoyISO(app.reloj())},
        {"mes", modelo::mesActualReal(app.reloj())},
        {"categoria", "Sin asignar"},
        {"subcategoria", ""},
        {"cuenta", texto(cuenta, "name")},
        {"estado", "Pagado"},
        {"titular", titularPorDefecto(datos)},
        {"ajusteSaldo", true},
    };
    // An account in another currency: the movement keeps base units like
    // every movement, and the difference in the account's currency beside it.
    if (moneda != base) {
      double tc = modelo::cotizacionDe(datos, moneda);
      mov["monedaOrig"] = moneda;
      mov["montoOrig"] = modelo::valorNumero(modelo::redondearMitadArriba(monto, 2));
      mov["tc"] = tc > 0 ? modelo::valorNumero(tc) : json::value(nullptr);
      // With a rate the movement is converted to whole base units: a difference of 10.50 at 1200
      // gives monto 12600, with 10.50 kept in montoOrig.
      if (tc > 0) mov["monto"] = modelo::valorNumero(modelo::redondearMitadArriba(monto * tc, 0));
    }
    modelo::listaMut(datos, "movimientos").push_back(std::move(mov));
  }
  // The previous balance has been used by now, so it can be replaced. This happens even when the
  // change was too small for a movement.
  cuenta["saldoDeclarado"] = modelo::valorNumero(nuevo);
  cuenta["saldoActualizadoEn"] = marca;
  registrarPuntoDiario(cuenta, modelo::hoyISO(app.reloj()), nuevo);
  app.tocar();
  // Differences under 1 are reported as 0, matching the case where no movement was recorded, so
  // the caller's message mentions "Sin asignar" only when there is one.
  return std::abs(dif) >= 1 ? dif : 0;
}

void avisarCambio(modelo::Aplicacion& app) {
  app.dialogos().evento("cambio", json::object{{"vistas", json::array{"mes", "cuentas", "categorias", "caja-fuerte"}}});
}

}  // namespace

std::string fmtFechaSaldo(std::string_view marca, std::int64_t ahoraMs) {
  if (marca.empty()) return "Saldo sin declarar — tocá actualizar";
  auto ms = leerMarca(marca);
  if (!ms) return "Saldo sin declarar";
  // Counts full 24-hour spans, not calendar days: 36 hours give 1 and read as "ayer".
  std::int64_t dias = (ahoraMs - *ms) / 86'400'000;
  // A stamp later than the present, for example after the clock was set back, is shown as today.
  if (ahoraMs < *ms) dias = 0;
  std::string f = fechaLocalDMA(*ms);
  if (dias == 0) return "Actualizado hoy";
  if (dias == 1) return "Actualizado ayer (" + f + ")";
  if (dias < 30) return "Actualizado hace " + std::to_string(dias) + " días (" + f + ")";
  return "Actualizado el " + f;
}

// The header speaks for the whole total, so it shows the oldest stamp among the accounts: with one
// updated today and another 12 days ago, it says 12 days.
std::string fmtFechaSaldosCabecera(const json::object& datos, std::int64_t ahoraMs) {
  std::optional<std::int64_t> masVieja;
  std::string marca;
  bool declarado = false;
  for (const json::value& v : lista(datos, "cuentas")) {
    if (!v.is_object() || texto(v.get_object(), "type") != "cuenta") continue;
    declarado = declarado || modelo::presente(v.get_object(), "saldoDeclarado");
    std::string_view m = texto(v.get_object(), "saldoActualizadoEn");
    // Unreadable stamps are passed over, so they cannot become the oldest.
    auto ms = m.empty() ? std::nullopt : leerMarca(m);
    if (ms && (!masVieja || *ms < *masVieja)) {
      masVieja = ms;
      marca = std::string(m);
    }
  }
  // Balances declared in a file that kept no date (older files) are still
  // declared: saying there are none under their total would contradict it.
  if (!masVieja) return declarado ? "Saldos declarados sin fecha" : "Sin saldos declarados";
  // Lowercased because the phrase is built with a capital for use on its own.
  return modelo::minusculas(fmtFechaSaldo(marca, ahoraMs));
}

bool declararSaldo(modelo::Aplicacion& app, std::string_view cuentaId, std::string_view textoTipeado) {
  json::object* cuenta = cuentaPorIdMut(app.datos(), cuentaId);
  if (!cuenta || texto(*cuenta, "type") != "cuenta") {
    app.dialogos().aviso("Solo las cuentas tienen saldo declarado.");
    return false;
  }
  // The bound is checked before declarar, which changes the document at once.
  if (!modelo::montoAdmitido(modelo::montoConSigno(textoTipeado))) {
    app.dialogos().aviso(std::string(modelo::AVISO_MONTO_MAXIMO));
    return false;
  }
  // A single declaration needs no id suffix; idAjuste alone avoids repeats.
  double dif = declarar(app, *cuenta, modelo::montoConSigno(textoTipeado),
                        modelo::marcaDeTiempoISO(app.reloj().ahoraMs()), {});
  // False here means the save failed; the new balance is already in the document in memory.
  if (!app.guardar()) return false;
  avisarCambio(app);
  if (dif != 0)
    app.dialogos().aviso("✓ Saldo actualizado · " + std::string(dif > 0 ? "+" : "-") +
                         modelo::simboloMoneda(app.datos(), monedaCuenta(app.datos(), *cuenta)) +
                         (monedaCuenta(app.datos(), *cuenta) == modelo::codigoBase(app.datos())
                              ? modelo::fmtMonto(std::abs(dif))
                              : modelo::fmtMontoExt(std::abs(dif))) +
                         " a \"Sin asignar\"");
  else
    app.dialogos().aviso("✓ Saldo actualizado");
  return true;
}

int declararSaldos(modelo::Aplicacion& app, const std::vector<SaldoTipeado>& filas) {
  json::object& datos = app.datos();
  bool hayCuentas = false;
  for (const json::value& v : lista(datos, "cuentas"))
    hayCuentas = hayCuentas || (v.is_object() && texto(v.get_object(), "type") == "cuenta");
  if (!hayCuentas) {
    app.dialogos().aviso("Todavía no tenés cuentas cargadas (Ajustes › Cuentas y tarjetas).");
    return 0;
  }
  // One balance over the bound refuses the panel: none is half-applied.
  for (const SaldoTipeado& f : filas)
    if (!modelo::montoAdmitido(modelo::montoConSigno(f.texto))) {
      app.dialogos().aviso(std::string(modelo::AVISO_MONTO_MAXIMO));
      return 0;
    }
  // One stamp for the whole panel, so balances declared together share the same age.
  const std::string marca = modelo::marcaDeTiempoISO(app.reloj().ahoraMs());
  int n = 0;
  for (const SaldoTipeado& f : filas) {
    std::string t = modelo::recortar(f.texto);
    // A blank row or a lone minus sign means "not filled in", not a balance of zero.
    if (t.empty() || t == "-" || t == "−") continue;
    json::object* cuenta = cuentaPorIdMut(datos, f.cuentaId);
    if (!cuenta || texto(*cuenta, "type") != "cuenta") continue;
    double nuevo = modelo::montoConSigno(t);
    auto previo = saldoDeclarado(*cuenta);
    // A row that moves the balance by less than 1 is left untouched, so its time stamp is not
    // renewed either. Accounts never declared always go through, even with 0.
    if (previo && std::abs(nuevo - *previo) < 1) continue;
    // The account id in the suffix keeps adjustment ids of different rows apart within the same
    // millisecond.
    declarar(app, *cuenta, nuevo, marca, "-" + std::string(texto(*cuenta, "id")));
    ++n;
  }
  if (n > 0) {
    // Returns the number of balances changed in memory even when saving fails, without announcing
    // them.
    if (!app.guardar()) return n;
    avisarCambio(app);
    app.dialogos().aviso("✓ " + std::to_string(n) + (n == 1 ? " saldo actualizado" : " saldos actualizados"));
  } else {
    app.dialogos().aviso("No cambiaste ningún saldo.");
  }
  return n;
}

// Each count adds its own fragment, starting with a separator so it can follow a total;
// avisoFueraDelTotal(1, 2) mentions "1 cuenta estimada" and then "2 cuentas sin cotización". Two
// zeros give an empty text.
std::string avisoFueraDelTotal(int sinDeclarar, int sinCotizacion) {
  auto cuentas = [](int n) { return std::to_string(n) + (n == 1 ? " cuenta" : " cuentas"); };
  std::string r;
  if (sinDeclarar > 0)
    r += " · ⚠ " + cuentas(sinDeclarar) + (sinDeclarar == 1 ? " estimada" : " estimadas") + " fuera del total";
  if (sinCotizacion > 0) r += " · ⚠ " + cuentas(sinCotizacion) + " sin cotización fuera del total";
  return r;
}

std::string ayudaFueraDelTotal(int sinDeclarar, int sinCotizacion) {
  std::string r;
  if (sinDeclarar > 0) r = "Declará su saldo (tocá el total) para incluirlas en el total";
  // The sentence break is added only if the first hint is present, so either hint also reads well
  // alone.
  if (sinCotizacion > 0)
    r += std::string(r.empty() ? "" : ". ") + "Cargá su cotización en Ajustes › Monedas para incluirlas en el total";
  return r;
}

}  // namespace cofrelia::motores
