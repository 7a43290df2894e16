// The data file and the backup on arbitrary bytes, through the real load and
// the real restore: parse, repairs, migrations, the money rule and the save.
// Properties: no crash or hang; a text that is not a document leaves the app
// read-only and writes nothing; whatever the load or the restore saves loads
// again into the same document.
#include <cstdint>
#include <string>

#include "app/model/respaldo.h"
#include "hogar_en_memoria.h"

using namespace cofrelia;

namespace {

void cargarArchivo(const std::string& texto) {
  fuzz::Hogar h(texto);
  h.app.cargar();
  if (h.app.soloLectura()) {
    fuzz::exigir(h.host.guardados.empty(), "un archivo ilegible no se sobrescribe");
    return;
  }
  fuzz::exigir(!h.host.guardados.empty(), "la carga guarda");
  fuzz::exigirQueCargaIgual(h.host.guardados.back());
}

void restaurar(const std::string& texto) {
  fuzz::Hogar h(std::nullopt);
  h.app.cargar();
  h.host.backup = texto;
  fuzz::exigirReemplazoQueCarga(h, [&] { return modelo::restaurarBackup(h.app); },
                                "un backup rechazado no cambia nada", "el backup restaurado carga");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::callarRegistro();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  const std::string texto(reinterpret_cast<const char*>(datos), n);
  cargarArchivo(texto);
  restaurar(texto);
  return 0;
}
