/*
 * Writes the active month as a one-sheet workbook and saves it among the exports. The grid and the
 * amount texts come from the calendar view's own functions, so sheet and screen agree on days and
 * figures. The bytes are built whole in memory before anything is saved, and a failure at either
 * stage ends in the same notice to the user.
 */
#include "app/ui/mi_mes/exportar_calendario.h"

#include <iostream>

#include "app/exchange/comun_planillas.h"
#include "app/exchange/xlsx_escritor.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/texto.h"
#include "app/ui/mi_mes/vm_calendario.h"

namespace cofrelia::ui {

namespace {

using intercambio::EstiloCelda;

constexpr std::size_t kMaxNombreHoja = 31;  // code points, the file format's limit
constexpr double kAltoSemana = 90;

// A day's cell: its number, then one line per movement with its
// description, two blanks and its amount text.
std::string textoDia(const json::object& datos, const CeldaCal& c) {
  std::string t = std::to_string(c.dia);
  for (const json::object* mov : c.movs) t += "\n" + std::string(modelo::texto(*mov, "concepto")) + "  " + montoCalTxt(datos, *mov);
  return t;
}

}  // namespace

std::string libroCalendario(const modelo::Aplicacion& app) {
  const MatrizCal m = calMatriz(app);
  const std::string nombre = modelo::minusculas(modelo::fmtMesLargo(app.mesActivo()));

  EstiloCelda titulo;
  titulo.negrita = true;
  titulo.tamano = 14;
  EstiloCelda encabezado;
  encabezado.negrita = true;
  encabezado.horizontal = EstiloCelda::Horizontal::centro;
  encabezado.relleno = 0xF3EFE6;
  encabezado.bordeFino = true;
  EstiloCelda dia;
  dia.vertical = EstiloCelda::Vertical::arriba;
  dia.envolver = true;
  dia.bordeFino = true;

  intercambio::LibroXlsx libro(false);
  // The clock gives milliseconds and the property takes seconds, hence the division.
  libro.propiedades("Cofrelia", static_cast<std::time_t>(app.reloj().ahoraMs() / 1000));
  // Cut by characters and not by bytes, so an accented letter is never split.
  auto& hoja = libro.hoja(modelo::primerosCaracteres(nombre, kMaxNombreHoja));
  hoja.pagina({.apaisada = true, .papel = intercambio::PaginaXlsx::Papel::a4, .paginasDeAncho = 1, .paginasDeAlto = 1});
  hoja.altoPredeterminado(16);
  for (int col = 0; col < 7; ++col) hoja.ancho(col, 24);
  hoja.combinar(0, 0, 0, 6, "Calendario " + nombre, &titulo);
  for (int col = 0; col < 7; ++col) hoja.texto(1, col, kDiasSem[static_cast<std::size_t>(col)], &encabezado);
  const json::object& datos = app.datos();
  // Row 0 holds the merged title and row 1 the weekday names, so the weeks start at row 2.
  int fila = 2;
  for (const auto& semana : m.semanas) {
    hoja.altoFila(fila, kAltoSemana);
    for (int col = 0; col < 7; ++col) {
      const CeldaCal& c = semana[static_cast<std::size_t>(col)];
      // Cells outside the month still get the day style, which keeps the border grid unbroken.
      if (c.dia)
        hoja.texto(fila, col, textoDia(datos, c), &dia);
      else
        hoja.vacio(fila, col, dia);
    }
    ++fila;
  }
  return libro.bytes();
}

std::string nombreCalendario(const std::string& mes) { return "calendario-" + mes + ".xlsx"; }

bool exportarCalExcel(modelo::Aplicacion& app) {
  // Checked before the workbook is built, so a refusal costs no work.
  if (!intercambio::planillasHabilitadas(app, "No exporté el calendario")) return false;
  std::string error, ruta;
  try {
    ruta = intercambio::guardarEnExportaciones(app, libroCalendario(app), nombreCalendario(app.mesActivo()), error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  // An empty path is the one failure signal: a throw leaves ruta unassigned and puts its message
  // in error, while a failed save is expected to fill error itself.
  if (ruta.empty()) {
    std::cerr << "exportarCalExcel: " << error << '\n';
    app.dialogos().aviso("No pude generar el Excel del calendario.");
    return false;
  }
  intercambio::ofrecerAbrirCarpeta(app, "✓ Calendario exportado", "Guardé el calendario en:", ruta);
  return true;
}

}  // namespace cofrelia::ui
