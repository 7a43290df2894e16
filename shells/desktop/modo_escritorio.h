#pragma once
// `cofrelia`: the single Qt WebEngine window, the page served from memory
// under cofrelia://app/, QWebChannel as the bridge to the application thread.
#include "app/ui/puente/puente_nucleo.h"

namespace cofrelia::desktop {

// Answers the process exit status. A start-up failure writes
// "error al iniciar la app" on stderr, shows no window and answers 1.
int ejecutarEscritorio(int argc, char** argv, const ui::FabricaNucleo& fabrica);

}  // namespace cofrelia::desktop
