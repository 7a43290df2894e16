#include "app/ui/guia/hitos_guia.h"

#include <string_view>

#include "app/engines/cadenas.h"
#include "app/model/documento.h"

namespace cofrelia::ui {

using modelo::flag;
using modelo::lista;
using modelo::texto;

namespace {

// Recurring movements of a kind, counted as stored: one expense recurring in
// three months counts three.
int recurrentesDe(const json::object& datos, std::string_view tipo) {
  int n = 0;
  for (const auto& v : lista(datos, "movimientos"))
    if (v.is_object() && flag(v.get_object(), "recurrente") && texto(v.get_object(), "tipo") == tipo) ++n;
  return n;
}

}  // namespace

bool guiaEstadoHito(const json::object& datos, int n) {
  switch (n) {
    case 1:
      return lista(datos, "cuentas").size() >= 2;
    case 2: {
      const auto modo = texto(datos, "modoFamilia");
      return modo == "solo" || (modo == "familia" && lista(datos, "titulares").size() >= 2);
    }
    case 3:
      return recurrentesDe(datos, "Ingreso") >= 1;
    case 4:
      return recurrentesDe(datos, "Gasto") >= 3;
    case 5:
      return flag(datos, "deudasResueltas") || !lista(datos, "deudas").empty();
    case 6:
      return !lista(datos, "proyectos").empty();
    default:
      return false;
  }
}

ProgresoGuia guiaProgreso(const json::object& datos) {
  ProgresoGuia p;
  for (int n = 1; n <= TOTAL_HITOS; ++n) p.hecho += guiaEstadoHito(datos, n) ? 1 : 0;
  return p;
}

FijosGuia fijosDeLaGuia(const json::object& datos) {
  FijosGuia f;
  for (const json::object* m : motores::fijosVigentes(datos)) {
    const auto tipo = texto(*m, "tipo");
    if (tipo == "Ingreso") f.ingresos += modelo::num(*m, "monto");
    if (tipo == "Gasto") f.gastos += modelo::num(*m, "monto");
  }
  return f;
}

}  // namespace cofrelia::ui
