#pragma once
// Savings projects: goals with a date and a budget per line. Before the
// start they say how much to put aside each month (fed into the year
// projection); once started they follow the spending tagged to them. States
// move with the injected clock alone; the spending is summed in one pass per
// revision, keyed by (project, line).
#include <boost/json.hpp>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::motores {

namespace json = boost::json;

inline constexpr std::array<std::string_view, 12> PROY_EMOJIS = {"🎯", "🏖️", "✈️", "🏠", "🚗", "📺",
                                                                 "💍", "🎓", "🎉", "💻", "🛋️", "🏗️"};

// One month later with calendar overflow (2026-01-31 → 2026-03-03; in a
// leap year 03-02); a text that is not a full date comes back unchanged.
std::string fechaMasUnMes(std::string_view fecha);

// "cerrado", "ahorrando" or "encurso" on the date `hoy` ("YYYY-MM-DD").
std::string proyEstado(const json::object& proyecto, std::string_view hoy);
std::string proyEstado(const modelo::Aplicacion& app, const json::object& proyecto);
std::string_view etiquetaEstado(std::string_view estado);
std::string_view ayudaEstado(std::string_view estado);

// Months from this month to the start's month, at least 1 (1 without a full date).
std::int64_t mesesHasta(std::string_view desde, std::string_view hoy);

// Spending tagged to a project (any month and state, incomes left out; a
// purchase in installments counts whole), and to one of its lines.
double gastoProyecto(const modelo::Aplicacion& app, std::string_view nombre);
double gastoProyectoRubro(const modelo::Aplicacion& app, std::string_view nombre, std::string_view rubro);

struct FigurasProyecto {
  std::string estado;
  double total = 0, gastado = 0, cubierto = 0, falta = 0;
  std::int64_t meses = 1;
  double ahorroMensual = 0;  // whole units, rounded up
  int pctCubierto = 0;       // 0..100
};
FigurasProyecto figurasProyecto(const modelo::Aplicacion& app, const json::object& proyecto);

// Projects whose state is not "cerrado", in stored order.
std::vector<const json::object*> proyectosActivos(const modelo::Aplicacion& app);
bool hayProyectosActivos(const modelo::Aplicacion& app);
// "—" and the names of the projects not closed, in Spanish order.
std::vector<std::string> optProyectosActivos(const modelo::Aplicacion& app);
// "—" and the line names of the project with that name, in Spanish order.
std::vector<std::string> optRubrosProyecto(const json::object& datos, std::string_view nombre);

// The saving of the projects still to start after month `mes` ("YYYY-MM"),
// each at its monthly saving computed from today.
double ahorroProyectosParaMes(const modelo::Aplicacion& app, std::string_view mes);

// The project form as typed.
struct FilaRubro {
  std::string nombre, monto;
};
struct FormProyecto {
  std::string emoji, nombre, desde, hasta;
  std::vector<FilaRubro> rubros;
};
// "Total estimado": the sum of the rows' amounts.
double totalEstimado(const FormProyecto& form);
// Creates (empty id) or updates a project, renaming its movements' tag.
// Refuses a form without a name or with an unreadable date.
bool guardarProyecto(modelo::Aplicacion& app, std::string_view id, const FormProyecto& form);
// Asks first; clears the tags of the movements of every project of that name.
bool borrarProyecto(modelo::Aplicacion& app, std::string_view id);
// Asks how much is put aside (amount prompt) and replaces `ahorrado`.
bool registrarAhorro(modelo::Aplicacion& app, std::string_view id);

const json::object* proyectoPorId(const json::object& datos, std::string_view id);

}  // namespace cofrelia::motores
