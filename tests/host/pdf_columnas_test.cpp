// Lines rebuilt from character positions, and their frame from the reader
// child.
#include <gtest/gtest.h>

#include "host/pdf_columnas.h"
#include "host/pdf_marco.h"

namespace cofrelia::host {
namespace {

// Characters of `texto` from x on, each 5 units wide, on a line at y.
void escribir(std::vector<CaracterPdf>& cs, double x, double y, const std::string& texto) {
  for (char c : texto) {
    cs.push_back({std::string(1, c), x, y, x + 5, y + 10});
    x += 5;
  }
}

TEST(PdfColumnas, LineasPorAlturaYBlancosPorDistancia) {
  std::vector<CaracterPdf> cs;
  // Drawn out of order: the amounts first, the second row before the first.
  escribir(cs, 200, 30, "78.901,23");
  escribir(cs, 200, 10, "1.000,00");
  escribir(cs, 0, 30, "02/05");
  escribir(cs, 30, 30, "KIOSCO");
  escribir(cs, 160, 30, "0712");  // ends 180: 20 units, four characters, short of the amount
  escribir(cs, 0, 11, "01/05");   // a baseline a unit off is the same line
  escribir(cs, 27, 10, "CAFE");
  cs.push_back({" ", 60, 10, 65, 20});  // blanks drawn as characters are dropped
  EXPECT_EQ(lineasConColumnas(cs),
            "01/05 CAFE" + std::string(31, ' ') + "1.000,00\n" +
            "02/05 KIOSCO" + std::string(20, ' ') + "0712    78.901,23\n");
  EXPECT_EQ(lineasConColumnas({}), "");
}

TEST(PdfColumnas, MarcoConColumnas) {
  SalidaLector s = SalidaLector::texto("a b\n");
  s.columnas = "a    b\n";
  auto vuelta = desenmarcar(enmarcar(s));
  ASSERT_TRUE(vuelta);
  EXPECT_EQ(vuelta->contenido, "a b\n");
  EXPECT_EQ(vuelta->columnas, "a    b\n");
  // Without columns the frame is the one it always was.
  EXPECT_EQ(enmarcar(SalidaLector::texto("x")), "COFRELIA-PDF 1 texto 1\nx");
  for (std::string malo : {enmarcar(s) + "x", enmarcar(s).substr(0, enmarcar(s).size() - 1),
                           enmarcar(SalidaLector::fallo("m")) + "COFRELIA-PDF 1 columnas 1\nx",
                           enmarcar(SalidaLector::texto("x")) + "COFRELIA-PDF 1 texto 1\nx"})
    EXPECT_FALSE(desenmarcar(malo)) << malo;
}

}  // namespace
}  // namespace cofrelia::host
