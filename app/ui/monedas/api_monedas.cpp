#include "app/ui/monedas/api_monedas.h"

#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/ui/monedas/vm_monedas.h"

namespace cofrelia::ui {

namespace json = boost::json;

namespace {

modelo::FormMoneda formDe(const json::object& args, std::string_view op) {
  return {argTextoOpcional(args, "codigo", op), argTextoOpcional(args, "nombre", op),
          argTextoOpcional(args, "cotizacion", op)};
}

// What every maintenance operation answers: whether it went through (the
// page closes the form only then) and the list to draw.
json::value respuesta(bool ok, const modelo::Aplicacion& app) {
  return json::object{{"ok", ok}, {"vista", vistaMonedas(app.datos())}};
}

const json::object* monedaPorId(const json::object& datos, std::string_view id) {
  for (const auto& v : modelo::lista(datos, "monedas"))
    if (v.is_object() && modelo::texto(v.get_object(), "id") == id) return &v.get_object();
  return nullptr;
}

}  // namespace

void registrarOperacionesMonedas(Api& api, modelo::Aplicacion& app) {
  api.registrar("vistaMonedas", [&app](const json::object&) -> json::value { return vistaMonedas(app.datos()); });

  api.registrar("crearMoneda", [&app](const json::object& a) {
    return respuesta(modelo::crearMoneda(app, formDe(a, "crearMoneda")), app);
  });

  api.registrar("editarMoneda", [&app](const json::object& a) {
    auto id = argTexto(a, "id", "editarMoneda");
    return respuesta(modelo::editarMoneda(app, id, formDe(a, "editarMoneda")), app);
  });

  api.registrar("borrarMoneda", [&app](const json::object& a) {
    return respuesta(modelo::borrarMoneda(app, argTexto(a, "id", "borrarMoneda")), app);
  });

  // On success the operation itself announces it and asks the page to reload.
  api.registrar("hacerMonedaBase", [&app](const json::object& a) {
    return respuesta(modelo::hacerMonedaBase(app, argTexto(a, "id", "hacerMonedaBase")), app);
  });

  // A row was clicked: the form state to edit it, or null for the base (whose
  // row opens no form and tells how to change it instead).
  api.registrar("hidratarFormMoneda", [&app](const json::object& a) -> json::value {
    auto id = argTexto(a, "id", "hidratarFormMoneda");
    const json::object* m = monedaPorId(app.datos(), id);
    if (!m) throw ErrorOperacion("⚠ Esa moneda ya no existe");
    bool esBase = modelo::flag(*m, "base") || modelo::texto(*m, "codigo") == modelo::codigoBase(app.datos());
    if (esBase) {
      app.dialogos().aviso("Para cambiar la base, usá \"⭐ Hacer base\" en otra moneda.");
      return nullptr;
    }
    auto f = modelo::hidratarFormMoneda(*m);
    return json::object{{"id", id}, {"codigo", f.codigo}, {"nombre", f.nombre}, {"cotizacion", f.cotizacion}};
  });

  api.registrar("fmtMilesInput", [](const json::object& a) -> json::value {
    return json::string(modelo::fmtMilesInput(argTexto(a, "texto", "fmtMilesInput")));
  });
  api.registrar("fmtMilesInputSigno", [](const json::object& a) -> json::value {
    return json::string(modelo::fmtMilesInputSigno(argTexto(a, "texto", "fmtMilesInputSigno")));
  });
}

}  // namespace cofrelia::ui
