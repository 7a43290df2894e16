#pragma once
// The year projection: for each coming month, the fixed expenses and income
// of the recurring chains, the card installments and the debt installments,
// and what is left; the committed-share chip, the savings to put aside, the
// banner of debts owed whole, the "Lo que viene" insight and the refinancing
// simulator. Pure functions of the document, the clock and the reference
// month; the projection is memoised per (revision, month, N).
#include <boost/json.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/engines/tarjeta_cuotas.h"
#include "app/model/texto_rico.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::motores {

namespace json = boost::json;

// Colours of the foreign-currency fixed-expense layers, cycling after the sixth.
inline constexpr std::string_view COLORES_MON_EXT[6] = {"#3F7A68", "#B56B7A", "#C0743A",
                                                         "#4E8C97", "#9C6BA8", "#8C7A3F"};

struct MesProyeccionAnual {
  int anio = 0, mes = 0;  // mes 0..11
  double fijo = 0, fijoPesos = 0, fijoTC = 0;
  std::map<std::string, double> fijosPorMonExt;  // code order
  double cuotas = 0;
  std::vector<ItemProyeccion> cuotasItems;
  double deudas = 0;
  double gasto = 0, ingreso = 0, margen = 0;
};
using ProyeccionAnual = std::shared_ptr<const std::vector<MesProyeccionAnual>>;

// N months from the reference month, shared while the document, the active
// month and N stay the same.
ProyeccionAnual proyeccionAnual(const modelo::Aplicacion& app, int n);
// Computed afresh.
std::vector<MesProyeccionAnual> calcularProyeccionAnual(const modelo::Aplicacion& app, int n);

// A whole figure rounded half up after dropping binary noise below a
// millionth (57 % of 600.000 is 342.000, 59,4999… is 59,5).
double enteroCorregido(double x);

struct FijoExt {
  std::string cod;
  double monto = 0;
  std::string_view color;
};
// The month's foreign currencies with fixed expenses above 0, in code order.
std::vector<FijoExt> listaFijosExt(const MesProyeccionAnual& mes);

inline constexpr std::string_view AYUDA_CHIP =
    "Qué parte de tu ingreso fijo ya está comprometida cada mes en gastos fijos, cuotas y deudas. Cuanto más bajo, "
    "más margen te queda para ahorrar o un imprevisto.";
struct ChipComprometido {
  int pct = 0;
  std::string nivel;  // "ok", "warn", "alert"
  std::string texto;
};
// From the first projected month; nothing without income.
std::optional<ChipComprometido> chipComprometido(const std::vector<MesProyeccionAnual>& proy);

// The slider's box: the share of the free margin (after debts) over the
// projected months, per year and per month. `pct` is the slider, 0..100.
struct AhorroAnual {
  double anio = 0, porMes = 0;
};
AhorroAnual ahorroAnual(const std::vector<MesProyeccionAnual>& proy, int pct);

// One chart month's saving: from the free operating margin (after the
// projects' saving, counted up to that margin), or, in a month in deficit,
// what would come out of pocket.
struct AhorroMes {
  enum class Tipo { nada, margen, deficit } tipo = Tipo::nada;
  double monto = 0;
  double proyectos = 0;  // the projects' saving drawn beneath it
  std::string ayuda;
};
AhorroMes ahorroDelMes(const MesProyeccionAnual& mes, int pct, double ahorroProyectos);

// "Deuda exigible" / "Deuda sin plan" over the debts owed whole.
struct BannerDeuda {
  std::string titulo;
  double monto = 0;
  std::string ayuda;
};
std::optional<BannerDeuda> bannerDeudaExigible(const json::object& datos, std::int64_t ref);

// The "Lo que viene" line under the year chart.
modelo::TextoRico insightAnual(const json::object& datos, std::int64_t ref, const std::vector<MesProyeccionAnual>& proy);
// Whether any projected month has spending or income.
bool hayAlgoParaProyectar(const std::vector<MesProyeccionAnual>& proy);

// The refinancing simulator.
// The card's imputed movements of the active month that are neither incomes
// nor card payments.
double saldoTarjetaMes(const modelo::Aplicacion& app, std::string_view tarjeta);
struct PlanRefinanciacion {
  int n = 1;
  double cuota = 0, total = 0, extra = 0;  // whole units
  int pct = 0;                             // extra over the debt
  std::string nivel;                       // "ok", "warn", "danger"
};
struct Simulacion {
  bool vacia = true;  // no amount above 0
  std::vector<PlanRefinanciacion> planes;  // 1, 3, 6, 12
  modelo::TextoRico insight;
};
// D and the monthly rate as typed (a comma accepted; not a number is 0).
Simulacion simularRefinanciacion(const json::object& datos, std::string_view monto, std::string_view tasa);

}  // namespace cofrelia::motores
