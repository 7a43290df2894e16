/*
 * Converts and inspects the text the PDF readers produce. The blank test decodes UTF-8 one code
 * point at a time and stops at the first one that is not white space, so ordinary text is settled
 * within a few bytes. The UTF-16 conversion joins surrogate pairs before encoding, and line
 * endings are compacted in place. The functions share no state.
 */
#include "host/pdf_texto.h"

#include <cstdint>

namespace cofrelia::host {

namespace {

// The code points with the Unicode White_Space property.
bool esEspacioUnicode(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

// Decodes one code point at texto[i] and advances i; false when ill-formed.
bool siguienteCodigo(std::string_view texto, std::size_t& i, char32_t& c) {
  // The caller must ensure i < texto.size(). On failure `i` stays where it was, so a loop has to
  // stop or advance by itself.
  const auto b0 = static_cast<unsigned char>(texto[i]);
  int largo = 0;
  // The lead byte gives the length and the top bits. Bytes 0x80 to 0xC1 and those from 0xF5 up
  // cannot start a sequence.
  if (b0 < 0x80) { c = b0; largo = 1; }
  else if (b0 >= 0xC2 && b0 <= 0xDF) { c = b0 & 0x1F; largo = 2; }
  else if (b0 >= 0xE0 && b0 <= 0xEF) { c = b0 & 0x0F; largo = 3; }
  else if (b0 >= 0xF0 && b0 <= 0xF4) { c = b0 & 0x07; largo = 4; }
  else return false;
  if (i + largo > texto.size()) return false;
  for (int k = 1; k < largo; ++k) {
    const auto b = static_cast<unsigned char>(texto[i + k]);
    if ((b & 0xC0) != 0x80) return false;
    // Each continuation byte adds six bits: E2 80 83 starts as 0x2, becomes 0x80 and then 0x2003,
    // an em space.
    c = (c << 6) | (b & 0x3F);
  }
  i += largo;
  return true;
}

// Expects a code point up to U+10FFFF; utf16AUtf8 replaces lone surrogates before calling it.
void agregarUtf8(std::string& salida, char32_t c) {
  if (c < 0x80) {
    salida += static_cast<char>(c);
  } else if (c < 0x800) {
    salida += static_cast<char>(0xC0 | (c >> 6));
    salida += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    salida += static_cast<char>(0xE0 | (c >> 12));
    salida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    salida += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    salida += static_cast<char>(0xF0 | (c >> 18));
    salida += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    salida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    salida += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

bool textoEnBlanco(std::string_view texto) {
  std::size_t i = 0;
  while (i < texto.size()) {
    char32_t c = 0;
    if (!siguienteCodigo(texto, i, c) || !esEspacioUnicode(c)) return false;
  }
  return true;
}

std::string utf16AUtf8(const unsigned short* unidades, std::size_t cuantas) {
  std::string salida;
  salida.reserve(cuantas);
  for (std::size_t i = 0; i < cuantas; ++i) {
    const char32_t u = unidades[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < cuantas && unidades[i + 1] >= 0xDC00 &&
        unidades[i + 1] <= 0xDFFF) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra
      // increment skips the low half, which would otherwise be read again as unpaired.
      agregarUtf8(salida, 0x10000 + ((u - 0xD800) << 10) + (unidades[i + 1] - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      agregarUtf8(salida, 0xFFFD);
    } else {
      agregarUtf8(salida, u);
    }
  }
  return salida;
}

std::string unirFinesDeLinea(std::string texto) {
  std::string::size_type escribir = 0;
  for (std::string::size_type leer = 0; leer < texto.size(); ++leer) {
    // Only the '\r' of a pair is dropped; a lone one stays. `escribir` never passes `leer`, so no
    // unread character is overwritten.
    if (texto[leer] == '\r' && leer + 1 < texto.size() && texto[leer + 1] == '\n') continue;
    texto[escribir++] = texto[leer];
  }
  texto.resize(escribir);
  return texto;
}

}  // namespace cofrelia::host
