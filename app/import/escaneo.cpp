#include "app/import/escaneo.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "app/model/texto.h"

namespace cofrelia::importacion {

namespace {

constexpr std::size_t kMaxDigitosEnteros = 15;

struct Segmento {
  std::size_t inicio;
  std::size_t fin;
  std::size_t largo() const { return fin - inicio; }
};

// The run of digits and dots that starts at i.
std::size_t finCorrida(std::string_view s, std::size_t i) {
  while (i < s.size() && (esDigito(s[i]) || s[i] == '.')) ++i;
  return i;
}

std::vector<Segmento> segmentos(std::string_view s, std::size_t a, std::size_t b) {
  std::vector<Segmento> r;
  std::size_t ini = a;
  for (std::size_t i = a; i <= b; ++i) {
    if (i == b || s[i] == '.') {
      r.push_back({ini, i});
      ini = i + 1;
    }
  }
  return r;
}

// ",dd" at `i` and no further digit.
bool decimalesEn(std::string_view s, std::size_t i) {
  return i + 2 < s.size() && s[i] == ',' && esDigito(s[i + 1]) && esDigito(s[i + 2]) &&
         (i + 3 >= s.size() || !esDigito(s[i + 3]));
}

// Up to two blanks and a "-" from `i`: the position after the dash, or i.
std::size_t guionFinal(std::string_view s, std::size_t i) {
  std::size_t j = i;
  for (int b = 0; b < 2 && j < s.size() && (s[j] == ' ' || s[j] == '\t'); ++b) ++j;
  return (j < s.size() && s[j] == '-') ? j + 1 : i;
}

// Cents of the digits in [a, b) (dots skipped) and two decimals at `dec`;
// nothing when the integer part is longer than 15 digits.
std::optional<std::int64_t> centavosDe(std::string_view s, std::size_t a, std::size_t b, std::size_t dec) {
  std::int64_t v = 0;
  std::size_t digitos = 0;
  bool significativo = false;
  for (std::size_t i = a; i < b; ++i) {
    if (!esDigito(s[i])) continue;
    if (s[i] != '0') significativo = true;
    if (significativo && ++digitos > kMaxDigitosEnteros) return std::nullopt;
    v = v * 10 + (s[i] - '0');
  }
  return v * 100 + (s[dec + 1] - '0') * 10 + (s[dec + 2] - '0');
}

}  // namespace

std::string minusculasAscii(std::string_view s) {
  // Branch-free, so the compiler turns it into vector code: the readers
  // lower-case every line more than once.
  std::string r(s.size(), '\0');
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    r[i] = static_cast<char>(c | (static_cast<unsigned char>(c - 'A') < 26u ? 0x20 : 0));
  }
  return r;
}

bool limitePalabra(std::string_view s, std::size_t i) {
  bool antes = i > 0 && esPalabra(s[i - 1]);
  bool despues = i < s.size() && esPalabra(s[i]);
  return antes != despues;
}

// Moves i to the start of the next run of digits and dots that a decimal
// part follows; its end, or nothing when the text ends first.
static std::optional<std::size_t> siguienteCorridaDecimal(std::string_view s, std::size_t& i) {
  while (i < s.size()) {
    if (!esDigito(s[i]) && s[i] != '.') {
      ++i;
      continue;
    }
    std::size_t fin = finCorrida(s, i);
    if (decimalesEn(s, fin)) return fin;
    i = fin;
  }
  return std::nullopt;
}

std::vector<TokenMonto> buscarTokensMonto(std::string_view s, bool conLargos) {
  std::vector<TokenMonto> r;
  std::size_t limite = 0;  // end of the previous token: no overlaps
  std::size_t i = 0;
  while (auto finCorridaDecimal = siguienteCorridaDecimal(s, i)) {
    std::size_t fin = *finCorridaDecimal;
    // The integer part ends at the comma; its first group is any run of
    // digits, every later group after a "." a multiple of three digits. The
    // earliest start whose later groups all fit wins, as a left-to-right
    // search would find it.
    auto segs = segmentos(s, i, fin);
    std::optional<std::size_t> k;
    if (segs.back().largo() > 0) {
      std::size_t j = segs.size() - 1;
      while (true) {
        if (segs[j].largo() > 0) k = j;
        if (j == 0) break;
        if (segs[j].largo() < 3 || segs[j].largo() % 3 != 0) break;
        --j;
      }
    }
    if (!k) {
      i = fin;
      continue;
    }
    std::size_t ini = segs[*k].inicio;
    std::size_t desde = ini;
    if (ini == i) {
      if (desde > limite && (s[desde - 1] == ' ' || s[desde - 1] == '\t')) --desde;
      if (desde > limite && s[desde - 1] == '$') --desde;
      if (desde > limite && s[desde - 1] == '-') --desde;
    }
    std::size_t finTok = guionFinal(s, fin + 3);
    auto centavos = centavosDe(s, ini, fin, fin);
    if (centavos || conLargos) {
      r.push_back({desde, finTok, centavos.value_or(0), s[desde] == '-' || finTok != fin + 3});
    }
    limite = finTok;
    i = finTok;
  }
  return r;
}

std::string quitarNotasCambio(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    if (i + 2 < s.size() && minAscii(s[i]) == 't' && minAscii(s[i + 1]) == 'c') {
      std::size_t j = i + 2;
      if (j < s.size() && (s[j] == ' ' || s[j] == '\t') && j + 1 < s.size() && esDigito(s[j + 1])) ++j;
      if (j < s.size() && esDigito(s[j])) {
        while (j < s.size() && (esDigito(s[j]) || s[j] == '.' || s[j] == ',')) ++j;
        r += ' ';
        i = j;
        continue;
      }
    }
    r += s[i++];
  }
  return r;
}

std::vector<MontoEstricto> buscarMontosEstrictos(std::string_view s) {
  std::vector<MontoEstricto> r;
  std::size_t i = 0;
  while (auto finCorridaDecimal = siguienteCorridaDecimal(s, i)) {
    std::size_t fin = *finCorridaDecimal;
    auto segs = segmentos(s, i, fin);
    std::optional<std::size_t> ini;
    if (segs.back().largo() > 0) {
      ini = segs.back().inicio;
      // Earlier groups join while every group after them has three digits.
      for (std::size_t j = segs.size() - 1; j > 0 && segs[j].largo() == 3; --j) {
        const auto& previo = segs[j - 1];
        if (previo.largo() == 0) break;
        ini = previo.fin - std::min<std::size_t>(3, previo.largo());
        if (previo.largo() > 3) break;
      }
    }
    if (!ini) {
      i = fin;
      continue;
    }
    std::size_t finTok = guionFinal(s, fin + 3);
    if (auto c = centavosDe(s, *ini, fin, fin)) r.push_back({*ini, fin + 3, *c, finTok != fin + 3});
    i = finTok;
  }
  return r;
}

int mesDePalabra(std::string_view palabra) {
  static constexpr std::array<std::pair<std::string_view, int>, 26> kMeses = {{
      {"ene", 1},  {"enero", 1},     {"feb", 2},       {"febrero", 2},   {"mar", 3},  {"marzo", 3},
      {"abr", 4},  {"abril", 4},     {"may", 5},       {"mayo", 5},      {"jun", 6},  {"junio", 6},
      {"jul", 7},  {"julio", 7},     {"ago", 8},       {"agosto", 8},    {"sep", 9},  {"set", 9},
      {"septiembre", 9}, {"setiembre", 9}, {"oct", 10}, {"octubre", 10}, {"nov", 11}, {"noviembre", 11},
      {"dic", 12}, {"diciembre", 12},
  }};
  if (palabra.size() > 20) return 0;
  bool ascii = true;
  for (char c : palabra) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  std::string norm = ascii ? minusculasAscii(palabra) : modelo::sinAcentos(modelo::minusculas(palabra));
  for (const auto& [p, m] : kMeses)
    if (p == norm) return m;
  return 0;
}

std::size_t largoLetrasMes(std::string_view s, std::size_t i, std::size_t* caracteres) {
  std::size_t j = i, n = 0;
  while (j < s.size()) {
    if (esLetraAscii(s[j])) {
      ++j;
    } else if (static_cast<unsigned char>(s[j]) == 0xC3 && j + 1 < s.size() &&
               (static_cast<unsigned char>(s[j + 1]) & 0xC0) == 0x80) {
      j += 2;
    } else {
      break;
    }
    ++n;
  }
  if (caracteres) *caracteres = n;
  return j - i;
}

std::vector<std::string_view> partirLineas(std::string_view t) {
  std::vector<std::string_view> r;
  std::size_t ini = 0;
  while (ini <= t.size()) {
    std::size_t f = t.find('\n', ini);
    if (f == std::string_view::npos) f = t.size();
    std::size_t g = f;
    if (g > ini && t[g - 1] == '\r') --g;
    r.push_back(t.substr(ini, g - ini));
    if (f == t.size()) break;
    ini = f + 1;
  }
  return r;
}

bool fechaDeCalendario(int anio, int mes, int dia) {
  if (anio < 1 || anio > 9999 || mes < 1 || mes > 12 || dia < 1) return false;
  static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool bisiesto = (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
  int max = kDias[mes - 1] + (mes == 2 && bisiesto ? 1 : 0);
  return dia <= max;
}

std::string isoFecha(int anio, int mes, int dia) {
  // By hand: every dated row of a statement takes one, and snprintf is slow.
  if (anio < 0 || anio > 9999 || mes < 0 || mes > 99 || dia < 0 || dia > 99) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", anio, mes, dia);
    return buf;
  }
  std::string r(10, '-');
  r[0] = static_cast<char>('0' + anio / 1000);
  r[1] = static_cast<char>('0' + anio / 100 % 10);
  r[2] = static_cast<char>('0' + anio / 10 % 10);
  r[3] = static_cast<char>('0' + anio % 10);
  r[5] = static_cast<char>('0' + mes / 10);
  r[6] = static_cast<char>('0' + mes % 10);
  r[8] = static_cast<char>('0' + dia / 10);
  r[9] = static_cast<char>('0' + dia % 10);
  return r;
}

}  // namespace cofrelia::importacion
