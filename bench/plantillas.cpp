// What the user waits for in a template import on the generated household
// (40,000 stored movements): reading a 500 KB statement with a bank
// template; the preview's view model for 2,000 rows, serialised as it
// crosses the bridge (the draw itself is timed in Chromium by
// bench/preview_importar.mjs); and loading 2,000 ticked rows, saved, with
// the installment check and the learned rules. The baseline is the bare
// save of the same document.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/import/importacion_pdf.h"
#include "app/import/lector_plantilla.h"
#include "app/model/aplicacion.h"
#include "app/ui/importar/vm_importar.h"
#include "bench/generador/dobles.h"

using namespace cofrelia;
namespace json = boost::json;

namespace {

constexpr int MOVIMIENTOS = 40'000;
constexpr int EN_CUOTAS = 2'000;
constexpr int FILAS = 2'000;
const std::string MES = "2026-06";

// Parsed once, on the first call, from three adjacent literals that form a single JSON text; later
// calls return the same object, so repeated reads don't pay for the parse again.
const json::value& plantilla() {
  static const json::value p = json::parse(
      R"({"currency_detected":"ARS","transaction_table_schema":{"table_title_examples":["DETALLE DE CONSUMOS"],)"
      R"("date_column_patterns":["DD/MM/YYYY","DD MMM"],"amount_column_patterns":["1.234,56"],)"
      R"("negative_amount_patterns":["CR"]}})");
  return p;
}

// Builds the same text for a given size in every run, because the generator starts from a fixed
// seed. The result stays below `bytes`: the loop stops while 120 bytes are still free, enough for
// one more row (under 60 bytes) and the closing total.
std::string textoConPlantilla(std::size_t bytes) {
  static const char* kComercios[] = {"SUPERMERCADO DIA", "FARMACITY", "YPF FULL", "MERCADOLIBRE", "NETFLIX.COM",
                                     "COTO SUC 45", "RAPPI", "FRAVEGA", "CLARO", "PEDIDOSYA"};
  std::string t = "BANCO EJEMPLO  RESUMEN DE TARJETA\nCIERRE 28/05/2026\nDETALLE DE CONSUMOS\n";
  std::uint32_t s = 12345;
  for (int i = 0; t.size() + 120 < bytes; ++i) {
    // Unsigned arithmetic wraps at 32 bits by definition. The low bits of such a generator repeat
    // quickly, so the amount is taken from bit 8 upwards.
    s = s * 1103515245u + 12345u;
    char linea[160];
    // An amount in cents, from 1000 (10,00) to 9000999 (90.009,99).
    unsigned c = 1000 + (s >> 8) % 9000000;
    // One row in nine has only a day and no thousands dot: with i = 4 and c = 1234567 it reads "05
    // NETFLIX.COM 12345,67".
    if (i % 9 == 4) {
      std::snprintf(linea, sizeof linea, "%02d    %s %u,%02u\n", 1 + i % 28, kComercios[i % 10], c / 100, c % 100);
    } else {
      // The amount is cut into thousands, units and cents: c = 1234567 gives 12, 345 and 67,
      // printed "12.345,67". Row 0 carries both the installment mark and the trailing CR.
      std::snprintf(linea, sizeof linea, "%02d/05/2026 %06d * %s%s %u.%03u,%02u%s\n", 1 + i % 28, 400000 + i,
                    kComercios[i % 10], i % 5 == 0 ? " C.03/06" : "", c / 100000, (c / 100) % 1000, c % 100,
                    i % 23 == 0 ? " CR" : "");
    }
    t += linea;
  }
  return t + "TOTAL A PAGAR 999.999,99\n";
}

void BM_parsearConPlantilla(benchmark::State& st) {
  // The argument is in KB, so 500 asks for up to 512,000 bytes. The text is built before the loop
  // and stays out of the timing.
  const std::string texto = textoConPlantilla(static_cast<std::size_t>(st.range(0)) * 1024);
  std::size_t filas = 0;
  for (auto _ : st) {
    auto r = importacion::parsearConPlantilla(texto, plantilla(), "ARS", "2026-06-15");
    filas = r.movimientos.size();
    benchmark::DoNotOptimize(r);
  }
  st.counters["filas"] = static_cast<double>(filas);
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * texto.size()));
}
BENCHMARK(BM_parsearConPlantilla)->Arg(125)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);

// One application shared by the benchmarks below, built on first use. Whatever one of them changes
// is seen by the next, so a benchmark that alters the document has to put it back.
generador::AplicacionEnMemoria& entorno() {
  static generador::AplicacionEnMemoria e(generador::documentoConCuotas(MOVIMIENTOS, EN_CUOTAS, MES));
  return e;
}

// 2,000 rows as the template reader leaves them: a tenth in installments,
// some in dollars, descriptions that the generated rules partly match.
std::vector<importacion::MovParseado> filasPreview() {
  auto r = importacion::parsearConPlantilla(textoConPlantilla(400 * 1024), plantilla(), "ARS", "2026-06-15");
  // 400 KB of text holds well over 2,000 rows, so this normally cuts the list; if the reader
  // returned fewer, resize would pad it with default rows.
  r.movimientos.resize(FILAS);
  for (std::size_t i = 0; i < r.movimientos.size(); ++i) {
    auto& m = r.movimientos[i];
    m.concepto += " " + std::to_string(i);  // no two alike: every row is written
    // Rows 0, 17, 34 and so on up to 1989: 118 of the 2,000.
    if (i % 17 == 0) {
      m.moneda = "USD";
      m.monto = 19.99;
    }
  }
  return r.movimientos;
}

// Fills the import state directly, in place of reading a file. Duplicates are marked against the
// document the application holds at that moment, so any change of document must come before this
// call.
void prepararPreview(modelo::Aplicacion& app, const std::vector<importacion::MovParseado>& filas) {
  auto& e = importacion::estadoImportacionPdf(app);
  e.bancoActivoId = "bnc-1";
  e.movs = importacion::_marcarDuplicados(filas, app.datos());
  e.obligacion.reset();
  e.hayPreview = true;
}

void BM_vistaPreview2000(benchmark::State& st) {
  auto& app = *entorno().app;
  prepararPreview(app, filasPreview());
  std::size_t bytes = 0;
  for (auto _ : st) {
    std::string t = json::serialize(ui::vistaImportar(app));
    bytes = t.size();
    benchmark::DoNotOptimize(t);
  }
  st.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_vistaPreview2000)->Unit(benchmark::kMillisecond);

void BM_importar2000Guardado(benchmark::State& st) {
  auto& app = *entorno().app;
  // A copy, not a reference: the import changes the application's document, and each round starts
  // again from this one.
  const json::object original = app.datos();
  const auto filas = filasPreview();
  std::size_t escritos = 0;
  for (auto _ : st) {
    // Restoring the document and building the edited rows are not timed. Without the restore, a
    // round would find the previous round's rows already stored.
    st.PauseTiming();
    app.reemplazarDatos(original);
    prepararPreview(app, filas);
    std::vector<importacion::FilaEditada> editadas;
    const auto& movs = importacion::estadoImportacionPdf(app).movs;
    for (std::size_t i = 0; i < movs.size(); ++i) {
      importacion::FilaEditada f;
      f.indice = i;
      f.marcada = true;
      f.fecha = movs[i].fecha;
      f.concepto = movs[i].concepto;
      // The amount goes in as text with two decimals, into one field only: a dollar row puts
      // "19.99" in montoExt, any other row fills montoBase.
      char monto[32];
      std::snprintf(monto, sizeof monto, "%.2f", movs[i].monto);
      (movs[i].moneda == "USD" ? f.montoExt : f.montoBase) = monto;
      f.tipo = "compra";
      f.categoria = "Comida";
      editadas.push_back(std::move(f));
    }
    // Counted after the restore, so the difference taken below is what this round alone added.
    std::size_t antes = app.datos().at("movimientos").as_array().size();
    st.ResumeTiming();
    importacion::importarMovsSeleccionados(app, editadas);
    st.PauseTiming();
    escritos = app.datos().at("movimientos").as_array().size() - antes;
    // The clock must be running again when the round ends, since the next one begins by pausing
    // it.
    st.ResumeTiming();
  }
  // Leaves the shared application with the document it had, so the bare save below works on the
  // same number of movements.
  app.reemplazarDatos(original);
  st.counters["escritos"] = static_cast<double>(escritos);
}
BENCHMARK(BM_importar2000Guardado)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_guardarSolo(benchmark::State& st) {
  auto& app = *entorno().app;
  for (auto _ : st) {
    app.tocar();
    benchmark::DoNotOptimize(app.guardar());
  }
}
BENCHMARK(BM_guardarSolo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
