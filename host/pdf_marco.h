#pragma once
// The outcome of one PDF reader and the framed form in which a reader's
// child process hands it to the parent over its standard output:
//   "COFRELIA-PDF 1 <tipo> <bytes>\n" followed by exactly <bytes> bytes,
// then, for a text, optionally the lines rebuilt from the characters'
// positions: "COFRELIA-PDF 1 columnas <bytes>\n" and its bytes.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cofrelia::host {

// Bounds on what comes from outside: the chosen file and the text it gives.
inline constexpr std::size_t kMaxBytesPdf = 50u * 1024 * 1024;
inline constexpr std::size_t kMaxBytesTextoPdf = 16u * 1024 * 1024;

struct SalidaLector {
  enum class Tipo { texto, fallo, protegido, escaneado, demasiado };
  Tipo tipo = Tipo::fallo;
  std::string contenido;  // the text, or the reason of a failure
  std::string columnas{};  // the text's lines rebuilt from positions; may be empty

  static SalidaLector texto(std::string t) { return {Tipo::texto, std::move(t), {}}; }
  static SalidaLector fallo(std::string motivo) { return {Tipo::fallo, std::move(motivo), {}}; }
};

std::string enmarcar(const SalidaLector& salida);

// The outcome framed in `bytes`, or nothing when they are not exactly one
// well-formed frame, or a text frame and its columns frame (a truncated or
// garbled output is a reader failure).
std::optional<SalidaLector> desenmarcar(std::string_view bytes);

}  // namespace cofrelia::host
