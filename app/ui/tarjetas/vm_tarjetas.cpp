/*
 * Turns the card accounts of the document into texts ready to draw, for the list of cards and for
 * the detail of one. Both views start from resumenTarjeta, so a card shows the same debt, status
 * and next closing in each; the detail then adds its statements through filaResumen and its
 * unbilled purchases. Balances, cycles and installments come from the model and the engines, and
 * this code adds them up, orders and words them. The document is only read, and the pointers taken
 * into it are used within the call.
 */
#include "app/ui/tarjetas/vm_tarjetas.h"

#include "app/engines/cuentas.h"
#include "app/engines/resumenes.h"
#include "app/engines/tarjeta_ciclo.h"
#include "app/engines/tarjeta_cuotas.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/saldo_resumen.h"

namespace cofrelia::ui {

namespace {

using modelo::lista;
using modelo::num;
using modelo::texto;

// Only exactly 1 takes the singular, so zero reads "0 tarjetas".
std::string plural(long n, std::string_view uno, std::string_view varios) {
  return std::to_string(n) + " " + std::string(n == 1 ? uno : varios);
}

// One row of the statement list. The total and what is still owed are worded from the same
// saldoResumen result, so the amounts and the state agree with each other.
json::object filaResumen(const json::object& datos, const json::object& r) {
  const auto s = modelo::saldoResumen(r);
  const std::string sim = modelo::simBase(datos);
  std::string ext = modelo::conTexto(r, "monedaExt") ? std::string(texto(r, "monedaExt")) : "u$s";
  std::string total = sim + modelo::fmtMonto(s.totalArs);
  if (s.totalUsd > 0) total += " + " + ext + " " + modelo::fmtMontoExt(s.totalUsd);
  std::string falta;
  if (s.saldoArs > 0) falta = sim + modelo::fmtMonto(s.saldoArs);
  // The separator depends on whether the base part was written: with 500 and 20 owed the two parts
  // are joined by " + ", with 0 and 20 the foreign part stands alone, and with nothing owed the
  // text stays empty.
  if (s.saldoUsd > 0) falta += (falta.empty() ? "" : " + ") + ext + " " + modelo::fmtMontoExt(s.saldoUsd);
  // A paid statement that carries absorbidoPor reads "Trasladado" instead of "Pagado". A state
  // other than "pagado" or "parcial" falls through to "Sin pagar".
  std::string etiqueta = s.estado == "pagado" ? (modelo::conTexto(r, "absorbidoPor") ? "Trasladado" : "Pagado")
                         : s.estado == "parcial" ? "Pago parcial"
                                                 : "Sin pagar";
  return json::object{{"id", texto(r, "id")},
                      {"cierre", motores::fechaDMA(texto(r, "cierre"))},
                      {"vencimiento", motores::fechaDMA(texto(r, "vencimiento"))},
                      {"total", total},
                      {"minimo", num(r, "minimo") > 0 ? json::value(sim + modelo::fmtMonto(num(r, "minimo"))) : nullptr},
                      {"falta", falta},
                      {"estado", s.estado},
                      {"etiqueta", etiqueta},
                      {"verificado", modelo::flag(r, "verificado") ? json::value("✓ verificado") : nullptr}};
}

json::object resumenTarjeta(const modelo::Aplicacion& app, const json::object& t) {
  const json::object& datos = app.datos();
  const std::string sim = modelo::simBase(datos);
  json::object f{{"id", texto(t, "id")}, {"nombre", texto(t, "name")}, {"icon", "💳"}, {"sub", texto(t, "sub")}};
  // The debt adds the outstanding balances of the unpaid statements, not their totals, so partial
  // payments are already discounted. The two currencies are summed apart and never converted.
  auto impagos = motores::resumenesImpagos(t);
  double deuda = 0, deudaExt = 0;
  for (const json::object* r : impagos) {
    auto s = modelo::saldoResumen(*r);
    deuda += s.saldoArs;
    deudaExt += s.saldoUsd;
  }
  std::string deudaTxt = sim + modelo::fmtMonto(deuda);
  if (deudaExt > 0) deudaTxt += " + u$s " + modelo::fmtMontoExt(deudaExt);
  f["deuda"] = deudaTxt;
  f["impagos"] = static_cast<std::int64_t>(impagos.size());
  f["estadoTexto"] = impagos.empty() ? std::string("Al día") : plural(static_cast<long>(impagos.size()), "resumen a pagar", "resúmenes a pagar");
  // Nothing is sorted here: taking the front as the next due date relies on resumenesImpagos
  // putting the earliest one first.
  if (!impagos.empty())
    f["proximoVencimiento"] = motores::fechaDMA(texto(*impagos.front(), "vencimiento"));
  else
    f["proximoVencimiento"] = nullptr;
  auto prox = motores::proximoCierreTarjeta(&t, modelo::hoyISO(app.reloj()));
  if (prox) {
    std::string txt = "Próximo cierre: " + modelo::fmtFechaLarga(prox->cierre);
    // The due date is optional on its own, so the text may end after the closing date.
    if (prox->vencimiento) txt += " · vence " + modelo::fmtFechaLarga(*prox->vencimiento);
    f["proximoCierre"] = txt;
  } else {
    f["proximoCierre"] = nullptr;
  }
  return f;
}

}  // namespace

json::object vistaTarjetas(const modelo::Aplicacion& app) {
  json::array tarjetas;
  for (const json::value& v : lista(app.datos(), "cuentas"))
    if (v.is_object() && texto(v.get_object(), "type") == "tarjeta")
      tarjetas.push_back(resumenTarjeta(app, v.get_object()));
  // The active installments are worked out once and feed both the projection and the insight, so
  // the two speak of the same set.
  auto activas = motores::cuotasActivas(app);
  auto proy = motores::proyeccionCuotas(app, activas, 12);
  // Counted before the array is moved into the result, so the subtitle does not depend on when the
  // move happens.
  std::size_t n = tarjetas.size();
  return json::object{{"titulo", "Tarjetas"},
                      {"subtitulo", plural(static_cast<long>(n), "tarjeta", "tarjetas")},
                      {"tarjetas", std::move(tarjetas)},
                      {"insight", motores::textoInsightCuotas(app.datos(), activas, proy)}};
}

json::value vistaDetalleTarjeta(const modelo::Aplicacion& app, std::string_view id) {
  const json::object* t = motores::cuentaPorId(app.datos(), id);
  if (!t || texto(*t, "type") != "tarjeta") return nullptr;
  json::object f = resumenTarjeta(app, *t);
  // Statements newest first, as a bank lists them.
  json::array resumenes;
  std::vector<const json::object*> todos;
  for (const json::value& v : lista(*t, "resumenes"))
    if (v.is_object()) todos.push_back(&v.get_object());
  // Dates are compared as text, which matches calendar order only while they are written year
  // first with padded numbers: "2026-05-10" sorts ahead of "2026-04-30". An empty date goes last,
  // and the stable sort keeps statements with equal dates in their stored order. Only the pointers
  // move, not the document.
  std::stable_sort(todos.begin(), todos.end(), [](const json::object* a, const json::object* b) {
    return texto(*a, "vencimiento") > texto(*b, "vencimiento");
  });
  for (const json::object* r : todos) resumenes.push_back(filaResumen(app.datos(), *r));
  f["resumenes"] = std::move(resumenes);
  // Purchases are looked up by the card's name, not by its id.
  json::array items = motores::consumosSinFacturar(app, texto(*t, "name"));
  double total = 0;
  json::array filas;
  for (const json::value& v : items) {
    const json::object& m = v.get_object();
    // The sum uses the raw numbers and is formatted once at the end, so rounding in the rows does
    // not pile up in the total.
    total += num(m, "monto");
    std::string cuota;
    // Installment 3 of 12 reads "3/12"; a purchase without _cuotaK keeps an empty text. An item
    // with _cuotaK must also carry _cuotaDe, since at() throws when the key is absent.
    if (m.contains("_cuotaK"))
      cuota = std::to_string(m.at("_cuotaK").to_number<int>()) + "/" + std::to_string(m.at("_cuotaDe").to_number<int>());
    filas.push_back(json::object{{"id", texto(m, "id")},
                                 {"concepto", texto(m, "concepto")},
                                 {"fecha", motores::fechaDMA(texto(m, "fecha"), "")},
                                 {"monto", modelo::simBase(app.datos()) + modelo::fmtMonto(num(m, "monto"))},
                                 {"cuota", cuota}});
  }
  f["sinFacturar"] = json::object{{"cantidad", static_cast<std::int64_t>(filas.size())},
                                  {"total", modelo::simBase(app.datos()) + modelo::fmtMonto(total)},
                                  {"items", std::move(filas)}};
  return f;
}

}  // namespace cofrelia::ui
