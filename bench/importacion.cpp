// The statement reader on statements of 125, 250 and 500 KB, and the
// anonymiser on 300 KB, 600 KB and 1.2 MB of adversarial text (the user waits
// for both on one thread): three sizes each, so a step that grows faster than
// the text shows as a rising time per byte.
#include <benchmark/benchmark.h>

#include "app/import/anonimizador.h"
#include "app/import/parser_resumen.h"
#include "bench/generador/textos_resumen.h"

namespace {

using namespace cofrelia;

void BM_extraerResumen(benchmark::State& st) {
  const std::string texto = bench::resumenLargo(static_cast<std::size_t>(st.range(0)) * 1024);
  std::string confianza;
  for (auto _ : st) {
    auto r = importacion::extraerResumen(texto, "2026-06-30");
    confianza = r.validacion.confianza;
    benchmark::DoNotOptimize(r);
  }
  st.SetLabel("confianza " + confianza);
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * texto.size()));
}
// Three sizes: the time per byte should stay flat (no quadratic step).
BENCHMARK(BM_extraerResumen)->Arg(125)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_anonimizarTexto(benchmark::State& st) {
  const std::string texto = bench::textoAdversario(static_cast<std::size_t>(st.range(0)) * 1024);
  for (auto _ : st) {
    auto r = importacion::anonimizarTexto(texto);
    benchmark::DoNotOptimize(r);
  }
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * texto.size()));
}
BENCHMARK(BM_anonimizarTexto)->Arg(300)->Arg(600)->Arg(1200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
