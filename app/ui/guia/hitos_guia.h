#pragma once
// The start guide's six milestones, recomputed from the document every time
// (nothing of them is stored but the two answers of the branching ones), and
// the live figures milestones 3 and 4 show once reached. Pure functions of
// the document; the application's overloads read only the recurring
// movements, through the stored-records index.
#include <array>
#include <boost/json.hpp>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

namespace json = boost::json;

inline constexpr int TOTAL_HITOS = 6;

// Whether milestone n (1 to 6) is reached; false for any other n.
bool guiaEstadoHito(const json::object& datos, int n);

// Start-guide progress: milestones reached out of six.
struct ProgresoGuia {
  int hecho = 0;
  int total = TOTAL_HITOS;
};
ProgresoGuia guiaProgreso(const json::object& datos);
ProgresoGuia guiaProgreso(const modelo::Aplicacion& app);

// The fixed items as the year projection counts them (one per chain, at its
// latest amount, cancelled chains left out), added per kind, in base units.
struct FijosGuia {
  double ingresos = 0;
  double gastos = 0;
};

// Everything the start guide shows of the data: each milestone and the figures.
struct EstadoGuia {
  std::array<bool, TOTAL_HITOS> hitos{};
  FijosGuia fijos;
  ProgresoGuia progreso() const;
};
EstadoGuia estadoGuia(const json::object& datos);
EstadoGuia estadoGuia(const modelo::Aplicacion& app);

}  // namespace cofrelia::ui
