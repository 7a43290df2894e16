/*
 * Turns a card payment into consistent changes across the document: a new movement, the
 * statement's paid figures, the paying account's declared balance and the state of the billed
 * consumptions. The creation form and the payment menu each fill an ArgsPago and hand it to the
 * same registering function, which runs its checks before its first write, so a refusal leaves the
 * document as it was. Consumptions are settled last because they are worked out from the
 * statement's updated paid figure. Saving and telling the page belong to the form and menu
 * functions, after a successful result. The menu keeps its choices in a state object that is
 * corrected each time its view is built.
 */
#include "app/engines/pago_tarjeta.h"

#include <algorithm>
#include <cmath>

#include "app/engines/cuentas.h"
#include "app/engines/movimientos.h"
#include "app/engines/resumenes.h"
#include "app/engines/saldo_declarado.h"
#include "app/engines/tarjeta_ciclo.h"
#include "app/engines/titulares.h"
#include "app/engines/transferencias.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/saldo_resumen.h"
#include "app/model/texto.h"

namespace cofrelia::motores {

using modelo::lista;
using modelo::num;
using modelo::texto;

namespace {

std::string monedaExtDe(const json::object& r, std::string_view siNo) {
  // The fallback depends on the use: callers pass "USD" where a currency code is needed and "u$s"
  // where only a label is shown.
  std::string_view m = texto(r, "monedaExt");
  return m.empty() ? std::string(siNo) : std::string(m);
}

// A typed amount or rate: numbers as they are, texts read as amounts.
double leerMonto(const json::object& o, std::string_view clave) {
  const json::value* v = o.if_contains(clave);
  if (!v) return 0;
  if (v->is_string()) return modelo::parseMonto(v->get_string());
  double x = modelo::aNumero(*v);
  // A missing key and a non-finite number both give 0, which registrarPagoTarjeta refuses as an
  // amount and reads as "no rate typed" for `tc`.
  return std::isfinite(x) ? x : 0;
}

json::object* monedaDelCatalogo(json::object& datos, std::string_view codigo) {
  // The pointer returned points into the document's own array, so writing through it changes the
  // stored currency. It is null when the catalogue has no such code.
  for (json::value& v : modelo::listaMut(datos, "monedas"))
    if (v.is_object() && texto(v.get_object(), "codigo") == codigo) return &v.get_object();
  return nullptr;
}

// The date and the typed figures of a payment, checked as every operation
// checks what the page sends; empty text when they hold.
std::string errorArgsPago(const ArgsPago& a) {
  if (!a.fecha.empty())
    if (std::string aviso = modelo::avisoFecha(a.fecha); !aviso.empty()) return aviso;
  // The amount and the rate are tested separately here; their product is tested later, once the
  // final rate is known.
  if (!modelo::montoAdmitido(a.monto) || !modelo::montoAdmitido(a.tc)) return std::string(modelo::AVISO_MONTO_MAXIMO);
  return {};
}

}  // namespace

int saldarConsumosProporcional(json::object& datos, const json::object& tarjeta, const json::object& resumen) {
  const std::string corte(texto(resumen, "cierre"));
  // Without a closing date there is no way to tell which consumptions were billed, so none is
  // touched.
  if (corte.empty()) return 0;
  // What an earlier statement billed and was paid for stays as it is: its
  // consumptions are not part of this statement's debt.
  std::string corteAnterior;
  // Finds the latest earlier closing date whose statement is paid, which becomes the exclusive
  // lower limit of the window. With closings 2024-01-20 (paid), 2024-02-20 (unpaid) and 2024-03-20
  // (this one), the limit is 2024-01-20, so February's consumptions are still weighed along with
  // March's. The dates are compared as text, which works because ISO dates sort that way.
  for (const json::value& v : lista(tarjeta, "resumenes")) {
    if (!v.is_object()) continue;
    const json::object& r = v.get_object();
    std::string_view c = texto(r, "cierre");
    if (&r == &resumen || c.empty() || c >= corte) continue;
    // A statement absorbed by another one does not move the limit, even when its state is
    // "pagado".
    if (modelo::saldoResumen(r).estado == "pagado" && !modelo::conTexto(r, "absorbidoPor") &&
        c > std::string_view(corteAnterior))
      corteAnterior = std::string(c);
  }
  const std::string_view nombre = texto(tarjeta, "name");
  std::vector<json::object*> facturados;
  for (json::value& v : modelo::listaMut(datos, "movimientos")) {
    if (!v.is_object()) continue;
    json::object& m = v.get_object();
    std::string_view tipo = texto(m, "tipo"), fecha = texto(m, "fecha");
    // Income, card payments and transfers carry the card's name too but are not consumptions, so
    // they must not use up the budget.
    if (texto(m, "cuenta") != nombre || tipo == "Ingreso" || tipo == "Pago de tarjeta" || esTransferencia(m)) continue;
    // Purchases in several instalments are left out, so their state is not decided here. The
    // closing day itself is included.
    if (modelo::cuotas(m) != 1 || fecha.empty() || fecha > std::string_view(corte)) continue;
    if (!corteAnterior.empty() && fecha <= std::string_view(corteAnterior)) continue;
    // These pointers aim inside the movements array, so nothing may be added to or removed from it
    // until the loop below ends.
    facturados.push_back(&m);
  }
  // The id breaks ties between consumptions of the same day, so the result does not depend on
  // their order in the document.
  std::stable_sort(facturados.begin(), facturados.end(), [](const json::object* a, const json::object* b) {
    std::string_view fa = texto(*a, "fecha"), fb = texto(*b, "fecha");
    return fa != fb ? fa < fb : texto(*a, "id") < texto(*b, "id");
  });
  // Only the base-currency figure counts, and it must be up to date before the call. A payment in
  // foreign currency raises `pagadoExt` and leaves this budget as it was.
  const double presupuesto = num(resumen, "pagado");
  double acumulado = 0;
  int nuevos = 0;
  for (json::object* m : facturados) {
    double monto = num(*m, "monto");
    // A consumption that does not fit is skipped without ending the loop, so a later, smaller one
    // may still be covered. With 1000 paid and consumptions of 600, 500 and 300, the 600 fits, the
    // 500 would make 1100 and is skipped, and the 300 brings the total to 900 and is marked paid.
    if (acumulado + monto <= presupuesto + 1) {
      acumulado += monto;
      // Ones that were already paid are not counted again. The branch below matters when the paid
      // figure has gone down, as when a payment is unlinked: those no longer covered go back to
      // "Pendiente", while any other state is kept.
      if (texto(*m, "estado") != "Pagado") ++nuevos;
      (*m)["estado"] = "Pagado";
    } else if (texto(*m, "estado") == "Pagado") {
      (*m)["estado"] = "Pendiente";
    }
  }
  return nuevos;
}

ResultadoPago registrarPagoTarjeta(modelo::Aplicacion& app, const ArgsPago& a) {
  json::object& datos = app.datos();
  if (std::string error = errorArgsPago(a); !error.empty()) return {false, error};
  json::object* tarjeta = tarjetaPorIdMut(datos, a.cardId);
  json::object* res = tarjeta ? resumenPorId(*tarjeta, a.resId) : nullptr;
  if (!res) return {false, "No encontré el resumen."};
  const std::string base = modelo::codigoBase(datos);
  const bool extranjero = !a.moneda.empty() && a.moneda != base;
  const std::string monedaPago = extranjero ? a.moneda : base;
  // A statement holds one foreign currency, so paying it in another would mix two currencies in
  // `pagadoExt`. A statement that names none passes this test and is then limited by its foreign
  // balance.
  if (extranjero && modelo::conTexto(*res, "monedaExt") && texto(*res, "monedaExt") != a.moneda)
    return {false, "Este resumen debe en " + std::string(texto(*res, "monedaExt")) +
                       ", no en " + a.moneda + ": elegí esa moneda para pagar su parte en moneda extranjera."};

  const modelo::SaldoResumen s = modelo::saldoResumen(*res);
  const double saldo = extranjero ? s.saldoUsd : s.saldoArs;
  double m = a.esTotal ? saldo : (std::isfinite(a.monto) ? a.monto : 0);
  // Rounding comes before the cap, so rounding up cannot exceed the debt. With 1500 owed in base
  // currency, 1500.6 becomes 1501 and then 1500; 0.4 becomes 0 and is refused below.
  m = modelo::redondearMitadArriba(m, extranjero ? 2 : 0);
  if (m > saldo) m = saldo;
  if (!(m > 0)) return {false, extranjero ? "No queda saldo en esa moneda para pagar." : "Poné un monto mayor a 0."};

  double tc = 0;
  if (extranjero) {
    // A typed rate wins over the stored one. It is rounded before the test below, so a rate too
    // small for six decimals becomes 0 and is refused.
    tc = a.tc > 0 ? modelo::redondearMitadArriba(a.tc, 6) : modelo::cotizacionDe(datos, a.moneda);
    if (!(tc > 0))
      return {false, "Poné el tipo de cambio (cuánto vale 1 " + a.moneda + " en " + base + ") para registrar el pago."};
    // An amount and a rate that are each within the limit can still multiply to a figure above it.
    if (!modelo::montoAdmitido(modelo::redondearMitadArriba(m * tc, 0)))
      return {false, std::string(modelo::AVISO_MONTO_MAXIMO)};
  }
  json::object* origen = a.cuentaOrigenId.empty() ? nullptr : cuentaPorIdMut(datos, a.cuentaOrigenId);
  std::string monedaOrigen;
  // `monedaOrigen` stays empty unless the account has a declared balance, and the later step
  // relies on that to know whether there is a balance to lower. The movement names the account
  // either way.
  if (origen && saldoDeclarado(*origen)) {
    monedaOrigen = monedaCuenta(datos, *origen);
    // Lowering a balance in a third currency needs its rate: refuse before
    // anything changes rather than subtract an unconverted amount.
    if (monedaOrigen != base && monedaOrigen != monedaPago && !(modelo::cotizacionDe(datos, monedaOrigen) > 0))
      return {false, "La cuenta \"" + std::string(texto(*origen, "name")) + "\" está en " + monedaOrigen +
                         " y esa moneda no tiene cotización: cargala en Monedas para registrar el pago."};
  }

  // From here on the payment goes through.
  const std::int64_t ahora = app.reloj().ahoraMs();
  double montoBase = m;
  if (extranjero) {
    // The rate used becomes the currency's current one, so the next payment can leave it blank. A
    // currency absent from the catalogue does not stop the payment; its rate is then kept only in
    // the movement.
    if (json::object* mon = monedaDelCatalogo(datos, a.moneda)) {
      modelo::fijarCotizacion(*mon, tc, app.reloj());
    }
    // The base value is in whole units: 10.50 at a rate of 1000.5 gives 10505.25, stored as 10505.
    montoBase = modelo::redondearMitadArriba(m * tc, 0);
  }
  const std::string fecha = a.fecha.empty() ? modelo::hoyISO(app.reloj()) : a.fecha;
  std::string mes = modelo::mesDe(fecha);
  // The active month is used only when the date yields no month.
  if (mes.empty()) mes = app.mesActivo();
  std::string titular = a.titular.empty() ? primerTitular(datos) : a.titular;
  // `monto` is in base currency even for a foreign payment, whose own amount, currency and rate go
  // in `montoOrig`, `monedaOrig` and `tc`; those three are null for a base payment. `resId` is
  // what ties the movement to its statement.
  json::object mov{
      {"id", nuevoIdMovimiento(datos, ahora, "-pt")},
      {"tipo", "Pago de tarjeta"},
      {"concepto", "Pago " + std::string(texto(*tarjeta, "name"))},
      {"icon", "💳"},
      {"resId", a.resId},
      {"monto", modelo::valorNumero(montoBase)},
      {"monedaOrig", extranjero ? json::value(a.moneda) : json::value(nullptr)},
      {"montoOrig", extranjero ? modelo::valorNumero(m) : json::value(nullptr)},
      {"tc", extranjero ? modelo::valorNumero(tc) : json::value(nullptr)},
      {"fecha", fecha},
      {"mes", mes},
      {"categoria", ""},
      {"subcategoria", ""},
      {"activo", ""},
      {"proyecto", ""},
      {"rubroProyecto", ""},
      {"cuenta", origen ? json::value(texto(*origen, "name")) : json::value("")},
      {"cuotas", 1},
      {"estado", "Pagado"},
      {"recurrente", false},
      {"cadenaId", nullptr},
      {"titular", titular},
  };
  modelo::listaMut(datos, "movimientos").push_back(std::move(mov));

  if (origen && !monedaOrigen.empty()) {
    // The amount is taken off in the account's own currency. Paying 100 USD at 1000 from a EUR
    // account whose rate is 1250 gives 100000 in base, then 80.00 EUR. The division cannot meet a
    // zero rate, since that case was refused before any change.
    double baja;
    if (monedaOrigen == base)
      baja = montoBase;
    else if (monedaOrigen == monedaPago)
      baja = m;  // the same currency: exactly what was paid
    else
      baja = modelo::redondearMitadArriba(montoBase / modelo::cotizacionDe(datos, monedaOrigen), 2);
    double nuevo = redondearSaldo(datos, *origen, *saldoDeclarado(*origen) - baja);
    (*origen)["saldoDeclarado"] = modelo::valorNumero(nuevo);
    (*origen)["saldoActualizadoEn"] = modelo::marcaDeTiempoISO(ahora);
    // The balance stamp and the history point use the present moment, not the payment's date, so a
    // backdated payment lowers the balance as of today.
    agregarPuntoHistorico(*origen, modelo::hoyISO(app.reloj()), nuevo);
  }

  // The two debts are tracked apart: a foreign payment raises only `pagadoExt`, although its
  // movement also has a base value.
  if (extranjero)
    (*res)["pagadoExt"] = modelo::valorNumero(modelo::redondearMitadArriba(num(*res, "pagadoExt") + m, 2));
  else
    (*res)["pagado"] = modelo::valorNumero(modelo::redondearMitadArriba(num(*res, "pagado") + m, 0));
  // Worked out again after the paid figure rises; the earlier `s` still holds the balances from
  // before the payment.
  const modelo::SaldoResumen despues = modelo::saldoResumen(*res);
  (*res)["estado"] = despues.estado;
  int saldados = saldarConsumosProporcional(datos, *tarjeta, *res);
  app.tocar();

  const std::string sim = modelo::simBase(datos);
  std::string msg = "✓ Registré el pago de " +
                    (extranjero ? a.moneda + " " + modelo::fmtMontoExt(m) : sim + modelo::fmtMonto(m));
  if (despues.estado == "pagado") {
    msg += " · resumen saldado ✓";
  } else {
    msg += " · queda ";
    if (despues.saldoArs > 0) msg += sim + modelo::fmtMonto(despues.saldoArs);
    if (despues.saldoArs > 0 && despues.saldoUsd > 0) msg += " + ";
    if (despues.saldoUsd > 0) msg += monedaExtDe(*res, "u$s") + " " + modelo::fmtMontoExt(despues.saldoUsd);
  }
  if (saldados > 0)
    msg += " · " + std::to_string(saldados) + (saldados == 1 ? " consumo saldado" : " consumos saldados");
  return {true, msg};
}

bool avisoPagoRepetido(modelo::Aplicacion& app, std::string_view nombreTarjeta, std::string_view fecha) {
  const std::string dia = fecha.empty() ? modelo::hoyISO(app.reloj()) : std::string(fecha);
  int n = 0;
  double suma = 0;
  for (const json::value& v : lista(app.datos(), "movimientos")) {
    if (!v.is_object()) continue;
    const json::object& m = v.get_object();
    // The name is searched for inside the concept because it is stored in two ways: "Pago " plus
    // the name when registered against a statement, and the form's bare name for a loose payment.
    if (texto(m, "tipo") == "Pago de tarjeta" && texto(m, "fecha") == dia &&
        texto(m, "concepto").find(nombreTarjeta) != std::string_view::npos) {
      ++n;
      // Foreign payments can be added to base ones because `monto` is in base currency for both.
      suma += num(m, "monto");
    }
  }
  if (n == 0) return true;
  modelo::TextoRico t;
  t.t("Ese mismo día ya registraste ")
      .b(std::to_string(n) + (n == 1 ? " pago" : " pagos") + " de \"" + std::string(nombreTarjeta) + "\"")
      .t(" por " + modelo::simBase(app.datos()) + modelo::fmtMonto(suma) + ".");
  t.parrafo().t(
      "¿Seguro que este es OTRO pago distinto? (Si es el mismo, cancelá: registrarlo dos veces duplica la salida de "
      "plata.)");
  modelo::OpcionesConfirmar op;
  op.peligro = true;
  op.ok = "Sí, es otro pago";
  op.cancel = "Cancelar";
  return app.dialogos().confirmar(t, op);
}

ResultadoPago crearPagoTarjetaDesdeForm(modelo::Aplicacion& app, const json::object& fs) {
  json::object& datos = app.datos();
  const std::string nombre(texto(fs, "concepto"));
  json::object* tarjeta = buscarTarjetaMut(datos, nombre);
  const std::string fecha(texto(fs, "fecha"));
  // Asked before looking for an unpaid statement, so the question covers loose payments as well.
  if (tarjeta && !avisoPagoRepetido(app, nombre, fecha)) return {false, "Pago cancelado (ya había uno igual ese día)."};
  if (tarjeta) {
    auto impagos = resumenesImpagos(*tarjeta);
    if (!impagos.empty()) {
      ArgsPago a;
      a.cardId = std::string(texto(*tarjeta, "id"));
      a.resId = std::string(texto(*impagos.front(), "id"));
      // `esTotal` stays false, so the form pays the typed amount, lowered to the statement's
      // balance if it is higher.
      a.monto = leerMonto(fs, "monto");
      a.moneda = modelo::conTexto(fs, "moneda") ? std::string(texto(fs, "moneda")) : modelo::codigoBase(datos);
      if (const json::object* c = cuentaPorNombre(datos, texto(fs, "cuenta"))) a.cuentaOrigenId = texto(*c, "id");
      a.fecha = fecha;
      a.tc = leerMonto(fs, "tc");
      a.titular = std::string(texto(fs, "titular"));
      ResultadoPago r = registrarPagoTarjeta(app, a);
      // The warning sign is added only when the message does not already start with it.
      if (!r.ok) return {false, r.msg.rfind("⚠", 0) == 0 ? r.msg : "⚠ " + r.msg};
      app.guardar();
      app.dialogos().evento("cambio", json::object{{"vistas", json::array{"mes", "cuentas"}}});
      return r;
    }
  }
  // Reached when the card is not found or has no unpaid statement. The type is forced on a copy,
  // leaving the caller's form data unchanged.
  json::object suelto = fs;
  suelto["tipo"] = "Pago de tarjeta";
  if (!crearMovimiento(app, suelto)) return {false, {}};
  return {true,
          "✓ Pago registrado. Ojo: esa tarjeta no tiene resumen impago cargado, así que quedó como pago suelto (no "
          "baja ninguna deuda)."};
}

std::optional<EstadoMenuPago> abrirMenuPago(modelo::Aplicacion& app, std::string_view cardId) {
  json::object* tarjeta = tarjetaPorIdMut(app.datos(), cardId);
  if (!tarjeta) return std::nullopt;
  auto impagos = resumenesImpagos(*tarjeta);
  if (impagos.empty()) {
    app.dialogos().aviso("Esta tarjeta no tiene un resumen pendiente. Importá o cargá el resumen primero.");
    return std::nullopt;
  }
  EstadoMenuPago e;
  e.cardId = std::string(cardId);
  e.resId = std::string(texto(*impagos.front(), "id"));
  // Preselects the first account that is not a card; with none, `cuentaId` stays empty and the
  // payment lowers no balance.
  for (const json::value& v : lista(app.datos(), "cuentas"))
    if (v.is_object() && texto(v.get_object(), "type") != "tarjeta") {
      e.cuentaId = std::string(texto(v.get_object(), "id"));
      break;
    }
  e.fecha = modelo::hoyISO(app.reloj());
  return e;
}

json::value vistaMenuPago(const modelo::Aplicacion& app, EstadoMenuPago& e) {
  const json::object& datos = app.datos();
  const json::object* tarjeta = cuentaPorId(datos, e.cardId);
  if (!tarjeta || texto(*tarjeta, "type") != "tarjeta") return nullptr;
  auto impagos = resumenesImpagos(*tarjeta);
  if (impagos.empty()) return nullptr;
  const json::object* res = nullptr;
  for (const json::object* r : impagos)
    if (texto(*r, "id") == e.resId) res = r;
  // The chosen statement may have been paid since the menu opened, so the first unpaid one takes
  // its place and the state is updated to match.
  if (!res) res = impagos.front();
  e.resId = std::string(texto(*res, "id"));
  const auto s = modelo::saldoResumen(*res);
  const std::string base = modelo::codigoBase(datos), sim = modelo::simBase(datos);
  const std::string codigoExt = monedaExtDe(*res, "USD");
  // The order of these corrections matters: no foreign debt clears the currency, any other
  // non-base code becomes the statement's own, and the base code becomes empty. With "EUR" in the
  // state and a statement owing USD, the result is "USD"; from there on, a non-empty currency
  // means a foreign payment.
  if (!(s.saldoUsd > 0)) e.moneda.clear();
  if (!e.moneda.empty() && e.moneda != base) e.moneda = codigoExt;
  if (e.moneda == base) e.moneda.clear();
  if (e.tipo != "parcial") e.tipo = "total";
  const bool extranjero = !e.moneda.empty();

  json::object v;
  v["titulo"] = "Registrar pago — " + std::string(texto(*tarjeta, "name"));
  json::array opcionesRes;
  // The list is filled only when there is more than one statement to choose from.
  if (impagos.size() > 1)
    for (const json::object* r : impagos)
      opcionesRes.push_back(json::object{
          {"id", texto(*r, "id")},
          {"etiqueta", fechaDMA(texto(*r, "vencimiento")) + " · " + sim + modelo::fmtMonto(modelo::saldoResumen(*r).saldoArs)}});
  v["resumenes"] = std::move(opcionesRes);
  v["resId"] = e.resId;
  std::string cabecera = "Falta pagar";
  if (modelo::conTexto(*res, "vencimiento")) cabecera += " · vence " + fechaDMA(texto(*res, "vencimiento"));
  std::string falta = sim + modelo::fmtMonto(s.saldoArs);
  if (s.saldoUsd > 0) falta += " + " + monedaExtDe(*res, "u$s") + " " + modelo::fmtMontoExt(s.saldoUsd);
  v["faltaPagar"] = json::object{{"titulo", cabecera}, {"monto", falta}};
  if (s.saldoUsd > 0)
    v["monedas"] = json::array{json::object{{"valor", ""}, {"etiqueta", "💵 " + base}},
                               json::object{{"valor", codigoExt}, {"etiqueta", "💲 " + codigoExt}}};
  else
    v["monedas"] = nullptr;
  v["moneda"] = e.moneda;
  const std::string monedaTxt = extranjero ? monedaExtDe(*res, "u$s") + " " : sim;
  const std::string saldoTxt = extranjero ? modelo::fmtMontoExt(s.saldoUsd) : modelo::fmtMonto(s.saldoArs);
  v["cuanto"] = json::array{json::object{{"valor", "total"}, {"etiqueta", "Total (" + monedaTxt + saldoTxt + ")"}},
                            json::object{{"valor", "parcial"}, {"etiqueta", "Un monto"}}};
  v["tipo"] = e.tipo;
  // The label carries a space to separate it from a figure; here it stands alone in brackets, so
  // "u$s " becomes "u$s".
  std::string sinBlanco = monedaTxt;
  while (!sinBlanco.empty() && sinBlanco.back() == ' ') sinBlanco.pop_back();
  v["campoMonto"] = e.tipo == "parcial"
                        ? json::value(json::object{{"etiqueta", "Monto a pagar (" + sinBlanco + ")"}, {"valor", e.monto}})
                        : json::value(nullptr);
  if (extranjero) {
    // The stored rate only fills the field shown. It is not copied to `e.tc`, so the state keeps
    // telling a typed rate from a suggested one.
    std::string tc = e.tc;
    if (tc.empty()) {
      double actual = modelo::cotizacionDe(datos, e.moneda);
      if (actual > 0) tc = modelo::fmtCotizacionCampo(actual);
    }
    v["campoTc"] = json::object{
        {"etiqueta", "Tipo de cambio · cuánto vale 1 " + e.moneda + " en " + base + " hoy"},
        {"valor", tc},
        {"hint", "Queda guardado como la cotización actual de " + e.moneda + ", así no te lo pedimos de nuevo."}};
  } else {
    v["campoTc"] = nullptr;
  }
  json::array cuentas;
  for (const json::value& c : lista(datos, "cuentas"))
    if (c.is_object() && texto(c.get_object(), "type") != "tarjeta")
      cuentas.push_back(json::object{{"id", texto(c.get_object(), "id")}, {"etiqueta", texto(c.get_object(), "name")}});
  v["sinCuentas"] = cuentas.empty()
                        ? json::value("No tenés cuentas para pagar. El pago se registra igual, sin descontar de ninguna.")
                        : json::value(nullptr);
  v["cuentas"] = std::move(cuentas);
  v["cuentaId"] = e.cuentaId;
  v["fecha"] = e.fecha;
  // Sends back the state as corrected above, so a replaced statement or currency is the one a
  // later confirmation should carry.
  v["estado"] = json::object{{"cardId", e.cardId}, {"resId", e.resId}, {"moneda", e.moneda}, {"tipo", e.tipo},
                             {"monto", e.monto}, {"tc", e.tc}, {"cuentaId", e.cuentaId}, {"fecha", e.fecha}};
  return v;
}

ResultadoPago confirmarPago(modelo::Aplicacion& app, const EstadoMenuPago& e) {
  const json::object* tarjeta = cuentaPorId(app.datos(), e.cardId);
  if (!tarjeta) {
    app.dialogos().aviso("No encontré el resumen.");
    return {false, "No encontré el resumen."};
  }
  ArgsPago a;
  a.cardId = e.cardId;
  a.resId = e.resId;
  a.esTotal = e.tipo != "parcial";
  // For a total payment the text left in the amount field is ignored, so an oversized leftover
  // cannot cause a refusal; registrarPagoTarjeta takes the amount from the statement's balance.
  a.monto = a.esTotal ? 0 : modelo::parseMonto(e.monto);
  a.moneda = e.moneda.empty() ? modelo::codigoBase(app.datos()) : e.moneda;
  a.cuentaOrigenId = e.cuentaId;
  a.fecha = e.fecha;
  a.tc = modelo::parseMonto(e.tc);
  // Refused before the repeated-payment question: nothing to ask about.
  if (std::string error = errorArgsPago(a); !error.empty()) {
    app.dialogos().aviso(error);
    return {false, error};
  }
  if (!avisoPagoRepetido(app, texto(*tarjeta, "name"), e.fecha)) return {false, {}};
  ResultadoPago r = registrarPagoTarjeta(app, a);
  // A refusal has changed nothing, so it returns before the save and the events that refresh the
  // views.
  if (!r.ok) {
    app.dialogos().aviso(r.msg);
    return r;
  }
  app.guardar();
  app.dialogos().evento("cambio", json::object{{"vistas", json::array{"mes", "cuentas"}}});
  app.dialogos().evento("detalleTarjeta", json::object{{"id", e.cardId}});
  app.dialogos().aviso(r.msg);
  return r;
}

}  // namespace cofrelia::motores
