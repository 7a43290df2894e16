/*
 * Reads a PDF's text, and its lines rebuilt from character positions, through a PDFium loaded for
 * this one call. The entry point initialises the library, the document step gathers the pages in
 * order, and the page step extracts both forms from one text layer. PDFium objects are released in
 * the reverse order of opening: text layer, page, document, library. Once a document has opened,
 * the outcome is chosen only after it is closed, from the text gathered and the page count.
 */
#include "host/pdfium_lector.h"

#include <algorithm>

#include "host/pdf_columnas.h"
#include "host/pdf_texto.h"
#include "host/pdfium_biblioteca.h"

namespace cofrelia::host {

namespace fs = std::filesystem;

std::string motivoSinBibliotecaPdfium() {
  return std::string("no se pudo cargar el lector robusto (") + kArchivoPdfium + ")";
}

std::string descripcionErrorPdfium(unsigned long codigo) {
  switch (codigo) {
    case 1: return "error desconocido";
    case 2: return "no se encontró el archivo o no se pudo abrir";
    case 3: return "el archivo no es un PDF o está dañado";
    case 4: return "pide contraseña (password)";
    case 5: return "usa un esquema de seguridad que no se puede leer";
    case 6: return "una página no se encontró o tiene errores";
    default: return "error " + std::to_string(codigo);
  }
}

namespace {

// Lowers only A to Z, so the UTF-8 bytes of accented letters pass unchanged and the locale plays
// no part.
bool mencionaClave(std::string descripcion) {
  std::transform(descripcion.begin(), descripcion.end(), descripcion.begin(),
                 [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
  return descripcion.find("password") != std::string::npos;
}

// The page's characters with their boxes (PDF units, y flipped to grow
// downwards); none when the library cannot tell positions.
std::string columnasDePagina(const FuncionesPdfium& f, FuncionesPdfium::PaginaTexto capa, int cuantos) {
  if (!f.textGetUnicode || !f.textGetLooseCharBox) return {};
  std::vector<CaracterPdf> cs;
  // PDFium counts -1 on an error; without the clamp the cast would turn that into a huge
  // reservation.
  cs.reserve(static_cast<std::size_t>(std::max(cuantos, 0)));
  for (int i = 0; i < cuantos; ++i) {
    FuncionesPdfium::Rect caja{};
    if (!f.textGetLooseCharBox(capa, i, &caja)) continue;
    const double izq = caja.izquierda, der = caja.derecha, abajo = caja.abajo, arriba = caja.arriba;
    const unsigned int u = f.textGetUnicode(capa, i);
    // A 0 stands for no character, and a code above 0xFFFF does not fit the single UTF-16 unit
    // built below; both are left out of the columns only.
    if (u == 0 || u > 0xFFFF) continue;
    const auto unidad = static_cast<unsigned short>(u);
    // A box with top 700 and bottom 690 goes in as -700 and -690, so its top stays the smaller
    // value.
    cs.push_back({utf16AUtf8(&unidad, 1), izq, -arriba, der, -abajo});
  }
  return lineasConColumnas(std::move(cs));
}

struct TextoPagina {
  std::string texto, columnas;
};

// The text of one page, or nothing when its page or text layer does not
// load. Whatever loaded is closed before returning.
std::optional<TextoPagina> textoDePagina(const FuncionesPdfium& f, FuncionesPdfium::Documento doc, int indice) {
  FuncionesPdfium::Pagina pagina = f.loadPage(doc, indice);
  if (!pagina) return std::nullopt;
  FuncionesPdfium::PaginaTexto capa = f.textLoadPage(pagina);
  if (!capa) {
    f.closePage(pagina);
    return std::nullopt;
  }
  std::string texto;
  const int cuantos = f.textCountChars(capa);
  if (cuantos > 0) {
    // Room for the characters and the terminator, with margin for pairs.
    std::vector<unsigned short> unidades(2 * static_cast<std::size_t>(cuantos) + 2, 0);
    const int escritas = f.textGetText(capa, 0, cuantos, unidades.data());
    // PDFium's count includes the terminator: 6 written means 5 units of text, and 1 or 0 means
    // none. The min keeps the length inside the buffer.
    const std::size_t utiles =
        escritas > 1 ? std::min<std::size_t>(static_cast<std::size_t>(escritas) - 1, unidades.size()) : 0;
    texto = utf16AUtf8(unidades.data(), utiles);
  }
  std::string columnas = columnasDePagina(f, capa, cuantos);
  f.textClosePage(capa);
  f.closePage(pagina);
  return TextoPagina{unirFinesDeLinea(std::move(texto)), std::move(columnas)};
}

SalidaLector leerDocumento(const FuncionesPdfium& f, const fs::path& ruta) {
  FuncionesPdfium::Documento doc = f.loadDocument(ruta.c_str(), nullptr);
  if (!doc) {
    // Asked before any other PDFium call can replace the error.
    const std::string descripcion = descripcionErrorPdfium(f.getLastError());
    // Code 4 ends up here, as its description holds "password"; the outcome carries no reason,
    // unlike the failures below.
    if (mencionaClave(descripcion)) return {SalidaLector::Tipo::protegido, {}};
    return SalidaLector::fallo(kMotivoNoAbrio + descripcion);
  }
  const int paginas = f.getPageCount(doc);
  std::string texto, columnas;
  bool demasiado = false;
  for (int i = 0; i < paginas && !demasiado; ++i) {
    // A page that does not load is passed over without adding a line break, and the reading goes
    // on.
    if (auto pagina = textoDePagina(f, doc, i)) {
      texto += pagina->texto;
      texto += '\n';
      // Once past the bound the columns stop growing but keep their size, which is how the check
      // after the loop knows to drop them.
      if (columnas.size() <= kMaxBytesTextoPdf) columnas += pagina->columnas;
      // Checked after each page is added, so the text in memory can pass the bound by that page
      // before the loop stops.
      demasiado = texto.size() > kMaxBytesTextoPdf;
    }
  }
  f.closeDocument(doc);

  if (demasiado) return {SalidaLector::Tipo::demasiado, {}, {}};
  if (!textoEnBlanco(texto)) {
    SalidaLector salida = SalidaLector::texto(std::move(texto));
    if (columnas.size() <= kMaxBytesTextoPdf) salida.columnas = std::move(columnas);
    return salida;
  }
  // Pages but only blank text counts as a scan, whether or not those pages loaded; the failure is
  // left for a document without pages.
  if (paginas > 0) return {SalidaLector::Tipo::escaneado, {}, {}};
  return SalidaLector::fallo(kMotivoSinTexto);
}

}  // namespace

SalidaLector leerPdfRobusto(const fs::path& ruta, const std::vector<fs::path>& candidatos) {
  auto biblioteca = BibliotecaPdfium::cargar(candidatos);
  if (!biblioteca) return SalidaLector::fallo(motivoSinBibliotecaPdfium());
  const FuncionesPdfium& f = biblioteca->f();
  f.initLibrary();
  // Paths are bytes here and PDFium opens them as they are; only an empty
  // one cannot name a file.
  SalidaLector salida = ruta.empty() ? SalidaLector::fallo(kMotivoRutaInvalida) : leerDocumento(f, ruta);
  // Must come before `biblioteca` is destroyed on return, because that unloads the code being
  // called. `salida` owns its strings and does not depend on the library.
  f.destroyLibrary();
  return salida;
}

}  // namespace cofrelia::host
