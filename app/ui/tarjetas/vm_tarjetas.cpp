/*
 * Turns the situation of each card into worded JSON for the cards view and the month tile. Both
 * start from situacionTarjetas, show the first unpaid statement of a card, and fall back to its
 * unbilled consumptions when there is none. The classification editor takes another path and reads
 * the stored movements directly, matching them by card name. In the cards view, cifraAPagar fills
 * the foreign debt sums that avisoCotizacion reads afterwards, so that order has to hold.
 */
#include "app/ui/tarjetas/vm_tarjetas.h"

#include <algorithm>
#include <cmath>

#include "app/engines/cache_mes.h"
#include "app/engines/cuentas.h"
#include "app/engines/cuotas.h"
#include "app/engines/mes.h"
#include "app/engines/movimientos.h"
#include "app/engines/proyeccion.h"
#include "app/engines/resumenes.h"
#include "app/engines/tarjeta_ciclo.h"
#include "app/engines/tarjeta_cuotas.h"
#include "app/engines/transferencias.h"
#include "app/import/reglas.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/saldo_resumen.h"
#include "app/ui/tarjetas/situacion_tarjeta.h"

namespace cofrelia::ui {

namespace {

using modelo::lista;
using modelo::num;
using modelo::texto;

// The number is also written out in the title built by vistaConsumosEditor, so both have to change
// together.
constexpr std::size_t MAX_CONSUMOS_EDITOR = 80;

json::object tileTarjeta(const json::object& t) {
  return json::object{{"name", texto(t, "name")}, {"icon", texto(t, "icon")}, {"iconFijo", "credit-card"}};
}

// A base amount followed by foreign ones ("$300.000 + u$s 50"); only the
// foreign ones when the base is 0 and there are some ("u$s 50", never "$0").
std::string baseYExt(const std::string& sim, double base, const std::string& ext) {
  // The cut assumes that ext begins with the two characters "+ ", as textoSumasExt and
  // extDeResumen produce it. With base 0, "+ u$s 50,00" becomes "u$s 50,00"; with base 0 and no
  // ext, the zero base amount is still printed.
  if (base <= 0 && !ext.empty()) return ext.substr(2);  // drop the leading "+ "
  return sim + modelo::fmtMonto(base) + (ext.empty() ? "" : " " + ext);
}

// Uses the same leading "+ " as textoSumasExt, because baseYExt either appends this text as it is
// or strips those two characters.
std::string extDeResumen(const json::object& res, double saldoUsd) {
  return saldoUsd > 0 ? "+ " + etiquetaExt(res) + " " + modelo::fmtMontoExt(saldoUsd) : std::string();
}

// Whole days from today to a statement's due date; nothing without a date.
std::optional<int> diasAlVencimiento(const json::object& res, const std::string& hoy) {
  std::string_view v = texto(res, "vencimiento");
  // A missing or malformed date gives an empty optional, which lets callers leave out the due text
  // instead of computing with a bad date.
  if (!motores::esFechaISO(v)) return std::nullopt;
  return motores::mcDias(hoy, v);
}

// Negative days mean the date has passed, so the sign is flipped for the wording: -3 reads "⚠
// venció hace 3 días", and 1 reads "vence en 1 día".
std::string vencimientoLargo(int d) {
  if (d < 0) return "⚠ venció hace " + contar(-d, "día", "días");
  if (d == 0) return "⚠ vence HOY";
  return "vence en " + contar(d, "día", "días");
}

std::string vencimientoCorto(int d) {
  if (d < 0) return "⚠ vencido hace " + std::to_string(-d) + "d";
  if (d == 0) return "⚠ vence HOY";
  return "vence en " + std::to_string(d) + "d";
}

// The month is used directly as an index into MESES_PROY and is not checked here, so callers must
// pass one in that table's range.
std::string mesAnio(int anio, int mes) { return std::string(motores::MESES_PROY[mes]) + " " + std::to_string(anio); }

// Sums by code of every card's unbilled foreign consumptions.
SumasExt sinFacturarExt(const SituacionTarjetas& st) {
  // A code seen for the first time starts at 0, so cards sharing a currency add up under one key.
  SumasExt r;
  for (const SituacionTarjeta& s : st.tarjetas)
    for (const auto& [cod, x] : s.sinFact.ext) r[cod] += x;
  return r;
}

json::object cifra(std::string id, std::string etiqueta, std::string valor, std::string abajo, std::string tono) {
  return json::object{{"id", std::move(id)},
                      {"etiqueta", std::move(etiqueta)},
                      {"valor", std::move(valor)},
                      {"abajo", std::move(abajo)},
                      {"tono", std::move(tono)}};
}

// Adds up the debt of all cards and finds the earliest due date among their unpaid statements. It
// also adds the foreign debt into deudaExt, which the caller passes in empty and needs later for
// the missing-rate notice.
json::object cifraAPagar(const modelo::Aplicacion& app, const SituacionTarjetas& st, const std::string& hoy,
                         SumasExt& deudaExt) {
  const std::string sim = modelo::simBase(app.datos());
  double deuda = 0;
  long n = 0;
  const json::object* primero = nullptr;  // the earliest due date
  for (const SituacionTarjeta& s : st.tarjetas) {
    deuda += s.deuda;
    for (const auto& [et, x] : s.deudaExt) deudaExt[et] += x;
    for (const json::object* r : s.impagos) {
      ++n;
      // ISO dates sort correctly as plain text, so comparing the strings is enough. A statement
      // without a valid date still counts in n and in the debt, but cannot become primero.
      if (motores::esFechaISO(texto(*r, "vencimiento")) &&
          (!primero || texto(*r, "vencimiento") < texto(*primero, "vencimiento")))
        primero = r;
    }
  }
  std::string abajo = "sin resúmenes cargados";
  if (n > 0) {
    abajo = contar(n, "resumen", "resúmenes");
    // The optional always holds a value here: primero is set only after its date passed the same
    // esFechaISO test that diasAlVencimiento makes.
    if (primero) abajo += " · " + vencimientoLargo(*diasAlVencimiento(*primero, hoy));
  }
  return cifra("a-pagar", "A pagar", baseYExt(sim, deuda, textoSumasExt(deudaExt)), abajo,
               n > 0 ? "rojo" : "tenue");
}

json::object cifraSinFacturar(const modelo::Aplicacion& app, const SituacionTarjetas& st, const SumasExt& ext) {
  double base = 0;
  for (const SituacionTarjeta& s : st.tarjetas) base += s.sinFact.base;
  // Foreign sums go in the line below and are not added to the base figure, so a card with only
  // foreign consumptions contributes nothing to the main amount.
  std::string abajo = textoSumasExt(ext);
  return cifra("sin-facturar", "Sin facturar", modelo::simBase(app.datos()) + modelo::fmtMonto(base),
               abajo.empty() ? "lo que viene gestándose" : abajo, "ambar");
}

// Every installment due in the active month or later, read from the month
// index (no installment is dated again here).
json::object cifraCuotasFuturo(const modelo::Aplicacion& app, const SituacionTarjetas& st) {
  const json::array& movs = lista(app.datos(), "movimientos");
  // Index entries carry a position in movimientos plus an installment number k. The scan starts at
  // the active month itself, takes only entries with k above 0, and checks each position against
  // the array before reading it.
  auto indice = app.estadoEnMemoria<motores::CacheMes>().indice(app);
  double total = 0;
  for (auto it = indice->lower_bound(app.mesActivo()); it != indice->end(); ++it)
    for (const motores::EntradaMes& e : it->second)
      if (e.k > 0 && e.pos < movs.size() && movs[e.pos].is_object())
        total += motores::montoCuotaK(movs[e.pos].get_object(), e.k);
  const motores::Vencimiento* ultima = nullptr;
  // Year times 12 plus month gives one number that orders months across years: month 11 of 2025
  // gives 24311 and month 1 of 2026 gives 24313. Purchases without a final due date are passed
  // over; if none has one, the text shows a dash.
  for (const auto& c : st.activas)
    if (c.vN && (!ultima || c.vN->anio * 12 + c.vN->mes > ultima->anio * 12 + ultima->mes)) ultima = &*c.vN;
  std::string abajo = st.activas.empty() ? "sin compras en cuotas"
                      : ultima           ? "última cuota: " + mesAnio(ultima->anio, ultima->mes)
                                         : "última cuota: —";
  return cifra("cuotas-futuro", "En cuotas a futuro", modelo::simBase(app.datos()) + modelo::fmtMonto(total), abajo,
               "azul");
}

// Works out which percentage of the projected income goes to the cards. The load comes first from
// statements due in the active month, and from the month's card movements only when those add up
// to nothing.
json::object cifraIngresoFijo(const modelo::Aplicacion& app) {
  const json::object& datos = app.datos();
  auto proy = motores::proyeccionAnual(app, 1);
  const double ingreso = proy->empty() ? 0 : proy->front().ingreso;
  // Leaves before the division below when there is no positive income; written as a negation, the
  // test also catches a value that is not a number.
  if (!(ingreso > 0))
    return cifra("ingreso-fijo", "De tu ingreso fijo", "—", "cargá tus ingresos fijos para verlo", "tenue");
  const std::string& mes = app.mesActivo();
  // Statements count by their full total, whether paid or not, because the figure measures the
  // weight on the month and not what is still owed. The names collected in the same pass serve the
  // fallback.
  double carga = 0;
  std::vector<std::string> nombres;
  for (const json::value& v : lista(datos, "cuentas")) {
    if (!v.is_object() || texto(v.get_object(), "type") != "tarjeta") continue;
    nombres.emplace_back(texto(v.get_object(), "name"));
    for (const json::value& r : lista(v.get_object(), "resumenes"))
      if (r.is_object() && modelo::mesDe(texto(r.get_object(), "vencimiento")) == mes) carga += num(r.get_object(), "total");
  }
  // With no statement amount due this month, purchases on the cards stand in for it. Income, card
  // payments, transfers and balance adjustments are left out because they are not spending, and
  // the rest match a card by account name.
  if (carga == 0)
    for (const json::object* m : *motores::movsImputadosDelMes(app)) {
      std::string_view tipo = texto(*m, "tipo");
      if (tipo == "Ingreso" || motores::esPagoTarjeta(*m) || motores::esTransferencia(*m) || motores::esAjusteSaldo(*m))
        continue;
      if (std::find(nombres.begin(), nombres.end(), texto(*m, "cuenta")) != nombres.end()) carga += num(*m, "monto");
    }
  // The percentage is rounded before the color is chosen, so 35.4 becomes 35 and stays amber while
  // 35.5 becomes 36 and turns red. In the same way 20 is green and 21 is amber.
  const double pct = modelo::redondearMitadArriba(carga / ingreso * 100, 0);
  return cifra("ingreso-fijo", "De tu ingreso fijo", modelo::fmtMonto(pct) + "%", "se lo llevan las tarjetas este mes",
               pct > 35 ? "rojo" : pct > 20 ? "ambar" : "verde");
}

// The foreign amounts of the first two figures whose currency has no rate.
json::value avisoCotizacion(const json::object& datos, const SumasExt& deudaExt, const SumasExt& sinFactExt) {
  std::string montos;
  auto agregar = [&](const std::string& etiqueta, const std::string& codigo, double x) {
    // A currency with a positive rate needs no notice. The label is what gets printed, while the
    // code is what finds the rate; the two differ only for "u$s".
    if (x <= 0 || modelo::cotizacionDe(datos, codigo) > 0) return;
    if (!montos.empty()) montos += " · ";
    montos += etiqueta + " " + modelo::fmtMontoExt(x);
  };
  // A statement without its own currency label counts in the household's foreign currency.
  for (const auto& [et, x] : deudaExt) agregar(et, et == "u$s" ? modelo::monedaExtranjera(datos) : et, x);
  // These sums are already keyed by currency code, so the key serves as both label and code. A
  // currency can therefore appear twice in the notice, once as debt and once as unbilled.
  for (const auto& [cod, x] : sinFactExt) agregar(cod, cod, x);
  // Null means there is nothing to warn about; otherwise the sentence is split so that the link
  // text sits between its two halves.
  if (montos.empty()) return nullptr;
  return json::object{{"montos", montos},
                      {"antes", " no están incluidos en ningún total: falta la cotización. Cargala en "},
                      {"enlace", "Ajustes › Monedas"},
                      {"despues", " para que estos montos cuenten de verdad."}};
}

// Six columns of 100 units: the bar grows up from y 96, the amount above it,
// the month's first three letters below.
json::object graficoCuotas(const modelo::Aplicacion& app) {
  const std::string sim = modelo::simBase(app.datos());
  // Every installment from the reference month on belongs to an active purchase.
  auto proy = motores::proyeccionCuotas(app, 6);
  // The largest month sets the scale for all the bars.
  double mayor = 0;
  for (const auto& m : proy) mayor = std::max(mayor, m.total);
  constexpr double base = 96, ancho = 56;
  json::array columnas;
  for (std::size_t i = 0; i < proy.size(); ++i) {
    const auto& m = proy[i];
    const bool hay = m.total > 0;
    // Bars scale to 64 units for the largest month. With a maximum of 100, a month of 25 gets 16,
    // while a month of 5 would get 3 and is raised to 8 to stay visible. An empty month gets a
    // stub of 2. The division runs only when this month is above 0, and then mayor is too.
    const double alto = hay ? std::max(8.0, std::round(m.total / mayor * 64)) : 2;
    std::vector<motores::ItemProyeccion> items = m.items;
    // Sorts a copy, largest amount first, for the hover text; equal amounts keep the order of the
    // projection.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.monto > b.monto; });
    std::string nombre(motores::MESES_PROY[m.mes]);
    std::string hover;
    for (const auto& it : items)
      hover += (hover.empty() ? "" : "\n") + it.concepto + " · " + it.cuota + " — " + sim + modelo::fmtMonto(it.monto);
    if (hover.empty()) hover = "Sin cuotas en " + nombre + " " + std::to_string(m.anio);
    // The capital is applied after the hover text was built, so only the axis label gets it. The
    // cast to unsigned char is required because toupper is undefined for negative char values.
    nombre[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(nombre[0])));
    // Each column takes 100 units and centers a bar of 56, leaving 22 on each side: the third bar
    // starts at 222 and its center is 250. A full bar of 64 starts at y 32, with its amount at 26.
    columnas.push_back(json::object{{"x", static_cast<double>(i) * 100 + (100 - ancho) / 2},
                                    {"y", base - alto},
                                    {"ancho", ancho},
                                    {"alto", alto},
                                    {"centro", static_cast<double>(i) * 100 + 50},
                                    {"tono", hay ? "azul" : "borde"},
                                    {"monto", hay ? json::value(sim + modelo::fmtMonto(m.total)) : json::value(nullptr)},
                                    {"montoY", base - alto - 6},
                                    {"mes", nombre.substr(0, 3)},
                                    {"mesY", 114},
                                    {"hover", hover}});
  }
  // The width of 600 matches six columns of 100, so it is tied to the 6 months requested from
  // proyeccionCuotas, as are the texts.
  return json::object{{"titulo", "Cuotas que ya tienen dueño — próximos 6 meses"},
                      {"ancho", 600},
                      {"alto", 120},
                      {"etiqueta", "Cuotas de los próximos 6 meses, por mes"},
                      {"columnas", std::move(columnas)}};
}

// Builds one row in two shapes: with an unpaid statement the main amount is what remains of it,
// otherwise it is the unbilled sum. The chips then add whatever the main amount does not tell.
json::object filaTarjeta(const modelo::Aplicacion& app, const SituacionTarjeta& s, const std::string& hoy) {
  const json::object& datos = app.datos();
  const json::object& t = *s.tarjeta;
  const std::string sim = modelo::simBase(datos);
  json::object f{{"id", texto(t, "id")},
                 {"tile", tileTarjeta(t)},
                 {"nombre", texto(t, "name")},
                 {"titular", modelo::conTexto(t, "titular") ? json::value(texto(t, "titular")) : json::value(nullptr)},
                 {"puedePagar", !s.impagos.empty()}};
  SumasExt sinFactExt(s.sinFact.ext.begin(), s.sinFact.ext.end());
  json::array chips;
  if (!s.impagos.empty()) {
    // The list is in ascending due date, so the front is the most urgent statement. Later unpaid
    // ones do not show in this row, though they do count in the "A pagar" figure.
    const json::object& res = *s.impagos.front();
    const auto saldo = modelo::saldoResumen(res);
    const bool parcial = saldo.estado == "parcial";
    f["verificado"] = modelo::flag(res, "verificado") ? json::value("✓ verificado") : json::value(nullptr);
    f["parcial"] = parcial ? json::value("pago parcial") : json::value(nullptr);
    f["monto"] = baseYExt(sim, saldo.saldoArs, extDeResumen(res, saldo.saldoUsd));
    f["tono"] = "rojo";
    std::string nota = parcial ? "falta pagar" : "a pagar";
    // The minimum is mentioned only while nothing has been paid; on a partial payment the note
    // speaks of the remainder instead.
    if (num(res, "minimo") > 0 && !parcial) nota += " · mín " + sim + modelo::fmtMonto(num(res, "minimo"));
    if (auto d = diasAlVencimiento(res, hoy)) nota += " · " + vencimientoCorto(*d);
    f["nota"] = nota;
  } else {
    // Both keys are set to null explicitly, so a row has the same keys in either shape.
    f["verificado"] = nullptr;
    f["parcial"] = nullptr;
    // A plain space separates the sums because each already starts with "+ ", which makes the
    // amount read as one addition.
    f["monto"] = baseYExt(sim, s.sinFact.base, textoSumasExt(sinFactExt, " "));
    f["tono"] = "tenue";
    f["nota"] = "sin facturar · falta cargar el resumen";
  }
  // A closing date of today, with 0 days left, reads "cierra HOY"; without a known closing the
  // chip is left out.
  if (auto p = motores::proximoCierreTarjeta(&t, hoy)) {
    int d = motores::mcDias(hoy, p->cierre);
    chips.push_back(json::string(d <= 0 ? std::string("cierra HOY") : "cierra en " + contar(d, "día", "días")));
  }
  if (!s.cuotas.empty()) {
    // Adds one installment of each active purchase: two purchases of 10.000 and 5.000 per
    // installment show 15.000 a month.
    double porMes = 0;
    for (const motores::CuotaActiva* c : s.cuotas) porMes += c->porCuota;
    chips.push_back(json::string(contar(static_cast<long>(s.cuotas.size()), "compra", "compras") + " en cuotas · " +
                                 sim + modelo::fmtMonto(porMes) + "/mes"));
  }
  // Only needed beside an unpaid statement; without one, the unbilled sum is already the main
  // amount of the row.
  if (!s.impagos.empty()) {
    std::string ext = textoSumasExt(sinFactExt, " ");
    chips.push_back(json::string("sin facturar " + sim + modelo::fmtMonto(s.sinFact.base) + (ext.empty() ? "" : " " + ext)));
  }
  f["chips"] = std::move(chips);
  return f;
}

}  // namespace

json::object vistaTarjetas(const modelo::Aplicacion& app) {
  const json::object& datos = app.datos();
  json::object v{{"titulo", "Tarjetas"}, {"subtitulo", "Tu situación con las tarjetas, de un vistazo"}};
  SituacionTarjetas st = situacionTarjetas(app);
  // Returns before any figure is computed, so a view without cards has no cifras, grafico or
  // tarjetas keys.
  if (st.tarjetas.empty()) {
    v["vacio"] = json::object{{"texto", "Todavía no cargaste ninguna tarjeta de crédito."}, {"boton", "Agregar tarjeta"}};
    return v;
  }
  v["vacio"] = nullptr;
  const std::string hoy = modelo::hoyISO(app.reloj());
  SumasExt deudaExt;
  const SumasExt sinFactExt = sinFacturarExt(st);
  // Braced initializers run left to right and finish before the next statement, so deudaExt is
  // complete when avisoCotizacion reads it. Calling the notice earlier would lose the debts.
  v["cifras"] = json::array{cifraAPagar(app, st, hoy, deudaExt), cifraSinFacturar(app, st, sinFactExt),
                            cifraCuotasFuturo(app, st), cifraIngresoFijo(app)};
  v["avisoCotizacion"] = avisoCotizacion(datos, deudaExt, sinFactExt);
  v["grafico"] = graficoCuotas(app);
  json::array filas;
  for (const SituacionTarjeta& s : st.tarjetas) filas.push_back(filaTarjeta(app, s, hoy));
  v["tarjetas"] = std::move(filas);
  return v;
}

// Builds the compact rows from the same data as vistaTarjetas, but skips the installment purchases
// because no text here uses them.
json::value vistaTarjetasMes(const modelo::Aplicacion& app) {
  const json::object& datos = app.datos();
  SituacionTarjetas st = situacionTarjetas(app, false);
  if (st.tarjetas.empty()) return nullptr;
  const std::string sim = modelo::simBase(datos);
  json::array filas;
  for (const SituacionTarjeta& s : st.tarjetas) {
    const json::object& t = *s.tarjeta;
    json::object f{{"id", texto(t, "id")}, {"tile", tileTarjeta(t)}, {"nombre", texto(t, "name")}};
    if (!s.impagos.empty()) {
      const json::object& res = *s.impagos.front();
      const auto saldo = modelo::saldoResumen(res);
      const bool parcial = saldo.estado == "parcial";
      std::string sub = parcial ? "Falta pagar" : "A pagar";
      if (num(res, "minimo") > 0) sub += " · mín " + sim + modelo::fmtMonto(num(res, "minimo"));
      json::value pct = nullptr;
      // The share paid is based on the base currency alone, so a statement with only foreign
      // amounts gets no percentage, and the guard avoids dividing by 0. Paying 30.000 of 40.000
      // gives 75; an overpayment is held at 100.
      if (parcial && saldo.totalArs > 0) {
        double p = std::min(100.0, modelo::redondearMitadArriba(saldo.pagArs / saldo.totalArs * 100, 0));
        sub += " · " + modelo::fmtMonto(p) + "% pagado";
        pct = p;
      }
      f["sub"] = sub;
      f["pct"] = pct;
      f["monto"] = baseYExt(sim, saldo.saldoArs, extDeResumen(res, saldo.saldoUsd));
      f["tono"] = "rojo";
      f["abajo"] = "vence " + motores::fechaDMA(texto(res, "vencimiento"), "—");
    } else {
      SumasExt ext(s.sinFact.ext.begin(), s.sinFact.ext.end());
      std::string abajo = textoSumasExt(ext);
      // Without an unpaid statement the row counts the unbilled consumptions, and its lower line
      // holds the foreign sums or, if there are none, a reminder that the statement is still to be
      // loaded.
      f["sub"] = contar(s.sinFact.cantidad, "consumo", "consumos") + " sin facturar";
      f["pct"] = nullptr;
      f["monto"] = sim + modelo::fmtMonto(s.sinFact.base);
      f["tono"] = "tenue";
      f["abajo"] = abajo.empty() ? "falta cargar el resumen" : abajo;
    }
    filas.push_back(std::move(f));
  }
  return json::object{{"titulo", "Tus tarjetas este mes"}, {"filas", std::move(filas)}};
}

// Collects the card's expenses as pointers into the document, sorts and trims them, then words
// each one. Null comes back both for an unknown id and for an account that is not a card.
json::value vistaConsumosEditor(const modelo::Aplicacion& app, std::string_view tarjetaId) {
  const json::object& datos = app.datos();
  const json::object* t = motores::cuentaPorId(datos, tarjetaId);
  if (!t || texto(*t, "type") != "tarjeta") return nullptr;
  const std::string_view nombre = texto(*t, "name");
  std::vector<const json::object*> gastos;
  for (const json::value& v : lista(datos, "movimientos"))
    if (v.is_object() && texto(v.get_object(), "tipo") == "Gasto" && texto(v.get_object(), "cuenta") == nombre)
      gastos.push_back(&v.get_object());
  // ISO dates compare as text, so the newest come first and expenses without a date go last. The
  // stable sort keeps the stored order within a day.
  std::stable_sort(gastos.begin(), gastos.end(),
                   [](const json::object* a, const json::object* b) { return texto(*a, "fecha") > texto(*b, "fecha"); });
  // Trimming has to follow the sort; done earlier, it would keep the first stored expenses instead
  // of the newest.
  if (gastos.size() > MAX_CONSUMOS_EDITOR) gastos.resize(MAX_CONSUMOS_EDITOR);
  const std::string sim = modelo::simBase(datos);
  const std::string base = modelo::codigoBase(datos);
  json::array filas;
  for (const json::object* m : gastos) {
    const int n = modelo::cuotas(*m);
    std::string_view mon = texto(*m, "monedaOrig");
    // An expense counts as foreign only if it names an original currency other than the base one.
    // A missing currency means base.
    const bool ext = !mon.empty() && mon != base;
    // Falls back to the stored amount when no original amount was recorded.
    const double orig = modelo::presente(*m, "montoOrig") ? num(*m, "montoOrig") : num(*m, "monto");
    std::string fecha = "—";
    // The date check comes first because the cuts at fixed positions need the full ISO form. Going
    // through a number drops leading zeros: "2025-03-07" reads "7/3".
    if (std::string_view f = texto(*m, "fecha"); motores::esFechaISO(f))
      fecha = std::to_string(std::stoi(std::string(f.substr(8, 2)))) + "/" + std::to_string(std::stoi(std::string(f.substr(5, 2))));
    std::string montoTotal = ext ? std::string(mon) + " " + modelo::fmtMontoExt(orig) : sim + modelo::fmtMonto(num(*m, "monto"));
    // Foreign installments are an even split rounded to cents: 100 in 3 gives 33,33. The max keeps
    // the divisor at 1 or more. Base amounts take the value of the first installment from
    // montoCuotaK.
    std::string monto = ext ? std::string(mon) + " " + modelo::fmtMontoExt(modelo::redondearMitadArriba(orig / std::max(n, 1), 2))
                            : sim + modelo::fmtMonto(motores::montoCuotaK(*m, 1));
    std::string_view cat = texto(*m, "categoria");
    std::string campo;
    // "Sin asignar" is treated like no category, so the field stays empty. Otherwise it joins both
    // levels, as in "Hogar › Luz".
    if (!cat.empty() && cat != "Sin asignar") {
      campo = std::string(cat);
      if (modelo::conTexto(*m, "subcategoria")) campo += " › " + std::string(texto(*m, "subcategoria"));
    }
    filas.push_back(json::object{
        {"id", texto(*m, "id")},
        {"fecha", fecha},
        {"concepto", texto(*m, "concepto")},
        {"detalle", n > 1 ? json::value(" (" + std::to_string(n) + " cuotas · compra " + montoTotal + ")") : json::value(nullptr)},
        {"monto", n > 1 ? monto : montoTotal},
        {"montoHover", n > 1 ? json::value("Valor de cada cuota (así figura en tu resumen)") : json::value(nullptr)},
        {"categoria", campo},
        {"activo", texto(*m, "activo")}});
  }
  json::object v{{"id", texto(*t, "id")}, {"nota", "categoría y bien se guardan solos al cambiarlos"}};
  // The empty view leaves out opciones and activos, since there is no row to classify.
  if (filas.empty()) {
    v["vacio"] = "Esta tarjeta no tiene consumos cargados todavía.";
    v["titulo"] = nullptr;
    v["filas"] = json::array{};
    return v;
  }
  v["vacio"] = nullptr;
  // The suffix appears whenever the list is full, so exactly 80 expenses show it too.
  v["titulo"] = "Clasificar consumos · " + std::to_string(filas.size()) +
                (filas.size() == MAX_CONSUMOS_EDITOR ? " (últimos 80)" : "");
  json::array opciones;
  for (std::string& o : importacion::opcionesCatSub(datos)) opciones.push_back(json::string(std::move(o)));
  // The first entry has an empty value, which stands for no asset; assets without a name are not
  // offered.
  json::array activos{json::object{{"valor", ""}, {"etiqueta", "— bien"}}};
  for (const json::value& a : lista(datos, "activos"))
    if (a.is_object() && modelo::conTexto(a.get_object(), "name"))
      activos.push_back(json::object{{"valor", texto(a.get_object(), "name")}, {"etiqueta", texto(a.get_object(), "name")}});
  v["opciones"] = std::move(opciones);
  v["activos"] = std::move(activos);
  // Moved only now because the title above still needed the number of rows.
  v["filas"] = std::move(filas);
  return v;
}

}  // namespace cofrelia::ui
