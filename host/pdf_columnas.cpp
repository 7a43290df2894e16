/*
 * Turns the loose characters of a page into lines of text whose blanks mirror the gaps on paper.
 * Unusable boxes are dropped first, then the median width and height of the rest set the scale for
 * the whole page. The height decides which characters share a line, and the width how many blanks
 * a gap is worth.
 */
#include "host/pdf_columnas.h"

#include <algorithm>
#include <cmath>

#include "host/pdf_texto.h"

namespace cofrelia::host {

namespace {

constexpr std::size_t kMaxBlancos = 200;

// Takes a copy because nth_element reorders it. With an even count the upper middle value is the
// answer: 4 and 6 give 6.
double mediana(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

double centroY(const CaracterPdf& c) { return (c.y0 + c.y1) / 2; }

// Characters grouped by baseline: a character joins the line whose centre
// lies within half a character's height of its own.
std::vector<std::vector<CaracterPdf>> agruparEnLineas(std::vector<CaracterPdf> cs, double alto) {
  std::sort(cs.begin(), cs.end(), [](const CaracterPdf& a, const CaracterPdf& b) { return centroY(a) < centroY(b); });
  std::vector<std::vector<CaracterPdf>> lineas;
  // Stays at the line's first character, so small drifts cannot chain rows together: with alto 10,
  // centres 100, 104 and 108 give one line with the first two and another with the third.
  double centro = 0;
  for (auto& c : cs) {
    if (lineas.empty() || centroY(c) - centro > alto / 2) {
      lineas.emplace_back();
      centro = centroY(c);
    }
    lineas.back().push_back(std::move(c));
  }
  for (auto& l : lineas)
    std::stable_sort(l.begin(), l.end(), [](const CaracterPdf& a, const CaracterPdf& b) { return a.x0 < b.x0; });
  return lineas;
}

// With ancho 6, a gap of 1 gives no blank, 2 gives one, 9 gives two and 30 gives five. Overlaps
// are negative and give none.
std::size_t blancosPara(double espacio, double ancho) {
  if (espacio < ancho / 4) return 0;
  auto n = static_cast<std::size_t>(std::lround(espacio / ancho));
  if (espacio >= ancho * 1.5) n = std::max<std::size_t>(n, 2);
  return std::clamp<std::size_t>(n, 1, kMaxBlancos);
}

}  // namespace

std::string lineasConColumnas(std::vector<CaracterPdf> caracteres) {
  std::erase_if(caracteres, [](const CaracterPdf& c) {
    // The negated comparisons also drop NaN coordinates, which would break the ordering the sorts
    // need.
    return textoEnBlanco(c.texto) || !(c.x1 >= c.x0) || !(c.y1 >= c.y0) || !std::isfinite(c.x0) || !std::isfinite(c.y0);
  });
  if (caracteres.empty()) return {};
  std::vector<double> anchos, altos;
  double margen = caracteres.front().x0;
  for (const auto& c : caracteres) {
    anchos.push_back(c.x1 - c.x0);
    altos.push_back(c.y1 - c.y0);
    margen = std::min(margen, c.x0);
  }
  // The floors keep zero-width or zero-height boxes from making the scale zero, by which
  // blancosPara divides.
  const double ancho = std::max(mediana(anchos), 0.5);
  const double alto = std::max(mediana(altos), 1.0);
  std::string salida;
  for (const auto& linea : agruparEnLineas(std::move(caracteres), alto)) {
    // Each line starts from the page's leftmost edge, so indentation survives as leading blanks.
    double fin = margen;
    for (const auto& c : linea) {
      salida.append(blancosPara(c.x0 - fin, ancho), ' ');
      salida += c.texto;
      // A box may end inside an earlier, wider one; the maximum keeps the covered part from
      // counting as a gap.
      fin = std::max(fin, c.x1);
    }
    salida += '\n';
  }
  return salida;
}

}  // namespace cofrelia::host
