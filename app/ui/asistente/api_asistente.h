#pragma once
// Operations of the help assistant's panel.
#include "app/ui/api.h"

namespace cofrelia::ui {

// "vistaAsistente" (null when the base is missing or invalid: no launcher),
// "preguntarAsistente" {texto, id?} → the messages to add to the chat.
void registrarOperacionesAsistente(Api& api);

}  // namespace cofrelia::ui
