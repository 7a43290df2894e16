/*
 * Connects named JSON operations to the engines that change accounts, declared balances and
 * assets, and to the functions that build their screens. Handlers unpack the arguments, pass them
 * on and turn the outcome into JSON. Requests that are malformed or name an account or asset that
 * is gone end in ErrorOperacion, while a create or edit that the engine turns down comes back as
 * "ok": false. Creating and editing also post a notice through the application's dialogs, but only
 * on success.
 */
#include "app/ui/cuentas/api_cuentas.h"

#include "app/engines/activos.h"
#include "app/engines/cuentas.h"
#include "app/engines/saldo_declarado.h"
#include "app/engines/saldo_declarado_intro.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/ui/cuentas/vm_cuentas.h"
#include "app/ui/formularios/formularios.h"

namespace cofrelia::ui {

namespace json = boost::json;

namespace {

// Reads the nested "form" object. Day and amount fields may arrive as text or as numbers and are
// handed on as text, so interpreting them is left to the engine.
motores::FormCuenta formCuenta(const json::object& a, std::string_view op) {
  const json::object& f = argObjeto(a, "form", op);
  motores::FormCuenta r;
  r.tipo = argTextoONumeroOpcional(f, "tipo", op);
  r.nombre = argTextoONumeroOpcional(f, "nombre", op);
  r.banco = argTextoONumeroOpcional(f, "banco", op);
  r.titular = argTextoONumeroOpcional(f, "titular", op);
  r.cierre = argTextoONumeroOpcional(f, "cierre", op);
  r.venc = argTextoONumeroOpcional(f, "venc", op);
  r.saldo = argTextoONumeroOpcional(f, "saldo", op);
  r.moneda = argTextoONumeroOpcional(f, "moneda", op);
  r.usoCuenta = argTextoONumeroOpcional(f, "usoCuenta", op);
  // Both defaults apply to edits as well as creates: an edit that leaves out "tipo" is submitted
  // as "Cuenta", whatever the stored account holds, so callers must send the complete form.
  if (r.tipo.empty()) r.tipo = "Cuenta";
  if (r.usoCuenta.empty()) r.usoCuenta = "Operativa";
  return r;
}

// The values are matched to FormActivo by position, so this order must follow the order in which
// the struct declares its fields.
motores::FormActivo formActivo(const json::object& a, std::string_view op) {
  const json::object& f = argObjeto(a, "form", op);
  return {argTextoONumeroOpcional(f, "emoji", op), argTextoONumeroOpcional(f, "nombre", op),
          argTextoONumeroOpcional(f, "referencia", op), argTextoONumeroOpcional(f, "tipo", op)};
}

// The form dispatcher's notice after a create or an edit went through.
void avisoForm(modelo::Aplicacion& app, bool ok, bool editando, std::string_view nombre, bool femenino = false) {
  // On failure nothing is announced here; the caller still reports the result. The name and gender
  // matter only for creates, which is why edits pass an empty name.
  if (!ok) return;
  app.dialogos().aviso(editando ? std::string("✓ Cambios guardados") : avisoCreado(nombre, femenino));
}

// Turns a JSON list into typed rows. Fila must be constructible from two braced values, the id
// first and the typed text second; idClave is the key that holds the id in each row.
template <class Fila>
std::vector<Fila> filas(const json::object& a, std::string_view clave, std::string_view idClave, std::string_view op) {
  std::vector<Fila> r;
  auto* v = a.if_contains(clave);
  // A missing list and a value that is not a list are refused alike, but an empty list is accepted
  // and gives an empty vector.
  if (!v || !v->is_array()) throw ErrorOperacion("Falta la lista \"" + std::string(clave) + "\" en " + std::string(op) + ".");
  for (const json::value& x : v->get_array()) {
    // One bad row abandons the whole list. As callers build the list as an argument to the engine
    // call, the engine has not yet run and no earlier row has been applied.
    if (!x.is_object()) throw ErrorOperacion("Fila inválida en " + std::string(op) + ".");
    r.push_back({argTexto(x.get_object(), idClave, op), argTextoONumeroOpcional(x.get_object(), "texto", op)});
  }
  return r;
}

}  // namespace

// The handlers hold app by reference, so it must outlive every call made through api.
void registrarOperacionesCuentas(Api& api, modelo::Aplicacion& app) {
  api.registrar("vistaCuentas", [&app](const json::object&) -> json::value { return vistaCuentas(app); });

  api.registrar("hidratarFormCuenta", [&app](const json::object& a) -> json::value {
    const json::object* c = motores::cuentaPorId(app.datos(), argTexto(a, "id", "hidratarFormCuenta"));
    if (!c) throw ErrorOperacion("⚠ Esa cuenta ya no existe");
    auto f = motores::hidratarFormCuenta(app.datos(), *c);
    return json::object{{"tipo", f.tipo},     {"nombre", f.nombre}, {"banco", f.banco},
                        {"titular", f.titular}, {"cierre", f.cierre}, {"venc", f.venc},
                        {"saldo", f.saldo},   {"moneda", f.moneda}, {"usoCuenta", f.usoCuenta}};
  });
  api.registrar("crearCuenta", [&app](const json::object& a) -> json::value {
    std::string id;
    // Kept in a local because the notice below needs the type after defaulting: a form without
    // "tipo" is announced as "Cuenta".
    const motores::FormCuenta form = formCuenta(a, "crearCuenta");
    bool ok = motores::crearCuenta(app, form, &id);
    avisoForm(app, ok, false, form.tipo == "Tarjeta" ? "Tarjeta" : "Cuenta", true);
    // The id starts out empty and is returned even when ok is false, so callers should test ok
    // first.
    return json::object{{"ok", ok}, {"id", id}};
  });
  api.registrar("editarCuenta", [&app](const json::object& a) -> json::value {
    bool ok = motores::editarCuenta(app, argTexto(a, "id", "editarCuenta"), formCuenta(a, "editarCuenta"));
    avisoForm(app, ok, true, "");
    return json::object{{"ok", ok}};
  });
  api.registrar("borrarCuenta", [&app](const json::object& a) -> json::value {
    return motores::borrarCuenta(app, argTexto(a, "id", "borrarCuenta"));
  });

  api.registrar("abrirModalActualizarSaldo", [&app](const json::object& a) -> json::value {
    json::value v = vistaActualizarSaldo(app, argTexto(a, "id", "abrirModalActualizarSaldo"));
    // Here a null view is an error, because the caller asked for one specific id.
    if (v.is_null()) throw ErrorOperacion("Solo las cuentas tienen saldo declarado.");
    return v;
  });
  api.registrar("guardarSaldo", [&app](const json::object& a) -> json::value {
    return motores::declararSaldo(app, argTexto(a, "id", "guardarSaldo"),
                                  argTextoONumeroOpcional(a, "texto", "guardarSaldo"));
  });
  api.registrar("abrirPanelSaldos", [&app](const json::object&) -> json::value {
    json::value v = vistaPanelSaldos(app);
    // Having no accounts is an ordinary state, so the user gets a notice and the caller receives
    // null instead of an exception.
    if (v.is_null()) app.dialogos().aviso("Todavía no tenés cuentas cargadas (Ajustes › Cuentas y tarjetas).");
    return v;
  });
  api.registrar("guardarSaldos", [&app](const json::object& a) -> json::value {
    return motores::declararSaldos(app, filas<motores::SaldoTipeado>(a, "filas", "id", "guardarSaldos"));
  });

  api.registrar("vistaActivos", [&app](const json::object& a) -> json::value {
    // Without "id" the view receives an empty string; if the key is present, it must pass the same
    // check as a required argument.
    return vistaActivos(app, a.contains("id") ? argTexto(a, "id", "vistaActivos") : std::string());
  });
  api.registrar("hidratarFormActivo", [&app](const json::object& a) -> json::value {
    std::string id = argTexto(a, "id", "hidratarFormActivo");
    // Entries that are not objects are skipped and the first matching id wins. Falling out of the
    // loop means the asset no longer exists.
    for (const json::value& v : modelo::lista(app.datos(), "activos"))
      if (v.is_object() && modelo::texto(v.get_object(), "id") == id) {
        auto f = motores::hidratarFormActivo(v.get_object());
        return json::object{{"emoji", f.emoji}, {"nombre", f.nombre}, {"referencia", f.referencia}, {"tipo", f.tipo}};
      }
    throw ErrorOperacion("⚠ Ese bien ya no existe");
  });
  api.registrar("crearActivo", [&app](const json::object& a) -> json::value {
    std::string id;
    bool ok = motores::crearActivo(app, formActivo(a, "crearActivo"), &id);
    avisoForm(app, ok, false, "Bien");
    return json::object{{"ok", ok}, {"id", id}};
  });
  api.registrar("editarActivo", [&app](const json::object& a) -> json::value {
    bool ok = motores::editarActivo(app, argTexto(a, "id", "editarActivo"), formActivo(a, "editarActivo"));
    avisoForm(app, ok, true, "");
    return json::object{{"ok", ok}};
  });
  api.registrar("borrarActivo", [&app](const json::object& a) -> json::value {
    return motores::borrarActivo(app, argTexto(a, "id", "borrarActivo"));
  });

  api.registrar("prepararPantallaMigracionMacro", [&app](const json::object&) -> json::value {
    return vistaMigracionMacro(app);
  });
  api.registrar("confirmarMigracionMacro", [&app](const json::object& a) -> json::value {
    const char* op = "confirmarMigracionMacro";
    // Both lists must be present, even if empty, and both are read before the engine starts. C++
    // does not fix which argument is evaluated first, so if both are malformed either error may
    // surface.
    return motores::confirmarMigracionMacro(app, filas<motores::SaldoTipeado>(a, "saldos", "id", op),
                                            filas<motores::PresupuestoTipeado>(a, "presupuestos", "id", op));
  });
}

}  // namespace cofrelia::ui
