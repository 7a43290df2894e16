/*
 * Turns each dialog call into one message for the page and reads the reply back into a C++ result.
 * The three questions share one payload shape, built by `opcionesBase` and `dialogo`, and go
 * through `preguntar`, which blocks until an answer or a cancellation arrives. A reply of an
 * unexpected JSON type is treated like a cancellation. The remaining methods go through `emitir`
 * and return without waiting for the page.
 */
#include "app/ui/puente/dialogos_puente.h"

#include "app/ui/puente/puente_nucleo.h"
#include "app/ui/puerto.h"

namespace cofrelia::ui {

namespace json = boost::json;

namespace {

// Every option key is always present, with the labels already resolved, so
// the page never decides a default.
json::object opcionesBase(const OpcionesConfirmar& op) {
  return {{"titulo", op.tituloFinal()}, {"ok", op.okFinal()},   {"cancel", op.cancelFinal()},
          {"peligro", op.peligro},      {"soloOk", op.soloOk}, {"valor", ""},
          {"monto", false},             {"hint", ""},          {"opciones", json::array{}}};
}

json::object dialogo(const char* clase, const TextoRico& mensaje, json::object opciones) {
  return {{"clase", clase}, {"texto", mensaje.aJson()}, {"opciones", std::move(opciones)}};
}

}  // namespace

bool DialogosPuente::confirmar(const TextoRico& mensaje, const OpcionesConfirmar& op) {
  auto r = puente_.preguntar("dialogo", dialogo("confirmar", mensaje, opcionesBase(op)));
  // A cancelled question comes back as null, so anything but a literal true means no.
  return r.is_bool() && r.get_bool();
}

std::optional<std::string> DialogosPuente::pedir(const TextoRico& mensaje, const OpcionesPedir& op) {
  // Only the title and the accept label come from `op`; the cancel label and the flags keep the
  // defaults of `OpcionesConfirmar`.
  OpcionesConfirmar base;
  base.titulo = op.tituloFinal();
  base.ok = op.okFinal();
  auto o = opcionesBase(base);
  o["valor"] = op.valor;
  o["monto"] = op.monto;
  o["hint"] = op.hint;
  auto r = puente_.preguntar("dialogo", dialogo("pedir", mensaje, std::move(o)));
  // An accepted but empty text is still a string and is returned as "", which callers can tell
  // apart from the nullopt of a cancellation.
  if (!r.is_string()) return std::nullopt;
  return std::string(r.get_string());
}

std::optional<std::string> DialogosPuente::elegir(const TextoRico& mensaje, const std::vector<Opcion>& opciones,
                                                  const OpcionesConfirmar& op) {
  auto o = opcionesBase(op);
  json::array lista;
  for (const auto& x : opciones) lista.push_back(json::object{{"valor", x.valor}, {"etiqueta", x.etiqueta.aJson()}});
  o["opciones"] = std::move(lista);
  auto r = puente_.preguntar("dialogo", dialogo("elegir", mensaje, std::move(o)));
  if (!r.is_string()) return std::nullopt;
  // Only one of the offered values counts as a choice.
  for (const auto& x : opciones)
    if (x.valor == r.get_string()) return x.valor;
  // A string that matches no offered value ends here, with the same result as a cancellation.
  return std::nullopt;
}

void DialogosPuente::aviso(const std::string& texto) { puente_.emitir("aviso", json::object{{"texto", texto}}); }

void DialogosPuente::irA(const std::string& vista) { puente_.emitir("irA", json::object{{"vista", vista}}); }

void DialogosPuente::recargar(int demoraMs) {
  puente_.emitir("recargar", json::object{{"demoraMs", demoraMs}});
}

void DialogosPuente::evento(const std::string& nombre, json::value datos) { puente_.emitir(nombre, datos); }

}  // namespace cofrelia::ui
