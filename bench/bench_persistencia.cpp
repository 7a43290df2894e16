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
#include "bench/generador/generador.h"
#include "host/comandos.h"

using namespace cofrelia;
namespace json = boost::json;
namespace fs = std::filesystem;

namespace {

class PlataformaBanco : public host::Plataforma {
 public:
  explicit PlataformaBanco(fs::path raiz) : raiz_(std::move(raiz)) {
    fs::create_directories(raiz_ / "Documentos");
    fs::create_directories(raiz_ / "config");
  }
  host::CarpetaConocida carpetaDocumentos() override { return {raiz_ / "Documentos", {}}; }
  host::CarpetaConocida carpetaConfiguracion() override { return {raiz_ / "config", {}}; }
  host::Eleccion elegirArchivo(const std::string&, const std::string&) override { return {}; }
  host::Eleccion elegirCarpeta() override { return {}; }
  std::string abrirUrl(const std::string&) override { return {}; }
  std::string mostrarEnCarpeta(const fs::path&) override { return {}; }
  std::string abrirRuta(const fs::path&) override { return {}; }

 private:
  fs::path raiz_;
};

// The data file held in memory.
class HostMemoria : public host::Comandos {
 public:
  explicit HostMemoria(host::Plataforma& p) : host::Comandos(p) {}
  std::string archivo;
  Resultado ejecutar(std::string_view nombre, const json::object& args) override {
    if (nombre == "leer_datos") return Resultado::exito(json::string(archivo));
    if (nombre == "guardar_datos") {
      archivo = std::string(args.at("contenido").as_string());
      return Resultado::exito();
    }
    return Resultado::exito();
  }
};

class DialogosMudos : public ui::Dialogos {
 public:
  bool confirmar(const ui::TextoRico&, const ui::OpcionesConfirmar&) override { return true; }
  std::optional<std::string> pedir(const ui::TextoRico&, const ui::OpcionesPedir&) override { return {}; }
  std::optional<std::string> elegir(const ui::TextoRico&, const std::vector<ui::Opcion>&,
                                    const ui::OpcionesConfirmar&) override {
    return {};
  }
  void aviso(const std::string&) override {}
  void irA(const std::string&) override {}
  void recargar(int) override {}
  void evento(const std::string&, json::value) override {}
};

int aniosPara(int movimientos) { return movimientos <= 2000 ? 1 : (movimientos <= 12000 ? 3 : 10); }

const std::string& textoDe(int movimientos) {
  static std::map<int, std::string> cache;
  auto& t = cache[movimientos];
  if (t.empty()) t = modelo::serializarCompacto(generador::generarDocumento(aniosPara(movimientos), movimientos, 42));
  return t;
}

struct Entorno {
  fs::path raiz = fs::temp_directory_path() / ("cofrelia-banco-" + std::to_string(std::random_device{}()));
  PlataformaBanco plataforma{raiz};
  modelo::RelojFijo reloj{2026, 6, 15};
  DialogosMudos dialogos;
  ~Entorno() {
    std::error_code ec;
    fs::remove_all(raiz, ec);
  }
};

void BM_Cargar(benchmark::State& estado) {
  Entorno e;
  HostMemoria host(e.plataforma);
  host.archivo = textoDe(static_cast<int>(estado.range(0)));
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
  HostMemoria host(e.plataforma);
  host.archivo = textoDe(static_cast<int>(estado.range(0)));
  modelo::Aplicacion app(host, e.dialogos, e.reloj);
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
    std::ofstream f(e.raiz / "Documentos" / "Quintarra" / "datos.qtr", std::ios::binary);
    f << textoDe(static_cast<int>(estado.range(0)));
  }
  for (auto _ : estado) {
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
