// The anonymiser on arbitrary bytes: valid UTF-8 out, and no run of seven or
// more digits between word boundaries survives.
#include <cstdint>
#include <string>

#include "app/import/anonimizador.h"
#include "propiedades.h"

using namespace cofrelia;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  auto r = importacion::anonimizarTexto(std::string_view(reinterpret_cast<const char*>(datos), n));
  const std::string& s = r.textoAnon;
  fuzz::exigir(host::es_utf8_valido(s), "salida en UTF-8 válido");
  for (std::size_t i = 0; i < s.size();) {
    if (!importacion::esDigito(s[i])) {
      ++i;
      continue;
    }
    std::size_t f = i;
    while (f < s.size() && importacion::esDigito(s[f])) ++f;
    if (f - i >= 7 && importacion::limitePalabra(s, i) && importacion::limitePalabra(s, f))
      fuzz::falla("quedó una corrida de 7 o más cifras", s.substr(i, f - i));
    i = f;
  }
  for (const auto& [clave, cuenta] : r.contadores) fuzz::exigir(cuenta > 0, "contador positivo", clave);
  return 0;
}
