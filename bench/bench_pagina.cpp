// What the user waits for, measured the way the page asks for it: every call
// goes through `ui::Api::llamar` on the real application object with the real
// host commands on a temporary data folder holding the 10-year generated
// household (40,000 movements, 2,000 in installments), and every answer is
// serialised as the shells send it. Start-up, a movement created, edited and
// deleted with the redraw the page makes after each (`vistaShell` and
// `renderMovimientos`), a month change, the card and account views.
//
// Beside them, bare baselines of the same run on the same file: Boost.JSON
// parse and serialise of the same tree, and write + flush + rename of the same
// bytes. The table at the end gives each figure as a ratio to its baseline.
// Nothing here asserts a timing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/model/aplicacion.h"
#include "app/model/reloj.h"
#include "app/model/serializacion.h"
#include "app/ui/api.h"
#include "app/ui/deshacer/api_deshacer.h"
#include "app/ui/deshacer/historial.h"
#include "app/ui/registro.h"
#include "bench/generador/dobles.h"
#include "host/comandos.h"

using namespace cofrelia;
namespace json = boost::json;
namespace fs = std::filesystem;

namespace {

constexpr int MOVIMIENTOS = 40'000;
constexpr int EN_CUOTAS = 2'000;
const std::string MES = "2026-06";

// The data folder, the file's original text, and one running core on it.
struct Entorno {
  fs::path raiz = fs::temp_directory_path() / ("cofrelia-pagina-" + std::to_string(std::random_device{}()));
  fs::path carpeta = raiz / "Documentos" / "Quintarra";
  std::string original = generador::documentoConCuotas(MOVIMIENTOS, EN_CUOTAS, MES);
  generador::PlataformaEnCarpeta plataforma{raiz};
  generador::DialogosMudos dialogos;
  modelo::RelojFijo reloj{2026, 6, 15};

  // A core as the shells build it: host commands, application, API table.
  struct Nucleo {
    host::Comandos comandos;
    modelo::Aplicacion app;
    ui::Api api;
    Nucleo(Entorno& e) : comandos(e.plataforma), app(comandos, e.dialogos, e.reloj) { ui::registrarTodo(api, app); }
  };
  std::unique_ptr<Nucleo> nucleo;

  Entorno() {
    fs::create_directories(carpeta);
    fs::create_directories(raiz / "config");
    restaurarArchivo();
    nucleo = std::make_unique<Nucleo>(*this);
    llamar("arrancar");
  }
  ~Entorno() {
    nucleo.reset();
    std::error_code ec;
    fs::remove_all(raiz, ec);
  }

  void restaurarArchivo() {
    std::ofstream f(carpeta / "datos.qtr", std::ios::binary | std::ios::trunc);
    f << original;
  }

  // One page call and its answer as the shells send it; the length of that text.
  std::size_t llamar(std::string_view op, const json::object& args = {}) {
    Resultado r = nucleo->api.llamar(op, args);
    if (!r.ok) {
      std::cerr << op << ": " << r.error << '\n';
      std::exit(1);
    }
    return json::serialize(r.valor).size();
  }
  json::value valor(std::string_view op, const json::object& args = {}) {
    Resultado r = nucleo->api.llamar(op, args);
    if (!r.ok) {
      std::cerr << op << ": " << r.error << '\n';
      std::exit(1);
    }
    return r.valor;
  }
};

Entorno& entorno() {
  static Entorno e;
  return e;
}

// ---------- Bare baselines ----------

void BM_Base_ParsearJson(benchmark::State& s) {
  const std::string& texto = entorno().original;
  for (auto _ : s) benchmark::DoNotOptimize(json::parse(texto));
}
BENCHMARK(BM_Base_ParsearJson)->Unit(benchmark::kMillisecond)->MinTime(1);

void BM_Base_SerializarJson(benchmark::State& s) {
  const json::value arbol = json::parse(entorno().original);
  for (auto _ : s) benchmark::DoNotOptimize(json::serialize(arbol));
}
BENCHMARK(BM_Base_SerializarJson)->Unit(benchmark::kMillisecond)->MinTime(1);

// Our own writer on the same tree, into a buffer kept from one call to the
// next as the save keeps it: what the save's serialisation costs.
void BM_SerializarPropio(benchmark::State& s) {
  const json::value arbol = json::parse(entorno().original);
  json::string buffer;
  std::vector<modelo::Lugar> lugares;
  for (auto _ : s) {
    buffer.clear();
    modelo::serializarDocumento(buffer, arbol.as_object(), {}, lugares);
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_SerializarPropio)->Unit(benchmark::kMillisecond)->MinTime(1);

// write + fsync + close + rename + fsync of the folder, with nothing else.
void escribirCrudo(const fs::path& carpeta, const std::string& bytes) {
  const fs::path tmp = carpeta / "base.tmp", destino = carpeta / "base.qtr";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  std::size_t hecho = 0;
  while (hecho < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + hecho, bytes.size() - hecho);
    if (n <= 0) break;
    hecho += static_cast<std::size_t>(n);
  }
  ::fsync(fd);
  ::close(fd);
  ::rename(tmp.c_str(), destino.c_str());
  int dir = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::fsync(dir);
  ::close(dir);
}

void BM_Base_EscribirArchivo(benchmark::State& s) {
  auto& e = entorno();
  for (auto _ : s) escribirCrudo(e.carpeta, e.original);
}
BENCHMARK(BM_Base_EscribirArchivo)->Unit(benchmark::kMillisecond)->MinTime(1);

// ---------- What the page waits for ----------

// A fresh core on the untouched file: read, repairs, normalise, save.
void BM_Arrancar(benchmark::State& s) {
  auto& e = entorno();
  for (auto _ : s) {
    s.PauseTiming();
    e.nucleo.reset();
    e.restaurarArchivo();
    e.nucleo = std::make_unique<Entorno::Nucleo>(e);
    s.ResumeTiming();
    benchmark::DoNotOptimize(e.llamar("arrancar"));
  }
}
BENCHMARK(BM_Arrancar)->Unit(benchmark::kMillisecond)->Iterations(6);

json::object formGasto(int n) {
  return {{"tipo", "Gasto"},         {"concepto", "Kiosco " + std::to_string(n)},
          {"monto", 1500 + n},       {"fecha", "2026-06-14"},
          {"categoria", "Comida"},   {"estado", "Pagado"},
          {"cuenta", ""},            {"cuotas", 1}};
}

int contador = 0;

std::string crear() {
  auto& e = entorno();
  json::value r = e.valor("enviarFormulario", {{"form", "gasto"}, {"estado", formGasto(++contador)}});
  if (!r.as_object().at("ok").as_bool()) {
    std::cerr << "enviarFormulario: " << json::serialize(r) << '\n';
    std::exit(1);
  }
  // The new movement is the last one stored.
  return std::string(e.nucleo->app.datos().at("movimientos").as_array().back().as_object().at("id").as_string());
}

// The redraw the page makes after a change ("cambio" event): the shell's view
// model, then the visible month.
void redibujar() {
  auto& e = entorno();
  benchmark::DoNotOptimize(e.llamar("vistaShell"));
  benchmark::DoNotOptimize(e.llamar("renderMovimientos", {{"chip", "Todos"}}));
}

// What the page asks after a movement was created (a user's change): each
// iteration creates one, untimed, then times `pagina`.
template <typename F>
void trasCrear(benchmark::State& s, F&& pagina) {
  for (auto _ : s) {
    s.PauseTiming();
    crear();
    s.ResumeTiming();
    pagina();
  }
}

void BM_CrearMovimiento(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(crear());
}
BENCHMARK(BM_CrearMovimiento)->Unit(benchmark::kMillisecond)->Iterations(12);

void BM_RedibujoTrasCrear(benchmark::State& s) {
  trasCrear(s, [&] {
  redibujar();
  });
}
BENCHMARK(BM_RedibujoTrasCrear)->Unit(benchmark::kMillisecond)->Iterations(12);

// A dollar purchase from the form's own defaults (its first account in pesos
// to its first in dollars, at the catalogue's rate), with the balance update.
json::object estadoTransferencia() {
  static json::object st = entorno().valor("formulario", {{"form", "transferencia"}}).as_object().at("estado").as_object();
  return st;
}

void BM_CrearTransferencia(benchmark::State& s) {
  auto& e = entorno();
  for (auto _ : s) {
    json::object st = estadoTransferencia();
    st["monto"] = std::to_string(120000 + ++contador);
    json::value r = e.valor("enviarFormulario", {{"form", "transferencia"}, {"estado", st}});
    if (!r.as_object().at("ok").as_bool()) {
      std::cerr << "transferencia: " << json::serialize(r) << '\n';
      std::exit(1);
    }
  }
}
BENCHMARK(BM_CrearTransferencia)->Unit(benchmark::kMillisecond)->Iterations(12);

// The form's answer while the user types the amount (the rate fills the other side).
void BM_FormularioTransferenciaTecleo(benchmark::State& s) {
  auto& e = entorno();
  json::object st = estadoTransferencia();
  for (auto _ : s) {
    st["monto"] = std::to_string(1000 + ++contador);
    benchmark::DoNotOptimize(e.llamar("formulario", {{"form", "transferencia"}, {"estado", st}}));
  }
}
BENCHMARK(BM_FormularioTransferenciaTecleo)->Unit(benchmark::kMillisecond)->Iterations(12);

std::string editable;

void editar(int n) {
  auto& e = entorno();
  if (editable.empty()) editable = crear();
  json::object st = formGasto(n);
  st["id"] = editable;
  benchmark::DoNotOptimize(e.llamar("enviarFormulario", {{"form", "movimiento"}, {"id", editable}, {"estado", st}}));
}

void BM_EditarMovimiento(benchmark::State& s) {
  editar(0);
  for (auto _ : s) editar(++contador);
}
BENCHMARK(BM_EditarMovimiento)->Unit(benchmark::kMillisecond)->Iterations(12);

void BM_RedibujoTrasEditar(benchmark::State& s) {
  for (auto _ : s) {
    s.PauseTiming();
    editar(++contador);
    s.ResumeTiming();
    redibujar();
  }
}
BENCHMARK(BM_RedibujoTrasEditar)->Unit(benchmark::kMillisecond)->Iterations(12);

// The row's delete button (the confirmation answers yes at once), on a
// movement created outside the timing.
void borrarCadaVez(benchmark::State& s) {
  auto& e = entorno();
  for (auto _ : s) {
    s.PauseTiming();
    const std::string id = crear();
    s.ResumeTiming();
    benchmark::DoNotOptimize(e.llamar("borrarMovimientoFila", {{"id", id}}));
  }
}
void BM_BorrarMovimiento(benchmark::State& s) { borrarCadaVez(s); }
BENCHMARK(BM_BorrarMovimiento)->Unit(benchmark::kMillisecond)->Iterations(12);

void BM_RedibujoTrasBorrar(benchmark::State& s) {
  auto& e = entorno();
  for (auto _ : s) {
    s.PauseTiming();
    const std::string id = crear();
    e.llamar("borrarMovimientoFila", {{"id", id}});
    s.ResumeTiming();
    redibujar();
  }
}
BENCHMARK(BM_RedibujoTrasBorrar)->Unit(benchmark::kMillisecond)->Iterations(12);

// The month arrows: the shell answers the new month, the month view follows.
void BM_CambiarMes(benchmark::State& s) {
  auto& e = entorno();
  int delta = -1;
  for (auto _ : s) {
    benchmark::DoNotOptimize(e.llamar("cambiarMes", {{"delta", delta}}));
    benchmark::DoNotOptimize(e.llamar("renderMovimientos", {{"chip", "Todos"}}));
    delta = -delta;
  }
}
BENCHMARK(BM_CambiarMes)->Unit(benchmark::kMillisecond)->Iterations(12);

// The cards view with every card's detail open, after a movement was created.
void BM_VistaTarjetasTrasCambio(benchmark::State& s) {
  auto& e = entorno();
  trasCrear(s, [&] {
  json::value vm = e.valor("vistaTarjetas");
  benchmark::DoNotOptimize(json::serialize(vm).size());
  for (const auto& t : vm.as_object().at("tarjetas").as_array())
    benchmark::DoNotOptimize(e.llamar("detalleCuenta", {{"id", t.as_object().at("id")}}));
  });
}
BENCHMARK(BM_VistaTarjetasTrasCambio)->Unit(benchmark::kMillisecond)->Iterations(12);

void BM_VistaCuentasTrasCambio(benchmark::State& s) {
  auto& e = entorno();
  trasCrear(s, [&] {
  benchmark::DoNotOptimize(e.llamar("vistaCuentas"));
  });
}
BENCHMARK(BM_VistaCuentasTrasCambio)->Unit(benchmark::kMillisecond)->Iterations(12);

// One account's or card's detail (the accounts view's pane, the card
// dialog) after a change, for each entry of the accounts list in turn.
void BM_DetalleCuentaTrasCambio(benchmark::State& s) {
  auto& e = entorno();
  std::vector<std::string> ids;
  const json::value lista = e.valor("vistaCuentas");
  for (const auto& g : lista.as_object().at("grupos").as_array())
    for (const auto& c : g.at("items").as_array()) ids.emplace_back(c.at("id").as_string());
  const auto i = static_cast<std::size_t>(s.range(0));
  const std::string id = i < ids.size() ? ids[i] : std::string();
  s.SetLabel(id.empty() ? "(no hay)" : id);
  if (id.empty()) {
    for (auto _ : s) {
    }
    return;
  }
  trasCrear(s, [&] { benchmark::DoNotOptimize(e.llamar("detalleCuenta", {{"id", id}})); });
}
BENCHMARK(BM_DetalleCuentaTrasCambio)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(12);

// "Mi mes › Calendario" redrawn after a change: the month list, the
// day-by-day curve for the tightest day, and the answer serialised.
void BM_CalendarioTrasCambio(benchmark::State& s) {
  auto& e = entorno();
  trasCrear(s, [&] {
  benchmark::DoNotOptimize(json::serialize(e.valor("vistaCalendario")).size());
  });
}
BENCHMARK(BM_CalendarioTrasCambio)->Unit(benchmark::kMillisecond)->Iterations(12);

// "Calendario › Excel" after a change: the month's workbook built, its bytes
// sent to the host as the command's list of numbers and written into
// "Exportaciones" (the folder dialog answered at once).
void BM_CalendarioExcel(benchmark::State& s) {
  auto& e = entorno();
  trasCrear(s, [&] {
  benchmark::DoNotOptimize(e.llamar("exportarCalExcel"));
  });
}
BENCHMARK(BM_CalendarioExcel)->Unit(benchmark::kMillisecond)->Iterations(12);

// "Empezá acá" and the shell's badge redrawn after a change: the milestones
// and figures from the index's recurring movements.
void BM_EmpezaAcaTrasCambio(benchmark::State& s) {
  auto& e = entorno();
  trasCrear(s, [&] {
  benchmark::DoNotOptimize(json::serialize(e.valor("vistaEmpezaAca")).size());
  benchmark::DoNotOptimize(e.llamar("vistaShell"));
  });
}
BENCHMARK(BM_EmpezaAcaTrasCambio)->Unit(benchmark::kMillisecond)->Iterations(12);

// The first-run guide's view model (asks the host for the default folder).
void BM_VistaGuia(benchmark::State& s) {
  auto& e = entorno();
  for (auto _ : s) benchmark::DoNotOptimize(json::serialize(e.valor("obVista")).size());
}
BENCHMARK(BM_VistaGuia)->Unit(benchmark::kMillisecond)->Iterations(12);

// ---------- Undo ----------

// The same changes with the journal taken off the table: the cost it adds.
struct SinDeshacer {
  SinDeshacer() { entorno().nucleo->api.fijarEnvoltura({}); }
  ~SinDeshacer() { ui::registrarOperacionesDeshacer(entorno().nucleo->api, entorno().nucleo->app); }
};

void BM_CrearMovimientoSinDeshacer(benchmark::State& s) {
  SinDeshacer sin;
  for (auto _ : s) benchmark::DoNotOptimize(crear());
}
BENCHMARK(BM_CrearMovimientoSinDeshacer)->Unit(benchmark::kMillisecond)->Iterations(12);

void BM_EditarMovimientoSinDeshacer(benchmark::State& s) {
  SinDeshacer sin;
  editar(0);
  for (auto _ : s) editar(++contador);
}
BENCHMARK(BM_EditarMovimientoSinDeshacer)->Unit(benchmark::kMillisecond)->Iterations(12);

void BM_BorrarMovimientoSinDeshacer(benchmark::State& s) {
  SinDeshacer sin;
  borrarCadaVez(s);
}
BENCHMARK(BM_BorrarMovimientoSinDeshacer)->Unit(benchmark::kMillisecond)->Iterations(12);

// Create, edit and delete with and without the journal in turn, on the same
// core, so the machine's load falls on both alike: the counters are the mean
// ms of each (real time), and their ratio.
void BM_DiarioIntercalado(benchmark::State& s) {
  auto& e = entorno();
  auto& api = e.nucleo->api;
  using reloj = std::chrono::steady_clock;
  double con = 0, sin = 0;
  int n = 0;
  editar(0);
  for (auto _ : s) {
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
      const bool conDiario = (n + vuelta) % 2 == 0;
      if (!conDiario) api.fijarEnvoltura({});
      const auto t0 = reloj::now();
      const std::string id = crear();
      editar(++contador);
      e.llamar("borrarMovimientoFila", {{"id", id}});
      const double ms = std::chrono::duration<double, std::milli>(reloj::now() - t0).count();
      if (!conDiario) ui::registrarOperacionesDeshacer(api, e.nucleo->app);
      (conDiario ? con : sin) += ms;
    }
    ++n;
  }
  s.counters["con ms"] = con / n;
  s.counters["sin ms"] = sin / n;
  s.counters["con/sin"] = con / sin;
}
BENCHMARK(BM_DiarioIntercalado)->Unit(benchmark::kMillisecond)->Iterations(20);

// A create and its undo, and a delete and its undo, timed in the same loop:
// the counters are the mean ms of each and the ratio undo / change.
void BM_DeshacerFrenteAlCambio(benchmark::State& s) {
  auto& e = entorno();
  using reloj = std::chrono::steady_clock;
  auto ms = [](reloj::time_point t0) { return std::chrono::duration<double, std::milli>(reloj::now() - t0).count(); };
  double crea = 0, deshaceAlta = 0, borra = 0, deshaceBaja = 0;
  int n = 0;
  for (auto _ : s) {
    auto t0 = reloj::now();
    const std::string id = crear();
    crea += ms(t0);
    t0 = reloj::now();
    e.llamar("deshacer");
    deshaceAlta += ms(t0);
    const std::string otro = crear();
    t0 = reloj::now();
    e.llamar("borrarMovimientoFila", {{"id", otro}});
    borra += ms(t0);
    t0 = reloj::now();
    e.llamar("deshacer");
    deshaceBaja += ms(t0);
    ++n;
  }
  s.counters["alta ms"] = crea / n;
  s.counters["deshacer alta / alta"] = deshaceAlta / crea;
  s.counters["baja ms"] = borra / n;
  s.counters["deshacer baja / baja"] = deshaceBaja / borra;
}
BENCHMARK(BM_DeshacerFrenteAlCambio)->Unit(benchmark::kMillisecond)->Iterations(12);

// Times Ctrl+Z alone: each iteration makes the step to undo with `paso`,
// untimed, then undoes it.
template <typename F>
void deshacerCadaVez(benchmark::State& s, F&& paso) {
  auto& e = entorno();
  for (auto _ : s) {
    s.PauseTiming();
    paso();
    s.ResumeTiming();
    benchmark::DoNotOptimize(e.llamar("deshacer"));
  }
}

// Ctrl+Z after a movement was created: the movement taken out again and the
// file saved as it was.
void BM_DeshacerCrear(benchmark::State& s) {
  deshacerCadaVez(s, [] { crear(); });
}
BENCHMARK(BM_DeshacerCrear)->Unit(benchmark::kMillisecond)->Iterations(12);

void BM_DeshacerBorrar(benchmark::State& s) {
  deshacerCadaVez(s, [] { entorno().llamar("borrarMovimientoFila", {{"id", crear()}}); });
}
BENCHMARK(BM_DeshacerBorrar)->Unit(benchmark::kMillisecond)->Iterations(12);

// The category with 10,000 movements renamed there and back: every one of
// them changes, and the rename is one step.
bool renombrada = false;
void renombrarComida() {
  auto& e = entorno();
  json::object st = e.valor("formulario", {{"form", "categoria"}, {"id", "comida"}}).at("estado").as_object();
  st["nombre"] = renombrada ? "Comida" : "Alimentos";
  renombrada = !renombrada;
  e.llamar("enviarFormulario", {{"form", "categoria"}, {"id", "comida"}, {"estado", st}});
}

void BM_RenombrarCategoria(benchmark::State& s) {
  for (auto _ : s) renombrarComida();
}
BENCHMARK(BM_RenombrarCategoria)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_RenombrarCategoriaSinDeshacer(benchmark::State& s) {
  SinDeshacer sin;
  for (auto _ : s) renombrarComida();
}
BENCHMARK(BM_RenombrarCategoriaSinDeshacer)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_DeshacerRenombrar(benchmark::State& s) {
  deshacerCadaVez(s, [] {
    renombrarComida();
    renombrada = !renombrada;  // the undo puts the old name back
  });
}
BENCHMARK(BM_DeshacerRenombrar)->Unit(benchmark::kMillisecond)->Iterations(6);

// What the journal holds after 50 steps: one rename of the 10,000 movements
// and 49 ordinary changes (creates, edits and deletes in turn).
void BM_MemoriaCincuentaPasos(benchmark::State& s) {
  auto& e = entorno();
  auto& h = e.nucleo->app.estadoEnMemoria<ui::deshacer::Historial>();
  for (auto _ : s) {
    s.PauseTiming();
    if (editable.empty()) editable = crear();
    h.limpiar();
    s.ResumeTiming();
    renombrarComida();
    s.counters["MB renombre"] = static_cast<double>(h.bytes()) / (1 << 20);
    std::vector<std::string> creados;
    for (int i = 0; i < 49; ++i) {
      if (i % 3 == 0) {
        creados.push_back(crear());
      } else if (i % 3 == 1) {
        editar(++contador);
      } else {
        e.llamar("borrarMovimientoFila", {{"id", creados.back()}});
        creados.pop_back();
      }
    }
  }
  s.counters["pasos"] = static_cast<double>(h.pasos());
  s.counters["MB"] = static_cast<double>(h.bytes()) / (1 << 20);
}
BENCHMARK(BM_MemoriaCincuentaPasos)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---------- The table of ratios ----------

// Keeps every run's time per iteration (ms, real and CPU) for the table
// printed at the end, under the benchmark's name without its arguments.
struct Tiempo {
  double real = -1, cpu = -1;
};
class Registro : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, Tiempo> ms;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      const double escala = r.time_unit == benchmark::kMillisecond ? 1.0 : 1e-6;
      std::string nombre = r.benchmark_name();
      nombre = nombre.substr(0, nombre.find('/'));
      ms[nombre] = {r.GetAdjustedRealTime() * escala, r.GetAdjustedCPUTime() * escala};
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

void imprimirTabla(const std::map<std::string, Tiempo>& ms) {
  auto v = [&](const char* n) {
    auto it = ms.find(n);
    return it == ms.end() ? Tiempo{} : it->second;
  };
  const Tiempo parse = v("BM_Base_ParsearJson"), ser = v("BM_Base_SerializarJson"),
               esc = v("BM_Base_EscribirArchivo");
  if (parse.real < 0 || ser.real < 0 || esc.real < 0) return;
  const Tiempo carga{parse.real + ser.real + esc.real, parse.cpu + ser.cpu + esc.cpu};
  const Tiempo guardado{ser.real + esc.real, ser.cpu + esc.cpu};
  std::printf("\nBaselines of this run (real / CPU ms): parse %.1f / %.1f, serialise %.1f / %.1f, "
              "write+flush+rename %.1f / %.1f\n",
              parse.real, parse.cpu, ser.real, ser.cpu, esc.real, esc.cpu);
  std::printf("%-26s %9s %9s  %7s %7s  %s\n", "step", "real ms", "CPU ms", "ratio", "CPU", "baseline");
  auto fila = [&](const char* nombre, const char* bm, Tiempo base, const char* que) {
    const Tiempo x = v(bm);
    if (x.real < 0) return;
    std::printf("%-26s %9.2f %9.2f  %7.2f %7.2f  %s\n", nombre, x.real, x.cpu, x.real / base.real,
                x.cpu / base.cpu, que);
  };
  fila("arrancar", "BM_Arrancar", carga, "parse + serialise + write");
  fila("crear movimiento", "BM_CrearMovimiento", guardado, "serialise + write");
  fila("crear transferencia", "BM_CrearTransferencia", guardado, "serialise + write");
  fila("formulario al teclear", "BM_FormularioTransferenciaTecleo", parse, "parse");
  fila("editar movimiento", "BM_EditarMovimiento", guardado, "serialise + write");
  fila("borrar movimiento", "BM_BorrarMovimiento", guardado, "serialise + write");
  fila("cambio de mes", "BM_CambiarMes", guardado, "serialise + write (it saves the month)");
  // Undo: each change beside itself without the journal, each undo beside its change.
  auto frente = [&](const char* nombre, const char* bm, const char* otro, const char* que) {
    const Tiempo a = v(bm), b = v(otro);
    if (a.real < 0 || b.real < 0) return;
    std::printf("%-26s %9.2f %9.2f  %7.2f %7.2f  %s (%.2f / %.2f ms)\n", nombre, a.real, a.cpu, a.real / b.real,
                a.cpu / b.cpu, que, b.real, b.cpu);
  };
  const char* sin = "the same change without the undo journal";
  frente("crear, con deshacer", "BM_CrearMovimiento", "BM_CrearMovimientoSinDeshacer", sin);
  frente("editar, con deshacer", "BM_EditarMovimiento", "BM_EditarMovimientoSinDeshacer", sin);
  frente("borrar, con deshacer", "BM_BorrarMovimiento", "BM_BorrarMovimientoSinDeshacer", sin);
  frente("renombrar 10.000, con", "BM_RenombrarCategoria", "BM_RenombrarCategoriaSinDeshacer", sin);
  frente("deshacer un alta", "BM_DeshacerCrear", "BM_CrearMovimiento", "the create it undoes");
  frente("deshacer una baja", "BM_DeshacerBorrar", "BM_BorrarMovimiento", "the delete it undoes");
  frente("deshacer el renombre", "BM_DeshacerRenombrar", "BM_RenombrarCategoria", "the rename it undoes");
  fila("redibujo tras crear", "BM_RedibujoTrasCrear", parse, "parse");
  fila("redibujo tras editar", "BM_RedibujoTrasEditar", parse, "parse");
  fila("redibujo tras borrar", "BM_RedibujoTrasBorrar", parse, "parse");
  fila("tarjetas tras un cambio", "BM_VistaTarjetasTrasCambio", parse, "parse");
  fila("cuentas tras un cambio", "BM_VistaCuentasTrasCambio", parse, "parse");
  fila("detalle (último medido)", "BM_DetalleCuentaTrasCambio", parse, "parse");
  fila("calendario tras un cambio", "BM_CalendarioTrasCambio", parse, "parse");
  fila("calendario a Excel", "BM_CalendarioExcel", parse, "parse");
  fila("empezá acá y barra tras un cambio", "BM_EmpezaAcaTrasCambio", parse, "parse");
  fila("vista de la guía de inicio", "BM_VistaGuia", parse, "parse");
}

}  // namespace

int main(int argc, char** argv) {
  // `--escribir-hogar ARCHIVO [AÑOS]`: writes the household measured here
  // (or the generated one of that many years, 4,000 movements a year), for
  // the page script (bench/pagina_arranque.mjs).
  if (argc >= 3 && std::string(argv[1]) == "--escribir-hogar") {
    const int anios = argc >= 4 ? std::max(1, std::atoi(argv[3])) : 10;
    std::ofstream(argv[2], std::ios::binary)
        << (anios == 10 ? generador::documentoConCuotas(MOVIMIENTOS, EN_CUOTAS, MES)
                        : generador::documentoConCuotas(anios, 4'000 * anios, 200 * anios, MES));
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Registro registro;
  entorno();
  benchmark::RunSpecifiedBenchmarks(&registro);
  imprimirTabla(registro.ms);
  benchmark::Shutdown();
  return 0;
}
