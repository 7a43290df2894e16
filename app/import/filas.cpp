/*
 * Converts statement rows between structs and JSON records, checks rows read with a bank template,
 * and flags rows that match stored movements. Rows come from the built-in reader's items or from a
 * record; the checks only report, leaving the rows as they are. Both flagging passes share `dup`:
 * _marcarDuplicados recomputes it for every row, while marcarCuotasCargadasAMano only adds flags
 * and skips rows that have one. The exact pass therefore has to run first, or it would wipe the
 * installment flags.
 */
#include "app/import/filas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <cstdio>
#include <unordered_map>

#include "app/import/escaneo.h"
#include "app/import/lector_plantilla.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/texto.h"

namespace cofrelia::importacion {

namespace {

// Compares exactly, so the caller must pass the code in upper case.
bool monedaHibrida(std::string_view m) {
  for (std::string_view h : {"ARS/USD", "USD/ARS", "MIXED", "MULTIPLE", "VARIAS"})
    if (m == h) return true;
  return false;
}

std::string decimalConPunto(double x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", x);
  return buf;
}

// Rounds before printing, so "%.0f" gets a whole number and its own treatment of halves never
// decides the result.
std::string entero(double x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", modelo::redondearMitadArriba(x, 0));
  return buf;
}

// Unlike esBlanco, a line feed counts too, so a label and its figure may sit on different lines.
bool blancoAmplio(char c) { return esBlanco(c) || c == '\n'; }

// Past blanks and line feeds from i.
std::size_t saltarBlancosYLineas(std::string_view s, std::size_t i) {
  while (i < s.size() && blancoAmplio(s[i])) ++i;
  return i;
}

// The label's words in order, separated by one or more blanks, at i.
std::optional<std::size_t> etiquetaEn(std::string_view bajo, std::size_t i, const std::vector<std::string_view>& palabras) {
  // Each word must match at the current position; between two words at least one blank is
  // required, so "totaldue" fails where "total  due" passes. The result is the position just past
  // the last word.
  for (std::size_t k = 0; k < palabras.size(); ++k) {
    if (k > 0) {
      std::size_t j = saltarBlancosYLineas(bajo, i);
      if (j == i) return std::nullopt;
      i = j;
    }
    if (bajo.compare(i, palabras[k].size(), palabras[k]) != 0) return std::nullopt;
    i += palabras[k].size();
  }
  return i;
}

// The amount enters in whole units: 1500.20 and 1499.80 both give "1500" and so the same key. Case
// and outer blanks of the description don't count.
std::string claveBase(const std::string& fecha, std::string_view concepto, double monto) {
  return fecha + "__" + modelo::minusculas(modelo::recortar(concepto)) + "__" + entero(monto);
}

// Keeps two decimals and the currency code, so USD 10.20 and USD 10.40 stay apart, as do equal
// figures in two currencies.
std::string claveExt(const std::string& fecha, std::string_view concepto, std::string_view moneda, double monto) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", modelo::redondearMitadArriba(monto, 2));
  return fecha + "__" + modelo::minusculas(modelo::recortar(concepto)) + "__" + std::string(moneda) + "__" + buf;
}

}  // namespace

// The keys must stay the same as those movParseadoDe reads, or a row loses fields on its way
// through a record.
json::object aJson(const MovParseado& m) {
  json::object o;
  o["fecha"] = m.fecha;
  o["concepto"] = m.concepto;
  o["conceptoRaw"] = m.conceptoRaw;
  o["referencia"] = m.referencia;
  o["monto"] = m.monto;
  o["moneda"] = m.moneda;
  o["signo"] = m.signo;
  o["cuotas"] = m.cuotas;
  o["_dup"] = m.dup;
  return o;
}

json::object aJson(const StatsParseo& s) {
  json::array patrones;
  for (const auto& p : s.patrones_fecha_aplicados) patrones.emplace_back(p);
  return {{"lineas_totales", s.lineas_totales},
          {"lineas_con_fecha", s.lineas_con_fecha},
          {"lineas_con_monto", s.lineas_con_monto},
          {"lineas_con_ambos", s.lineas_con_ambos},
          {"inicio_tabla_detectado", s.inicio_tabla_detectado},
          {"patrones_fecha_aplicados", std::move(patrones)}};
}

MovParseado movParseadoDe(const json::object& o) {
  MovParseado m;
  m.fecha = modelo::texto(o, "fecha");
  m.concepto = modelo::texto(o, "concepto");
  m.conceptoRaw = modelo::texto(o, "conceptoRaw");
  m.referencia = modelo::texto(o, "referencia");
  m.monto = modelo::num(o, "monto");
  m.moneda = modelo::texto(o, "moneda");
  // Any text other than exactly "credito", a missing one included, becomes "debito", so the field
  // holds one of two values.
  m.signo = modelo::texto(o, "signo") == "credito" ? "credito" : "debito";
  m.cuotas = modelo::texto(o, "cuotas");
  m.dup = modelo::flag(o, "_dup");
  return m;
}

// `conceptoRaw`, `referencia` and `dup` keep their defaults. The item's sign goes into `signo`; an
// item without installments leaves `cuotas` empty.
MovParseado filaDeItem(const ItemConsumo& it) {
  MovParseado m;
  m.fecha = it.fecha;
  m.concepto = it.concepto;
  m.monto = it.monto();
  m.moneda = it.moneda;
  m.signo = it.signo < 0 ? "credito" : "debito";
  if (it.cuota) m.cuotas = std::to_string(it.cuota->nro) + "/" + std::to_string(it.cuota->de);
  return m;
}

std::vector<MovParseado> filasDeResumen(const ResultadoResumen& r) {
  std::vector<MovParseado> filas;
  for (const auto* lista : {&r.consumos, &r.consumosUSD})
    for (const auto& it : *lista) filas.push_back(filaDeItem(it));
  return filas;
}

ResultadoValidacion validarMovsParseados(const std::vector<MovParseado>& movs, const StatsParseo& stats,
                                         std::string_view currencyDetected, std::string_view textoCompleto,
                                         const json::object& appData) {
  ResultadoValidacion r;
  for (const auto& m : movs) {
    if (monedaHibrida(modelo::mayusculas(m.moneda))) {
      r.bloqueantes.push_back(modelo::TextoRico()
                                  .b("Moneda híbrida en alguna fila")
                                  .t(" (ej: \"ARS/USD\"). Esto no debería pasar después de la normalización. "
                                     "Avisanos para revisar el parser."));
      // One blocking message is enough, however many rows are hybrid.
      break;
    }
  }

  // The trimmed text is kept as written for the message; the upper-case copy serves the test only.
  // An empty currency gives no warning.
  std::string declarada = modelo::recortar(currencyDetected);
  std::string mayus = modelo::mayusculas(declarada);
  // Anything but one code of three letters is read as hybrid and warned about.
  if (!mayus.empty() && monedaPlantillaHibrida(mayus)) {
    std::string base = modelo::codigoBase(appData);
    r.warnings.push_back(
        modelo::TextoRico()
            .b("La plantilla del banco devuelve moneda híbrida (\"" + declarada + "\").")
            .t(" Procesamos todas las filas con tu moneda principal (")
            .b(base.empty() ? "?" : base)
            .t("). Si tu PDF tenía consumos en otra moneda (típicamente USD), corregilos fila por fila con el "
               "dropdown de Moneda. Para evitar esto en el futuro, regenerá la plantilla pidiéndole al asistente la "
               "\"currency\" por columna."));
  }

  double suma = 0;
  for (const auto& m : movs) suma += m.monto;
  // extraerTotalDeclarado returns only figures above zero, so the division below is defined. With
  // no rows the sum is 0 and the check is skipped.
  if (auto declarado = extraerTotalDeclarado(textoCompleto); declarado && suma > 0) {
    double rel = std::fabs(*declarado - suma) / *declarado;
    // The gap is measured against the declared total: 100,000 declared and 94,000 summed give
    // 0.06, which warns with "6.0%"; 96,000 gives 0.04 and passes.
    if (rel > 0.05) {
      std::string sim = modelo::simBase(appData);
      r.warnings.push_back(modelo::TextoRico()
                               .b("La suma de filas parseadas no cuadra con el total del PDF.")
                               .t(" Parser: " + sim + modelo::fmtMonto(suma) + ". PDF declara: " + sim +
                                  modelo::fmtMonto(*declarado) + ". Diferencia: " + decimalConPunto(rel * 100) +
                                  "%. Puede ser por cargos, impuestos o cuotas no detectadas."));
    }
  }

  int filas = static_cast<int>(movs.size());
  // The minimum of ten dated lines avoids judging short statements and also rules out dividing by
  // zero. With 20 dated lines, 13 rows (0.65) warn and 14 (0.7) don't.
  if (stats.lineas_con_fecha >= 10 && static_cast<double>(filas) / stats.lineas_con_fecha < 0.7) {
    r.warnings.push_back(modelo::TextoRico()
                             .b("Posibles filas perdidas.")
                             .t(" El parser vio " + std::to_string(stats.lineas_con_fecha) +
                                " líneas con fecha pero solo logró extraer " + std::to_string(filas) + " consumos (" +
                                entero(100.0 * filas / stats.lineas_con_fecha) +
                                "%). Revisá el PDF original para confirmar qué faltó."));
  }

  int chicos = 0;
  for (const auto& m : movs) chicos += m.monto < 100 ? 1 : 0;
  // Needs a strict majority among five rows or more: 3 small of 5 warns (6 > 5), 3 of 6 doesn't (6
  // > 6 is false).
  if (filas >= 5 && chicos * 2 > filas) {
    r.warnings.push_back(modelo::TextoRico()
                             .b("Importes sospechosamente chicos.")
                             .t(" " + std::to_string(chicos) + " de " + std::to_string(filas) +
                                " consumos tienen monto menor a $100. Si los importes reales son mayores, puede que "
                                "el parser haya truncado los miles. Revisá las filas."));
  }
  return r;
}

// Labels are tried in order of preference, so a "nuevo saldo" counts only when the earlier labels
// gave nothing, wherever each stands in the text. Only the first word is searched for; etiquetaEn
// then confirms the rest.
std::optional<double> extraerTotalDeclarado(std::string_view texto) {
  std::string bajo = minusculasAscii(texto);
  const std::vector<std::vector<std::string_view>> etiquetas = {
      {"total", "a", "pagar"}, {"total", "due"}, {"saldo", "actual"}, {"nuevo", "saldo"}};
  for (const auto& palabras : etiquetas) {
    for (std::size_t p = bajo.find(palabras[0]); p != std::string::npos; p = bajo.find(palabras[0], p + 1)) {
      auto fin = etiquetaEn(bajo, p, palabras);
      if (!fin) continue;
      std::size_t i = saltarBlancosYLineas(bajo, *fin);
      // Steps over an optional ":" and "$" with blanks around them: in "total a pagar: $ 1.234,56"
      // the scan stops at the "1" and parseMonto gets "1.234,56".
      if (i < bajo.size() && (bajo[i] == ':' || bajo[i] == '$')) ++i;
      i = saltarBlancosYLineas(bajo, i);
      if (i < bajo.size() && bajo[i] == '$') ++i;
      i = saltarBlancosYLineas(bajo, i);
      std::size_t j = i;
      while (j < bajo.size() && (esDigito(bajo[j]) || bajo[j] == '.' || bajo[j] == ',')) ++j;
      // A label with no figure after it, such as a column heading, doesn't end the search; the
      // next occurrence of the same label is tried.
      if (j == i) continue;
      double v = modelo::parseMonto(std::string_view(bajo).substr(i, j - i));
      if (v > 0 && std::isfinite(v)) return v;
      break;  // this label's first occurrence gave no positive figure
    }
  }
  return std::nullopt;
}

std::vector<MovParseado> _marcarDuplicados(const std::vector<MovParseado>& movs, const json::object& appData) {
  std::string base = modelo::codigoBase(appData);
  // Counts rather than sets, because equal purchases on one day are legitimate: with one stored
  // and two equal rows, the first row is flagged and the second stays new.
  std::unordered_map<std::string, int> cuentaBase, cuentaExt;
  for (const auto& v : modelo::lista(appData, "movimientos")) {
    if (!v.is_object()) continue;
    const auto& mov = v.get_object();
    std::string fecha(modelo::texto(mov, "fecha"));
    std::string_view concepto = modelo::texto(mov, "concepto");
    ++cuentaBase[claveBase(fecha, concepto, modelo::num(mov, "monto"))];
    std::string_view orig = modelo::texto(mov, "monedaOrig");
    // A foreign movement is counted here in addition to its base-currency entry above, so it can
    // match a row in either currency.
    if (!orig.empty() && orig != base && modelo::presente(mov, "montoOrig"))
      ++cuentaExt[claveExt(fecha, concepto, orig, modelo::num(mov, "montoOrig"))];
  }
  std::vector<MovParseado> r = movs;
  for (auto& m : r) {
    // A row without a currency is compared as one in the base currency.
    bool ext = !m.moneda.empty() && m.moneda != base;
    auto& cuentas = ext ? cuentaExt : cuentaBase;
    std::string clave = ext ? claveExt(m.fecha, m.concepto, m.moneda, m.monto) : claveBase(m.fecha, m.concepto, m.monto);
    auto it = cuentas.find(clave);
    m.dup = it != cuentas.end() && it->second > 0;
    // Uses up one stored movement, so it can't flag another row with the same key.
    if (m.dup) --it->second;
  }
  return r;
}

namespace {

// Days since 1970-01-01 of an ISO date (the civil calendar); nothing when
// the text is no date.
std::optional<long> diaDe(std::string_view iso) {
  // Only the first ten characters are read, so a time after the date does no harm.
  if (iso.size() < 10 || !modelo::fechaValida(iso.substr(0, 10))) return std::nullopt;
  long y = std::atol(std::string(iso.substr(0, 4)).c_str());
  long m = std::atol(std::string(iso.substr(5, 2)).c_str());
  long d = std::atol(std::string(iso.substr(8, 2)).c_str());
  // January and February count as months of the year before, which puts the leap day at the end of
  // the year. For 1970-01-01: y = 1969, era = 4, yoe = 369, doy = 306, doe = 135080, and 584388 +
  // 135080 - 719468 = 0.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Reads N from "k/N": "3/12" gives 12. No slash, nothing after it, more than two characters or a
// non-digit there give 0, which the caller treats as no installments.
int cuotasDeFila(std::string_view cuotas) {
  std::size_t b = cuotas.find('/');
  if (b == std::string_view::npos || b + 1 >= cuotas.size() || cuotas.size() - b - 1 > 2) return 0;
  int n = 0;
  for (char c : cuotas.substr(b + 1)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

void marcarCuotasCargadasAMano(std::vector<MovParseado>& movs, const json::object& appData,
                               const std::vector<std::string>& tarjetas) {
  const std::string base = modelo::codigoBase(appData);
  // Holds pointers to the stored records, not copies; a null entry is a purchase already matched.
  std::vector<const json::object*> aMano;
  for (const auto& v : modelo::lista(appData, "movimientos")) {
    if (!v.is_object()) continue;
    const auto& mov = v.get_object();
    if (modelo::cuotas(mov) < 2 || !modelo::texto(mov, "importadoDe").empty()) continue;
    if (std::find(tarjetas.begin(), tarjetas.end(), modelo::texto(mov, "cuenta")) == tarjetas.end()) continue;
    aMano.push_back(&mov);
  }
  for (auto& m : movs) {
    const int n = cuotasDeFila(m.cuotas);
    auto dia = diaDe(m.fecha);
    if (m.dup || n < 2 || !dia) continue;
    const bool ext = !m.moneda.empty() && m.moneda != base;
    for (auto& mov : aMano) {
      if (!mov || modelo::cuotas(*mov) != n) continue;
      // Both sides must be foreign or both in the base currency, otherwise the amounts below would
      // not be comparable.
      if (ext != (!modelo::texto(*mov, "monedaOrig").empty() && modelo::texto(*mov, "monedaOrig") != base)) continue;
      if (ext && modelo::texto(*mov, "monedaOrig") != m.moneda) continue;
      const double total = ext ? modelo::num(*mov, "montoOrig") : modelo::num(*mov, "monto");
      auto diaMov = diaDe(modelo::texto(*mov, "fecha"));
      // A stored total of 12,000 in 12 installments gives 1,000, so a row of 999.50 matches; the
      // unit of slack absorbs the rounding of each installment. The date may lie up to 35 days to
      // either side. `n` is at least 2 here, so the division is defined.
      if (!diaMov || std::labs(*diaMov - *dia) > 35 || std::fabs(total / n - m.monto) > 1) continue;
      m.dup = true;
      mov = nullptr;  // one row per stored purchase
      break;
    }
  }
}

}  // namespace cofrelia::importacion
