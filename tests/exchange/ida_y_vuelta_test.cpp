// Export → replace import into a fresh document → export gives the same
// cells; merging the export back skips every movement and changes nothing;
// after the import each fixed chain is offered once.
#include <gtest/gtest.h>

#include "app/engines/cadenas.h"
#include "app/exchange/exportar_excel.h"
#include "app/exchange/importar_excel.h"
#include "app/exchange/xlsx_lector.h"
#include "app/model/documento.h"
#include "bench/generador/generador.h"
#include "entorno_planillas.h"

namespace cofrelia::pruebas {
namespace {

using intercambio::LectorXlsx;

// Exports a generated household, imports that workbook into a second, empty application, exports
// again and demands the same cells. The first workbook is then merged back into its own source,
// where it must add nothing. celdas makes this comparison possible by turning a workbook into
// texts by sheet, row and column, twenty columns per row, with a missing cell read as "". After
// each import the last saved text is loaded again, so the checks see what was stored and not just
// what stayed in memory.
std::vector<std::vector<std::vector<std::string>>> celdas(const std::string& bytes) {
  LectorXlsx l(bytes);
  std::vector<std::vector<std::vector<std::string>>> r;
  for (std::size_t i = 0; i < l.hojas().size(); ++i) r.push_back(filasTexto(l.hoja(i), 20));
  return r;
}

class IdaYVuelta : public EntornoPlanillas {};

TEST_F(IdaYVuelta, ElHogarGeneradoVuelveIgual) {
  json::object hogar = generador::generarDocumento(10, 4000, 7);
  generador::agregarTransferencias(hogar, 10, 7);
  host.archivo = json::serialize(hogar);
  app.cargar();
  const std::string primera = intercambio::libroExportacion(app.datos(), reloj.ahoraMs());

  // Replace import into a fresh document.
  HostPlanillas host2;
  // The second application has its own host and dialogs, so nothing can leak from the first; the
  // fixed clock is shared so that both exports use the same time.
  DialogosGuion dialogos2;
  modelo::Aplicacion nueva{host2, dialogos2, reloj};
  nueva.cargar();
  host2.excelElegido = primera;
  // Queued before the import runs, because the preview asks its question inside the call.
  dialogos2.responder(true);
  ASSERT_TRUE(intercambio::procesarImportExcel(nueva, intercambio::ModoImport::reemplazar))
      << (dialogos2.preguntas.empty() ? "" : dialogos2.preguntas.back().texto);
  host2.archivo = host2.guardados.back();
  nueva.cargar();
  const std::string segunda = intercambio::libroExportacion(nueva.datos(), reloj.ahoraMs());
  const auto a = celdas(primera), b = celdas(segunda);
  // The sizes are asserted first, since the loops index both workbooks with the positions of the
  // first.
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t h = 0; h < a.size(); ++h) {
    ASSERT_EQ(a[h].size(), b[h].size()) << "hoja " << h;
    for (std::size_t f = 0; f < a[h].size(); ++f) ASSERT_EQ(a[h][f], b[h][f]) << "hoja " << h << " fila " << f;
  }

  // The transfers and the rate history came back as they were.
  const auto transferencias = [](const json::object& d) {
    // Each transfer becomes one text, "cuenta>cuentaDestino montoDestino tc", so comparing the
    // lists checks the fields and their order together.
    std::vector<std::string> r;
    for (const auto& v : modelo::lista(d, "movimientos"))
      if (modelo::texto(v.as_object(), "tipo") == "Transferencia")
        r.push_back(std::string(modelo::texto(v.as_object(), "cuenta")) + ">" +
                    std::string(modelo::texto(v.as_object(), "cuentaDestino")) + " " +
                    std::to_string(modelo::num(v.as_object(), "montoDestino")) + " " +
                    std::to_string(modelo::num(v.as_object(), "tc")));
    return r;
  };
  // Keeps the next comparison meaningful: two empty lists would also be equal.
  EXPECT_GT(transferencias(app.datos()).size(), 120u);
  EXPECT_EQ(transferencias(nueva.datos()), transferencias(app.datos()));
  const auto historial = [](const json::object& d) {
    for (const auto& m : modelo::lista(d, "monedas"))
      if (modelo::texto(m.as_object(), "codigo") == "USD") {
        std::string r;
        for (const auto& p : modelo::lista(m.as_object(), "historialCotizaciones"))
          r += std::string(modelo::texto(p.as_object(), "fecha")) + " " +
               std::to_string(modelo::num(p.as_object(), "cotizacion")) + ";";
        return r;
      }
    // A document without USD gives an empty text, which the check right after rejects before the
    // two histories are compared.
    return std::string();
  };
  EXPECT_FALSE(historial(app.datos()).empty());
  EXPECT_EQ(historial(nueva.datos()), historial(app.datos()));

  // Each fixed chain is offered once by the checklist, as in the source.
  const auto mes = std::string(nueva.mesActivo());
  // Makes sure that the cell comparison above covered a large set of movements.
  ASSERT_GT(a[0].size(), 3000u);
  EXPECT_GT(motores::fijosVigentes(nueva.datos()).size(), 0u);
  EXPECT_EQ(motores::fijosVigentes(nueva.datos()).size(), motores::fijosVigentes(app.datos()).size());
  EXPECT_EQ(motores::fijosPendientesPara(nueva.datos(), mes).size(),
            motores::fijosPendientesPara(app.datos(), mes).size());

  // Merging it back skips every movement and changes nothing.
  host.excelElegido = primera;
  dialogos.responder(true);
  // Keeps the state before the merge, so that the number of movements can be compared after the
  // application has been reloaded.
  const std::string antes = json::serialize(app.datos());
  ASSERT_TRUE(intercambio::procesarImportExcel(app, intercambio::ModoImport::complementar))
      << (dialogos.preguntas.empty() ? "" : dialogos.preguntas.back().texto);
  host.archivo = host.guardados.back();
  app.cargar();
  EXPECT_EQ(celdas(intercambio::libroExportacion(app.datos(), reloj.ahoraMs())), a);
  EXPECT_EQ(modelo::lista(app.datos(), "movimientos").size(), modelo::lista(json::parse(antes).as_object(), "movimientos").size());
}

}  // namespace
}  // namespace cofrelia::pruebas
