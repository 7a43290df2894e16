/*
 * Finds the packed help base, unpacks it and hands it to leerBase; a missing asset, an exception
 * or a failed check comes back as text.
 */
#include "app/assistant/base_embebida.h"

#include <stdexcept>

#include "assets/recursos.h"

namespace cofrelia::asistente {

std::variant<Base, std::string> cargarBaseEmbebida() {
  const recursos::Recurso* r = recursos::buscar(kRutaBase);
  if (!r) return std::string("La base de la ayuda no está en el programa");
  try {
    return leerBase(recursos::descomprimir(*r));
  } catch (const std::exception& e) {
    return std::string("La base de la ayuda está dañada: ") + e.what();
  }
}

}  // namespace cofrelia::asistente
