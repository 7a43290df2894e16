/*
 * Joins each stored card with its unpaid statements, unbilled consumptions and active installment
 * purchases, and supplies the wording helpers for the resulting sums. The result points into the
 * application's document and into its own list of purchases, so it must be used while the document
 * stays unchanged.
 */
#include "app/ui/tarjetas/situacion_tarjeta.h"

#include "app/engines/resumenes.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/montos.h"
#include "app/model/saldo_resumen.h"

namespace cofrelia::ui {

using modelo::lista;
using modelo::texto;

std::string etiquetaExt(const json::object& resumen) {
  return modelo::conTexto(resumen, "monedaExt") ? std::string(texto(resumen, "monedaExt")) : "u$s";
}

std::string textoSumasExt(const SumasExt& sumas, std::string_view separador) {
  std::string r;
  for (const auto& [etiqueta, suma] : sumas) {
    // Rounding comes before the test, so a leftover such as 0.004 becomes 0 and is skipped instead
    // of printing as a zero amount.
    double x = modelo::redondearMitadArriba(suma, 2);
    if (x <= 0) continue;
    if (!r.empty()) r += separador;
    r += "+ " + etiqueta + " " + modelo::fmtMontoExt(x);
  }
  return r;
}

std::string contar(long n, std::string_view uno, std::string_view varios) {
  return std::to_string(n) + " " + std::string(n == 1 ? uno : varios);
}

SituacionTarjetas situacionTarjetas(const modelo::Aplicacion& app, bool conCuotas) {
  SituacionTarjetas r;
  if (conCuotas) r.activas = motores::cuotasActivasDelIndice(app);
  auto sinFact = motores::sinFacturarPorTarjeta(app);
  for (const json::value& v : lista(app.datos(), "cuentas")) {
    if (!v.is_object() || texto(v.get_object(), "type") != "tarjeta") continue;
    const json::object& t = v.get_object();
    SituacionTarjeta s;
    s.tarjeta = &t;
    s.impagos = motores::resumenesImpagos(t);
    for (const json::object* res : s.impagos) {
      auto saldo = modelo::saldoResumen(*res);
      s.deuda += saldo.saldoArs;
      if (saldo.saldoUsd > 0) s.deudaExt[etiquetaExt(*res)] += saldo.saldoUsd;
    }
    // Unbilled sums are looked up by card name, not id; a card without an entry keeps the default
    // values.
    if (auto it = sinFact.find(texto(t, "name")); it != sinFact.end()) s.sinFact = it->second;
    // Cards match by address, which works only while both sides point into the same document. The
    // stored pointers refer to elements of r.activas, which is already complete; growing it later
    // would invalidate them, and a copied SituacionTarjetas would still point into the original.
    for (const auto& c : r.activas)
      if (c.tarjeta == &t) s.cuotas.push_back(&c);
    r.tarjetas.push_back(std::move(s));
  }
  return r;
}

}  // namespace cofrelia::ui
