/*
 * Works out which start-guide milestones are reached and the monthly figures that go with them.
 * Milestones 3 and 4 depend on counting recurring movements, the rest on simple lookups, and armar
 * joins both into an EstadoGuia. The document overloads scan all movements, while the application
 * ones take the recurring positions from the month cache's index and should give the same answer.
 */
#include "app/ui/guia/hitos_guia.h"

#include <string_view>
#include <vector>

#include "app/engines/cache_mes.h"
#include "app/engines/cadenas.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"

namespace cofrelia::ui {

using modelo::flag;
using modelo::lista;
using modelo::texto;

namespace {

// Recurring movements per kind, counted as stored: one expense recurring in
// three months counts three.
struct Recurrentes {
  int ingresos = 0, gastos = 0;
  void contar(const json::value& v) {
    // Entries that are not objects or not recurring are skipped. The comparisons below add 0 or 1,
    // so other kinds of movement count for neither side.
    if (!v.is_object() || !flag(v.get_object(), "recurrente")) return;
    const auto tipo = texto(v.get_object(), "tipo");
    ingresos += tipo == "Ingreso";
    gastos += tipo == "Gasto";
  }
};

Recurrentes recurrentesDe(const json::object& datos) {
  Recurrentes r;
  for (const auto& v : lista(datos, "movimientos")) r.contar(v);
  return r;
}

// The same over the recurring movements the stored-records index holds.
Recurrentes recurrentesIndexados(const modelo::Aplicacion& app, const std::vector<std::size_t>& enCadena) {
  const auto& movs = lista(app.datos(), "movimientos");
  Recurrentes r;
  // A position beyond the end of the list is ignored rather than read out of bounds.
  for (std::size_t p : enCadena)
    if (p < movs.size()) r.contar(movs[p]);
  return r;
}

// Milestones 3 and 4 fall to the default and give false here; callers must fill them in from the
// recurring counts.
bool hitoSinMovimientos(const json::object& datos, int n) {
  switch (n) {
    case 1:
      return lista(datos, "cuentas").size() >= 2;
    case 2: {
      const auto modo = texto(datos, "modoFamilia");
      // Choosing "familia" is not enough by itself: with one member the milestone stays pending
      // until a second is added.
      return modo == "solo" || (modo == "familia" && lista(datos, "titulares").size() >= 2);
    }
    case 5:
      return flag(datos, "deudasResueltas") || !lista(datos, "deudas").empty();
    case 6:
      return !lista(datos, "proyectos").empty();
    default:
      return false;
  }
}

EstadoGuia armar(const json::object& datos, const Recurrentes& r, const std::vector<const json::object*>& fijos) {
  EstadoGuia e;
  for (int n = 1; n <= TOTAL_HITOS; ++n) e.hitos[n - 1] = hitoSinMovimientos(datos, n);
  // Positions are one less than the milestone number, so hitos[2] is milestone 3 and hitos[3]
  // milestone 4. These lines must follow the loop, which has just written false in both.
  e.hitos[2] = r.ingresos >= 1;
  e.hitos[3] = r.gastos >= 3;
  // The counts above decide whether a milestone is reached; this separate list decides the sums. A
  // cancelled income chain can therefore leave milestone 3 reached with ingresos at 0.
  for (const json::object* m : fijos) {
    const auto tipo = texto(*m, "tipo");
    if (tipo == "Ingreso") e.fijos.ingresos += modelo::num(*m, "monto");
    if (tipo == "Gasto") e.fijos.gastos += modelo::num(*m, "monto");
  }
  return e;
}

}  // namespace

bool guiaEstadoHito(const json::object& datos, int n) {
  if (n == 3) return recurrentesDe(datos).ingresos >= 1;
  if (n == 4) return recurrentesDe(datos).gastos >= 3;
  return hitoSinMovimientos(datos, n);
}

ProgresoGuia EstadoGuia::progreso() const {
  ProgresoGuia p;
  for (bool h : hitos) p.hecho += h ? 1 : 0;
  return p;
}

EstadoGuia estadoGuia(const json::object& datos) {
  return armar(datos, recurrentesDe(datos), motores::fijosVigentes(datos));
}

EstadoGuia estadoGuia(const modelo::Aplicacion& app) {
  // One index serves both the counts and the sums, so the two are taken from the same set of
  // positions.
  const auto indice = app.estadoEnMemoria<motores::CacheMes>().guardados(app);
  return armar(app.datos(), recurrentesIndexados(app, indice->enCadena),
               motores::fijosVigentes(app.datos(), indice->enCadena));
}

// The progress alone needs no figures.
ProgresoGuia guiaProgreso(const json::object& datos) { return armar(datos, recurrentesDe(datos), {}).progreso(); }
ProgresoGuia guiaProgreso(const modelo::Aplicacion& app) {
  const auto indice = app.estadoEnMemoria<motores::CacheMes>().guardados(app);
  // The empty list leaves the sums at 0, which progreso never reads.
  return armar(app.datos(), recurrentesIndexados(app, indice->enCadena), {}).progreso();
}

}  // namespace cofrelia::ui
