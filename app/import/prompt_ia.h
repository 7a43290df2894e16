#pragma once
// The fixed instruction text copied with the masked statement: it asks the
// outside assistant for the layout only, names the labels it will see, and
// shows the template skeleton it must fill.
#include <string>
#include <string_view>

namespace cofrelia::importacion {

// The template skeleton: two blanks per level, keys in the template's order.
extern const std::string_view PLANTILLA_ESQUELETO;
extern const std::string_view IMP_PROMPT;

// The clipboard text of "Copiar todo": instructions, a blank line, the
// heading line and the masked text.
std::string textoParaIA(std::string_view textoAnonimizado);

}  // namespace cofrelia::importacion
