/*
 * Connects five named operations to the functions that build their views, turning the JSON
 * arguments into typed values and filling in defaults on the way.
 */
#include "app/ui/lo_que_viene/api_lo_que_viene.h"

#include <algorithm>
#include <cmath>

#include "app/ui/lo_que_viene/vm_anio.h"
#include "app/ui/lo_que_viene/vm_caudal.h"
#include "app/ui/lo_que_viene/vm_paneles.h"

namespace cofrelia::ui {

namespace json = boost::json;

namespace {

// The slider as sent: a number 0..100 (30 when missing), rounded.
int pctDe(const json::object& a) {
  // Missing and null both give the default, while a value of another type or a non-finite one is
  // an error. Out-of-range numbers are pulled to the nearest end instead: 130 gives 100, -5 gives
  // 0, and 42.5 rounds to 43.
  const json::value* v = a.if_contains("pct");
  if (!v || v->is_null()) return 30;
  if (!v->is_number()) throw ErrorOperacion("El porcentaje de ahorro no es válido");
  const double x = v->to_number<double>();
  if (!std::isfinite(x)) throw ErrorOperacion("El porcentaje de ahorro no es válido");
  return static_cast<int>(std::lround(std::clamp(x, 0.0, 100.0)));
}

// Null counts as missing here; argFlag only sees a value that is present.
bool flagOpcional(const json::object& a, std::string_view clave, bool siFalta, std::string_view op) {
  const json::value* v = a.if_contains(clave);
  if (!v || v->is_null()) return siFalta;
  return argFlag(a, clave, op);
}

}  // namespace

// The handlers hold app by reference, so it has to outlive their registration in api. The defaults
// differ on purpose of each view: amounts are shown unless "valores" says otherwise, and
// "eligioTarjeta" is false until sent.
void registrarOperacionesLoQueViene(Api& api, modelo::Aplicacion& app) {
  api.registrar("vistaAnio", [&app](const json::object& a) -> json::value {
    std::string tipo = argTextoOpcional(a, "tipo", "vistaAnio");
    return anioVM(app, pctDe(a), tipo, flagOpcional(a, "valores", true, "vistaAnio"));
  });
  api.registrar("vistaCuotasActivas", [&app](const json::object&) -> json::value { return cuotasVM(app); });
  api.registrar("vistaMisDeudas", [&app](const json::object&) -> json::value { return deudasVM(app); });
  api.registrar("vistaCaudal", [&app](const json::object&) -> json::value { return caudalVM(app); });
  api.registrar("vistaSimulador", [&app](const json::object& a) -> json::value {
    return simuladorVM(app, argTextoOpcional(a, "tarjeta", "vistaSimulador"),
                       argTextoONumeroOpcional(a, "monto", "vistaSimulador"),
                       argTextoONumeroOpcional(a, "tasa", "vistaSimulador"),
                       flagOpcional(a, "eligioTarjeta", false, "vistaSimulador"));
  });
}

}  // namespace cofrelia::ui
