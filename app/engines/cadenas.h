#pragma once
// Recurring chains ("fijos"): the movements that share one `cadenaId`, one
// per period. Nothing is generated silently: each month the pending chains
// are confirmed, skipped or ended in the checklist.
#include <array>
#include <boost/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::motores {

namespace json = boost::json;

struct Frecuencia {
  std::string_view etiqueta;
  int meses;
};
// The form's frequency options in order.
inline constexpr std::array<Frecuencia, 7> _FREC_OPTS = {{{"No se repite", 0},
                                                          {"Todos los meses", 1},
                                                          {"Cada 2 meses", 2},
                                                          {"Cada 3 meses", 3},
                                                          {"Cada 4 meses", 4},
                                                          {"Cada 6 meses", 6},
                                                          {"Una vez al año", 12}}};

// Months of the form state's frequency: from `frecuencia` when it is not
// empty (an unknown label is 0), else 1 when the older flag `recurrente` is
// set, else 0.
int _frecToMeses(const json::object& fs);
// The label of a number of months; another positive number reads "Todos los
// meses", anything else "No se repite".
std::string _mesesAFrec(double meses);
// Month index (year × 12 + month − 1); −1 when invalid.
int _mesIdxNum(std::string_view mes);
// An instance's `frecuenciaMeses` as a whole number of months, 1 when missing
// or below 1: the cadence its chain follows.
int _frecuenciaDe(const json::object& mov);

struct Cadena {
  std::string id;
  const json::object* ultima = nullptr;  // latest instance: greatest `mes`, first in stored order
  // Earliest dated instance (smallest `mes`, first in stored order): its day
  // is the chain's day, placed in each month and clamped to the month's end.
  const json::object* primeraConFecha = nullptr;
  int ancla = -1;                        // smallest month index: the cadence counts from it
  std::vector<int> meses;                // month index of every instance
};
// Every chain with a movement, in the order its first movement is stored.
std::vector<Cadena> _cadenasActivas(const json::object& datos);

bool _cadenaCanceladaPara(const json::object& datos, std::string_view cadenaId, std::string_view mes);
bool _cadenaSaltadaEn(const json::object& datos, std::string_view cadenaId, std::string_view mes);

// Latest instances of the chains pending in `mes`, as templates.
std::vector<const json::object*> fijosPendientesPara(const json::object& datos, std::string_view mes);
std::vector<const json::object*> fijosFaltantesEnMes(const modelo::Aplicacion& app);

// Record a skip (once per chain and month) or a cancellation (one entry per
// chain; an earlier month replaces a later one). Neither saves.
void marcarCadenaSaltada(json::object& datos, std::string_view cadenaId, std::string_view mes);
void cancelarCadena(json::object& datos, std::string_view cadenaId, std::string_view mes);

// One checklist row as the user left it: `accion` is "confirmar", "saltar"
// or "eliminar"; `monto` the amount field's text.
struct FilaChecklist {
  std::string cadenaId;
  std::string accion;
  std::string monto;
};
struct ResultadoChecklist {
  int cargados = 0, salteados = 0, eliminados = 0;
  bool guardado = false;
  bool rechazado = false;  // an amount over the bound: nothing applied, the checklist stays
};
// Applies the checklist to the active month, saves and tells the counts in a
// notice. Rows whose chain is gone are ignored.
ResultadoChecklist generarFijosSeleccionados(modelo::Aplicacion& app, const std::vector<FilaChecklist>& filas);
// "✓ 2 fijos cargados · 1 salteado este mes"; empty when every count is 0.
std::string avisoChecklist(const ResultadoChecklist& r);

// The fixed items as the year projection counts them: one per chain (a
// recurring movement without chain is its own), its latest recurring
// instance; chains with a cancellation are left out. Stored order of the
// chains' first recurring movement.
std::vector<const json::object*> fijosVigentes(const json::object& datos);
// The same over the movements at `posiciones` only (ascending positions in
// `movimientos` that hold every recurring one, as the stored-records index's
// `enCadena` does).
std::vector<const json::object*> fijosVigentes(const json::object& datos, const std::vector<std::size_t>& posiciones);

}  // namespace cofrelia::motores
