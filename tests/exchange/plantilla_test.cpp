// The onboarding template read back: sheets, headers, samples, notes, lists
// (literal, from another sheet, dependent) and a replace import of it.
#include <gtest/gtest.h>

#include "app/exchange/importar_excel.h"
#include "app/exchange/plantilla_onboarding.h"
#include "app/exchange/xlsx_lector.h"
#include "entorno_planillas.h"

namespace cofrelia::pruebas {
namespace {

using intercambio::LectorXlsx;

// Checks the template twice over: through the reader for what a user would see, and in the raw XML
// for lists, notes and styles.
TEST(Plantilla, HojasEncabezadosMuestrasNotasYListas) {
  const std::string bytes = intercambio::libroPlantilla();
  LectorXlsx l(bytes);
  EXPECT_EQ(l.hojas(), (std::vector<std::string>{"Instrucciones", "Miembros", "Cuentas", "Categorías", "Subcategorías",
                                                 "Bienes", "Movimientos", "Presupuestos", "Deudas", "Proyectos"}));
  // Sheets are counted from 0 here, so 2 is "Cuentas", while the part names below count from 1 and
  // the same sheet is sheet3.xml.
  const auto cuentas = filasTexto(l.hoja(2), 8);
  EXPECT_EQ(cuentas[0], (std::vector<std::string>{"Nombre para mostrar", "Institución", "Tipo", "Titular", "Moneda",
                                                  "Saldo hoy", "Día cierre", "Día venc."}));
  // Row 0 is the header, so this is the fourth sample. A card has its two days filled in and its
  // balance left blank.
  EXPECT_EQ(cuentas[4], (std::vector<std::string>{"Visa de Juan", "Banco Galicia", "Tarjeta de crédito", "Yo", "ARS", "",
                                                  "25", "5"}));
  const auto movs = filasTexto(l.hoja(6), 10);
  // The header and three samples, the same three movements that the replace import further down
  // must load.
  EXPECT_EQ(movs.size(), 4u);
  EXPECT_EQ(movs[3][6], "Auto");
  const auto instr = filasTexto(l.hoja(0), 1);
  EXPECT_EQ(instr[0][0], "Cómo usar esta plantilla");
  EXPECT_EQ(instr[1][0], "Antes de empezar");
  EXPECT_EQ(instr.back()[0], "•  Todo se procesa en tu computadora. Nada se sube a internet.");

  const std::string hojaCuentas = l.parte("xl/worksheets/sheet3.xml");
  EXPECT_NE(hojaCuentas.find("<formula1>\"Banco,Billetera,Efectivo,Tarjeta de crédito\"</formula1>"), std::string::npos);
  // The members come from another sheet, so names typed there become choices here. The range
  // starts at row 2 to leave out the header.
  EXPECT_NE(hojaCuentas.find("<formula1>'Miembros'!$A$2:$A$200</formula1>"), std::string::npos);
  EXPECT_NE(hojaCuentas.find("errorTitle=\"Elige de la lista\""), std::string::npos);
  EXPECT_NE(hojaCuentas.find("sqref=\"C2:C200\""), std::string::npos);
  const std::string hojaMovs = l.parte("xl/worksheets/sheet7.xml");
  // MATCH finds the first row of the category in E2, and COUNTIF gives the height of the list. If
  // that category fills rows 4 and 5, MATCH returns 3, OFFSET goes from B1 to B4, and the height
  // is 2. This works only while the rows of one category stay together.
  const auto dep = hojaMovs.find("OFFSET('Subcategorías'!$B$1,MATCH($E2,'Subcategorías'!$A$2:$A$200,0),0,"
                                 "COUNTIF('Subcategorías'!$A$2:$A$200,$E2),1)");
  ASSERT_NE(dep, std::string::npos);
  // The dependent list has no alert.
  const auto inicio = hojaMovs.rfind("<dataValidation ", dep);
  // The text between the opening tag and the formula contains the attributes of this list alone,
  // so an alert on a neighbouring list cannot confuse the check.
  EXPECT_EQ(hojaMovs.substr(inicio, dep - inicio).find("showErrorMessage"), std::string::npos);
  // The note is looked for in ten numbered parts, one for each possible sheet, so the test does
  // not depend on the number its part was given.
  bool notaCuentas = false;
  for (int i = 1; i <= 10; ++i)
    notaCuentas |= l.parte("xl/comments" + std::to_string(i) + ".xml").find("Caja de ahorro de Juan") != std::string::npos;
  EXPECT_TRUE(notaCuentas);
  const std::string estilos = l.parte("xl/styles.xml");
  EXPECT_NE(estilos.find("FFBB5E3C"), std::string::npos);
  EXPECT_NE(estilos.find("FFFBF6EA"), std::string::npos);
  EXPECT_NE(estilos.find("<bottom style=\"medium\"><color rgb=\"FF2A2520\"/>"), std::string::npos);
}

// Adds nothing to the shared setup; it gives these tests a suite name of their own, which TEST_F
// takes from the class.
class PlantillaImport : public EntornoPlanillas {};

TEST_F(PlantillaImport, ReemplazarCargaLasMuestras) {
  // Starting without records means that the counts below can only come from the template.
  cargar("");
  host.excelElegido = intercambio::libroPlantilla();
  dialogos.responder(true);
  ASSERT_TRUE(intercambio::iniciarImportExcelOnboarding(app));
  EXPECT_TRUE(dialogos.preguntas[0].texto.starts_with("Detecté un archivo tipo plantilla (planilla.xlsx). Voy a cargar:"));
  const auto& d = app.datos();
  EXPECT_EQ(modelo::lista(d, "titulares").size(), 2u);
  EXPECT_EQ(modelo::lista(d, "cuentas").size(), 4u);
  EXPECT_EQ(modelo::lista(d, "movimientos").size(), 3u);
  EXPECT_EQ(modelo::lista(d, "deudas").size(), 1u);
  // The sample rate has to survive as a number after passing through workbook, parser and stored
  // data.
  EXPECT_EQ(modelo::num(modelo::lista(d, "deudas")[0].as_object(), "tea"), 75);
  EXPECT_EQ(modelo::lista(d, "activos").size(), 2u);
  // Budgets are stored as an object with the month as key, not as a list like the others.
  EXPECT_TRUE(d.at("presupuestos").as_object().contains("2026-06"));
}

TEST_F(PlantillaImport, GuardarYOfrecerLaCarpeta) {
  cargar("");
  // The yes answers the question about opening the folder, asked only after the template has been
  // written.
  dialogos.responder(true);
  ASSERT_TRUE(intercambio::generarPlantillaOnboarding(app));
  EXPECT_EQ(host.escritos.count("Exportaciones/plantilla-cofrelia.xlsx"), 1u);
  EXPECT_EQ(dialogos.preguntas[0].titulo, "✓ Plantilla guardada");
  EXPECT_EQ(dialogos.preguntas[0].texto,
            "Guardé la plantilla en:\n\n/datos/Exportaciones/plantilla-cofrelia.xlsx\n\nLlenala y volvé a \"Importar "
            "de Excel\". ¿Abro la carpeta?");
  EXPECT_EQ(host.abiertas, (std::vector<std::string>{"/datos/Exportaciones/plantilla-cofrelia.xlsx"}));
  // Set after the first run, so the same call is seen succeeding and then failing. The failure is
  // told in a notice carrying the host's reason.
  host.errorBytes = "No se pudo guardar el archivo: x";
  EXPECT_FALSE(intercambio::generarPlantillaOnboarding(app));
  EXPECT_EQ(dialogos.avisos.back(), "Error al generar la plantilla: No se pudo guardar el archivo: x");
}

}  // namespace
}  // namespace cofrelia::pruebas
