// The data file's round trip for a large household: guardar_datos (the check
// that the file is still the one last written, copy to the previous-version
// file, write and flush the temporary file, rename, flush the folder) with
// and without the folder's lock, and leer_datos, through the command table.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <boost/json.hpp>
#include <filesystem>
#include <random>
#include <string>

#include "bench/generador/dobles.h"
#include "host/comandos.h"

namespace {

namespace fs = std::filesystem;
namespace json = boost::json;
using namespace cofrelia;

// A data document of about `bytes` bytes shaped like a household's: many
// movements with texts, amounts and dates.
std::string documento(std::size_t bytes) {
  // The fixed seed gives the same sequence on each run, so timings are taken over the same
  // document.
  std::mt19937 azar(7);
  const char* categorias[] = {"Supermercado", "Servicios", "Transporte", "Salud", "Educación", "Ocio"};
  json::array movimientos;
  std::size_t aprox = 0;
  // Each movement adds its serialised size plus one for the comma, and the loop stops once the sum
  // reaches the target. The document therefore ends slightly above `bytes`, by part of the last
  // movement and the outer object.
  for (int i = 0; aprox < bytes; ++i) {
    json::object m;
    m["id"] = "m" + std::to_string(i);
    m["fecha"] = "2026-" + std::to_string(1 + i % 12) + "-" + std::to_string(1 + i % 28);
    m["descripcion"] = "Compra en comercio número " + std::to_string(azar() % 10000) + " (año ñandú)";
    m["categoria"] = categorias[azar() % 6];
    m["monto"] = static_cast<std::int64_t>(azar() % 500000);
    m["moneda"] = "ARS";
    m["cuenta"] = "Tarjeta Visa";
    m["cuotas"] = static_cast<std::int64_t>(1 + azar() % 12);
    aprox += json::serialize(m).size() + 1;
    movimientos.emplace_back(std::move(m));
  }
  json::object doc{{"version", 3}, {"movimientos", std::move(movimientos)}};
  return json::serialize(doc);
}

struct Banco {
  fs::path raiz;
  generador::PlataformaEnCarpeta plataforma;
  host::Comandos comandos;
  json::object args;

  // `sinBloqueo`: the folder's lock cannot be taken (a folder in the lock
  // file's place), so every save also compares the file's content.
  explicit Banco(bool sinBloqueo = false)
      : raiz(fs::temp_directory_path() /
             ("cofrelia-banco-" + std::to_string(::getpid()) + (sinBloqueo ? "-sin-bloqueo" : ""))),
        plataforma(raiz),
        comandos(plataforma) {
    fs::create_directories(raiz);
    args["contenido"] = documento(16u << 20);
    if (sinBloqueo) {
      auto r = comandos.ejecutar("ruta_carpeta", {});
      if (r.ok) fs::create_directories(fs::path(std::string(r.valor.get_string())) / ".datos.lock");
    }
  }
  ~Banco() {
    std::error_code ec;
    fs::remove_all(raiz, ec);
  }
};

// Built on first use and shared by both benchmarks, so the large document is generated once; its
// destructor removes the folder at exit.
Banco& banco() {
  static Banco b;
  return b;
}

Banco& bancoSinBloqueo() {
  static Banco b(true);
  return b;
}

void guardarSeguido(benchmark::State& state, Banco& b) {
  const auto tam = b.args.at("contenido").get_string().size();
  for (auto _ : state) {
    auto r = b.comandos.ejecutar("guardar_datos", b.args);
    if (!r.ok) state.SkipWithError(r.error.c_str());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * tam));
  state.counters["MB"] = static_cast<double>(tam) / (1 << 20);
}
void BM_GuardarDatos(benchmark::State& state) { guardarSeguido(state, banco()); }
BENCHMARK(BM_GuardarDatos)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GuardarDatosSinBloqueo(benchmark::State& state) { guardarSeguido(state, bancoSinBloqueo()); }
BENCHMARK(BM_GuardarDatosSinBloqueo)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LeerDatos(benchmark::State& state) {
  auto& b = banco();
  // Saving first lets this benchmark run alone, when a filter leaves the other one out.
  if (!b.comandos.ejecutar("guardar_datos", b.args).ok) state.SkipWithError("no se pudo preparar el archivo");
  std::size_t tam = 0;
  for (auto _ : state) {
    auto r = b.comandos.ejecutar("leer_datos", {});
    if (!r.ok) state.SkipWithError(r.error.c_str());
    tam = r.valor.get_string().size();
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * tam));
}
BENCHMARK(BM_LeerDatos)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
