#pragma once
// The money rule applied to the whole document: base-currency amounts whole,
// foreign amounts two decimals, rates six decimals, halves upward. Runs at
// every save and once at load; running it twice changes nothing.
#include <boost/json.hpp>
#include <vector>

namespace cofrelia::modelo {

namespace json = boost::json;

// Rounds every amount field in place and re-derives each statement's
// `estado`. A value that is not a number becomes 0 first. True when
// anything changed.
bool normalizarMontosApp(json::object& appData);
// The same rule for the movements at `posiciones` only (the ones a change
// touched since the last save). True when anything changed.
bool normalizarMontosMovimientos(json::object& appData, const std::vector<std::size_t>& posiciones);
// One movement alone, and everything but the movements: the load rounds each
// movement in the same walk as its repairs.
bool normalizarMontosMovimiento(json::object& movimiento);
bool normalizarMontosSalvoMovimientos(json::object& appData);

}  // namespace cofrelia::modelo
