// A workbook written by LibreOffice Calc (converted once from the flat ODS
// beside it): shared strings, date cells, a formula with its cached result,
// a negative balance and a budget month typed as a date.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/exchange/importar_excel.h"
#include "app/exchange/xlsx_lector.h"

namespace cofrelia::intercambio {
namespace {

TEST(LibreOffice, SeLeeComoLaEscribioCalc) {
  std::ifstream in(std::string(COFRELIA_FUENTES) + "/tests/exchange/datos/libreoffice.xlsx", std::ios::binary);
  ASSERT_TRUE(in);
  std::ostringstream s;
  s << in.rdbuf();
  LectorXlsx l(s.str());
  EXPECT_NE(l.parte("xl/sharedStrings.xml").find("Supermercado"), std::string::npos);
  const auto d = parsearExcelImport(l);
  EXPECT_EQ(d.formato, FormatoExcel::exportacion);
  ASSERT_EQ(d.cuentas.size(), 2u);
  EXPECT_EQ(*d.cuentas[0].saldo, -1500);
  EXPECT_TRUE(d.cuentas[1].tarjeta);
  ASSERT_EQ(d.movimientos.size(), 2u);
  EXPECT_EQ(d.movimientos[0].fecha, "2026-06-01");
  EXPECT_EQ(d.movimientos[0].monto, 1234);
  EXPECT_EQ(d.movimientos[1].fecha, "2026-06-02");
  ASSERT_EQ(d.presupuestos.size(), 1u);
  EXPECT_EQ(d.presupuestos[0].mes, "2026-06");
  EXPECT_EQ(d.presupuestos[0].monto, 80000);
}

}  // namespace
}  // namespace cofrelia::intercambio
