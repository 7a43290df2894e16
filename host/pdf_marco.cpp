/*
 * Turns a reader's outcome into length-prefixed frames and back. The length lets a body hold line
 * breaks, or even something that looks like a header, without confusing the side that reads it.
 * Both directions share one table of type names, and the frame parser hands back the bytes behind
 * its frame, so a second one can be read from there. Malformed input gives nullopt.
 */
#include "host/pdf_marco.h"

#include <array>
#include <charconv>

namespace cofrelia::host {

namespace {

constexpr std::string_view kCabecera = "COFRELIA-PDF 1 ";

constexpr std::array<std::pair<SalidaLector::Tipo, std::string_view>, 5> kTipos{{
    {SalidaLector::Tipo::texto, "texto"},
    {SalidaLector::Tipo::fallo, "fallo"},
    {SalidaLector::Tipo::protegido, "protegido"},
    {SalidaLector::Tipo::escaneado, "escaneado"},
    {SalidaLector::Tipo::demasiado, "demasiado"},
}};

std::string_view nombreTipo(SalidaLector::Tipo tipo) {
  for (const auto& [t, nombre] : kTipos)
    if (t == tipo) return nombre;
  return "fallo";
}

void agregarMarco(std::string& marco, std::string_view tipo, const std::string& cuerpo) {
  marco += kCabecera;
  marco += tipo;
  marco += ' ';
  // Bytes, not characters: "año" in UTF-8 is announced as 4.
  marco += std::to_string(cuerpo.size());
  marco += '\n';
  marco += cuerpo;
}

struct Marco {
  std::string_view tipo, cuerpo, resto;
};

// The three views point into `bytes` and are valid only while its buffer lives; desenmarcar copies
// what it keeps.
std::optional<Marco> leerMarco(std::string_view bytes) {
  if (!bytes.starts_with(kCabecera)) return std::nullopt;
  bytes.remove_prefix(kCabecera.size());
  const auto fin = bytes.find('\n');
  if (fin == std::string_view::npos) return std::nullopt;
  const std::string_view linea = bytes.substr(0, fin);
  const auto blanco = linea.find(' ');
  if (blanco == std::string_view::npos) return std::nullopt;
  const std::string_view cifras = linea.substr(blanco + 1);
  std::size_t largo = 0;
  const auto [resto, error] = std::from_chars(cifras.data(), cifras.data() + cifras.size(), largo);
  // The whole field must be digits: "12x" stops at the x, a number too large for size_t gives an
  // error, and a second blank in the line is refused too.
  if (error != std::errc() || resto != cifras.data() + cifras.size() || cifras.empty()) return std::nullopt;
  const std::string_view cuerpo = bytes.substr(fin + 1);
  // substr would quietly clip a short body, so a truncated output has to be caught here.
  if (cuerpo.size() < largo) return std::nullopt;
  return Marco{linea.substr(0, blanco), cuerpo.substr(0, largo), cuerpo.substr(largo)};
}

}  // namespace

std::string enmarcar(const SalidaLector& salida) {
  std::string marco;
  agregarMarco(marco, nombreTipo(salida.tipo), salida.contenido);
  if (salida.tipo == SalidaLector::Tipo::texto && !salida.columnas.empty())
    agregarMarco(marco, "columnas", salida.columnas);
  return marco;
}

std::optional<SalidaLector> desenmarcar(std::string_view bytes) {
  auto marco = leerMarco(bytes);
  if (!marco) return std::nullopt;
  std::optional<SalidaLector::Tipo> tipo;
  for (const auto& [t, nombre] : kTipos)
    if (marco->tipo == nombre) tipo = t;
  if (!tipo) return std::nullopt;
  SalidaLector salida{*tipo, std::string(marco->cuerpo), {}};
  if (marco->resto.empty()) return salida;
  auto columnas = leerMarco(marco->resto);
  // One stray byte behind the frames refuses the whole outcome, text included.
  if (*tipo != SalidaLector::Tipo::texto || !columnas || columnas->tipo != "columnas" || !columnas->resto.empty())
    return std::nullopt;
  salida.columnas = std::string(columnas->cuerpo);
  return salida;
}

}  // namespace cofrelia::host
