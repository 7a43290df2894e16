// "En qué se me va" on the generated household (10 years, 40,000 stored
// movements, 2,000 in installments), as the page calls it through the API
// table and answered as JSON text: the month, the year and a range of 240
// months after one movement was edited (a user's change) and after a change
// that drops the month index, beside the bare index rebuild they stand on.
#include <benchmark/benchmark.h>

#include "app/engines/cache_mes.h"
#include "app/model/aplicacion.h"
#include "bench/hogar.h"

using namespace cofrelia;
namespace json = boost::json;

namespace {

using medicion::MES;

generador::AplicacionEnMemoria& entorno() { return medicion::hogar(); }

ui::Api& api() { return medicion::apiDelHogar(); }

json::object argumentos(int modo) {
  if (modo == 0) return {{"modo", "mes"}, {"expandidas", json::array{"comida"}}};
  if (modo == 1) return {{"modo", "anio"}};
  return {{"modo", "rango"}, {"desde", "2006-07-01"}, {"hasta", "2026-06-30"}};
}

std::size_t llamar(const json::object& args) {
  auto r = api().llamar("vistaCategorias", args);
  if (!r.ok) throw std::runtime_error(r.error);
  return json::serialize(r.valor).size();
}

// 0 month, 1 year, 2 range of 240 months; after one movement was edited.
void BM_TableroTrasEditar(benchmark::State& estado) {
  auto& app = *entorno().app;
  generador::EdicionDelMes editar(app, MES);
  const json::object args = argumentos(static_cast<int>(estado.range(0)));
  std::size_t bytes = 0;
  for (auto _ : estado) {
    editar(app);
    benchmark::DoNotOptimize(bytes = llamar(args));
  }
  estado.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TableroTrasEditar)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The 240-month range after a change that drops the month index.
void BM_TableroRangoTrasTocar(benchmark::State& estado) {
  auto& app = *entorno().app;
  const json::object args = argumentos(2);
  for (auto _ : estado) {
    app.tocar();
    benchmark::DoNotOptimize(llamar(args));
  }
}
BENCHMARK(BM_TableroRangoTrasTocar)->Unit(benchmark::kMillisecond);

// The floors: the index followed after one edit, and rebuilt after a change.
void BM_BaseIndiceTrasEditar(benchmark::State& estado) {
  auto& app = *entorno().app;
  generador::EdicionDelMes editar(app, MES);
  for (auto _ : estado) {
    editar(app);
    benchmark::DoNotOptimize(app.estadoEnMemoria<motores::CacheMes>().indice(app)->size());
  }
}
BENCHMARK(BM_BaseIndiceTrasEditar)->Unit(benchmark::kMillisecond);

void BM_BaseIndiceTrasTocar(benchmark::State& estado) {
  auto& app = *entorno().app;
  for (auto _ : estado) {
    app.tocar();
    benchmark::DoNotOptimize(app.estadoEnMemoria<motores::CacheMes>().indice(app)->size());
  }
}
BENCHMARK(BM_BaseIndiceTrasTocar)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
