/*
 * Packs a reader's outcome into bytes for the child's standard output and unpacks it with strict
 * checks. The header line carries the type and the content's length, and the content follows
 * unchanged: a texto of hola becomes COFRELIA-PDF 1 texto 4, a line break and hola. Both
 * directions use the same name table, so they stay in step.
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

}  // namespace

std::string enmarcar(const SalidaLector& salida) {
  std::string marco(kCabecera);
  marco += nombreTipo(salida.tipo);
  marco += ' ';
  marco += std::to_string(salida.contenido.size());
  marco += '\n';
  marco += salida.contenido;
  return marco;
}

std::optional<SalidaLector> desenmarcar(std::string_view bytes) {
  if (!bytes.starts_with(kCabecera)) return std::nullopt;
  bytes.remove_prefix(kCabecera.size());
  // Only the first line break ends the header; the content may hold others.
  const auto fin = bytes.find('\n');
  if (fin == std::string_view::npos) return std::nullopt;
  const std::string_view linea = bytes.substr(0, fin);
  const auto blanco = linea.find(' ');
  if (blanco == std::string_view::npos) return std::nullopt;

  std::optional<SalidaLector::Tipo> tipo;
  for (const auto& [t, nombre] : kTipos)
    if (linea.substr(0, blanco) == nombre) tipo = t;
  if (!tipo) return std::nullopt;

  const std::string_view cifras = linea.substr(blanco + 1);
  std::size_t largo = 0;
  const auto [resto, error] = std::from_chars(cifras.data(), cifras.data() + cifras.size(), largo);
  // The whole field must be digits: a sign, a blank, trailing characters or a number too big for
  // size_t refuses the frame.
  if (error != std::errc() || resto != cifras.data() + cifras.size() || cifras.empty()) return std::nullopt;

  const std::string_view cuerpo = bytes.substr(fin + 1);
  // An exact match catches output cut short as well as stray bytes after it.
  if (cuerpo.size() != largo) return std::nullopt;
  return SalidaLector{*tipo, std::string(cuerpo)};
}

}  // namespace cofrelia::host
