/*
 * Builds a text as a list of paragraphs made of runs, then flattens it to plain text or JSON.
 * Calls chain and always append at the end, so their order is the reading order: parrafo() and
 * item() open a block, and t(), b() and c() add runs to the newest one.
 */
#include "app/model/texto_rico.h"

namespace cofrelia::modelo {

TextoRico::TextoRico(const std::string& plano) {
  std::size_t desde = 0;
  // The <= lets an empty text, or one ending in a blank line, still yield a last empty paragraph.
  // For "a\n\nb" the cut is at 1, "a" is added, the search resumes at 3 and "b" ends the loop.
  while (desde <= plano.size()) {
    std::size_t corte = plano.find("\n\n", desde);
    std::string trozo = plano.substr(desde, corte == std::string::npos ? std::string::npos : corte - desde);
    parrafo().t(trozo);
    if (corte == std::string::npos) break;
    desde = corte + 2;
  }
}

Parrafo& TextoRico::actual() {
  // Opens a paragraph on demand, so a run may be added to a default-constructed text.
  if (parrafos_.empty()) parrafos_.emplace_back();
  return parrafos_.back();
}

TextoRico& TextoRico::parrafo() {
  parrafos_.emplace_back();
  return *this;
}

TextoRico& TextoRico::item() {
  parrafos_.emplace_back();
  parrafos_.back().vineta = true;
  return *this;
}

TextoRico& TextoRico::t(const std::string& texto) {
  // An empty run is dropped and opens no paragraph.
  if (!texto.empty()) actual().tramos.push_back({texto, false});
  return *this;
}

TextoRico& TextoRico::b(const std::string& texto) {
  if (!texto.empty()) actual().tramos.push_back({texto, true});
  return *this;
}

TextoRico& TextoRico::c(const std::string& texto) {
  if (!texto.empty()) actual().tramos.push_back({texto, false, true});
  return *this;
}

std::string TextoRico::plano() const {
  std::string r;
  for (std::size_t i = 0; i < parrafos_.size(); ++i) {
    const auto& p = parrafos_[i];
    // Only two adjacent items are joined by a single newline; an item next to a paragraph gets a
    // blank line.
    if (i > 0) r += (p.vineta && parrafos_[i - 1].vineta) ? "\n" : "\n\n";
    if (p.vineta) r += "• ";
    for (const auto& tr : p.tramos) r += tr.texto;
  }
  return r;
}

boost::json::value TextoRico::aJson() const {
  boost::json::array ps;
  for (const auto& p : parrafos_) {
    boost::json::array ts;
    for (const auto& tr : p.tramos) {
      boost::json::object o;
      o["t"] = tr.texto;
      // Flags are written only when true, so readers must take a missing key as false.
      if (tr.negrita) o["b"] = true;
      if (tr.codigo) o["c"] = true;
      ts.push_back(std::move(o));
    }
    boost::json::object po;
    po["tramos"] = std::move(ts);
    if (p.vineta) po["vineta"] = true;
    ps.push_back(std::move(po));
  }
  return ps;
}

}  // namespace cofrelia::modelo
