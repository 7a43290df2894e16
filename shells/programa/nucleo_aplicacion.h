#pragma once
// The real core served by both shells: host commands on the shell's platform,
// the application object, and every operation table.
#include "app/ui/puente/puente_nucleo.h"

namespace cofrelia::programa {

// False while the application layer is not built into this program.
bool hayAplicacion();
std::unique_ptr<ui::Nucleo> crearNucleo(host::Plataforma& plataforma, modelo::Dialogos& dialogos);

}  // namespace cofrelia::programa
