// The statement reader over the statements we wrote in the issuers' layouts:
// first a report (per statement, verified or not and rows read right of rows
// printed; per trap, that it did not verify; the totals), then the timings
// of a whole reading at three sizes, to see it stays linear (500 KB within
// 20 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/import/escaneo.h"
#include "app/import/lector_general.h"
#include "app/import/lectura_resumen.h"
#include "bench/generador/textos_resumen.h"
#include "host/memoria.h"
#include "tests/import/familias_resumen.h"

namespace {

using namespace cofrelia;
using namespace cofrelia::importacion;

using fixtures::fila;

// The printed rows (one per line) that the reading got exactly right.
std::pair<int, int> filasBien(const std::string& esperadas, const LecturaResumen& l) {
  std::map<std::string, int> leidas;
  for (const auto* lista : {&l.resultado.consumos, &l.resultado.consumosUSD})
    for (const auto& it : *lista) ++leidas[fila(it)];
  int bien = 0, impresas = 0;
  std::size_t ini = 0;
  while (ini < esperadas.size()) {
    std::size_t f = esperadas.find('\n', ini);
    std::string e = esperadas.substr(ini, f - ini);
    ++impresas;
    if (leidas[e]-- > 0) ++bien;
    ini = f + 1;
  }
  return {bien, impresas};
}

void informe() {
  int verificados = 0, total = 0, bien = 0, impresas = 0;
  std::printf("%-78s %-12s %s\n", "resumen", "veredicto", "filas bien / impresas");
  for (const auto& f : fixtures::kFamilias) {
    auto l = leerResumen(f.texto, "2026-06-30");
    auto [b, i] = filasBien(std::string(f.consumos) + f.dolares, l);
    ++total;
    verificados += l.verificada();
    bien += b;
    impresas += i;
    std::printf("%-78s %-12s %d / %d\n", f.nombre, l.verificada() ? "verificado" : l.resultado.validacion.motivo.c_str(),
                b, i);
  }
  // The classic layout's statements (their rows are checked by their tests).
  const auto carpeta = std::filesystem::path(COFRELIA_FUENTES) / "tests/import/resumenes";
  for (const char* nombre : {"visa.txt", "mastercard.txt", "amex.txt", "dos_titulares.txt"}) {
    std::ifstream f(carpeta / nombre, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    auto l = leerResumen(ss.str(), "2026-06-15");
    ++total;
    verificados += l.verificada();
    std::printf("%-78s %-12s %zu filas (%s)\n", nombre, l.verificada() ? "verificado" : l.resultado.validacion.motivo.c_str(),
                l.resultado.consumos.size() + l.resultado.consumosUSD.size(), l.lector.c_str());
  }
  int trampasBien = 0, trampas = 0;
  for (const auto& t : fixtures::kTrampas) {
    auto l = leerResumen(t.texto, "2026-06-30");
    ++trampas;
    trampasBien += !l.verificada();
    std::printf("trampa: %-70s %s\n", t.nombre, l.verificada() ? "VERIFICADO (mal)" : "no verifica (bien)");
  }
  std::printf("\nverificados %d de %d resúmenes; filas bien %d de %d; trampas sin verificar %d de %d\n\n",
              verificados, total, bien, impresas, trampasBien, trampas);
}

// A long statement in a layout only the general reader knows: dotted and
// English-month dates, "cta" installments, a dollar column, the total at the
// end.
std::string resumenGeneralLargo(std::size_t bytes) {
  static const char* kComercios[] = {"JUMBO", "DLO*SPOTIFY", "SHELL", "GARBARINO", "MERPAGO*KIOSCO"};
  std::string t = "TARJETA DE CREDITO\nCierre: 28 Jun 26   Vencimiento: 09 Jul 26\n";
  std::int64_t pesos = 0, dolares = 0;
  std::uint32_t semilla = 777;
  for (int i = 0; t.size() + 160 < bytes; ++i) {
    semilla = semilla * 1103515245u + 12345u;
    std::int64_t c = 100 + (semilla >> 8) % 900000;
    char linea[160];
    int dia = 1 + i % 27;
    bool usd = i % 9 == 4;
    std::snprintf(linea, sizeof linea, "%02d%s  %-18s %s %14s\n", dia, i % 2 ? "-Jun-26" : ".06.26",
                  kComercios[i % 5], i % 4 == 1 ? "cta 02/06" : "         ",
                  (std::string(usd ? "U$S " : "") + std::to_string(c / 100) + "," +
                   (c % 100 < 10 ? "0" : "") + std::to_string(c % 100)).c_str());
    t += linea;
    (usd ? dolares : pesos) += c;
  }
  auto cifra = [](std::int64_t c) { return std::to_string(c / 100) + "," + (c % 100 < 10 ? "0" : "") + std::to_string(c % 100); };
  return t + "TOTAL A PAGAR $ " + cifra(pesos) + " + U$S " + cifra(dolares) + "\n";
}

void BM_leerResumenGeneral(benchmark::State& st) {
  const std::string texto = resumenGeneralLargo(static_cast<std::size_t>(st.range(0)) * 1024);
  std::string motivo;
  for (auto _ : st) {
    auto l = leerResumen(texto, "2026-06-30");
    motivo = l.resultado.validacion.motivo;
    benchmark::DoNotOptimize(l);
  }
  st.SetLabel(motivo);
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * texto.size()));
}
BENCHMARK(BM_leerResumenGeneral)->Arg(125)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond);

// The general reader alone on the same text.
void BM_soloLectorGeneral(benchmark::State& st) {
  const std::string texto = resumenGeneralLargo(static_cast<std::size_t>(st.range(0)) * 1024);
  for (auto _ : st) {
    auto g = leerResumenGeneral(texto, "2026-06-30");
    benchmark::DoNotOptimize(g);
  }
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * texto.size()));
}
BENCHMARK(BM_soloLectorGeneral)->Arg(500)->Unit(benchmark::kMillisecond);

// The classic layout through the same entry. Its generated text has dollar
// rows and no dollar total, so the classic "alta" is not taken and the
// general reader reads it too (the worst case); without its dollar rows the
// classic reader alone decides.
std::string sinFilasEnDolares(const std::string& t) {
  std::string r;
  for (auto l : partirLineas(t))
    if (std::string(l).find(" USD ") == std::string::npos) r.append(l).append("\n");
  return r;
}

void BM_leerResumenClasico(benchmark::State& st) {
  std::string texto = bench::resumenLargo(static_cast<std::size_t>(st.range(0)) * 1024);
  if (st.range(1)) texto = sinFilasEnDolares(texto);
  std::string lector;
  for (auto _ : st) {
    auto l = leerResumen(texto, "2026-06-30");
    lector = l.lector + (l.verificada() ? " verificado" : " " + l.resultado.validacion.motivo);
    benchmark::DoNotOptimize(l);
  }
  st.SetLabel(lector);
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * texto.size()));
}
BENCHMARK(BM_leerResumenClasico)
    ->Args({125, 0})->Args({250, 0})->Args({500, 0})
    ->Args({125, 1})->Args({250, 1})->Args({500, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The heap as the program prepares it at its start: the reader runs inside
  // that process (COFRELIA_MEMORIA=glibc measures the allocator's defaults).
  cofrelia::host::prepararMemoria();
  informe();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
