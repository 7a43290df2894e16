#pragma once
// The marks of a chart in its own units (the viewBox), as the page draws
// them one by one: rectangles, paths, lines, circles and texts. A colour is a
// role ("verde", "ambar", "rojo", "azul", "tenue") or a fixed "#RRGGBB"; a
// mark with a hover text is one the page makes focusable. Every number is
// finite (a NaN or an infinity becomes 0) and kept to two decimals.
#include <boost/json.hpp>
#include <string>
#include <string_view>

namespace cofrelia::ui {

namespace json = boost::json;

// Finite, two decimals.
double coord(double x);

class Marcas {
 public:
  json::object& rect(double x, double y, double ancho, double alto, std::string_view color, double opacidad,
                     std::string hover = {});
  // A filled path; `trazo` above 0 draws it as a line of that width instead.
  json::object& camino(std::string d, std::string_view color, double opacidad, double trazo = 0,
                       std::string hover = {}, std::string_view guiones = {});
  json::object& linea(double x1, double y1, double x2, double y2, std::string_view color, double grosor,
                      std::string_view guiones = {});
  json::object& circulo(double cx, double cy, double r, std::string_view color, std::string hover = {});
  // `ancla` "start", "middle" or "end"; `clase` words the page styles
  // ("negrita", "mono", "activo").
  json::object& texto(double x, double y, std::string t, std::string_view color, double tam,
                      std::string_view ancla = "middle", std::string_view clase = {});

  json::array tomar() { return std::move(lista_); }
  const json::array& lista() const { return lista_; }

 private:
  json::object& poner(json::object o);
  json::array lista_;
};

// "M x y L x y …" through the points, two decimals each.
std::string puntoSvg(double x, double y);

}  // namespace cofrelia::ui
