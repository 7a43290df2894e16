#pragma once
// The one-time screen that introduces declared balances to a household whose
// document was migrated from computed balances.
#include <boost/json.hpp>

namespace cofrelia::modelo {

namespace json = boost::json;

// True when the document was migrated (`migradoDeMicroAt`), still holds
// movements, and the screen was never confirmed.
bool detectarMigracionMacro(const json::object& appData);

}  // namespace cofrelia::modelo
