#pragma once
// The default document of a fresh installation and the seed catalogues it
// starts with (also used by the load repair to refill missing catalogues).
#include <array>
#include <boost/json.hpp>
#include <string_view>

#include "app/model/reloj.h"

namespace cofrelia::modelo {

namespace json = boost::json;

// Member colours in order; new members take the first one not in use.
inline constexpr std::array<std::string_view, 8> PALETA_TITULARES = {
    "#5C77A8", "#C77C5C", "#5CC4A0", "#A85C9E", "#C4A85C", "#7C5CC4", "#5CA8C4", "#C45C77"};

// Each call builds fresh records: callers may change them freely.
json::array semillaCategorias();   // the eight seed categories
json::array semillaCuentas();      // the cash account "Efectivo"
json::array semillaTitulares();    // the single member "Yo"
json::array semillaMonedas();      // none: the first-run guide asks

// A new default document; `mesActivo` is the current real month.
json::object appPorDefecto(const Reloj& reloj);

}  // namespace cofrelia::modelo
