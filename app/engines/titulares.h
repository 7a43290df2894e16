#pragma once
// Household members ("titulares"): an analytic label on movements, debts and
// cards, referenced by name. The list is never empty; its first member is the
// default of new records.
#include <boost/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::motores {

namespace json = boost::json;

// Faint text colour: members that do not exist are drawn with it.
inline constexpr std::string_view COLOR_TENUE = "#8A8F98";

// The member with exactly that name, or null.
const json::object* titularPorNombre(const json::object& datos, std::string_view nombre);
// The member whose name equals this one ignoring case and surrounding
// blanks, or null; `salvoId` is left out of the search.
const json::object* titularMismoNombre(const json::object& datos, std::string_view nombre,
                                       std::string_view salvoId = {});
// That member's colour, or the faint text colour.
std::string colorTitular(const json::object& datos, std::string_view nombre);
// Initials in upper case, whole characters: "?" for a name without words,
// the first two characters of a single word, else the first character of
// each of the first two words ("ñandú" → "ÑA", "Ana López" → "AL").
std::string inicialesTitular(std::string_view nombre);
// Every member name in Spanish order ignoring case and accents.
std::vector<std::string> optTitulares(const json::object& datos);
bool hayVariosMiembros(const json::object& datos);
// The first member's name, or empty text.
std::string primerTitular(const json::object& datos);

struct FormTitular {
  std::string nombre;
  std::string color;
};
// The form state of a member: its name and colour (the first palette colour
// when it has none).
FormTitular hidratarFormTitular(const json::object& titular);

// Member maintenance. Each one tells the user what happened and answers
// whether it changed (and saved) the document.
bool crearTitular(modelo::Aplicacion& app, const FormTitular& form);
bool editarTitular(modelo::Aplicacion& app, std::string_view id, const FormTitular& form);
bool borrarTitular(modelo::Aplicacion& app, std::string_view id);

// Movements and debts that name the member.
int movimientosDeTitular(const json::object& datos, std::string_view nombre);
int deudasDeTitular(const json::object& datos, std::string_view nombre);

}  // namespace cofrelia::motores
