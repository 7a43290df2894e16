/*
 * Builds what the page draws for the savings vault and its PIN dialogs, from the document and
 * without changing it. The main view collects the savings accounts, totals them by currency, and
 * derives a dated series from their histories that feeds the change text, the summary line and the
 * chart. Series, change and chart exist only when all the accounts share one currency, because
 * amounts are never converted. The PIN views hold fixed texts plus the few stored settings they
 * need.
 */
#include "app/ui/caja_fuerte/vm_caja_fuerte.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "app/engines/caja_fuerte.h"
#include "app/engines/saldo_declarado.h"
#include "app/engines/tarjeta_ciclo.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/saldo_legado.h"
#include "app/ui/puerto.h"

namespace cofrelia::ui {

namespace {

using modelo::lista;
using modelo::num;
using modelo::texto;

// "2024-03-05" becomes "5/3", or "5/3/2024" with the year; the number conversion drops the leading
// zeros. Text that is not an ISO date is returned as it is, and this check must come first because
// cutting or converting such text could throw.
std::string dm(std::string_view fecha, bool conAnio) {
  if (!motores::esFechaISO(fecha)) return std::string(fecha);
  int d = std::stoi(std::string(fecha.substr(8, 2))), m = std::stoi(std::string(fecha.substr(5, 2)));
  std::string r = std::to_string(d) + "/" + std::to_string(m);
  if (conAnio) r += "/" + std::string(fecha.substr(0, 4));
  return r;
}

std::string monto(const json::object& datos, std::string_view moneda, double x) {
  bool base = moneda == modelo::codigoBase(datos);
  // The minus sign goes before the currency symbol. The base currency has its own format, and the
  // others are formatted from the absolute value.
  return (x < 0 ? "-" : "") + modelo::simboloMoneda(datos, moneda) +
         (base ? modelo::fmtMonto(x) : modelo::fmtMontoExt(std::abs(x)));
}

}  // namespace

std::optional<json::object> vistaCajaFuerte(const modelo::Aplicacion& app) {
  // The lock is checked before any account is read, so a closed vault yields no data at all.
  if (!motores::cajaFuerteAbierta(app)) return std::nullopt;
  const json::object& datos = app.datos();
  json::object v{{"titulo", "Caja fuerte"}, {"botonSeguridad", "Seguridad y PIN"}};
  // These pointers lead into the document, so it must stay unchanged while the view is built.
  std::vector<const json::object*> ahorros;
  for (const json::value& c : lista(datos, "cuentas"))
    if (c.is_object() && texto(c.get_object(), "type") == "cuenta" && modelo::flag(c.get_object(), "esAhorro"))
      ahorros.push_back(&c.get_object());
  // The early return also protects the code below, which relies on at least one account and
  // therefore one currency.
  if (ahorros.empty()) {
    v["vacio"] = json::object{{"texto", "Todavía no marcaste ninguna cuenta como Ahorro."},
                              {"boton", "Ir a Cuentas y tarjetas"}};
    return v;
  }
  v["vacio"] = nullptr;
  const std::string base = modelo::codigoBase(datos);
  std::map<std::string, double> porMoneda;
  auto saldo = [&](const json::object& c) {
    // A declared balance takes precedence; the computed one is used only when there is none.
    if (auto s = motores::saldoDeclarado(c)) return *s;
    return modelo::saldoActualCuenta(datos, c, app.reloj());
  };
  for (const json::object* c : ahorros) porMoneda[motores::monedaCuenta(datos, *c)] += saldo(*c);
  std::vector<std::string> orden;
  // The base currency leads if any account uses it, and the others follow in the map's order by
  // code. With base "USD" and accounts in EUR, USD and ARS, the order is USD, ARS, EUR.
  if (porMoneda.count(base)) orden.push_back(base);
  for (auto& [m, s] : porMoneda)
    if (m != base) orden.push_back(m);
  std::string totales;
  for (const std::string& m : orden) totales += (totales.empty() ? "" : " · ") + monto(datos, m, porMoneda[m]);
  v["tarjeta"] = "Tus reservas hoy";
  v["totales"] = totales;

  // The series: one currency only, the last known point of each account on
  // every date of their histories.
  std::vector<std::pair<std::string, double>> serie;
  if (porMoneda.size() == 1) {
    // The set removes repeated dates and sorts them as text, which is chronological for ISO dates.
    // Two accounts updated on the same day thus share one point.
    std::set<std::string> fechas;
    for (const json::object* c : ahorros)
      for (const json::value& p : lista(*c, "saldosHistoricos"))
        if (p.is_object() && modelo::conTexto(p.get_object(), "fecha")) fechas.emplace(texto(p.get_object(), "fecha"));
    for (const std::string& f : fechas) {
      double suma = 0;
      for (const json::object* c : ahorros) {
        // Finds the account's newest entry dated no later than f; the >= lets the later of two
        // entries with the same date win. An account without an entry yet adds nothing. If A has
        // 100 on 2024-01-01 and 150 on 2024-03-01, and B has 40 on 2024-02-01, the series is 100,
        // 140, 190.
        const json::object* ultimo = nullptr;
        for (const json::value& p : lista(*c, "saldosHistoricos"))
          if (p.is_object() && texto(p.get_object(), "fecha") <= std::string_view(f) &&
              (!ultimo || texto(p.get_object(), "fecha") >= texto(*ultimo, "fecha")))
            ultimo = &p.get_object();
        if (ultimo) suma += num(*ultimo, "monto");
      }
      serie.emplace_back(f, suma);
    }
    // Only the last eight dates are kept, after the sums are made, so older balances still count
    // in the points that remain.
    if (serie.size() > 8) serie.erase(serie.begin(), serie.end() - 8);
  }
  const std::string moneda = orden.front();
  v["cambio"] = nullptr;
  if (porMoneda.size() == 1 && serie.size() >= 2) {
    // Compares the last two points: 140 and 190 give "+" with 50. A difference below one unit
    // shows no text. The sign is added by hand, hence the absolute value passed to monto.
    double d = serie.back().second - serie[serie.size() - 2].second;
    if (std::abs(d) >= 1)
      v["cambio"] = json::object{{"texto", std::string(d > 0 ? "+" : "−") + monto(datos, moneda, std::abs(d)) + " vs anterior"},
                                 {"color", d > 0 ? "#6E7C5B" : "#9F4E31"}};
  }
  if (porMoneda.size() > 1)
    v["linea"] = "Cuentas en " + std::to_string(porMoneda.size()) + " monedas distintas";
  else if (!serie.empty())
    v["linea"] = "Último aporte registrado: " + dm(serie.back().first, true);
  else
    v["linea"] = "Sin historial todavía — actualizá un saldo para empezar.";
  // Chart geometry: 600 × 110 with a margin of 10.
  v["grafico"] = nullptr;
  if (porMoneda.size() == 1 && serie.size() >= 2) {
    double mn = serie.front().second, mx = mn;
    for (auto& [f, x] : serie) mn = std::min(mn, x), mx = std::max(mx, x);
    // A flat series would divide zero by zero; with a range of 1 all its points lie on the bottom
    // line, y = 100.
    double rango = mx - mn > 0 ? mx - mn : 1;
    json::array puntos;
    for (std::size_t i = 0; i < serie.size(); ++i) {
      // At least two points are guaranteed here, so the divisor is never zero. The vertical axis
      // grows downwards, so the lowest sum gets y = 100 and the highest y = 10. The series 100,
      // 140, 190 gives (10, 100), (300, 60) and (590, 10).
      double x = 10 + (580.0 * static_cast<double>(i)) / static_cast<double>(serie.size() - 1);
      double y = 100 - 90.0 * (serie[i].second - mn) / rango;
      puntos.push_back(json::object{{"x", x}, {"y", y}});
    }
    v["grafico"] = json::object{{"ancho", 600}, {"alto", 110}, {"puntos", std::move(puntos)}, {"color", "#6E7C5B"}};
  }
  json::array filas;
  for (const json::object* c : ahorros) {
    const auto& h = lista(*c, "saldosHistoricos");
    std::string act = "Sin historial";
    // Uses the last entry in stored order, without searching for the greatest date.
    if (!h.empty() && h.back().is_object()) act = "Actualizado: " + dm(texto(h.back().get_object(), "fecha"), false);
    std::string mon = motores::monedaCuenta(datos, *c);
    filas.push_back(json::object{{"id", texto(*c, "id")},
                                 {"icon", texto(*c, "icon")},
                                 {"nombre", texto(*c, "name")},
                                 {"moneda", mon},
                                 {"actualizado", act},
                                 {"saldo", monto(datos, mon, saldo(*c))},
                                 {"boton", "📝 Actualizar"}});
  }
  v["tituloCuentas"] = "Tus cuentas de ahorro";
  v["cuentas"] = std::move(filas);
  return v;
}

json::object vistaPin(const modelo::Aplicacion& app, std::string_view modo) {
  const json::object* cfg = modelo::objeto(app.datos(), "cajaFuerteConfig");
  // The recovery link is offered only if a secret question is stored; without settings there is
  // none.
  bool conPregunta = cfg && modelo::conTexto(*cfg, "preguntaSecreta");
  if (modo == "resetear-tras-recuperacion")
    return json::object{{"modo", modo}, {"titulo", "🔓 Definir un nuevo PIN"},
                        {"texto", "Recuperaste el acceso. Definí un PIN nuevo."}, {"segundoCampo", "Repetir"},
                        {"olvido", nullptr}, {"cancelar", "Cancelar"}, {"ok", "Entrar"}, {"maximo", 6}};
  // Every other mode, the empty one included, ends here, and the reply names the mode actually
  // used. The limit of 6 agrees with the "4 a 6 dígitos" label of the settings dialog.
  return json::object{{"modo", "verificar"}, {"titulo", "Caja fuerte"}, {"icono", "🔒"},
                      {"texto", "Ingresá tu PIN para entrar."}, {"segundoCampo", nullptr},
                      {"olvido", conPregunta ? json::value("¿Olvidaste tu PIN?") : json::value(nullptr)},
                      {"cancelar", "Cancelar"}, {"ok", "Entrar"}, {"maximo", 6}};
}

json::object vistaRecuperarPin(const modelo::Aplicacion& app) {
  const json::object* cfg = modelo::objeto(app.datos(), "cajaFuerteConfig");
  // With no stored settings the question is empty rather than missing.
  return json::object{{"titulo", "🔑 Recuperar PIN"},
                      {"texto", "Respondé tu pregunta secreta para resetear el PIN."},
                      {"pregunta", cfg ? texto(*cfg, "preguntaSecreta") : ""},
                      {"placeholder", "Tu respuesta"},
                      {"cancelar", "Cancelar"},
                      {"ok", "Verificar"}};
}

json::object vistaConfigPin(const modelo::Aplicacion& app) {
  const json::object* cfg = modelo::objeto(app.datos(), "cajaFuerteConfig");
  TextoRico aviso;
  aviso.t("⚠️ ").b("No hay recuperación remota.").t(
      " Si olvidás el PIN y la respuesta secreta, podrías perder acceso a esta vista hasta restaurar un backup viejo. "
      "Anotalos en algún lado.");
  // Of the stored settings, only the switch and the question are sent back to fill the form; the
  // PIN and the answer are not part of the view.
  return json::object{
      {"titulo", "Seguridad de la caja fuerte"},
      {"interruptor", "Proteger con PIN"},
      {"explicacion", "Te va a pedir un PIN cada vez que abrás la caja fuerte."},
      {"activado", cfg && modelo::flag(*cfg, "activado")},
      {"campos", json::object{{"pin", "PIN (4 a 6 dígitos)"},
                              {"repetir", "Repetir PIN"},
                              {"pregunta", "Pregunta secreta (para recuperar el PIN si lo olvidás)"},
                              {"preguntaPlaceholder", "Ej: Apellido de soltera de mi mamá"},
                              {"respuesta", "Respuesta"},
                              {"respuestaPlaceholder", "Tu respuesta"}}},
      {"pregunta", cfg ? texto(*cfg, "preguntaSecreta") : ""},
      {"aviso", aviso.aJson()}};
}

}  // namespace cofrelia::ui
