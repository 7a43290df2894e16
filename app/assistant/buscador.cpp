/*
 * Ranks the help entries against a question by comparing normalised words. indexar prepares each
 * entry's words and phrases once; buscar then puts the question through the same norm and toks,
 * scores it with puntuar and sorts the results. Both sides must go through the same normalisation
 * or equal words would stop matching. Index and base share positions, so a Resultado's number is
 * valid in either.
 */
#include "app/assistant/buscador.h"

#include <algorithm>
#include <array>

#include "app/model/texto.h"

namespace cofrelia::asistente {

namespace {

// Compared as written with words already normalised: the accented ones
// never match anything, so "cuanta" still counts while "cuanto" does not.
constexpr std::array<std::string_view, 91> kVacias{
    "de", "la", "el", "los", "las", "un", "una", "unos", "unas", "y", "o", "a", "e", "u", "en", "que",
    "como", "cómo", "donde", "dónde", "cuando", "cuándo", "cual", "cuál", "mi", "mis", "me", "se", "para",
    "por", "con", "es", "son", "the", "of", "lo", "le", "su", "sus", "al", "del", "tengo", "quiero",
    "puedo", "hago", "hacer", "sirve", "no", "si", "sí", "qué", "cuanto", "cuánta", "cuánto", "esta",
    "este", "esto", "estos", "estas", "hay", "va", "mas", "más", "ya", "muy", "tan", "te", "ti", "tu",
    "vos", "yo", "nos", "eso", "esa", "ese", "aca", "acá", "ahi", "ahí", "asi", "así", "pero", "porque",
    "cosa", "algo", "alguna", "algun", "algún", "cada", "todo", "toda"};

bool vacia(std::string_view t) {
  return std::find(kVacias.begin(), kVacias.end(), t) != kVacias.end();
}

bool esUtil(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

bool empiezaCon(std::string_view a, std::string_view b) { return a.substr(0, b.size()) == b; }

}  // namespace

std::string norm(std::string_view texto) {
  std::string plano = modelo::sinAcentos(modelo::minusculas(texto));
  // Runs of anything else (punctuation, letters outside a–z, the bytes of
  // other scripts) become one blank; runs of blanks collapse; ends trimmed.
  std::string r;
  r.reserve(plano.size());
  // A blank is written only when a useful character follows, which collapses runs and trims both
  // ends in one pass.
  bool blancoPendiente = false;
  for (char c : plano) {
    if (esUtil(c)) {
      if (blancoPendiente && !r.empty()) r.push_back(' ');
      blancoPendiente = false;
      r.push_back(c);
    } else {
      blancoPendiente = true;
    }
  }
  return r;
}

std::vector<std::string> toks(std::string_view texto) {
  std::vector<std::string> r;
  std::string n = norm(texto);
  std::size_t i = 0;
  while (i < n.size()) {
    std::size_t fin = n.find(' ', i);
    if (fin == std::string::npos) fin = n.size();
    std::string_view t(n.data() + i, fin - i);
    // Single digits go as well: "en 3 cuotas" leaves just "cuotas". The view points into `n`, so
    // the word is copied out.
    if (t.size() > 1 && !vacia(t)) r.emplace_back(t);
    i = fin + 1;
  }
  return r;
}

Indice indexar(const Base& base) {
  Indice ind;
  ind.base = &base;
  ind.entradas.reserve(base.entradas.size());
  for (const auto& e : base.entradas) {
    EntradaIndice x;
    for (auto& t : toks(e.titulo)) x.bolsa.insert(std::move(t));
    for (const auto& s : e.sinonimos) {
      for (auto& t : toks(s)) x.bolsa.insert(std::move(t));
      std::string n = norm(s);
      // Phrases keep their stop words. A one-word synonym stays in the bag only and can't earn the
      // phrase bonus.
      if (n.find(' ') != std::string::npos) x.frases.push_back(std::move(n));
    }
    for (const auto& b : x.bolsa)
      if (b.size() >= 4) x.palabrasLargas.push_back(b);
    // A fixed order, so a rebuilt index scores alike.
    std::sort(x.palabrasLargas.begin(), x.palabrasLargas.end());
    ind.entradas.push_back(std::move(x));
  }
  return ind;
}

// With the phrase "agregar tarjeta", the question "como agregar tarjeta" scores 6 for the phrase
// and 3 for each of its two words, 12 in all; "como" is a stop word. A word repeated in the
// question scores each time.
double puntuar(const EntradaIndice& e, std::string_view qNorm, const std::vector<std::string>& qToks) {
  double s = 0;
  for (const auto& f : e.frases)
    if (qNorm.find(f) != std::string_view::npos) s += 6;
  for (const auto& t : qToks) {
    if (e.bolsa.contains(t)) {
      s += 3;
      continue;
    }
    if (t.size() < 4) continue;
    for (const auto& b : e.palabrasLargas) {
      // One word must be the whole beginning of the other: "tarjetas" matches "tarjeta", but
      // "tarjetero" does not, although they share six letters.
      if (empiezaCon(t, b) || empiezaCon(b, t)) {
        s += 1.5;
        // A question word earns the prefix score once per entry, however many of its words it
        // resembles.
        break;
      }
    }
  }
  return s;
}

std::vector<Resultado> buscar(const Indice& indice, std::string_view pregunta) {
  std::string qNorm = norm(pregunta);
  auto qToks = toks(qNorm);
  std::vector<Resultado> r;
  for (std::size_t i = 0; i < indice.entradas.size(); ++i) {
    double p = puntuar(indice.entradas[i], qNorm, qToks);
    // An empty question, or one of stop words that forms no phrase, scores 0 everywhere and gives
    // an empty list.
    if (p > 0) r.push_back({i, p});
  }
  std::stable_sort(r.begin(), r.end(), [](const Resultado& a, const Resultado& b) { return a.puntaje > b.puntaje; });
  return r;
}

}  // namespace cofrelia::asistente
