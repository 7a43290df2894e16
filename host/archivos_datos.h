#pragma once
// The data file "datos.qtr" and its two companion copies.
#include <string_view>

#include "host/plataforma.h"
#include "host/resultado.h"

namespace cofrelia::host {

// The data file's text; the empty text when it does not exist yet.
Resultado leerDatos(Plataforma& plataforma);

// Replaces the data file with `contenido`: the previous version goes to
// "datos.bak", the new one to "datos.tmp", flushed, then renamed over
// "datos.qtr" in one step, and the folder flushed.
Resultado guardarDatos(Plataforma& plataforma, std::string_view contenido);

// Deletes "datos.bak" and then "datos.tmp" when present.
Resultado borrarResiduosDatos(Plataforma& plataforma);

}  // namespace cofrelia::host
