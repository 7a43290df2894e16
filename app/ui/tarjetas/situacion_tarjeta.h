#pragma once
// Where each card stands, gathered once for the views that word it (the
// accounts list, the card detail, the month tile, the cards view): its
// unpaid statements and what is left of them, what the next statement will
// bill, and its purchases still running in installments.
#include <boost/json.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/engines/tarjeta_cuotas.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

namespace json = boost::json;

// Sums by currency label, in label order.
using SumasExt = std::map<std::string, double, std::less<>>;

struct SituacionTarjeta {
  const json::object* tarjeta = nullptr;
  std::vector<const json::object*> impagos;  // due date ascending: the first is the oldest
  double deuda = 0;                          // base remaining of every unpaid statement
  SumasExt deudaExt;                         // foreign remaining by `monedaExt` ("u$s" when none)
  motores::SinFacturarTarjeta sinFact;
  std::vector<const motores::CuotaActiva*> cuotas;  // its active installment purchases
};

struct SituacionTarjetas {
  std::vector<motores::CuotaActiva> activas;  // every card's and the rest, months from the month index
  std::vector<SituacionTarjeta> tarjetas;     // stored order
};

// Every card. `conCuotas` false leaves the installment purchases out (the
// views that do not show them skip dating them).
SituacionTarjetas situacionTarjetas(const modelo::Aplicacion& app, bool conCuotas = true);

// A statement's foreign currency label: its `monedaExt`, or "u$s".
std::string etiquetaExt(const json::object& resumen);
// " + u$s 50,00 · + EUR 10,00": each sum after a plus sign, with its two
// decimals; `separador` between them. Empty when every sum is 0.
std::string textoSumasExt(const SumasExt& sumas, std::string_view separador = " · ");
// "1 consumo", "2 consumos"…
std::string contar(long n, std::string_view uno, std::string_view varios);

}  // namespace cofrelia::ui
