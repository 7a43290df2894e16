// Dating every installment of 2,000 card purchases on 5 cards with 120
// statements each: through the single entry point with the per-revision
// closing cache (what the month model uses), without it (the closing list
// rebuilt for every installment), and the month model, active installments
// and 12-month projection built on top.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

#include "app/engines/mes.h"
#include "app/engines/tarjeta_ciclo.h"
#include "app/engines/tarjeta_cuotas.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "bench/generador/dobles.h"
#include "host/comandos.h"

using namespace cofrelia;
namespace json = boost::json;

namespace {

std::string fecha(int idx, int dia) { return motores::mcIsoDeMesIdx(idx, dia); }

// 5 cards, 120 monthly statements each ending June 2026 (closing day 8 to
// 24, due 15 days later, one every few months with a missing due date), and
// 2,000 purchases over the last 8 years in 1 to 18 installments.
json::object documento() {
  std::mt19937 rnd(7);
  const int fin = 2026 * 12 + 5;
  json::array cuentas;
  for (int t = 0; t < 5; ++t) {
    json::array res;
    int dia = 8 + t * 4;
    for (int i = 0; i < 120; ++i) {
      int idx = fin - 119 + i;
      std::string c = fecha(idx, dia);
      res.push_back(json::object{{"id", "res-" + std::to_string(t) + "-" + std::to_string(i)},
                                 {"cierre", c},
                                 {"vencimiento", i % 17 == 5 ? std::string() : motores::mcAddDias(c, 15)},
                                 {"total", 100000},
                                 {"pagado", 100000},
                                 {"estado", "pagado"}});
    }
    cuentas.push_back(json::object{{"id", "t" + std::to_string(t)},
                                   {"type", "tarjeta"},
                                   {"name", "Tarjeta " + std::to_string(t)},
                                   {"cierre", dia},
                                   {"venc", dia + 15 > 31 ? 5 : dia + 15},
                                   {"resumenes", std::move(res)}});
  }
  json::array movs;
  std::uniform_int_distribution<int> mes(fin - 95, fin), dia(1, 28), cuotas(1, 18), tarjeta(0, 4);
  for (int i = 0; i < 2000; ++i) {
    int idx = mes(rnd);
    std::string f = fecha(idx, dia(rnd));
    movs.push_back(json::object{{"id", "mov-" + std::to_string(i)},
                                {"tipo", "Gasto"},
                                {"concepto", "Compra " + std::to_string(i)},
                                {"monto", 10000 + i},
                                {"fecha", f},
                                {"mes", f.substr(0, 7)},
                                {"cuenta", "Tarjeta " + std::to_string(tarjeta(rnd))},
                                {"cuotas", cuotas(rnd)},
                                {"estado", "Pendiente"}});
  }
  return json::object{{"version", 1},          {"mesActivo", "2026-06"}, {"cuentas", std::move(cuentas)},
                      {"movimientos", std::move(movs)}, {"categorias", json::array()},
                      {"monedas", json::array{json::object{{"id", "ars"}, {"codigo", "ARS"}, {"base", true}}}}};
}

struct Entorno {
  generador::PlataformaNula plataforma;
  host::Comandos host{plataforma};
  generador::DialogosMudos dialogos{false};
  modelo::RelojFijo reloj{2026, 6, 15};
  modelo::Aplicacion app{host, dialogos, reloj};
  long cuotasTotales = 0;
  Entorno() {
    app.reemplazarDatos(documento());
    for (const json::value& m : modelo::lista(app.datos(), "movimientos")) cuotasTotales += modelo::cuotas(m.get_object());
  }
};

Entorno& entorno() {
  static Entorno e;
  return e;
}

// Every installment through the entry point; the document changes before
// each round, so each round builds the 5 closing lists once.
void BM_FechasConCache(benchmark::State& state) {
  auto& e = entorno();
  for (auto _ : state) {
    e.app.tocar();
    long n = 0;
    for (const json::value& v : modelo::lista(e.app.datos(), "movimientos")) {
      const json::object& m = v.get_object();
      const json::object* t = motores::buscarTarjeta(e.app.datos(), modelo::texto(m, "cuenta"));
      for (int k = 1, c = modelo::cuotas(m); k <= c; ++k)
        n += motores::vencCuotaTarjeta(e.app, modelo::texto(m, "fecha"), t, k).has_value();
    }
    benchmark::DoNotOptimize(n);
  }
  state.counters["cuotas"] = static_cast<double>(e.cuotasTotales);
  state.SetItemsProcessed(state.iterations() * e.cuotasTotales);
}
BENCHMARK(BM_FechasConCache)->Unit(benchmark::kMillisecond);

// The same without the cache: the card's closing list rebuilt per installment.
void BM_FechasSinCache(benchmark::State& state) {
  auto& e = entorno();
  for (auto _ : state) {
    long n = 0;
    for (const json::value& v : modelo::lista(e.app.datos(), "movimientos")) {
      const json::object& m = v.get_object();
      const json::object* t = motores::buscarTarjeta(e.app.datos(), modelo::texto(m, "cuenta"));
      for (int k = 1, c = modelo::cuotas(m); k <= c; ++k)
        n += motores::vencCuotaTarjeta(modelo::texto(m, "fecha"), t, k).has_value();
    }
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * e.cuotasTotales);
}
BENCHMARK(BM_FechasSinCache)->Unit(benchmark::kMillisecond);

// Twelve month lists as the year view asks them after a change.
void BM_DoceMesesImputados(benchmark::State& state) {
  auto& e = entorno();
  for (auto _ : state) {
    e.app.tocar();
    std::size_t n = 0;
    for (int i = 0; i < 12; ++i) n += motores::movsImputadosDelMes(e.app, modelo::sumarMeses("2026-06", i))->size();
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_DoceMesesImputados)->Unit(benchmark::kMillisecond);

// The installments tab: active purchases, 12-month projection and its text.
void BM_CuotasActivasYProyeccion(benchmark::State& state) {
  auto& e = entorno();
  for (auto _ : state) {
    e.app.tocar();
    auto activas = motores::cuotasActivas(e.app);
    auto proy = motores::proyeccionCuotas(e.app, activas, 12);
    benchmark::DoNotOptimize(motores::textoInsightCuotas(e.app.datos(), activas, proy));
  }
}
BENCHMARK(BM_CuotasActivasYProyeccion)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
