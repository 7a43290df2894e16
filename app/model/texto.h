#pragma once
// The one shared set of Unicode text helpers (ICU): lower-casing, accent
// stripping, folded keys for case/accent-insensitive comparison, trimming of
// every kind of blank, and Spanish order. Inputs and outputs are UTF-8.
#include <string>
#include <string_view>
#include <vector>

namespace cofrelia::modelo {

// Unicode lower case ("ÁREA" → "área").
std::string minusculas(std::string_view s);
// Unicode upper case ("euros" → "EUROS").
std::string mayusculas(std::string_view s);
// NFD, then combining marks removed ("Árbol ñandú" → "Arbol nandu").
std::string sinAcentos(std::string_view s);
// Blanks removed at both ends: ASCII spaces and controls, U+00A0, U+202F and
// every other Unicode space separator.
std::string recortar(std::string_view s);
// Trimmed, lower-cased and accent-free: the key for comparisons that ignore
// case and accents.
std::string clavePlegada(std::string_view s);
// First letter upper-cased, the rest unchanged ("mayo" → "Mayo").
std::string mayusculaInicial(std::string_view s);
// The first n characters (code points) of s.
std::string primerosCaracteres(std::string_view s, std::size_t n);

// Spanish collation at primary strength (case and accents ignored):
// negative, 0 or positive like strcmp.
int compararEspanol(std::string_view a, std::string_view b);
// Stable sort in Spanish order.
void ordenarEspanol(std::vector<std::string>& v);

}  // namespace cofrelia::modelo
