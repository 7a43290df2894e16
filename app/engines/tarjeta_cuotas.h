#pragma once
// Purchases still running in installments, their projection over the coming
// months, the texts that explain them, the purchase form's hint, and a
// card's consumptions not yet billed by any statement.
#include <boost/json.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/engines/tarjeta_ciclo.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::motores {

namespace json = boost::json;

// Spanish month names in lower case, as the projection texts use them.
inline constexpr std::string_view MESES_PROY[12] = {"enero", "febrero", "marzo", "abril", "mayo", "junio",
                                                     "julio", "agosto", "septiembre", "octubre", "noviembre",
                                                     "diciembre"};

// Due of installment k through the whole chain: the card's cycle, else the
// month model (the movement's month + k − 1, no day). Nothing when the
// movement's month is not a month key.
std::optional<Vencimiento> vencCuotaConFallback(const modelo::Aplicacion& app, const json::object& mov, int k);

struct CuotaActiva {
  const json::object* mov = nullptr;
  const json::object* tarjeta = nullptr;
  int n = 0;
  double porCuota = 0;  // installment 1 (the last one absorbs the rounding)
  std::optional<Vencimiento> v1, vN;
};
// Expenses in installments whose last installment is due in the reference
// month (the active month, else the current one) or later, or cannot be dated.
std::vector<CuotaActiva> cuotasActivas(const modelo::Aplicacion& app);
// How many there are, read from the month index (no installment dated again).
std::size_t contarCuotasActivas(const modelo::Aplicacion& app);
// The same purchases, in stored order, with the months of their first and
// last installments read from the month index instead of dated again (the
// day is left out).
std::vector<CuotaActiva> cuotasActivasDelIndice(const modelo::Aplicacion& app);

struct ItemProyeccion {
  std::string concepto;
  double monto = 0;
  std::string cuota;  // "k/n"
};
struct MesProyeccion {
  int anio = 0, mes = 0;  // mes 0..11
  double total = 0;
  std::vector<ItemProyeccion> items;
};
// `meses` slots from the reference month on, with every installment of the
// active purchases that falls in them.
std::vector<MesProyeccion> proyeccionCuotas(const modelo::Aplicacion& app, int meses);
std::vector<MesProyeccion> proyeccionCuotas(const modelo::Aplicacion& app, const std::vector<CuotaActiva>& activas,
                                            int meses);

std::string textoInsightCuotas(const json::object& datos, const std::vector<CuotaActiva>& activas,
                               const std::vector<MesProyeccion>& proyeccion);

// The purchase form's hint (`tipo`, `cuenta`, `fecha`, `cuotas`, `monto`,
// optionally `moneda`), or empty text.
std::string textoProyeccionConsumo(const modelo::Aplicacion& app, const json::object& form);

// What the card's next statement will bill: the active month's unpaid
// consumptions of the card (installments included) and earlier months'
// single ones, leaving out what the latest statement closing already billed.
// Copies, the active month's first.
json::array consumosSinFacturar(const modelo::Aplicacion& app, std::string_view nombreTarjeta);
// The base amounts of every card's unbilled consumptions not entered in a
// foreign currency, summed in one walk of the movements.
double sinFacturarEnBase(const modelo::Aplicacion& app);

// One card's unbilled consumptions summed: a foreign one counts once, in its
// currency's sum (`ext`, by code), never also in `base`.
struct SinFacturarTarjeta {
  double base = 0;
  std::map<std::string, double, std::less<>> ext;
  int cantidad = 0;
};
// Every card's sums, by card name, in one walk of the movements.
std::map<std::string, SinFacturarTarjeta, std::less<>> sinFacturarPorTarjeta(const modelo::Aplicacion& app);

}  // namespace cofrelia::motores
