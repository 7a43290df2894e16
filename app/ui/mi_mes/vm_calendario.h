#pragma once
// "Mi mes › Calendario": the active month as weeks from Monday to Sunday,
// every counted movement (installments on their due day, with the
// installment's amount) on its day, "Hoy" and "Día más justo", and what the
// printed page shows of each day (6 movements at most, then "+{n} más").
#include <array>
#include <boost/json.hpp>
#include <string>
#include <vector>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

namespace json = boost::json;

inline constexpr std::array<const char*, 7> kDiasSem{"Lun", "Mar", "Mié", "Jue", "Vie", "Sáb", "Dom"};
// Movements a printed day shows before its "+{n} más" line.
inline constexpr std::size_t kMaxImpresos = 6;

struct CeldaCal {
  int dia = 0;  // 0: an empty cell before the 1st or after the last day
  std::vector<const json::object*> movs;
};
struct MatrizCal {
  int anio = 0, mes = 0;
  std::vector<std::array<CeldaCal, 7>> semanas;
};

// The active month's matrix. A movement is placed on the day of its date
// when that date is a real day of the active month; undated movements and
// dates of another month are left out. Pointers live until the document changes.
MatrizCal calMatriz(const modelo::Aplicacion& app);

// Card payments, balance adjustments and transfers: neither income nor
// expense.
bool movimientoNeutro(const json::object& mov);
// "+$1.500" for an income, "−$1.500" (minus sign) for an expense, "$1.500"
// for a neutral movement: base symbol and the whole base amount, halves
// rounded up.
std::string montoCalTxt(const json::object& datos, const json::object& mov);

// The tab's view model: {mes, titulo, dias, semanas: [[{dia,
// hoy?, justo?, movs: [{concepto, monto, ingreso, tile}], impresos, mas?}]]}.
json::object vistaCalendario(const modelo::Aplicacion& app);

}  // namespace cofrelia::ui
