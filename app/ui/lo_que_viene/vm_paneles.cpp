/*
 * Builds the view data of three independent panels: card installments, debts and the refinancing
 * simulator. Each entry point reads the document from app, lets the engines compute the figures,
 * then sorts, scales and formats them into JSON. cuotasVM and deudasVM fill the slots that have
 * nothing to show with null or an empty array, so the same top-level keys exist in the empty and
 * the filled state. No state is kept here between calls: the simulator receives its card, amount
 * and rate each time and returns the values it used.
 */
#include "app/ui/lo_que_viene/vm_paneles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/engines/deudas.h"
#include "app/engines/proyeccion.h"
#include "app/engines/resumenes.h"
#include "app/engines/tarjeta_ciclo.h"
#include "app/engines/tarjeta_cuotas.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/saldo_resumen.h"
#include "app/model/texto_rico.h"
#include "app/ui/lo_que_viene/marcas.h"

namespace cofrelia::ui {

using modelo::lista;
using modelo::num;
using modelo::texto;

namespace {

// Number of months asked of proyeccionCuotas; the bars' scale, the month rows and the insight all
// work on that one result.
constexpr int MESES_CUOTAS = 8;

std::string plural(std::size_t n, std::string_view uno, std::string_view varios) {
  return std::to_string(n) + " " + std::string(n == 1 ? uno : varios);
}

// "45", "45,5", "12,25": a rate with a decimal comma and no trailing zeros.
std::string fmtTasa(double x) {
  // Two decimals are always printed, so the loop that strips zeros stops at the point at the
  // latest: "100.00" becomes "100." and then "100", never "1". "45.50" becomes "45.5" and finally
  // "45,5".
  char buf[64];
  // Halves are rounded up first, so that snprintf only has to write the digits.
  std::snprintf(buf, sizeof buf, "%.2f", modelo::redondearMitadArriba(x, 2));
  std::string s(buf);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

// Gathers the unpaid statements of all card accounts into one list ordered by due date. Returns an
// empty object when there are none, which cuotasVM turns into null.
json::object resumenesAPagar(const json::object& datos) {
  // Both pointers look into datos and own nothing, so rows are valid only while the document stays
  // unchanged; they are used up before this function returns.
  struct Fila {
    const json::object* tarjeta;
    const json::object* resumen;
  };
  std::vector<Fila> filas;
  for (const json::value& v : lista(datos, "cuentas"))
    if (v.is_object() && texto(v.get_object(), "type") == "tarjeta")
      for (const json::object* r : motores::resumenesImpagos(v.get_object())) filas.push_back({&v.get_object(), r});
  // Due dates are compared as text, which matches calendar order for year-first dates and puts an
  // empty date first. Being stable, the sort leaves statements due the same day in account order.
  std::stable_sort(filas.begin(), filas.end(), [](const Fila& a, const Fila& b) {
    return texto(*a.resumen, "vencimiento") < texto(*b.resumen, "vencimiento");
  });
  const std::string sim = modelo::simBase(datos);
  json::array r;
  for (const Fila& f : filas) {
    std::string vence = "vence " + motores::fechaDMA(texto(*f.resumen, "vencimiento"));
    // The minimum payment is mentioned only when it is positive; a statement without one shows
    // just the due date.
    if (const double minimo = num(*f.resumen, "minimo"); minimo > 0) vence += " · mín " + sim + modelo::fmtMonto(minimo);
    r.push_back(json::object{{"id", texto(*f.resumen, "id")},
                             {"tarjeta", texto(*f.tarjeta, "name")},
                             {"icon", texto(*f.tarjeta, "icon")},
                             {"vence", std::move(vence)},
                             {"monto", sim + modelo::fmtMonto(modelo::saldoResumen(*f.resumen).saldoArs)}});
  }
  if (r.empty()) return {};
  return json::object{{"titulo", "Resúmenes a pagar"}, {"filas", std::move(r)}};
}

}  // namespace

json::object cuotasVM(const modelo::Aplicacion& app) {
  const json::object& datos = app.datos();
  const std::string sim = modelo::simBase(datos);
  auto monto = [&](double x) { return sim + modelo::fmtMonto(x); };
  json::object v;
  json::object resumenes = resumenesAPagar(datos);
  // Set before the check for active purchases, because a card can have statements to pay with no
  // installments in progress.
  v["resumenes"] = resumenes.empty() ? json::value(nullptr) : json::value(std::move(resumenes));
  const auto activas = motores::cuotasActivasDelIndice(app);
  v["columnas"] = json::array{"Producto", "Plan", "Por cuota", "Termina", "Tarjeta"};
  // Every remaining key is filled before this early return, so the page finds the same structure
  // as in the full case.
  if (activas.empty()) {
    v["vacio"] = json::object{
        {"titulo", "Todavía no cargaste compras en cuotas"},
        {"texto", "Cuando cargues un gasto con tarjeta en varias cuotas (por ejemplo \"Sillón · $600.000 · 6 cuotas\"), "
                  "acá vas a ver cómo se reparte mes a mes y en qué mes termina."}};
    v["linea"] = nullptr;
    v["filas"] = json::array();
    v["proyeccion"] = nullptr;
    v["insight"] = nullptr;
    return v;
  }
  v["vacio"] = nullptr;
  // Sum of one installment of each active purchase, whatever month it falls in; the month-by-month
  // figures come from proyeccionCuotas instead.
  double compromiso = 0;
  json::array filas;
  for (const auto& c : activas) {
    compromiso += c.porCuota;
    std::string cuenta(texto(*c.mov, "cuenta"));
    // The final month is turned into one running index, year × 12 + month, which fmtMesIndice
    // takes. Without a vN there is no end month to show, and the cell reads "sin tarjeta".
    filas.push_back(json::object{
        {"id", texto(*c.mov, "id")},
        {"concepto", texto(*c.mov, "concepto")},
        {"categoria", texto(*c.mov, "categoria")},
        {"plan", std::to_string(c.n) + " cuotas"},
        {"porCuota", monto(c.porCuota)},
        {"termina", c.vN ? motores::fmtMesIndice(static_cast<std::int64_t>(c.vN->anio) * 12 + c.vN->mes)
                         : std::string("sin tarjeta")},
        {"tarjeta", cuenta.empty() ? std::string("—") : cuenta}});
  }
  v["linea"] = plural(activas.size(), "compra", "compras") + " en cuotas · " + monto(compromiso) +
               " de compromiso por ciclo";
  v["filas"] = std::move(filas);

  const auto proy = motores::proyeccionCuotas(app, activas, MESES_CUOTAS);
  // Starting at 1 keeps the width division below valid when all months total zero. With totals of
  // 30.000 and 60.000 the bars get widths 50 and 100, as percentages of the largest month.
  double mayor = 1;
  for (const auto& m : proy) mayor = std::max(mayor, m.total);
  json::array meses;
  for (const auto& m : proy) {
    // Works on a copy: proy is const and is passed to the insight afterwards with its items in
    // their original order.
    auto items = m.items;
    // Largest installment first; equal amounts keep the engine's order.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.monto > b.monto; });
    // Within this loop body the name hides the imported function lista, so the document's arrays
    // can't be read through it here.
    json::array lista;
    for (const auto& it : items)
      lista.push_back(json::object{{"texto", it.concepto + " · cuota " + it.cuota}, {"monto", monto(it.monto)}});
    const std::string nombre = motores::fmtMesIndice(static_cast<std::int64_t>(m.anio) * 12 + m.mes);
    // A month with no installments still gets its row, with an empty count, a dash as total and a
    // bar of width 0, so the sequence of months has no gaps.
    meses.push_back(json::object{
        {"clave", modelo::mesDeIndice(m.anio * 12 + m.mes)},
        {"nombre", nombre},
        {"cuenta", items.empty() ? std::string() : " · " + plural(items.size(), "cuota", "cuotas") + " ▾"},
        {"total", m.total > 0 ? monto(m.total) : std::string("—")},
        {"ancho", coord(m.total / mayor * 100)},
        {"items", std::move(lista)}});
  }
  v["proyeccion"] = json::object{{"titulo", "Lo que vas a pagar en cuotas, mes a mes"},
                                 {"ayuda", "Tocá para ver qué cuotas caen este mes"},
                                 {"meses", std::move(meses)}};
  v["insight"] = json::object{{"titulo", "Lo que ve el motor"},
                              {"texto", motores::textoInsightCuotas(datos, activas, proy)}};
  return v;
}

// Writes one card per debt and a header with the overall figures. A debt with a plan lists
// installments, end month and progress; one without shows only capital, what is left and perhaps
// its rate, plus a note inviting the user to add a plan.
json::object deudasVM(const modelo::Aplicacion& app) {
  const json::object& datos = app.datos();
  const std::string sim = modelo::simBase(datos);
  auto monto = [&](double x) { return sim + modelo::fmtMonto(x); };
  const json::array& deudas = lista(datos, "deudas");
  json::object v;
  json::array tarjetas;
  // The same reference month feeds each debt's figures and the header's total, so both are
  // measured at the same point in time.
  const std::int64_t ref = motores::mesReferenciaDeudas(app);
  for (const json::value& dv : deudas) {
    if (!dv.is_object()) continue;
    const json::object& d = dv.get_object();
    const auto f = motores::figurasDeuda(d, ref);
    std::string nombre(texto(d, "nombre"));
    if (nombre.empty()) nombre = "Deuda";
    std::string emoji(texto(d, "emoji"));
    if (emoji.empty()) emoji = "🤝";
    const double capital = num(d, "capital"), cuota = num(d, "cuotaMensual"), tea = num(d, "tea");
    json::array lineas;
    // Appends to lineas in call order, which is the order of the lines on the card. All calls must
    // come before lineas is moved into the card object.
    auto linea = [&](std::string t) { lineas.push_back(json::value(std::move(t))); };
    std::string marca;
    json::value alerta = nullptr, nota = nullptr, progreso = nullptr;
    // progreso stays null on this branch, which tells a debt without a plan apart from a plan at 0
    // %.
    if (!f.conPlan) {
      marca = f.saldada ? "Saldada ✓" : "· sin plan de cuotas";
      linea("Capital adeudado: " + monto(capital));
      linea(f.saldada ? std::string("Falta pagar: Nada — saldada") : "Falta pagar: " + monto(f.restante));
      // Without a plan a missing rate is simply left out; the plan branch writes a dash and a hint
      // to edit instead. isfinite rejects an infinite rate, which would pass the test for being
      // positive.
      if (tea > 0 && std::isfinite(tea)) linea("TEA: " + fmtTasa(tea) + "%");
      nota = "Cargá plazo y cuota si querés repartirla mes a mes.";
    } else {
      if (f.saldada) marca = "Saldada ✓";
      if (f.vencida) alerta = "Plazo vencido · seguís debiendo";
      linea("Cuota mensual: " + monto(cuota));
      if (capital > 0) linea("Capital: " + monto(capital));
      // Interest and amortized capital are optional results; their lines are dropped when the
      // engine gives no value, rather than shown as zero.
      if (f.interes) linea("Interés total: " + monto(*f.interes));
      linea("Cuotas: " + std::to_string(f.pagadas) + " / " + std::to_string(motores::plazoDeuda(d)));
      if (f.amortizado && f.pctAmortizado)
        linea("Capital saldado: " + std::to_string(*f.pctAmortizado) + "% (" + monto(*f.amortizado) + ")");
      linea(f.saldada ? std::string("Falta pagar: Nada — saldada") : "Falta pagar: " + monto(f.restante));
      linea(f.saldada ? std::string("Termina: —") : "Termina: " + motores::fmtMesIndice(f.mesFin));
      linea(tea > 0 && std::isfinite(tea) ? "TEA: " + fmtTasa(tea) + "%" : std::string("TEA: — (editá para cargar)"));
      // Holds the percentage within 0 to 100, whatever the engine returns.
      progreso = std::clamp(f.progreso, 0, 100);
    }
    tarjetas.push_back(json::object{
        {"id", texto(d, "id")},
        {"emoji", emoji},
        {"nombre", nombre},
        {"saldada", f.saldada},
        {"marca", marca},
        {"alerta", alerta},
        {"lineas", std::move(lineas)},
        {"nota", nota},
        {"progreso", progreso},
        {"botones", json::array{json::object{{"accion", "editar"}, {"texto", "Editar"}},
                                f.saldada ? json::object{{"accion", "reactivar"}, {"texto", "Reactivar"}}
                                          : json::object{{"accion", "saldar"}, {"texto", "Saldar"}}}}});
  }
  // Tests the cards built, not the stored array: entries that are not objects were skipped, so a
  // list holding only those also counts as empty.
  if (tarjetas.empty()) {
    v["vacio"] = json::object{
        {"titulo", "No tenés deudas cargadas."},
        {"texto", "Cargá un préstamo o una deuda para verla proyectada en El año y planificar cuándo termina."},
        {"boton", "Cargar una deuda"}};
    v["cabecera"] = nullptr;
  } else {
    v["vacio"] = nullptr;
    const std::string libre = motores::mesUltimaCuotaDeuda(datos);
    v["cabecera"] = json::object{{"etiquetaTotal", "Total adeudado"},
                                 {"total", monto(motores::deudaTotalRestante(datos, ref))},
                                 {"etiquetaLibre", "Libre en"},
                                 {"libreEn", libre.empty() ? std::string("—") : libre},
                                 {"boton", "Nueva deuda"}};
  }
  v["deudas"] = std::move(tarjetas);
  return v;
}

// Fills in the controls' values, runs the simulation on them and returns both, so the page shows
// exactly the inputs behind the plans. Amount and rate travel as text, and simularRefinanciacion
// receives them in that form.
json::object simuladorVM(const modelo::Aplicacion& app, std::string_view tarjeta, std::string monto, std::string tasa,
                         bool eligioTarjeta) {
  const json::object& datos = app.datos();
  if (tasa.empty()) tasa = "8";
  // The empty value stands for an amount not tied to a card; it is also what "tarjeta" falls back
  // to when the given name matches no card.
  json::array opciones{json::object{{"valor", ""}, {"texto", "Otro monto…"}}};
  bool existe = false;
  for (const json::value& v : lista(datos, "cuentas"))
    if (v.is_object() && texto(v.get_object(), "type") == "tarjeta") {
      const std::string_view nombre = texto(v.get_object(), "name");
      existe = existe || nombre == tarjeta;
      opciones.push_back(json::object{{"valor", nombre}, {"texto", nombre}});
    }
  // The amount is replaced only right after a card is chosen. Doing it on every call would
  // overwrite what the user types afterwards. If the card's figure is not positive, the previous
  // amount stays.
  if (existe && eligioTarjeta)
    if (const double s = motores::saldoTarjetaMes(app, tarjeta); s > 0) monto = modelo::fmtMonto(s);
  // Must follow the replacement above, or the plans would be computed from the old amount while
  // the new one is shown.
  const auto s = motores::simularRefinanciacion(datos, monto, tasa);
  const std::string sim = modelo::simBase(datos);
  json::array planes;
  // A plan with n = 1 is the single payment and gets its own wording. An extra cost that is not
  // positive is written as a plain 0 without the plus sign.
  for (const auto& p : s.planes)
    planes.push_back(json::object{
        {"n", p.n},
        {"caption", p.n == 1 ? std::string("1 pago") : std::to_string(p.n) + " cuotas"},
        {"titulo", p.n == 1 ? std::string("Pagar todo ahora") : "Refinanciar en " + std::to_string(p.n)},
        {"cuota", sim + modelo::fmtMonto(p.cuota)},
        {"extra", p.extra > 0 ? "+" + sim + modelo::fmtMonto(p.extra) : sim + "0"},
        {"pct", std::to_string(p.pct) + "%"},
        {"total", sim + modelo::fmtMonto(p.total)},
        {"nivel", p.nivel}});
  modelo::TextoRico explica;
  explica.t("Para deudas de ").b("tarjeta de crédito").t(
      ": mirá cuánto te cuesta de más financiar el saldo en cuotas en vez de pagarlo todo junto.");
  return json::object{
      {"titulo", "Refinanciar tarjeta de crédito"},
      {"explica", explica.aJson()},
      {"controles", json::object{{"tarjeta", "¿Qué tarjeta de crédito?"},
                                 {"monto", "¿Cuánto debés en esa tarjeta?"},
                                 {"placeholder", "Ej: 1.200.000"},
                                 {"tasa", "Tasa mensual de financiación"}}},
      {"opciones", std::move(opciones)},
      {"tarjeta", existe ? std::string(tarjeta) : std::string()},
      {"filas", json::array{"Cuota mensual", "Costo extra", "Interés s/ la deuda", "Total a pagar"}},
      {"monto", monto},
      {"tasa", tasa},
      {"vacio", s.vacia ? json::value("Ingresá el monto de la deuda para comparar los planes.") : json::value(nullptr)},
      {"planes", std::move(planes)},
      {"insightTitulo", "Cómo leer esto"},
      {"insight", s.insight.aJson()}};
}

}  // namespace cofrelia::ui
