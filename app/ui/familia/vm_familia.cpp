/*
 * Turns the month's per-member summary into the family view: two proportional bars, one card per
 * member and a short sentence on who weighs most. The rows are fetched once and added up first,
 * because every width and percentage below is a share of those totals. A month with no amounts
 * returns early with a note instead.
 */
#include "app/ui/familia/vm_familia.h"

#include <cmath>
#include <string>

#include "app/engines/familia.h"
#include "app/engines/titulares.h"
#include "app/model/aplicacion.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/ui/puerto.h"

namespace cofrelia::ui {

namespace {

using motores::FilaFamilia;

// Whole percent of a share; 0 when the total is 0.
long pctEntero(double parte, double total) { return total > 0 ? std::lround(parte * 100 / total) : 0; }

// The largest value's row: the first with the greatest value.
const FilaFamilia* mayor(const std::vector<FilaFamilia>& filas, double FilaFamilia::*campo) {
  // A null result means no row has a positive value, and the caller then leaves out its sentence.
  // The strict comparison keeps the earlier row on a tie. The member pointer lets the same search
  // serve incomes and expenses.
  const FilaFamilia* r = nullptr;
  for (const auto& f : filas)
    if (f.*campo > 0 && (!r || f.*campo > r->*campo)) r = &f;
  return r;
}

// campo chooses which amount of the row is drawn and suma must be the total of that same field, or
// the widths would not be shares of the bar. total is only the text shown beside it.
json::object barra(const char* id, const char* titulo, const std::string& total,
                   const std::vector<FilaFamilia>& filas, double FilaFamilia::*campo, double suma,
                   const std::string& sim) {
  json::array segs;
  for (const auto& f : filas) {
    // Members with nothing in this field get no segment, and the check on suma also protects the
    // division below.
    if (!(f.*campo > 0) || !(suma > 0)) continue;
    // Width in percent with one decimal: 1 of 3 gives 333.33, rounded to 333, then 33.3. Three
    // equal members therefore add up to 99.9 and not 100.
    const double ancho = std::round(f.*campo * 1000 / suma) / 10;
    segs.push_back(json::object{{"nombre", f.titular},
                                {"color", f.color},
                                {"ancho", ancho},
                                {"tooltip", f.titular + ": " + sim + modelo::fmtMonto(f.*campo) + " (" +
                                                std::to_string(pctEntero(f.*campo, suma)) + "%)"}});
  }
  return json::object{{"id", id}, {"titulo", titulo}, {"total", total}, {"segmentos", std::move(segs)}};
}

}  // namespace

json::object vistaFamilia(const modelo::Aplicacion& app) {
  const auto& datos = app.datos();
  const std::string sim = modelo::simBase(datos);
  const auto filas = motores::resumenFamiliaMes(app);
  double ing = 0, egr = 0, deu = 0;
  int conIngreso = 0, conEgreso = 0;
  for (const auto& f : filas) {
    ing += f.ingreso;
    egr += f.egreso;
    deu += f.deuda;
    // The comparison adds 1 when true, so these count the members with a positive amount; the
    // sentences below use them to choose their wording.
    conIngreso += f.ingreso > 0;
    conEgreso += f.egreso > 0;
  }
  json::object r{{"titulo", "Familia"},
                 {"subtitulo", "Cómo se reparten ingresos y egresos · " + modelo::fmtMesLargo(app.mesActivo())},
                 {"botonMiembros", json::object{{"tooltip", "Editar miembros"}}}};
  // Debt counts as content: a month with installments alone still gets its cards, though its bars
  // have no segments.
  const bool vacio = ing == 0 && egr == 0 && deu == 0;
  r["vacio"] = vacio;
  if (vacio) {
    TextoRico nota;
    nota.t("Todavía no hay movimientos con miembro asignado este mes. Cargá gastos e ingresos eligiendo ")
        .b("de quién son")
        .t(" y vas a ver acá cómo se reparte la plata entre los miembros.");
    // The lists and the insight are still set, empty or null, so the page finds the same keys in
    // both cases.
    r["nota"] = nota.aJson();
    r["barras"] = json::array();
    r["tarjetas"] = json::array();
    r["insight"] = nullptr;
    return r;
  }
  r["barras"] = json::array{
      barra("ingresos", "Ingresos del mes", "+" + sim + modelo::fmtMonto(ing), filas, &FilaFamilia::ingreso, ing, sim),
      barra("egresos", "Egresos del mes", "-" + sim + modelo::fmtMonto(egr), filas, &FilaFamilia::egreso, egr, sim)};
  json::array tarjetas;
  for (const auto& f : filas) {
    // Income minus expenses; the debt is shown apart and not subtracted. A balance of exactly 0 is
    // shown with "+" and counts as positive.
    const double balance = f.ingreso - f.egreso;
    tarjetas.push_back(json::object{
        {"nombre", f.titular},
        {"color", f.color},
        {"iniciales", motores::inicialesTitular(f.titular)},
        {"ingreso", "+" + sim + modelo::fmtMonto(f.ingreso)},
        {"pctIngreso", std::to_string(pctEntero(f.ingreso, ing)) + "%"},
        {"egreso", "-" + sim + modelo::fmtMonto(f.egreso)},
        {"pctEgreso", std::to_string(pctEntero(f.egreso, egr)) + "%"},
        {"balance", (balance >= 0 ? "+" : "-") + sim + modelo::fmtMonto(std::fabs(balance))},
        {"balancePositivo", balance >= 0},
        {"deuda", f.deuda > 0 ? json::value("-" + sim + modelo::fmtMonto(f.deuda)) : json::value(nullptr)},
    });
  }
  r["tarjetas"] = std::move(tarjetas);

  TextoRico texto;
  // With several earners the leading one is named with a share: 200 of 300 gives 67%. With one
  // earner a percentage would just say 100, so the text says all of it is theirs.
  if (const FilaFamilia* m = mayor(filas, &FilaFamilia::ingreso)) {
    texto.t("Los ingresos del mes suman ").b(sim + modelo::fmtMonto(ing));
    if (conIngreso > 1)
      texto.t("; ").b(m->titular).t(" aporta el " + std::to_string(pctEntero(m->ingreso, ing)) + "%. ");
    else
      texto.t(", todos de ").b(m->titular).t(". ");
  }
  // Independent of the income sentence, so either can appear alone. If neither applies, the
  // insight keeps its title with an empty text.
  if (const FilaFamilia* m = mayor(filas, &FilaFamilia::egreso)) {
    texto.t("Los egresos suman ").b(sim + modelo::fmtMonto(egr));
    if (conEgreso > 1)
      texto.t("; el mayor es de ").b(m->titular).t(" (" + std::to_string(pctEntero(m->egreso, egr)) + "%).");
    else
      texto.t(", todos de ").b(m->titular).t(".");
  }
  r["insight"] = json::object{{"titulo", "La distribución del mes"}, {"texto", texto.aJson()}};
  return r;
}

}  // namespace cofrelia::ui
