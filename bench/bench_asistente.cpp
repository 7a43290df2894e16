// The help assistant: one question as the user waits for it (the page's call
// through the API table, its answer serialised as the shells send it), the
// matcher alone, and a bare call of the same table as the baseline.
#include <benchmark/benchmark.h>

#include <array>

#include "app/assistant/base_embebida.h"
#include "app/assistant/conversacion.h"
#include "app/ui/asistente/api_asistente.h"

namespace {

using namespace cofrelia;
namespace json = boost::json;

// Typical questions: a phrase hit, a misspelling, a weak match, no match.
constexpr std::array<const char*, 6> kPreguntas{
    "¿Cómo hago un backup de mis datos?", "quiero pasar a dólares", "como cargo las cuotas de la tarjeta",
    "me equivoque en un gasto del super, como lo borro", "presupuestos", "hola"};

const asistente::Base& base() {
  static const asistente::Base b = std::get<asistente::Base>(asistente::cargarBaseEmbebida());
  return b;
}

void BM_preguntar_puente(benchmark::State& st) {
  ui::Api api;
  ui::registrarOperacionesAsistente(api);
  api.llamar("vistaAsistente", {});  // the base is read once, at the panel's first opening
  std::size_t i = 0;
  for (auto _ : st) {
    auto r = api.llamar("preguntarAsistente", json::object{{"texto", kPreguntas[i++ % kPreguntas.size()]}});
    benchmark::DoNotOptimize(json::serialize(r.valor));
  }
}
BENCHMARK(BM_preguntar_puente)->Unit(benchmark::kMicrosecond);

void BM_preguntar_motor(benchmark::State& st) {
  auto ind = asistente::indexar(base());
  std::size_t i = 0;
  for (auto _ : st) benchmark::DoNotOptimize(asistente::preguntar(ind, kPreguntas[i++ % kPreguntas.size()]));
}
BENCHMARK(BM_preguntar_motor)->Unit(benchmark::kMicrosecond);

void BM_base_e_indice(benchmark::State& st) {
  for (auto _ : st) {
    auto b = asistente::cargarBaseEmbebida();
    benchmark::DoNotOptimize(asistente::indexar(std::get<asistente::Base>(b)));
  }
}
BENCHMARK(BM_base_e_indice)->Unit(benchmark::kMillisecond);

void BM_llamada_vacia(benchmark::State& st) {
  ui::Api api;
  api.registrar("eco", [](const json::object& a) -> json::value { return a; });
  for (auto _ : st) {
    auto r = api.llamar("eco", json::object{{"texto", "hola"}});
    benchmark::DoNotOptimize(json::serialize(r.valor));
  }
}
BENCHMARK(BM_llamada_vacia)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
