#include "app/import/anonimizador.h"

#include <re2/re2.h>

#include <algorithm>
#include <array>
#include <memory>

#include "app/import/escaneo.h"
#include "host/utf8.h"

namespace cofrelia::importacion {

namespace {

struct Paso {
  const char* clave;
  const char* etiqueta;
  const char* patron;
};

// RE2 runs in linear time and its \b is the ASCII word boundary (A–Z, a–z,
// 0–9, "_") these shapes are written for. Several shapes of one step run one
// after the other, as the step's order says.
// Dashes of every kind between the parts of a date: "-", U+2010–U+2015, U+2212.
#define COFRELIA_GUION "(?:[\\-]|\u2010|\u2011|\u2012|\u2013|\u2014|\u2015|\u2212)"
#define COFRELIA_SEP_FECHA "(?:[/.]|" COFRELIA_GUION ")"
#define COFRELIA_SEP_MES "(?:\\s|[/.]|" COFRELIA_GUION ")+"

constexpr std::array<Paso, 15> kPasos = {{
    {"email", "[EMAIL]", R"(\b[A-Za-z0-9._%+\-]+@[A-Za-z0-9.\-]+\.[A-Za-z]{2,}\b)"},
    {"cuit", "[CUIT]", R"(\b\d{2}-\d{7,8}-\d\b)"},
    // Four groups of four; and 4-6-5 (the fifteen-digit cards).
    {"tarjeta", "[NUMERO_TARJETA]", R"(\b(?:\d{4}(?:[ \-]?\d{4}){3}|\d{4}[ \-]\d{6}[ \-]\d{5})\b)"},
    {"numero_largo", "[NUMERO_CUENTA]", R"(\b\d{10,}\b)"},
    {"telefono", "[TELEFONO]", R"(\b\d{2,4}-\d{3,4}-\d{4}\b)"},
    {"telefono", "[TELEFONO]", R"(\+54 ?9? ?\d{2,4} ?\d{3,4}[\- ]?\d{4}\b)"},
    {"fecha", "[FECHA]", R"(\b\d{1,2}[/.\-]\d{1,2}[/.\-]\d{2,4}\b)"},
    // The same with the other dashes ("02‑12‑24", "10−12−24").
    {"fecha", "[FECHA]", "\\b\\d{1,2}" COFRELIA_SEP_FECHA "\\d{1,2}" COFRELIA_SEP_FECHA "\\d{2,4}\\b"},
    {"fecha", "[FECHA]", R"(\b\d{4}-\d{2}-\d{2}\b)"},
    {"fecha", "[FECHA]",
     // "14 Mar 25", "14-Mar-25", "14−Mar−25", "05 Diciem. 24", "25 Agosto 02",
     // Spanish and English months, cut or whole.
     "(?i)\\b\\d{1,2}" COFRELIA_SEP_MES
     "(?:ene|feb|mar|abr|may|jun|jul|ago|sep|set|oct|nov|dic|jan|apr|aug|dec|janeiro|fevereiro|marco|maio|junho|julho|"
     "setembro|outubro|novembro|dezembro)[a-zA-Z\u00e1\u00e9\u00ed\u00f3\u00fa]*\\.?" COFRELIA_SEP_MES "\\d{2,4}\\b"},
    // "$" with any whole number too ("$1500", "$ 25000").
    {"importe", "[IMPORTE]", R"(\$\s*-?\d+(?:[.,]\d{3})*(?:[.,]\d{2})?\b)"},
    {"importe", "[IMPORTE]", R"(\b-?\d{1,3}(?:[.,]\d{3})+(?:[.,]\d{2})?\b)"},
    {"importe", "[IMPORTE]", R"(\b-?\d+[.,]\d{2}\b)"},
    // Nine digits left after the amounts: an account number.
    {"numero_largo", "[NUMERO_CUENTA]", R"(\b\d{9}\b)"},
    {"documento", "[DOCUMENTO]", R"(\b\d{7,8}\b)"},
}};
#undef COFRELIA_SEP_MES
#undef COFRELIA_SEP_FECHA
#undef COFRELIA_GUION

// Compiled on the first call and kept for the life of the process; entry k belongs to kPasos[k].
const std::vector<std::unique_ptr<RE2>>& expresiones() {
  static const auto* lista = [] {
    auto* v = new std::vector<std::unique_ptr<RE2>>();
    RE2::Options op;
    op.set_log_errors(false);
    op.set_max_mem(64 << 20);
    for (const auto& p : kPasos) v->push_back(std::make_unique<RE2>(p.patron, op));
    return v;
  }();
  return *lista;
}

// Adds to the existing counter or appends a new one, which keeps the order of first appearance; a
// count of zero creates no entry.
void sumar(ContadoresAnon& c, const std::string& clave, int n) {
  if (n <= 0) return;
  for (auto& [k, v] : c) {
    if (k == clave) {
      v += n;
      return;
    }
  }
  c.emplace_back(clave, n);
}

// ---- Runs of capitals ------------------------------------------------------

// Byte length of a capital letter at i (A–Z, Á, É, Í, Ó, Ú, Ñ, Ü), or 0.
std::size_t mayuscula(std::string_view s, std::size_t i) {
  char c = s[i];
  if (c >= 'A' && c <= 'Z') return 1;
  // The accented capitals take two bytes in UTF-8, the first being 0xC3 (É is C3 89); a lone 0xC3
  // at the end of the text is no capital.
  if (static_cast<unsigned char>(c) == 0xC3 && i + 1 < s.size()) {
    switch (static_cast<unsigned char>(s[i + 1])) {
      case 0x81: case 0x89: case 0x8D: case 0x93: case 0x9A: case 0x91: case 0x9C: return 2;
      default: return 0;
    }
  }
  return 0;
}

// Line breaks count as blanks here, so one run can continue onto the next line.
bool blancoDeCorrida(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Byte length of a run character at i (a capital, a digit, a blank, ".",
// "-" or "&"), or 0.
std::size_t deCorrida(std::string_view s, std::size_t i) {
  char c = s[i];
  if (esDigito(c) || blancoDeCorrida(c) || c == '.' || c == '-' || c == '&') return 1;
  return mayuscula(s, i);
}

// Must hold the words the steps put between brackets. Without "EMAIL", the scan for capitals would
// turn "[EMAIL]" into "[[COMERCIO_O_NOMBRE]]".
constexpr std::array<std::string_view, 9> kEtiquetas = {"EMAIL", "CUIT", "NUMERO_TARJETA", "NUMERO_CUENTA",
                                                        "TELEFONO", "FECHA", "IMPORTE", "DOCUMENTO",
                                                        "COMERCIO_O_NOMBRE"};

std::size_t caracteres(std::string_view w) {
  std::size_t n = 0;
  for (char c : w) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// A run stays when it is the word of a label, or when its words of three or
// more characters are all exempt (or it has none).
bool corridaQueda(std::string_view s, std::size_t a, std::size_t b) {
  std::string_view corrida = s.substr(a, b - a);
  if (a > 0 && s[a - 1] == '[' && b < s.size() && s[b] == ']' &&
      std::find(kEtiquetas.begin(), kEtiquetas.end(), corrida) != kEtiquetas.end())
    return true;
  std::size_t i = 0;
  while (i < corrida.size()) {
    auto sep = [](char c) { return blancoDeCorrida(c) || c == '.' || c == '&'; };
    while (i < corrida.size() && sep(corrida[i])) ++i;
    std::size_t j = i;
    while (j < corrida.size() && !sep(corrida[j])) ++j;
    std::string_view palabra = corrida.substr(i, j - i);
    // Digits and hyphens belong to words: "CUOTA 12" stays, while "CUOTA 123" and "NRO-CTA" do
    // not.
    if (caracteres(palabra) >= 3 && !palabraTecnica(palabra)) return false;
    i = j;
  }
  return true;
}

// A text rebuilt with some stretches masked, what lies between them copied
// as it is.
struct Tapado {
  std::string_view s;
  std::string r;
  std::size_t copiado = 0;
  int n = 0;

  void tapar(std::size_t desde, std::size_t hasta, std::string_view etiqueta) {
    r.append(s.substr(copiado, desde - copiado));
    r += etiqueta;
    copiado = hasta;
    ++n;
  }
  // The result goes into `texto` when anything was masked; how many were.
  int terminar(std::string& texto) {
    if (n > 0) {
      r.append(s.substr(copiado));
      texto = std::move(r);
    }
    return n;
  }
};

// Step 9 by hand: a word boundary, a capital, 2 to 80 run characters, a
// capital or digit, a word boundary; the longest such run from each start.
// Every start looks at most 82 characters ahead, so the cost stays linear.
int reemplazarCorridas(std::string& texto) {
  const std::string_view s = texto;
  Tapado t{s};
  t.r.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t primera = mayuscula(s, i);
    if (primera == 0 || !limitePalabra(s, i)) {
      ++i;
      continue;
    }
    std::size_t j = i + primera;
    std::size_t fin = 0;
    for (int k = 1; k <= 81 && j < s.size(); ++k) {
      std::size_t largo = deCorrida(s, j);
      if (largo == 0) break;
      bool final = esDigito(s[j]) || mayuscula(s, j) > 0;
      j += largo;
      if (k >= 3 && final && limitePalabra(s, j)) fin = j;
    }
    if (fin == 0) {
      i += primera;
      continue;
    }
    if (!corridaQueda(s, i, fin)) t.tapar(i, fin, "[COMERCIO_O_NOMBRE]");
    i = fin;
  }
  return t.terminar(texto);
}

// Account numbers written as dotted digit groups ("203.114.008877.4.002"):
// ten or more digits in groups joined by dots, masked whole. A run followed
// by ",dd" is an amount and stays for the amounts' step.
int reemplazarCuentasConPuntos(std::string& texto) {
  const std::string_view s = texto;
  Tapado t{s};
  for (std::size_t i = 0; i < s.size();) {
    if (!esDigito(s[i]) || (i > 0 && (esPalabra(s[i - 1]) || s[i - 1] == '.'))) {
      ++i;
      continue;
    }
    std::size_t j = i;
    int digitos = 0, puntos = 0;
    while (j < s.size() && (esDigito(s[j]) || (s[j] == '.' && j + 1 < s.size() && esDigito(s[j + 1])))) {
      s[j] == '.' ? ++puntos : ++digitos;
      ++j;
    }
    bool importe = j + 2 < s.size() && s[j] == ',' && esDigito(s[j + 1]) && esDigito(s[j + 2]);
    bool limite = j >= s.size() || !esPalabra(s[j]);
    if (puntos >= 1 && digitos >= 10 && limite && !importe) t.tapar(i, j, "[NUMERO_CUENTA]");
    i = j;
  }
  return t.terminar(texto);
}

}  // namespace

// An exact match in unaccented capitals, with no reduction to a stem: singular and plural need an
// entry each, as "CARGO" and "CARGOS" have.
bool palabraTecnica(std::string_view palabra) {
  static constexpr std::array<std::string_view, 43> kTecnicas = {
      "FECHA",     "IMPORTE",  "CONCEPTO",  "COMPROBANTE", "DETALLE",    "TRANSACCION", "PESOS",   "DOLARES",
      "TOTAL",     "SALDO",    "PAGO",      "MINIMO",      "CIERRE",     "VENCIMIENTO", "ANTERIOR", "ACTUAL",
      "NUEVO",     "PROXIMO",  "CARGO",     "CARGOS",      "IMPUESTO",   "IMPUESTOS",   "IVA",     "CUOTA",
      "PLAN",      "COSTO",    "INTERESES", "COMISION",    "COMISIONES", "CREDITO",     "DEBITO",  "TARJETA",
      "CONSUMO",   "CONSUMOS", "RESUMEN",   "EXTRACTO",    "NUMERO",     "NRO",         "CTA",     "CUENTA",
      "CUIT",      "CUIL",     "DNI"};
  return std::find(kTecnicas.begin(), kTecnicas.end(), palabra) != kTecnicas.end();
}

ResultadoAnon anonimizarTexto(std::string_view texto) {
  ResultadoAnon r;
  if (texto.empty()) return r;
  r.textoAnon = host::a_utf8_valido(texto);
  const auto& re = expresiones();
  for (std::size_t k = 0; k < kPasos.size(); ++k) {
    if (std::string_view(kPasos[k].clave) == "numero_largo" && k < 4)
      sumar(r.contadores, "numero_largo", reemplazarCuentasConPuntos(r.textoAnon));
    if (!re[k]->ok()) continue;
    int n = RE2::GlobalReplace(&r.textoAnon, *re[k], kPasos[k].etiqueta);
    sumar(r.contadores, kPasos[k].clave, n);
  }
  sumar(r.contadores, "comercio_o_nombre", reemplazarCorridas(r.textoAnon));
  return r;
}

ResumenContadores formatearContadoresAnon(const ContadoresAnon& contadores) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kRedaccion = {{
      {"email", "correos electrónicos"},
      {"cuit", "CUIT/CUIL"},
      {"tarjeta", "números de tarjeta"},
      {"numero_largo", "números de cuenta"},
      {"telefono", "teléfonos"},
      {"fecha", "fechas"},
      {"importe", "importes"},
      {"documento", "documentos / DNI"},
      {"comercio_o_nombre", "nombres o comercios"},
  }};
  ResumenContadores r;
  std::vector<std::pair<std::string, int>> orden;
  for (const auto& [k, v] : contadores) {
    r.total += v;
    if (v > 0) orden.emplace_back(k, v);
  }
  // Stable, so equal counts keep the order in which they were first counted.
  std::stable_sort(orden.begin(), orden.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  for (const auto& [k, v] : orden) {
    std::string redaccion = k;
    for (const auto& [clave, texto] : kRedaccion)
      if (clave == k) redaccion = texto;
    r.lineas.push_back(std::to_string(v) + " " + redaccion);
  }
  return r;
}

ResumenAnon resumenAnonimizado(const ContadoresAnon& contadores) {
  ResumenAnon r;
  auto f = formatearContadoresAnon(contadores);
  if (f.total == 0) {
    r.vacio = true;
    r.titulo = modelo::TextoRico()
                   .t("⚠️ ")
                   .b("No detectamos datos sensibles para anonimizar.")
                   .t(" Revisá el texto de abajo con atención antes de copiarlo — puede ser un PDF con formato no "
                      "estándar.");
    return r;
  }
  // A total of one gives "1 dato sensible", three give "3 datos sensibles".
  std::string s = f.total == 1 ? "" : "s";
  r.titulo = modelo::TextoRico()
                 .t("🔒 ")
                 .b("Reemplazamos " + std::to_string(f.total) + " dato" + s + " sensible" + s)
                 .t(" antes de que salga del equipo:");
  for (std::size_t i = 0; i < f.lineas.size(); ++i) r.detalle += (i ? " · " : "") + f.lineas[i];
  return r;
}

}  // namespace cofrelia::importacion
