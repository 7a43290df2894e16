/*
 * Turns the text of a card statement into peso purchases, dollar rows and set-aside rows, then
 * proves the peso sum against the total the statement prints. extraerResumen finds the
 * printed-total lines, takes a date limit from the obligation, and hands the lines to pasada. That
 * pass first settles one day/year order for the whole statement, then reads row by row, carrying
 * month and year to rows that print only a day. The doubts it meets come back as flags, which
 * overrule a matching sum. The text finders expect lower-cased input and report byte positions, so
 * lowering and blanking must keep the text's length.
 */
#include "app/import/parser_resumen.h"

#include <algorithm>
#include <cstdlib>

#include "app/import/escaneo.h"

namespace cofrelia::importacion {

namespace {

// Compared with "<", so a difference of 99 cents still matches and 100 does not.
constexpr std::int64_t kTolerancia = 100;  // one unit, in cents: strict

bool contiene(std::string_view s, std::string_view aguja) { return s.find(aguja) != std::string_view::npos; }

// The whole word `w` at i (boundaries on both sides).
bool palabraEn(std::string_view s, std::size_t i, std::string_view w) {
  return s.substr(i, w.size()) == w && limitePalabra(s, i) && limitePalabra(s, i + w.size());
}

// ---- Installments ----------------------------------------------------------

struct ParHallado {
  // Half-open byte range in the searched line. For the labelled and parenthesised kinds it covers
  // the label or both parentheses too, so blanking it leaves no stray "C." or "(" in the
  // description.
  std::size_t inicio = 0, fin = 0;
  int k = 0, n = 0;
};

// "3/12" passes; "0/6", "13/12" and "1/1" do not.
bool cuotaValida(int k, int n) { return k >= 1 && k <= n && n >= 2 && n <= 36; }

// "k/n" at i, each one or two digits, the n not followed by a digit.
std::optional<ParHallado> parEn(std::string_view s, std::size_t i) {
  // "03/12" at 0 gives a = 2 and b = 5, hence k = 3, n = 12. A run of three digits on either side
  // is refused whole rather than cut to two. Range checks are left to cuotaValida.
  std::size_t a = finDigitos(s, i);
  if (a == i || a - i > 2 || a >= s.size() || s[a] != '/') return std::nullopt;
  std::size_t b = finDigitos(s, a + 1);
  if (b == a + 1 || b - a - 1 > 2) return std::nullopt;
  return ParHallado{i, b, valorDigitos(s, i, a), valorDigitos(s, a + 1, b)};
}

// Kind 1: "C." + at most one blank + k/n, word-bounded.
std::vector<ParHallado> paresC(std::string_view l) {
  std::vector<ParHallado> r;
  for (std::size_t i = 0; i + 1 < l.size(); ++i) {
    if (l[i] != 'c' || l[i + 1] != '.' || !limitePalabra(l, i)) continue;
    std::size_t j = i + 2;
    if (j < l.size() && esBlanco(l[j])) ++j;
    auto p = parEn(l, j);
    if (!p || !limitePalabra(l, p->fin)) continue;
    r.push_back({i, p->fin, p->k, p->n});
    // The loop's own increment then resumes right after the pair, so found ranges do not overlap.
    i = p->fin - 1;
  }
  return r;
}

// Kind 2: "cuota" k "de" n, separated by blanks.
std::vector<ParHallado> paresCuotaDe(std::string_view l) {
  std::vector<ParHallado> r;
  for (std::size_t i = l.find("cuota"); i != std::string_view::npos; i = l.find("cuota", i + 1)) {
    if (!limitePalabra(l, i)) continue;
    std::size_t j = i + 5;
    std::size_t a = saltarBlancos(l, j);
    // The blank is required here and around "de": "cuota 3 de 12" matches, "cuota3 de 12" does
    // not.
    if (a == j) continue;
    std::size_t b = finDigitos(l, a);
    if (b == a || b - a > 2) continue;
    std::size_t c = saltarBlancos(l, b);
    if (c == b || l.substr(c, 2) != "de") continue;
    std::size_t d = saltarBlancos(l, c + 2);
    if (d == c + 2) continue;
    std::size_t e = finDigitos(l, d);
    if (e == d || e - d > 2 || !limitePalabra(l, e)) continue;
    r.push_back({i, e, valorDigitos(l, a, b), valorDigitos(l, d, e)});
    i = e - 1;
  }
  return r;
}

// Kind 3: "(k/n)" with at most one blank inside each parenthesis.
std::vector<ParHallado> paresParentesis(std::string_view l) {
  std::vector<ParHallado> r;
  for (std::size_t i = 0; i < l.size(); ++i) {
    if (l[i] != '(') continue;
    std::size_t j = i + 1;
    if (j < l.size() && esBlanco(l[j])) ++j;
    auto p = parEn(l, j);
    if (!p) continue;
    std::size_t e = p->fin;
    if (e < l.size() && esBlanco(l[e])) ++e;
    if (e >= l.size() || l[e] != ')') continue;
    // The range takes in both parentheses, so "( 3/12 )" disappears as one piece.
    r.push_back({i, e + 1, p->k, p->n});
    i = e;
  }
  return r;
}

// Kind 4: a free "k/n" between word boundaries that is not part of a date
// ("VTO 11/12/26" holds no installment).
std::vector<ParHallado> paresLibres(std::string_view l) {
  std::vector<ParHallado> r;
  for (std::size_t i = 0; i < l.size(); ++i) {
    if (!esDigito(l[i]) || !limitePalabra(l, i)) continue;
    auto p = parEn(l, i);
    if (!p || !limitePalabra(l, p->fin)) {
      // Skips the whole digit run; stepping one digit at a time would only revisit the inside of
      // the same number.
      i = finDigitos(l, i) - 1;
      continue;
    }
    // Both neighbours matter. In "2026/11/12" the four-digit run is refused first, and "11/12" is
    // then reached with a "/" and a digit before it. In "11/12/26" the same pair has them after
    // it.
    bool fechaAntes = i >= 2 && l[i - 1] == '/' && esDigito(l[i - 2]);
    bool fechaDespues = p->fin + 1 < l.size() && l[p->fin] == '/' && esDigito(l[p->fin + 1]);
    if (!fechaAntes && !fechaDespues) r.push_back(*p);
    i = p->fin - 1;
  }
  return r;
}

// ---- Cleaning --------------------------------------------------------------

void blanquear(std::string& s, std::size_t a, std::size_t b) {
  // Overwrites instead of erasing, so positions found earlier in the same text stay valid for the
  // next blanking.
  for (std::size_t i = a; i < b && i < s.size(); ++i) s[i] = ' ';
}

// Blanks every standalone digit run that `quitar` accepts.
template <class F>
void blanquearCorridas(std::string& s, F quitar) {
  for (std::size_t i = 0; i < s.size();) {
    if (!esDigito(s[i])) {
      ++i;
      continue;
    }
    std::size_t f = finDigitos(s, i);
    // Digits joined to a word stay, since they may belong to a shop's name; the boundary must hold
    // at both ends.
    if (limitePalabra(s, i) && limitePalabra(s, f) && quitar(std::string_view(s).substr(i, f - i))) blanquear(s, i, f);
    i = f;
  }
}

// ---- Line classes ----------------------------------------------------------

bool ivaSuelto(std::string_view l) {
  for (std::size_t i = l.find("iva"); i != std::string_view::npos; i = l.find("iva", i + 1)) {
    if (!palabraEn(l, i, "iva")) continue;
    // "IVA S.A.", "IVA SRL": a company suffix, not the tax.
    std::size_t j = saltarBlancos(l, i + 3);
    // After "iva" and blanks, an "s", an optional dot and then "r" or "a" are taken as the suffix.
    // "iva servicios" goes on with "e", so it still counts as the tax.
    if (j > i + 3 && j < l.size() && l[j] == 's') {
      std::size_t k = j + 1;
      if (k < l.size() && l[k] == '.') ++k;
      if (k < l.size() && (l[k] == 'r' || l[k] == 'a')) continue;
    }
    return true;
  }
  return false;
}

// Covers the glued form "dbiva", where no word boundary precedes "iva" and ivaSuelto therefore
// finds nothing.
bool dbIva(std::string_view l) {
  for (std::size_t i = l.find("db"); i != std::string_view::npos; i = l.find("db", i + 1))
    if (l.substr(saltarBlancos(l, i + 2), 3) == "iva") return true;
  return false;
}

// A dot may follow either "i", so "iibb", "ii.bb" and "i.i.bb" match. No blank is accepted inside.
bool iibb(std::string_view l) {
  for (std::size_t i = l.find('i'); i != std::string_view::npos; i = l.find('i', i + 1)) {
    std::size_t j = i + 1;
    if (j < l.size() && l[j] == '.') ++j;
    if (j >= l.size() || l[j] != 'i') continue;
    ++j;
    if (j < l.size() && l[j] == '.') ++j;
    if (l.substr(j, 2) == "bb") return true;
  }
  return false;
}

// Takes "ley25413" and "ley 25413": at most one blank, and the digits in one run.
bool ley25413(std::string_view l) {
  for (std::size_t i = l.find("ley"); i != std::string_view::npos; i = l.find("ley", i + 1)) {
    std::size_t j = i + 3;
    if (j < l.size() && esBlanco(l[j])) ++j;
    if (l.substr(j, 5) == "25413") return true;
  }
  return false;
}

// "RG 5617", "R.G.4815": a word starting with r.
bool resolucionGeneral(std::string_view l) {
  for (std::size_t i = l.find('r'); i != std::string_view::npos; i = l.find('r', i + 1)) {
    if (!limitePalabra(l, i)) continue;
    std::size_t j = i + 1;
    if (j < l.size() && l[j] == '.') ++j;
    if (j >= l.size() || l[j] != 'g') continue;
    ++j;
    if (j < l.size() && l[j] == '.') ++j;
    j = saltarBlancos(l, j);
    // The digit is what tells a resolution from a name that merely starts with these two letters.
    if (j < l.size() && esDigito(l[j])) return true;
  }
  return false;
}

// Matches the singular and plural as whole words, so "interesante" is left alone. The accented
// letter is tested in both cases, because ASCII lowering does not change its bytes.
bool intereses(std::string_view l) {
  for (std::size_t i = l.find("inter"); i != std::string_view::npos; i = l.find("inter", i + 1)) {
    if (!limitePalabra(l, i)) continue;
    std::size_t j = i + 5;
    if (j < l.size() && l[j] == 'e') {
      ++j;
    } else if (l.substr(j, 2) == "\xC3\xA9" || l.substr(j, 2) == "\xC3\x89") {
      j += 2;
    } else {
      continue;
    }
    if (j >= l.size() || l[j] != 's') continue;
    ++j;
    if (limitePalabra(l, j) || j == l.size()) return true;
    if (l.substr(j, 2) == "es" && limitePalabra(l, j + 2)) return true;
  }
  return false;
}

bool palabraSuelta(std::string_view l, std::string_view w) {
  for (std::size_t i = l.find(w); i != std::string_view::npos; i = l.find(w, i + 1))
    if (palabraEn(l, i, w)) return true;
  return false;
}

// Payment and balance phrases of the skip list: on a dollar line they mark a
// payment or a carried balance, never a purchase or a refund.
bool fraseDePagoOSaldo(std::string_view l) {
  // Plain substring search on text that must already be lower-cased. The capital accented form is
  // listed separately for the same reason as in intereses.
  for (std::string_view f : {"saldo anterior", "saldo actual", "su pago", "pago en pesos", "pago min"})
    if (contiene(l, f)) return true;
  for (std::string_view f : {"pago en dolares", "pago en d\xC3\xB3lares", "pago en d\xC3\x93lares", "pago en u$s",
                             "pago en usd"})
    if (contiene(l, f)) return true;
  return false;
}

// ---- Dates at a line start ------------------------------------------------

struct Lectura {
  int anio = 0, mes = 0, dia = 0;
  bool posible = false;  // year ≥ 2015 and a calendar day
  std::string iso() const { return isoFecha(anio, mes, dia); }
};

// An impossible reading is kept with posible = false, so the caller can tell "a date that cannot
// be" from "no date shape at all". The 2015 floor also settles order: "05 May 26" read year first
// is 2005 and falls out, leaving 2026-05-05.
Lectura lectura(int anio, int mes, int dia) {
  Lectura l{anio, mes, dia, false};
  l.posible = anio >= 2015 && fechaDeCalendario(anio, mes, dia);
  return l;
}

// One or two digits count from 2000. With three or four, a value under 100 does too: "026" gives
// 2026, while "2026" stays as printed.
int anioImpreso(int v, std::size_t digitos) { return digitos <= 2 ? 2000 + v : (v < 100 ? 2000 + v : v); }

// "28 May 26": two numbers around a month word, separated by blanks only.
// Year first needs two digits in front and one or two after; day first one
// or two in front and two to four after.
struct FormaPalabra {
  // An empty optional means the digit counts rule that order out; a filled one may still be
  // impossible. formaPalabraConBlancos returns a shape only when at least one is filled.
  int mes = 0;
  std::optional<Lectura> anioPrimero;
  std::optional<Lectura> diaPrimero;
  std::size_t fin = 0;
};

// "28 May 26" fills both orders, 2028-05-26 and 2026-05-28. "28 May 2026" can only be day first
// and "26 May 8" only year first. "8 May 6" fits neither and gives nothing.
std::optional<FormaPalabra> formaPalabraConBlancos(std::string_view l) {
  std::size_t a = saltarBlancos(l, 0);
  std::size_t b = finDigitos(l, a);
  if (b == a || b - a > 2) return std::nullopt;
  std::size_t c = saltarBlancos(l, b);
  if (c == b) return std::nullopt;
  std::size_t car = 0;
  std::size_t largo = largoLetrasMes(l, c, &car);
  if (car < 3) return std::nullopt;
  std::size_t d = saltarBlancos(l, c + largo);
  if (d == c + largo) return std::nullopt;
  std::size_t e = finDigitos(l, d);
  if (e == d || e - d > 4 || !limitePalabra(l, e)) return std::nullopt;
  int mes = mesDePalabra(l.substr(c, largo));
  if (mes == 0) return std::nullopt;
  FormaPalabra f;
  f.mes = mes;
  f.fin = e;
  int x = valorDigitos(l, a, b), y = valorDigitos(l, d, e);
  if (b - a == 2 && e - d <= 2) f.anioPrimero = lectura(2000 + x, mes, y);
  if (e - d >= 2) f.diaPrimero = lectura(anioImpreso(y, e - d), mes, x);
  if (!f.anioPrimero && !f.diaPrimero) return std::nullopt;
  return f;
}

// "3/5/26", "08.05.2026": numeric day, month and year.
struct FormaNumerica {
  // Holds the numbers as printed, not yet checked against the calendar; pasada does that.
  // formaDiaPalabra returns this type as well.
  int anio = 0, mes = 0, dia = 0;
  std::size_t fin = 0;
};

// The order is fixed as day, month, year: "08.05.2026" is 8 May. The two separators need not be
// the same character.
std::optional<FormaNumerica> formaNumerica(std::string_view l) {
  auto sep = [](char c) { return c == '.' || c == '-' || c == '/'; };
  std::size_t a = saltarBlancos(l, 0);
  std::size_t b = finDigitos(l, a);
  if (b == a || b - a > 2 || b >= l.size() || !sep(l[b])) return std::nullopt;
  std::size_t c = finDigitos(l, b + 1);
  if (c == b + 1 || c - b - 1 > 2 || c >= l.size() || !sep(l[c])) return std::nullopt;
  std::size_t d = finDigitos(l, c + 1);
  if (d - c - 1 < 2 || d - c - 1 > 4 || !limitePalabra(l, d)) return std::nullopt;
  int anio = valorDigitos(l, c + 1, d);
  if (anio < 100) anio += 2000;
  return FormaNumerica{anio, valorDigitos(l, b + 1, c), valorDigitos(l, a, b), d};
}

// "28-May-26", "8 / may / 2026": day first, month word, "-", "/" or blanks.
std::optional<FormaNumerica> formaDiaPalabra(std::string_view l) {
  auto sep = [](char c) { return c == '-' || c == '/' || esBlanco(c); };
  std::size_t a = saltarBlancos(l, 0);
  std::size_t b = finDigitos(l, a);
  if (b == a || b - a > 2) return std::nullopt;
  std::size_t c = b;
  while (c < l.size() && sep(l[c])) ++c;
  if (c == b) return std::nullopt;
  std::size_t car = 0;
  std::size_t largo = largoLetrasMes(l, c, &car);
  if (car < 3) return std::nullopt;
  std::size_t d = c + largo;
  while (d < l.size() && sep(l[d])) ++d;
  if (d == c + largo) return std::nullopt;
  std::size_t e = finDigitos(l, d);
  if (e - d < 2 || e - d > 4 || !limitePalabra(l, e)) return std::nullopt;
  int mes = mesDePalabra(l.substr(c, largo));
  if (mes == 0) return std::nullopt;
  return FormaNumerica{anioImpreso(valorDigitos(l, d, e), e - d), mes, valorDigitos(l, a, b), e};
}

// Continuation: six or more leading blanks, a day, blanks, then 3+ digits.
struct FormaContinuacion {
  // The day alone; month and year come from the last dated row. inicioResto points at the run of
  // three or more digits, which therefore stays in the rest of the line until the description is
  // cleaned.
  int dia = 0;
  std::size_t inicioResto = 0;
};

// Six leading blanks and the long number after the day keep an ordinary line that opens with a
// small number from passing as a row.
std::optional<FormaContinuacion> formaContinuacion(std::string_view l) {
  std::size_t a = saltarBlancos(l, 0);
  if (a < 6) return std::nullopt;
  std::size_t b = finDigitos(l, a);
  if (b == a || b - a > 2) return std::nullopt;
  std::size_t c = saltarBlancos(l, b);
  if (c == b || finDigitos(l, c) - c < 3) return std::nullopt;
  return FormaContinuacion{valorDigitos(l, a, b), c};
}

// The order voted by the whole statement: ninguno when no line decided it, conflicto when lines
// decided both ways.
enum class Orden { ninguno, anioPrimero, diaPrimero, conflicto };

// Used twice: for the readings possible on one line, and for the orders the statement's lines have
// voted for.
struct Voto {
  bool anioPrimero = false;
  bool diaPrimero = false;
};

// The readings of a word-month line that are possible and not later than
// `limite` (when known).
Voto lecturasPosibles(const FormaPalabra& f, const std::string& limite) {
  // ISO dates compare as text in calendar order, so both sides must be YYYY-MM-DD. With a limit of
  // 2026-06-04, "28 May 26" loses its 2028 reading and only day first remains.
  auto ok = [&](const std::optional<Lectura>& l) {
    return l && l->posible && (limite.empty() || l->iso() <= limite);
  };
  return Voto{ok(f.anioPrimero), ok(f.diaPrimero)};
}

// ---- The line loop -----------------------------------------------------------

bool lineaEnBlanco(std::string_view l) {
  for (char c : l)
    if (!esBlanco(c)) return false;
  return true;
}

// Each of the three flags makes extraerResumen refuse the statement, even when its sum matches.
struct ResultadoPasada {
  std::vector<ItemConsumo> consumos, consumosUSD, descartados;
  bool fechaImposible = false;
  bool fechaAmbigua = false;
  bool cuotaAmbigua = false;
};

// Separates plan lengths from years: 24 is in the list, so "09/24" stays in doubt, while 25 is not
// and "09/25" is dropped as a period.
bool largoPlanVendido(int n) {
  for (int p : {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 15, 18, 20, 24, 30, 36})
    if (p == n) return true;
  return false;
}

// The installment of a dated row. A bare pair ("09/25", "(10/24)") may be a
// month/year period instead: a length no shop sells or the row's own month
// is no installment, and a nearby year leaves the reading in doubt, which
// stops it from verifying.
std::optional<Cuota> cuotaDeFila(std::string_view resto, const Lectura& fecha, bool& ambigua) {
  // Labelled pairs are tried first and need no period check. Of each kind only the first hit is
  // looked at.
  std::string l = minusculasAscii(resto);
  for (auto buscar : {paresC, paresCuotaDe}) {
    auto v = buscar(l);
    if (!v.empty() && cuotaValida(v.front().k, v.front().n)) return Cuota{v.front().k, v.front().n};
  }
  for (auto buscar : {paresParentesis, paresLibres}) {
    auto v = buscar(l);
    if (v.empty() || !cuotaValida(v.front().k, v.front().n)) continue;
    int k = v.front().k, n = v.front().n;
    // Ends the search instead of trying the next kind, so a pair judged to be a period is not
    // picked up again as a free one.
    if (!largoPlanVendido(n)) return std::nullopt;
    if (k <= 12 && 2000 + n == fecha.anio && k == fecha.mes) return std::nullopt;
    // For a row of 2026, "09/24" is two years away: it is returned as 9 of 24 but raises the flag.
    // "09/12" is fourteen years away and raises nothing. The flag is shared by the whole pass and
    // is not cleared here.
    if (k <= 12 && std::abs(2000 + n - fecha.anio) <= 3) ambigua = true;
    return Cuota{k, n};
  }
  return std::nullopt;
}

// Tokens of a line's rest, exchange-rate notes removed first.
std::vector<TokenMonto> tokensMonetarios(std::string_view resto) {
  return buscarTokensMonto(quitarNotasCambio(resto));
}

ResultadoPasada pasada(const std::vector<std::string_view>& lineas, std::size_t hasta, const std::string& limite) {
  // One date order per statement for "28 May 26" lines: lines that only one
  // order can read decide it.
  Voto votos;
  // Shapes are stored per line so the second loop reuses them. This loop must finish before any
  // row is read, because a line far down may decide the order of the first one.
  std::vector<std::optional<FormaPalabra>> formas(hasta);
  for (std::size_t i = 0; i < hasta; ++i) {
    auto& f = formas[i];
    f = formaPalabraConBlancos(lineas[i]);
    if (!f) continue;
    Voto v = (f->anioPrimero && f->diaPrimero) ? lecturasPosibles(*f, limite)
                                               : Voto{f->anioPrimero && f->anioPrimero->posible,
                                                      f->diaPrimero && f->diaPrimero->posible};
    // A line votes only when exactly one order is possible. With a limit of 2026-06-04, "25 May
    // 26" fits both 2025-05-26 and 2026-05-25 and stays silent, while "12 May 26" votes day first
    // since 2012 is below the floor.
    if (v.anioPrimero != v.diaPrimero) {
      votos.anioPrimero = votos.anioPrimero || v.anioPrimero;
      votos.diaPrimero = votos.diaPrimero || v.diaPrimero;
    }
  }
  Orden orden = votos.anioPrimero && votos.diaPrimero ? Orden::conflicto
                : votos.anioPrimero                    ? Orden::anioPrimero
                : votos.diaPrimero                     ? Orden::diaPrimero
                                                       : Orden::ninguno;

  ResultadoPasada r;
  r.fechaAmbigua = orden == Orden::conflicto;
  // Zero means no dated row yet; until there is one, continuation lines are not read.
  int mesActual = 0, anioActual = 0;
  bool contextoAmbiguo = false;
  for (std::size_t i = 0; i < hasta; ++i) {
    std::string_view l = lineas[i];
    if (lineaEnBlanco(l)) continue;
    std::optional<Lectura> fecha;
    bool imposible = false;
    bool ambigua = false;
    bool continuacion = false;
    std::size_t inicioResto = 0;
    if (const auto& f = formas[i]) {
      inicioResto = f->fin;
      if (f->anioPrimero && f->diaPrimero) {
        Voto v = lecturasPosibles(*f, limite);
        if (v.anioPrimero && v.diaPrimero) {
          // Both readings are possible on this line, so the statement's vote chooses. Without a
          // clear vote the year-first date is kept and marked ambiguous. A line with a single
          // possible reading, below, uses it whatever the vote says.
          if (orden == Orden::diaPrimero) {
            fecha = f->diaPrimero;
          } else {
            fecha = f->anioPrimero;
            ambigua = orden != Orden::anioPrimero;
          }
        } else if (v.anioPrimero) {
          fecha = f->anioPrimero;
        } else if (v.diaPrimero) {
          fecha = f->diaPrimero;
        } else {
          imposible = true;
        }
      } else {
        const auto& unica = f->anioPrimero ? f->anioPrimero : f->diaPrimero;
        if (unica->posible) fecha = unica; else imposible = true;
      }
    } else if (auto n = formaNumerica(l)) {
      inicioResto = n->fin;
      // Checked against the calendar only; the 2015 floor of lectura does not apply to numeric
      // dates.
      if (fechaDeCalendario(n->anio, n->mes, n->dia)) fecha = Lectura{n->anio, n->mes, n->dia, true};
      else imposible = true;
    } else if (auto d = formaDiaPalabra(l)) {
      inicioResto = d->fin;
      Lectura le = lectura(d->anio, d->mes, d->dia);
      if (le.posible) fecha = le; else imposible = true;
    } else if (auto c = formaContinuacion(l); c && mesActual != 0) {
      inicioResto = c->inicioResto;
      continuacion = true;
      if (fechaDeCalendario(anioActual, mesActual, c->dia)) fecha = Lectura{anioActual, mesActual, c->dia, true};
      else imposible = true;
      // A row that borrows month and year from a doubtful date is just as doubtful.
      ambigua = contextoAmbiguo;
    } else {
      continue;
    }
    std::string_view resto = l.substr(inicioResto);
    // Runs before the amount check, so a dated line without an amount still gives its month to the
    // continuation lines below it. An impossible date leaves the earlier context in place.
    if (fecha && !continuacion) {
      mesActual = fecha->mes;
      anioActual = fecha->anio;
      contextoAmbiguo = ambigua;
    }
    auto tokens = tokensMonetarios(resto);
    // Comes before the impossible-date test on purpose: a bad date with no amount behind it is no
    // row and must not stop the statement from verifying.
    if (tokens.empty()) continue;
    if (imposible || !fecha) {
      // An amount behind a date that is no day of the calendar: the line
      // cannot be read, and the statement cannot be trusted.
      r.fechaImposible = true;
      continue;
    }
    if (ambigua) r.fechaAmbigua = true;
    // The largest amount wins and a tie keeps the first. Its sign travels apart, in negativo.
    const TokenMonto* elegido = &tokens.front();
    for (const auto& t : tokens)
      if (t.centavos > elegido->centavos) elegido = &t;
    ItemConsumo item;
    item.fecha = fecha->iso();
    item.concepto = limpiarConcepto(resto);
    if (item.concepto.empty()) item.concepto = "(sin detalle)";
    item.centavos = elegido->centavos;
    item.signo = elegido->negativo ? -1 : 1;
    item.cuota = cuotaDeFila(resto, *fecha, r.cuotaAmbigua);
    // Dollars are tested before the skip list, so a negative dollar row stays in consumosUSD with
    // signo -1, whereas a negative peso row is set aside. The payment phrases are searched in the
    // whole line, not just in the part after the date.
    if (marcaDolar(resto)) {
      if (fraseDePagoOSaldo(minusculasAscii(l))) {
        r.descartados.push_back(std::move(item));
      } else {
        item.moneda = "USD";
        r.consumosUSD.push_back(std::move(item));
      }
    } else if (lineaSaltable(l) || item.signo < 0) {
      r.descartados.push_back(std::move(item));
    } else {
      item.moneda = "ARS";
      r.consumos.push_back(std::move(item));
    }
  }
  return r;
}

// The printed total of the statement, from the printed-total lines.
std::optional<std::int64_t> totalImpreso(const std::vector<std::int64_t>& totales) {
  // Printed 1.000, 2.000 and 3.000 add up to 6.000; 3.000 equals the rest, so the result is 3.000.
  // With only two equal figures nothing tells a repeated total from two equal subtotals, and they
  // are added.
  if (totales.empty()) return std::nullopt;
  std::int64_t suma = 0;
  for (auto t : totales) suma += t;
  if (totales.size() >= 3) {
    // A grand total repeating the subtotals counts once.
    for (auto t : totales)
      if (std::llabs(t - (suma - t)) < kTolerancia) return suma - t;
  }
  return suma;
}

// An absent figure becomes null, which keeps it apart from a printed zero.
json::value centavosJson(std::optional<std::int64_t> c) {
  if (!c) return nullptr;
  return json::value(aUnidades(*c));
}

json::value textoJson(const std::optional<std::string>& s) {
  if (!s) return nullptr;
  return json::value(*s);
}

json::object itemJson(const ItemConsumo& it) {
  json::object o;
  o["fecha"] = it.fecha;
  o["concepto"] = it.concepto;
  o["monto"] = it.monto();
  o["signo"] = it.signo;
  // "cuota" is written in every row, as null when there is none; "moneda" is left out when empty.
  if (it.cuota) {
    o["cuota"] = json::object{{"nro", it.cuota->nro}, {"de", it.cuota->de}};
  } else {
    o["cuota"] = nullptr;
  }
  if (!it.moneda.empty()) o["moneda"] = it.moneda;
  return o;
}

json::array listaJson(const std::vector<ItemConsumo>& v) {
  json::array a;
  a.reserve(v.size());
  for (const auto& it : v) a.push_back(itemJson(it));
  return a;
}

}  // namespace

// Has no row date to compare with, so a valid pair counts whatever it may mean: "09/24" gives 9 of
// 24, without the doubt cuotaDeFila would raise.
std::optional<Cuota> detectarCuota(std::string_view resto) {
  std::string l = minusculasAscii(resto);
  for (auto buscar : {paresC, paresCuotaDe, paresParentesis, paresLibres}) {
    auto v = buscar(l);
    if (!v.empty() && cuotaValida(v.front().k, v.front().n)) return Cuota{v.front().k, v.front().n};
  }
  return std::nullopt;
}

std::string limpiarConcepto(std::string_view resto) {
  std::string s(resto);
  // Amounts go first, while their positions still match the text; the notes are removed next, and
  // the pairs are searched only in what remains.
  for (const auto& t : buscarTokensMonto(s, true)) blanquear(s, t.inicio, t.fin);
  s = quitarNotasCambio(s);
  std::string l = minusculasAscii(s);
  // A label is proof enough, so these two kinds are blanked even when the numbers are no valid
  // installment. Bare pairs below must be valid, which leaves "24/7" in a shop's name.
  for (const auto& p : paresC(l)) blanquear(s, p.inicio, p.fin);
  for (const auto& p : paresCuotaDe(l)) blanquear(s, p.inicio, p.fin);
  l = minusculasAscii(s);
  for (const auto& p : paresParentesis(l))
    if (cuotaValida(p.k, p.n)) blanquear(s, p.inicio, p.fin);
  // Lowered again after the blanking, so a pair already removed with its parentheses is not found
  // a second time.
  l = minusculasAscii(s);
  for (const auto& p : paresLibres(l))
    if (cuotaValida(p.k, p.n)) blanquear(s, p.inicio, p.fin);
  return limpiarRestoDeConcepto(std::move(s));
}

std::string limpiarRestoDeConcepto(std::string s) {
  // A voucher number at the very start: 3 to 6 digits, maybe "*" or "K".
  {
    std::size_t a = saltarBlancos(s, 0);
    std::size_t b = finDigitos(s, a);
    if (b - a >= 3 && b - a <= 6) {
      std::size_t c = b;
      if (c < s.size() && s[c] == '*') {
        // A "K" goes with the number only when no letter follows: "1234K CAFE" loses it, while
        // "1234KIOSCO" keeps the word whole.
        ++c;
      } else if (c < s.size() && minAscii(s[c]) == 'k' && (c + 1 >= s.size() || !esLetraAscii(s[c + 1]))) {
        ++c;
      }
      blanquear(s, a, c);
    }
  }
  // Runs of seven or more digits go wherever they stand, and below, runs of four or more that
  // start with "000". Other short numbers past the start are kept as part of the name.
  blanquearCorridas(s, [](std::string_view d) { return d.size() >= 7; });
  blanquearCorridas(s, [](std::string_view d) { return d.size() >= 4 && d.substr(0, 3) == "000"; });
  std::string r;
  r.reserve(s.size());
  bool blanco = false;
  for (char c : s) {
    if (c == '*' || c == '$' || esBlanco(c)) {
      blanco = true;
      continue;
    }
    // The space is written only when another character follows, so the result has none at either
    // end: " CAFE*SUR $ " becomes "CAFE SUR".
    if (blanco && !r.empty()) r += ' ';
    blanco = false;
    r += c;
  }
  return r;
}

// Payments, balances, totals, taxes and finance charges. The phrases match anywhere in the line,
// while short words such as "iva" and "sellos" need word boundaries so they do not match inside a
// name.
bool lineaSaltable(std::string_view linea) {
  std::string l = minusculasAscii(linea);
  for (std::string_view f : {"saldo anterior", "saldo actual", "su pago", "pago en pesos", "pago minimo", "pago min",
                             "total consumos", "total a pagar", "total del per", "impuesto", "percep",
                             "costo plan", "redondeo", "debito automatico de", "cargo financ"})
    if (contiene(l, f)) return true;
  return ivaSuelto(l) || dbIva(l) || iibb(l) || ley25413(l) || resolucionGeneral(l) || intereses(l) ||
         palabraSuelta(l, "sellos");
}

bool lineaTotalImpreso(std::string_view linea) {
  std::string l = minusculasAscii(linea);
  for (std::size_t i = l.find("total"); i != std::string::npos; i = l.find("total", i + 1)) {
    std::size_t j = saltarBlancos(l, i + 5);
    // At least one blank must follow "total". The search goes on to later occurrences, so an
    // unrelated "total" earlier in the line does not hide the real one.
    if (j == i + 5) continue;
    if (l.compare(j, 7, "titular") == 0) return true;
    if (l.compare(j, 2, "de") == 0) {
      std::size_t k = saltarBlancos(l, j + 2);
      // Steps over "de", so "total de consumos" is found like "total consumos".
      if (k > j + 2) j = k;
    }
    if (l.compare(j, 8, "consumos") == 0) return true;
  }
  return false;
}

// A letter right after the mark cancels it, except the plural "es": "usd12,00" and "dolares"
// count, "usda" does not. Nothing is required before the mark.
bool marcaDolar(std::string_view resto) {
  std::string l = minusculasAscii(resto);
  if (contiene(l, "u$s")) return true;
  for (std::size_t i = l.find("usd"); i != std::string::npos; i = l.find("usd", i + 1))
    if (i + 3 >= l.size() || !esLetraAscii(l[i + 3])) return true;
  for (std::string_view w : {"dolar", "d\xC3\xB3lar", "d\xC3\x93lar"}) {
    for (std::size_t i = l.find(w); i != std::string::npos; i = l.find(w, i + 1)) {
      std::size_t j = i + w.size();
      if (l.compare(j, 2, "es") == 0 && (j + 2 >= l.size() || !esLetraAscii(l[j + 2]))) return true;
      if (j >= l.size() || !esLetraAscii(l[j])) return true;
    }
  }
  return false;
}

ResultadoResumen extraerResumen(std::string_view texto, std::string_view hoy) {
  ResultadoResumen r;
  auto lineas = partirLineas(texto);
  std::optional<std::size_t> ultimoTotal;
  std::vector<std::size_t> lineasTotal;
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    if (lineaTotalImpreso(lineas[i])) {
      ultimoTotal = i;
      lineasTotal.push_back(i);
    }
  }

  r.obligacion = extraerObligacion(texto);
  // The closing date is preferred, then the due date, then hoy. If the chosen text is empty, the
  // pass runs without a limit.
  std::string limite = r.obligacion.cierre       ? *r.obligacion.cierre
                       : r.obligacion.vencimiento ? *r.obligacion.vencimiento
                                                  : std::string(hoy);

  ResultadoPasada p = pasada(lineas, ultimoTotal ? *ultimoTotal + 1 : lineas.size(), limite);
  // Covers layouts that print the totals above the rows. The second pass replaces the first one
  // entirely, its flags included.
  if (p.consumos.empty() && ultimoTotal) p = pasada(lineas, lineas.size(), limite);
  r.consumos = std::move(p.consumos);
  r.consumosUSD = std::move(p.consumosUSD);
  r.descartados = std::move(p.descartados);

  std::vector<std::int64_t> totales;
  for (auto i : lineasTotal) {
    auto t = tokensMonetarios(lineas[i]);
    // Takes the first amount of each total line. A total line without an amount adds nothing, and
    // if none has one the reading ends as "sin-total-impreso".
    if (!t.empty()) totales.push_back(t.front().centavos);
  }

  Validacion& v = r.validacion;
  // Pesos only. Dollar rows take no part in this proof; leerResumen checks them afterwards with
  // dolaresProbados.
  for (const auto& c : r.consumos) v.suma += c.centavos;
  v.totalImpreso = totalImpreso(totales);
  if (!v.totalImpreso) {
    v.ok = false;
    v.motivo = "sin-total-impreso";
  } else {
    v.dif = std::llabs(v.suma - *v.totalImpreso);
    // A sum of 1.234,50 against a printed 1.235,00 differs by 50 cents and reconciles.
    v.ok = *v.dif < kTolerancia;
    v.motivo = v.ok ? "reconcilia" : "no-reconcilia";
  }
  // From here each test overwrites the reason before it, so the order is a priority: an impossible
  // date is reported over an ambiguous one, and that over a doubtful installment. motivoClasico
  // compares these exact texts, so a renamed reason must change there too.
  if (p.cuotaAmbigua) {
    v.ok = false;
    v.motivo = "cuota-ambigua";
  }
  if (p.fechaAmbigua) {
    v.ok = false;
    v.motivo = "fecha-ambigua";
  }
  if (p.fechaImposible) {
    v.ok = false;
    v.motivo = "fecha-imposible";
  }
  // verificada() reads this text, not ok, so the two must agree.
  v.confianza = v.ok ? "alta" : "baja";
  return r;
}

json::object aJson(const Obligacion& o) {
  json::object j;
  j["total"] = centavosJson(o.total);
  j["totalExt"] = centavosJson(o.totalExt);
  j["minimo"] = centavosJson(o.minimo);
  j["cierre"] = textoJson(o.cierre);
  j["vencimiento"] = textoJson(o.vencimiento);
  return j;
}

// Amounts leave here in units rather than cents. "totalImpreso" and "dif" are null when no total
// was printed.
json::object aJson(const ResultadoResumen& r) {
  json::object j;
  j["consumos"] = listaJson(r.consumos);
  j["consumosUSD"] = listaJson(r.consumosUSD);
  j["descartados"] = listaJson(r.descartados);
  j["obligacion"] = aJson(r.obligacion);
  const auto& v = r.validacion;
  j["validacion"] = json::object{{"ok", v.ok},
                                 {"motivo", v.motivo},
                                 {"suma", aUnidades(v.suma)},
                                 {"totalImpreso", centavosJson(v.totalImpreso)},
                                 {"dif", centavosJson(v.dif)},
                                 {"confianza", v.confianza}};
  return j;
}

}  // namespace cofrelia::importacion
