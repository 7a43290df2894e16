// The month view and the expense form on a large household (40,000 stored
// movements, 2,000 in installments): the redraw after a change, the same
// redraw while typing in the search field (the month list comes from the
// per-revision cache), and the expense form answered on every keystroke.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/serializacion.h"
#include "app/ui/formularios.h"
#include "app/ui/vm_mes.h"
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
