// Load and save of generated household documents at 1, 10 and 40 thousand
// movements: through an in-memory host (the application layer's own cost:
// parse, repairs, normalisation, serialisation) and through the real host on
// a temporary data folder (the atomic write included).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>

#include "app/model/aplicacion.h"
#include "app/model/serializacion.h"
#include "bench/generador/dobles.h"
#include "bench/generador/generador.h"
#include "host/comandos.h"

using namespace cofrelia;
namespace json = boost::json;
namespace fs = std::filesystem;

namespace {

// Each benchmark takes its movement count from the registered argument, gets a generated document
// text of that size, hands it to a host, and runs an application on top of it. The span of years
// grows with the count, so the registered sizes 1000, 10000 and 40000 give 1, 3 and 10 years.
// Texts are kept per count for the whole process, while each benchmark run builds its own folder,
// clock and dialogs.
int aniosPara(int movimientos) { return movimientos <= 2000 ? 1 : (movimientos <= 12000 ? 3 : 10); }

const std::string& textoDe(int movimientos) {
  static std::map<int, std::string> cache;
  // An empty entry means this count has not been generated yet. Returning a reference is sound
  // because std::map never moves its elements on later insertions.
  auto& t = cache[movimientos];
  if (t.empty()) t = modelo::serializarCompacto(generador::generarDocumento(aniosPara(movimientos), movimientos, 42));
  return t;
}

struct Entorno {
  // Must stay declared before `plataforma`, which is initialised from it. The random suffix keeps
  // separate runs out of each other's folder.
  fs::path raiz = fs::temp_directory_path() / ("cofrelia-banco-" + std::to_string(std::random_device{}()));
  generador::PlataformaEnCarpeta plataforma{raiz};
  modelo::RelojFijo reloj{2026, 6, 15};
  generador::DialogosMudos dialogos;
  Entorno() {
    fs::create_directories(raiz / "Documentos");
    fs::create_directories(raiz / "config");
  }
  ~Entorno() {
    // The error_code overload reports a failed removal without throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(raiz, ec);
  }
};

void BM_Cargar(benchmark::State& estado) {
  Entorno e;
  generador::HostMemoria host(e.plataforma);
  host.archivo = textoDe(static_cast<int>(estado.range(0)));
  // Loading can save back through the host, so this copy restores the same input before each timed
  // load.
  const std::string original = host.archivo;
  for (auto _ : estado) {
    estado.PauseTiming();
    host.archivo = original;
    auto app = std::make_unique<modelo::Aplicacion>(host, e.dialogos, e.reloj);
    estado.ResumeTiming();
    app->cargar();
    estado.PauseTiming();
    app.reset();  // dropping the document is not part of a load
    estado.ResumeTiming();
  }
  estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations()) * static_cast<std::int64_t>(original.size()));
  estado.counters["MB"] = static_cast<double>(original.size()) / 1e6;
}

void BM_Guardar(benchmark::State& estado) {
  Entorno e;
  generador::HostMemoria host(e.plataforma);
  host.archivo = textoDe(static_cast<int>(estado.range(0)));
  modelo::Aplicacion app(host, e.dialogos, e.reloj);
  // Loaded once outside the loop, so only the saves are timed.
  app.cargar();
  for (auto _ : estado) benchmark::DoNotOptimize(app.guardar());
  estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations()) *
                           static_cast<std::int64_t>(host.archivo.size()));
}

void BM_CargarYGuardarEnDisco(benchmark::State& estado) {
  Entorno e;
  host::Comandos host(e.plataforma);
  fs::create_directories(e.raiz / "Documentos" / "Quintarra");
  {
    // The inner block closes the stream, flushing the whole text to disk before the first load
    // reads it.
    std::ofstream f(e.raiz / "Documentos" / "Quintarra" / "datos.qtr", std::ios::binary);
    f << textoDe(static_cast<int>(estado.range(0)));
  }
  for (auto _ : estado) {
    // Unlike in BM_Cargar, construction is inside the timing here.
    auto app = std::make_unique<modelo::Aplicacion>(host, e.dialogos, e.reloj);
    app->cargar();                              // read, repair, normalise, save once
    benchmark::DoNotOptimize(app->guardar());  // one more change cycle
    estado.PauseTiming();
    app.reset();
    estado.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_Cargar)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Guardar)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CargarYGuardarEnDisco)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
