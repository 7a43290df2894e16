/*
 * Translates the page's requests about card statements and card payments into calls on the
 * engines, and their outcomes into JSON. No payment menu state is kept here: each request brings
 * it, estadoDe rebuilds it and the engine works on that copy. Bad arguments throw ErrorOperacion
 * before the engine is called.
 */
#include "app/ui/api_resumenes.h"

#include "app/engines/cuentas.h"
#include "app/engines/pago_tarjeta.h"
#include "app/engines/resumenes.h"
#include "app/model/aplicacion.h"
#include "app/ui/vm_resumenes.h"
#include "app/ui/vm_tarjetas.h"

namespace cofrelia::ui {

namespace json = boost::json;

namespace {

// A missing key and null both become the empty text, while a value of another kind is still
// refused by argTexto.
std::string opcional(const json::object& args, std::string_view clave, std::string_view op) {
  auto* v = args.if_contains(clave);
  if (!v || v->is_null()) return {};
  return argTexto(args, clave, op);
}

// Only the card id is required; the other fields may be absent and arrive empty, leaving the
// engine to deal with them. Errors name the operation that was called, which is why op is passed
// down.
motores::EstadoMenuPago estadoDe(const json::object& a, std::string_view op) {
  const json::object& e = argObjeto(a, "estado", op);
  motores::EstadoMenuPago r;
  r.cardId = argTexto(e, "cardId", op);
  r.resId = opcional(e, "resId", op);
  r.moneda = opcional(e, "moneda", op);
  r.tipo = opcional(e, "tipo", op);
  r.monto = opcional(e, "monto", op);
  r.tc = opcional(e, "tc", op);
  r.cuentaId = opcional(e, "cuentaId", op);
  r.fecha = opcional(e, "fecha", op);
  return r;
}

}  // namespace

void registrarOperacionesResumenes(Api& api, modelo::Aplicacion& app) {
  api.registrar("abrirResumenForm", [&app](const json::object& a) -> json::value {
    // With no resId the form view receives an empty one.
    return vistaFormResumen(app, argTexto(a, "tarjetaId", "abrirResumenForm"), opcional(a, "resId", "abrirResumenForm"));
  });
  // {ok, error}: the form closes on ok; `error` goes to its error line.
  api.registrar("guardarResumen", [&app](const json::object& a) -> json::value {
    const char* op = "guardarResumen";
    // The fields are filled by position, so this order must match the declaration of FormResumen.
    // They are all texts, and a swapped pair would compile without complaint.
    motores::FormResumen f{opcional(a, "total", op), opcional(a, "totalExt", op), opcional(a, "minimo", op),
                           opcional(a, "cierre", op), opcional(a, "vencimiento", op), opcional(a, "resId", op)};
    auto r = motores::guardarResumen(app, argTexto(a, "tarjetaId", op), f);
    return json::object{{"ok", r.ok}, {"error", r.error}};
  });
  api.registrar("borrarResumen", [&app](const json::object& a) -> json::value {
    return motores::borrarResumen(app, argTexto(a, "tarjetaId", "borrarResumen"), argTexto(a, "resId", "borrarResumen"));
  });
  // The menu's state travels with the page; each call answers the corrected
  // state inside the view ("estado"), or null when the menu must close.
  api.registrar("abrirMenuPago", [&app](const json::object& a) -> json::value {
    auto e = motores::abrirMenuPago(app, argTexto(a, "cardId", "abrirMenuPago"));
    // No state means there is no menu to open, and the page is told so with null.
    if (!e) return nullptr;
    return motores::vistaMenuPago(app, *e);
  });
  api.registrar("vistaMenuPago", [&app](const json::object& a) -> json::value {
    auto e = estadoDe(a, "vistaMenuPago");
    return motores::vistaMenuPago(app, e);
  });
  api.registrar("confirmarPago", [&app](const json::object& a) -> json::value {
    // The payment is confirmed from the state sent with this request, not from what an earlier
    // view call answered.
    auto e = estadoDe(a, "confirmarPago");
    auto r = motores::confirmarPago(app, e);
    return json::object{{"ok", r.ok}, {"msg", r.msg}};
  });
  // The generic form's "Pago de tarjeta": the message is the notice; the
  // form closes only on ok.
  api.registrar("crearPagoTarjetaDesdeForm", [&app](const json::object& a) -> json::value {
    auto r = motores::crearPagoTarjetaDesdeForm(app, argObjeto(a, "form", "crearPagoTarjetaDesdeForm"));
    // The notice is raised for success and failure alike, provided there is a message; the same
    // text also travels in the reply.
    if (!r.msg.empty()) app.dialogos().aviso(r.msg);
    return json::object{{"ok", r.ok}, {"msg", r.msg}};
  });
}

}  // namespace cofrelia::ui
