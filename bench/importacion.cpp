// The statement reader on a 500 KB statement, and the anonymiser on 600 KB
// and 1.2 MB of adversarial text (the user waits for both on one thread).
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
BENCHMARK(BM_extraerResumen)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_anonimizarTexto(benchmark::State& st) {
  const std::string texto = bench::textoAdversario(static_cast<std::size_t>(st.range(0)) * 1024);
  for (auto _ : st) {
    auto r = importacion::anonimizarTexto(texto);
    benchmark::DoNotOptimize(r);
  }
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * texto.size()));
}
BENCHMARK(BM_anonimizarTexto)->Arg(600)->Arg(1200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
