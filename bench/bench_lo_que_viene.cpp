// "Lo que viene" and the month's "Día a día" on the generated household
// (10 years, 40,000 stored movements, 2,000 in installments), as the page
// waits for them: one movement of the month edited, then the panel's call
// through the API table answered as JSON text. Beside them the bare floor
// of the same run: the month list imputed again after the same edit.
#include <benchmark/benchmark.h>

#include "app/model/aplicacion.h"
#include "bench/hogar.h"

using namespace cofrelia;
namespace json = boost::json;

namespace {

using medicion::MES;

generador::AplicacionEnMemoria& entorno() { return medicion::hogar(); }

ui::Api& api() { return medicion::apiDelHogar(); }

// The floor: the month list imputed again after the edit.
void BM_BaseMesTrasEditar(benchmark::State& e) { medicion::baseMesTrasEditar(e, *entorno().app); }
BENCHMARK(BM_BaseMesTrasEditar)->Unit(benchmark::kMillisecond);

// One page call after the edit, its answer serialised as the bridge sends it.
void llamarTrasEditar(benchmark::State& estado, const char* op, json::object args) {
  auto& app = *entorno().app;
  auto& a = api();
  generador::EdicionDelMes editar(app, MES);
  std::size_t bytes = 0;
  for (auto _ : estado) {
    editar(app);
    auto r = a.llamar(op, args);
    if (!r.ok) estado.SkipWithError(r.error.c_str());
    bytes = json::serialize(r.valor).size();
    benchmark::DoNotOptimize(bytes);
  }
  estado.counters["bytes"] = static_cast<double>(bytes);
}

void BM_AnioColumnas(benchmark::State& e) { llamarTrasEditar(e, "vistaAnio", {{"pct", 30}, {"tipo", "col"}, {"valores", true}}); }
void BM_AnioArea(benchmark::State& e) { llamarTrasEditar(e, "vistaAnio", {{"pct", 30}, {"tipo", "area"}, {"valores", true}}); }
void BM_AnioBarras(benchmark::State& e) { llamarTrasEditar(e, "vistaAnio", {{"pct", 30}, {"tipo", "bar"}, {"valores", true}}); }
void BM_CuotasActivas(benchmark::State& e) { llamarTrasEditar(e, "vistaCuotasActivas", {}); }
void BM_MisDeudas(benchmark::State& e) { llamarTrasEditar(e, "vistaMisDeudas", {}); }
void BM_Simulador(benchmark::State& e) { llamarTrasEditar(e, "vistaSimulador", {{"monto", "1.200.000"}, {"tasa", "8"}}); }
void BM_Caudal(benchmark::State& e) { llamarTrasEditar(e, "vistaCaudal", {}); }
// The shell answers after every change too (with the sidebar's counts).
void BM_Shell(benchmark::State& e) { llamarTrasEditar(e, "vistaShell", {}); }
BENCHMARK(BM_AnioColumnas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnioArea)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnioBarras)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CuotasActivas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MisDeudas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Simulador)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Caudal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Shell)->Unit(benchmark::kMillisecond);

// The year view after every cache was dropped (a rename, a card cycle
// change): the month index is built again first.
void BM_AnioTrasTocar(benchmark::State& estado) {
  auto& app = *entorno().app;
  auto& a = api();
  for (auto _ : estado) {
    app.tocar();
    benchmark::DoNotOptimize(json::serialize(a.llamar("vistaAnio", {{"pct", 30}}).valor).size());
  }
}
BENCHMARK(BM_AnioTrasTocar)->Unit(benchmark::kMillisecond);

// The floor of that: the month index and the month list rebuilt.
void BM_BaseMesTrasTocar(benchmark::State& e) { medicion::baseMesTrasTocar(e, *entorno().app); }
BENCHMARK(BM_BaseMesTrasTocar)->Unit(benchmark::kMillisecond);

// A slider move: nothing changed in between, the projection is shared.
void BM_AnioDeslizador(benchmark::State& estado) {
  auto& a = api();
  int pct = 0;
  for (auto _ : estado) {
    auto r = a.llamar("vistaAnio", {{"pct", pct = (pct + 7) % 101}});
    benchmark::DoNotOptimize(json::serialize(r.valor).size());
  }
}
BENCHMARK(BM_AnioDeslizador)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
