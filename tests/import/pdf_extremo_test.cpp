// End to end: a statement PDF made here goes through the host's PDF command
// (dialog answer, real reader child process) and the built-in reader, and
// comes out verified with exact figures.
#include <gtest/gtest.h>

#include "app/import/parser_resumen.h"
#include "comun/plataforma_guion.h"
#include "host/pdf_comando.h"
#include "tests/host/pdf_generador.h"

namespace cofrelia::importacion {
namespace {

using pruebas::LineaPdf;
using pruebas::PaginaPdf;

TEST(ResumenPdf, DelArchivoAlVeredictoAlta) {
  pruebas::DirTemporal dir;
  pruebas::PlataformaGuion plataforma(dir.ruta());
  // Amounts are drawn before their descriptions, as bank PDFs often do.
  PaginaPdf p1, p2;
  p1.lineas = {{420, 760, "60.000,00"},
               {72, 790, "VISA                         RESUMEN DE CUENTA"},
               {72, 775, "CIERRE ACTUAL 28 May 26     VENCIMIENTO ACTUAL 09 Jun 26"},
               {72, 760, "SALDO ACTUAL $"},
               {420, 720, "20.000,00"}, {420, 705, "10.000,00"}, {420, 690, "25.000,00"},
               {72, 720, "26 May 03   000101*  CARREFOUR HIPER"},
               {72, 705, "26 May 07   000102*  SHELL BOX C.02/03"},
               {72, 690, "26 May 10   000201*  ZARA ALTO PALERMO"}};
  p2.lineas = {{420, 760, "5.000,00"}, {72, 760, "26 May 15   000202*  RAPPI"},
               {420, 740, "60.000,00"}, {150, 740, "TOTAL CONSUMOS DEL PERIODO"}};
  const auto ruta = dir.ruta() / "resumen-visa.pdf";
  pruebas::escribirArchivo(ruta, pruebas::generarPdf({p1, p2}));
  plataforma.elecciones.push_back(host::Eleccion::de(ruta));

  host::OpcionesPdf opciones;
  opciones.programa = COFRELIA_PDF_HIJO;
  auto pdf = host::elegirYExtraerPdf(plataforma, opciones);
  ASSERT_TRUE(pdf.ok) << pdf.error;
  EXPECT_EQ(pdf.valor.at("nombre").as_string(), "resumen-visa.pdf");

  auto r = extraerResumen(std::string(pdf.valor.at("texto").as_string()), "2026-06-15");
  ASSERT_EQ(r.consumos.size(), 4u) << pdf.valor.at("texto").as_string();
  EXPECT_EQ(r.consumos[1].fecha, "2026-05-07");
  EXPECT_EQ(r.consumos[1].concepto, "SHELL BOX");
  EXPECT_EQ(r.consumos[1].cuota, (Cuota{2, 3}));
  EXPECT_EQ(r.validacion.suma, 6000000);
  EXPECT_EQ(r.validacion.totalImpreso, 6000000);
  EXPECT_EQ(r.validacion.confianza, "alta");
  EXPECT_EQ(r.obligacion.total, 6000000);
  EXPECT_EQ(r.obligacion.cierre, "2026-05-28");
  EXPECT_EQ(r.obligacion.vencimiento, "2026-06-09");
}

}  // namespace
}  // namespace cofrelia::importacion
