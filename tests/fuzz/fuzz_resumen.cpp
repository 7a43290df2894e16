// The built-in reader on arbitrary text: only calendar dates, "alta" only
// within one unit (in cents) of a printed total, amounts finite and not
// negative, valid UTF-8 out.
#include <cmath>
#include <cstdint>
#include <string>

#include "app/import/lector_general.h"
#include "app/import/lectura_resumen.h"
#include "app/import/parser_resumen.h"
#include "host/pdf_columnas.h"
#include "propiedades.h"

using namespace cofrelia;

namespace {

void exigirItems(const importacion::ResultadoResumen& r) {
  for (const auto* lista : {&r.consumos, &r.consumosUSD, &r.descartados}) {
    for (const auto& it : *lista) {
      fuzz::exigir(it.fecha.empty() || fuzz::fechaValida(it.fecha), "fecha de calendario", it.fecha);
      fuzz::exigir(it.centavos >= 0, "monto no negativo");
      fuzz::exigir(host::es_utf8_valido(it.concepto), "concepto en UTF-8 válido", it.concepto);
      if (it.cuota) fuzz::exigir(it.cuota->nro >= 1 && it.cuota->nro <= it.cuota->de, "cuota");
    }
  }
}

// The text's characters laid out at positions the input chooses (each byte
// pair: a character and a move), rebuilt into columns, then read: the
// position path with the general reader, whose "alta" needs rows read and a
// printed total.
void porPosiciones(const std::string& texto) {
  std::vector<host::CaracterPdf> cs;
  double x = 0, y = 0;
  for (std::size_t i = 0; i < texto.size() && cs.size() < 20000; ++i) {
    const auto b = static_cast<unsigned char>(texto[i]);
    if (texto[i] == '\n') {
      y += 12 + (b % 3);
      x = 0;
      continue;
    }
    std::size_t largo = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    cs.push_back({texto.substr(i, largo), x, y, x + 5 + (i % 4), y + 10});
    x += 5 + static_cast<double>(i % 7);
    i += largo - 1;
  }
  const std::string columnas = host::lineasConColumnas(cs);
  fuzz::exigir(host::es_utf8_valido(columnas), "columnas en UTF-8 válido");
  auto l = importacion::leerResumen(texto, "2026-06-30", columnas);
  exigirItems(l.resultado);
  const auto& v = l.resultado.validacion;
  fuzz::exigir(v.ok == (v.confianza == "alta"), "confianza y ok (lectura)");
  if (l.verificada() && l.lector == "general") {
    fuzz::exigir(l.motivoTexto.empty(), "verificada sin motivo");
    fuzz::exigir(v.motivo == "reconcilia", "verificada reconcilia");
  }
  if (!l.verificada()) fuzz::exigir(!l.motivoTexto.empty() || l.lector == "clasico", "motivo de lo no verificado");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  // Text reaches the reader already made valid UTF-8 at the host boundary.
  std::string texto = host::a_utf8_valido(std::string_view(reinterpret_cast<const char*>(datos), n));
  porPosiciones(texto);
  auto r = importacion::extraerResumen(texto, "2026-06-30");
  for (const auto* lista : {&r.consumos, &r.consumosUSD, &r.descartados}) {
    for (const auto& it : *lista) {
      fuzz::exigir(fuzz::fechaValida(it.fecha), "fecha de calendario", it.fecha);
      fuzz::exigir(it.centavos >= 0 && std::isfinite(it.monto()), "monto finito y no negativo");
      fuzz::exigir(host::es_utf8_valido(it.concepto), "concepto en UTF-8 válido", it.concepto);
      fuzz::exigir(!it.concepto.empty(), "concepto no vacío");
      if (it.cuota) fuzz::exigir(it.cuota->nro >= 1 && it.cuota->nro <= it.cuota->de && it.cuota->de <= 36, "cuota");
    }
  }
  const auto& o = r.obligacion;
  for (const auto& f : {o.cierre, o.vencimiento})
    if (f) fuzz::exigir(fuzz::fechaValida(*f), "fecha de la obligación", *f);
  for (const auto& m : {o.total, o.totalExt, o.minimo})
    if (m) fuzz::exigir(*m >= 0, "importe de la obligación no negativo");
  const auto& v = r.validacion;
  std::int64_t suma = 0;
  for (const auto& c : r.consumos) suma += c.centavos;
  fuzz::exigir(suma == v.suma, "suma en centavos");
  fuzz::exigir(v.ok == (v.confianza == "alta"), "confianza y ok");
  if (v.confianza == "alta") {
    fuzz::exigir(v.totalImpreso.has_value(), "alta sin total impreso");
    fuzz::exigir(std::llabs(v.suma - *v.totalImpreso) < 100, "alta a un peso o más del total impreso");
  }
  return 0;
}
