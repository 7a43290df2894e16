/*
 * Turns the month's running balance into drawing marks and wraps them with totals, legend and
 * insight in one JSON object. caudalVM sums the card purchases itself, takes the other totals and
 * the balance series from the engines, works out today's day and whether the lowest day gets a
 * mark, then hands these to marcasCaudal. There, two lambdas map day and balance onto one plot
 * rectangle, so the curve, dots, guides and labels line up.
 */
#include "app/ui/lo_que_viene/vm_caudal.h"

#include <algorithm>
#include <cmath>

#include "app/engines/mes.h"
#include "app/engines/movimientos.h"
#include "app/engines/tarjeta_ciclo.h"
#include "app/engines/transferencias.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/ui/lo_que_viene/marcas.h"
#include "app/ui/shell/vm_shell.h"

namespace cofrelia::ui {

namespace {

// Plot rectangle inside the 1000 × 340 canvas that caudalVM announces: x runs from 55 to 965 and y
// from 34 to 274. The HOY label uses the space above; the 66 units below hold the lowest day's
// label and the day numbers.
constexpr double X0 = 55, ANCHO = 910, Y0 = 34, ALTO = 240;

// Zero takes the plus sign.
std::string conSigno(const std::string& sim, double x) { return (x < 0 ? "−" : "+") + sim + modelo::fmtMonto(x); }

std::string plural(int n, std::string_view uno, std::string_view varios) {
  return std::to_string(n) + " " + std::string(n == 1 ? uno : varios);
}

json::object celda(std::string etiqueta, std::string valor, std::string clase, std::string meta) {
  return {{"etiqueta", std::move(etiqueta)}, {"valor", std::move(valor)}, {"clase", std::move(clase)},
          {"meta", std::move(meta)}};
}

}  // namespace

json::array marcasCaudal(const motores::Caudal& c, const std::string& sim, int hoy, bool marcarMinimo) {
  const int n = std::max(1, c.nDias);
  // Zero is forced into the range, so the baseline at yDe(0) stays inside the plot even when every
  // balance has the same sign. With a minimum of −100 and a maximum of 300 the range is 400 and
  // zero falls at 34 + 300 / 400 × 240 = 214.
  const double bajo = std::min(0.0, c.minBalance), alto = std::max(0.0, c.maxBalance);
  // A month flat at zero would make yDe divide by zero; a range of 1 puts its curve at y = 34.
  const double rango = alto - bajo > 0 ? alto - bajo : 1;
  // Day 1 sits on the left edge and day n on the right, hence n − 1 gaps: 30 days give 910 / 29,
  // about 31.4 units each. The inner max covers a one-day month.
  auto xDe = [&](int d) { return X0 + (d - 1) * (ANCHO / std::max(1, n - 1)); };
  auto yDe = [&](double v) { return Y0 + (alto - v) / rango * ALTO; };
  // The closing balance colors the whole curve, so a month that dips below zero but recovers is
  // green.
  const std::string_view color = c.balanceFinal >= 0 ? "verde" : "rojo";
  Marcas mk;
  mk.linea(X0, yDe(0), X0 + ANCHO, yDe(0), "tenue", 1)["op"] = 0.5;
  std::string linea, area;
  for (const auto& d : c.dias) {
    linea += (linea.empty() ? "M " : " L ") + puntoSvg(xDe(d.dia), yDe(d.balance));
  }
  if (!c.dias.empty()) {
    // Closes the shape on the zero line, not on the plot's bottom, so negative stretches fill
    // upward. It copies linea, so it must run before linea is moved away.
    area = linea + " L " + puntoSvg(xDe(c.dias.back().dia), yDe(0)) + " L " + puntoSvg(xDe(c.dias.front().dia), yDe(0)) + " Z";
    mk.camino(std::move(area), color, 0.12);
    mk.camino(std::move(linea), color, 1, 2.5);
  }
  // A day whose income and spending cancel out has delta 0 and gets no dot.
  for (const auto& d : c.dias)
    if (d.delta != 0)
      mk.circulo(xDe(d.dia), yDe(d.balance), 3.5, d.delta > 0 ? "verde" : "ambar",
                 "Día " + std::to_string(d.dia) + ": " + conSigno(sim, d.delta) + " · acumulado " +
                     conSigno(sim, d.balance));
  if (hoy > 0) {
    // Keeps the guide inside the plot if hoy exceeds the month's length.
    const int dia = std::min(hoy, n);
    const double x = xDe(dia);
    mk.linea(x, Y0, x, Y0 + ALTO, "azul", 1.5, "4 4");
    double saldo = 0;
    for (const auto& d : c.dias)
      if (d.dia == dia) saldo = d.balance;
    mk.texto(x, Y0 - 12, "HOY · " + conSigno(sim, saldo), "azul", 11, "middle", "negrita");
  }
  if (marcarMinimo) {
    const double x = xDe(c.minDia), y = yDe(c.minBalance);
    const std::string t = "día " + std::to_string(c.minDia) + " · " + conSigno(sim, c.minBalance);
    mk.circulo(x, y, 6, "rojo", "Día más justo: " + t);
    mk.texto(x, y + 26, t, "rojo", 11, "middle", "negrita");
  }
  // Below the tightest day's label, which may stand 26 under the lowest point.
  const double yDias = Y0 + ALTO + 46;
  for (int d : {1, 5, 10, 15, 20, 25, 30})
    if (d <= n) mk.texto(xDe(d), yDias, std::to_string(d), "tenue", 11);
  // Labels the last day when the fixed list misses it: 31 days show 30 and 31, 28 days end with 25
  // and 28.
  if (n != 1 && n != 5 && n != 10 && n != 15 && n != 20 && n != 25 && n != 30)
    mk.texto(xDe(n), yDias, std::to_string(n), "tenue", 11);
  return mk.tomar();
}

json::object caudalVM(const modelo::Aplicacion& app) {
  const json::object& datos = app.datos();
  const std::string sim = modelo::simBase(datos);
  const std::string& mes = app.mesActivo();
  const auto t = motores::calcularTotalesMes(app);
  double porTarjeta = 0;
  // Card payments, transfers and balance adjustments are skipped because they are not consumption.
  for (const json::object* m : *motores::movsImputadosDelMes(app))
    if (modelo::texto(*m, "tipo") != "Ingreso" && !motores::esPagoTarjeta(*m) && !motores::esTransferencia(*m) && !motores::esAjusteSaldo(*m) &&
        motores::buscarTarjeta(datos, modelo::texto(*m, "cuenta")))
      porTarjeta += modelo::num(*m, "monto");
  json::array totales{
      celda("Entró", "+" + sim + modelo::fmtMonto(t.entro), "verde", plural(t.nIng, "ingreso", "ingresos")),
      celda("Salió", "−" + sim + modelo::fmtMonto(t.salio), "", plural(t.nGas, "gasto", "gastos")),
      celda("Por tarjeta", sim + modelo::fmtMonto(porTarjeta), "", "consumos con tarjeta"),
      celda("Resultado", conSigno(sim, t.resultado), t.resultado >= 0 ? "verde" : "rojo",
            t.resultado >= 0 ? "superávit (te sobró)" : "déficit (te faltó)")};
  const auto c = motores::calcularCaudal(app);
  int hoy = 0;
  const std::string hoyIso = modelo::hoyISO(app.reloj());
  // Takes the day from characters 8 and 9 of YYYY-MM-DD, so "09" becomes 9. For another month hoy
  // stays 0 and no HOY guide is drawn.
  if (mes == modelo::mesActualReal(app.reloj()) && hoyIso.size() >= 10) hoy = std::stoi(hoyIso.substr(8, 2));
  const bool conMovimientos = !motores::movsDelMes(app, mes).empty();
  json::object g{{"ancho", 1000}, {"alto", 340}, {"etiqueta", "Saldo acumulado del mes, día por día"},
                 {"marcas", marcasCaudal(c, sim, hoy, conMovimientos)}};
  json::array leyenda{json::object{{"texto", "Día con ingreso"}, {"color", "verde"}},
                      json::object{{"texto", "Día con gasto"}, {"color", "ambar"}},
                      json::object{{"texto", "Día más justo"}, {"color", "rojo"}}};
  return json::object{
      {"totales", std::move(totales)},
      {"titulo", "Saldo acumulado, día por día"},
      {"ayuda", "Saldo acumulado del mes, día por día. Empieza en cero y suma ingresos / resta gastos según la fecha "
                "de cada movimiento."},
      {"sub", etiquetasMes(mes).flujo},
      {"grafico", std::move(g)},
      {"leyenda", std::move(leyenda)},
      {"insight", json::object{{"titulo", "El pulso del mes"}, {"texto", motores::pulsoDelMes(app, c).aJson()}}}};
}

}  // namespace cofrelia::ui
