// The built-in reader on arbitrary text: only calendar dates, "alta" only
// within one unit (in cents) of a printed total, amounts finite and not
// negative, valid UTF-8 out.
#include <cmath>
#include <cstdint>
#include <string>

#include "app/import/parser_resumen.h"
#include "propiedades.h"

using namespace cofrelia;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  // Text reaches the reader already made valid UTF-8 at the host boundary.
  std::string texto = host::a_utf8_valido(std::string_view(reinterpret_cast<const char*>(datos), n));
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
