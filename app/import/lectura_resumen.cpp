#include "app/import/lectura_resumen.h"

#include "app/import/escaneo.h"
#include "app/import/lector_general.h"

namespace cofrelia::importacion {

namespace {

std::size_t filas(const ResultadoResumen& r) { return r.consumos.size() + r.consumosUSD.size(); }

// Purchases (credits left out), in both currencies.
std::size_t compras(const ResultadoResumen& r) {
  std::size_t n = 0;
  for (const auto* lista : {&r.consumos, &r.consumosUSD})
    for (const auto& it : *lista) n += it.signo > 0;
  return n;
}

std::string motivoClasico(const Validacion& v) {
  if (v.motivo == "sin-total-impreso") return "No encontré el total impreso (en pesos y en dólares)";
  if (v.motivo == "fecha-ambigua") return "Hay fechas que se pueden leer de dos maneras";
  if (v.motivo == "fecha-imposible") return "Hay fechas que no existen en el calendario";
  if (v.motivo == "cuota-ambigua") return "Hay pares como \"09/24\" que pueden ser cuota o período: revisá las cuotas";
  return "La suma no cuadra con el total impreso";
}

bool mencionaDolares(const std::string& concepto) {
  std::string c = minusculasAscii(concepto);
  for (std::string_view w : {"dolar", "d\xc3\xb3lar", "usd", "u s", "u$s"})
    if (c.find(w) != std::string::npos) return true;
  return false;
}

// The classic reading proves its pesos only: its dollar rows, or a dollar
// payment it set aside, need a printed dollar figure of their own equal to
// the dollar rows (the second column of a printed-total line, or the dollar
// total to pay when nothing was paid in dollars).
bool dolaresProbados(const std::vector<std::string_view>& lineas, const ResultadoResumen& r) {
  std::int64_t usd = 0;
  for (const auto& c : r.consumosUSD) usd += c.signo < 0 ? -c.centavos : c.centavos;
  bool pagoUsd = false;
  for (const auto& d : r.descartados) pagoUsd = pagoUsd || mencionaDolares(d.concepto);
  if (r.consumosUSD.empty() && !pagoUsd) return true;
  // The dollar total to pay is the dollar rows when nothing was paid in dollars.
  if (!pagoUsd && r.obligacion.totalExt == usd) return true;
  for (auto l : lineas) {
    if (!lineaTotalImpreso(l)) continue;
    auto t = buscarTokensMonto(quitarNotasCambio(l));
    if (t.size() >= 2 && t[1].centavos == usd) return true;
  }
  return false;
}

// The classic reader's "alta" needs a printed-total line ("TOTAL CONSUMOS",
// "TOTAL TITULAR"): without one it is not run first.
bool hayTotalClasico(const std::vector<std::string_view>& lineas) {
  for (auto l : lineas) {
    for (std::size_t i = 0; i + 5 <= l.size(); ++i) {
      if (minAscii(l[i]) == 't' && minAscii(l[i + 1]) == 'o' && minAscii(l[i + 2]) == 't' &&
          minAscii(l[i + 3]) == 'a' && minAscii(l[i + 4]) == 'l') {
        if (lineaTotalImpreso(l)) return true;
        break;
      }
    }
  }
  return false;
}

// A line after the classic reader's last printed total that starts with a
// digit and carries an amount: a row its cut may have dropped.
bool filasTrasElUltimoTotal(const std::vector<std::string_view>& lineas) {
  std::size_t ultimo = lineas.size();
  for (std::size_t i = 0; i < lineas.size(); ++i)
    if (lineaTotalImpreso(lineas[i])) ultimo = i;
  for (std::size_t i = ultimo + 1; i < lineas.size(); ++i) {
    std::string_view l = lineas[i];
    std::size_t a = l.find_first_not_of(" \t");
    if (a != std::string_view::npos && esDigito(l[a]) && !buscarTokensMonto(l).empty()) return true;
  }
  return false;
}

}  // namespace

LecturaResumen leerResumen(std::string_view texto, std::string_view hoy, std::string_view columnas) {
  LecturaResumen l;
  l.lector = "clasico";
  // The text's lines, split once for the three checks around the classic reader.
  const auto lineas = partirLineas(texto);
  const bool clasicoPrimero = hayTotalClasico(lineas);
  if (clasicoPrimero) l.resultado = extraerResumen(texto, hoy);
  if (l.verificada() && dolaresProbados(lineas, l.resultado)) {
    // The classic reader stops at its last printed total: purchases printed
    // after it (an additional cardholder's block under "TOTAL ADICIONAL DE …")
    // would be missing from a sum that still matches. The general reader
    // finding more purchases says so.
    if (!filasTrasElUltimoTotal(lineas)) return l;
    LecturaGeneral g = leerResumenGeneral(columnas.empty() ? texto : columnas, hoy);
    if (compras(g.resultado) <= compras(l.resultado)) return l;
    l.resultado = std::move(g.resultado);
    l.cargos = std::move(g.cargos);
    l.lector = "general";
    l.motivoTexto = g.motivoTexto;
    return l;
  }
  if (l.verificada()) {
    l.resultado.validacion.ok = false;
    l.resultado.validacion.confianza = "baja";
    l.resultado.validacion.motivo = "sin-total-impreso";
  }
  LecturaGeneral g = leerResumenGeneral(columnas.empty() ? texto : columnas, hoy);
  if (!g.resultado.validacion.ok && !columnas.empty()) {
    LecturaGeneral plano = leerResumenGeneral(texto, hoy);
    if (plano.resultado.validacion.ok) g = std::move(plano);
  }
  if (!clasicoPrimero && !g.resultado.validacion.ok && filas(g.resultado) + g.cargos.size() == 0)
    l.resultado = extraerResumen(texto, hoy);  // to show what it reads
  if (g.resultado.validacion.ok || filas(g.resultado) + g.cargos.size() > 0) {
    l.resultado = std::move(g.resultado);
    l.cargos = std::move(g.cargos);
    l.lector = "general";
    l.motivoTexto = std::move(g.motivoTexto);
  } else {
    l.motivoTexto = motivoClasico(l.resultado.validacion);
  }
  return l;
}

}  // namespace cofrelia::importacion
