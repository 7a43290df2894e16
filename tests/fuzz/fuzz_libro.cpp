// A workbook on arbitrary bytes: the reader alone (zip, workbook, shared
// strings, styles, every sheet), then the import as the user runs it in both
// modes over a small household. Properties: no crash or hang, memory within
// the run's limit, every refusal an ErrorPlanilla, and the document the
// import saves loads again into the same document.
#include <cstdint>
#include <string>

#include "app/exchange/importar_excel.h"
#include "app/exchange/xlsx_lector.h"
#include "hogar_en_memoria.h"

using namespace cofrelia;

namespace {

constexpr const char* kHogar =
    R"({"version":1,"onboardingVisto":true,"modeloVigente":"macro","migracionV063":true,"mesActivo":"2026-06",)"
    R"("monedas":[{"id":"ars","codigo":"ARS","nombre":"Peso","base":true,"cotizacionVsBase":1},)"
    R"({"id":"usd","codigo":"USD","nombre":"Dólar","cotizacionVsBase":1000}],)"
    R"("titulares":[{"id":"m1","nombre":"Ana","color":"#5C77A8"}],)"
    R"("cuentas":[{"id":"b","type":"cuenta","name":"Banco","saldoDeclarado":100},)"
    R"({"id":"v","type":"tarjeta","name":"Visa","cierre":20,"venc":5}],)"
    R"("movimientos":[{"id":"a","fecha":"2026-06-01","mes":"2026-06","tipo":"Gasto","concepto":"Pan","monto":10,)"
    R"("cuenta":"Banco","categoria":"Comida","estado":"Pagado","titular":"Ana"}]})";

void leerTodo(std::string_view bytes) {
  try {
    intercambio::LectorXlsx lector(bytes);
    lector.fecha1904();
    for (std::size_t i = 0; i < lector.hojas().size(); ++i) {
      try {
        auto hoja = lector.hoja(i);
        for (const auto& f : hoja.filas) {
          int col = -1;
          for (const auto& c : f.celdas) {
            fuzz::exigir(c.col > col, "celdas en orden de columna");
            col = c.col;
          }
        }
      } catch (const intercambio::ErrorPlanilla&) {
      }
    }
    lector.parte("xl/styles.xml");
  } catch (const intercambio::ErrorPlanilla&) {
  }
}

void importar(const std::string& bytes, intercambio::ModoImport modo) {
  fuzz::Hogar h(kHogar);
  h.app.cargar();
  h.host.libro = bytes;
  fuzz::exigirReemplazoQueCarga(h, [&] { return intercambio::procesarImportExcel(h.app, modo); },
                                "una planilla rechazada no cambia los datos", "lo importado carga");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::callarRegistro();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  const std::string bytes(reinterpret_cast<const char*>(datos), n);
  leerTodo(bytes);
  importar(bytes, intercambio::ModoImport::complementar);
  importar(bytes, intercambio::ModoImport::reemplazar);
  return 0;
}
