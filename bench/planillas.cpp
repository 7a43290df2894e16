// Workbook export and import on generated households of 4 and 40 thousand
// movements: the export (the writer; the host takes its bytes as they are),
// its peak resident memory over the document already in memory, and the
// import of that export (read, parse, check, apply to a copy, serialise for
// the save), as a replace into an empty document and as a merge where every
// movement is a duplicate.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <map>

#include "app/exchange/exportar_excel.h"
#include "app/exchange/importar_excel.h"
#include "app/exchange/xlsx_lector.h"
#include "app/model/serializacion.h"
#include "bench/generador/generador.h"

using namespace cofrelia;
namespace json = boost::json;

namespace {

constexpr std::int64_t kAhora = 1'781'500'000'000;

const json::object& hogar(int movimientos) {
  static std::map<int, json::object> cache;
  auto& d = cache[movimientos];
  if (d.empty()) d = generador::generarDocumento(10, movimientos, 42);
  return d;
}

const std::string& libro(int movimientos) {
  static std::map<int, std::string> cache;
  auto& b = cache[movimientos];
  if (b.empty()) b = intercambio::libroExportacion(hogar(movimientos), kAhora);
  return b;
}

long picoKb() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return r.ru_maxrss;
}

void BM_Exportar(benchmark::State& st) {
  const auto& d = hogar(static_cast<int>(st.range(0)));
  const long antes = picoKb();
  long escritor = -1;
  std::size_t tam = 0;
  for (auto _ : st) {
    std::string b = intercambio::libroExportacion(d, kAhora);
    if (escritor < 0) escritor = picoKb() - antes;
    tam = b.size();
    benchmark::DoNotOptimize(b);
  }
  st.counters["bytes"] = static_cast<double>(tam);
  st.counters["pico_escritor_MB"] = static_cast<double>(escritor) / 1024.0;
}

void importar(benchmark::State& st, bool merge) {
  const int n = static_cast<int>(st.range(0));
  const std::string& bytes = libro(n);
  const json::object base = merge ? hogar(n) : json::object{};
  int movimientos = 0;
  for (auto _ : st) {
    intercambio::LectorXlsx l(bytes);
    auto datos = intercambio::parsearExcelImport(l);
    const auto v = intercambio::validarImportExcel(
        datos, base, merge ? intercambio::ModoImport::complementar : intercambio::ModoImport::reemplazar);
    benchmark::DoNotOptimize(v);
    json::object copia = base;
    intercambio::ContextoImport ctx;
    ctx.ahoraMs = kAhora;
    ctx.hoy = "2026-06-15";
    if (merge) intercambio::aplicarImportExcelMerge(copia, datos, ctx);
    else intercambio::aplicarImportExcel(copia, datos, ctx);
    std::string texto = modelo::serializarCompacto(copia);
    movimientos = static_cast<int>(copia["movimientos"].as_array().size());
    benchmark::DoNotOptimize(texto);
  }
  st.counters["movimientos"] = movimientos;
}

void BM_ImportarReemplazo(benchmark::State& st) { importar(st, false); }
void BM_ImportarComplementoDuplicados(benchmark::State& st) { importar(st, true); }

}  // namespace

BENCHMARK(BM_Exportar)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportarReemplazo)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportarComplementoDuplicados)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
