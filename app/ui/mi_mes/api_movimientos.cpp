/*
 * Exposes the movement and month engines to the page as named operations. Each handler reads its
 * arguments, calls the engine on the shared application and turns the result into JSON, so the
 * rules on movements stay in the engines. The queries that take a month get it through mesDe,
 * which falls back to the active one. The handlers keep a reference to the application, which must
 * outlive the table.
 */
#include "app/ui/mi_mes/api_movimientos.h"

#include "app/engines/mes.h"
#include "app/engines/movimientos.h"
#include "app/model/aplicacion.h"
#include "app/model/fechas.h"
#include "app/ui/fijos/api_fijos.h"
#include "app/ui/miembros/api_titulares.h"
#include "app/ui/proyeccion/api_proyeccion.h"

namespace cofrelia::ui {

namespace json = boost::json;

namespace {

// The month argument: the active month when absent, refused when malformed.
std::string mesDe(const modelo::Aplicacion& app, const json::object& a, std::string_view op) {
  auto* v = a.if_contains("mes");
  // An explicit null counts as absent, so the page may send the key without a value.
  if (!v || v->is_null()) return app.mesActivo();
  std::string mes = argTexto(a, "mes", op);
  // The round trip through the month index refuses any text that is not the exact spelling the
  // index maps back to, even if it has seven characters and yields an index.
  if (mes.size() != 7 || modelo::indiceMes(mes) < 0 || modelo::mesDeIndice(modelo::indiceMes(mes)) != mes)
    throw ErrorOperacion("Mes inválido: \"" + mes + "\" (se espera AAAA-MM)");
  return mes;
}

}  // namespace

void registrarOperacionesMovimientos(Api& api, modelo::Aplicacion& app) {
  api.registrar("crearMovimiento", [&app](const json::object& a) -> json::value {
    auto id = motores::crearMovimiento(app, argObjeto(a, "form", "crearMovimiento"));
    // Without an id from the engine the answer is ok false and id null, so the page can tell
    // refusal from creation.
    return json::object{{"ok", id.has_value()}, {"id", id ? json::value(*id) : json::value(nullptr)}};
  });
  api.registrar("editarMovimiento", [&app](const json::object& a) -> json::value {
    const auto id = argTexto(a, "id", "editarMovimiento");
    return json::object{{"ok", motores::editarMovimiento(app, id, argObjeto(a, "form", "editarMovimiento"))}};
  });
  api.registrar("borrarMovimiento", [&app](const json::object& a) -> json::value {
    return json::object{{"ok", motores::borrarMovimiento(app, argTexto(a, "id", "borrarMovimiento"))}};
  });
  api.registrar("sugerirCategoria", [&app](const json::object& a) -> json::value {
    // The engine returns a pointer to a record, or null when it has no suggestion; the record is
    // copied into the answer.
    const json::object* c = motores::sugerirCategoria(app.datos(), argTexto(a, "texto", "sugerirCategoria"));
    return c ? json::value(*c) : json::value(nullptr);
  });
  api.registrar("movsDelMes", [&app](const json::object& a) -> json::value {
    json::array r;
    // Copies each record, so the answer does not depend on the document staying unchanged.
    for (const json::object* m : motores::movsDelMes(app, mesDe(app, a, "movsDelMes"))) r.push_back(*m);
    return r;
  });
  api.registrar("movsImputadosDelMes", [&app](const json::object& a) -> json::value {
    return motores::aJson(*motores::movsImputadosDelMes(app, mesDe(app, a, "movsImputadosDelMes")));
  });
  api.registrar("calcularTotalesMes", [&app](const json::object& a) -> json::value {
    return motores::aJson(motores::calcularTotalesMes(app, mesDe(app, a, "calcularTotalesMes")));
  });
  api.registrar("ultimoTitular", [&app](const json::object&) -> json::value {
    return json::string(motores::ultimoTitular(app));
  });
}

void registrarOperacionesMes(Api& api, modelo::Aplicacion& app) {
  registrarOperacionesMovimientos(api, app);
  registrarOperacionesTitulares(api, app);
  registrarOperacionesFijos(api, app);
  registrarOperacionesProyeccion(api, app);
}

}  // namespace cofrelia::ui
