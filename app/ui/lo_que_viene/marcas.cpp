/*
 * Collects the marks of a chart as JSON objects in drawing order. Each method builds one object
 * whose "t" names its kind, passes its numbers through coord, leaves out optional keys that are
 * empty, and hands it to poner, which appends it.
 */
#include "app/ui/lo_que_viene/marcas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cofrelia::ui {

// For example 12.345678 becomes 12.35, and -0.001 rounds to negative zero, which the last line
// turns into plain 0.
double coord(double x) {
  if (!std::isfinite(x)) return 0;
  const double r = std::round(x * 100) / 100;
  return r == 0 ? 0 : r;  // never "-0"
}

// Going through coord first keeps "-0.00" out of the path text: (1.234, -0.001) gives "1.23 0.00".
std::string puntoSvg(double x, double y) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f %.2f", coord(x), coord(y));
  return buf;
}

// The reference points into the list, so a caller may add keys to the mark just made, but only
// before the next mark: appending can move the elements.
json::object& Marcas::poner(json::object o) {
  lista_.push_back(std::move(o));
  return lista_.back().get_object();
}

// A negative width or height becomes 0, so the mark is still listed but has no extent.
json::object& Marcas::rect(double x, double y, double ancho, double alto, std::string_view color, double opacidad,
                           std::string hover) {
  json::object o{{"t", "rect"}, {"x", coord(x)},           {"y", coord(y)},
                 {"w", coord(std::max(0.0, ancho))},       {"h", coord(std::max(0.0, alto))},
                 {"color", color},                         {"op", coord(opacidad)}};
  if (!hover.empty()) o["hover"] = std::move(hover);
  return poner(std::move(o));
}

// The "trazo" key exists only for a positive width; its absence is what marks the path as filled.
json::object& Marcas::camino(std::string d, std::string_view color, double opacidad, double trazo,
                             std::string hover, std::string_view guiones) {
  json::object o{{"t", "path"}, {"d", std::move(d)}, {"color", color}, {"op", coord(opacidad)}};
  if (trazo > 0) o["trazo"] = coord(trazo);
  if (!guiones.empty()) o["guiones"] = guiones;
  if (!hover.empty()) o["hover"] = std::move(hover);
  return poner(std::move(o));
}

json::object& Marcas::linea(double x1, double y1, double x2, double y2, std::string_view color, double grosor,
                            std::string_view guiones) {
  json::object o{{"t", "line"}, {"x1", coord(x1)}, {"y1", coord(y1)}, {"x2", coord(x2)},
                 {"y2", coord(y2)}, {"color", color}, {"grosor", coord(grosor)}};
  if (!guiones.empty()) o["guiones"] = guiones;
  return poner(std::move(o));
}

json::object& Marcas::circulo(double cx, double cy, double r, std::string_view color, std::string hover) {
  json::object o{{"t", "circle"}, {"cx", coord(cx)}, {"cy", coord(cy)}, {"r", coord(r)}, {"color", color}};
  if (!hover.empty()) o["hover"] = std::move(hover);
  return poner(std::move(o));
}

json::object& Marcas::texto(double x, double y, std::string t, std::string_view color, double tam,
                            std::string_view ancla, std::string_view clase) {
  json::object o{{"t", "text"}, {"x", coord(x)},   {"y", coord(y)},     {"texto", std::move(t)},
                 {"color", color}, {"tam", coord(tam)}, {"ancla", ancla}};
  if (!clase.empty()) o["clase"] = clase;
  return poner(std::move(o));
}

}  // namespace cofrelia::ui
