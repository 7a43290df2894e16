/*
 * Keeps the currency catalogue inside the JSON document and converts amounts with its rates. A
 * rate says how many base units one unit of a currency is worth, so balances are multiplied by it
 * and a change of base divides the stored amounts by it. Maintenance finds an entry by id, while
 * movements and accounts refer to it by code, so a renamed code has to be carried into both. The
 * operations that take an Aplicacion validate first, then change the document in place and call
 * tocar and guardar; hacerMonedaBase also restores the document when the save fails.
 */
#include "app/model/monedas.h"

#include <charconv>
#include <cmath>
#include <random>

#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/limites_texto.h"
#include "app/model/montos.h"
#include "app/model/saldo_legado.h"
#include "app/model/texto.h"

namespace cofrelia::modelo {

namespace {

// The symbols include their own trailing blank where one is wanted, so callers can write the
// figure right after them.
std::string_view simboloDeTabla(std::string_view codigo) {
  static constexpr std::pair<std::string_view, std::string_view> tabla[] = {
      {"ARS", "$"},    {"MXN", "$"},   {"CLP", "$"},   {"COP", "$"},   {"UYU", "$"},  {"DOP", "$"},
      {"CUP", "$"},    {"USD", "u$d "}, {"EUR", "€ "}, {"BRL", "R$ "}, {"PEN", "S/ "}, {"BOB", "Bs "},
      {"VES", "Bs "},  {"PYG", "₲ "},  {"GTQ", "Q "},  {"HNL", "L "},  {"NIO", "C$ "}, {"CRC", "₡ "},
  };
  for (const auto& [c, s] : tabla)
    if (c == codigo) return s;
  return {};
}

// Empty for a code outside the table; asegurarMoneda then uses the code itself as the name.
std::string_view nombreConocido(std::string_view codigo) {
  static constexpr std::pair<std::string_view, std::string_view> tabla[] = {
      {"USD", "Dólar estadounidense"}, {"EUR", "Euro"}, {"BRL", "Real brasileño"},
      {"UYU", "Peso uruguayo"},        {"CLP", "Peso chileno"},
  };
  for (const auto& [c, n] : tabla)
    if (c == codigo) return n;
  return {};
}

// The catalogue's entries that are objects.
template <class F>
void porMoneda(const json::object& appData, F&& f) {
  for (const auto& v : lista(appData, "monedas"))
    if (v.is_object()) f(v.get_object());
}

bool esBase(const json::object& m) { return flag(m, "base"); }

// Index in `monedas` of the base: the one marked, else the first object.
std::ptrdiff_t indiceBase(const json::array& monedas) {
  // Entries that are not objects are skipped but still count in the position, so the result
  // indexes the array as stored; −1 when it holds no object.
  std::ptrdiff_t primera = -1;
  for (std::size_t i = 0; i < monedas.size(); ++i) {
    if (!monedas[i].is_object()) continue;
    if (esBase(monedas[i].get_object())) return static_cast<std::ptrdiff_t>(i);
    if (primera < 0) primera = static_cast<std::ptrdiff_t>(i);
  }
  return primera;
}

// The pointer leads into the `monedas` array itself: adding or erasing entries may leave it
// dangling.
json::object* buscarPorId(json::object& appData, std::string_view id) {
  for (auto& v : listaMut(appData, "monedas"))
    if (v.is_object() && texto(v.get_object(), "id") == id) return &v.get_object();
  return nullptr;
}

bool existeCodigo(const json::object& appData, std::string_view codigo) {
  bool hay = false;
  porMoneda(appData, [&](const json::object& m) { hay = hay || texto(m, "codigo") == codigo; });
  return hay;
}

int movimientosEn(const json::object& appData, std::string_view codigo) {
  int n = 0;
  for (const auto& v : lista(appData, "movimientos"))
    if (v.is_object() && texto(v.get_object(), "monedaOrig") == codigo) ++n;
  return n;
}

// Digits come out lowest first and go in at the front: 71 gives "z" (35), then "1", so "1z". The
// do-while makes 0 give "0" instead of empty text.
std::string base36(std::uint64_t v) {
  static constexpr char dig[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string r;
  do {
    r.insert(r.begin(), dig[v % 36]);
    v /= 36;
  } while (v);
  return r;
}

// "mon-" ms36 "-" r4.
std::string idNuevo(std::int64_t ahoraMs) {
  std::random_device rd;
  std::uniform_int_distribution<int> d(0, 35);
  std::string r4;
  // A draw of 0..35 is exactly one base-36 digit, so the suffix has four characters.
  for (int i = 0; i < 4; ++i) r4 += base36(static_cast<std::uint64_t>(d(rd)));
  // A negative clock is raised to 0 first; cast to unsigned it would turn into a huge number.
  return "mon-" + base36(static_cast<std::uint64_t>(std::max<std::int64_t>(ahoraMs, 0))) + "-" + r4;
}

// x ÷ r rounded to `dec` decimals, for a field that holds a number. Base
// amounts go straight to whole units: rounding to cents first and again at
// the save would round twice (1949 at 1300: 1,50 → 2, where once gives 1).
void dividirCampo(json::object& o, std::string_view clave, double r, int dec) {
  auto* v = o.if_contains(clave);
  // A missing, null or textual amount stays as it is, so the conversion invents no zero where the
  // record had no figure.
  if (!v || !v->is_number()) return;
  *v = valorNumero(redondearMitadArriba(v->to_number<double>() / r, dec));
}

void avisoNoExiste(Aplicacion& app) { app.dialogos().aviso("⚠ Esa moneda ya no existe"); }

}  // namespace

// Returns a copy: changing it does not change the catalogue.
json::object monedaBase(const json::object& appData) {
  const auto& monedas = lista(appData, "monedas");
  auto i = indiceBase(monedas);
  if (i >= 0) return monedas[static_cast<std::size_t>(i)].get_object();
  return json::object{{"codigo", ""}, {"nombre", "(elegí tu moneda)"}};
}

std::string codigoBase(const json::object& appData) {
  const auto& monedas = lista(appData, "monedas");
  auto i = indiceBase(monedas);
  return i >= 0 ? std::string(texto(monedas[static_cast<std::size_t>(i)].get_object(), "codigo")) : std::string();
}

std::vector<std::string> optMonedas(const json::object& appData) {
  std::vector<std::string> codigos;
  porMoneda(appData, [&](const json::object& m) { codigos.emplace_back(texto(m, "codigo")); });
  ordenarEspanol(codigos);
  return codigos;
}

// porMoneda cannot stop early, so the test on r is what keeps the first match and ignores later
// ones.
std::string monedaExtranjera(const json::object& appData) {
  std::string base = codigoBase(appData), r;
  porMoneda(appData, [&](const json::object& m) {
    auto c = texto(m, "codigo");
    if (r.empty() && !c.empty() && c != base) r = std::string(c);
  });
  return r.empty() ? "USD" : r;
}

// The rate starts at 0, which cotizacionDe reports as no rate known. In a catalogue without
// objects the new entry becomes the base by position in spite of its `base` false, because
// indiceBase falls back to the first object.
void asegurarMoneda(json::object& appData, std::string_view codigo, std::int64_t ahoraMs) {
  if (codigo.empty() || codigo == codigoBase(appData) || existeCodigo(appData, codigo)) return;
  std::string_view conocido = nombreConocido(codigo);
  listaMut(appData, "monedas")
      .push_back(json::object{{"id", minusculas(codigo) + "-" + std::to_string(ahoraMs)},
                              {"codigo", codigo},
                              {"nombre", conocido.empty() ? codigo : conocido},
                              {"base", false},
                              {"cotizacionVsBase", 0}});
}

double cotizacionDe(const json::object& appData, std::string_view codigo) {
  // The base is worth 1 whatever its own entry stores.
  if (codigo.empty() || codigo == codigoBase(appData)) return 1;
  double r = 0;
  bool hallada = false;
  porMoneda(appData, [&](const json::object& m) {
    // The first entry with the code decides, even when its rate is 0; a later duplicate is not
    // consulted.
    if (!hallada && texto(m, "codigo") == codigo) {
      hallada = true;
      r = num(m, "cotizacionVsBase");
    }
  });
  // Negative, infinite and NaN rates all become 0, so callers have a single "no rate" value to
  // test.
  return r > 0 && std::isfinite(r) ? r : 0;
}

// An empty code stands for the base. A code outside the table, such as "GBP", gives "GBP " with
// its blank.
std::string simboloMoneda(const json::object& appData, std::string_view codigo) {
  std::string c = codigo.empty() ? codigoBase(appData) : std::string(codigo);
  if (c.empty()) return "$";
  auto s = simboloDeTabla(c);
  return s.empty() ? c + " " : std::string(s);
}

// Without a base code the table's ARS entry supplies the "$".
std::string simBase(const json::object& appData) {
  std::string c = codigoBase(appData);
  return simboloMoneda(appData, c.empty() ? "ARS" : c);
}

// The balance is held in the account's own currency: 100 at a rate of 1300 gives 130000. An
// account that names no currency is taken to be in the base already.
std::optional<double> saldoCuentaEnBase(const json::object& appData, const json::object& cuenta, const Reloj& reloj) {
  double saldo = saldoActualCuenta(appData, cuenta, reloj);
  std::string_view moneda = texto(cuenta, "moneda");
  if (moneda.empty() || moneda == codigoBase(appData)) return saldo;
  double c = cotizacionDe(appData, moneda);
  // Nothing rather than 0, so the caller can tell an account it cannot convert from an empty one.
  if (c == 0) return std::nullopt;
  return saldo * c;
}

SaldoOperativo saldoOperativoEnBase(const json::object& appData, const Reloj& reloj) {
  SaldoOperativo r;
  for (const auto& v : lista(appData, "cuentas")) {
    if (!v.is_object()) continue;
    const auto& c = v.get_object();
    if (texto(c, "type") != "cuenta" || flag(c, "esAhorro")) continue;
    // Tested before the rate, so an account lacking both a declared balance and a rate is counted
    // once, under sinDeclarar. Savings accounts and other types are skipped above without being
    // counted.
    if (!presente(c, "saldoDeclarado")) {
      ++r.sinDeclarar;
      continue;
    }
    if (auto s = saldoCuentaEnBase(appData, c, reloj))
      r.total += *s;
    else
      ++r.sinCotizacion;
  }
  return r;
}

FormMoneda hidratarFormMoneda(const json::object& moneda) {
  FormMoneda f;
  f.codigo = std::string(texto(moneda, "codigo"));
  f.nombre = std::string(texto(moneda, "nombre"));
  double c = num(moneda, "cotizacionVsBase");
  if (c != 0 && std::isfinite(c)) {
    // The rate as the form's amount field reads it back: decimal comma.
    // (a dot before three decimals would read back as a thousands separator).
    char buf[64];
    // std::to_chars writes a dot in any locale, and the fixed format avoids exponents: 1300.5
    // becomes "1300,5". A number too long for the buffer leaves the field empty.
    auto [fin, ec] = std::to_chars(buf, buf + sizeof buf, redondearMitadArriba(c, 6), std::chars_format::fixed);
    std::string t(buf, ec == std::errc() ? fin : buf);
    if (auto p = t.find('.'); p != std::string::npos) t[p] = ',';
    f.cotizacion = t;
  }
  return f;
}

// Trimming comes first so that leading blanks do not use up the four characters: " eurox" gives
// "EURO".
std::string codigoDeFormulario(std::string_view texto) { return primerosCaracteres(mayusculas(recortar(texto)), 4); }

bool crearMoneda(Aplicacion& app, const FormMoneda& form) {
  auto& datos = app.datos();
  // Normalized before the duplicate check, so "eur" collides with a stored "EUR".
  std::string codigo = codigoDeFormulario(form.codigo);
  if (codigo.empty()) {
    app.dialogos().aviso("⚠ Poné un código (ej: EUR)");
    return false;
  }
  if (existeCodigo(datos, codigo)) {
    app.dialogos().aviso("⚠ Esa moneda ya existe");
    return false;
  }
  if (!montoAdmitido(parseMonto(form.cotizacion))) {
    app.dialogos().aviso(std::string(AVISO_MONTO_MAXIMO));
    return false;
  }
  std::string nombre = recortar(form.nombre);
  if (!revisarLargo(app.dialogos(), nombre, ClaseTexto::nombre)) return false;
  json::object nueva{{"id", idNuevo(app.reloj().ahoraMs())},
                     {"codigo", codigo},
                     {"nombre", nombre.empty() ? codigo : nombre},
                     {"base", false},
                     {"cotizacionVsBase", 0}};
  // The entry is built with rate 0 and set here, so a first rate above 0 gets its time stamp and
  // its first history point the same way as later ones. It must come before the push_back, which
  // moves the object away.
  fijarCotizacion(nueva, parseMonto(form.cotizacion), app.reloj());
  listaMut(datos, "monedas").push_back(std::move(nueva));
  app.tocar();
  app.guardar();
  return true;
}

bool fijarCotizacion(json::object& moneda, double cotizacion, const Reloj& reloj) {
  // Rounded before the comparison, so retyping the stored rate with digits beyond the sixth
  // decimal does not count as a change.
  const double nueva = redondearMitadArriba(cotizacion, 6);
  const double anterior = num(moneda, "cotizacionVsBase");
  // Copied before the next line overwrites the stamp: the old date is needed to place the previous
  // rate in the history.
  const std::string marcaAnterior(texto(moneda, "cotizacionActualizadaEn"));
  moneda["cotizacionActualizadaEn"] = marcaDeTiempoISO(reloj.ahoraMs());  // confirmed now, changed or not
  if (anterior == nueva) return false;
  const std::string hoy = hoyISO(reloj);
  moneda["cotizacionVsBase"] = valorNumero(nueva);
  // Last access by key: a later operator[] may rehash the object and leave `h` dangling.
  json::array& h = listaMut(moneda, "historialCotizaciones");
  // Runs only while the history is empty. With rate 1200 stamped 2026-03-08, setting 1300 on
  // 2026-03-10 yields two points, one for each date.
  if (h.empty() && anterior > 0) {
    const std::string fecha = marcaAnterior.size() >= 10 ? marcaAnterior.substr(0, 10) : std::string();
    // ISO dates compare as text in calendar order. A previous rate stamped today is left out,
    // since the history keeps a day's latest rate.
    if (!fecha.empty() && fecha < hoy)
      h.push_back(json::object{{"fecha", fecha}, {"cotizacion", valorNumero(anterior)}});
  }
  // Returning here also leaves the existing points alone: clearing a rate does not remove the one
  // recorded earlier the same day.
  if (!(nueva > 0)) return true;  // "no rate" is not a rate of the history
  // Setting 1300 and then 1310 on one day leaves just 1310 for it.
  if (!h.empty() && h.back().is_object() && texto(h.back().get_object(), "fecha") == hoy) h.pop_back();
  h.push_back(json::object{{"fecha", hoy}, {"cotizacion", valorNumero(nueva)}});
  return true;
}

std::vector<PuntoCotizacion> ultimasCotizaciones(const json::object& moneda, std::size_t n) {
  std::vector<PuntoCotizacion> r;
  const json::array& h = lista(moneda, "historialCotizaciones");
  // Walks from the end, where the newest points are. Skipped points do not use up the n places, so
  // older valid ones fill them.
  for (auto it = h.rbegin(); it != h.rend() && r.size() < n; ++it) {
    if (!it->is_object()) continue;
    const json::object& p = it->get_object();
    const double c = num(p, "cotizacion");
    if (!(c > 0) || !conTexto(p, "fecha")) continue;
    r.push_back({std::string(texto(p, "fecha")), c});
  }
  return r;
}

bool editarMoneda(Aplicacion& app, std::string_view id, const FormMoneda& form) {
  auto& datos = app.datos();
  json::object* m = buscarPorId(datos, id);
  if (!m) {
    avisoNoExiste(app);
    return false;
  }
  // The comparison by code covers a catalogue where no entry is marked: there the first object
  // acts as the base.
  if (esBase(*m) || texto(*m, "codigo") == codigoBase(datos)) {
    app.dialogos().aviso("Para cambiar la base, usá \"⭐ Hacer base\" en otra moneda.");
    return false;
  }
  if (!montoAdmitido(parseMonto(form.cotizacion))) {
    app.dialogos().aviso(std::string(AVISO_MONTO_MAXIMO));
    return false;
  }
  // The stored name is passed along so an over-long one from an older document does not block
  // editing the other fields.
  if (!revisarLargo(app.dialogos(), recortar(form.nombre), ClaseTexto::nombre, texto(*m, "nombre"))) return false;
  // A copy, because the field is overwritten below while the old code is still needed to find its
  // references.
  std::string viejo(texto(*m, "codigo"));
  std::string nuevo = codigoDeFormulario(form.codigo);
  // Blank fields mean "leave as it was": the code here, and the name and the rate further down.
  if (nuevo.empty()) nuevo = viejo;
  // Two entries with one code would merge their movements for good.
  if (nuevo != viejo && existeCodigo(datos, nuevo)) {
    app.dialogos().aviso("⚠ Esa moneda ya existe");
    return false;
  }
  (*m)["codigo"] = nuevo;
  if (std::string nombre = recortar(form.nombre); !nombre.empty()) (*m)["nombre"] = nombre;
  // A rate that is typed but unchanged still goes through, which renews its time stamp.
  if (!recortar(form.cotizacion).empty()) fijarCotizacion(*m, parseMonto(form.cotizacion), app.reloj());
  // Movements and accounts hold the code, not the id. Left with the old one, an account would find
  // no rate and drop out of the converted balances.
  if (nuevo != viejo) {
    for (auto& v : listaMut(datos, "movimientos"))
      if (v.is_object() && texto(v.get_object(), "monedaOrig") == viejo) v.get_object()["monedaOrig"] = nuevo;
    for (auto& v : listaMut(datos, "cuentas"))
      if (v.is_object() && texto(v.get_object(), "moneda") == viejo) v.get_object()["moneda"] = nuevo;
  }
  app.tocar();
  app.guardar();
  return true;
}

bool borrarMoneda(Aplicacion& app, std::string_view id) {
  auto& datos = app.datos();
  json::object* m = buscarPorId(datos, id);
  if (!m) {
    avisoNoExiste(app);
    return false;
  }
  if (esBase(*m) || texto(*m, "codigo") == codigoBase(datos)) {
    app.dialogos().alerta("La moneda base no se puede eliminar.");
    return false;
  }
  // A copy, since the closing notice shows the code after its entry has been erased.
  std::string codigo(texto(*m, "codigo"));
  // The count just words the question; the movements themselves are not touched by the deletion.
  int n = movimientosEn(datos, codigo);
  modelo::TextoRico pregunta;
  pregunta.t("¿Eliminar la moneda \"").t(codigo).t("\"?");
  if (n > 0) {
    std::string s = n == 1 ? "" : "s";
    pregunta.t(" Hay " + std::to_string(n) + " movimiento" + s + " cargado" + s + " en ella. Esos montos ya están en ")
        .t(codigoBase(datos))
        .t(" y no cambian; solo se pierde la referencia a la moneda original.");
  }
  modelo::OpcionesConfirmar op;
  op.peligro = true;
  if (!app.dialogos().confirmar(pregunta, op)) return false;
  auto& monedas = listaMut(datos, "monedas");
  // Searched again by id because erase needs an iterator, while buscarPorId gives a pointer to the
  // object.
  for (auto it = monedas.begin(); it != monedas.end(); ++it) {
    if (it->is_object() && texto(it->get_object(), "id") == id) {
      monedas.erase(it);
      break;
    }
  }
  app.tocar();
  if (app.guardar()) app.dialogos().aviso("✓ Moneda \"" + codigo + "\" eliminada");
  return true;
}

bool hacerMonedaBase(Aplicacion& app, std::string_view id) {
  auto& datos = app.datos();
  json::object* n = buscarPorId(datos, id);
  if (!n) {
    avisoNoExiste(app);
    return false;
  }
  // Both codes are copied because the texts and steps below use them while the entries are being
  // modified.
  std::string viejaBase = codigoBase(datos);
  std::string codigo(texto(*n, "codigo"));
  if (esBase(*n) || codigo == viejaBase) return false;
  double r = num(*n, "cotizacionVsBase");
  // Every amount is divided by r, so a zero, negative or non-finite rate has to stop here, before
  // the question and the changes.
  if (!(r > 0) || !std::isfinite(r)) {
    modelo::TextoRico t;
    t.t("Antes de hacer base a ").t(codigo).t(", cargale su cotización (cuántos ").t(viejaBase).t(" vale 1 ").t(codigo).t(
        ") tocándola en la lista.");
    app.dialogos().alerta(t, "Falta la cotización");
    return false;
  }
  modelo::TextoRico t;
  t.t("Vas a cambiar la moneda base de ").t(viejaBase).t(" a ").t(codigo).t(".");
  t.parrafo().t("Se reexpresan TODOS tus montos a la nueva moneda (movimientos, presupuestos, deudas y proyectos se "
                "dividen por " +
                fmtCotizacion(r) + "; los saldos de cada cuenta se mantienen en su moneda).");
  t.parrafo().t("Conviene hacer un backup antes (Ajustes › Datos y backup). ¿Seguimos?");
  modelo::OpcionesConfirmar op;
  op.titulo = "Cambiar moneda base";
  op.ok = "Sí, cambiar base";
  op.peligro = true;
  if (!app.dialogos().confirmar(t, op)) return false;

  // Kept to put back if the save does not reach the disk: memory then stays
  // what the file holds instead of a half-announced conversion.
  json::object antes = datos;

  for (auto& v : listaMut(datos, "cuentas")) {
    if (!v.is_object()) continue;
    auto& c = v.get_object();
    // An account without a currency is read in whatever the base is. It gets the old code written
    // in before the switch; otherwise its balance, which is not divided, would be taken as an
    // amount of the new base.
    if (texto(c, "moneda").empty() && !viejaBase.empty()) c["moneda"] = viejaBase;
    if (auto* res = c.if_contains("resumenes"); res && res->is_array())
      for (auto& rv : res->get_array()) {
        if (!rv.is_object()) continue;
        // The statement figures are base amounts and are converted, unlike the account's balance:
        // 2600 at 1300 becomes 2.
        for (auto clave : {"total", "pagado", "minimo"}) dividirCampo(rv.get_object(), clave, r, 0);
      }
  }
  for (auto& v : listaMut(datos, "movimientos")) {
    if (!v.is_object()) continue;
    auto& mov = v.get_object();
    dividirCampo(mov, "monto", r, 0);
    // Divided by the same r but not rounded, so it keeps the fraction that whole units would drop.
    if (auto* tc = mov.if_contains("tc"); tc && tc->is_number()) *tc = tc->to_number<double>() / r;
  }
  // Budgets nest as month, category, entry, with an optional `subs` object inside the entry. Both
  // levels carry a `monto` of their own, so both are converted.
  if (auto* p = datos.if_contains("presupuestos"); p && p->is_object())
    for (auto& [mes, cats] : p->get_object()) {
      if (!cats.is_object()) continue;
      for (auto& [cat, entrada] : cats.get_object()) {
        if (!entrada.is_object()) continue;
        dividirCampo(entrada.get_object(), "monto", r, 0);
        if (auto* subs = entrada.get_object().if_contains("subs"); subs && subs->is_object())
          for (auto& [sub, e] : subs->get_object())
            if (e.is_object()) dividirCampo(e.get_object(), "monto", r, 0);
      }
    }
  for (auto& v : listaMut(datos, "deudas")) {
    if (!v.is_object()) continue;
    dividirCampo(v.get_object(), "capital", r, 0);
    dividirCampo(v.get_object(), "cuotaMensual", r, 0);
  }
  for (auto& v : listaMut(datos, "proyectos")) {
    if (!v.is_object()) continue;
    auto& p = v.get_object();
    dividirCampo(p, "ahorrado", r, 0);
    if (auto* rub = p.if_contains("rubros"); rub && rub->is_array())
      for (auto& l : rub->get_array())
        if (l.is_object()) dividirCampo(l.get_object(), "monto", r, 0);
  }

  auto& monedas = listaMut(datos, "monedas");
  // Taken before the loop starts moving the `base` marks; asked for halfway through, indiceBase
  // could answer with the new base instead of the old one.
  auto iBase = indiceBase(monedas);
  for (std::size_t i = 0; i < monedas.size(); ++i) {
    if (!monedas[i].is_object()) continue;
    auto& m = monedas[i].get_object();
    if (texto(m, "id") == id) {
      m["base"] = true;
      m["cotizacionVsBase"] = 1;
      m.erase("historialCotizaciones");  // the base has no rate of its own
    } else if (static_cast<std::ptrdiff_t>(i) == iBase) {
      m["base"] = false;
      // The old base gets the inverse rate: with r = 1300 it becomes 0.000769 of the new base.
      m["cotizacionVsBase"] = valorNumero(redondearMitadArriba(1 / r, 6));
    } else {
      double c = num(m, "cotizacionVsBase");
      m["base"] = false;
      // Other currencies keep their relation to the two bases: one at 1500 with r = 1300 ends at
      // 1.153846. A currency without a rate stays at 0, still meaning "none known".
      m["cotizacionVsBase"] = c > 0 ? valorNumero(redondearMitadArriba(c / r, 6)) : json::value(0);
      // Past rates are re-expressed at today's rate of the new base, like the current one.
      for (json::value& p : listaMut(m, "historialCotizaciones"))
        if (p.is_object() && num(p.get_object(), "cotizacion") > 0)
          p.get_object()["cotizacion"] = valorNumero(redondearMitadArriba(num(p.get_object(), "cotizacion") / r, 6));
    }
  }
  app.tocar();
  if (!app.guardar()) {
    // References and pointers taken inside the document before this assignment are no longer
    // valid. tocar is called again because the contents changed once more after its first call.
    datos = std::move(antes);
    app.tocar();
    return false;
  }
  app.dialogos().aviso("✓ Moneda base ahora: " + codigo + " — recargando…");
  app.dialogos().recargar(800);
  return true;
}

}  // namespace cofrelia::modelo
