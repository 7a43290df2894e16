#pragma once
// The onboarding template: one sheet per kind of data, sample rows, notes and
// drop-down lists tied to each other, with instructions. The import reads it
// back by the same rules as the export.
#include <string>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::intercambio {

// The template's bytes. Throws when the writer fails.
std::string libroPlantilla();

// generarPlantillaOnboarding: writes "plantilla-cofrelia.xlsx" into
// "Exportaciones" and offers to open the folder. True when written.
bool generarPlantillaOnboarding(modelo::Aplicacion& app);

}  // namespace cofrelia::intercambio
