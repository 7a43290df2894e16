#pragma once
// The robust reader: PDFium, loaded anew for every reading and released at
// its end. Runs inside a reader child process (host/pdf_hijo.h): its
// bundled FreeType clashes with the one the window toolkit loads, and a
// crash must not take the application down.
#include <filesystem>
#include <string>
#include <vector>

#include "host/pdf_marco.h"

namespace cofrelia::host {

// The reasons a reading can fail with (they reach the user inside the
// general message).
std::string motivoSinBibliotecaPdfium();  // "no se pudo cargar el lector robusto (libpdfium.so)"
inline constexpr const char* kMotivoRutaInvalida = "ruta del PDF inválida";
inline constexpr const char* kMotivoNoAbrio = "pdfium no pudo abrir el PDF: ";
inline constexpr const char* kMotivoSinTexto = "el lector robusto no encontró texto en el PDF";

// Description of one of PDFium's error kinds; only the password kind
// mentions "password".
std::string descripcionErrorPdfium(unsigned long codigo);

// Text (every page that gave text, each followed by "\n"), protected,
// scanned, or a failure with one of the reasons above. The library comes
// from the first of `candidatos` that loads (host/pdfium_biblioteca.h).
SalidaLector leerPdfRobusto(const std::filesystem::path& ruta,
                            const std::vector<std::filesystem::path>& candidatos);

}  // namespace cofrelia::host
