#pragma once
// Realistic household documents for the benchmarks: accounts in two
// currencies, two cards with their statements and payments, purchases in
// installments, fixed chains, incomes, foreign purchases, budgets with
// sub-budgets, debts, projects, banks with templates, learned rules.
#include <boost/json.hpp>

namespace cofrelia::generador {

namespace json = boost::json;

// `anios` years of data ending in June 2026 (the active month), about
// `movimientos` stored movements, the same document for the same `semilla`.
json::object generarDocumento(int anios, int movimientos, unsigned semilla);

// Adds to such a document a dollar purchase a month from "Banco Nación" to
// "Cuenta dólares" (a sale now and then), a quarterly deposit into the
// savings account, and the dollar's and euro's rate history, one point a
// month: what a household that moves money between its accounts keeps.
void agregarTransferencias(json::object& documento, int anios, unsigned semilla);

}  // namespace cofrelia::generador
