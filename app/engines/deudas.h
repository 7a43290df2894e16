#pragma once
// Debts and loans: which are planned (a term and a first month), which are
// owed as a whole, what each still owes, and their maintenance. Every figure
// is a pure function of the document and a reference month index; month
// indexes are 64-bit and no figure loops over a term, so a stored term of a
// billion months answers at once.
#include <boost/json.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::motores {

namespace json = boost::json;

// The reference month of every debt figure: the active month, else the
// current real month.
std::int64_t mesReferenciaDeudas(const modelo::Aplicacion& app);

// The plan of a debt: its first month index and its term, when `plazoMeses`
// is above 0 and `inicio` gives a valid month ("2026-13-01", "abcd-ef-01"
// or empty give none).
struct PlanDeuda {
  std::int64_t inicio = 0;
  std::int64_t plazo = 0;
  std::int64_t fin() const { return inicio + plazo - 1; }  // last installment's month index
};
std::optional<PlanDeuda> planDeuda(const json::object& deuda);
// The stored term as a whole number (0 when missing, not a number or below 1).
std::int64_t plazoDeuda(const json::object& deuda);
bool deudaSaldada(const json::object& deuda);

// A planned debt not settled whose term ended before the reference month.
bool deudaPlazoVencido(const json::object& deuda, std::int64_t ref);

struct ItemDeuda {
  std::string nombre;
  double monto = 0;
};
struct SlotDeuda {
  int anio = 0, mes = 0;  // mes 0..11
  double total = 0;
  std::vector<ItemDeuda> items;
};
// N slots from the reference month with the installments of every planned,
// unsettled debt that fall in them (overdue ones add nothing).
std::vector<SlotDeuda> proyeccionDeudas(const json::object& datos, std::int64_t ref, int n);

// Remaining installments × installment of every planned debt, plus the
// capital of those without a plan or overdue; settled ones count nothing.
double deudaTotalRestante(const json::object& datos, std::int64_t ref);
// Capital of the unsettled debts without a term.
double deudaCapitalSinPlan(const json::object& datos);
// "Febrero 2027" for the latest last installment of the unsettled planned
// debts; empty when there is none.
std::string mesUltimaCuotaDeuda(const json::object& datos);
// "Febrero 2027" of a month index of any size.
std::string fmtMesIndice(std::int64_t indice);

// The figures the debts tab shows of one debt.
struct FigurasDeuda {
  bool conPlan = false, saldada = false, vencida = false;
  std::int64_t pagadas = 0, restantes = 0, mesFin = 0;
  int progreso = 0;             // 0..100 (99 overdue, 100 settled)
  double restante = 0;          // still owed
  std::optional<double> interes;  // total interest, when the installments exceed the capital
  // Capital repaid by French amortisation (capital, installment and TEA above
  // 0, at least one installment paid, a finite result).
  std::optional<double> amortizado;
  std::optional<int> pctAmortizado;
};
FigurasDeuda figurasDeuda(const json::object& deuda, std::int64_t ref);

// Debts owed as a whole (no term, or overdue) with a capital above 0.
struct DeudaExigible {
  const json::object* deuda = nullptr;
  bool vencida = false;
};
std::vector<DeudaExigible> deudasExigibles(const json::object& datos, std::int64_t ref);
// Their capital.
double deudaExigibleTotal(const json::object& datos, std::int64_t ref);

// Capital-weighted average TEA of the debts with a TEA and a capital above 0
// (settled ones included); nothing when there are none or it is not finite.
std::optional<double> teaPromedio(const json::object& datos);

// A typed rate: "%" dropped, comma as decimal point; a finite number above 0,
// else nothing.
std::optional<double> parseTea(std::string_view texto);

// The French system's fixed installment of D in n payments at monthly rate i:
// D when n ≤ 1, D ÷ n when i ≤ 0 or the rate is too small to matter.
double cuotaFija(double d, double i, double n);

// The longest term a form takes: fifty years of monthly installments.
constexpr int PLAZO_MAXIMO = 600;
constexpr const char* AVISO_PLAZO = "⚠ Revisá el plazo — tiene que ser un número entero de meses, de 1 a 600";
// "Plazo en meses" as typed: 0 when empty (no plan), the whole number when it
// is one from 1 to PLAZO_MAXIMO, nothing otherwise ("doce", "-3", "1,5").
std::optional<int> plazoTipeado(std::string_view texto);

// The debt form as typed.
struct FormDeuda {
  std::string emoji, nombre, capital, cuotaMensual, plazoMeses, inicio, tea, cuenta, activo, titular;
};
// Each tells the user what happened; true when the document changed.
bool crearDeuda(modelo::Aplicacion& app, const FormDeuda& form, std::string* idNuevo = nullptr);
bool editarDeuda(modelo::Aplicacion& app, std::string_view id, const FormDeuda& form);
// Asks first (danger style); true when deleted.
bool borrarDeuda(modelo::Aplicacion& app, std::string_view id);
// Asks first; true when settled.
bool saldarDeuda(modelo::Aplicacion& app, std::string_view id);
bool reactivarDeuda(modelo::Aplicacion& app, std::string_view id);

}  // namespace cofrelia::motores
