/*
 * Exposes the month view to the page as named operations. Each handler reads its JSON arguments,
 * lets the view-model or export code do the work and wraps the outcome as JSON. The list handler
 * also checks the filter words first, because the code below it reports no error for a word it
 * does not know.
 */
#include "app/ui/mi_mes/api_mes.h"

#include "app/model/aplicacion.h"
#include "app/ui/formularios/formularios_api.h"
#include "app/ui/formularios/formularios_mov.h"
#include "app/ui/mi_mes/exportar_calendario.h"
#include "app/ui/mi_mes/vm_calendario.h"
#include "app/ui/mi_mes/vm_mes.h"

namespace cofrelia::ui {

namespace json = boost::json;

// The handlers keep a reference to app, so app must outlive the table they are registered in.
void registrarOperacionesVistaMes(Api& api, modelo::Aplicacion& app) {
  api.registrar("renderMovimientos", [&app](const json::object& a) -> json::value {
    FiltroMes f;
    f.chip = argTextoOpcional(a, "chip", "renderMovimientos");
    if (f.chip.empty()) f.chip = "Todos";
    // An unknown chip would match neither test in pasaFiltro and quietly show every movement, so
    // it is refused here.
    if (f.chip != "Todos" && f.chip != "Pendientes" && f.chip != "Pagados")
      throw ErrorOperacion("Filtro desconocido: \"" + f.chip + "\"");
    f.categoria = argTextoOpcional(a, "categoria", "renderMovimientos");
    f.busqueda = argTextoOpcional(a, "busqueda", "renderMovimientos");
    f.orden = argTextoOpcional(a, "orden", "renderMovimientos");
    if (!f.orden.empty() && f.orden != "fecha" && f.orden != "concepto" && f.orden != "categoria" && f.orden != "monto")
      throw ErrorOperacion("Columna desconocida: \"" + f.orden + "\"");
    const json::value* d = a.if_contains("descendente");
    // Only a JSON true sorts downwards; a missing or non-boolean value means ascending.
    f.descendente = d && d->is_bool() && d->get_bool();
    return renderMovimientos(app, f);
  });
  api.registrar("vistaCalendario", [&app](const json::object&) -> json::value { return vistaCalendario(app); });
  api.registrar("exportarCalExcel", [&app](const json::object&) -> json::value {
    return json::object{{"ok", exportarCalExcel(app)}};
  });
  api.registrar("borrarMovimientoFila", [&app](const json::object& a) -> json::value {
    return json::object{{"ok", borrarMovimientoPreguntando(app, argTexto(a, "id", "borrarMovimientoFila"))}};
  });
}

void registrarOperacionesFormulariosYMes(Api& api, modelo::Aplicacion& app) {
  registrarOperacionesFormularios(api, app);
  registrarOperacionesVistaMes(api, app);
}

}  // namespace cofrelia::ui
