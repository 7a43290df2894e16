/*
 * Stores what the first-run guide asks for: the first member's name, the main currency, account
 * balances and budgets. Choosing a currency is the involved step: if amounts already exist in
 * another base they have to be converted through hacerMonedaBase, and any refusal on the way
 * restores the currency list. A successful conversion leaves a slide number in memory, which
 * tomarDiapositivaInicial hands out once. The texts from valorSaldoGuia and valorPresupuestoGuia
 * also serve on saving, to tell which fields the user left alone.
 */
#include "app/engines/guia_inicio.h"

#include <cmath>
#include <set>

#include "app/engines/cuentas.h"
#include "app/engines/titulares.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/reloj.h"
#include "app/model/semillas.h"
#include "app/model/texto.h"

namespace cofrelia::motores {

using modelo::lista;
using modelo::texto;

namespace {

// Run-time only: the slide to reopen at after a reload the guide caused.
struct ReanudarGuia {
  // −1 means no slide is pending.
  int diapositiva = -1;
};

bool hayBaseMarcada(const json::object& datos) {
  for (const auto& v : lista(datos, "monedas"))
    if (v.is_object() && modelo::flag(v.get_object(), "base")) return true;
  return false;
}

// Amounts that mean something only in the current base: a base change has
// to re-express them.
bool hayMontosEnBase(const json::object& datos) {
  // Movements, debts and projects count by merely existing; their amounts are not looked at.
  if (!lista(datos, "movimientos").empty() || !lista(datos, "deudas").empty() || !lista(datos, "proyectos").empty())
    return true;
  if (auto* p = modelo::objeto(datos, "presupuestos"))
    for (const auto& [mes, cats] : *p)
      if (cats.is_object() && !cats.get_object().empty()) return true;
  for (const auto& v : lista(datos, "cuentas")) {
    if (!v.is_object()) continue;
    const auto& c = v.get_object();
    if (!lista(c, "resumenes").empty()) return true;
    // Only accounts with no currency of their own matter here, since a balance in a named currency
    // does not depend on the base.
    if (texto(c, "moneda").empty() && saldoDeclarado(c).value_or(0) != 0) return true;
  }
  return false;
}

json::object* monedaPorCodigo(json::object& datos, std::string_view codigo) {
  for (auto& v : modelo::listaMut(datos, "monedas"))
    if (v.is_object() && texto(v.get_object(), "codigo") == codigo) return &v.get_object();
  return nullptr;
}

// The id is the lower-case code, with a suffix if taken: "usd", then "usd-2", "usd-3". The
// reference points into the currency array and must not be kept across another insertion.
json::object& agregarMoneda(json::object& datos, const std::string& codigo, const std::string& nombre) {
  std::string id = modelo::minusculas(codigo);
  std::set<std::string> ids;
  for (const auto& v : lista(datos, "monedas"))
    if (v.is_object()) ids.insert(std::string(texto(v.get_object(), "id")));
  for (int n = 2; ids.count(id); ++n) id = modelo::minusculas(codigo) + "-" + std::to_string(n);
  auto& monedas = modelo::listaMut(datos, "monedas");
  monedas.push_back(json::object{{"id", id}, {"codigo", codigo}, {"nombre", nombre.empty() ? codigo : nombre},
                                 {"base", false}});
  return monedas.back().get_object();
}

// Every typed figure within the amount bound; otherwise told, and nothing is written.
template <class Fila>
bool admitidos(modelo::Aplicacion& app, const std::vector<Fila>& filas, double (*leer)(std::string_view)) {
  // Goes through all the rows before the caller writes any, so one excessive figure cannot leave
  // the form half saved. `leer` has to be the same parser the caller stores with.
  for (const auto& f : filas)
    if (!modelo::montoAdmitido(leer(f.texto))) {
      app.dialogos().aviso(std::string(modelo::AVISO_MONTO_MAXIMO));
      return false;
    }
  return true;
}

// Compares text and not numbers, so a stored value is not replaced by a reading of its own
// display.
bool soloTocada(std::string_view tipeado, const std::string& mostrado) {
  return modelo::recortar(tipeado) == mostrado;
}

}  // namespace

bool renombrarPrimerTitular(modelo::Aplicacion& app, std::string_view escrito) {
  // Trimmed before the cut so that leading spaces do not use up the limit, and again because the
  // cut may end on a space.
  std::string nombre = modelo::recortar(modelo::primerosCaracteres(modelo::recortar(escrito), MAX_NOMBRE_GUIA));
  if (nombre.empty()) return false;
  auto& datos = app.datos();
  auto& ts = modelo::listaMut(datos, "titulares");
  if (ts.empty() || !ts[0].is_object()) {
    // With no usable first member, one is built from the seed and given the name. An entry that is
    // not an object is replaced in place, so the others keep their positions.
    json::object m = modelo::semillaTitulares().at(0).as_object();
    m["nombre"] = nombre;
    if (ts.empty())
      ts.push_back(std::move(m));
    else
      ts[0] = std::move(m);
    app.tocar();
    app.guardar();
    return true;
  }
  const auto& primero = ts[0].get_object();
  if (texto(primero, "nombre") == nombre) return true;
  return editarTitular(app, texto(primero, "id"), FormTitular{nombre, ""});
}

bool obGuardarNombre(modelo::Aplicacion& app, std::string_view escrito) {
  return renombrarPrimerTitular(app, escrito);
}

MonedaGuia obGuardarMoneda(modelo::Aplicacion& app, std::string_view valor) {
  // `valor` comes as "code|name". Without the bar, substr up to npos takes the whole text as the
  // code and the name stays empty.
  const auto barra = valor.find('|');
  const std::string codigo = modelo::codigoDeFormulario(valor.substr(0, barra));
  const std::string nombre =
      barra == std::string_view::npos ? std::string() : modelo::recortar(modelo::primerosCaracteres(valor.substr(barra + 1), 60));
  if (codigo.empty()) {
    app.dialogos().aviso("⚠ Elegí tu moneda principal para seguir");
    return MonedaGuia::rechazada;
  }
  auto& datos = app.datos();
  const bool conBase = hayBaseMarcada(datos);
  const std::string base = conBase ? modelo::codigoBase(datos) : std::string();

  // Conversion is needed only when a base is marked, it differs from the choice and there are
  // amounts stored in it. Otherwise moving the mark further down is enough.
  if (conBase && base != codigo && hayMontosEnBase(datos)) {
    // Put back as it was unless the base change went through.
    const json::value antes = datos.contains("monedas") ? datos.at("monedas") : json::value(json::array());
    auto deshacer = [&] {
      datos["monedas"] = antes;
      app.tocar();
      return MonedaGuia::cancelada;
    };
    json::object* m = monedaPorCodigo(datos, codigo);
    if (!m) m = &agregarMoneda(datos, codigo, nombre);
    const std::string id(texto(*m, "id"));
    // A currency that already has a rate above 0 is converted with it, without asking.
    if (!(modelo::num(*m, "cotizacionVsBase") > 0)) {
      modelo::TextoRico pregunta;
      pregunta.t("Tus montos están cargados en ").b(base).t(". Para pasarlos a ").b(codigo).t(
          " necesito la cotización: ¿cuántos " + base + " vale 1 " + codigo + "?");
      modelo::OpcionesPedir op;
      op.titulo = "Cotización de " + codigo;
      op.ok = "Seguir";
      auto r = app.dialogos().pedir(pregunta, op);
      if (!r) return deshacer();
      const double cot = modelo::parseMonto(*r);
      if (!(cot > 0) || !modelo::montoAdmitido(cot)) {
        app.dialogos().aviso("⚠ Escribí una cotización mayor a 0");
        return deshacer();
      }
      // Looked up again after the dialog, since the earlier pointer may no longer be valid. The
      // rate is then kept to six decimals.
      m = monedaPorCodigo(datos, codigo);
      (*m)["cotizacionVsBase"] = modelo::valorNumero(modelo::redondearMitadArriba(cot, 6));
    }
    app.tocar();
    if (!modelo::hacerMonedaBase(app, id)) return deshacer();
    // Set only once the conversion has gone through, so a cancelled one does not change where the
    // guide opens.
    app.estadoEnMemoria<ReanudarGuia>().diapositiva = 7;
    return MonedaGuia::convertida;
  }

  if (!monedaPorCodigo(datos, codigo)) agregarMoneda(datos, codigo, nombre);
  // The mark is rewritten on every currency, so the previous base loses it in the same pass.
  for (auto& v : modelo::listaMut(datos, "monedas"))
    if (v.is_object()) v.get_object()["base"] = texto(v.get_object(), "codigo") == codigo;
  app.tocar();
  app.guardar();
  return MonedaGuia::guardada;
}

int tomarDiapositivaInicial(const modelo::Aplicacion& app) {
  auto& r = app.estadoEnMemoria<ReanudarGuia>();
  const int n = r.diapositiva;
  // Cleared on reading: a second call starts at 0 again.
  r.diapositiva = -1;
  return n < 0 ? 0 : n;
}

std::string valorSaldoGuia(const json::object& datos, const json::object& cuenta) {
  const double s = redondearSaldo(datos, cuenta, saldoDeclarado(cuenta).value_or(0));
  // A zero balance shows as an empty field, just like one never declared.
  if (s == 0) return {};
  const bool base = monedaCuenta(datos, cuenta) == modelo::codigoBase(datos);
  return (s < 0 ? "-" : "") + (base ? modelo::fmtMonto(s) : modelo::fmtMontoExt(s));
}

std::string valorPresupuestoGuia(const json::object& datos, std::string_view mes, std::string_view catId) {
  const double p = presupuestoDeCategoria(datos, mes, catId);
  return p > 0 ? modelo::fmtMonto(p) : std::string();
}

bool obGuardarSaldos(modelo::Aplicacion& app, const std::vector<SaldoTipeado>& filas) {
  // Balances are read with their sign, as they can be negative; budgets use parseMonto.
  if (!admitidos(app, filas, modelo::montoConSigno)) return false;
  auto& datos = app.datos();
  const std::string marca = modelo::marcaDeTiempoISO(app.reloj().ahoraMs());
  bool cambio = false;
  for (const auto& f : filas) {
    json::object* c = cuentaPorIdMut(datos, f.cuentaId);
    if (!c || texto(*c, "type") != "cuenta") continue;
    // An untouched field is skipped only when a non-zero balance is already declared. Leaving an
    // undeclared account's field empty therefore still writes its balance and time stamp.
    if (soloTocada(f.texto, valorSaldoGuia(datos, *c)) && saldoDeclarado(*c).value_or(0) != 0) continue;
    (*c)["saldoDeclarado"] = modelo::valorNumero(redondearSaldo(datos, *c, modelo::montoConSigno(f.texto)));
    (*c)["saldoActualizadoEn"] = marca;
    cambio = true;
  }
  // Nothing to write still counts as success, so the guide can move on.
  if (!cambio) return true;
  app.tocar();
  app.guardar();
  return true;
}

bool obGuardarPresupuestos(modelo::Aplicacion& app, const std::vector<PresupuestoTipeado>& filas) {
  if (!admitidos(app, filas, modelo::parseMonto)) return false;
  auto& datos = app.datos();
  const std::string mes = modelo::mesActualReal(app.reloj());
  std::set<std::string> listadas;
  // Rows for categories that cannot be budgeted are ignored without a notice.
  for (const json::object* c : categoriasPresupuestables(datos)) listadas.insert(std::string(texto(*c, "id")));
  const std::string marca = modelo::marcaDeTiempoISO(app.reloj().ahoraMs());
  bool cambio = false;
  for (const auto& f : filas) {
    if (!listadas.count(f.categoriaId)) continue;
    // Skipping untouched rows also preserves the `definido` stamp of the earlier budget.
    if (soloTocada(f.texto, valorPresupuestoGuia(datos, mes, f.categoriaId))) continue;
    auto& delMes = modelo::objetoMut(modelo::objetoMut(datos, "presupuestos"), mes);
    const double monto = modelo::parseMonto(f.texto);
    // Clearing a field or typing 0 removes the category's budget instead of storing a zero.
    if (monto > 0)
      delMes[f.categoriaId] = json::object{{"monto", modelo::valorNumero(std::round(monto))}, {"definido", marca}};
    else
      delMes.erase(f.categoriaId);
    // Leaves no empty month behind. Erasing it destroys what `delMes` refers to, so this has to be
    // its last use.
    if (delMes.empty()) modelo::objetoMut(datos, "presupuestos").erase(mes);
    cambio = true;
  }
  if (!cambio) return true;
  app.tocar();
  app.guardar();
  return true;
}

bool obFinish(modelo::Aplicacion& app, const std::string* nombreSlide0) {
  // A null pointer means there is no name to save. The result is ignored, so a blank name does not
  // keep the guide from finishing.
  if (nombreSlide0) renombrarPrimerTitular(app, *nombreSlide0);
  app.datos()["onboardingVisto"] = true;
  app.tocar();
  // Returns whether the save succeeded, unlike the earlier steps, which return true without
  // checking it.
  return app.guardar();
}

}  // namespace cofrelia::motores
