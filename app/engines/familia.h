#pragma once
// How a month's incomes, expenses and debt installments split among the
// household members.
#include <boost/json.hpp>
#include <string>
#include <vector>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::motores {

struct FilaFamilia {
  std::string titular;
  std::string color;
  double ingreso = 0;
  double egreso = 0;
  double deuda = 0;
};

// One row per member in catalogue order, plus a row (first, in the faint
// colour) for each name no member has. Installments count in their month;
// card payments and declared-balance adjustments count for nobody; a debt
// adds its installment in the months of its plan unless it is settled.
std::vector<FilaFamilia> resumenFamiliaMes(const modelo::Aplicacion& app, const std::string& mes);
std::vector<FilaFamilia> resumenFamiliaMes(const modelo::Aplicacion& app);

}  // namespace cofrelia::motores
