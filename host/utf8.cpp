#include "host/utf8.h"

#include <cstdint>
#include <cstring>

namespace cofrelia::host {

namespace {

constexpr std::string_view kReemplazo = "\xEF\xBF\xBD";

// Length of the well-formed sequence that starts at `i`, or 0 when the bytes
// there are ill-formed; `malos` receives how many bytes form the maximal
// ill-formed subpart (at least 1) so that each one becomes one U+FFFD.
std::size_t largo_secuencia(std::string_view t, std::size_t i, std::size_t& malos) {
  const auto b = [&](std::size_t k) { return static_cast<std::uint8_t>(t[k]); };
  const std::uint8_t c = b(i);
  malos = 1;
  if (c < 0x80) return 1;
  std::size_t n;
  std::uint8_t min2 = 0x80, max2 = 0xBF;  // allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) min2 = 0xA0;  // overlong
    if (c == 0xED) max2 = 0x9F;  // surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) min2 = 0x90;  // overlong
    if (c == 0xF4) max2 = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  for (std::size_t k = 1; k < n; ++k) {
    if (i + k >= t.size()) {
      malos = k;
      return 0;
    }
    const std::uint8_t d = b(i + k);
    const bool bien = k == 1 ? (d >= min2 && d <= max2) : (d >= 0x80 && d <= 0xBF);
    if (!bien) {
      malos = k;
      return 0;
    }
  }
  return n;
}

// Index of the first byte at or after `i` that is not plain ASCII, scanning
// eight bytes at a time: data files are mostly ASCII.
std::size_t saltar_ascii(std::string_view t, std::size_t i) {
  constexpr std::uint64_t altos = 0x8080808080808080ull;
  while (i + 8 <= t.size()) {
    std::uint64_t bloque;
    std::memcpy(&bloque, t.data() + i, 8);
    if (bloque & altos) break;
    i += 8;
  }
  while (i < t.size() && static_cast<std::uint8_t>(t[i]) < 0x80) ++i;
  return i;
}

}  // namespace

std::string a_utf8_valido(std::string_view texto) {
  std::string r;
  r.reserve(texto.size());
  std::size_t i = 0;
  while (i < texto.size()) {
    // Copy the longest plain ASCII run in one go: the common case.
    std::size_t j = i;
    while (j < texto.size() && static_cast<std::uint8_t>(texto[j]) < 0x80 && texto[j] != '\0') ++j;
    r.append(texto.substr(i, j - i));
    i = j;
    if (i >= texto.size()) break;
    if (texto[i] == '\0') {
      ++i;
      continue;
    }
    std::size_t malos = 1;
    const std::size_t n = largo_secuencia(texto, i, malos);
    if (n) {
      r.append(texto.substr(i, n));
      i += n;
    } else {
      r.append(kReemplazo);
      i += malos;
    }
  }
  return r;
}

bool es_utf8_valido(std::string_view texto) {
  std::size_t i = 0;
  while (i < texto.size()) {
    i = saltar_ascii(texto, i);
    if (i >= texto.size()) break;
    std::size_t malos = 1;
    const std::size_t n = largo_secuencia(texto, i, malos);
    if (!n) return false;
    i += n;
  }
  return true;
}

}  // namespace cofrelia::host
