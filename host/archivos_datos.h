#pragma once
// The data file "datos.qtr" and its two companion copies.
#include <string_view>

#include "host/sesion_datos.h"
#include "host/plataforma.h"
#include "host/resultado.h"

namespace cofrelia::host {

// The lock of the data folder is taken (or found taken by another copy) by
// each of these before it touches the folder; only reading goes on without it.

// The failure of a save that found the data file changed by someone else
// since this copy last read or wrote it: nothing was written.
inline constexpr const char* kDatosCambiados = "Otro programa o ventana cambió tus datos: recargá antes de seguir.";

// The data file's text; the empty text when it does not exist yet. What was
// read is remembered for the next save's check.
Resultado leerDatos(Plataforma& plataforma, SesionDatos& sesion);

// Replaces the data file with `contenido`: the new one goes to "datos.tmp",
// flushed; then the previous version becomes "datos.bak" in one step; then
// "datos.tmp" is renamed over "datos.qtr" and the folder flushed. At every
// moment both "datos.qtr" and "datos.bak" are whole. Refused with
// kDatosCambiados when the data file is no longer the one this copy last
// read or wrote.
Resultado guardarDatos(Plataforma& plataforma, SesionDatos& sesion, std::string_view contenido);

// Deletes "datos.bak" and then "datos.tmp" when present.
Resultado borrarResiduosDatos(Plataforma& plataforma, SesionDatos& sesion);

}  // namespace cofrelia::host
