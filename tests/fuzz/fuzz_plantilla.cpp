// A pasted template and a statement text on arbitrary bytes: the input up to
// its first blank line is the assistant's answer, the rest the statement.
// Reading the answer never crashes and gives an object or nothing; a stored
// template is within its bounds; the reader gives calendar dates, finite
// positive amounts, valid UTF-8 and descriptions of at most 80 characters.
#include <cmath>
#include <cstdint>
#include <string>

#include "app/import/lector_plantilla.h"
#include "app/import/plantilla.h"
#include "propiedades.h"

using namespace cofrelia;
namespace json = boost::json;

namespace {

std::size_t caracteres(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

int profundidad(const json::value& v) {
  int m = 0;
  if (v.is_array())
    for (const auto& e : v.get_array()) m = std::max(m, profundidad(e));
  else if (v.is_object())
    for (const auto& kv : v.get_object()) m = std::max(m, profundidad(kv.value()));
  else
    return 0;
  return m + 1;
}

void leer(std::string_view texto, const json::value& plantilla) {
  for (const char* base : {"ARS", ""}) {
    auto r = importacion::parsearConPlantilla(texto, plantilla, base, "2026-06-30");
    for (const auto& m : r.movimientos) {
      fuzz::exigir(fuzz::fechaValida(m.fecha), "fecha de calendario", m.fecha);
      fuzz::exigir(std::isfinite(m.monto) && m.monto > 0, "monto finito y positivo");
      fuzz::exigir(host::es_utf8_valido(m.concepto), "concepto en UTF-8 válido", m.concepto);
      fuzz::exigir(!m.concepto.empty() && caracteres(m.concepto) <= 80, "concepto de 1 a 80 caracteres", m.concepto);
      fuzz::exigir(m.moneda.size() == 3, "moneda de tres letras", m.moneda);
      fuzz::exigir(m.signo == "debito" || m.signo == "credito", "signo");
    }
    fuzz::exigir(r.stats.lineas_con_ambos <= r.stats.lineas_con_fecha, "conteos");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  std::string_view entrada(reinterpret_cast<const char*>(datos), n);
  std::size_t corte = entrada.find("\n\n");
  std::string_view respuesta = entrada.substr(0, corte);
  std::string texto =
      host::a_utf8_valido(corte == std::string_view::npos ? std::string_view() : entrada.substr(corte + 2));

  if (auto o = importacion::parseJsonLLM(respuesta)) {
    fuzz::exigir(profundidad(*o) <= importacion::kMaxAnidamientoPlantilla, "anidamiento acotado");
    leer(texto, *o);
  }
  auto rev = importacion::revisarPlantillaPegada(respuesta);
  if (rev.plantilla) {
    fuzz::exigir(!importacion::plantillaDeCuenta(*rev.plantilla), "plantilla de cuenta aceptada");
    // The stored template reads back identically after a save and a load.
    std::string guardado = json::serialize(*rev.plantilla);
    fuzz::exigir(host::es_utf8_valido(guardado), "plantilla en UTF-8 válido");
    fuzz::exigir(json::parse(guardado) == json::value(*rev.plantilla), "plantilla que no se relee igual");
    for (const char* clave : {"table_title_examples", "date_column_patterns", "negative_amount_patterns"}) {
      auto lista = importacion::textosDeLista(*rev.plantilla, clave);
      fuzz::exigir(lista.size() <= importacion::kMaxElementosLista, "lista acotada", clave);
    }
    leer(texto, *rev.plantilla);
  } else {
    fuzz::exigir(!rev.error.plano().empty(), "rechazo sin mensaje");
  }
  return 0;
}
