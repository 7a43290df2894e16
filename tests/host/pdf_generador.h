#pragma once
// A minimal PDF writer for the PDF reader tests: pages of text lines in a
// standard font, drawn in the order given (which need not be the printed
// order), image-only pages, and pages whose object is broken.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace cofrelia::pruebas {

struct LineaPdf {
  int x = 72, y = 700;  // baseline position in points from the lower left
  std::string texto;    // UTF-8; only Latin-1 characters are drawable
  // When set, the line is one text-showing array instead: each piece after
  // a move right of that many thousandths of the font size, so the text
  // layer holds no blank between pieces and only positions set them apart.
  std::vector<std::pair<int, std::string>> tramos{};
};

struct PaginaPdf {
  std::vector<LineaPdf> lineas;  // drawn in this order
  bool imagen = false;           // draws a grey image over the page
  bool rota = false;             // the page object is not a page at all
};

// The bytes of a PDF with these pages (none: a document without pages).
std::string generarPdf(const std::vector<PaginaPdf>& paginas);

// A page with one line of text per entry, top to bottom.
PaginaPdf paginaConTexto(const std::vector<std::string>& lineas);

void escribirArchivo(const std::filesystem::path& ruta, const std::string& bytes);

// Encrypts `origen` into `destino` with qpdf (AES-256); false when qpdf is
// missing or fails.
bool cifrarConQpdf(const std::filesystem::path& origen, const std::filesystem::path& destino,
                   const std::string& claveUsuario, const std::string& claveDueno);

}  // namespace cofrelia::pruebas
