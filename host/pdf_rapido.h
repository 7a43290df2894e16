#pragma once
// The fast reader: poppler's text extraction with the physical layout, so
// that the text's lines follow the printed lines of the page even when the
// content stream draws them in another order. Runs inside a reader child
// process (host/pdf_hijo.h), never in the application's own process.
#include <filesystem>

#include "host/pdf_marco.h"

namespace cofrelia::host {

// The document's text, pages in order joined by "\n"; or a failure with a
// description (never shown to the user).
SalidaLector leerPdfRapido(const std::filesystem::path& ruta);

}  // namespace cofrelia::host
