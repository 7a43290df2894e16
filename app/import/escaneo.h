#pragma once
// Small hand scanners shared by the statement reader and its checks. They
// walk the text once, left to right, so a hostile statement (a 100,000-digit
// run, a page of month words) costs linear time; no backtracking pattern
// engine touches statement text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cofrelia::importacion {

inline bool esDigito(char c) { return c >= '0' && c <= '9'; }
inline bool esLetraAscii(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// A character of a word for word boundaries: A–Z, a–z, 0–9 and "_".
inline bool esPalabra(char c) { return esLetraAscii(c) || esDigito(c) || c == '_'; }
// Blanks inside a line (a line feed is never one here).
inline bool esBlanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }
inline char minAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Past the blanks from i; past the digits from i.
inline std::size_t saltarBlancos(std::string_view s, std::size_t i) {
  while (i < s.size() && esBlanco(s[i])) ++i;
  return i;
}
inline std::size_t finDigitos(std::string_view s, std::size_t i) {
  while (i < s.size() && esDigito(s[i])) ++i;
  return i;
}
// The value of the digits in [a, b) (nine at most are read).
inline int valorDigitos(std::string_view s, std::size_t a, std::size_t b) {
  int v = 0;
  for (std::size_t i = a; i < b && i < a + 9; ++i) v = v * 10 + (s[i] - '0');
  return v;
}

// ASCII lower case; other bytes unchanged (so byte positions stay the same).
std::string minusculasAscii(std::string_view s);
// A word boundary between s[i-1] and s[i] (ASCII word characters).
bool limitePalabra(std::string_view s, std::size_t i);

// A money token of a statement line: "345.026,37", "-$ 1.234,56", "8152,09",
// "34.340,00-". `centavos` is the absolute value in whole cents.
struct TokenMonto {
  std::size_t inicio = 0;
  std::size_t fin = 0;
  std::int64_t centavos = 0;
  bool negativo = false;
};
// Every money token of `s`, left to right without overlaps. Tokens with more
// than 15 integer digits are matched (so they are not read in pieces) but
// left out, since no printed amount is that large (kept with `conLargos`,
// for the cleaning that blanks every token).
std::vector<TokenMonto> buscarTokensMonto(std::string_view s, bool conLargos = false);
// `s` with every exchange-rate note ("TC 1.180,50", "tc1180") replaced by a
// blank.
std::string quitarNotasCambio(std::string_view s);

// A strict amount: no sign, no "$", digits (optionally grouped by ".") and
// exactly two decimals. `negativo` tells a trailing "-" (up to two blanks
// before it), which marks the figure as a credit.
struct MontoEstricto {
  std::size_t inicio = 0;
  std::size_t fin = 0;
  std::int64_t centavos = 0;
  bool negativo = false;
};
std::vector<MontoEstricto> buscarMontosEstrictos(std::string_view s);

// The month (1–12) of a month word of the reader's table, compared after
// lower-casing and removing accents; 0 when it is none.
int mesDePalabra(std::string_view palabra);
// Length in bytes of the run of month-word letters (A–Z, a–z, U+00C0–U+00FF)
// starting at `i`, and its length in characters.
std::size_t largoLetrasMes(std::string_view s, std::size_t i, std::size_t* caracteres = nullptr);

// The text's lines (split at "\n", a "\r" before it dropped), views into
// `texto`; a text without a line feed is one line.
std::vector<std::string_view> partirLineas(std::string_view texto);

// True when year-month-day is a day of the calendar.
bool fechaDeCalendario(int anio, int mes, int dia);
// "YYYY-MM-DD".
std::string isoFecha(int anio, int mes, int dia);

// A figure in whole cents as a number with two decimals.
inline double aUnidades(std::int64_t centavos) { return static_cast<double>(centavos) / 100.0; }

}  // namespace cofrelia::importacion
