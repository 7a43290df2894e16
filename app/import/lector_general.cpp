/*
 * Reads a card statement's plain text without a bank template and judges whether the rows it found
 * add up to the totals the statement prints. The text is normalized and split into lines, lines
 * outside card sections are left out, one date order is settled for the rest, and each line is
 * then read in turn into a single Estado. That state carries the rows, printed totals, carried
 * balances, payments and doubts from line to line, so lines must be read in their printed order.
 * Splits of glued figures are settled after the last line and before the verdict, which turns the
 * first doubt or mismatch into the reason for failing. Amounts are whole centavos throughout, so
 * sums and totals are compared exactly.
 */
#include "app/import/lector_general.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <optional>

#include "app/import/escaneo.h"
#include "app/model/texto.h"

namespace cofrelia::importacion {

namespace {

// The values index the two-element arrays of totals, balances and payments, so they must stay 0
// and 1.
enum Moneda { ARS = 0, USD = 1 };

// ---- Text helpers ------------------------------------------------------------

// Lower case, accents off, only letters, digits and "$": labels glued to
// their figures or spread with blanks ("SALDOACTUAL", "S A L D O") compare
// the same.
std::string compacto(std::string_view l) {
  // Pure ASCII lines skip the accent removal; both paths give the same result for them, so this
  // only saves work.
  bool ascii = true;
  for (char c : l) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  std::string r;
  r.reserve(l.size());
  if (ascii) {
    for (char c : l)
      if (esLetraAscii(c) || esDigito(c) || c == '$') r += minAscii(c);
    return r;
  }
  for (char c : modelo::sinAcentos(modelo::minusculas(l)))
    if (esLetraAscii(c) || esDigito(c) || c == '$') r += c;
  return r;
}

bool tiene(const std::string& s, std::string_view aguja) { return s.find(aguja) != std::string::npos; }

bool tieneAlguna(const std::string& s, std::initializer_list<std::string_view> agujas) {
  for (auto a : agujas)
    if (tiene(s, a)) return true;
  return false;
}

// Prints the size of the amount without its sign: 123456789 becomes "1.234.567,89", and so does
// -123456789.
std::string formatoCentavos(std::int64_t c) {
  std::int64_t u = std::llabs(c) / 100;
  std::string e = std::to_string(u);
  std::string g;
  for (std::size_t i = 0; i < e.size(); ++i) {
    // A dot goes in wherever the digits still to write are a multiple of three; i > 0 keeps one
    // from opening the number.
    if (i > 0 && (e.size() - i) % 3 == 0) g += '.';
    g += e[i];
  }
  char dec[4];
  std::snprintf(dec, sizeof dec, "%02d", static_cast<int>(std::llabs(c) % 100));
  return g + "," + dec;
}

// ---- Amounts -------------------------------------------------------------------

struct Monto {
  std::size_t inicio = 0, fin = 0;  // the figure with its sign and prefix
  std::int64_t centavos = 0;
  bool negativo = false;
  bool dolar = false;                      // "U$S", "USD", "US$" in front
  std::vector<std::int64_t> alternativas;  // other splits of a glued run
  std::size_t inicioCifra = 0;             // where the figure itself starts
};

// A currency mark ending at `fin` (blanks before the figure skipped by the
// caller): its start and whether it names dollars.
std::optional<std::pair<std::size_t, bool>> prefijoMoneda(std::string_view s, std::size_t fin) {
  // Compares the bytes that end at `fin`, lowering only the text's side, so the marks passed in
  // must be in lower case.
  auto termina = [&](std::string_view w) {
    if (fin < w.size()) return false;
    for (std::size_t k = 0; k < w.size(); ++k)
      if (minAscii(s[fin - w.size() + k]) != w[k]) return false;
    return true;
  };
  // The dollar marks are tried before the bare "$", because "U$S" and "US$" hold a "$" too and
  // "US$" ends in one: tested the other way round it would count as pesos.
  for (std::string_view w : {"u$s", "us$", "usd", "u$d"})
    if (termina(w)) return std::pair{fin - w.size(), true};
  if (termina("$")) return std::pair{fin - 1, false};
  return std::nullopt;
}

// Adds up the digits of [a, b), passing over dots, then the two digits after position `dec`. For
// "1.234,56" the whole part gives 1234 and the result is 123456. The caller must have checked that
// two digits follow `dec`.
std::int64_t centavosDeDigitos(std::string_view s, std::size_t a, std::size_t b, std::size_t dec) {
  std::int64_t v = 0;
  for (std::size_t i = a; i < b; ++i)
    if (esDigito(s[i])) v = v * 10 + (s[i] - '0');
  return v * 100 + (s[dec + 1] - '0') * 10 + (s[dec + 2] - '0');
}

// The figure inside the run [a, b) of digits, dots and commas, with its
// start: "1.234,56", "1234,56", "2751.118,40" (read whole), "12.99" (a dot
// decimal, unambiguous with two decimals and no comma). A run whose first
// group cannot open an amount (a leading zero, five or more digits before a
// dot) is a glued voucher or installment: every split is kept.
struct Cifra {
  std::size_t inicio = 0;
  std::int64_t centavos = 0;
  // The other possible readings as (start, centavos), in order of start; empty when the figure has
  // one reading.
  std::vector<std::pair<std::size_t, std::int64_t>> otras;
};

// A lone "0" may open an amount, as in "0,50", but "05" may not: that zero belongs to something
// printed in front.
bool grupoInicial(std::string_view g) { return !g.empty() && g.size() <= 3 && (g[0] != '0' || g.size() == 1); }

// Expects a run of digits, dots and commas without trailing punctuation. `trasBarra` says a "/"
// stands right before it, which makes its first digits a candidate for the length of an
// installment plan.
std::optional<Cifra> cifraEn(std::string_view s, std::size_t a, std::size_t b, bool trasBarra) {
  std::size_t coma = std::string_view::npos;
  int comas = 0, puntos = 0;
  for (std::size_t i = a; i < b; ++i) {
    if (s[i] == ',') { coma = i; ++comas; }
    if (s[i] == '.') ++puntos;
  }
  if (comas == 0 && puntos == 1) {
    std::size_t p = s.find('.', a);
    if (b - p - 1 != 2 || p == a) return std::nullopt;
    std::string_view ent = s.substr(a, p - a);
    // A whole part of up to nine digits passes and "0.99" is fine, while "05.12" is refused
    // because of its leading zero.
    if (ent.size() > 9 || (ent[0] == '0' && ent.size() > 1)) return std::nullopt;
    return Cifra{a, centavosDeDigitos(s, a, p, p), {}};
  }
  // Exactly one comma, two digits behind it and something in front. "1,234.56" fails here, since
  // six characters follow its comma.
  if (comas != 1 || b - coma - 1 != 2 || coma == a) return std::nullopt;
  // Groups of the integer part.
  std::vector<std::pair<std::size_t, std::size_t>> grupos;
  std::size_t ini = a;
  for (std::size_t i = a; i <= coma; ++i) {
    if (i == coma || s[i] == '.') {
      grupos.push_back({ini, i});
      ini = i + 1;
    }
  }
  // After the first group each group needs exactly three digits, so "12.34,56" is no amount.
  for (std::size_t g = 1; g < grupos.size(); ++g)
    if (grupos[g].second - grupos[g].first != 3) return std::nullopt;
  auto [g0a, g0b] = grupos.front();
  std::string_view g0 = s.substr(g0a, g0b - g0a);
  if (g0.empty()) return std::nullopt;
  bool sinPuntos = grupos.size() == 1;
  // Decides between one figure and a glued run. "2751.118,40" has a four-digit first group and is
  // read whole as 275111840 centavos; without dots up to ten digits pass. Behind a "/" only a
  // first group of one to three digits counts as whole, because longer ones are taken to start
  // with the plan's length.
  bool entero = grupoInicial(g0) || (!trasBarra && g0[0] != '0' && (sinPuntos ? g0.size() <= 10 : g0.size() == 4));
  if (entero) return Cifra{a, centavosDeDigitos(s, a, coma, coma), {}};
  // Glued: every start inside the first group that opens an amount.
  Cifra c;
  bool primera = true;
  // Behind a "/" at most two digits can belong to the plan's length; elsewhere the prefix may take
  // all but the last digit of the group.
  std::size_t maxPrefijo = trasBarra ? 2 : g0.size() - 1;
  for (std::size_t p = 1; p <= maxPrefijo && p < g0.size(); ++p) {
    std::string_view resto = g0.substr(p);
    // For "00441.234,56" the starts tried are "0441" (refused), "441", "41" and "1". The first
    // that fits gives 441.234,56 and the other two, 41.234,56 and 1.234,56, go to `otras`. Without
    // dots the rest may be up to seven digits long.
    bool abre = sinPuntos ? (resto[0] != '0' || resto.size() == 1) && resto.size() <= 7 : grupoInicial(resto);
    if (!abre) continue;
    std::int64_t v = centavosDeDigitos(s, g0a + p, coma, coma);
    if (primera) {
      c.inicio = g0a + p;
      c.centavos = v;
      primera = false;
    } else {
      c.otras.push_back({g0a + p, v});
    }
  }
  // No start can open an amount, so the run is not a figure at all.
  if (primera) return std::nullopt;
  return c;
}

bool parValido(int k, int n);

// A run glued behind "k/": its first digits are the plan's length, so only
// the splits that leave a valid pair stay.
void filtrarPorPar(std::string_view s, std::size_t a, Cifra& c) {
  // `i` is the position of the "/", so `a` must be at least 1; `ik` walks back over at most two
  // digits to find k. With no digit before the slash there is no pair to test and the figure is
  // left as it was.
  std::size_t i = a - 1;
  std::size_t ik = i;
  while (ik > 0 && esDigito(s[ik - 1]) && i - ik < 2) --ik;
  if (ik == i) return;
  int k = valorDigitos(s, ik, i);
  std::vector<std::pair<std::size_t, std::int64_t>> todas{{c.inicio, c.centavos}};
  todas.insert(todas.end(), c.otras.begin(), c.otras.end());
  std::vector<std::pair<std::size_t, std::int64_t>> validas;
  // In "06/1212.345,67" the candidates are 212.345,67 and 12.345,67. The first leaves the pair
  // 6/1, which is invalid; the second leaves 6/12, so 12.345,67 stays.
  for (const auto& o : todas)
    if (o.first > a && parValido(k, valorDigitos(s, a, o.first))) validas.push_back(o);
  if (validas.empty()) {
    // Figures read from digits are not negative here, so -1 can mark "no reading left";
    // montosGenerales drops such a run.
    c.centavos = -1;
    return;
  }
  c.inicio = validas.front().first;
  c.centavos = validas.front().second;
  c.otras.assign(validas.begin() + 1, validas.end());
}

// A figure needs a "," or "." before two digits: lines without one are
// passed over without scanning.
bool puedeTenerMontos(std::string_view s) {
  // Cheap test that may say yes to text that holds no amount, such as a date with dots; the full
  // scan still has the last word.
  for (std::size_t i = 0; i + 2 < s.size(); ++i)
    if ((s[i] == ',' || s[i] == '.') && esDigito(s[i + 1]) && esDigito(s[i + 2])) return true;
  return false;
}

// Exchange-rate notes ("TC 1.180,50") blanked in place, so offsets stay.
std::string sinNotasCambio(std::string_view s) {
  std::string r(s);
  for (std::size_t i = 0; i + 2 < r.size(); ++i) {
    // The "tc" has to start at a word boundary, so the same two letters inside a merchant's name
    // do not blank the digits after them.
    if (minAscii(r[i]) != 't' || minAscii(r[i + 1]) != 'c' || !limitePalabra(r, i)) continue;
    std::size_t j = i + 2;
    if (j < r.size() && esBlanco(r[j])) ++j;
    if (j >= r.size() || !esDigito(r[j])) continue;
    while (j < r.size() && (esDigito(r[j]) || r[j] == '.' || r[j] == ',')) ++j;
    // Overwriting with blanks keeps the length, so figure positions found in the result are also
    // valid in the caller's line and can be compared with column positions.
    for (std::size_t k = i; k < j; ++k) r[k] = ' ';
  }
  return r;
}

// Returns the figures from left to right. Callers rely on that order: a row takes the last one as
// its amount, and a label line gives the first unmarked one to pesos.
std::vector<Monto> montosGenerales(std::string_view s) {
  std::vector<Monto> r;
  std::size_t i = 0;
  while (i < s.size()) {
    if (!esDigito(s[i])) {
      ++i;
      continue;
    }
    std::size_t a = i, b = i;
    while (b < s.size() && (esDigito(s[b]) || s[b] == '.' || s[b] == ',')) ++b;
    // Punctuation at the end of a run belongs to the sentence, not the figure: "1.234,56." is read
    // as "1.234,56".
    std::size_t fin = b;
    while (fin > a && (s[fin - 1] == '.' || s[fin - 1] == ',')) --fin;
    i = b;
    // Part of a date or a pair: "12/05", "3/6".
    if (fin < s.size() && s[fin] == '/') continue;
    bool trasBarra = a > 0 && s[a - 1] == '/';
    auto cifra = cifraEn(s, a, fin, trasBarra);
    if (!cifra) continue;
    if (trasBarra) filtrarPorPar(s, a, *cifra);
    if (cifra->centavos < 0) continue;
    if (fin < s.size() && esDigito(s[fin])) continue;
    Monto m;
    m.inicioCifra = cifra->inicio;
    m.centavos = cifra->centavos;
    for (const auto& o : cifra->otras) m.alternativas.push_back(o.second);
    m.inicio = cifra->inicio;
    m.fin = fin;
    // Before it: blanks, "-", "(" and a currency mark, in any order.
    std::size_t j = m.inicio;
    bool parentesis = false;
    // Each round steps over at most one blank and takes one mark, so "-U$S 10,00" and "U$S -10,00"
    // both come out negative and in dollars. The loop stops at the first thing that is not a mark.
    for (int vuelta = 0; vuelta < 4; ++vuelta) {
      std::size_t k = j;
      while (k > 0 && esBlanco(s[k - 1]) && j - k < 1) --k;
      if (k > 0 && s[k - 1] == '-') { m.negativo = true; j = k - 1; continue; }
      // An opening parenthesis does not make the amount negative yet; that needs the closing one
      // tested below.
      if (k > 0 && s[k - 1] == '(') { parentesis = true; j = k - 1; continue; }
      if (auto p = prefijoMoneda(s, k)) { m.dolar = m.dolar || p->second; j = p->first; continue; }
      break;
    }
    if (a != m.inicio) j = m.inicio;  // a glued prefix keeps the figure alone
    m.inicio = j;
    // After it: a ")" closing the "(", or a trailing "-" (two blanks at most).
    std::size_t k = m.fin;
    if (parentesis && k < s.size() && s[k] == ')') {
      m.negativo = true;
      // The range takes in the ")" so that blanking the amount out of the row leaves no stray sign
      // in the description.
      m.fin = k + 1;
    } else {
      std::size_t t = k;
      for (int n = 0; n < 2 && t < s.size() && esBlanco(s[t]); ++n) ++t;
      // A "-" followed by a digit starts something else, so "10,00 -5" stays positive while "10,00
      // -" becomes negative.
      if (t < s.size() && s[t] == '-' && (t + 1 >= s.size() || !esDigito(s[t + 1]))) {
        m.negativo = true;
        m.fin = t + 1;
      }
    }
    r.push_back(std::move(m));
  }
  return r;
}

// ---- Month words -----------------------------------------------------------------

struct PalabraMes {
  int mes = 0;
  std::size_t fin = 0;  // after the word and its dot
};

// Needs a word of three or more letters that names a month. A dot after it is counted as part of
// the word, so callers continue from behind "May.".
std::optional<PalabraMes> palabraMesEn(std::string_view l, std::size_t c) {
  std::size_t car = 0;
  std::size_t largo = largoLetrasMes(l, c, &car);
  if (car < 3) return std::nullopt;
  int mes = mesGeneral(l.substr(c, largo));
  if (mes == 0) return std::nullopt;
  std::size_t fin = c + largo;
  if (fin < l.size() && l[fin] == '.') ++fin;
  return PalabraMes{mes, fin};
}

// ---- Dates at a line start ----------------------------------------------------------

struct Lectura {
  int anio = 0, mes = 0, dia = 0;
  std::string iso() const { return isoFecha(anio, mes, dia); }
};

// Refuses years before 2015 as well as days that do not exist. The year limit is what rules out
// the day-first reading of "26 May 14", which would be 2014.
bool posible(const Lectura& l) { return l.anio >= 2015 && fechaDeCalendario(l.anio, l.mes, l.dia); }

// One or two digits count from 2000, and so does any value below 100, so "24" and "0024" both give
// 2024.
int anioDe(int v, std::size_t digitos) { return (digitos <= 2 || v < 100) ? 2000 + v : v; }

struct FechaLinea {
  std::optional<Lectura> diaPrimero, anioPrimero;  // both for "26 May 14"
  std::size_t fin = 0;
  // Set for a line that prints just a day; then only `dia` is filled and the month and year come
  // from the last full date in Estado.
  bool continuacion = false;
  int dia = 0;
};

bool sepFecha(char c) { return c == '/' || c == '.' || c == '-'; }

// Reads day, month, year in that order. It checks the shape only; whether the date exists is
// tested later by elegirLectura.
std::optional<FechaLinea> fechaNumerica(std::string_view l, std::size_t a) {
  std::size_t b = finDigitos(l, a);
  if (b == a || b - a > 2 || b >= l.size() || !sepFecha(l[b])) return std::nullopt;
  std::size_t c = finDigitos(l, b + 1);
  // Both separators must be the same character, so "12.05-24" is not taken for a date.
  if (c == b + 1 || c - b - 1 > 2 || c >= l.size() || l[c] != l[b]) return std::nullopt;
  std::size_t d = finDigitos(l, c + 1);
  if (d - c - 1 != 2 && d - c - 1 != 4) return std::nullopt;
  // A letter, comma or slash right behind the year means the digits are part of something else:
  // "10.20.30,50" is no date.
  if (d < l.size() && (esLetraAscii(l[d]) || l[d] == ',' || l[d] == '/')) return std::nullopt;
  FechaLinea f;
  f.diaPrimero = Lectura{anioDe(valorDigitos(l, c + 1, d), d - c - 1), valorDigitos(l, b + 1, c), valorDigitos(l, a, b)};
  f.fin = d;
  return f;
}

// Reads number, month word, number, and may return two readings of the same text. At least one
// separator must stand between the first number and the word.
std::optional<FechaLinea> fechaConPalabra(std::string_view l, std::size_t a) {
  std::size_t b = finDigitos(l, a);
  if (b == a || b - a > 2) return std::nullopt;
  std::size_t c = b;
  bool soloBlancos = true;
  while (c < l.size() && (esBlanco(l[c]) || l[c] == '-' || l[c] == '/')) {
    soloBlancos = soloBlancos && esBlanco(l[c]);
    ++c;
  }
  if (c == b) return std::nullopt;
  auto pm = palabraMesEn(l, c);
  if (!pm) return std::nullopt;
  std::size_t d = pm->fin;
  while (d < l.size() && (esBlanco(l[d]) || l[d] == '-' || l[d] == '/')) {
    soloBlancos = soloBlancos && esBlanco(l[d]);
    ++d;
  }
  // After the month a separator is required too, unless the word ended in its own dot, as in "26
  // May.14".
  if (d == pm->fin && l[d - 1] != '.') return std::nullopt;
  std::size_t e = finDigitos(l, d);
  // The last number may have one, two or four digits and must end there. The next test refuses a
  // comma or slash behind it, which would make it an amount or a pair.
  if (e == d || e - d > 4 || e - d == 3 || (e < l.size() && esPalabra(l[e]))) return std::nullopt;
  if (e < l.size() && (l[e] == ',' || l[e] == '/')) return std::nullopt;
  FechaLinea f;
  f.fin = e;
  int x = valorDigitos(l, a, b), y = valorDigitos(l, d, e);
  // The day-first reading needs at least two digits for the year. "26 May 14" gives 2014-05-26
  // here and 2026-05-14 below, while "26 May 5" has only the year-first reading, 2026-05-05.
  if (e - d >= 2) f.diaPrimero = Lectura{anioDe(y, e - d), pm->mes, x};
  // "26 Mayo 05": year first, only with blanks between and two digits each.
  if (soloBlancos && b - a == 2 && e - d <= 2) f.anioPrimero = Lectura{2000 + x, pm->mes, y};
  if (!f.diaPrimero && !f.anioPrimero) return std::nullopt;
  return f;
}

// A day alone under a dated line: at least two blanks in front, the day,
// blanks, then the row.
std::optional<FechaLinea> fechaContinuacion(std::string_view l) {
  std::size_t a = saltarBlancos(l, 0);
  if (a < 2) return std::nullopt;
  std::size_t b = finDigitos(l, a);
  if (b == a || b - a > 2) return std::nullopt;
  std::size_t c = saltarBlancos(l, b);
  // A day with nothing behind it is no row.
  if (c == b || c >= l.size()) return std::nullopt;
  FechaLinea f;
  f.continuacion = true;
  f.dia = valorDigitos(l, a, b);
  f.fin = b;
  return f;
}

std::optional<FechaLinea> fechaAlInicio(std::string_view l) {
  std::size_t a = saltarBlancos(l, 0);
  if (a >= l.size() || !esDigito(l[a])) return std::nullopt;
  // The numeric form goes first; the word form is tried when the line does not have two matching
  // separators.
  if (auto f = fechaNumerica(l, a)) return f;
  if (auto f = fechaConPalabra(l, a)) return f;
  return std::nullopt;
}

// ---- Installments -------------------------------------------------------------------

struct CuotaLeida {
  std::optional<Cuota> cuota;
  bool ambigua = false;  // could be a month/year period as well
  // The stretch of text the pair takes up, for blanking it out of the description. Both stay 0
  // when no pair was found, and they may be set while `cuota` is empty.
  std::size_t inicio = 0, fin = 0;
};

// Reads up to two digits on each side of the slash and writes `fin` only on success. It does not
// judge the pair; callers pass it to parValido.
std::optional<std::pair<int, int>> parBarra(std::string_view l, std::size_t i, std::size_t* fin) {
  std::size_t a = finDigitos(l, i);
  if (a == i || a - i > 2 || a >= l.size() || l[a] != '/') return std::nullopt;
  std::size_t b = finDigitos(l, a + 1);
  if (b == a + 1 || b - a - 1 > 2) return std::nullopt;
  *fin = b;
  return std::pair{valorDigitos(l, i, a), valorDigitos(l, a + 1, b)};
}

// "k de n" at i.
std::optional<std::pair<int, int>> parDe(std::string_view l, std::size_t i, std::size_t* fin) {
  std::size_t a = finDigitos(l, i);
  if (a == i || a - i > 2) return std::nullopt;
  std::size_t c = saltarBlancos(l, a);
  // The comparison is with lower-case "de", so the line must be lowered first, and blanks are
  // required on both sides of the word.
  if (c == a || l.substr(c, 2) != "de") return std::nullopt;
  std::size_t d = saltarBlancos(l, c + 2);
  if (d == c + 2) return std::nullopt;
  std::size_t e = finDigitos(l, d);
  if (e == d || e - d > 2 || (e < l.size() && esPalabra(l[e]))) return std::nullopt;
  *fin = e;
  return std::pair{valorDigitos(l, i, a), valorDigitos(l, d, e)};
}

// "05/06" passes; "06/05" fails because k exceeds n, and "3/11" fails because 11 is not in the
// list of plan lengths.
bool parValido(int k, int n) { return k >= 1 && k <= n && largoDePlan(n); }

// The installment of a row: explicit marks ("C.05/06", "Cuota 05/06",
// "cta 05/06", "Cuota 3 de 6", "5 de 12") first, then a pair in parentheses
// or alone, which may also be a month/year period ("09/25", "10/24" in
// October 2024): the row's own month is a period, a nearby year is a doubt.
CuotaLeida cuotaGeneral(std::string_view texto, int anioFila, int mesFila) {
  std::string l = minusculasAscii(texto);
  CuotaLeida r;
  for (std::size_t i = 0; i < l.size(); ++i) {
    if (!limitePalabra(l, i) || !esLetraAscii(l[i])) continue;
    std::size_t j = i;
    // Longer marks are tried before their own beginnings. If "cuota" came before "cuotas", the "s"
    // would remain in front of the pair and it would not be read.
    if (l.compare(i, 2, "c.") == 0) j = i + 2;
    else if (l.compare(i, 6, "cuotas") == 0) j = i + 6;
    else if (l.compare(i, 5, "cuota") == 0) j = i + 5;
    else if (l.compare(i, 4, "cta.") == 0) j = i + 4;
    else if (l.compare(i, 3, "cta") == 0 && limitePalabra(l, i + 3)) j = i + 3;
    else continue;
    std::size_t k = saltarBlancos(l, j);
    std::size_t fin = 0;
    auto p = parBarra(l, k, &fin);
    if (!p) p = parDe(l, k, &fin);
    if (!p || (fin < l.size() && esDigito(l[fin]))) continue;
    // An explicit mark ends the search even when its pair is invalid: the row then has no
    // installment, and since `cuota` is empty its text stays in the description.
    if (parValido(p->first, p->second)) r.cuota = Cuota{p->first, p->second};
    r.inicio = i;
    r.fin = fin;
    return r;
  }
  for (std::size_t i = 0; i < l.size(); ++i) {
    if (!esDigito(l[i]) || !limitePalabra(l, i)) continue;
    std::size_t fin = 0;
    bool entreParentesis = i > 0 && l[i - 1] == '(';
    auto p = parBarra(l, i, &fin);
    bool barra = p.has_value();
    if (!p) p = parDe(l, i, &fin);
    if (!p) {
      i = finDigitos(l, i);
      continue;
    }
    // Three numbers joined by slashes are a date, whichever two of them the pair covers, so
    // "12/05/24" yields no installment.
    bool fecha = (i >= 2 && l[i - 1] == '/' && esDigito(l[i - 2])) ||
                 (fin + 1 < l.size() && l[fin] == '/' && esDigito(l[fin + 1]));
    if (fecha || (fin < l.size() && esDigito(l[fin]) && !barra)) {
      i = fin;
      continue;
    }
    if (!parValido(p->first, p->second)) {
      i = fin;
      continue;
    }
    r.inicio = entreParentesis ? i - 1 : i;
    r.fin = (entreParentesis && fin < l.size() && l[fin] == ')') ? fin + 1 : fin;
    int mes = p->first, anio = 2000 + p->second;
    // On a row of October 2024, "10/24" matches the row's month and year and returns without an
    // installment, although 10 of 24 would be a valid pair.
    if (barra && mes <= 12 && anio == anioFila && mes == mesFila) return r;  // the row's own period
    r.cuota = Cuota{p->first, p->second};
    // On the same row "09/24" is stored as installment 9 of 24 and marked doubtful, as 2024 is
    // within three years. "03/12" would mean 2012, too far off to be a period, so it is not in
    // doubt.
    r.ambigua = barra && mes <= 12 && std::abs(anio - anioFila) <= 3;
    return r;
  }
  return r;
}

// ---- Line kinds ---------------------------------------------------------------------

enum class Etiqueta { ninguna, totalFinal, subtotal, saldoAnterior, pago, cargo, resumen };

// A rates line of the summary ("TNA 81,80 %  TEM 6,67 %  CFT ..."): the
// words themselves, not letters inside a merchant's name.
bool lineaDeTasas(std::string_view l) {
  // Works on the line with its blanks, not on the compact form, because word boundaries are gone
  // there: "sistema" holds "tem" and must not count.
  std::string m = minusculasAscii(l);
  for (std::string_view w : {"tna", "tem", "cft", "tea", "tasa", "tasas"})
    for (std::size_t i = m.find(w); i != std::string::npos; i = m.find(w, i + 1))
      if (limitePalabra(m, i) && limitePalabra(m, i + w.size())) return true;
  return false;
}

// Takes text from compacto. The order of the tests matters: "Pago mínimo" must be caught as
// summary before the payment words are tried, and "Total a pagar" as the final total before the
// test for a leading "total" would make it a subtotal.
Etiqueta etiquetaDe(const std::string& c) {
  if (tieneAlguna(c, {"proximo", "minimo", "pagomin"})) return Etiqueta::resumen;
  if (tieneAlguna(c, {"saldoanterior"})) return Etiqueta::saldoAnterior;
  if (tieneAlguna(c, {"totalapagar", "saldoactual", "saldoapagar", "nuevosaldo", "sedebitara", "debitaremos",
                      "importeadebitar"}))
    return Etiqueta::totalFinal;
  // Only at the start of the line, so a merchant with "total" inside its name is not taken for a
  // subtotal.
  if (c.rfind("total", 0) == 0 || c.rfind("subtotal", 0) == 0) return Etiqueta::subtotal;
  if (tieneAlguna(c, {"supago", "pagoen", "pagorecibido", "gracias", "pagoefectuado"})) return Etiqueta::pago;
  if (tieneAlguna(c, {"limitede", "limitesde", "vencimiento", "cierre", "cotizacion", "disponible"}))
    return Etiqueta::resumen;
  return Etiqueta::ninguna;
}

bool esCargo(std::string_view linea, const std::string& c) {
  // The classic skip list only where one of its words could be.
  static constexpr std::array<std::string_view, 15> kPistas = {
      "saldo", "pago", "total", "impuest", "percep", "costo", "redondeo", "debito", "cargo", "iva", "iibb",
      "ley", "rg", "inter", "sellos"};
  // The words are looked for in the compact text, which is already at hand, and lineaSaltable runs
  // on the original line only if one of them is there.
  bool pista = false;
  for (auto p : kPistas) pista = pista || tiene(c, p);
  return (pista && lineaSaltable(linea)) ||
         tieneAlguna(c, {"comision", "cargopor", "mantenimiento", "seguro", "financiacion", "punitorio"});
}

bool esCredito(const std::string& c) {
  // Words that turn a row into a credit even when its amount is printed without a minus.
  return tieneAlguna(c, {"devolucion", "bonificacion", "reintegro", "anulacion", "contracargo"});
}

enum class Modo { tarjeta, cuenta, cuotasAVencer };

// Headings that open a section; a combined bank statement reads only its
// card's.
std::optional<Modo> encabezadoDeSeccion(const std::string& c) {
  // Installments still to come are tested first, so a heading that also names the card does not
  // open a card section and have future amounts read as purchases.
  if (tieneAlguna(c, {"cuotasavencer", "proximascuotas", "cuotaspendientes", "cuotasfuturas", "cuotasarestantes"}))
    return Modo::cuotasAVencer;
  if (tieneAlguna(c, {"tarjetadedebito", "tarjetasdedebito", "tarjetadebito"})) return Modo::cuenta;
  if (tieneAlguna(c, {"tarjetadecredito", "tarjetasdecredito", "resumendetarjeta"})) return Modo::tarjeta;
  if (tieneAlguna(c, {"cajadeahorro", "cuentacorriente", "movimientosdecuenta", "movimientosdelacuenta"}))
    return Modo::cuenta;
  return std::nullopt;
}

// ---- The reading ----------------------------------------------------------------------

struct Fila {
  // `centavos` holds the size of the amount and `signo` its direction, so sums must go through
  // neto.
  ItemConsumo item;
  Moneda moneda = ARS;
  enum Tipo { compra, cargo, pago, saldo } tipo = compra;
  // The splits not chosen for a glued figure; a row that has some makes elegirCortes run its trial
  // and the verdict ask for a look.
  std::vector<std::int64_t> alternativas;
};

struct Chequeo {
  Moneda moneda;
  std::int64_t impreso;
  std::int64_t leido;
};

struct Estado {
  std::vector<Fila> filas;
  // Each final total is kept, not just the first, so that two differing ones can be noticed.
  std::array<std::vector<std::int64_t>, 2> totales;    // final totals per currency
  // Empty means none was printed; a printed zero is a value and still asks for a final total to
  // close it.
  std::array<std::optional<std::int64_t>, 2> anterior;  // carried balances
  std::array<std::int64_t, 2> pagos{0, 0};
  std::vector<Chequeo> chequeos;                 // subtotals against their blocks
  // Indexes into `filas`: where the next cardholder's subtotal starts adding, and where the next
  // grand total does.
  std::size_t inicioBloque = 0, inicioGeneral = 0;
  std::array<std::int64_t, 2> subtotalesDesdeGeneral{0, 0};
  bool detalle = false;  // a row was read: lines with amounts must be rows
  bool filaSinLeer = false, variosImportes = false, fechaAmbigua = false, cuotaAmbigua = false;
  // Month and year of the last full date, used for lines that print just a day. A month of 0 means
  // no full date was read yet.
  int mes = 0, anio = 0;
  // Positions where the column headings end. Figures are compared by where they end as well, which
  // suits columns aligned to the right.
  std::optional<std::size_t> colPesos, colDolares;
  std::optional<std::size_t> pendiente;  // a dated row whose amount is on the next line
  std::string textoPendiente;
};

// A mark on the figure decides first, then the nearer column, then any dollar mark elsewhere in
// the row. `desplazamiento` is what was cut from the front of the line, added back so the position
// matches the heading's.
Moneda monedaDe(const Monto& m, std::string_view resto, std::size_t desplazamiento, const Estado& e) {
  if (m.dolar) return USD;
  if (e.colPesos && e.colDolares) {
    auto d = [&](std::size_t col) {
      std::size_t f = m.fin + desplazamiento;
      return f > col ? f - col : col - f;
    };
    // With headings ending at 60 and 75, a figure ending at 73 is 2 from dollars and 13 from
    // pesos, so it is dollars. A tie goes to pesos.
    return d(*e.colDolares) < d(*e.colPesos) ? USD : ARS;
  }
  return marcaDolar(resto) ? USD : ARS;
}

std::int64_t neto(const Fila& f) { return f.item.signo < 0 ? -f.item.centavos : f.item.centavos; }

// Payments and carried balances are left out in either case, because saldoLeido brings them in
// from their own fields. Subtotals are checked without charges, the final balance with them.
std::array<std::int64_t, 2> sumaFilas(const Estado& e, std::size_t desde, bool conCargos) {
  std::array<std::int64_t, 2> s{0, 0};
  for (std::size_t i = desde; i < e.filas.size(); ++i) {
    const auto& f = e.filas[i];
    if (f.tipo == Fila::compra || (conCargos && f.tipo == Fila::cargo)) s[f.moneda] += neto(f);
  }
  return s;
}

// Figures of a label line by currency: marked ones by their mark, the others
// by column, else the first is pesos and the second dollars.
std::array<std::optional<std::int64_t>, 2> cifrasDeEtiqueta(std::string_view l, const Estado& e) {
  std::array<std::optional<std::int64_t>, 2> r;
  auto montos = montosGenerales(sinNotasCambio(l));
  int sinMarca = 0;
  for (const auto& m : montos) {
    // Without marks or columns, "1.234,56  78,90" becomes 1.234,56 pesos and 78,90 dollars.
    Moneda mon = m.dolar ? USD
                 : (e.colPesos && e.colDolares) ? monedaDe(m, "", 0, e)
                                                : (sinMarca++ == 0 ? ARS : USD);
    std::int64_t v = m.negativo ? -m.centavos : m.centavos;
    // The first figure found for a currency stays; later ones on the same line are ignored.
    if (!r[mon]) r[mon] = v;
  }
  return r;
}

void leerEncabezadoColumnas(std::string_view l, Estado& e) {
  std::string m = minusculasAscii(l);
  auto finPalabra = [&](std::initializer_list<std::string_view> ws) -> std::optional<std::size_t> {
    for (auto w : ws) {
      std::size_t p = m.find(w);
      // A word must start at a boundary, but a mark that begins with "$" may stand against other
      // text.
      if (p != std::string::npos && (limitePalabra(m, p) || w[0] == '$'))
        return p + w.size();
    }
    return std::nullopt;
  };
  auto pesos = finPalabra({"pesos", "importe $", "$ "});
  auto dolares = finPalabra({"dolares", "d\xc3\xb3lares", "u$s", "usd", "us$"});
  // Both headings must be on the same line with pesos to the left; otherwise the columns known so
  // far are kept.
  if (pesos && dolares && *pesos < *dolares) {
    e.colPesos = *pesos;
    e.colDolares = *dolares;
  }
}

// Compares the printed figure with the purchases since the last subtotal and stores the pair for
// the verdict. After subtotals of 100,00 and 50,00, a "Total 150,00" with no new purchase finds
// its block empty and is compared with everything since `inicioGeneral`, which is 150,00.
void agregarSubtotal(std::string_view l, Estado& e) {
  auto cifras = cifrasDeEtiqueta(l, e);
  auto bloque = sumaFilas(e, e.inicioBloque, false);
  bool vacio = true;
  for (std::size_t i = e.inicioBloque; i < e.filas.size(); ++i) vacio = vacio && e.filas[i].tipo != Fila::compra;
  for (Moneda m : {ARS, USD}) {
    if (!cifras[m]) continue;
    if (vacio) {
      // A grand total repeating the cardholders' subtotals.
      e.chequeos.push_back({m, *cifras[m], sumaFilas(e, e.inicioGeneral, false)[m]});
    } else {
      e.chequeos.push_back({m, *cifras[m], bloque[m]});
    }
  }
  // A grand total closes its group of cardholders, so the next one adds up only the rows that
  // follow.
  if (vacio) e.inicioGeneral = e.filas.size();
  e.inicioBloque = e.filas.size();
}

void agregarEtiqueta(Etiqueta et, std::string_view l, bool fechada, Estado& e) {
  auto cifras = cifrasDeEtiqueta(l, e);
  for (Moneda m : {ARS, USD}) {
    if (!cifras[m]) continue;
    if (et == Etiqueta::totalFinal) {
      e.totales[m].push_back(*cifras[m]);
    } else if (et == Etiqueta::saldoAnterior) {
      // A dated balance line replaces an earlier figure, while an undated one only fills an empty
      // place.
      if (!e.anterior[m] || fechada) e.anterior[m] = *cifras[m];
    } else if (et == Etiqueta::pago) {
      // Payments may be printed with or without a minus; they are kept positive here and
      // subtracted in saldoLeido.
      e.pagos[m] += std::llabs(*cifras[m]);
    }
  }
}

// A reference glued to the merchant's name ("FARMACIA0044"): four or more
// digits closing a word that has letters are cut off.
std::string sinReferenciasPegadas(std::string c) {
  std::string r;
  std::size_t i = 0;
  // Running up to and including the end lets the last word through, and an empty text passes once
  // and gives an empty result.
  while (i <= c.size()) {
    std::size_t f = c.find(' ', i);
    if (f == std::string::npos) f = c.size();
    std::string_view w(c.data() + i, f - i);
    std::size_t d = w.size();
    while (d > 0 && esDigito(w[d - 1])) --d;
    bool letras = false;
    for (std::size_t k = 0; k < d; ++k) letras = letras || esLetraAscii(w[k]);
    // "FARMACIA0044" becomes "FARMACIA". "0044" alone stays because it has no letters, and
    // "YPF123" stays because three digits are too few.
    if (letras && w.size() - d >= 4) w = w.substr(0, d);
    if (!r.empty() && !w.empty()) r += ' ';
    r += w;
    i = f + 1;
  }
  return r;
}

// One dated row: its amount, currency, kind and installment.
void agregarFila(const Lectura& fecha, std::string_view resto, std::size_t desplazamiento, std::string_view linea,
                 const std::string& c, Etiqueta et, Estado& e) {
  std::string limpio = sinNotasCambio(resto);
  auto montos = montosGenerales(limpio);
  if (montos.empty()) {
    // A row without an amount takes its place in `filas` now, and `pendiente` remembers the index.
    // The next line that is not blank either fills it or removes it.
    e.pendiente = e.filas.size();
    e.textoPendiente = std::string(resto);
    Fila f;
    f.item.fecha = fecha.iso();
    e.filas.push_back(std::move(f));  // filled by the next line
    return;
  }
  const Monto& m = montos.back();
  if (montos.size() > 1) {
    bool todosCero = true;
    // Zeros before the last figure are harmless, such as "0,00" in the other currency's column.
    // Any other extra figure leaves the amount in doubt and makes the verdict fail.
    for (std::size_t i = 0; i + 1 < montos.size(); ++i) todosCero = todosCero && montos[i].centavos == 0;
    if (!todosCero) e.variosImportes = true;
  }
  Fila f;
  f.moneda = monedaDe(m, resto, desplazamiento, e);
  f.item.fecha = fecha.iso();
  f.item.centavos = m.centavos;
  f.item.signo = m.negativo ? -1 : 1;
  f.alternativas = m.alternativas;
  std::string sinMonto(limpio);
  // The amounts are blanked before looking for the installment, so their digits cannot be taken
  // for part of a pair, and blanks rather than cuts keep neighbouring words apart.
  for (const auto& mo : montos)
    for (std::size_t i = mo.inicio; i < mo.fin; ++i) sinMonto[i] = ' ';
  auto cuota = cuotaGeneral(sinMonto, fecha.anio, fecha.mes);
  f.item.cuota = cuota.cuota;
  e.cuotaAmbigua = e.cuotaAmbigua || cuota.ambigua;
  // Only an accepted installment leaves the description; a month/year period stays as part of the
  // text.
  if (cuota.fin > cuota.inicio && cuota.cuota)
    for (std::size_t i = cuota.inicio; i < cuota.fin; ++i) sinMonto[i] = ' ';
  f.item.concepto = sinReferenciasPegadas(limpiarRestoDeConcepto(std::move(sinMonto)));
  for (std::string_view marca : {" U$S", " USD", " US$"}) {
    std::size_t p = f.item.concepto.rfind(marca);
    if (p != std::string::npos && p + marca.size() == f.item.concepto.size()) f.item.concepto.resize(p);
  }
  // This exact text is a marker too: completarPendiente replaces it and the verdict fails on rows
  // that still carry it.
  if (f.item.concepto.empty()) f.item.concepto = "(sin detalle)";
  if (et == Etiqueta::pago) {
    f.tipo = Fila::pago;
    e.pagos[f.moneda] += f.item.centavos;
  } else if (et == Etiqueta::saldoAnterior) {
    f.tipo = Fila::saldo;
    // Recorded as the carried balance and not added as a row amount; a dated row like this
    // replaces a balance read before.
    e.anterior[f.moneda] = m.negativo ? -m.centavos : m.centavos;
  } else if (esCredito(c)) {
    // Tested before charges, so a refunded charge is a credit. The row stays of type purchase with
    // a minus, and therefore lowers the subtotals.
    f.item.signo = -1;
  } else if (esCargo(linea, c)) {
    f.tipo = Fila::cargo;
  }
  f.item.moneda = f.moneda == USD ? "USD" : "ARS";
  e.filas.push_back(std::move(f));
  // From here on, an undated line with an amount that nothing recognizes counts as a row that
  // could not be read.
  e.detalle = true;
}

// The amount of a pending row printed on the line below its merchant.
bool completarPendiente(std::string_view l, Estado& e) {
  // Returns true when this line was used up as the amount of the waiting row, and false when the
  // caller must still read it as a line of its own.
  if (!e.pendiente) return false;
  std::size_t idx = *e.pendiente;
  // Cleared before the row is erased, as the index would no longer point at it.
  e.pendiente.reset();
  auto montos = montosGenerales(sinNotasCambio(l));
  if (montos.empty()) {
    e.filas.erase(e.filas.begin() + static_cast<long>(idx));
    return false;
  }
  std::string fecha = e.filas[idx].item.fecha;
  // The waiting row is the last one, so erasing it and letting agregarFila append the complete one
  // keeps the printed order.
  e.filas.erase(e.filas.begin() + static_cast<long>(idx));
  // The stored date is YYYY-MM-DD, so its parts start at positions 0, 5 and 8.
  Lectura le{std::atoi(fecha.substr(0, 4).c_str()), std::atoi(fecha.substr(5, 2).c_str()),
             std::atoi(fecha.substr(8, 2).c_str())};
  // The figure is read on its own line, so its column still tells its
  // currency; the description comes from the line above.
  std::string junto = e.textoPendiente + "  " + std::string(l);
  std::string c = compacto(junto);
  agregarFila(le, l, 0, junto, c, etiquetaDe(c), e);
  std::string textoArriba = e.textoPendiente;
  auto cuota = cuotaGeneral(textoArriba, le.anio, le.mes);
  e.cuotaAmbigua = e.cuotaAmbigua || cuota.ambigua;
  if (cuota.cuota) {
    // An installment printed beside the amount wins over one beside the merchant's name.
    if (!e.filas.back().item.cuota) e.filas.back().item.cuota = cuota.cuota;
    for (std::size_t i = cuota.inicio; i < cuota.fin && i < textoArriba.size(); ++i) textoArriba[i] = ' ';
  }
  std::string arriba = sinReferenciasPegadas(limpiarRestoDeConcepto(textoArriba));
  std::string& concepto = e.filas.back().item.concepto;
  if (!arriba.empty()) concepto = concepto == "(sin detalle)" ? arriba : arriba + " " + concepto;
  return true;
}

// A dated line that never got its amount leaves no row behind. Called at the next dated line and
// at the end of the text.
void descartarPendiente(Estado& e) {
  if (!e.pendiente) return;
  e.filas.erase(e.filas.begin() + static_cast<long>(*e.pendiente));
  e.pendiente.reset();
}

// One date order for "26 May 14" lines: lines only one order can read decide.
struct OrdenFechas {
  bool anioPrimero = false, diaPrimero = false;
};

// Suppose the closing date is 2026-06-09. "26 May 25" fits both orders and decides nothing, but
// "26 May 14" is possible only year first, because 2014 is too early, and so settles the first
// line as 2026-05-25. Both flags end up set if the lines contradict each other.
OrdenFechas ordenDeFechas(const std::vector<std::string_view>& lineas, const std::string& limite) {
  OrdenFechas o;
  // ISO dates compare as text in date order; an empty limit switches the upper bound off.
  auto ok = [&](const std::optional<Lectura>& l) { return l && posible(*l) && (limite.empty() || l->iso() <= limite); };
  for (auto l : lineas) {
    auto f = fechaAlInicio(l);
    if (!f) continue;
    bool a = ok(f->anioPrimero), d = ok(f->diaPrimero);
    if (a != d) {
      o.anioPrimero = o.anioPrimero || a;
      o.diaPrimero = o.diaPrimero || d;
    }
  }
  return o;
}

std::optional<Lectura> elegirLectura(const FechaLinea& f, const OrdenFechas& o, const std::string& limite,
                                     bool& ambigua) {
  auto ok = [&](const std::optional<Lectura>& l) { return l && posible(*l) && (limite.empty() || l->iso() <= limite); };
  bool a = ok(f.anioPrimero), d = ok(f.diaPrimero);
  if (a && d) {
    // Equal flags mean that no line decided or that lines disagreed. The day-first reading is then
    // used, but the verdict reports the doubt.
    if (o.anioPrimero == o.diaPrimero) ambigua = true;
    return o.anioPrimero && !o.diaPrimero ? f.anioPrimero : f.diaPrimero;
  }
  if (a) return f.anioPrimero;
  if (d) return f.diaPrimero;
  if (f.diaPrimero && posible(*f.diaPrimero)) return f.diaPrimero;  // later than the closing date
  return std::nullopt;
}

bool enBlanco(std::string_view l) {
  for (char c : l)
    if (!esBlanco(c)) return false;
  return true;
}

// Sorts one line into a row, a label or nothing. Undated lines are tried as the waiting row's
// amount, then as labels, then as charges; dated ones become rows unless their text names a total
// or a summary date.
void leerLinea(std::string_view l, const std::string& c, const OrdenFechas& orden, const std::string& limite,
               Estado& e) {
  auto fecha = fechaAlInicio(l);
  // A bare day has a meaning only after a full date has set the month.
  if (!fecha && e.mes != 0) fecha = fechaContinuacion(l);
  bool hayMontos = puedeTenerMontos(l) && !montosGenerales(sinNotasCambio(l)).empty();
  const Etiqueta et = etiquetaDe(c);
  if (!fecha) {
    // Comes before the label tests, since the amount of a waiting row is printed on the very next
    // line that is not blank.
    if (completarPendiente(l, e)) return;
    if (!hayMontos) {
      // Column headings are looked for only on lines without amounts or a label.
      if (et == Etiqueta::ninguna) leerEncabezadoColumnas(l, e);
      return;
    }
    if (et == Etiqueta::subtotal) return agregarSubtotal(l, e);
    if (et == Etiqueta::totalFinal || et == Etiqueta::saldoAnterior || et == Etiqueta::pago)
      return agregarEtiqueta(et, l, false, e);
    if (et == Etiqueta::resumen || lineaDeTasas(l)) return;
    if (esCargo(l, c) || esCredito(c)) {
      // An undated charge after the subtotal: dated at the closing.
      Lectura cierre{0, 0, 0};
      // Ten characters mean a full ISO date; without one the charge keeps a date of zeros.
      if (limite.size() == 10)
        cierre = {std::atoi(limite.substr(0, 4).c_str()), std::atoi(limite.substr(5, 2).c_str()),
                  std::atoi(limite.substr(8, 2).c_str())};
      agregarFila(cierre, l, 0, l, c, et, e);
      return;
    }
    // Unknown figures above the first row, such as those in the page header, are ignored; after it
    // they make the verdict fail instead of going unnoticed.
    if (e.detalle) e.filaSinLeer = true;
    return;
  }
  descartarPendiente(e);
  std::optional<Lectura> le;
  bool ambigua = false;
  if (fecha->continuacion) {
    // The day has to exist in the current month: 31 under a June date gives no reading, and with
    // an amount on the line that is reported as unread.
    if (fechaDeCalendario(e.anio, e.mes, fecha->dia)) le = Lectura{e.anio, e.mes, fecha->dia};
  } else {
    le = elegirLectura(*fecha, orden, limite, ambigua);
  }
  if (!le) {
    if (hayMontos) e.filaSinLeer = true;
    return;
  }
  // Bare days leave the current month alone; only full dates move it.
  if (!fecha->continuacion) {
    e.mes = le->mes;
    e.anio = le->anio;
  }
  std::string_view resto = l.substr(fecha->fin);
  if (et == Etiqueta::totalFinal || et == Etiqueta::subtotal) {
    if (et == Etiqueta::subtotal) agregarSubtotal(resto, e); else agregarEtiqueta(et, resto, true, e);
    return;
  }
  // A dated line of the summary ("09 Jun 26 VENCIMIENTO ..."); a merchant whose
  // name holds such letters is still a row.
  if (et == Etiqueta::resumen && tieneAlguna(c, {"vencimiento", "cierre", "proximo", "minimo", "pagomin"})) return;
  // A number without an amount is too weak to start a waiting row; that takes a full date.
  if (!hayMontos && fecha->continuacion) return;
  e.fechaAmbigua = e.fechaAmbigua || (ambigua && hayMontos);
  agregarFila(*le, resto, fecha->fin, l, c, et, e);
}

// ---- Verdict ------------------------------------------------------------------------------

struct Veredicto {
  bool ok = false;
  std::string motivo, texto;
  std::int64_t suma = 0;
  std::optional<std::int64_t> totalImpreso, dif;
};

// The final balance per currency: carried balance − payments + purchases,
// charges and credits.
std::array<std::int64_t, 2> saldoLeido(const Estado& e) {
  // With 100,00 carried over, 100,00 paid, 250,00 in purchases and 10,00 in charges the result is
  // 260,00, which should equal the printed final total.
  auto s = sumaFilas(e, 0, true);
  for (Moneda m : {ARS, USD}) s[m] += e.anterior[m].value_or(0) - e.pagos[m];
  return s;
}

Veredicto veredicto(const Estado& e, bool eleccion) {
  Veredicto v;
  auto filas = sumaFilas(e, 0, true);
  v.suma = filas[ARS];
  auto saldo = saldoLeido(e);
  // `probado` means some printed figure was compared for the currency. `cubreCargos` asks for
  // more, a final total, because subtotals are compared without charges, payments or carried
  // balances.
  std::array<bool, 2> probado{false, false}, hayFilas{false, false}, hayCargos{false, false};
  std::array<bool, 2> cubreCargos{false, false};
  std::optional<std::pair<Moneda, std::int64_t>> falla;
  for (const auto& f : e.filas) {
    hayFilas[f.moneda] = true;
    if (f.tipo == Fila::cargo) hayCargos[f.moneda] = true;
  }
  for (const auto& ch : e.chequeos) {
    probado[ch.moneda] = true;
    // Only the first mismatch is kept, and subtotals come before final totals, so the message
    // points to the earliest block that does not add up.
    if (ch.impreso != ch.leido && !falla) falla = {ch.moneda, ch.impreso - ch.leido};
  }
  bool totalesDistintos = false;
  for (Moneda m : {ARS, USD}) {
    const auto& t = e.totales[m];
    if (t.empty()) continue;
    for (auto x : t) totalesDistintos = totalesDistintos || x != t.front();
    probado[m] = true;
    cubreCargos[m] = true;
    if (m == ARS) {
      v.totalImpreso = t.front();
      v.dif = std::llabs(t.front() - saldo[m]);
    }
    // Just the first final total is compared with the rows; others that differ from it are
    // reported on their own.
    if (t.front() != saldo[m] && !falla) falla = {m, t.front() - saldo[m]};
  }
  if (!v.totalImpreso && !e.chequeos.empty()) {
    for (const auto& ch : e.chequeos)
      if (ch.moneda == ARS) v.totalImpreso = v.totalImpreso.value_or(0) + ch.impreso;
    if (v.totalImpreso) v.dif = std::llabs(*v.totalImpreso - filas[ARS]);
  }
  // Keeps the first reason and ignores later ones, so the order of the calls below is their order
  // of importance.
  auto fallar = [&](std::string motivo, std::string texto) {
    if (v.motivo.empty()) {
      v.motivo = std::move(motivo);
      v.texto = std::move(texto);
    }
  };
  bool hayConsumos = false;
  for (const auto& f : e.filas) hayConsumos = hayConsumos || f.tipo == Fila::compra || f.tipo == Fila::cargo;
  if (!hayConsumos) fallar("sin-filas", "No encontré consumos en el resumen");
  if (!probado[ARS] && !probado[USD]) fallar("sin-total-impreso", "No encontré el total impreso");
  if (falla)
    fallar("no-reconcilia", std::string(falla->first == USD ? "La suma en dólares no cuadra por U$S " : "La suma no cuadra por $") +
                                formatoCentavos(falla->second));
  if (totalesDistintos) fallar("totales-distintos", "El resumen imprime dos totales distintos");
  for (Moneda m : {ARS, USD}) {
    // Proof in one currency does not cover the other: rows in dollars under a statement that
    // prints only a peso total still fail.
    if (hayFilas[m] && !probado[m])
      fallar("sin-total-impreso", m == USD ? "No encontré el total en dólares" : "No encontré el total en pesos");
    if (hayCargos[m] && !cubreCargos[m])
      fallar("sin-total-impreso", "No encontré un total que incluya los impuestos y cargos");
    if ((e.pagos[m] != 0 || e.anterior[m]) && !cubreCargos[m])
      fallar("sin-total-impreso", m == USD ? "Hay un pago o saldo en dólares sin total en dólares que lo cierre"
                                            : "Hay un pago o saldo sin total a pagar que lo cierre");
  }
  if (e.filaSinLeer) fallar("fila-sin-leer", "Hay líneas con importes que no pude leer");
  bool sinDetalle = false;
  for (const auto& f : e.filas) sinDetalle = sinDetalle || f.item.concepto == "(sin detalle)";
  if (sinDetalle) fallar("fila-sin-detalle", "Hay filas sin descripción");
  if (e.variosImportes) fallar("varios-importes", "Hay filas con más de un importe y no sé cuál es el consumo");
  if (e.fechaAmbigua) fallar("fecha-ambigua", "Hay fechas que se pueden leer de dos maneras");
  if (e.cuotaAmbigua) fallar("cuota-ambigua", "Hay pares como \"09/24\" que pueden ser cuota o período: revisá las cuotas");
  // Even a split that makes the totals match fails here, so that a person looks at the chosen
  // amounts.
  if (eleccion) fallar("corte-ambiguo", "Hay importes pegados a otros números: elegí la lectura que cuadra, revisala");
  v.ok = v.motivo.empty();
  if (v.ok) v.motivo = "reconcilia";
  return v;
}

// A glued run with several splits: the split that makes the statement
// reconcile, else the first one. Either way a choice was made.
bool elegirCortes(Estado& e) {
  // Rows are settled one after another, each tried with the rest at their current split;
  // combinations of several rows are not searched. It returns true as soon as any row had
  // alternatives, whether or not one matched.
  bool eleccion = false;
  for (std::size_t i = 0; i < e.filas.size(); ++i) {
    auto& f = e.filas[i];
    if (f.alternativas.empty()) continue;
    eleccion = true;
    std::vector<std::int64_t> opciones{f.item.centavos};
    opciones.insert(opciones.end(), f.alternativas.begin(), f.alternativas.end());
    for (auto o : opciones) {
      f.item.centavos = o;
      auto s = saldoLeido(e);
      // Leaves the loop with the matching amount in place. If a row offers 441.234,56, 41.234,56
      // and 1.234,56 and the printed total is 1.234,56, the third is kept; without a match the
      // first is put back.
      if (!e.totales[f.moneda].empty() && e.totales[f.moneda].front() == s[f.moneda]) break;
      f.item.centavos = opciones.front();
    }
  }
  return eleccion;
}

// Without these lines, extraerObligacion cannot take the next statement's closing or due date for
// this one's. `compactos` must hold one entry per line, in the same order.
std::string sinLineasDeProximo(const std::vector<std::string_view>& lineas, const std::vector<std::string>& compactos) {
  std::string r;
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    if (tiene(compactos[i], "prox")) continue;
    r.append(lineas[i]);
    r += '\n';
  }
  return r;
}

}  // namespace

bool tieneSeccionDeTarjeta(std::string_view texto) {
  // Lines of 200 bytes or more are taken for running text, not headings, and are skipped.
  for (auto l : partirLineas(texto))
    if (l.size() < 200 && encabezadoDeSeccion(compacto(l)) == Modo::tarjeta) return true;
  return false;
}

bool largoDePlan(int n) {
  // A pair whose second number is not here, such as 3/11, is not read as an installment, and this
  // list also decides which splits of a figure glued behind "k/" survive.
  static constexpr std::array<int, 18> kPlanes = {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 15, 18, 20, 24, 30, 36, 48};
  return std::find(kPlanes.begin(), kPlanes.end(), n) != kPlanes.end();
}

int mesGeneral(std::string_view palabra) {
  if (palabra.size() > 20) return 0;
  if (int m = mesDePalabra(palabra)) return m;
  std::string p = modelo::sinAcentos(modelo::minusculas(palabra));
  if (!p.empty() && p.back() == '.') p.pop_back();
  static constexpr std::array<std::string_view, 24> kNombres = {
      "enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "octubre",
      "noviembre", "diciembre", "january", "february", "march", "april", "may", "june", "july", "august",
      "september", "october", "november", "december"};
  if (p.size() < 3) return 0;
  // Any beginning of three or more letters will do: "sept" matches "septiembre" at index 8 and
  // gives 9, while "december" at index 23 gives 23 % 12 + 1 = 12.
  for (std::size_t i = 0; i < kNombres.size(); ++i)
    if (kNombres[i].substr(0, p.size()) == p) return static_cast<int>(i % 12) + 1;
  if (p.size() >= 3 && std::string_view("setiembre").substr(0, p.size()) == p) return 9;
  return 0;
}

// Maps the various dashes to "-", special blanks to a plain one and page breaks to line ends,
// since the readers test for the plain characters only. Replacements can be shorter than the
// original, so positions must be taken from the result.
std::string normalizarTextoResumen(std::string_view t) {
  std::string r;
  r.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    // The cast is needed because a plain char may be signed, and then bytes such as 0xE2 would
    // compare as negative numbers.
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(t[i + k]); };
    if (i + 2 < t.size() && b(0) == 0xE2 && b(1) == 0x80 && b(2) >= 0x90 && b(2) <= 0x95) {
      r += '-';  // U+2010–U+2015
      i += 2;
    } else if (i + 2 < t.size() && b(0) == 0xE2 && b(1) == 0x88 && b(2) == 0x92) {
      r += '-';  // U+2212
      i += 2;
    } else if (i + 1 < t.size() && b(0) == 0xC2 && b(1) == 0xA0) {
      r += ' ';
      i += 1;
    } else if (i + 2 < t.size() && b(0) == 0xE2 && b(1) == 0x80 && b(2) == 0xAF) {
      r += ' ';
      i += 2;
    } else if (t[i] == '\f') {
      r += '\n';
    } else {
      r += t[i];
    }
  }
  return r;
}

LecturaGeneral leerResumenGeneral(std::string_view textoOriginal, std::string_view hoy) {
  // The lines below are views into this string, so it has to live until the reading is over.
  std::string texto = normalizarTextoResumen(textoOriginal);
  LecturaGeneral g;
  ResultadoResumen& r = g.resultado;
  auto lineas = partirLineas(texto);
  std::vector<std::string> compactos;
  compactos.reserve(lineas.size());
  for (auto l : lineas) compactos.push_back(compacto(l));
  r.obligacion = extraerObligacion(sinLineasDeProximo(lineas, compactos));
  // The latest date a row may have, used to choose between date orders: the closing date, else the
  // due date, else today. It also dates charges printed without a date.
  std::string limite = r.obligacion.cierre ? *r.obligacion.cierre
                       : r.obligacion.vencimiento ? *r.obligacion.vencimiento
                                                  : std::string(hoy);
  // A combined bank statement: only its card sections count.
  bool hayCuenta = false, hayTarjeta = false;
  std::vector<std::optional<Modo>> encabezados;
  encabezados.reserve(compactos.size());
  for (const auto& c : compactos) {
    auto m = encabezados.emplace_back(encabezadoDeSeccion(c));
    hayCuenta = hayCuenta || m == Modo::cuenta;
    hayTarjeta = hayTarjeta || m == Modo::tarjeta;
  }
  // A combined statement starts out as account text, so nothing is read before its first card
  // heading. Otherwise reading starts at once, as a plain card statement may have no heading at
  // all.
  Modo modo = (hayCuenta && hayTarjeta) ? Modo::cuenta : Modo::tarjeta;
  std::vector<std::string_view> deTarjeta;
  std::vector<const std::string*> compactosDeTarjeta;
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    std::string_view l = lineas[i];
    if (auto m = encabezados[i]) {
      // When only one kind of heading appears, an account heading does not stop the reading: a
      // card statement may just mention the account it is debited from. A heading for installments
      // to come stops it until the next card or account heading.
      if (*m == Modo::tarjeta || *m == Modo::cuenta) modo = (hayCuenta && hayTarjeta) ? *m : Modo::tarjeta;
      else modo = *m;
      continue;
    }
    if (modo == Modo::tarjeta) {
      deTarjeta.push_back(l);
      compactosDeTarjeta.push_back(&compactos[i]);
    }
  }
  // Needs all the card's lines before any is read, because a late line may settle the order for an
  // early one.
  OrdenFechas orden = ordenDeFechas(deTarjeta, limite);
  Estado e;
  e.filas.reserve(deTarjeta.size());
  for (std::size_t i = 0; i < deTarjeta.size(); ++i) {
    if (enBlanco(deTarjeta[i])) continue;
    leerLinea(deTarjeta[i], *compactosDeTarjeta[i], orden, limite, e);
  }
  descartarPendiente(e);
  // Has to run before the rows are copied out and judged, as it may change their amounts.
  g.eleccion = elegirCortes(e);
  r.consumos.reserve(e.filas.size());
  for (const auto& f : e.filas) {
    if (f.tipo == Fila::pago || f.tipo == Fila::saldo) {
      ItemConsumo it = f.item;
      // Payments and carried balances are reported as left out, not as purchases, and carry no
      // currency.
      it.moneda.clear();
      r.descartados.push_back(std::move(it));
    } else if (f.tipo == Fila::cargo) {
      // Charges of both currencies share this list; each item's `moneda` tells them apart.
      g.cargos.push_back(f.item);
    } else if (f.moneda == USD) {
      r.consumosUSD.push_back(f.item);
    } else {
      r.consumos.push_back(f.item);
    }
  }
  Veredicto v = veredicto(e, g.eleccion);
  r.validacion.ok = v.ok;
  r.validacion.motivo = v.motivo;
  r.validacion.suma = v.suma;
  r.validacion.totalImpreso = v.totalImpreso;
  r.validacion.dif = v.dif;
  r.validacion.confianza = v.ok ? "alta" : "baja";
  // The reader's total only fills a gap: one already found by extraerObligacion is kept. For
  // dollars a zero total is not passed on.
  if (!e.totales[ARS].empty() && !r.obligacion.total) r.obligacion.total = e.totales[ARS].front();
  if (!e.totales[USD].empty() && !r.obligacion.totalExt && e.totales[USD].front() != 0)
    r.obligacion.totalExt = e.totales[USD].front();
  g.motivoTexto = v.texto;
  return g;
}

}  // namespace cofrelia::importacion
