// What lies ahead on the generated household (10 years, 40,000 stored
// movements, 2,000 in installments): the year projection cold, the month
// outlook after a change (engines and the page call with its JSON text),
// the debts with a 360-month mortgage added, the day by day, and the bare
// month-list rebuild after a change as the floor they all stand on.
#include <benchmark/benchmark.h>

#include "app/engines/caudal.h"
#include "app/engines/deudas.h"
#include "app/engines/mes.h"
#include "app/engines/presupuestos.h"
#include "app/engines/proyeccion.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "bench/hogar.h"

using namespace cofrelia;
namespace json = boost::json;

namespace {

using medicion::MES;

generador::AplicacionEnMemoria& entorno() {
  static generador::AplicacionEnMemoria& e = medicion::hogar();
  static const bool conHipoteca = [] {
    // A 30-year mortgage beside the household's loans.
    modelo::listaMut(e.app->datos(), "deudas")
        .push_back(json::object{{"id", "deu-hipoteca"}, {"nombre", "Hipoteca"}, {"capital", 90000000},
                                {"cuotaMensual", 650000}, {"plazoMeses", 360}, {"inicio", "2020-03-01"},
                                {"tea", 9.5}, {"titular", "Laura"}});
    e.app->tocar();
    return true;
  }();
  (void)conHipoteca;
  return e;
}

ui::Api& api() { return medicion::apiDelHogar(); }

// The floor: the month list rebuilt after a change.
void BM_BaseMesTrasTocar(benchmark::State& e) { medicion::baseMesTrasTocar(e, *entorno().app); }
BENCHMARK(BM_BaseMesTrasTocar)->Unit(benchmark::kMillisecond);

// proyeccionAnual(12) with every cache dropped.
void BM_ProyeccionAnual12Fria(benchmark::State& estado) {
  auto& app = *entorno().app;
  for (auto _ : estado) {
    app.tocar();
    benchmark::DoNotOptimize(motores::proyeccionAnual(app, 12)->size());
  }
}
BENCHMARK(BM_ProyeccionAnual12Fria)->Unit(benchmark::kMillisecond);

// The month outlook after a change: status, budgets, fixed items, end of month.
void BM_PanoramaMesTrasTocar(benchmark::State& estado) {
  auto& app = *entorno().app;
  for (auto _ : estado) {
    app.tocar();
    benchmark::DoNotOptimize(motores::_datosMesCaja(app).posicion);
    benchmark::DoNotOptimize(motores::bloquePresupuestos(app).filas.size());
    benchmark::DoNotOptimize(motores::fijosDelMes(app).size());
    benchmark::DoNotOptimize(motores::proyeccionFinDeMes(app).proyeccion);
  }
}
BENCHMARK(BM_PanoramaMesTrasTocar)->Unit(benchmark::kMillisecond);

// The same with the month list rebuilt outside the timing: the outlook's own
// cost above the floor, and each part of it.
void BM_PanoramaMesSobreBase(benchmark::State& estado) {
  auto& app = *entorno().app;
  const int parte = static_cast<int>(estado.range(0));
  for (auto _ : estado) {
    estado.PauseTiming();
    app.tocar();
    motores::movsImputadosDelMes(app);
    estado.ResumeTiming();
    if (parte == 0 || parte == 1) benchmark::DoNotOptimize(motores::_datosMesCaja(app).posicion);
    if (parte == 0 || parte == 2) benchmark::DoNotOptimize(motores::bloquePresupuestos(app).filas.size());
    if (parte == 0 || parte == 3) benchmark::DoNotOptimize(motores::fijosDelMes(app).size());
    if (parte == 0 || parte == 4) benchmark::DoNotOptimize(motores::proyeccionFinDeMes(app).proyeccion);
  }
}
// 0 all, 1 status, 2 budgets, 3 fixed items, 4 end of month. A fixed count:
// a part timed in microseconds would otherwise run until its own time adds
// up, each round paying the paused rebuild of tens of milliseconds.
BENCHMARK(BM_PanoramaMesSobreBase)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(30);

// proyeccionAnual(12) with the month list already rebuilt after the change.
void BM_ProyeccionAnual12SobreBase(benchmark::State& estado) {
  auto& app = *entorno().app;
  for (auto _ : estado) {
    estado.PauseTiming();
    app.tocar();
    motores::movsImputadosDelMes(app);
    estado.ResumeTiming();
    benchmark::DoNotOptimize(motores::proyeccionAnual(app, 12)->size());
  }
}
BENCHMARK(BM_ProyeccionAnual12SobreBase)->Unit(benchmark::kMillisecond)->Iterations(30);

// What the page waits for after a change: both outlook calls through the
// API table, answered as JSON text (the "6 meses" presentation included).
void BM_PanoramaPaginaTrasTocar(benchmark::State& estado) {
  auto& app = *entorno().app;
  auto& a = api();
  std::size_t bytes = 0;
  for (auto _ : estado) {
    app.tocar();
    auto c = a.llamar("vistaComoVaElMes", {});
    auto r = a.llamar("vistaResumenMes", {});
    bytes = json::serialize(c.valor).size() + json::serialize(r.valor).size();
    benchmark::DoNotOptimize(bytes);
  }
  estado.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PanoramaPaginaTrasTocar)->Unit(benchmark::kMillisecond);

// The debts with the mortgage: a 360-month projection, every debt's figures
// and the four refinancing plans.
void BM_Deudas360(benchmark::State& estado) {
  auto& app = *entorno().app;
  const auto ref = motores::mesReferenciaDeudas(app);
  for (auto _ : estado) {
    const auto& datos = app.datos();
    benchmark::DoNotOptimize(motores::proyeccionDeudas(datos, ref, 360).size());
    for (const auto& d : modelo::lista(datos, "deudas"))
      if (d.is_object()) benchmark::DoNotOptimize(motores::figurasDeuda(d.get_object(), ref).restante);
    benchmark::DoNotOptimize(motores::deudaTotalRestante(datos, ref));
    benchmark::DoNotOptimize(motores::simularRefinanciacion(datos, "1.200.000", "8").planes.size());
  }
}
BENCHMARK(BM_Deudas360)->Unit(benchmark::kMicrosecond);

// The day by day of the active month, the month list already built.
void BM_Caudal(benchmark::State& estado) {
  auto& app = *entorno().app;
  motores::movsImputadosDelMes(app);
  for (auto _ : estado) benchmark::DoNotOptimize(motores::calcularCaudal(app).balanceFinal);
}
BENCHMARK(BM_Caudal)->Unit(benchmark::kMicrosecond);

// The same after a change (the month list rebuilt first).
void BM_CaudalTrasTocar(benchmark::State& estado) {
  auto& app = *entorno().app;
  for (auto _ : estado) {
    app.tocar();
    benchmark::DoNotOptimize(motores::calcularCaudal(app).balanceFinal);
  }
}
BENCHMARK(BM_CaudalTrasTocar)->Unit(benchmark::kMillisecond);

// The same three after one movement of the month was edited (what the page
// waits for after a change), not after every cache was dropped.
void BM_BaseMesTrasEditar(benchmark::State& e) { medicion::baseMesTrasEditar(e, *entorno().app); }
BENCHMARK(BM_BaseMesTrasEditar)->Unit(benchmark::kMillisecond);

void BM_ProyeccionAnual12TrasEditar(benchmark::State& estado) {
  auto& app = *entorno().app;
  generador::EdicionDelMes editar(app, MES);
  for (auto _ : estado) {
    editar(app);
    benchmark::DoNotOptimize(motores::proyeccionAnual(app, 12)->size());
  }
}
BENCHMARK(BM_ProyeccionAnual12TrasEditar)->Unit(benchmark::kMillisecond);

void BM_PanoramaMesTrasEditar(benchmark::State& estado) {
  auto& app = *entorno().app;
  generador::EdicionDelMes editar(app, MES);
  for (auto _ : estado) {
    editar(app);
    benchmark::DoNotOptimize(motores::_datosMesCaja(app).posicion);
    benchmark::DoNotOptimize(motores::bloquePresupuestos(app).filas.size());
    benchmark::DoNotOptimize(motores::fijosDelMes(app).size());
    benchmark::DoNotOptimize(motores::proyeccionFinDeMes(app).proyeccion);
  }
}
BENCHMARK(BM_PanoramaMesTrasEditar)->Unit(benchmark::kMillisecond);

void BM_PanoramaPaginaTrasEditar(benchmark::State& estado) {
  auto& app = *entorno().app;
  auto& a = api();
  generador::EdicionDelMes editar(app, MES);
  for (auto _ : estado) {
    editar(app);
    auto c = a.llamar("vistaComoVaElMes", {});
    auto r = a.llamar("vistaResumenMes", {});
    benchmark::DoNotOptimize(json::serialize(c.valor).size() + json::serialize(r.valor).size());
  }
}
BENCHMARK(BM_PanoramaPaginaTrasEditar)->Unit(benchmark::kMillisecond);

void BM_CaudalTrasEditar(benchmark::State& estado) {
  auto& app = *entorno().app;
  generador::EdicionDelMes editar(app, MES);
  for (auto _ : estado) {
    editar(app);
    benchmark::DoNotOptimize(motores::calcularCaudal(app).balanceFinal);
  }
}
BENCHMARK(BM_CaudalTrasEditar)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
