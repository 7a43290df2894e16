#include "host/pdf_rapido.h"

#include <memory>
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include "host/pdf_columnas.h"
#include "host/pdf_texto.h"

namespace cofrelia::host {

namespace {

void callarErrores(const std::string&, void*) {}

// Every character of the page with its box, from poppler's word boxes.
std::vector<CaracterPdf> caracteresDePagina(const poppler::page& pagina) {
  std::vector<CaracterPdf> r;
  for (const auto& caja : pagina.text_list()) {
    const poppler::ustring texto = caja.text();
    for (std::size_t i = 0; i < texto.size(); ++i) {
      const unsigned short unidad = texto[i];
      const poppler::rectf b = caja.char_bbox(i);
      r.push_back({utf16AUtf8(&unidad, 1), b.left(), b.top(), b.right(), b.bottom()});
    }
  }
  return r;
}

}  // namespace

SalidaLector leerPdfRapido(const std::filesystem::path& ruta) {
  // A damaged file makes poppler print a line per problem; nobody reads them.
  poppler::set_debug_error_function(callarErrores, nullptr);

  std::unique_ptr<poppler::document> documento(poppler::document::load_from_file(ruta.string()));
  if (!documento) return SalidaLector::fallo("poppler no pudo abrir el PDF");
  if (documento->is_locked()) return SalidaLector::fallo("el PDF pide contraseña");

  std::string texto, columnas;
  const int paginas = documento->pages();
  for (int i = 0; i < paginas; ++i) {
    if (i > 0) texto += '\n';
    std::unique_ptr<poppler::page> pagina(documento->create_page(i));
    if (!pagina) continue;
    const poppler::byte_array bytes =
        pagina->text(poppler::rectf(), poppler::page::physical_layout).to_utf8();
    for (char c : bytes)
      if (c != '\f') texto += c;  // page breaks are our own "\n"
    if (texto.size() > kMaxBytesTextoPdf) return {SalidaLector::Tipo::demasiado, {}, {}};
    if (columnas.size() <= kMaxBytesTextoPdf) columnas += lineasConColumnas(caracteresDePagina(*pagina));
  }
  SalidaLector salida = SalidaLector::texto(std::move(texto));
  // Columns past the bound are left out; the plain text still reads.
  if (columnas.size() <= kMaxBytesTextoPdf) salida.columnas = std::move(columnas);
  return salida;
}

}  // namespace cofrelia::host
