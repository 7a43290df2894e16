/*
 * Fills and applies an introductory screen where the user enters account balances and budgets for
 * the current month. The first function only reads the document and returns the texts for the
 * fields; the second takes the typed rows back, checks every amount before writing, and then
 * stores balances, budgets and the flag that the screen was shown in one save. Balances are
 * written straight to the account, without the adjustment movement or history point that
 * `declararSaldo` leaves. Both depend on the same field formatting, which is how an untouched
 * balance row is recognised.
 */
#include "app/engines/saldo_declarado_intro.h"

#include <cmath>
#include <map>
#include <set>

#include "app/engines/cuentas.h"
#include "app/engines/presupuestos.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/montos.h"
#include "app/model/reloj.h"
#include "app/model/texto.h"

namespace cofrelia::motores {

using modelo::lista;
using modelo::num;
using modelo::texto;

namespace {

// A balance as the field shows it: whole units, sign, thousands; empty for 0.
std::string valorSaldo(const json::object& cuenta) {
  // A missing declaration and a declared 0 both end as empty text, so the text alone cannot tell
  // them apart.
  double s = modelo::redondearMitadArriba(saldoDeclarado(cuenta).value_or(0), 0);
  if (s == 0) return {};
  return (s < 0 ? "-" : "") + modelo::fmtMonto(s);
}

}  // namespace

json::object prepararPantallaMigracionMacro(const modelo::Aplicacion& app) {
  const json::object& datos = app.datos();
  json::array cuentas;
  for (const json::value& v : lista(datos, "cuentas")) {
    if (!v.is_object() || texto(v.get_object(), "type") != "cuenta") continue;
    const json::object& c = v.get_object();
    cuentas.push_back(
        json::object{{"id", texto(c, "id")}, {"icon", texto(c, "icon")}, {"nombre", texto(c, "name")}, {"valor", valorSaldo(c)}});
  }
  auto sug = sugerenciasPresupuesto(app);
  json::array categorias;
  for (const json::value& v : lista(datos, "categorias")) {
    if (!v.is_object()) continue;
    const json::object& c = v.get_object();
    if (texto(c, "name") == "Sin asignar" || modelo::flag(c, "especial")) continue;
    // Suggestions are looked up by category name, while the row carries the id under which the
    // budget is later stored. Without a suggestion the field stays empty.
    auto it = sug.find(std::string(texto(c, "name")));
    categorias.push_back(json::object{{"id", texto(c, "id")},
                                      {"icon", texto(c, "icon")},
                                      {"nombre", texto(c, "name")},
                                      {"valor", it == sug.end() ? std::string() : modelo::fmtMonto(it->second)}});
  }
  json::object r;
  r["titulo"] = "Estrenamos una nueva forma de llevar las cuentas";
  // Must be decided before `cuentas` is moved into the result on the next line.
  r["sinCuentas"] = cuentas.empty() ? json::value("Sin cuentas tipo \"cuenta\" cargadas.") : json::value(nullptr);
  r["cuentas"] = std::move(cuentas);
  r["categorias"] = std::move(categorias);
  return r;
}

bool confirmarMigracionMacro(modelo::Aplicacion& app, const std::vector<SaldoTipeado>& saldos,
                             const std::vector<PresupuestoTipeado>& presupuestos) {
  json::object& datos = app.datos();
  bool admitidos = true;
  // Balances are parsed with their sign and budgets with `parseMonto`, the same parsers used for
  // storing below, so the value checked is the value written. One refused amount stops everything
  // before the document changes.
  for (const SaldoTipeado& s : saldos) admitidos = admitidos && modelo::montoAdmitido(modelo::montoConSigno(s.texto));
  for (const PresupuestoTipeado& p : presupuestos) admitidos = admitidos && modelo::montoAdmitido(modelo::parseMonto(p.texto));
  if (!admitidos) {
    app.dialogos().aviso(std::string(modelo::AVISO_MONTO_MAXIMO));
    return false;
  }
  const std::string marca = modelo::marcaDeTiempoISO(app.reloj().ahoraMs());
  for (const SaldoTipeado& s : saldos) {
    json::object* c = cuentaPorIdMut(datos, s.cuentaId);
    if (!c || texto(*c, "type") != "cuenta") continue;
    // Comparing text protects decimals the field doesn't show: a balance of 10.25 appears as "10",
    // and leaving it so keeps 10.25. The second test checks presence, not value, so an account
    // never declared whose field stays empty goes on and is declared as 0.
    if (modelo::recortar(s.texto) == valorSaldo(*c) && saldoDeclarado(*c)) continue;  // untouched row
    (*c)["saldoDeclarado"] = modelo::valorNumero(redondearSaldo(datos, *c, modelo::montoConSigno(s.texto)));
    (*c)["saldoActualizadoEn"] = marca;
  }
  const std::string mes = modelo::mesActualReal(app.reloj());
  // The reference points into `presupuestos` and stops being valid once the month is erased below,
  // so it must not be used after that.
  json::object& delMes = modelo::objetoMut(modelo::objetoMut(datos, "presupuestos"), mes);
  for (const PresupuestoTipeado& p : presupuestos) {
    if (p.categoriaId.empty()) continue;
    double monto = modelo::parseMonto(p.texto);
    // An empty or zero amount removes any budget the category already had this month; categories
    // not among the rows keep theirs.
    if (monto > 0)
      delMes[p.categoriaId] = json::object{{"monto", modelo::valorNumero(std::round(monto))}, {"definido", marca}};
    else
      delMes.erase(p.categoriaId);
  }
  // Fetching the month may have created it, so an empty one is taken out again instead of being
  // stored.
  if (delMes.empty()) modelo::objetoMut(datos, "presupuestos").erase(mes);
  // Set before saving so that it is stored together with the balances and budgets.
  datos["migracionMacroMostrada"] = true;
  app.tocar();
  if (!app.guardar()) return true;
  app.dialogos().evento("cambio", json::object{{"vistas", json::array{"cuentas", "categorias", "mes"}}});
  app.dialogos().aviso("✓ Bienvenido al modo Macro");
  return true;
}

}  // namespace cofrelia::motores
