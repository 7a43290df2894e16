/*
 * Builds the detail of one account or card as a JSON object with one key per section.
 * `detalleCuenta` finds the entry by id and calls a builder for each section that applies; a
 * section that does not apply is a missing key. Four card sections are fed by the card's
 * `SituacionTarjeta`, while the statement list reads the card itself and the payments go through
 * the month cache. Movements are linked to the entry by its name, not by its id. Several card
 * sections carry a `vacio` text for when they have nothing to show, and null there otherwise.
 */
#include "app/ui/cuentas/vm_detalle_cuenta.h"

#include <algorithm>
#include <cmath>

#include "app/engines/cache_mes.h"
#include "app/engines/cuentas.h"
#include "app/engines/pagos_sueltos.h"
#include "app/engines/mes.h"
#include "app/engines/resumenes.h"
#include "app/engines/saldo_declarado.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/saldo_legado.h"
#include "app/model/saldo_resumen.h"
#include "app/ui/cuentas/seccion_movimientos.h"
#include "app/ui/tarjetas/situacion_tarjeta.h"

namespace cofrelia::ui {

namespace {

using modelo::lista;
using modelo::num;
using modelo::texto;

json::object figura(std::string etiqueta, std::string valor) {
  return json::object{{"etiqueta", std::move(etiqueta)}, {"valor", std::move(valor)}};
}

json::object seccionSaldo(const modelo::Aplicacion& app, const json::object& c) {
  const json::object& datos = app.datos();
  // A declared balance wins, even a declared 0. The argument of `value_or` is evaluated in both
  // cases, so the balance is computed from movements even when it is then discarded.
  double saldo = motores::saldoDeclarado(c).value_or(modelo::saldoActualCuenta(datos, c, app.reloj()));
  std::string moneda = motores::monedaCuenta(datos, c);
  bool base = moneda == modelo::codigoBase(datos);
  // The sign goes before the symbol, so the foreign formatter gets the absolute value; the base
  // formatter is relied on to leave the sign out.
  std::string valor = (saldo < 0 ? "-" : "") + modelo::simboloMoneda(datos, moneda) +
                      (base ? modelo::fmtMonto(saldo) : modelo::fmtMontoExt(std::abs(saldo)));
  return json::object{{"titulo", "Saldo declarado"},
                      {"valor", valor},
                      {"negativo", saldo < 0},
                      {"actualizado", motores::fmtFechaSaldo(texto(c, "saldoActualizadoEn"), app.reloj().ahoraMs())},
                      {"boton", "📝 Actualizar saldo"}};
}

// The oldest unpaid statement, or the invitation to load one.
json::object seccionResumen(const json::object& datos, const SituacionTarjeta& s) {
  json::object r{{"titulo", "Resumen a pagar"}};
  // With nothing unpaid, only the title and the `vacio` text are set. The view has to look at
  // `vacio` before reading the amount, chip or figures.
  if (s.impagos.empty()) {
    r["vacio"] = "Cargá (o importá) tu resumen para ver cuánto y cuándo tenés que pagar.";
    return r;
  }
  const json::object& res = *s.impagos.front();
  const auto saldo = modelo::saldoResumen(res);
  const std::string sim = modelo::simBase(datos);
  const bool parcial = saldo.estado == "parcial";
  r["vacio"] = nullptr;
  r["resId"] = texto(res, "id");
  // What is still owed, not the statement's total: after a partial payment this is the remainder,
  // and the chip below tells how much was already paid.
  r["monto"] = sim + modelo::fmtMonto(saldo.saldoArs);
  // The foreign remainder is shown apart from the base amount, never added to it, and is null when
  // nothing is left in that currency.
  r["ext"] = saldo.saldoUsd > 0 ? json::value("+ " + etiquetaExt(res) + " " + modelo::fmtMontoExt(saldo.saldoUsd))
                                : json::value(nullptr);
  r["chip"] = parcial ? json::value("pago parcial · ya pagaste " + sim + modelo::fmtMonto(saldo.pagArs))
                      : json::value(nullptr);
  const double minimo = num(res, "minimo");
  // A minimum that is not above zero is shown as a dash, so the card does not claim that a payment
  // of 0 is enough.
  r["figuras"] = json::array{
      figura(parcial ? "Falta pagar · mín" : "Pago mínimo", minimo > 0 ? sim + modelo::fmtMonto(minimo) : "—"),
      figura("Vence", motores::fechaDMA(texto(res, "vencimiento"), "—"))};
  return r;
}

// The closing and due days come from the card's own settings, not from a statement. A day that is
// not configured shows a dash instead of "día N".
json::object seccionCiclo(const json::object& t) {
  auto dia = [&](std::string_view campo) -> std::string {
    auto d = motores::diaConfigurado(t, campo);
    return d ? "día " + std::to_string(*d) : "—";
  };
  return json::object{{"titulo", "Tarjeta de crédito"},
                      {"figuras", json::array{figura("Cierra", dia("cierre")), figura("Vence", dia("venc"))}}};
}

json::object seccionSinFacturar(const json::object& datos, const SituacionTarjeta& s) {
  // Copied into the type that `textoSumasExt` takes. Foreign consumptions stay in their own
  // currencies on the text line, and `monto` holds the base part alone.
  SumasExt ext(s.sinFact.ext.begin(), s.sinFact.ext.end());
  std::string linea = contar(s.sinFact.cantidad, "consumo pendiente", "consumos pendientes");
  if (std::string e = textoSumasExt(ext); !e.empty()) linea += " · " + e;
  return json::object{{"titulo", "Consumos sin facturar"},
                      {"monto", modelo::simBase(datos) + modelo::fmtMonto(s.sinFact.base)},
                      {"linea", linea}};
}

json::object seccionCuotas(const json::object& datos, const SituacionTarjeta& s) {
  json::array filas;
  for (const motores::CuotaActiva* c : s.cuotas) {
    // `vN` gives the month and year the installments run until; without it the row shows a dash.
    // `mes` indexes `MESES_PROY` directly, so it has to be a valid position in that array.
    std::string hasta = c->vN ? std::string(motores::MESES_PROY[c->vN->mes]) + " " + std::to_string(c->vN->anio) : "—";
    filas.push_back(json::object{{"id", texto(*c->mov, "id")},
                                 {"concepto", texto(*c->mov, "concepto")},
                                 {"linea", std::to_string(c->n) + " cuotas · hasta " + hasta},
                                 {"monto", modelo::simBase(datos) + modelo::fmtMonto(c->porCuota)}});
  }
  // Counted before `filas` is moved into the result, since both the title and the `vacio` choice
  // depend on it.
  const std::size_t n = filas.size();
  return json::object{{"titulo", "Cuotas activas · " + std::to_string(n)},
                      {"filas", std::move(filas)},
                      {"vacio", n ? json::value(nullptr) : json::value("Sin compras en cuotas con esta tarjeta.")}};
}

// Every statement, newest due date first, as a bank lists them.
json::object seccionResumenes(const json::object& datos, const json::object& t) {
  // Pointers are sorted instead of the statements, so the stored order in the document is left as
  // it is.
  std::vector<const json::object*> todos;
  for (const json::value& v : lista(t, "resumenes"))
    if (v.is_object()) todos.push_back(&v.get_object());
  // ISO dates compare correctly as text, and the reversed comparison puts the latest first.
  // Statements with the same due date keep their stored order, and one with an empty date goes
  // last.
  std::stable_sort(todos.begin(), todos.end(), [](const json::object* a, const json::object* b) {
    return texto(*a, "vencimiento") > texto(*b, "vencimiento");
  });
  const std::string sim = modelo::simBase(datos);
  json::array filas;
  for (const json::object* r : todos) {
    const auto s = modelo::saldoResumen(*r);
    const std::string ext = etiquetaExt(*r);
    std::string total = sim + modelo::fmtMonto(s.totalArs);
    if (s.totalUsd > 0) total += " + " + ext + " " + modelo::fmtMontoExt(s.totalUsd);
    // Stays empty when nothing is owed. The joiner is added only if there is a base amount before
    // it, so a debt in foreign currency alone does not start with " + ".
    std::string falta;
    if (s.saldoArs > 0) falta = sim + modelo::fmtMonto(s.saldoArs);
    if (s.saldoUsd > 0) falta += (falta.empty() ? "" : " + ") + ext + " " + modelo::fmtMontoExt(s.saldoUsd);
    // A settled statement with `absorbidoPor` is labelled as carried over instead of paid.
    // `estado` is "pagado" in both cases, so only `etiqueta` tells them apart.
    std::string etiqueta = s.estado == "pagado" ? (modelo::conTexto(*r, "absorbidoPor") ? "Trasladado" : "Pagado")
                           : s.estado == "parcial" ? "Pago parcial"
                                                   : "Sin pagar";
    filas.push_back(json::object{{"id", texto(*r, "id")},
                                 {"cierre", motores::fechaDMA(texto(*r, "cierre"))},
                                 {"vencimiento", motores::fechaDMA(texto(*r, "vencimiento"))},
                                 {"total", total},
                                 {"falta", falta},
                                 {"estado", s.estado},
                                 {"etiqueta", etiqueta},
                                 {"verificado", modelo::flag(*r, "verificado") ? json::value("✓ verificado") : nullptr}});
  }
  const std::size_t n = filas.size();
  return json::object{{"titulo", contar(static_cast<long>(n), "resumen", "resúmenes")},
                      {"filas", std::move(filas)},
                      {"vacio", n ? json::value(nullptr) : json::value("Todavía no cargaste resúmenes.")}};
}

// The card's payments, newest first (the last 12): each says which statement
// it lowers, with "Desvincular", or that it is loose, with the unpaid
// statements it can be applied to. Read month by month from the newest, so
// a long history is not walked whole.
json::object seccionPagos(const modelo::Aplicacion& app, const json::object& t) {
  constexpr std::size_t MAX_PAGOS = 12;
  const json::object& datos = app.datos();
  const json::array& movs = lista(datos, "movimientos");
  // The cache groups movements by month as positions in "movimientos", so those positions mean
  // something only against the same list. The result is kept in a local for as long as the loop
  // reads it.
  const auto guardados = app.estadoEnMemoria<motores::CacheMes>().guardados(app);
  std::vector<const json::object*> pagos;
  // Walks the months backwards, which relies on `porMes` being ordered from oldest to newest, and
  // stops once the limit is reached.
  for (auto it = guardados->porMes.rbegin(); it != guardados->porMes.rend() && pagos.size() < MAX_PAGOS; ++it) {
    std::vector<const json::object*> delMes;
    // A position is checked against the list's size and the entry's kind before it is used.
    for (std::size_t pos : it->second)
      if (pos < movs.size() && movs[pos].is_object() && motores::esPagoDeLaTarjeta(t, movs[pos].get_object()))
        delMes.push_back(&movs[pos].get_object());
    // The whole month is gathered and sorted before the limit applies. If 10 payments are already
    // taken and this month has 5, the 2 newest of them are added; cutting earlier would keep
    // whichever came first in the list.
    std::stable_sort(delMes.begin(), delMes.end(), [](const json::object* a, const json::object* b) {
      return texto(*a, "fecha") > texto(*b, "fecha");
    });
    for (const json::object* m : delMes)
      if (pagos.size() < MAX_PAGOS) pagos.push_back(m);
  }
  // Built once, since the choices are the same for each loose payment; every such row receives its
  // own copy.
  json::array opciones;
  for (const json::object* r : motores::resumenesImpagos(t))
    opciones.push_back(json::object{{"resId", texto(*r, "id")},
                                    {"texto", "Resumen que vence el " + motores::fechaDMA(texto(*r, "vencimiento"))}});
  json::array filas;
  for (const json::object* m : pagos) {
    const bool suelto = motores::esPagoSuelto(t, *m);
    json::object f{{"id", texto(*m, "id")},
                   {"fecha", motores::fechaDMA(texto(*m, "fecha"))},
                   {"monto", modelo::montoConMoneda(datos, *m, "")},
                   {"suelto", suelto}};
    if (suelto) {
      f["linea"] = "Pago suelto: no baja ningún resumen";
      f["opciones"] = opciones;
    } else {
      // The lookup asks for a mutable card, hence the cast; here the result is only read. `r` is
      // used at once, so this branch relies on `esPagoSuelto` being false only when `resId` names
      // a statement of this card.
      const json::object* r = motores::resumenPorId(const_cast<json::object&>(t), texto(*m, "resId"));
      f["linea"] = "Baja el resumen que vence el " + motores::fechaDMA(texto(*r, "vencimiento"));
    }
    filas.push_back(std::move(f));
  }
  // Noted before `filas` is moved, because the `vacio` value is chosen after the move.
  const bool hay = !filas.empty();
  return json::object{{"titulo", "Pagos de la tarjeta"},
                      {"filas", std::move(filas)},
                      {"aplicar", "Aplicar"},
                      {"desvincular", "Desvincular"},
                      {"vacio", hay ? json::value(nullptr) : json::value("Todavía no registraste pagos de esta tarjeta.")}};
}

}  // namespace

json::value detalleCuenta(const modelo::Aplicacion& app, std::string_view id) {
  const json::object& datos = app.datos();
  const json::object* c = motores::cuentaPorId(datos, id);
  if (!c) return nullptr;
  const bool tarjeta = texto(*c, "type") == "tarjeta";
  const std::string nombre(texto(*c, "name"));
  json::object d{{"id", texto(*c, "id")},
                 {"tipo", tarjeta ? "tarjeta" : "cuenta"},
                 {"cabeza", json::object{{"tile", json::object{{"name", nombre}, {"icon", texto(*c, "icon")}}},
                                         {"nombre", nombre},
                                         {"sub", texto(*c, "sub")}}}};
  if (tarjeta) d["cabeza"].as_object()["tile"].as_object()["iconFijo"] = "credit-card";
  // Tests the stored type and not `tarjeta`: an entry of some third type is sent as "cuenta" but
  // gets no balance section.
  if (texto(*c, "type") == "cuenta") d["saldo"] = seccionSaldo(app, *c);
  if (tarjeta) {
    SituacionTarjetas todas = situacionTarjetas(app);
    for (const SituacionTarjeta& s : todas.tarjetas) {
      // Compared by address, which works because both pointers lead into the same live document; a
      // copy of the card would never match. If no entry matches, the four keys below are left out.
      if (s.tarjeta != c) continue;
      d["resumen"] = seccionResumen(datos, s);
      d["ciclo"] = seccionCiclo(*c);
      d["sinFacturar"] = seccionSinFacturar(datos, s);
      d["cuotas"] = seccionCuotas(datos, s);
    }
  }
  std::vector<const json::object*> delMes;
  motores::ListaImputada mes = motores::movsImputadosDelMes(app);
  // An account also lists the transfers that arrive in it, while a card matches by `cuenta` alone.
  // A movement naming the account on both sides is added once.
  for (const json::object* m : *mes)
    if (texto(*m, "cuenta") == nombre || (!tarjeta && texto(*m, "cuentaDestino") == nombre)) delMes.push_back(m);
  // The name is passed on so that a transfer into this account shows the amount that entered it.
  d["movimientos"] = seccionMovimientos(datos, "Movimientos del mes", delMes, nombre);
  if (tarjeta) d["resumenes"] = seccionResumenes(datos, *c);
  if (tarjeta) d["pagos"] = seccionPagos(app, *c);
  d["acciones"] = json::object{{"titulo", "Acciones"}, {"importar", tarjeta}};
  return d;
}

}  // namespace cofrelia::ui
