#include "app/engines/pagos_sueltos.h"

#include <algorithm>
#include <cmath>

#include "app/engines/cache_mes.h"
#include "app/engines/cuentas.h"
#include "app/engines/pago_tarjeta.h"
#include "app/engines/resumenes.h"
#include "app/engines/saldo_declarado.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/saldo_resumen.h"

namespace cofrelia::motores {

using modelo::lista;
using modelo::num;
using modelo::texto;

namespace {

bool esPago(const json::object& m) { return texto(m, "tipo") == "Pago de tarjeta"; }

bool extranjero(const json::object& datos, const json::object& m) {
  const std::string_view mon = texto(m, "monedaOrig");
  return !mon.empty() && mon != modelo::codigoBase(datos);
}

// What the payment lowers of the statement, in the statement's own terms:
// the foreign amount for a foreign payment, the base amount otherwise;
// never more than what is left.
double aplicable(const json::object& datos, const json::object& m, const json::object& res) {
  const auto s = modelo::saldoResumen(res);
  if (extranjero(datos, m)) {
    const double x = modelo::presente(m, "montoOrig") ? num(m, "montoOrig") : 0;
    return s.saldoUsd > 0.01 ? std::min(modelo::redondearMitadArriba(x, 2), s.saldoUsd) : 0;
  }
  return s.saldoArs > 1 ? std::min(modelo::redondearMitadArriba(num(m, "monto"), 0), s.saldoArs) : 0;
}

void sumarPagado(const json::object& datos, const json::object& m, json::object& res, double x) {
  if (extranjero(datos, m))
    res["pagadoExt"] = modelo::valorNumero(modelo::redondearMitadArriba(std::max(0.0, num(res, "pagadoExt") + x), 2));
  else
    res["pagado"] = modelo::valorNumero(modelo::redondearMitadArriba(std::max(0.0, num(res, "pagado") + x), 0));
  res["estado"] = modelo::saldoResumen(res).estado;
}

// Marks a payment whose money is already off its account's declared balance
// (lowered when registered, when applied, or declared after it).
constexpr std::string_view DESCONTADO = "saldoDescontado";
// What an applied payment lowered of its statement, when that was less than
// the payment (the statement had less left): what unlinking takes back.
constexpr std::string_view APLICADO = "montoAplicado";

// The paying account's declared balance predates the payment's day: it
// cannot show that money gone, so it is lowered now, as the payment menu
// lowers it when paying. A balance declared that day or later already does;
// a payment is taken off a balance once.
void bajarSaldoSiNoLoRefleja(modelo::Aplicacion& app, json::object& m) {
  json::object& datos = app.datos();
  if (modelo::flag(m, DESCONTADO)) return;
  m[DESCONTADO] = true;
  const json::object* c = cuentaPorNombre(datos, texto(m, "cuenta"));
  json::object* origen = c ? cuentaPorIdMut(datos, texto(*c, "id")) : nullptr;
  if (!origen || !saldoDeclarado(*origen)) return;
  const std::string_view declarado = texto(*origen, "saldoActualizadoEn");
  if (declarado.size() >= 10 && declarado.substr(0, 10) >= texto(m, "fecha")) return;
  const std::string moneda = monedaCuenta(datos, *origen);
  double baja = num(m, "monto");
  if (moneda != modelo::codigoBase(datos)) {
    if (texto(m, "monedaOrig") == moneda && modelo::presente(m, "montoOrig")) {
      baja = num(m, "montoOrig");
    } else if (const double r = modelo::cotizacionDe(datos, moneda); r > 0) {
      baja = modelo::redondearMitadArriba(baja / r, 2);
    }
  }
  const double nuevo = redondearSaldo(datos, *origen, *saldoDeclarado(*origen) - baja);
  (*origen)["saldoDeclarado"] = modelo::valorNumero(nuevo);
  (*origen)["saldoActualizadoEn"] = modelo::marcaDeTiempoISO(app.reloj().ahoraMs());
  agregarPuntoHistorico(*origen, modelo::hoyISO(app.reloj()), nuevo);
}

// Links the payment to the statement and raises what the statement has paid.
// False when the statement has nothing left in the payment's currency.
bool aplicar(modelo::Aplicacion& app, json::object& m, json::object& res) {
  const json::object& datos = app.datos();
  const double x = aplicable(datos, m, res);
  if (!(x > 0)) return false;
  bajarSaldoSiNoLoRefleja(app, m);
  m["resId"] = texto(res, "id");
  m[APLICADO] = modelo::valorNumero(x);
  sumarPagado(datos, m, res, x);
  return true;
}

// "tu pago del 2 de enero", "tus pagos del 2 de enero y del 9 de enero".
std::string fechasDePagos(const std::vector<std::string>& fechas) {
  if (fechas.size() == 1) return "tu pago del " + modelo::fmtFechaLarga(fechas.front());
  std::string r = "tus pagos del ";
  for (std::size_t i = 0; i < fechas.size(); ++i)
    r += (i == 0 ? "" : i + 1 == fechas.size() ? " y del " : ", del ") + modelo::fmtFechaLarga(fechas[i]);
  return r;
}

json::object* movimientoPorId(json::object& datos, std::string_view id) {
  for (json::value& v : modelo::listaMut(datos, "movimientos"))
    if (v.is_object() && texto(v.get_object(), "id") == id) return &v.get_object();
  return nullptr;
}

void avisarCambio(modelo::Aplicacion& app, std::string_view tarjetaId) {
  app.dialogos().evento("cambio", json::object{{"vistas", json::array{"mes", "cuentas"}}});
  app.dialogos().evento("detalleTarjeta", json::object{{"id", tarjetaId}});
}

}  // namespace

bool esPagoDeLaTarjeta(const json::object& tarjeta, const json::object& m) {
  if (!esPago(m)) return false;
  const std::string_view nombre = texto(tarjeta, "name");
  const std::string_view concepto = texto(m, "concepto");
  if (concepto == nombre || (concepto.size() == nombre.size() + 5 && concepto.substr(0, 5) == "Pago " &&
                             concepto.substr(5) == nombre))
    return true;
  const std::string_view resId = texto(m, "resId");
  return !resId.empty() && resumenPorId(const_cast<json::object&>(tarjeta), resId) != nullptr;
}

bool esPagoSuelto(const json::object& tarjeta, const json::object& m) {
  if (!esPagoDeLaTarjeta(tarjeta, m)) return false;
  const std::string_view resId = texto(m, "resId");
  return resId.empty() || resumenPorId(const_cast<json::object&>(tarjeta), resId) == nullptr;
}

VentanaPagos ventanaDePagos(const json::object& tarjeta, const json::object& resumen) {
  VentanaPagos v;
  v.hasta = std::string(texto(resumen, "vencimiento"));
  for (const json::value& x : lista(tarjeta, "resumenes")) {
    if (!x.is_object() || &x.get_object() == &resumen) continue;
    const std::string_view otro = texto(x.get_object(), "vencimiento");
    if (!otro.empty() && otro < std::string_view(v.hasta) && otro > std::string_view(v.desde)) v.desde = otro;
  }
  if (v.desde.empty() && modelo::fechaValida(v.hasta))
    v.desde = modelo::fechaEnMes(v.hasta, modelo::sumarMeses(modelo::mesDe(v.hasta), -1));
  return v;
}

std::string aplicarPagosSueltos(modelo::Aplicacion& app, json::object& tarjeta, std::string_view resId) {
  json::object& datos = app.datos();
  json::object* res = resumenPorId(tarjeta, resId);
  if (!res || !modelo::fechaValida(texto(*res, "vencimiento"))) return {};
  const VentanaPagos v = ventanaDePagos(tarjeta, *res);
  // Only the months of the window are read (a payment's month is its date's).
  const auto guardados = app.estadoEnMemoria<CacheMes>().guardados(app);
  json::array& movs = modelo::listaMut(datos, "movimientos");
  std::vector<json::object*> sueltos;
  const auto fin = guardados->porMes.upper_bound(modelo::mesDe(v.hasta));
  for (auto it = guardados->porMes.lower_bound(modelo::mesDe(v.desde)); it != fin; ++it)
    for (std::size_t pos : it->second) {
      if (pos >= movs.size() || !movs[pos].is_object()) continue;
      json::object& m = movs[pos].get_object();
      const std::string_view f = texto(m, "fecha");
      if (esPagoSuelto(tarjeta, m) && f > std::string_view(v.desde) && f <= std::string_view(v.hasta))
        sueltos.push_back(&m);
    }
  std::stable_sort(sueltos.begin(), sueltos.end(),
                   [](const json::object* a, const json::object* b) { return texto(*a, "fecha") < texto(*b, "fecha"); });
  std::vector<std::string> fechas;
  for (json::object* m : sueltos)
    if (aplicar(app, *m, *res)) fechas.emplace_back(texto(*m, "fecha"));
  if (fechas.empty()) return {};
  saldarConsumosProporcional(datos, tarjeta, *res);
  app.tocar();
  return "Apliqué " + fechasDePagos(fechas) + " a este resumen.";
}

bool vincularPagoTarjeta(modelo::Aplicacion& app, std::string_view tarjetaId, std::string_view movId,
                         std::string_view resId) {
  json::object& datos = app.datos();
  json::object* tarjeta = tarjetaPorIdMut(datos, tarjetaId);
  json::object* res = tarjeta ? resumenPorId(*tarjeta, resId) : nullptr;
  json::object* m = movimientoPorId(datos, movId);
  if (!res || !m || !esPagoDeLaTarjeta(*tarjeta, *m)) {
    app.dialogos().aviso("No encontré el pago o el resumen.");
    return false;
  }
  if (!esPagoSuelto(*tarjeta, *m)) {
    app.dialogos().aviso("Ese pago ya baja otro resumen: desvinculalo primero.");
    return false;
  }
  if (!aplicar(app, *m, *res)) {
    app.dialogos().aviso("Ese resumen no tiene saldo en la moneda del pago.");
    return false;
  }
  saldarConsumosProporcional(datos, *tarjeta, *res);
  app.tocar();
  if (!app.guardar()) return true;
  avisarCambio(app, tarjetaId);
  app.dialogos().aviso("✓ Apliqué el pago del " + modelo::fmtFechaLarga(texto(*m, "fecha")) +
                       " al resumen que vence el " + fechaDMA(texto(*res, "vencimiento")) + ".");
  return true;
}

bool desvincularPagoTarjeta(modelo::Aplicacion& app, std::string_view tarjetaId, std::string_view movId) {
  json::object& datos = app.datos();
  json::object* tarjeta = tarjetaPorIdMut(datos, tarjetaId);
  json::object* m = movimientoPorId(datos, movId);
  json::object* res = tarjeta && m ? resumenPorId(*tarjeta, texto(*m, "resId")) : nullptr;
  if (!res || !esPago(*m)) {
    app.dialogos().aviso("Ese pago no baja ningún resumen de esta tarjeta.");
    return false;
  }
  // What it had lowered comes off the statement; the account keeps its
  // balance: the money did leave it.
  const bool ext = extranjero(datos, *m);
  double x = ext ? (modelo::presente(*m, "montoOrig") ? num(*m, "montoOrig") : 0) : num(*m, "monto");
  if (modelo::presente(*m, APLICADO)) x = num(*m, APLICADO);
  sumarPagado(datos, *m, *res, -std::min(x, num(*res, ext ? "pagadoExt" : "pagado")));
  m->erase(APLICADO);
  (*m)["resId"] = "";
  (*m)[DESCONTADO] = true;  // the menu (or its application) took it off the account
  saldarConsumosProporcional(datos, *tarjeta, *res);
  app.tocar();
  if (!app.guardar()) return true;
  avisarCambio(app, tarjetaId);
  app.dialogos().aviso("✓ El pago del " + modelo::fmtFechaLarga(texto(*m, "fecha")) +
                       " quedó suelto: ya no baja el resumen que vence el " + fechaDMA(texto(*res, "vencimiento")) +
                       ".");
  return true;
}

}  // namespace cofrelia::motores
