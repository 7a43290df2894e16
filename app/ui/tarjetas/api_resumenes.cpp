#include "app/ui/tarjetas/api_resumenes.h"

#include "app/engines/cuentas.h"
#include "app/engines/pago_tarjeta.h"
#include "app/engines/pagos_sueltos.h"
#include "app/engines/resumenes.h"
#include "app/model/aplicacion.h"
#include "app/ui/tarjetas/vm_resumenes.h"
#include "app/ui/tarjetas/vm_tarjetas.h"

namespace cofrelia::ui {

namespace json = boost::json;

namespace {

// Only cardId goes through the required reader; the other fields use the optional one, so a
// half-filled menu can still be sent. Amount and rate stay as text here and their reading is left
// to the engine.
motores::EstadoMenuPago estadoDe(const json::object& a, std::string_view op) {
  const json::object& e = argObjeto(a, "estado", op);
  motores::EstadoMenuPago r;
  r.cardId = argTexto(e, "cardId", op);
  r.resId = argTextoOpcional(e, "resId", op);
  r.moneda = argTextoOpcional(e, "moneda", op);
  r.tipo = argTextoOpcional(e, "tipo", op);
  r.monto = argTextoOpcional(e, "monto", op);
  r.tc = argTextoOpcional(e, "tc", op);
  r.cuentaId = argTextoOpcional(e, "cuentaId", op);
  r.fecha = argTextoOpcional(e, "fecha", op);
  return r;
}

}  // namespace

void registrarOperacionesResumenes(Api& api, modelo::Aplicacion& app) {
  api.registrar("abrirResumenForm", [&app](const json::object& a) -> json::value {
    return vistaFormResumen(app, argTexto(a, "tarjetaId", "abrirResumenForm"),
                            argTextoOpcional(a, "resId", "abrirResumenForm"));
  });
  // {ok, error}: the form closes on ok; `error` goes to its error line.
  api.registrar("guardarResumen", [&app](const json::object& a) -> json::value {
    const char* op = "guardarResumen";
    motores::FormResumen f{argTextoOpcional(a, "total", op),       argTextoOpcional(a, "totalExt", op),
                           argTextoOpcional(a, "minimo", op),      argTextoOpcional(a, "cierre", op),
                           argTextoOpcional(a, "vencimiento", op), argTextoOpcional(a, "resId", op)};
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
    if (!e) return nullptr;
    return motores::vistaMenuPago(app, *e);
  });
  api.registrar("vistaMenuPago", [&app](const json::object& a) -> json::value {
    auto e = estadoDe(a, "vistaMenuPago");
    return motores::vistaMenuPago(app, e);
  });
  api.registrar("confirmarPago", [&app](const json::object& a) -> json::value {
    auto e = estadoDe(a, "confirmarPago");
    auto r = motores::confirmarPago(app, e);
    return json::object{{"ok", r.ok}, {"msg", r.msg}};
  });
  // The card detail's payments: apply a loose one to a statement, or take
  // one off the statement it lowers. True when the document changed.
  api.registrar("vincularPagoTarjeta", [&app](const json::object& a) -> json::value {
    const char* op = "vincularPagoTarjeta";
    return motores::vincularPagoTarjeta(app, argTexto(a, "tarjetaId", op), argTexto(a, "movId", op),
                                        argTexto(a, "resId", op));
  });
  api.registrar("desvincularPagoTarjeta", [&app](const json::object& a) -> json::value {
    const char* op = "desvincularPagoTarjeta";
    return motores::desvincularPagoTarjeta(app, argTexto(a, "tarjetaId", op), argTexto(a, "movId", op));
  });
  // The generic form's "Pago de tarjeta": the message is the notice; the
  // form closes only on ok.
  api.registrar("crearPagoTarjetaDesdeForm", [&app](const json::object& a) -> json::value {
    auto r = motores::crearPagoTarjetaDesdeForm(app, argObjeto(a, "form", "crearPagoTarjetaDesdeForm"));
    if (!r.msg.empty()) app.dialogos().aviso(r.msg);
    return json::object{{"ok", r.ok}, {"msg", r.msg}};
  });
}

}  // namespace cofrelia::ui
