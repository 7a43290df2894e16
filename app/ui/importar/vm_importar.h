#pragma once
// The importer view ("Importar resumen"): its fixed texts, the panel shown,
// and the template panel's steps 1 and 2 with the anonymiser's result.
#include <boost/json.hpp>
#include "app/ui/puerto.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

namespace json = boost::json;

// {titulo, subtitulo, ayuda, banner, panel, lista, plantilla}. Rich texts are
// TextoRico values; `plantilla.resultado` is null until step 1 succeeded.
json::object vistaImportar(const modelo::Aplicacion& app);

}  // namespace cofrelia::ui
