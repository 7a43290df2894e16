#pragma once
// Values a new movement's form proposes and keeps in step with the other
// fields until the user overrides them: the chosen currency's stored rate,
// and "Pagado"/"Pendiente" from the date for a cash or bank account.
#include <boost/json.hpp>
#include <string_view>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

// A foreign currency chosen: its stored rate goes into an empty "tc" (or
// replaces the one proposed for the previous currency); a typed rate stays.
// Without a stored rate the field is left as it is.
void proponerCotizacion(const modelo::Aplicacion& app, boost::json::object& st);

// The expense and income forms of a new movement: "Pagado" when the date is
// today or earlier, "Pendiente" for a later date, until the user picks the
// other one. A card purchase is always "Pendiente" (its statement pays it).
// An edit keeps the stored state.
void proponerEstado(const modelo::Aplicacion& app, std::string_view formId, bool editando, boost::json::object& st);

}  // namespace cofrelia::ui
