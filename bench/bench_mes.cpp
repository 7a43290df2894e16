// The month model on a large household: 40,000 stored movements of which
// 2,000 are purchases in installments (on cards and plain accounts). "Frío"
// drops the month cache before every draw (the first draw after a change);
// "Cacheado" draws the same month again while nothing changed, as the views
// of one redraw do.
#include <benchmark/benchmark.h>

#include "app/engines/cadenas.h"
#include "app/engines/familia.h"
#include "app/engines/mes.h"
#include "app/model/aplicacion.h"
#include "app/model/fechas.h"
#include "bench/hogar.h"

using namespace cofrelia;

namespace {

using medicion::MES;

generador::AplicacionEnMemoria& entorno() { return medicion::hogar(); }

void BM_MesImputadoFrio(benchmark::State& estado) {
  auto& app = *entorno().app;
  std::size_t n = 0;
  for (auto _ : estado) {
    app.tocar();
    n = motores::movsImputadosDelMes(app, MES)->size();
    benchmark::DoNotOptimize(n);
  }
  estado.counters["movimientos_del_mes"] = static_cast<double>(n);
}
BENCHMARK(BM_MesImputadoFrio)->Unit(benchmark::kMillisecond);

void BM_MesImputadoCacheado(benchmark::State& estado) {
  auto& app = *entorno().app;
  app.tocar();
  motores::movsImputadosDelMes(app, MES);
  for (auto _ : estado) benchmark::DoNotOptimize(motores::movsImputadosDelMes(app, MES)->size());
}
BENCHMARK(BM_MesImputadoCacheado)->Unit(benchmark::kMicrosecond);

// What one redraw of the month asks: the list, the totals and the family split.
void BM_RedibujoMesFrio(benchmark::State& estado) {
  auto& app = *entorno().app;
  for (auto _ : estado) {
    app.tocar();
    benchmark::DoNotOptimize(motores::movsImputadosDelMes(app, MES)->size());
    benchmark::DoNotOptimize(motores::calcularTotalesMes(app, MES).salio);
    benchmark::DoNotOptimize(motores::resumenFamiliaMes(app, MES).size());
  }
}
BENCHMARK(BM_RedibujoMesFrio)->Unit(benchmark::kMillisecond);

void BM_RedibujoMesCacheado(benchmark::State& estado) {
  auto& app = *entorno().app;
  app.tocar();
  motores::movsImputadosDelMes(app, MES);
  for (auto _ : estado) {
    benchmark::DoNotOptimize(motores::movsImputadosDelMes(app, MES)->size());
    benchmark::DoNotOptimize(motores::calcularTotalesMes(app, MES).salio);
    benchmark::DoNotOptimize(motores::resumenFamiliaMes(app, MES).size());
  }
}
BENCHMARK(BM_RedibujoMesCacheado)->Unit(benchmark::kMillisecond);

// The twelve months of the year view after a change, then drawn again.
void BM_AnioFrio(benchmark::State& estado) {
  auto& app = *entorno().app;
  for (auto _ : estado) {
    app.tocar();
    for (int i = 0; i < 12; ++i)
      benchmark::DoNotOptimize(motores::calcularTotalesMes(app, modelo::sumarMeses("2026-01", i)).salio);
  }
}
BENCHMARK(BM_AnioFrio)->Unit(benchmark::kMillisecond);

void BM_AnioCacheado(benchmark::State& estado) {
  auto& app = *entorno().app;
  app.tocar();
  for (auto _ : estado) {
    for (int i = 0; i < 12; ++i)
      benchmark::DoNotOptimize(motores::calcularTotalesMes(app, modelo::sumarMeses("2026-01", i)).salio);
  }
}
BENCHMARK(BM_AnioCacheado)->Unit(benchmark::kMillisecond);

void BM_FijosPendientes(benchmark::State& estado) {
  auto& app = *entorno().app;
  for (auto _ : estado) benchmark::DoNotOptimize(motores::fijosPendientesPara(app.datos(), "2026-07").size());
}
BENCHMARK(BM_FijosPendientes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
