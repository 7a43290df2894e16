#include "app/ui/formularios/formularios_api.h"

#include "app/engines/movimientos.h"
#include "app/engines/transferencias.h"
#include "app/model/aplicacion.h"
#include "app/ui/formularios/formularios.h"

namespace cofrelia::ui {

namespace json = boost::json;

namespace {

// A stored transfer opens in its own form from every place that edits a
// movement (the month list, the search, an account's detail).
const DefinicionForm& defDe(const modelo::Aplicacion& app, const json::object& a, std::string_view op) {
  std::string id = argTexto(a, "form", op);
  const std::string registro = argTextoOpcional(a, "id", op);
  if (id != "transferencia" && !registro.empty() && (id == "movimiento" || id == "gasto" || id == "ingreso"))
    if (const json::object* m = motores::movimientoPorId(app.datos(), registro); m && motores::esTransferencia(*m))
      id = "transferencia";
  const DefinicionForm* d = definicionFormulario(id);
  if (!d) throw ErrorOperacion("Formulario desconocido: \"" + id + "\"");
  return *d;
}

}  // namespace

void registrarOperacionesFormularios(Api& api, modelo::Aplicacion& app) {
  api.registrar("formulario", [&app](const json::object& a) -> json::value {
    const auto& def = defDe(app, a, "formulario");
    const std::string id = argTextoOpcional(a, "id", "formulario");
    const json::value* est = a.if_contains("estado");
    json::object st = est && est->is_object()
                          ? est->get_object()
                          : estadoInicialFormulario(app, def, id, argTextoOpcional(a, "tipo", "formulario"));
    // A starting state the caller presets (the start guide's recurring
    // forms): only the form's own fields, never its private keys.
    if (const json::value* ini = a.if_contains("inicial"); ini && ini->is_object() && !est)
      for (const auto& [k, v] : ini->get_object())
        for (const auto& c : def.campos)
          if (c.key == k && !k.starts_with("_")) st[k] = v;
    return vistaFormulario(app, def, std::move(st), id);
  });
  api.registrar("enviarFormulario", [&app](const json::object& a) -> json::value {
    const auto& def = defDe(app, a, "enviarFormulario");
    return enviarFormulario(app, def, argTextoOpcional(a, "id", "enviarFormulario"),
                            argObjeto(a, "estado", "enviarFormulario"));
  });
  api.registrar("borrarFormulario", [&app](const json::object& a) -> json::value {
    const auto& def = defDe(app, a, "borrarFormulario");
    return borrarDesdeFormulario(app, def, argTexto(a, "id", "borrarFormulario"));
  });
}

}  // namespace cofrelia::ui
