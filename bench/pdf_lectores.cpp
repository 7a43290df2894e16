// The text of a 20-page card statement through each PDF reader: in this
// process (the extraction alone) and through the command (with the child
// process it runs each reader in). This program is its own reader child.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/pdf_comando.h"
#include "host/pdf_hijo.h"
#include "host/pdf_rapido.h"
#include "host/pdfium_biblioteca.h"
#include "host/pdfium_lector.h"
// The tests' PDF writer, compiled in here: one generator for both.
#include "tests/host/pdf_generador.cpp"

namespace {

namespace fs = std::filesystem;
using namespace cofrelia;

// The robust reader's library is looked for as the program looks for it:
// beside the executable (the build copies it there).
fs::path carpetaPdfium() { return fs::canonical("/proc/self/exe").parent_path(); }

// 20 pages of 45 movements each, amounts drawn before descriptions.
fs::path resumenDeVeintePaginas() {
  // The lambda runs on the first call only; later benchmarks reuse the path and the file already
  // written.
  static const fs::path ruta = [] {
    std::vector<pruebas::PaginaPdf> paginas;
    for (int p = 0; p < 20; ++p) {
      pruebas::PaginaPdf pagina;
      for (int i = 0; i < 45; ++i) {
        // PDF heights grow upwards, so rows run down the page from 750 to 90, which is where row
        // 44 lands.
        const int y = 750 - i * 15;
        // Amounts run from 1000,50 to 1899,50 with no repeats. Each is drawn at x 430 before its
        // description at x 72, so drawing order alone would put the amount first.
        pagina.lineas.push_back({430, y, std::to_string(1000 + p * 45 + i) + ",50"});
        pagina.lineas.push_back({72, y, std::to_string(i % 28 + 1) + "/07 COMERCIO NÚMERO " + std::to_string(i) +
                                            " CUOTA 01/03"});
      }
      paginas.push_back(std::move(pagina));
    }
    const fs::path r = fs::temp_directory_path() / "cofrelia-bench-resumen.pdf";
    pruebas::escribirArchivo(r, pruebas::generarPdf(paginas));
    return r;
  }();
  return ruta;
}

// Stands in for the desktop: the file choice is answered at once with the fixed path, so no dialog
// waits for a person during a timed run. The other calls return empty values.
class PlataformaFija : public host::Plataforma {
 public:
  explicit PlataformaFija(fs::path ruta) : ruta_(std::move(ruta)) {}
  host::CarpetaConocida carpetaDocumentos() override { return {}; }
  host::CarpetaConocida carpetaConfiguracion() override { return {}; }
  host::Eleccion elegirArchivo(const std::string&, const std::string&) override { return host::Eleccion::de(ruta_); }
  host::Eleccion elegirCarpeta() override { return {}; }
  std::string abrirUrl(const std::string&) override { return {}; }
  std::string mostrarEnCarpeta(const fs::path&) override { return {}; }
  std::string abrirRuta(const fs::path&) override { return {}; }

 private:
  fs::path ruta_;
};

void BM_RapidoEnProceso(benchmark::State& state) {
  // Taken before the loop, so writing the PDF is not timed.
  const fs::path ruta = resumenDeVeintePaginas();
  for (auto _ : state) {
    auto salida = host::leerPdfRapido(ruta);
    if (salida.tipo != host::SalidaLector::Tipo::texto) state.SkipWithError("sin texto");
    state.counters["bytes"] = static_cast<double>(salida.contenido.size());
  }
}
BENCHMARK(BM_RapidoEnProceso)->Unit(benchmark::kMillisecond);

void BM_RobustoEnProceso(benchmark::State& state) {
  const fs::path ruta = resumenDeVeintePaginas();
  for (auto _ : state) {
    auto salida = host::leerPdfRobusto(ruta, host::candidatosPdfium(carpetaPdfium(), carpetaPdfium()));
    if (salida.tipo != host::SalidaLector::Tipo::texto) state.SkipWithError(salida.contenido.c_str());
    state.counters["bytes"] = static_cast<double>(salida.contenido.size());
  }
}
BENCHMARK(BM_RobustoEnProceso)->Unit(benchmark::kMillisecond);

// The whole command; with `robusto` the fast reader is made to fail first.
void BM_Comando(benchmark::State& state, bool robusto) {
  PlataformaFija plataforma(resumenDeVeintePaginas());
  host::OpcionesPdf opciones;
  opciones.carpetaRecursos = carpetaPdfium();
  if (robusto) setenv("COFRELIA_PDF_PRUEBA", "fallar", 1);
  for (auto _ : state) {
    const Resultado r = host::elegirYExtraerPdf(plataforma, opciones);
    if (!r.ok) state.SkipWithError(r.error.c_str());
  }
  unsetenv("COFRELIA_PDF_PRUEBA");
}
BENCHMARK_CAPTURE(BM_Comando, rapido_en_hijo, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Comando, robusto_en_hijo, true)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must come before the benchmark library sees the arguments: a process started as a reader child
  // does its work here and leaves with that exit code, instead of running the benchmarks again. A
  // negative value means a normal run.
  if (const int hijo = host::modoHijoPdf(argc, argv); hijo >= 0) return hijo;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
