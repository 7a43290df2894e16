#pragma once
// What the data-file and workbook targets share: the application over an
// in-memory host (the data file is a string; the backup and workbook dialogs
// answer the fuzzed bytes), every dialog answered yes, and the check that a
// saved document loads again into the same document.
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>

#include "app/exchange/comun_planillas.h"
#include "app/model/aplicacion.h"
#include "comun/dialogos_guion.h"
#include "model/persistencia_host_falso.h"
#include "propiedades.h"

namespace cofrelia::fuzz {

class HostEnMemoria : public pruebas::HostFalso {
 public:
  std::optional<std::string> backup;  // what the backup chooser reads
  std::optional<std::string> libro;   // what the workbook chooser reads

  Resultado ejecutar(std::string_view nombre, const json::object& args) override {
    if (nombre == "elegir_y_leer_backup") return backup ? Resultado::exito(json::string(*backup)) : Resultado::exito();
    if (nombre == "elegir_y_leer_excel") {
      if (!libro) return Resultado::exito();
      return Resultado::exito(json::object{{"bytes", intercambio::bytesComoLista(*libro)}, {"nombre", "planilla.xlsx"}});
    }
    if (nombre == "abrir_carpeta") return Resultado::exito();
    return HostFalso::ejecutar(nombre, args);
  }
};

// The application logs every refused file to std::cerr: at thousands of
// inputs a second that is only noise (findings go to stderr itself).
inline void callarRegistro() { std::cerr.rdbuf(nullptr); }

// One application over its own host, as the program starts: load, then act.
struct Hogar {
  HostEnMemoria host;
  pruebas::DialogosGuion dialogos;
  modelo::RelojFijo reloj{2026, 6, 15, 1'781'500'000'000};
  modelo::Aplicacion app{host, dialogos, reloj};

  explicit Hogar(std::optional<std::string> archivo) {
    dialogos.porDefecto = true;
    host.archivo = std::move(archivo);
  }
};

// A data file our own code saved: it loads (no unreadable-file state), and
// loading it saves the same text again, so nothing drifts from one start to
// the next.
inline void exigirQueCargaIgual(const std::string& guardado) {
  Hogar h(guardado);
  h.app.cargar();
  exigir(!h.app.textoIlegible(), "lo guardado vuelve a cargar", guardado.substr(0, 200));
  exigir(!h.host.guardados.empty(), "la carga guarda");
  const std::string& otra = h.host.guardados.back();
  if (otra != guardado) {
    std::size_t i = 0;
    while (i < otra.size() && i < guardado.size() && otra[i] == guardado[i]) ++i;
    const std::size_t desde = i > 80 ? i - 80 : 0;
    std::fprintf(stderr, "antes: %s\n", guardado.substr(desde, 200).c_str());
    falla("cargar lo guardado no lo cambia", otra.substr(desde, 200));
  }
}

// A change that replaces the whole data file (a restore, a workbook import)
// run on `h`: refused, the file is as it was; accepted, the new file loads
// as at start (the page reloads after it) and saves back the same text.
template <typename Cambio>
void exigirReemplazoQueCarga(Hogar& h, Cambio cambiar, const char* siRechaza, const char* siAcepta) {
  const std::string antes = *h.host.archivo;
  if (!cambiar()) {
    exigir(*h.host.archivo == antes, siRechaza);
    return;
  }
  Hogar despues(*h.host.archivo);
  despues.app.cargar();
  exigir(!despues.app.soloLectura(), siAcepta, h.host.archivo->substr(0, 200));
  exigirQueCargaIgual(despues.host.guardados.back());
}

}  // namespace cofrelia::fuzz
