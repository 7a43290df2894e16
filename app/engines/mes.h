#pragma once
// The month model: which movements and which amounts count in a month, and
// the month's totals. Card payments and declared-balance adjustments never
// count as consumption or income.
#include <boost/json.hpp>
#include <string>
#include <vector>

#include "app/engines/cache_mes.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::motores {

namespace json = boost::json;

// The stored movements whose `mes` is `mes`, in stored order, unspread.
std::vector<const json::object*> movsDelMes(const json::object& datos, const std::string& mes);
// The same from the application's index of stored records (no walk over
// every stored movement).
std::vector<const json::object*> movsDelMes(const modelo::Aplicacion& app, const std::string& mes);

// The month as counted: single movements of the month plus the installment
// copies that fall due in it (a purchase's total is never listed). Shared
// through the application's month cache.
ListaImputada movsImputadosDelMes(const modelo::Aplicacion& app, const std::string& mes);
// The same list of the active month.
ListaImputada movsImputadosDelMes(const modelo::Aplicacion& app);
// Computed afresh, without the cache.
MesImputado calcularImputadosDelMes(const modelo::Aplicacion& app, const std::string& mes);

// A declared-balance adjustment (neither income nor expense of its month).
bool esAjusteSaldo(const json::object& mov);

struct TotalesMes {
  double entro = 0;      // incomes
  double salio = 0;      // expenses, paid and pending
  double resultado = 0;  // entro − salio
  double pendiente = 0;  // expenses not yet paid
  int nIng = 0, nGas = 0, nPend = 0;
};
// Totals of a month (default: the active month).
TotalesMes calcularTotalesMes(const modelo::Aplicacion& app);
TotalesMes calcularTotalesMes(const modelo::Aplicacion& app, const std::string& mes);

// The list as JSON records (copies of the stored ones), for the page.
json::array aJson(const MesImputado& lista);
json::object aJson(const TotalesMes& t);

}  // namespace cofrelia::motores
