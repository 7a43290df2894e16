/*
 * Builds small PDF files in memory for the reader tests, and writes or encrypts them on disk. Page
 * descriptions become drawing operators wrapped in numbered objects. Those objects are then
 * written in number order, and the byte offset noted for each one feeds the cross-reference table
 * at the end. Encryption is left to the external qpdf program, run as a child process with a time
 * limit.
 */
#include "pdf_generador.h"

#include <cstdio>
#include <fstream>
#include <map>

#include "host/pdf_proceso.h"

namespace cofrelia::pruebas {

namespace {

// UTF-8 to the bytes of a PDF literal string in WinAnsi (Latin-1 range).
std::string literal(const std::string& utf8) {
  std::string salida = "(";
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    unsigned c = static_cast<unsigned char>(utf8[i]);
    // Only two-byte sequences are decoded: "é" is C3 A9, which gives 0xE9 and is written as \351.
    if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
      c = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
    }
    if (c == '(' || c == ')' || c == '\\') salida += '\\';
    if (c < 0x80) {
      salida += static_cast<char>(c);
    } else {
      char octal[5];
      std::snprintf(octal, sizeof octal, "\\%03o", c & 0xFF);
      salida += octal;
    }
  }
  return salida + ")";
}

std::string flujo(const std::string& diccionario, const std::string& contenido) {
  // Length counts the contents alone; the line feed before endstream is not part of it.
  return "<< " + diccionario + "/Length " + std::to_string(contenido.size()) + " >>\nstream\n" + contenido +
         "\nendstream";
}

std::string contenidoDe(const PaginaPdf& pagina) {
  std::string c;
  // The matrix stretches the unit-square image to 500 by 700 points; q and Q keep that scaling
  // away from the text drawn after it.
  if (pagina.imagen) c += "q 500 0 0 700 50 50 cm /Im1 Do Q\n";
  if (!pagina.lineas.empty()) {
    c += "BT /F1 11 Tf\n";
    for (const auto& l : pagina.lineas) {
      // Tm sets an absolute position, so a line never depends on the one drawn before it.
      c += "1 0 0 1 " + std::to_string(l.x) + " " + std::to_string(l.y) + " Tm ";
      if (l.tramos.empty()) {
        c += literal(l.texto) + " Tj\n";
        continue;
      }
      c += "[";
      // TJ subtracts its numbers, so the sign is flipped to move right: 500 is written as -500 and
      // shifts 5.5 points at size 11.
      for (const auto& [mover, texto] : l.tramos) c += (mover ? std::to_string(-mover) + " " : "") + literal(texto) + " ";
      c += "] TJ\n";
    }
    c += "ET\n";
  }
  return c;
}

}  // namespace

std::string generarPdf(const std::vector<PaginaPdf>& paginas) {
  std::map<int, std::string> objetos;
  objetos[1] = "<< /Type /Catalog /Pages 2 0 R >>";
  objetos[3] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
  objetos[4] = flujo("/Type /XObject /Subtype /Image /Width 8 /Height 8 /ColorSpace /DeviceGray /BitsPerComponent 8 ",
                     std::string(64, '\x80'));
  std::string hijos;
  int numero = 5;
  for (const auto& pagina : paginas) {
    // A broken page still uses up both numbers, so its content number has no object.
    const int objPagina = numero++, objContenido = numero++;
    hijos += std::to_string(objPagina) + " 0 R ";
    if (pagina.rota) {
      objetos[objPagina] = "42";
      continue;
    }
    objetos[objPagina] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> "
                         "/XObject << /Im1 4 0 R >> >> /Contents " + std::to_string(objContenido) + " 0 R >>";
    objetos[objContenido] = flujo("", contenidoDe(pagina));
  }
  // Written once all the page numbers are known; broken pages stay in Kids and in Count.
  objetos[2] = "<< /Type /Pages /Kids [" + hijos + "] /Count " + std::to_string(paginas.size()) + " >>";

  std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::map<int, std::size_t> posiciones;
  for (const auto& [n, cuerpo] : objetos) {
    posiciones[n] = pdf.size();
    pdf += std::to_string(n) + " 0 obj\n" + cuerpo + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  const int total = objetos.rbegin()->first + 1;
  pdf += "xref\n0 " + std::to_string(total) + "\n0000000000 65535 f \n";
  // Each entry must be exactly 20 bytes, hence the space before the line feed. Numbers without an
  // object are marked free.
  for (int n = 1; n < total; ++n) {
    char entrada[32];
    if (posiciones.count(n))
      std::snprintf(entrada, sizeof entrada, "%010zu 00000 n \n", posiciones[n]);
    else
      std::snprintf(entrada, sizeof entrada, "0000000000 65535 f \n");
    pdf += entrada;
  }
  pdf += "trailer\n<< /Size " + std::to_string(total) + " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) +
         "\n%%EOF\n";
  return pdf;
}

PaginaPdf paginaConTexto(const std::vector<std::string>& lineas) {
  PaginaPdf pagina;
  // At 16 points a line, 47 lines fit: the last sits at y = 4.
  int y = 740;
  for (const auto& l : lineas) {
    pagina.lineas.push_back({72, y, l});
    y -= 16;
  }
  return pagina;
}

void escribirArchivo(const std::filesystem::path& ruta, const std::string& bytes) {
  std::ofstream archivo(ruta, std::ios::binary);
  archivo << bytes;
}

bool cifrarConQpdf(const std::filesystem::path& origen, const std::filesystem::path& destino,
                   const std::string& claveUsuario, const std::string& claveDueno) {
  const std::filesystem::path qpdf = "/usr/bin/qpdf";
  if (!std::filesystem::exists(qpdf)) return false;
  const auto fin = host::ejecutarHijo(
      qpdf, {"--encrypt", claveUsuario, claveDueno, "256", "--", origen.string(), destino.string()},
      std::chrono::seconds(20), 1 << 20);
  // An exit code other than 0 counts as failure, even if qpdf left an output file.
  return fin.como == host::FinHijo::Como::salida && fin.codigo == 0 && std::filesystem::exists(destino);
}

}  // namespace cofrelia::pruebas
