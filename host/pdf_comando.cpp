#include "host/pdf_comando.h"

namespace cofrelia::host {

// Temporary body until the readers land.
Resultado elegirYExtraerPdf(Plataforma&) {
  return Resultado::fallo("La lectura de PDF todavía no está disponible.");
}

}  // namespace cofrelia::host
