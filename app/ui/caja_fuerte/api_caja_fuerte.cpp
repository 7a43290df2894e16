/*
 * Exposes the savings vault to the page: its lock state, the way in, its contents, and PIN
 * checking, recovery and setup. The engine decides on every PIN and on whether the vault is open,
 * while the view functions supply the dialogs. Steps that can fail on user input answer {ok,
 * error}, whereas asking for a closed vault's contents or settings throws ErrorOperacion.
 */
#include "app/ui/caja_fuerte/api_caja_fuerte.h"

#include "app/engines/caja_fuerte.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/ui/caja_fuerte/vm_caja_fuerte.h"

namespace cofrelia::ui {

namespace json = boost::json;

namespace {

// {ok, error}: an empty error means the step went through.
json::value paso(const std::string& error) { return json::object{{"ok", error.empty()}, {"error", error}}; }

}  // namespace

void registrarOperacionesCajaFuerte(Api& api, modelo::Aplicacion& app) {
  // The lock marks and the shortcut next to the balance.
  api.registrar("estadoCajaFuerte", [&app](const json::object&) -> json::value {
    // True once one account of type "cuenta" carries the savings mark, the same test
    // vistaCajaFuerte uses to pick its accounts. Entries that are not objects are skipped before
    // being read.
    bool hayAhorro = false;
    for (const json::value& c : modelo::lista(app.datos(), "cuentas"))
      hayAhorro = hayAhorro || (c.is_object() && modelo::texto(c.get_object(), "type") == "cuenta" &&
                                modelo::flag(c.get_object(), "esAhorro"));
    return json::object{{"requierePin", motores::cajaFuerteRequierePin(app.datos())},
                        {"abierta", motores::cajaFuerteAbierta(app)},
                        {"hayAhorro", hayAhorro}};
  });
  // Every way into the vault: opened (navigation follows) or the PIN dialog to show.
  api.registrar("abrirCajaFuerteFlow", [&app](const json::object&) -> json::value {
    // When the engine does not open the vault, the PIN dialog comes in the same reply, sparing the
    // page a second request.
    if (motores::abrirCajaFuerteFlow(app)) return json::object{{"abierta", true}};
    return json::object{{"abierta", false}, {"pin", vistaPin(app, "verificar")}};
  });
  api.registrar("vistaCajaFuerte", [&app](const json::object&) -> json::value {
    auto v = vistaCajaFuerte(app);
    // The view is empty only when the vault is closed; having no savings accounts still gives a
    // view.
    if (!v) throw ErrorOperacion("🔒 La caja fuerte está cerrada: ingresá tu PIN para verla.");
    return *v;
  });
  api.registrar("vistaPin", [&app](const json::object& a) -> json::value {
    // A missing mode arrives empty, which vistaPin treats as verification.
    return vistaPin(app, argTextoOpcional(a, "modo", "vistaPin"));
  });
  api.registrar("verificarPin", [&app](const json::object& a) -> json::value {
    // A missing PIN is passed on as empty text, so the engine's answer appears in the dialog
    // instead of an argument error.
    return paso(motores::verificarPin(app, argTextoOpcional(a, "pin", "verificarPin")));
  });
  api.registrar("vistaRecuperarPin", [&app](const json::object&) -> json::value { return vistaRecuperarPin(app); });
  api.registrar("verificarRespuesta", [&app](const json::object& a) -> json::value {
    return paso(motores::verificarRespuesta(app, argTextoOpcional(a, "respuesta", "verificarRespuesta")));
  });
  api.registrar("resetearPin", [&app](const json::object& a) -> json::value {
    // Both entries go to the engine as typed; nothing is compared here.
    return paso(motores::resetearPin(app, argTextoOpcional(a, "pin", "resetearPin"),
                                     argTextoOpcional(a, "repetido", "resetearPin")));
  });
  api.registrar("vistaConfigPin", [&app](const json::object&) -> json::value {
    if (!motores::cajaFuerteAbierta(app)) throw ErrorOperacion("🔒 La caja fuerte está cerrada: ingresá tu PIN primero.");
    return vistaConfigPin(app);
  });
  api.registrar("configurarPin", [&app](const json::object& a) -> json::value {
    const char* op = "configurarPin";
    // Filled by position, so the order must follow FormConfigPin. Only the switch is mandatory:
    // {activar: false} is a complete request, with the four texts left empty.
    motores::FormConfigPin f{argFlag(a, "activar", op), argTextoOpcional(a, "pin", op),
                             argTextoOpcional(a, "repetido", op), argTextoOpcional(a, "pregunta", op),
                             argTextoOpcional(a, "respuesta", op)};
    return paso(motores::configurarPin(app, f));
  });
}

}  // namespace cofrelia::ui
