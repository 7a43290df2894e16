#pragma once
// abrir_carpeta and abrir_url: hand a path or an address to the system.
#include <string_view>

#include "host/plataforma.h"
#include "host/resultado.h"

namespace cofrelia::host {

// Shows the folder that holds `ruta` in the file browser with `ruta` selected.
Resultado abrirCarpeta(Plataforma& plataforma, std::string_view ruta);

// Opens a web, mail or phone address with the system's default handler.
// Other schemes (file:, custom handlers) are refused: an address from the
// page must not start programs or open local files.
Resultado abrirUrl(Plataforma& plataforma, std::string_view url);

// True for the schemes abrirUrl hands on: http, https, mailto, tel.
bool esEnlaceAbrible(std::string_view url);

}  // namespace cofrelia::host
