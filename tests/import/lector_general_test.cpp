// The general reader over the layouts issuers print, and the traps where the
// only right outcome is "not verified".
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/import/lector_general.h"
#include "app/import/lectura_resumen.h"
#include "tests/import/familias_resumen.h"

namespace cofrelia::importacion {
namespace {

using fixtures::filas;

TEST(LectorGeneral, FamiliasVerificanConSusFilas) {
  for (const auto& f : fixtures::kFamilias) {
    auto g = leerResumenGeneral(f.texto, "2026-06-30");
    EXPECT_TRUE(g.resultado.validacion.ok) << f.nombre << ": " << g.motivoTexto;
    EXPECT_EQ(filas(g.resultado.consumos), f.consumos) << f.nombre;
    EXPECT_EQ(filas(g.resultado.consumosUSD), f.dolares) << f.nombre;
  }
}

TEST(LectorGeneral, CargosTrasElSubtotalSonFilasDeCargo) {
  auto g = leerResumenGeneral(fixtures::kFamilias[2].texto, "2026-06-30");
  EXPECT_EQ(filas(g.cargos),
            "2026-05-28|IMPUESTO DE SELLOS|320.00|1|\n"
            "2026-05-28|INTERESES FINANCIACION|1180.00|1|\n");
}

// Where the only right outcome is "not verified", whatever else is read.
TEST(LectorGeneral, TrampasNuncaVerifican) {
  for (const auto& c : fixtures::kTrampas) {
    auto l = leerResumen(c.texto, "2026-06-30");
    EXPECT_FALSE(l.verificada()) << c.nombre;
    EXPECT_EQ(l.resultado.validacion.motivo, c.motivo) << c.nombre << ": " << l.motivoTexto;
    EXPECT_FALSE(l.motivoTexto.empty()) << c.nombre;
  }
}

TEST(LectorGeneral, LaSumaQueNoCuadraDiceCuanto) {
  auto g = leerResumenGeneral("10/05/26  COMPRA UNO    1.000,00\nTOTAL A PAGAR  2.234,56\n", "2026-06-30");
  EXPECT_EQ(g.motivoTexto, "La suma no cuadra por $1.234,56");
  auto s = leerResumenGeneral("10/05/26  COMPRA UNO    1.000,00\n", "2026-06-30");
  EXPECT_EQ(s.motivoTexto, "No encontré el total impreso");
}

TEST(LectorGeneral, CuotaPegadaAlMontoSeSeparaSinDuda) {
  auto g = leerResumenGeneral("10/05/26  FRAVEGA 05/0612.345,67\nTOTAL A PAGAR 12.345,67\n", "2026-06-30");
  EXPECT_TRUE(g.resultado.validacion.ok) << g.motivoTexto;
  EXPECT_EQ(filas(g.resultado.consumos), "2026-05-10|FRAVEGA|12345.67|1|5/6\n");
}

TEST(LectorGeneral, MesesEnAmbosIdiomas) {
  struct Caso {
    const char* palabra;
    int mes;
  } casos[] = {{"Ene", 1}, {"Jan", 1}, {"Abr.", 4}, {"Apr", 4}, {"Ago", 8}, {"Aug", 8}, {"Set", 9},
               {"Sep.", 9}, {"Dic", 12}, {"Dec", 12}, {"Diciem.", 12}, {"Setiem", 9}, {"Xyz", 0}, {"Ma", 0}};
  for (const auto& c : casos) EXPECT_EQ(mesGeneral(c.palabra), c.mes) << c.palabra;
}

// Through the import's entry the classic layout's statements stay classic,
// and their dollar rows need a printed dollar figure: Mastercard's dollar
// purchase and dollar payment have none, so that statement does not verify.
TEST(LectorGeneral, LosResumenesClasicosYSusDolares) {
  struct Caso {
    const char* archivo;
    bool verificada;
    const char* lector;
  } casos[] = {{"visa.txt", true, "clasico"},
               {"amex.txt", true, "clasico"},
               {"dos_titulares.txt", true, "clasico"},
               {"mastercard.txt", false, "general"}};
  for (const auto& c : casos) {
    std::ifstream f(std::string(COFRELIA_FUENTES) + "/tests/import/resumenes/" + c.archivo, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    auto l = leerResumen(ss.str(), "2026-06-15");
    EXPECT_EQ(l.verificada(), c.verificada) << c.archivo << ": " << l.motivoTexto;
    EXPECT_EQ(l.lector, c.lector) << c.archivo;
  }
}

// The classic reader stops at its last "TOTAL CONSUMOS": an additional
// cardholder's block after it would be lost from a sum that still matches.
TEST(LectorGeneral, ElAdicionalTrasElUltimoTotalClasicoNoSePierde) {
  const std::string t =
      "11/05/26  COMPRA 1   100,00\n        TOTAL CONSUMOS DE ANA  100,00\n"
      "12/05/26  COMPRA 2    50,00\n        TOTAL ADICIONAL DE PEDRO  50,00\n";
  auto clasico = extraerResumen(t, "2026-06-30");
  ASSERT_EQ(clasico.validacion.confianza, "alta");  // the classic reading alone: one row, "alta"
  ASSERT_EQ(clasico.consumos.size(), 1u);
  auto l = leerResumen(t, "2026-06-30");
  EXPECT_EQ(l.lector, "general");
  EXPECT_EQ(l.resultado.consumos.size(), 2u);
  EXPECT_TRUE(l.verificada()) << l.motivoTexto;
}

TEST(LectorGeneral, ElLectorClasicoSigueLeyendoSuFormato) {
  const std::string t =
      "11/05/26  COMPRA 1   100,00\n12/05/26  COMPRA 2   50,00\n        TOTAL CONSUMOS  150,00\n";
  auto l = leerResumen(t, "2026-06-30");
  EXPECT_EQ(l.lector, "clasico");
  EXPECT_TRUE(l.verificada());
}

}  // namespace
}  // namespace cofrelia::importacion
