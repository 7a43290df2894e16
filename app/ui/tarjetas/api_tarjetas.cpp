/*
 * Binds operation names to handlers that read their arguments from the request object, call the
 * engines or view builders, and hand back JSON. The handlers capture the application by reference
 * and read its document on each call, so the application has to outlive them. An absent result
 * takes one of two routes: an error the user can read, or a JSON null.
 */
#include "app/ui/tarjetas/api_tarjetas.h"

#include "app/engines/tarjeta_ciclo.h"
#include "app/engines/tarjeta_cuotas.h"
#include "app/engines/cuentas.h"
#include "app/model/aplicacion.h"
#include "app/model/fechas.h"
#include "app/ui/caja_fuerte/api_caja_fuerte.h"
#include "app/ui/cuentas/api_cuentas.h"
#include "app/ui/cuentas/vm_detalle_cuenta.h"
#include "app/ui/tarjetas/api_consumos.h"
#include "app/ui/tarjetas/api_resumenes.h"
#include "app/ui/tarjetas/vm_tarjetas.h"

namespace cofrelia::ui {

namespace json = boost::json;

void registrarOperacionesTarjetas(Api& api, modelo::Aplicacion& app) {
  api.registrar("vistaTarjetas", [&app](const json::object&) -> json::value { return vistaTarjetas(app); });
  api.registrar("vistaTarjetasMes", [&app](const json::object&) -> json::value { return vistaTarjetasMes(app); });
  api.registrar("detalleCuenta", [&app](const json::object& a) -> json::value {
    json::value v = detalleCuenta(app, argTexto(a, "id", "detalleCuenta"));
    // A null view means the id matched nothing, for instance after the account was deleted; it is
    // raised as an error so that the caller never receives null as a detail.
    if (v.is_null()) throw ErrorOperacion("⚠ Esa cuenta ya no existe");
    return v;
  });
  // The purchase form's hint box: the text, or empty to hide it.
  api.registrar("textoProyeccionConsumo", [&app](const json::object& a) -> json::value {
    return json::string(motores::textoProyeccionConsumo(app, argObjeto(a, "form", "textoProyeccionConsumo")));
  });
  api.registrar("consumosSinFacturar", [&app](const json::object& a) -> json::value {
    return motores::consumosSinFacturar(app, argTexto(a, "tarjeta", "consumosSinFacturar"));
  });
  api.registrar("proximoCierreTarjeta", [&app](const json::object& a) -> json::value {
    const json::object* t = motores::cuentaPorId(app.datos(), argTexto(a, "id", "proximoCierreTarjeta"));
    auto p = motores::proximoCierreTarjeta(t, modelo::hoyISO(app.reloj()));
    // No next closing is an ordinary answer here, so it travels as null and not as an error.
    if (!p) return nullptr;
    return json::object{{"cierre", p->cierre},
                        {"vencimiento", p->vencimiento ? json::value(*p->vencimiento) : json::value(nullptr)}};
  });
  registrarOperacionesConsumos(api, app);
  registrarOperacionesResumenes(api, app);
  registrarOperacionesCuentas(api, app);
  registrarOperacionesCajaFuerte(api, app);
}

}  // namespace cofrelia::ui
