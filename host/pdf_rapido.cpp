/*
 * Extracts the text of a PDF page by page through poppler and stops once the total passes
 * kMaxBytesTextoPdf.
 */
#include "host/pdf_rapido.h"

#include <memory>
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

namespace cofrelia::host {

namespace {

void callarErrores(const std::string&, void*) {}

}  // namespace

SalidaLector leerPdfRapido(const std::filesystem::path& ruta) {
  // A damaged file makes poppler print a line per problem; nobody reads them.
  poppler::set_debug_error_function(callarErrores, nullptr);

  std::unique_ptr<poppler::document> documento(poppler::document::load_from_file(ruta.string()));
  if (!documento) return SalidaLector::fallo("poppler no pudo abrir el PDF");
  // A locked document is a plain failure here, not Tipo::protegido.
  if (documento->is_locked()) return SalidaLector::fallo("el PDF pide contraseña");

  std::string texto;
  const int paginas = documento->pages();
  for (int i = 0; i < paginas; ++i) {
    // Added before the page is created, so a page that fails still leaves its empty place: with
    // the second of three missing, the result is "A\n\nC".
    if (i > 0) texto += '\n';
    std::unique_ptr<poppler::page> pagina(documento->create_page(i));
    if (!pagina) continue;
    const poppler::byte_array bytes =
        pagina->text(poppler::rectf(), poppler::page::physical_layout).to_utf8();
    for (char c : bytes)
      if (c != '\f') texto += c;  // page breaks are our own "\n"
    // Tested after each page, so the text can pass the bound by at most one page.
    if (texto.size() > kMaxBytesTextoPdf) return {SalidaLector::Tipo::demasiado, {}};
  }
  return SalidaLector::texto(std::move(texto));
}

}  // namespace cofrelia::host
