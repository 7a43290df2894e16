#pragma once
// The projects view (`proyectos`): one card per project, and the project
// form as a core view model (rows, the live "Total estimado").
#include <boost/json.hpp>
#include <string_view>

#include "app/engines/proyectos.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

namespace json = boost::json;

json::object vistaProyectos(const modelo::Aplicacion& app);

// The form of a project (empty id: a new one). `form`, when given, is the
// state typed so far: {emoji, nombre, desde, hasta, rubros: [{nombre, monto}]}.
json::object vistaFormProyecto(const modelo::Aplicacion& app, std::string_view id, const json::object* form);

// The typed state, bounded; throws ErrorOperacion on a malformed one.
motores::FormProyecto formProyectoDe(const json::object& form);

}  // namespace cofrelia::ui
