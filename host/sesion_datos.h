#pragma once
// What this copy of the program keeps of its data folder between commands:
// the folder's lock and the data file as it last read or wrote it.
#include "host/archivo_conocido.h"
#include "host/bloqueo_datos.h"

namespace cofrelia::host {

struct SesionDatos {
  BloqueoDatos bloqueo;
  ArchivoConocido conocido;
};

}  // namespace cofrelia::host
