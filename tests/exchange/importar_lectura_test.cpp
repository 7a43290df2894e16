// Reading a workbook for the import: sheets and headers by name, each cell
// by what it holds, the bounds of every field.
#include <gtest/gtest.h>

#include "app/exchange/importar_excel.h"
#include "app/exchange/xlsx_lector.h"
#include "entorno_planillas.h"
#include "zip_crudo.h"

namespace cofrelia::pruebas {
namespace {

using intercambio::DatosImport;
using intercambio::FormatoExcel;
using intercambio::LectorXlsx;

// Each test starts from sheets written as literals: libroPrueba turns them into workbook bytes,
// LectorXlsx opens those bytes and parsearExcelImport reads them. A failure here can therefore
// come from the reader as well as from the import.
DatosImport leer(const std::vector<HojaP>& hojas) {
  LectorXlsx l(libroPrueba(hojas));
  return intercambio::parsearExcelImport(l);
}

TEST(ImportarLectura, FormatoPorNombreDeHoja) {
  using intercambio::detectarFormatoExcel;
  EXPECT_EQ(detectarFormatoExcel({"Leeme"}), FormatoExcel::plantilla);
  // One instructions sheet is enough, in whatever position: "Movimientos" comes first here and the
  // answer is still plantilla. The name matches without its outer spaces and in capitals.
  EXPECT_EQ(detectarFormatoExcel({"Movimientos", " INSTRUCCIONES "}), FormatoExcel::plantilla);
  EXPECT_EQ(detectarFormatoExcel({"Hoja1", "categorias"}), FormatoExcel::exportacion);
  // An unknown format does not stop the reading: the tests below read debts from a workbook whose
  // only sheet is "Deudas".
  EXPECT_EQ(detectarFormatoExcel({"Hoja1", "Deudas"}), FormatoExcel::desconocido);
}

TEST(ImportarLectura, EncabezadosSinMayusculasNiAcentos) {
  // The three spellings differ in accent, case and outer spaces, and each has to find the same
  // column. The streamed header tells which one failed.
  for (const char* h : {"Categoria", "CATEGORÍA", " Categoría "}) {
    auto d = leer({{"Categorías", {{h, "Ícono"}, {"Casa", "🏠"}}}});
    ASSERT_EQ(d.categorias.size(), 1u) << h;
    EXPECT_EQ(d.categorias[0].name, "Casa");
  }
  // "TEA %" is not "TEA": only the export's column reads it, as its own alias.
  auto d = leer({{"Deudas", {{"Nombre", "TEA", "TEA %"}, {"A", 10, "75,5"}}}});
  // With both columns present the exact "TEA" wins, so the result is 10 and not 75.5.
  EXPECT_EQ(*d.deudas[0].tea, 10);
  d = leer({{"Deudas", {{"Nombre", "TEA %"}, {"A", "75,5"}}}});
  // Without a "TEA" column the alias is used, and the comma in "75,5" is the decimal mark.
  EXPECT_EQ(*d.deudas[0].tea, 75.5);
}

TEST(ImportarLectura, FechasDeTextoYDeCelda) {
  struct Caso { CeldaP celda; const char* fecha; };
  // Text dates are day first, so "1/6/26" is the first of June, and a two-digit year falls in this
  // century. A time after the date is dropped. An impossible day such as 31/02 gives an empty date
  // and does not roll over into March. Serial 46174 is a date only when the cell carries a date
  // style; as a plain number it gives an empty date.
  const std::vector<Caso> casos{
      {"1/6/26", "2026-06-01"},      {"2026-6-1", "2026-06-01"}, {"01.06.2026", "2026-06-01"},
      {"1-6-2026 10:00", "2026-06-01"}, {"31/02/2026", ""},      {"2026-13-01", ""},
      {"junio", ""},                 {CeldaP::fecha(46174), "2026-06-01"}, {46174, ""},
  };
  std::vector<FilaP> filas{{"Fecha", "Concepto", "Monto"}};
  // The description and the amount of 1 keep every row from being skipped, so row i of the result
  // still matches case i even when its date is rejected.
  for (const auto& c : casos) filas.push_back({c.celda, "x", 1});
  auto d = leer({{"Movimientos", filas}});
  ASSERT_EQ(d.movimientos.size(), casos.size());
  for (std::size_t i = 0; i < casos.size(); ++i)
    EXPECT_EQ(d.movimientos[i].fecha, casos[i].fecha) << i << " " << casos[i].celda.texto;
  // The 1904 system: the same day is 1462 serials lower.
  auto l1904 = libroMinimo("Movimientos",
                           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                           "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Fecha</t></is></c><c r=\"B1\" t=\"inlineStr\"><is><t>Concepto</t></is></c></row>"
                           "<row r=\"2\"><c r=\"A2\" s=\"1\"><v>44712</v></c><c r=\"B2\" t=\"inlineStr\"><is><t>x</t></is></c></row>"
                           "</sheetData></worksheet>",
                           {},
                           "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><cellXfs>"
                           "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>",
                           true);
  // The cell's s="1" picks the second xf, whose numFmtId 14 is a date format; without it 44712
  // would be a plain number. The sheet has no Monto column, and its row is read all the same.
  LectorXlsx l(l1904);
  EXPECT_EQ(intercambio::parsearExcelImport(l).movimientos.at(0).fecha, "2026-06-01");
}

TEST(ImportarLectura, MontosNumerosYTextos) {
  struct Caso { CeldaP celda; double monto; };
  // A numeric cell is taken as it is, while in text the dot groups thousands: the number 1234.567
  // stays, the text "1234.567" becomes 1234567. The sign is dropped, so -300 gives 300. Text that
  // is no number, an empty cell and a figure as large as 1e14 all give 0.
  const std::vector<Caso> casos{{1234.567, 1234.567}, {"1234.567", 1234567},  {0.000833, 0.000833},
                                {"$ 1.500,50", 1500.5}, {-300, 300},          {"abc", 0},
                                {1e14, 0},             {"", 0}};
  std::vector<FilaP> filas{{"Concepto", "Monto"}};
  // The description "x" keeps the rows whose amount ends up as 0, which the size check below
  // relies on.
  for (const auto& c : casos) filas.push_back({"x", c.celda});
  auto d = leer({{"Movimientos", filas}});
  ASSERT_EQ(d.movimientos.size(), casos.size());
  // The comparison is exact, so 0.000833 must arrive without any rounding to cents.
  for (std::size_t i = 0; i < casos.size(); ++i) EXPECT_EQ(d.movimientos[i].monto, casos[i].monto) << i;
  // A row with neither description nor amount is skipped.
  d = leer({{"Movimientos", {{"Concepto", "Monto", "Cuenta"}, {"", "", "Banco"}}}});
  EXPECT_TRUE(d.movimientos.empty());
}

TEST(ImportarLectura, SaldosConSignoYCotaDeCuotasPlazoYDias) {
  auto d = leer({{"Cuentas y tarjetas",
                  {{"Nombre", "Tipo", "Saldo hoy", "Día cierre", "Día venc."},
                   {"Banco", "Cuenta", -1500, 40, ""},
                   {"Caja", "Cuenta", "-2.000", "", ""},
                   {"Visa", "Tarjeta", 99999, 32, 5},
                   {"banco ", "Cuenta", 1, "", ""}}},
                 {"Deudas", {{"Nombre", "Plazo (meses)"}, {"A", 1201}, {"B", -1}, {"C", 1200}}},
                 {"Movimientos", {{"Concepto", "Monto", "Cuotas"}, {"x", 1, 0}, {"y", 1, 1201}, {"z", 1, "12 cuotas"}}}});
  // Four rows give three accounts: "banco " is "Banco" again once case and outer spaces are
  // ignored.
  ASSERT_EQ(d.cuentas.size(), 3u);
  // A balance keeps its sign, unlike the amount of a movement, whether it was typed as a number or
  // as the text "-2.000".
  EXPECT_EQ(*d.cuentas[0].saldo, -1500);
  EXPECT_EQ(*d.cuentas[1].saldo, -2000);
  // The 40 in this row is ignored without being counted as out of range, which is why it is
  // missing from the total below.
  EXPECT_FALSE(d.cuentas[0].cierre);  // accounts have no days
  // Visa is a card, so the 99999 in its balance column is not read as a balance.
  EXPECT_FALSE(d.cuentas[2].saldo);
  EXPECT_FALSE(d.cuentas[2].cierre);
  EXPECT_EQ(*d.cuentas[2].venc, 5);
  // A term out of bounds becomes 0, both above and below; 1200 is still accepted.
  EXPECT_EQ(d.deudas[0].plazoMeses, 0);
  EXPECT_EQ(d.deudas[1].plazoMeses, 0);
  EXPECT_EQ(d.deudas[2].plazoMeses, 1200);
  // Instalments out of bounds fall back to 1, not to 0 as the term does.
  EXPECT_EQ(d.movimientos[0].cuotas, 1);
  EXPECT_EQ(d.movimientos[1].cuotas, 1);
  // The number is taken from the start of the text "12 cuotas".
  EXPECT_EQ(d.movimientos[2].cuotas, 12);
  // Day 32, plazo 1201 and −1, cuotas 0 and 1201.
  EXPECT_EQ(d.fueraDeRango, 5);
  EXPECT_EQ(d.repetidos, 1);
}

TEST(ImportarLectura, TextosLargosSeCortanYSeCuentan) {
  // Each text is longer than its own limit: 80 for a name, 500 for a description and 2000 for
  // notes.
  const std::string cuenta(100, 'c'), concepto(60000, 'x'), nota(3000, 'n');
  auto d = leer({{"Cuentas", {{"Nombre", "Tipo"}, {cuenta, "Cuenta"}}},
                 {"Miembros", {{"Nombre", "Notas"}, {"Ana", nota}}},
                 {"Movimientos", {{"Concepto", "Monto", "Cuenta"}, {concepto, 100, cuenta}, {"Pan", 10, "Caja"}}}});
  ASSERT_EQ(d.cuentas.size(), 1u);
  EXPECT_EQ(d.cuentas[0].name, std::string(80, 'c'));
  EXPECT_EQ(d.miembros[0].notas, std::string(2000, 'n'));
  ASSERT_EQ(d.movimientos.size(), 2u);
  EXPECT_EQ(d.movimientos[0].concepto, std::string(500, 'x'));
  // The reference is cut the same way, so it still names the account.
  EXPECT_EQ(d.movimientos[0].cuenta, d.cuentas[0].name);
  EXPECT_EQ(d.movimientos[1].concepto, "Pan");
  // The four cuts are the account's name, the member's notes, the description and the reference to
  // the account in the movement.
  EXPECT_EQ(d.recortados, 4);
  const auto v = intercambio::validarImportExcel(d, json::object{}, intercambio::ModoImport::reemplazar);
  EXPECT_NE(std::find(v.avisos.begin(), v.avisos.end(),
                      "4 texto(s) pasaban del largo permitido — los corté (nombres hasta 80 caracteres, descripciones "
                      "hasta 500, notas hasta 2.000)."),
            v.avisos.end());
}

TEST(ImportarLectura, MesDePresupuestoComoFechaYMesesInvalidos) {
  auto d = leer({{"Presupuestos",
                  {{"Mes", "Categoría", "Monto"},
                   {CeldaP::fecha(46174), "Casa", 10},
                   {"2026-6", "Casa", 20},
                   {"2026-13", "Casa", 30},
                   {"", "Casa", 40}}}});
  // The row with an empty month is dropped, so three of the four remain.
  ASSERT_EQ(d.presupuestos.size(), 3u);
  // A date cell gives only its year and month; the day is lost. The typed "2026-6" gains its zero,
  // so both rows name the same month.
  EXPECT_EQ(d.presupuestos[0].mes, "2026-06");
  EXPECT_EQ(d.presupuestos[1].mes, "2026-06");
  EXPECT_EQ(d.presupuestos[2].mes, "2026-13");  // kept as typed, ignored when applied
}

TEST(ImportarLectura, HojaConDatosSinSusColumnasBloquea) {
  auto d = leer({{"Movimientos", {{"Fecha", "Importe"}, {"01/06/2026", 10}}},
                 {"Miembros", {{"Nombre"}}}});
  // "Importe" does not stand in for "Monto", so both required columns are missing and named in one
  // message. "Miembros" has a header row and no data, and adds no block of its own.
  EXPECT_EQ(d.bloqueos, (std::vector<std::string>{
                            "La hoja «Movimientos» no tiene en la fila 1 las columnas que necesito (Concepto, Monto)."}));
}

TEST(ImportarLectura, TransferenciasYCotizacionesPasadasConYSinSusColumnas) {
  auto d = leer({{"Movimientos", {{"Fecha", "Tipo", "Concepto", "Monto", "Cuenta", "Cuenta destino", "Monto destino"},
                                  {"05/03/2026", "Transferencia", "Compra de dólares", 1200000, "Banco", "Dólares", 1000},
                                  {"06/03/2026", "Gasto", "Súper", 5000, "Banco"}}},
                 {"Monedas", {{"Código", "Nombre", "¿Base?", "Cotización (en base)", "Fecha de la cotización"},
                              {"ARS", "Peso", "Sí", 1},
                              {"USD", "Dólar", "No", 1200},
                              {"USD", "", "", 1100, "01/02/2026"},
                              {"USD", "", "", 1150, "01/03/2026"},
                              {"EUR", "", "", 1300, "01/03/2026"}}}});
  ASSERT_EQ(d.movimientos.size(), 2u);
  EXPECT_EQ(d.movimientos[0].cuentaDestino, "Dólares");
  EXPECT_EQ(d.movimientos[0].montoDestino, 1000);
  // This row ends at "Banco", before the two destination columns; cells that are missing at the
  // end read as empty.
  EXPECT_EQ(d.movimientos[1].cuentaDestino, "");
  ASSERT_EQ(d.monedas.size(), 2u) << "a dated row is a past rate, never a currency";
  // The two dated USD rows join the currency declared above them. The EUR row has no currency of
  // its own to join, so it leaves nothing in the list.
  ASSERT_EQ(d.monedas[1].historial.size(), 2u);
  EXPECT_EQ(d.monedas[1].historial[1].fecha, "2026-03-01");
  EXPECT_EQ(d.monedas[1].historial[1].cotizacion, 1150);
  // A workbook from before: no such columns, the same rows read as always.
  d = leer({{"Movimientos", {{"Fecha", "Tipo", "Concepto", "Monto"}, {"05/03/2026", "Gasto", "Súper", 5000}}},
            {"Monedas", {{"Código", "Cotización (en base)"}, {"USD", 1200}}}});
  ASSERT_EQ(d.movimientos.size(), 1u);
  // Without the column the destination amount is 0, the value that stands for none.
  EXPECT_EQ(d.movimientos[0].montoDestino, 0);
  ASSERT_EQ(d.monedas.size(), 1u);
  EXPECT_TRUE(d.monedas[0].historial.empty());
}

TEST(ImportarLectura, BienesYCuentasDelExport) {
  auto d = leer({{"Bienes", {{"Nombre", "Tipo / detalle", "Nota"}, {"Depto", "Propiedad · Belgrano", "alquilado"}}},
                 {"Cuentas y tarjetas",
                  {{"Nombre", "Tipo", "Institución / Detalle", "Es ahorro"}, {"Ahorro", "Cuenta", "Galicia · cuenta", "Sí"}}}});
  EXPECT_EQ(d.activos[0].sub, "Propiedad · Belgrano");
  // The type is the part before the " · " of the same cell, while sub keeps the whole text.
  EXPECT_EQ(d.activos[0].tipo, "Propiedad");
  EXPECT_EQ(d.activos[0].notas, "alquilado");
  EXPECT_EQ(d.cuentas[0].sub, "Galicia · cuenta");
  EXPECT_TRUE(d.cuentas[0].esAhorro);
}

}  // namespace
}  // namespace cofrelia::pruebas
