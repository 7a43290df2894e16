#pragma once
// The data file "datos.qtr" and its two companion copies.
#include <string_view>

#include "host/bloqueo_datos.h"
#include "host/plataforma.h"
#include "host/resultado.h"

namespace cofrelia::host {

// The lock of the data folder is taken (or found taken by another copy) by
// each of these before it touches the folder; only reading goes on without it.

// The data file's text; the empty text when it does not exist yet.
Resultado leerDatos(Plataforma& plataforma, BloqueoDatos& bloqueo);

// Replaces the data file with `contenido`: the new one goes to "datos.tmp",
// flushed; then the previous version becomes "datos.bak" in one step; then
// "datos.tmp" is renamed over "datos.qtr" and the folder flushed. At every
// moment both "datos.qtr" and "datos.bak" are whole.
Resultado guardarDatos(Plataforma& plataforma, BloqueoDatos& bloqueo, std::string_view contenido);

// Deletes "datos.bak" and then "datos.tmp" when present.
Resultado borrarResiduosDatos(Plataforma& plataforma, BloqueoDatos& bloqueo);

}  // namespace cofrelia::host
