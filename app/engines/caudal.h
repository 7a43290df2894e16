#pragma once
// The day-by-day cash flow of the active month: the month's accumulated
// result from zero on the 1st, not an account balance. Installments fall on
// their due dates; card payments and balance adjustments count nothing.
#include <string>
#include <vector>

#include "app/model/texto_rico.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::motores {

struct DiaCaudal {
  int dia = 0;
  double delta = 0, balance = 0;
};
struct Caudal {
  std::vector<DiaCaudal> dias;
  int nDias = 31;
  double minBalance = 0;
  int minDia = 1;  // first day the minimum is reached
  double balanceFinal = 0;
  double maxBalance = 0;  // never below 0
};
Caudal calcularCaudal(const modelo::Aplicacion& app);

// "El pulso del mes".
modelo::TextoRico pulsoDelMes(const modelo::Aplicacion& app, const Caudal& c);

}  // namespace cofrelia::motores
