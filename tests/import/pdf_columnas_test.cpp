// End to end with PDFs whose text layer holds no blank between columns
// (each row one text-showing array, its pieces set apart by moves only):
// both PDF readers rebuild the columns from the characters' positions, and
// the statement verifies.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/import/lectura_resumen.h"
#include "comun/plataforma_guion.h"
#include "host/pdf_comando.h"
#include "tests/host/pdf_generador.h"

namespace cofrelia::importacion {
namespace {

using pruebas::LineaPdf;
using pruebas::PaginaPdf;

// A row drawn as one array: date, merchant, voucher, installment, amount.
LineaPdf fila(int y, std::vector<std::pair<int, std::string>> tramos) {
  LineaPdf l;
  l.x = 60;
  l.y = y;
  l.tramos = std::move(tramos);
  return l;
}

PaginaPdf resumenPegado() {
  PaginaPdf p;
  p.lineas = {{60, 790, "TARJETA DE CREDITO  RESUMEN"},
              {60, 775, "Cierre: 27 May 26   Vencimiento: 09 Jun 26"},
              fila(740, {{0, "03/05/26"}, {1500, "CARREFOUR"}, {6000, "0712345"}, {2500, "78.901,23"}}),
              fila(725, {{0, "07/05/26"}, {1500, "FRAVEGA"}, {7000, "C.05/06"}, {2500, "12.345,67"}}),
              fila(710, {{0, "09/05/26"}, {1500, "MERPAGO*KIOSCO"}, {2000, "00412"}, {1200, "U$S"}, {300, "12,99"}}),
              fila(690, {{0, "TOTAL"}, {600, "A"}, {600, "PAGAR"}, {12000, "91.246,90"}, {800, "U$S"}, {300, "12,99"}})};
  return p;
}

// The amounts column drawn first, each voucher touching its amount's left:
// in the order of the stream the rows come apart; only positions put them
// back.
PaginaPdf resumenDesordenado() {
  PaginaPdf p;
  p.lineas = {{430, 740, "45.210,33"}, {430, 725, "-5.000,00"}, {430, 710, "U$S 22,51"},
              {60, 790, "VISA  TARJETA DE CREDITO"},
              {60, 775, "CIERRE 28 Abr 25   VENCIMIENTO 12 May 25"},
              {60, 740, "14-Apr-25  SUPERMERCADO DIA"}, {60, 725, "16-Apr-25  DEVOLUCION ZARA"},
              {60, 710, "20-Apr-25  AMAZON PRIME"},
              {60, 690, "SALDO ACTUAL"}, {430, 690, "$ 40.210,33"}, {500, 690, "U$S 22,51"}};
  return p;
}

std::string texto(const Resultado& r, const char* campo) {
  const auto* v = r.valor.as_object().if_contains(campo);
  return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

// The statement through the host's command (the robust reader when asked)
// and the reading.
LecturaResumen leerPdf(const PaginaPdf& pagina, bool robusto, std::string* columnas) {
  pruebas::DirTemporal dir;
  pruebas::PlataformaGuion plataforma(dir.ruta());
  const auto ruta = dir.ruta() / "resumen.pdf";
  pruebas::escribirArchivo(ruta, pruebas::generarPdf({pagina}));
  plataforma.elecciones.push_back(host::Eleccion::de(ruta));
  if (robusto) setenv("COFRELIA_PDF_PRUEBA", "fallar", 1);
  host::OpcionesPdf opciones;
  opciones.programa = COFRELIA_PDF_HIJO;
  auto pdf = host::elegirYExtraerPdf(plataforma, opciones);
  unsetenv("COFRELIA_PDF_PRUEBA");
  EXPECT_TRUE(pdf.ok) << pdf.error;
  if (!pdf.ok) return {};
  *columnas = texto(pdf, "columnas");
  return leerResumen(texto(pdf, "texto"), "2026-06-15", *columnas);
}

TEST(ResumenPdfPegado, AmbosLectoresSeparanLasColumnas) {
  for (bool robusto : {false, true}) {
    const char* lector = robusto ? "robusto" : "rápido";
    std::string columnas;
    auto l = leerPdf(resumenPegado(), robusto, &columnas);
    ASSERT_FALSE(columnas.empty()) << lector;
    EXPECT_TRUE(l.verificada()) << lector << ": " << l.motivoTexto << "\n" << columnas;
    ASSERT_EQ(l.resultado.consumos.size(), 2u) << columnas;
    EXPECT_EQ(l.resultado.consumos[0].centavos, 7890123);
    EXPECT_EQ(l.resultado.consumos[1].cuota, (Cuota{5, 6}));
    ASSERT_EQ(l.resultado.consumosUSD.size(), 1u);
    EXPECT_EQ(l.resultado.consumosUSD[0].centavos, 1299);
  }
}

TEST(ResumenPdfPegado, ColumnasDibujadasFueraDeOrden) {
  for (bool robusto : {false, true}) {
    const char* lector = robusto ? "robusto" : "rápido";
    std::string columnas;
    auto l = leerPdf(resumenDesordenado(), robusto, &columnas);
    EXPECT_TRUE(l.verificada()) << lector << ": " << l.motivoTexto << "\n" << columnas;
    ASSERT_EQ(l.resultado.consumos.size(), 2u) << columnas;
    EXPECT_EQ(l.resultado.consumos[0].fecha, "2025-04-14");
    EXPECT_EQ(l.resultado.consumos[1].signo, -1);
    ASSERT_EQ(l.resultado.consumosUSD.size(), 1u);
    EXPECT_EQ(l.resultado.consumosUSD[0].concepto, "AMAZON PRIME");
  }
}

// A voucher whose last digits touch the amount: several splits; the one that
// reconciles is shown, and the reading does not verify.
TEST(ResumenPdfPegado, CorridaPegadaNoVerifica) {
  PaginaPdf p;
  p.lineas = {{60, 760, "03/05/26  CARREFOUR  071234578.901,23"}, {60, 740, "TOTAL A PAGAR  78.901,23"}};
  std::string columnas;
  auto l = leerPdf(p, false, &columnas);
  EXPECT_FALSE(l.verificada());
  ASSERT_EQ(l.resultado.consumos.size(), 1u) << columnas;
  EXPECT_EQ(l.resultado.consumos[0].centavos, 7890123);
  EXPECT_EQ(l.resultado.validacion.motivo, "corte-ambiguo");
}

}  // namespace
}  // namespace cofrelia::importacion
