#pragma once
// The assistant's matcher: word overlap with a prefix rule as the only
// stemming, plus a bonus for whole synonym phrases. Pure functions over an
// index built once from the knowledge base; the scores are the contract
// (a phrase +6, a word of the entry +3, a word sharing a 4-letter prefix +1.5).
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "app/assistant/base_conocimiento.h"

namespace cofrelia::asistente {

// Lower case, accents removed, every run of other than a–z, digits and
// blanks made one blank, blanks collapsed, trimmed ("¿Año?" → "ano").
std::string norm(std::string_view texto);
// The useful words of a text: normalised, split at blanks, without
// one-character words and stop words.
std::vector<std::string> toks(std::string_view texto);

struct EntradaIndice {
  std::unordered_set<std::string> bolsa;  // words of the title and every synonym
  std::vector<std::string> palabrasLargas;  // the bag's words of 4 or more letters
  std::vector<std::string> frases;        // normalised synonyms with a blank inside
};

struct Indice {
  const Base* base = nullptr;
  std::vector<EntradaIndice> entradas;  // in the base's order
};

// Built once; the base must outlive it.
Indice indexar(const Base& base);

// Score of a question (already normalised, and its words) against one entry.
double puntuar(const EntradaIndice& e, std::string_view qNorm, const std::vector<std::string>& qToks);

struct Resultado {
  std::size_t entrada;  // position in the base
  double puntaje;
};
// Every entry scoring above 0, best first; ties keep the base's order.
std::vector<Resultado> buscar(const Indice& indice, std::string_view pregunta);

}  // namespace cofrelia::asistente
