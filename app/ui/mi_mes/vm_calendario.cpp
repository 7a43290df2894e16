/*
 * Lays the active month out in weeks and turns that grid into the JSON the calendar tab draws. The
 * grid is sized and numbered first, and only then are movements hung on their days, as pointers
 * into the document rather than copies. The view then walks the grid once, adding the day marks
 * and the ready-made texts, and takes the month's sums from the engine instead of adding up the
 * cells.
 */
#include "app/ui/mi_mes/vm_calendario.h"

#include <chrono>
#include <cmath>

#include "app/engines/caudal.h"
#include "app/engines/mes.h"
#include "app/engines/movimientos.h"
#include "app/engines/transferencias.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/reloj.h"
#include "app/model/texto.h"
#include "app/ui/mi_mes/vm_mes.h"

namespace cofrelia::ui {

namespace {

using modelo::texto;

// Day of a "YYYY-MM-DD" that lies in month `mes`, else 0.
int diaEnMes(std::string_view fecha, std::string_view mes, int nDias) {
  // This test has to come first: substr throws on a text that is too short and stoi on one without
  // digits.
  if (!modelo::fechaValida(fecha) || modelo::mesDe(fecha) != mes) return 0;
  int d = std::stoi(std::string(fecha.substr(8, 2)));
  return d >= 1 && d <= nDias ? d : 0;
}

// Weekday of a date, Monday = 0 … Sunday = 6.
int diaSemanaLunes(int anio, int mes, int dia) {
  using namespace std::chrono;
  // ISO numbers run from Monday 1 to Sunday 7, so one is taken off to get a column. 1 May 2024, a
  // Wednesday, gives 3 - 1 = 2.
  const weekday w{sys_days{year{anio} / month{static_cast<unsigned>(mes)} / day{static_cast<unsigned>(dia)}}};
  return static_cast<int>(w.iso_encoding()) - 1;
}

}  // namespace

MatrizCal calMatriz(const modelo::Aplicacion& app) {
  MatrizCal m;
  const std::string& mes = app.mesActivo();
  // The index counts months as year * 12 + (month - 1): 24292 splits into year 2024 and remainder
  // 4, which is May.
  int indice = modelo::indiceMes(mes);
  m.anio = indice / 12;
  m.mes = indice % 12 + 1;
  const int nDias = modelo::diasDelMes(m.anio, m.mes);
  const int primero = diaSemanaLunes(m.anio, m.mes, 1);
  // Adding 6 rounds the division up to whole weeks. With 2 blanks before the 1st and 31 days, (2 +
  // 31 + 6) / 7 gives 5 rows.
  const int filas = (primero + nDias + 6) / 7;
  m.semanas.resize(filas);
  for (int d = 1; d <= nDias; ++d) {
    // Position counted from the first Monday cell: with 2 leading blanks, day 31 lands at 32, so
    // row 4, column 4, a Friday.
    int pos = primero + d - 1;
    m.semanas[pos / 7][pos % 7].dia = d;
  }
  for (const json::object* mov : *motores::movsImputadosDelMes(app)) {
    int d = diaEnMes(texto(*mov, "fecha"), mes, nDias);
    if (d == 0) continue;
    int pos = primero + d - 1;
    m.semanas[pos / 7][pos % 7].movs.push_back(mov);
  }
  return m;
}

bool movimientoNeutro(const json::object& mov) {
  return motores::esPagoTarjeta(mov) || motores::esAjusteSaldo(mov) || motores::esTransferencia(mov);
}

std::string montoCalTxt(const json::object& datos, const json::object& mov) {
  const bool ingreso = texto(mov, "tipo") == "Ingreso";
  // The stored sign is dropped because the direction comes from the type alone. 1499.5 becomes
  // 1500 and 1500.4 stays 1500.
  const double entero = std::floor(std::abs(modelo::num(mov, "monto")) + 0.5);
  // A card payment, a balance adjustment or a transfer moves money without
  // being income or expense of the month: no sign, so the day's signed amounts add up to
  // the month's result.
  const std::string signo = movimientoNeutro(mov) ? "" : ingreso ? "+" : "\u2212";
  return signo + modelo::simBase(datos) + modelo::fmtMonto(entero);
}

json::object vistaCalendario(const modelo::Aplicacion& app) {
  const json::object& datos = app.datos();
  MatrizCal m = calMatriz(app);
  const std::string& mes = app.mesActivo();
  const std::string nombre = modelo::minusculas(modelo::fmtMesLargo(mes));

  // "Hoy" only in the real current month; the tightest day only when the
  // month has stored movements of its own, and never over "Hoy".
  const auto hoy = app.reloj().hoy();
  const int diaHoy = modelo::mesActualReal(app.reloj()) == mes ? hoy.dia : 0;
  int diaJusto = 0;
  if (!motores::movsDelMes(app, mes).empty()) diaJusto = motores::calcularCaudal(app).minDia;
  // On a clash today's mark wins; 0 stands for no mark.
  if (diaJusto == diaHoy) diaJusto = 0;

  json::array semanas;
  for (const auto& semana : m.semanas) {
    json::array fila;
    for (const auto& c : semana) {
      json::object celda{{"dia", c.dia}};
      // Blank cells have day 0, the same value as an absent mark, so the day itself must be tested
      // too.
      if (c.dia && c.dia == diaHoy) celda["hoy"] = true;
      if (c.dia && c.dia == diaJusto) celda["justo"] = true;
      json::array movs;
      for (const json::object* mov : c.movs)
        movs.push_back(json::object{{"concepto", texto(*mov, "concepto")},
                                    {"monto", montoCalTxt(datos, *mov)},
                                    {"ingreso", texto(*mov, "tipo") == "Ingreso"},
                                    {"neutro", movimientoNeutro(*mov)},
                                    {"tile", tileMovimiento(datos, *mov)}});
      // All movements are sent and this only says how many to print: 8 movements give 6 and "+2
      // más". The size has to be read before movs is moved into the cell.
      const std::size_t impresos = std::min(movs.size(), kMaxImpresos);
      celda["impresos"] = impresos;
      if (movs.size() > impresos) celda["mas"] = "+" + std::to_string(movs.size() - impresos) + " más";
      celda["movs"] = std::move(movs);
      fila.push_back(std::move(celda));
    }
    semanas.push_back(std::move(fila));
  }
  json::array dias;
  for (const char* d : kDiasSem) dias.push_back(json::string(d));
  // The month's sums, by the month totals' own rule (adjustments and card
  // payments count nowhere).
  const auto t = motores::calcularTotalesMes(app, mes);
  const std::string sim = modelo::simBase(datos);
  const std::string totales = "Entró +" + sim + modelo::fmtMonto(t.entro) + " · Salió \u2212" + sim +
                              modelo::fmtMonto(t.salio) + " · Resultado " + (t.resultado < 0 ? "\u2212" : "+") + sim +
                              modelo::fmtMonto(std::abs(t.resultado));
  return {{"mes", mes},
          {"titulo", nombre},
          {"totales", totales},
          {"dias", std::move(dias)},
          {"semanas", std::move(semanas)}};
}

}  // namespace cofrelia::ui
