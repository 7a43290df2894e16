#pragma once
// An account's current balance: the declared one, or for accounts that never
// declared one the legacy balance computed from the opening text and the
// movements dated up to today.
#include <boost/json.hpp>
#include <string_view>

#include "app/model/reloj.h"

namespace cofrelia::modelo {

namespace json = boost::json;

// `hoy` is "YYYY-MM-DD": movements dated later do not count yet.
double saldoActualCuenta(const json::object& appData, const json::object& cuenta, std::string_view hoy);
double saldoActualCuenta(const json::object& appData, const json::object& cuenta, const Reloj& reloj);

}  // namespace cofrelia::modelo
