#pragma once
// The state a new expense or income proposes and keeps in step with its
// date and account until the user picks one: "Pagado"/"Pendiente".
#include <boost/json.hpp>
#include <string_view>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

// The expense and income forms of a new movement: "Pagado" when the date is
// today or earlier, "Pendiente" for a later date, until the user picks the
// other one. A card purchase is always "Pendiente" (its statement pays it).
// An edit keeps the stored state.
void proponerEstado(const modelo::Aplicacion& app, std::string_view formId, bool editando, boost::json::object& st);

}  // namespace cofrelia::ui
