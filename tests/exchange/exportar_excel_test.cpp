// The export: eleven sheets with their names, headers, widths and formats,
// the cases the import relies on, the file name and the flow's dialogs.
#include <gtest/gtest.h>

#include "app/exchange/exportar_excel.h"
#include "entorno_planillas.h"

namespace cofrelia::pruebas {
namespace {

using intercambio::LectorXlsx;

// Builds workbooks with libroExportacion, reads them back with LectorXlsx and compares the cells
// as texts; widths, styles and number formats are searched for in the raw XML parts instead. The
// two tables here run in parallel: one index picks a sheet, its name and its header row. The tests
// on exportarExcel drive the whole flow against the in-memory host, then look at what was saved,
// asked and announced. Scripted answers and host errors must be set before the call they are meant
// for.
const std::vector<std::string> kHojas{"Movimientos", "Cuentas y tarjetas", "Resúmenes de tarjeta", "Categorías",
                                      "Subcategorías", "Presupuestos", "Deudas", "Proyectos", "Bienes",
                                      "Miembros", "Monedas"};

// Same order as kHojas. The length of each row is also the column count given to filasTexto, so
// cells to the right of the last header listed here take no part in the comparisons.
const std::vector<std::vector<std::string>> kEncabezados{
    {"Fecha", "Mes", "Tipo", "Concepto", "Monto", "Moneda", "Monto orig", "TC", "Categoría", "Subcategoría", "Bien",
     "Cuenta", "Titular", "Proyecto", "Cuotas", "Recurrente", "Frecuencia", "Estado"},
    {"Nombre", "Tipo", "Institución / Detalle", "Moneda", "Saldo hoy", "Es ahorro", "Día cierre", "Día venc."},
    {"Tarjeta", "Cierre", "Vencimiento", "Total", "Total USD", "Moneda USD", "Mínimo", "Pagado", "Pagado USD",
     "Estado"},
    {"Categoría", "Ícono", "Subcategorías"},
    {"Categoría", "Subcategoría"},
    {"Mes", "Categoría", "Subcategoría", "Monto"},
    {"Nombre", "Capital", "Cuota mensual", "Plazo (meses)", "TEA %", "Inicio", "Cuenta de débito", "Bien asociado",
     "Titular", "Nota"},
    {"Nombre", "Objetivo total", "Ahorrado", "Arranca", "Termina", "Notas"},
    {"Nombre", "Tipo / detalle", "Nota"},
    {"Nombre", "Color", "Notas"},
    {"Código", "Nombre", "¿Base?", "Cotización (en base)"}};

TEST(ExportarExcel, DocumentoVacioDaOnceHojasConSoloEncabezados) {
  // With no lists at all in the document, each sheet is still written and holds just its header
  // row, hence the single row expected below.
  LectorXlsx l(intercambio::libroExportacion(json::object{}, 1'781'500'000'000));
  // An ASSERT, because the loop below uses the positions of kHojas to open sheets and must not run
  // on a shorter workbook.
  ASSERT_EQ(l.hojas(), kHojas);
  for (std::size_t i = 0; i < kHojas.size(); ++i) {
    auto h = l.hoja(i);
    ASSERT_EQ(h.filas.size(), 1u) << kHojas[i];
    EXPECT_EQ(filasTexto(h, static_cast<int>(kEncabezados[i].size()))[0], kEncabezados[i]) << kHojas[i];
  }
  // Widths, bold headers and the amount format.
  const std::string hoja1 = l.parte("xl/worksheets/sheet1.xml");
  // Columns in this XML count from 1, while celda() counts from 0: 1 is "Fecha" and 4 is
  // "Concepto". The searched text stops at the first decimal, so the remaining digits of the width
  // are free to vary.
  EXPECT_NE(hoja1.find("<col min=\"1\" max=\"1\" width=\"12.7"), std::string::npos) << hoja1.substr(0, 600);
  EXPECT_NE(hoja1.find("<col min=\"4\" max=\"4\" width=\"32.7"), std::string::npos);
  const std::string estilos = l.parte("xl/styles.xml");
  EXPECT_NE(estilos.find("<b/>"), std::string::npos);
  EXPECT_NE(estilos.find("formatCode=\"#,##0\""), std::string::npos);
  EXPECT_NE(l.parte("docProps/core.xml").find("<dc:creator>Cofrelia</dc:creator>"), std::string::npos);
}

TEST(ExportarExcel, CadaHojaEscribeSusCasos) {
  // The first movement is in foreign currency with "—" in its unset fields, the second has a bad
  // date, a text amount and zero instalments, and the third has no "mes". The budgets list July
  // before June and mix a zero amount, category ids that do not exist and an amount held by a
  // subcategory.
  const auto d = json::parse(R"({
    "monedas":[{"codigo":"ARS","nombre":"Peso","base":true,"cotizacionVsBase":1},{"codigo":"USD","nombre":"Dólar","cotizacionVsBase":1050.5}],
    "movimientos":[
      {"fecha":"2026-06-01","mes":"2026-06","tipo":"Gasto","concepto":"Libro","monto":21000,"monedaOrig":"USD","montoOrig":20,"tc":1050,
       "categoria":"Casa","subcategoria":"—","activo":"—","cuenta":"Visa","titular":"Ana","proyecto":"—","estado":"Pagado"},
      {"fecha":"x","mes":"2026-06","tipo":"Ingreso","concepto":"Sueldo","monto":"500000","cuotas":0,"recurrente":true,
       "frecuenciaMeses":3,"categoria":"","cuenta":"Banco","estado":"Pagado"},
      {"fecha":"2026-06-09","tipo":"Gasto","concepto":"Luz","monto":100,"recurrente":true,"cuotas":6}],
    "cuentas":[
      {"type":"tarjeta","name":"Visa","sub":"Titular Ana","saldoDeclarado":999,"cierre":25,"venc":5,
       "resumenes":[{"cierre":"2026-05-25","vencimiento":"2026-06-05","total":1000,"totalExt":10.5,"monedaExt":"USD","minimo":100,"pagado":500,"pagadoExt":0,"estado":"parcial"}]},
      {"type":"cuenta","name":"Banco","sub":"Galicia · cuenta","moneda":"USD","saldoDeclarado":-1500,"esAhorro":true}],
    "categorias":[{"id":"cat-1","name":"Casa","icon":"🏠","subcategorias":["Luz","Gas"]}],
    "presupuestos":{"2026-07":{"cat-1":{"monto":300}},"2026-06":{"cat-1":{"monto":0},"cat-borrada":{"monto":50},
                    "cat-x":{"subs":{"Luz":{"monto":10}}}}},
    "deudas":[{"nombre":"Auto","capital":1000,"cuotaMensual":100,"plazoMeses":10,"tea":75.5,"inicio":"2026-05-01","cuenta":"Banco","activo":"Auto","titular":"Ana","nota":null}],
    "proyectos":[{"nombre":"Viaje","rubros":[{"nombre":"a","monto":100},{"nombre":"b","monto":250}],"ahorrado":50,"desde":"2026-01-01","hasta":"2026-12-31","notas":"n"}],
    "activos":[{"name":"Depto","sub":"Propiedad · Belgrano","tipo":"Propiedad","nota":"alquilado"},{"name":"Auto","sub":"","tipo":"Vehículo"}],
    "titulares":[{"nombre":"Ana","color":"#5C77A8"}]})").as_object();
  LectorXlsx l(intercambio::libroExportacion(d, 1'781'500'000'000));
  // Row 0 of each result is the header, so index 1 is the first record of the sheet.
  auto hoja = [&](std::size_t i) { return filasTexto(l.hoja(i), static_cast<int>(kEncabezados[i].size())); };
  using F = std::vector<std::string>;
  auto movs = hoja(0);
  ASSERT_EQ(movs.size(), 4u);
  // 20 USD at a rate of 1050 gives the 21000 of "Monto". Each "—" comes out as an empty cell, a
  // movement without "cuotas" counts as 1 instalment, and one without "recurrente" gives "No" and
  // no frequency.
  EXPECT_EQ(movs[1], (F{"01/06/2026", "2026-06", "Gasto", "Libro", "21000", "USD", "20", "1050", "Casa", "", "", "Visa",
                        "Ana", "", "1", "No", "", "Pagado"}));
  // Without "monedaOrig" the currency shown is ARS and the original amount and rate stay empty.
  // Zero instalments become 1, and a "frecuenciaMeses" of 3 is spelled out as "Cada 3 meses".
  EXPECT_EQ(movs[2], (F{"x", "2026-06", "Ingreso", "Sueldo", "500000", "ARS", "", "", "", "", "", "Banco", "", "", "1",
                        "Sí", "Cada 3 meses", "Pagado"}));
  EXPECT_EQ(movs[3][14], "6");
  // Recurrent without "frecuenciaMeses", so the frequency is monthly.
  EXPECT_EQ(movs[3][16], "Todos los meses");
  auto cuentas = hoja(1);
  // The card has a "saldoDeclarado" of 999, yet its balance cell is empty; the closing and due
  // days are filled in instead. The account below is the reverse: its negative balance is written
  // and the two days are empty.
  EXPECT_EQ(cuentas[1], (F{"Visa", "Tarjeta", "Titular Ana", "ARS", "", "No", "25", "5"}));
  EXPECT_EQ(cuentas[2], (F{"Banco", "Cuenta", "Galicia · cuenta", "USD", "-1500", "Sí", "", ""}));
  // A "pagadoExt" of 0 is written as "0": nothing paid is not the same as an empty cell.
  EXPECT_EQ(hoja(2)[1], (F{"Visa", "25/05/2026", "05/06/2026", "1000", "10.5", "USD", "100", "500", "0", "parcial"}));
  EXPECT_EQ(hoja(3)[1], (F{"Casa", "🏠", "Luz, Gas"}));
  EXPECT_EQ(hoja(4), (std::vector<F>{kEncabezados[4], {"Casa", "Luz"}, {"Casa", "Gas"}}));
  // Months come out in ascending order, although the document has July first. The zero budget of
  // cat-1 in June gives no row, an id without a category is written as the id itself, and cat-x
  // gives a row just for its subcategory "Luz".
  EXPECT_EQ(hoja(5), (std::vector<F>{kEncabezados[5], {"2026-06", "cat-borrada", "", "50"},
                                     {"2026-06", "cat-x", "Luz", "10"}, {"2026-07", "Casa", "", "300"}}));
  // The comma in "75,5" shows that this rate is a text cell: celdaTexto prints a number with a
  // point, as in the 1050.5 of the currencies sheet. The null note becomes an empty cell.
  EXPECT_EQ(hoja(6)[1], (F{"Auto", "1000", "100", "10", "75,5", "01/05/2026", "Banco", "Auto", "Ana", ""}));
  // The target is the sum of the "rubros": 100 + 250 = 350.
  EXPECT_EQ(hoja(7)[1], (F{"Viaje", "350", "50", "01/01/2026", "31/12/2026", "n"}));
  // "Tipo / detalle" takes "sub" when it has text and falls back to "tipo" when it is empty, as
  // for "Auto".
  EXPECT_EQ(hoja(8), (std::vector<F>{kEncabezados[8], {"Depto", "Propiedad · Belgrano", "alquilado"},
                                     {"Auto", "Vehículo", ""}}));
  EXPECT_EQ(hoja(9)[1], (F{"Ana", "#5C77A8", ""}));
  EXPECT_EQ(hoja(10), (std::vector<F>{kEncabezados[10], {"ARS", "Peso", "Sí", "1"}, {"USD", "Dólar", "No", "1050.5"}}));
  // Amount cells carry "#,##0"; the rate column does not.
  const auto m = l.hoja(0);
  // Dates are date cells, so a spreadsheet sorts them; a stored text that is
  // no date stays that text.
  for (const auto& [hojaFecha, fila, col] : {std::tuple{0, 1, 0}, {2, 1, 1}, {2, 1, 2}, {6, 1, 5}, {7, 1, 3}, {7, 1, 4}}) {
    // The triples are sheet, row and column, all from 0: {6, 1, 5} is "Inicio" of the first debt.
    // The text comparisons above cannot tell a date cell from a text such as "01/06/2026", so the
    // cell type is checked here.
    const auto h = l.hoja(hojaFecha);
    const auto* c = h.filas[fila].celda(col);
    // Stops here on a missing cell, since the next line dereferences the pointer.
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->tipo == intercambio::Celda::Tipo::numero && c->fecha) << kHojas[hojaFecha] << " columna " << col;
  }
  EXPECT_NE(m.filas[2].celda(0)->tipo, intercambio::Celda::Tipo::numero);
  EXPECT_NE(l.parte("xl/styles.xml").find("formatCode=\"dd/mm/yyyy\""), std::string::npos);
  const std::string xml = l.parte("xl/worksheets/sheet1.xml");
  // E2 is "Monto" and H2 is "TC" of the first movement. The "s" attribute is the index of the
  // cell's style, so its absence means that no format was set.
  EXPECT_NE(xml.find("<c r=\"E2\" s=\""), std::string::npos);
  EXPECT_EQ(xml.find("<c r=\"H2\" s=\""), std::string::npos);
}

TEST(ExportarExcel, ElNombreLlevaLaFechaUTC) {
  // 22:00 of 1 June 2026 three hours behind UTC is 01:00 UTC of 2 June.
  EXPECT_EQ(intercambio::nombreExportacion(1'780'362'000'000), "cofrelia-2026-06-02.xlsx");
  // 1'780'358'400'000 is midnight UTC of 2 June; one millisecond less still belongs to 1 June.
  EXPECT_EQ(intercambio::nombreExportacion(1'780'358'400'000 - 1), "cofrelia-2026-06-01.xlsx");
}

class ExportarFlujo : public EntornoPlanillas {};

TEST_F(ExportarFlujo, GuardaEnExportacionesYOfreceAbrirLaCarpeta) {
  cargar(R"("movimientos":[{"id":"m1","fecha":"2026-06-01","mes":"2026-06","tipo":"Gasto","concepto":"Pan","monto":10}])");
  dialogos.responder(true);
  // Opening the folder will fail although the user accepts. The export must still return true,
  // because the file is already saved by then, and a notice tells where it is.
  host.errorAbrir = "No se pudo abrir la carpeta: x";
  ASSERT_TRUE(intercambio::exportarExcel(app));
  ASSERT_EQ(host.escritos.size(), 1u);
  // The key is the path relative to the data folder; the dialog and the notice show it with
  // "/datos/" in front.
  const auto& [ruta, bytes] = *host.escritos.begin();
  EXPECT_EQ(ruta, "Exportaciones/" + intercambio::nombreExportacion(reloj.ahoraMs()));
  EXPECT_EQ(LectorXlsx(bytes).hoja(0).filas.size(), 2u);
  ASSERT_EQ(dialogos.preguntas.size(), 1u);
  const auto& p = dialogos.preguntas[0];
  EXPECT_EQ(p.titulo, "✓ Excel exportado");
  EXPECT_EQ(p.ok, "Abrir carpeta");
  EXPECT_EQ(p.cancel, "Listo");
  EXPECT_EQ(p.texto, "Guardé toda tu data en:\n\n/datos/" + ruta + "\n\n¿Abro la carpeta?");
  EXPECT_EQ(dialogos.avisos, (std::vector<std::string>{"Generando Excel…", "El archivo está en: /datos/" + ruta}));
  // Exporting must not save the data document itself.
  EXPECT_TRUE(host.guardados.empty());
}

TEST_F(ExportarFlujo, UnFalloAlGuardarSeAvisaYNoHayDialogo) {
  cargar("");
  host.errorBytes = "No se pudo guardar el archivo: disco lleno";
  EXPECT_FALSE(intercambio::exportarExcel(app));
  // Takes the last notice, because "Generando Excel…" is announced before the save is tried.
  EXPECT_EQ(dialogos.avisos.back(), "No pude generar el Excel: No se pudo guardar el archivo: disco lleno");
  EXPECT_TRUE(dialogos.preguntas.empty());
}

TEST_F(ExportarFlujo, SoloLecturaNoExporta) {
  // Must be set before cargar(): the failed read is what makes the application refuse to export.
  host.errorLeer = "No se pudo leer: E/S";
  app.cargar();
  // Drops whatever the failed load announced, so that the count below covers the export alone.
  dialogos.avisos.clear();
  EXPECT_FALSE(intercambio::exportarExcel(app));
  // The refusal comes before any save command reaches the host.
  EXPECT_EQ(host.cuenta("guardar_bytes_auto"), 0);
  ASSERT_EQ(dialogos.avisos.size(), 1u);
  EXPECT_TRUE(dialogos.avisos[0].starts_with("⚠ No exporté nada: no pude leer tu archivo de datos"));
}

}  // namespace
}  // namespace cofrelia::pruebas
