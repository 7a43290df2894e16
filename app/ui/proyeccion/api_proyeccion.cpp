/*
 * Registers by name the operations a page can call on debts, budgets, the month outlook, projects
 * and the refinancing simulator. Each handler reads its arguments, calls an engine or a view
 * function and wraps the result in JSON. The budget dialog keeps no state here: its buffer travels
 * with the calls, bufferDe checks it on each arrival, and conVista sends the new buffer back with
 * its drawing. Bad input found here ends in an ErrorOperacion, thrown before the engine or view is
 * reached.
 */
#include "app/ui/proyeccion/api_proyeccion.h"

#include "app/engines/deudas.h"
#include "app/engines/presupuestos.h"
#include "app/engines/proyeccion.h"
#include "app/engines/proyectos.h"
#include "app/engines/tarjeta_ciclo.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/ui/lo_que_viene/vm_paneles.h"
#include "app/ui/presupuestos/vm_presupuestos.h"
#include "app/ui/proyectos/vm_proyectos.h"

namespace cofrelia::ui {

namespace json = boost::json;

namespace {

// A buffer beyond this is not one the dialog drew.
constexpr std::size_t MAX_CATEGORIAS = 5'000;
// Applies to each category by itself, not to the whole buffer.
constexpr std::size_t MAX_SUBS = 500;
// Measured in bytes, so an accented letter in UTF-8 uses two.
constexpr std::size_t MAX_TEXTO = 100;

// The dialog's buffer as the page sent it, checked: category id →
// {monto: text, porSub: flag, subs: {name: text}}.
json::object bufferDe(const json::object& a, std::string_view op) {
  // This is a reference into the call's arguments; the return by value makes the copy that the
  // handlers may then change.
  const json::object& b = argObjeto(a, "buffer", op);
  if (b.size() > MAX_CATEGORIAS) throw ErrorOperacion("La lista de presupuestos es demasiado larga");
  // Null, a number or a short text will do, as the field may be blank or half typed; whether the
  // text is a real amount is not decided here. Booleans, arrays and objects are refused.
  auto textoCorto = [](const json::value& v) {
    return v.is_null() || (v.is_string() && v.get_string().size() <= MAX_TEXTO) || v.is_number();
  };
  for (const auto& [id, v] : b) {
    if (!v.is_object()) throw ErrorOperacion("Presupuesto inválido para la categoría \"" + std::string(id) + "\"");
    const json::object& e = v.get_object();
    if (auto* m = e.if_contains("monto"); m && !textoCorto(*m))
      throw ErrorOperacion("El monto del presupuesto no es válido");
    // A missing or null "subs" means no split amounts and is accepted; anything else must be an
    // object within the limit.
    if (auto* s = e.if_contains("subs"); s && !s->is_null()) {
      if (!s->is_object() || s->get_object().size() > MAX_SUBS)
        throw ErrorOperacion("Los subpresupuestos no son válidos");
      for (const auto& [k, x] : s->get_object())
        if (!textoCorto(x)) throw ErrorOperacion("El monto del subpresupuesto \"" + std::string(k) + "\" no es válido");
    }
  }
  return b;
}

// The view has to be drawn before the buffer is moved into the reply, or it would be drawn from an
// emptied one.
json::object conVista(const modelo::Aplicacion& app, json::object buffer) {
  json::object r;
  r["vista"] = vistaPresupuestos(app, buffer);
  r["buffer"] = std::move(buffer);
  return r;
}

}  // namespace

// The handlers hold app by reference, so it must outlive the table they are registered in.
void registrarOperacionesProyeccion(Api& api, modelo::Aplicacion& app) {
  api.registrar("saldarDeuda", [&app](const json::object& a) -> json::value {
    return json::object{{"ok", motores::saldarDeuda(app, argTexto(a, "id", "saldarDeuda"))}};
  });
  api.registrar("reactivarDeuda", [&app](const json::object& a) -> json::value {
    return json::object{{"ok", motores::reactivarDeuda(app, argTexto(a, "id", "reactivarDeuda"))}};
  });

  // The budget dialog.
  api.registrar("abrirPresupuestos", [&app](const json::object&) -> json::value {
    // The first buffer comes from the engine; from here on the page holds it and sends it with the
    // later calls.
    return conVista(app, motores::bufferPresupuestos(app));
  });
  api.registrar("vistaPresupuestos", [&app](const json::object& a) -> json::value {
    // Returns the view alone, since the buffer is unchanged and the page already has it.
    return vistaPresupuestos(app, bufferDe(a, "vistaPresupuestos"));
  });
  api.registrar("alternarDesglosePresupuesto", [&app](const json::object& a) -> json::value {
    return conVista(app, alternarDesglose(app, bufferDe(a, "alternarDesglosePresupuesto"),
                                          argTexto(a, "id", "alternarDesglosePresupuesto")));
  });
  api.registrar("sugerirPresupuestos", [&app](const json::object& a) -> json::value {
    auto r = conVista(app, motores::sugerirPresupuestos(app, bufferDe(a, "sugerirPresupuestos")));
    // Comes after the suggestions and their view are ready, so a failure in either leaves no
    // notice of success.
    app.dialogos().aviso("✓ Sugerencias aplicadas según tu historial");
    return r;
  });
  api.registrar("guardarPresupuestos", [&app](const json::object& a) -> json::value {
    motores::CampoPresupuesto fuera;
    // A negative result means refused, with fuera naming the category and subcategory to mark;
    // zero or more is the count sent back as "guardados".
    const int n = motores::guardarPresupuestos(app, bufferDe(a, "guardarPresupuestos"), &fuera);
    // Refused: the dialog stays open with the field marked.
    if (n < 0) return json::object{{"ok", false}, {"rechazado", true}, {"id", fuera.id}, {"sub", fuera.sub}};
    // The count alone does not prove that the data was stored: "ok" also needs the last save to
    // have worked and the app not to be read-only.
    return json::object{{"ok", app.ultimoGuardadoOk() && !app.soloLectura()}, {"guardados", n}};
  });

  // The month outlook.
  api.registrar("vistaComoVaElMes", [&app](const json::object&) -> json::value { return vistaComoVaElMes(app); });
  api.registrar("vistaResumenMes", [&app](const json::object&) -> json::value { return vistaResumenMes(app); });

  // Projects.
  api.registrar("vistaProyectos", [&app](const json::object&) -> json::value { return vistaProyectos(app); });
  api.registrar("formProyecto", [&app](const json::object& a) -> json::value {
    const std::string id = argTextoOpcional(a, "id", "formProyecto");
    const json::value* f = a.if_contains("form");
    // A null form counts as no form, and the view then gets a null pointer instead of a typed
    // state.
    if (f && !f->is_null() && !f->is_object()) throw ErrorOperacion("El formulario del proyecto no es válido");
    return vistaFormProyecto(app, id, f && f->is_object() ? &f->get_object() : nullptr);
  });
  api.registrar("guardarProyecto", [&app](const json::object& a) -> json::value {
    // The form is read before the engine runs, so a malformed one throws with nothing saved.
    const auto form = formProyectoDe(argObjeto(a, "form", "guardarProyecto"));
    const bool ok = motores::guardarProyecto(app, argTextoOpcional(a, "id", "guardarProyecto"), form);
    return json::object{{"ok", ok}};
  });
  api.registrar("borrarProyecto", [&app](const json::object& a) -> json::value {
    return json::object{{"ok", motores::borrarProyecto(app, argTexto(a, "id", "borrarProyecto"))}};
  });
  api.registrar("registrarAhorro", [&app](const json::object& a) -> json::value {
    return json::object{{"ok", motores::registrarAhorro(app, argTexto(a, "id", "registrarAhorro"))}};
  });

  // The refinancing simulator: a card fills the amount with its month's consumption.
  api.registrar("simularRefinanciacion", [&app](const json::object& a) -> json::value {
    // The three arguments may be missing, and amount and rate may come as text or as a number.
    return simuladorVM(app, argTextoOpcional(a, "tarjeta", "simularRefinanciacion"),
                       argTextoONumeroOpcional(a, "monto", "simularRefinanciacion"),
                       argTextoONumeroOpcional(a, "tasa", "simularRefinanciacion"), true);
  });
}

}  // namespace cofrelia::ui
