#pragma once
// The model's port (how an operation asks and tells, and the structured texts
// it shows) under the names the interface layer uses for it.
#include "app/model/dialogos.h"
#include "app/model/texto_rico.h"

namespace cofrelia::ui {

using modelo::Dialogos;
using modelo::Opcion;
using modelo::OpcionesConfirmar;
using modelo::OpcionesPedir;
using modelo::Parrafo;
using modelo::TextoRico;
using modelo::Tramo;

}  // namespace cofrelia::ui
