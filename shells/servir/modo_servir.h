#pragma once
// `cofrelia --servir [--puerto N]`: serves the page on 127.0.0.1 until
// SIGTERM or SIGINT. The first stdout line is the page address with its token.
#include "app/ui/puente/puente_nucleo.h"

namespace cofrelia::servir {

// Answers the process exit status.
int ejecutarServidor(int puerto, const ui::FabricaNucleo& fabrica);

}  // namespace cofrelia::servir
