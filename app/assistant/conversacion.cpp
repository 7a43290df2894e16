/*
 * Builds the chat messages for a question as JSON records, in the order they are to be shown.
 * preguntar starts with the user's text, then adds the answer of a forced entry, that of the best
 * match from buscar, or the unsure answer of noEntendi. mostrarRespuesta makes the answer for the
 * first two cases. The conversation itself is not kept here: each call depends only on its
 * arguments.
 */
#include "app/assistant/conversacion.h"

#include <algorithm>

namespace cofrelia::asistente {

namespace json = boost::json;

namespace {

json::object chip(const Entrada& e) { return {{"id", e.id}, {"titulo", e.titulo}}; }

// Chips for the ids that name an entry; the others are skipped.
json::array chipsDe(const Base& base, const std::vector<std::string>& ids) {
  json::array r;
  for (const auto& id : ids)
    if (const Entrada* e = base.entrada(id)) r.push_back(chip(*e));
  return r;
}

json::object mensajeChips(json::array chips, std::string_view titulo = {}) {
  json::object m{{"tipo", "chips"}, {"chips", std::move(chips)}};
  if (!titulo.empty()) m["titulo"] = titulo;
  return m;
}

json::object filaContacto(const Base& base) {
  json::object m{{"tipo", "contacto"}};
  if (auto w = direccionWeb(base.web); !w.empty()) m["web"] = w;
  if (!base.correo.empty()) m["correo"] = base.correo;
  return m;
}

// Algorithm 5, step 4. Without a web site or mail the help text about them
// would point nowhere: the featured questions end the answer instead.
void noEntendi(const Base& base, const std::vector<Resultado>& encontradas, json::array& salida) {
  salida.push_back(json::object{{"tipo", "texto"}, {"texto", kNoEntendi}, {"dudoso", true}});
  std::vector<std::string> ofrecidas;
  if (encontradas.empty()) {
    // Without contact details all the featured questions are offered at once, so `resto` ends up
    // empty and no second row follows.
    std::size_t cuantas = base.hayContacto() ? 4 : base.destacadas.size();
    for (std::size_t i = 0; i < std::min(cuantas, base.destacadas.size()); ++i) ofrecidas.push_back(base.destacadas[i]);
  } else {
    // Scores go in steps of 1.5, so matches that reach this point have exactly 1.5: a single
    // prefix match.
    for (std::size_t i = 0; i < std::min<std::size_t>(3, encontradas.size()); ++i)
      ofrecidas.push_back(base.entradas[encontradas[i].entrada].id);
  }
  salida.push_back(mensajeChips(chipsDe(base, ofrecidas)));
  if (base.hayContacto()) {
    salida.push_back(json::object{{"tipo", "texto"}, {"texto", base.masAyuda}});
    salida.push_back(filaContacto(base));
    return;
  }
  // Featured questions already offered as likely ones are left out: with six featured and one of
  // them among the matches, five remain.
  std::vector<std::string> resto;
  for (const auto& d : base.destacadas)
    if (std::find(ofrecidas.begin(), ofrecidas.end(), d) == ofrecidas.end()) resto.push_back(d);
  if (!resto.empty()) salida.push_back(mensajeChips(chipsDe(base, resto), kTituloDestacadas));
}

}  // namespace

// The contact row and the follow-up chips are separate messages after the answer, each added only
// when it has something to show.
json::array mostrarRespuesta(const Base& base, const Entrada& e) {
  json::array r;
  json::object m{{"tipo", "respuesta"}, {"entrada", e.id}, {"bloques", e.respuesta}};
  if (e.destino && !e.cta.empty()) m["boton"] = json::object{{"cta", e.cta}, {"destino", *e.destino}};
  r.push_back(std::move(m));
  if (e.contacto && base.hayContacto()) r.push_back(filaContacto(base));
  if (auto chips = chipsDe(base, e.seguir); !chips.empty()) r.push_back(mensajeChips(std::move(chips), kTituloSeguir));
  return r;
}

json::array preguntar(const Indice& indice, std::string_view texto, std::string_view idForzado) {
  const Base& base = *indice.base;
  json::array salida{json::object{{"tipo", "usuario"}, {"texto", texto}}};
  auto sumar = [&salida](json::array mensajes) {
    for (auto& m : mensajes) salida.push_back(std::move(m));
  };
  if (!idForzado.empty()) {
    // An id that names no entry is not an error: the text is searched as if no id had been given.
    if (const Entrada* e = base.entrada(idForzado)) {
      sumar(mostrarRespuesta(base, *e));
      return salida;
    }
  }
  auto encontradas = buscar(indice, texto);
  // One exact word (3) or two prefix matches (1.5 + 1.5) are enough. The list is sorted, so the
  // first is the best.
  if (!encontradas.empty() && encontradas[0].puntaje >= kUmbral) {
    sumar(mostrarRespuesta(base, base.entradas[encontradas[0].entrada]));
    if (encontradas.size() > 1) {
      const auto& segunda = encontradas[1];
      // Both limits matter: after a best score of 12 the runner-up needs 7.2, so 7.5 is offered
      // and 6 is not; after a best of 3 the fraction gives 1.8, but the threshold still asks for
      // 3.
      if (segunda.puntaje >= kUmbral && segunda.puntaje >= kFraccionSegunda * encontradas[0].puntaje)
        salida.push_back(mensajeChips(json::array{chip(base.entradas[segunda.entrada])}, kTituloQuizas));
    }
    return salida;
  }
  noEntendi(base, encontradas, salida);
  return salida;
}

json::object vistaAsistente(const Base& base) {
  json::object v{{"saludo", base.saludo}, {"destacadas", chipsDe(base, base.destacadas)}};
  // Unlike in filaContacto, the web and mail keys are always present, and empty when there is
  // nothing to offer.
  v["web"] = direccionWeb(base.web);
  v["webTexto"] = base.web.empty() ? "" : direccionWeb(base.web).substr(8);
  v["correo"] = base.correo;
  return v;
}

}  // namespace cofrelia::asistente
