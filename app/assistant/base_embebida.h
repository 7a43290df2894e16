#pragma once
// The knowledge base shipped inside the program (assets/asistente/base.json).
#include <string>
#include <variant>

#include "app/assistant/base_conocimiento.h"

namespace cofrelia::asistente {

inline constexpr const char* kRutaBase = "assets/asistente/base.json";

// The embedded base, read and checked; or why it cannot be used.
std::variant<Base, std::string> cargarBaseEmbebida();

}  // namespace cofrelia::asistente
