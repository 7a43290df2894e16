/*
 * Checks a path or address from the caller, then passes it to Plataforma, which answers with an
 * empty string on success or the reason for the failure. That answer becomes a Resultado with a
 * message for the user. An address refused by esEnlaceAbrible never reaches the platform.
 */
#include "host/abrir.h"

#include "host/archivos.h"

namespace cofrelia::host {

Resultado abrirCarpeta(Plataforma& plataforma, std::string_view ruta) {
  if (ruta.empty()) return Resultado::fallo("No se pudo abrir la carpeta: falta la ruta");
  fs::path p = absoluta(fs::path(ruta));
  // "/a/b/" names the folder b: reveal b itself inside a.
  if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
  if (auto e = plataforma.mostrarEnCarpeta(p); !e.empty()) return Resultado::fallo("No se pudo abrir la carpeta: " + e);
  return Resultado::exito();
}

bool esEnlaceAbrible(std::string_view url) {
  const auto dos = url.find(':');
  if (dos == std::string_view::npos) return false;
  std::string esquema;
  for (char c : url.substr(0, dos)) esquema += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  if (esquema == "http" || esquema == "https") return url.substr(dos + 1).starts_with("//") && url.size() > dos + 3;
  return esquema == "mailto" || esquema == "tel";
}

Resultado abrirUrl(Plataforma& plataforma, std::string_view url) {
  if (!esEnlaceAbrible(url))
    return Resultado::fallo("No se pudo abrir el enlace: solo se abren direcciones web, de correo o de teléfono (" +
                            std::string(url.substr(0, 200)) + ")");
  if (auto e = plataforma.abrirUrl(std::string(url)); !e.empty())
    return Resultado::fallo("No se pudo abrir el enlace: " + e);
  return Resultado::exito();
}

}  // namespace cofrelia::host
