#pragma once
// The page's operations on the document as a whole: start-up, reload, reset
// and the document's state.
#include "app/model/aplicacion.h"
#include "app/ui/api.h"

namespace cofrelia::ui {

// Registers "arrancar", "elegirCarpetaArranque", "cargarApp",
// "eliminarTodosLosDatos" and "estadoDocumento".
void registrarOperacionesDatos(Api& api, modelo::Aplicacion& app);

// What the shell needs to know about the document right now.
boost::json::object estadoDocumento(const modelo::Aplicacion& app);

}  // namespace cofrelia::ui
