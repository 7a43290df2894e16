// The month view and the expense form on a large household (40,000 stored
// movements, 2,000 in installments): the redraw after a change, the same
// redraw while typing in the search field (the month list comes from the
// per-revision cache), and the expense form answered on every keystroke.
#include <benchmark/benchmark.h>

#include "app/model/aplicacion.h"
#include "app/ui/formularios/formularios.h"
#include "app/ui/mi_mes/vm_mes.h"
#include "bench/hogar.h"

using namespace cofrelia;
namespace json = boost::json;

namespace {

using medicion::MES;

generador::AplicacionEnMemoria& entorno() { return medicion::hogar(); }

// After a change: the month is imputed again, then drawn.
void BM_VistaMesTrasCambio(benchmark::State& estado) {
  auto& app = *entorno().app;
  std::size_t filas = 0;
  for (auto _ : estado) {
    app.tocar();
    filas = ui::renderMovimientos(app, {}).at("filas").as_array().size();
    benchmark::DoNotOptimize(filas);
  }
  estado.counters["filas"] = static_cast<double>(filas);
}
BENCHMARK(BM_VistaMesTrasCambio)->Unit(benchmark::kMillisecond);

// After one movement of the month was edited (what a user's change is): the
// month index follows that movement, the list is imputed again and drawn.
void BM_VistaMesTrasEditar(benchmark::State& estado) {
  auto& app = *entorno().app;
  generador::EdicionDelMes editar(app, MES);
  for (auto _ : estado) {
    editar(app);
    benchmark::DoNotOptimize(ui::renderMovimientos(app, {}).at("filas").as_array().size());
  }
}
BENCHMARK(BM_VistaMesTrasEditar)->Unit(benchmark::kMillisecond);

// Typing in the search field, sorted by amount: nothing changed, the list is cached.
void BM_VistaMesBuscando(benchmark::State& estado) {
  auto& app = *entorno().app;
  app.tocar();
  ui::FiltroMes f;
  f.busqueda = "super";
  f.orden = "monto";
  for (auto _ : estado) benchmark::DoNotOptimize(ui::renderMovimientos(app, f).at("filas").as_array().size());
}
BENCHMARK(BM_VistaMesBuscando)->Unit(benchmark::kMillisecond);

// The expense form answered for one keystroke of the description.
void BM_FormularioGastoTecleo(benchmark::State& estado) {
  auto& app = *entorno().app;
  const auto& def = *ui::definicionFormulario("gasto");
  json::object st = ui::estadoInicialFormulario(app, def, {}, {});
  st["concepto"] = "farmacia del centro";
  for (auto _ : estado) benchmark::DoNotOptimize(ui::vistaFormulario(app, def, st, {}).size());
}
BENCHMARK(BM_FormularioGastoTecleo)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
