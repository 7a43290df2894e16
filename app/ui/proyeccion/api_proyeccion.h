#pragma once
// Operations of what lies ahead: debts settled and reactivated, the budget
// dialog, the month outlook of "Mi mes", the projects view and its form,
// and the refinancing simulator.
#include "app/ui/api.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

// "saldarDeuda", "reactivarDeuda" (id → {ok});
// "abrirPresupuestos" (→ {buffer, vista}), "vistaPresupuestos" (buffer → vista),
// "alternarDesglosePresupuesto" (buffer, id → {buffer, vista}),
// "sugerirPresupuestos" (buffer → {buffer, vista}), "guardarPresupuestos" (buffer → {ok, guardados});
// "vistaComoVaElMes", "vistaResumenMes" (the day by day is "vistaCaudal", with the views of Lo que viene);
// "vistaProyectos", "formProyecto" (id?, form? → vista), "guardarProyecto" (id?, form → {ok}),
// "borrarProyecto", "registrarAhorro" (id → {ok});
// "simularRefinanciacion" (tarjeta?, monto?, tasa? → vista).
void registrarOperacionesProyeccion(Api& api, modelo::Aplicacion& app);

}  // namespace cofrelia::ui
