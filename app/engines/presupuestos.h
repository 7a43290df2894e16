#pragma once
// Monthly budgets per category (whole, or split per subcategory), the
// spending they are measured against, the budget dialog's buffer with its
// suggestion and saving, and the month outlook: the month status, the
// budget block, the fixed items of the month and the end-of-month projection.
#include <boost/json.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::motores {

namespace json = boost::json;

// ---------- Lookups ----------
// A category's budget in a month: the sum of its sub-budgets of subcategories
// it still has (of all of them when none is current), else `monto`; 0 when
// there is no entry or the id is empty.
double presupuestoDeCategoria(const json::object& datos, std::string_view mes, std::string_view catId);
double presupuestoDeCategoria(const modelo::Aplicacion& app, std::string_view catId);
double presupuestoDeSub(const modelo::Aplicacion& app, std::string_view catId, std::string_view sub);
// The sub-budget of `sub` in month `mes`; 0 when the category is budgeted as
// a whole there, or not at all.
double presupuestoDeSub(const json::object& datos, std::string_view mes, std::string_view catId, std::string_view sub);
// The active month's sub-budget map of the category; null when budgeted as a
// whole or not at all.
const json::object* subPresupuestosDeCategoria(const modelo::Aplicacion& app, std::string_view catId);

// Categories that take a budget: all but "Sin asignar" and special ones, in
// stored order.
std::vector<const json::object*> categoriasPresupuestables(const json::object& datos);

// ---------- Spending ----------
// What a category spent in the month: its imputed "Gasto" movements (the
// installment falling due, not the purchase), balance adjustments left out.
// One helper for the budget block, the expense notice's remark and the
// end-of-month projection.
std::unordered_map<std::string, double> gastoPorCategoriaMes(const modelo::Aplicacion& app, const std::string& mes);
double gastoCategoriaMes(const modelo::Aplicacion& app, std::string_view categoria);

// " · Comida: te quedan $20.000 este mes", " · Comida: te pasaste por $5.000",
// or empty when the category has no budget in the active month.
std::string observacionPresupuesto(const modelo::Aplicacion& app, std::string_view categoria);

// ---------- The dialog's buffer ----------
// The page holds the buffer while the dialog is open: category id →
// {monto: text, porSub: flag, subs: {subcategory: text}}.
json::object bufferPresupuestos(const modelo::Aplicacion& app);
// Suggested whole budgets from the three calendar months before the active
// one: category name → total ÷ months that had expenses (stored movements,
// so a purchase in installments counts whole in its month).
std::map<std::string, double> sugerenciasPresupuesto(const modelo::Aplicacion& app);
// The buffer with the suggestions applied; untouched categories keep theirs.
json::object sugerirPresupuestos(const modelo::Aplicacion& app, json::object buffer);
// The sum of a split category's current sub-budgets in the buffer.
double sumaSubsBuffer(const json::object& categoria, const json::object& entrada);
// A field of the dialog: the category id and, for a sub-budget, its subcategory.
struct CampoPresupuesto {
  std::string id, sub;
};
// Stores the buffer into the active month, saves and tells "✓ 2 presupuestos
// guardados". The number of entries stored; -1 when an amount is over the
// shared bound: told, `fuera` names its field, nothing stored.
int guardarPresupuestos(modelo::Aplicacion& app, const json::object& buffer, CampoPresupuesto* fuera = nullptr);

// ---------- The month outlook ----------
struct DatosMesCaja {
  double entro = 0, pagadoGastos = 0, pagadoTarjeta = 0, pagado = 0, pendiente = 0;
  double tarjetas = 0;
  std::map<std::string, double> tarjetasExt;  // foreign remaining per currency label
  double sinFact = 0, cuotaDeudas = 0, exigible = 0, caja = 0, posicion = 0;
};
DatosMesCaja _datosMesCaja(const modelo::Aplicacion& app);

struct FilaPresupuesto {
  const json::object* categoria = nullptr;
  double presupuesto = 0, gastado = 0;
  int pct = 0;  // 999 with spending and no budget
  std::string color;
};
struct BloquePresupuestos {
  bool vacio = true;  // no budget above 0 this month
  std::vector<FilaPresupuesto> filas;  // highest percentage first
  double presupuestado = 0, gastado = 0;
  int pct = 0;
  std::string color;
};
BloquePresupuestos bloquePresupuestos(const modelo::Aplicacion& app);
// Terracotta above 95, amber from 70, green below.
std::string colorPresupuesto(int pct);

struct FilaFijoMes {
  const json::object* mov = nullptr;
  bool cumplido = false;  // paid, or dated today or earlier
};
// The stored movements of the active month that are recurring or belong to a
// chain, by date.
std::vector<FilaFijoMes> fijosDelMes(const modelo::Aplicacion& app);

// The end of the month: "Después de pagar todo" (the month status's
// `posicion`, the same pending expenses, statements and debts), plus the
// incomes still to come in, minus what the budgets still allow to spend.
// With nothing to come in and no budget left, it equals `posicion`.
struct ProyeccionFinMes {
  bool aplica = false;  // only for the current real month
  double saldo = 0, ingresosPendientes = 0, gastosPendientes = 0, tarjetas = 0, deudas = 0, presupuestoRestante = 0,
         proyeccion = 0;
};
ProyeccionFinMes proyeccionFinDeMes(const modelo::Aplicacion& app);

}  // namespace cofrelia::motores
