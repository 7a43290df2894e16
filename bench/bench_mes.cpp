// The month model on a large household: 40,000 stored movements of which
// 2,000 are purchases in installments (on cards and plain accounts). "Frío"
// drops the month cache before every draw (the first draw after a change);
// "Cacheado" draws the same month again while nothing changed, as the views
// of one redraw do.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/engines/cadenas.h"
#include "app/engines/familia.h"
#include "app/engines/mes.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/serializacion.h"
#include "bench/generador/generador.h"
#include "host/comandos.h"

using namespace cofrelia;
namespace json = boost::json;

namespace {

constexpr int MOVIMIENTOS = 40'000;
constexpr int EN_CUOTAS = 2'000;
const std::string MES = "2026-06";

class PlataformaNula : public host::Plataforma {
 public:
  host::CarpetaConocida carpetaDocumentos() override { return {std::nullopt, "sin carpeta"}; }
  host::CarpetaConocida carpetaConfiguracion() override { return {std::nullopt, "sin carpeta"}; }
  host::Eleccion elegirArchivo(const std::string&, const std::string&) override { return {}; }
  host::Eleccion elegirCarpeta() override { return {}; }
  std::string abrirUrl(const std::string&) override { return {}; }
  std::string mostrarEnCarpeta(const std::filesystem::path&) override { return {}; }
  std::string abrirRuta(const std::filesystem::path&) override { return {}; }
};

class HostMemoria : public host::Comandos {
 public:
  explicit HostMemoria(host::Plataforma& p) : host::Comandos(p) {}
  std::string archivo;
  Resultado ejecutar(std::string_view nombre, const json::object& args) override {
    if (nombre == "leer_datos") return Resultado::exito(json::string(archivo));
    if (nombre == "guardar_datos") archivo = std::string(args.at("contenido").as_string());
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

// The generated household with exactly EN_CUOTAS installment purchases:
// extra ones go back to a single payment, missing ones are made from expenses.
std::string documento() {
  json::object d = generador::generarDocumento(10, MOVIMIENTOS, 42);
  int n = 0;
  const int plazos[] = {3, 6, 12, 18};
  for (auto& v : modelo::listaMut(d, "movimientos")) {
    auto& m = v.as_object();
    if (modelo::texto(m, "tipo") != "Gasto" || modelo::flag(m, "ajusteSaldo") || modelo::flag(m, "recurrente")) continue;
    if (modelo::cuotas(m) > 1) {
      if (n < EN_CUOTAS) ++n;
      else m["cuotas"] = 1;
    }
  }
  for (auto& v : modelo::listaMut(d, "movimientos")) {
    if (n >= EN_CUOTAS) break;
    auto& m = v.as_object();
    if (modelo::texto(m, "tipo") != "Gasto" || modelo::flag(m, "ajusteSaldo") || modelo::flag(m, "recurrente") ||
        modelo::cuotas(m) > 1)
      continue;
    m["cuotas"] = plazos[n % 4];
    ++n;
  }
  d["mesActivo"] = MES;
  return modelo::serializarCompacto(d);
}

struct Entorno {
  PlataformaNula plataforma;
  HostMemoria host{plataforma};
  DialogosMudos dialogos;
  modelo::RelojFijo reloj{2026, 6, 15};
  std::unique_ptr<modelo::Aplicacion> app;
  Entorno() {
    host.archivo = documento();
    app = std::make_unique<modelo::Aplicacion>(host, dialogos, reloj);
    app->cargar();
  }
};

Entorno& entorno() {
  static Entorno e;
  return e;
}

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
