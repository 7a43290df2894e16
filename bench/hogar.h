#pragma once
// The household the view benchmarks measure: the generated 10 years (40,000
// stored movements, 2,000 in installments, active month June 2026), loaded
// once per program in memory, and the API table on it as the shells register
// it, so each page call is measured the way the page makes it; and the bare
// floors the views stand on, measured in the same run.
#include <benchmark/benchmark.h>

#include <string>

#include "app/engines/mes.h"
#include "app/model/aplicacion.h"
#include "app/ui/api.h"
#include "app/ui/registro.h"
#include "bench/generador/dobles.h"

namespace cofrelia::medicion {

inline constexpr int MOVIMIENTOS = 40'000;
inline constexpr int EN_CUOTAS = 2'000;
inline const std::string MES = "2026-06";

inline generador::AplicacionEnMemoria& hogar() {
  static generador::AplicacionEnMemoria e(generador::documentoConCuotas(MOVIMIENTOS, EN_CUOTAS, MES));
  return e;
}

inline ui::Api& apiDelHogar() {
  static ui::Api a = [] {
    ui::Api r;
    ui::registrarTodo(r, *hogar().app);
    return r;
  }();
  return a;
}

// The floor after one movement of the month was edited: the month list imputed again.
inline void baseMesTrasEditar(benchmark::State& estado, modelo::Aplicacion& app) {
  generador::EdicionDelMes editar(app, MES);
  for (auto _ : estado) {
    editar(app);
    benchmark::DoNotOptimize(motores::movsImputadosDelMes(app)->size());
  }
}

// The floor after every cache was dropped: the month index and the month list rebuilt.
inline void baseMesTrasTocar(benchmark::State& estado, modelo::Aplicacion& app) {
  for (auto _ : estado) {
    app.tocar();
    benchmark::DoNotOptimize(motores::movsImputadosDelMes(app)->size());
  }
}

}  // namespace cofrelia::medicion
