#pragma once
// What the assistant says: the messages one question adds to the chat, and
// the greeting of the first opening. Pure: the page keeps the conversation
// and draws these records as text (nothing in them is markup).
//
// Message records ("tipo"):
//   "usuario"   {texto}                              the question as asked
//   "respuesta" {entrada, bloques, boton?, contacto?, seguir?}
//               bloques: texts (paragraphs) and lists of texts (steps);
//               boton: {cta, destino}; seguir: {titulo, chips}
//   "texto"     {texto}                              a message of the assistant
//   "chips"     {titulo?, chips: [{id, titulo}]}     questions to click
//   "contacto"  {web?, correo?}                      the web and mail buttons
#include <boost/json.hpp>
#include <string_view>

#include "app/assistant/buscador.h"

namespace cofrelia::asistente {

// A best match needs at least this score; a runner-up also needs 0.6 × best.
inline constexpr double kUmbral = 3;
inline constexpr double kFraccionSegunda = 0.6;

inline constexpr std::string_view kTituloQuizas = "¿O quizá te referías a esto?";
inline constexpr std::string_view kTituloSeguir = "Sobre esto, quizá también te sirve:";
inline constexpr std::string_view kNoEntendi =
    "Mmm, no estoy seguro de haber entendido. ¿Alguna de estas te sirve? Si no, probá escribirlo con otras palabras.";
inline constexpr std::string_view kTituloDestacadas = "O empezá por una de estas:";

// The messages a question adds: the user's text, then the answer of the
// forced entry (a chip) when it exists, else of the best match, else the
// unsure answer with likely questions.
boost::json::array preguntar(const Indice& indice, std::string_view texto, std::string_view idForzado = {});

// The messages of one entry's answer (with its button, contact row and
// follow-up chips).
boost::json::array mostrarRespuesta(const Base& base, const Entrada& e);

// What the panel needs before any question: greeting, featured chips, web
// address and mail for the legend and the contact row.
boost::json::object vistaAsistente(const Base& base);

}  // namespace cofrelia::asistente
