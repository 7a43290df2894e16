#include "app/ui/asistente/api_asistente.h"

#include <iostream>
#include <memory>
#include <optional>

#include "app/assistant/base_embebida.h"
#include "app/assistant/conversacion.h"
#include "app/model/texto.h"

namespace cofrelia::ui {

namespace json = boost::json;

namespace {

// The base and its index, read once on first use and kept for the run.
struct Estado {
  bool leido = false;
  std::optional<asistente::Base> base;
  asistente::Indice indice;

  const asistente::Indice* listo() {
    if (!leido) {
      leido = true;
      auto r = asistente::cargarBaseEmbebida();
      if (auto* b = std::get_if<asistente::Base>(&r)) {
        base = std::move(*b);
        indice = asistente::indexar(*base);
      } else {
        std::cerr << "asistente: " << std::get<std::string>(r) << " — la ayuda queda sin mostrar\n";
      }
    }
    return base ? &indice : nullptr;
  }
};

// A question longer than this is cut: the chat shows it whole only up to here.
constexpr std::size_t kMaxPregunta = 500;

}  // namespace

void registrarOperacionesAsistente(Api& api) {
  auto estado = std::make_shared<Estado>();
  api.registrar("vistaAsistente", [estado](const json::object&) -> json::value {
    const auto* ind = estado->listo();
    if (!ind) return nullptr;
    return asistente::vistaAsistente(*ind->base);
  });
  api.registrar("preguntarAsistente", [estado](const json::object& a) -> json::value {
    const auto* ind = estado->listo();
    if (!ind) throw ErrorOperacion("La ayuda no está disponible en esta copia del programa.");
    auto texto = modelo::primerosCaracteres(modelo::recortar(argTexto(a, "texto", "preguntarAsistente")), kMaxPregunta);
    auto id = argTextoOpcional(a, "id", "preguntarAsistente");
    if (texto.empty()) return json::array{};
    return asistente::preguntar(*ind, texto, id);
  });
}

}  // namespace cofrelia::ui
