#pragma once
// The card cycle: on which date installment k of a card purchase falls due.
// Two engines answer it: the real one (closing and due dates of the card's
// recorded statements) and the fixed-day one (the card's configured closing
// and due days). Real dates win. Everything here is pure: it reads only the
// card and the dates given, and works on plain calendar dates (no time zones).
#include <boost/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::motores {

namespace json = boost::json;

// Due record: `mes` is 0 (January) to 11; `dia` is missing when only the
// month is known.
struct Vencimiento {
  int anio = 0;
  int mes = 0;
  std::optional<int> dia;
  // "YYYY-MM" of the due month.
  std::string claveMes() const;
  // "YYYY-MM-DD" when the day is known, else empty.
  std::string fecha() const;
  bool operator==(const Vencimiento&) const = default;
};

// One month of the real closing list: the month index, the closing date and
// that statement's due date (empty when it has none of the date form).
struct CierreReal {
  int mesIdx = 0;
  std::string cierre;
  std::string venc;
};

// The closing of one month's cycle, real or estimated from a real one.
struct CierreCiclo {
  std::string cierre;
  std::string venc;  // empty when none
  bool real = false;
};

struct ProximoCierre {
  std::string cierre;
  std::optional<std::string> vencimiento;
};

// Exactly "DDDD-DD-DD" (the form statement dates must have).
bool esFechaISO(std::string_view s);
// Calendar helpers: days later (or earlier), whole days from a to b, the date
// of day `dia` in month index `idx` clamped to the month's end, month index
// of a date (−1 when it has no year and month).
std::string mcAddDias(std::string_view fecha, int dias);
int mcDias(std::string_view a, std::string_view b);
std::string mcIsoDeMesIdx(int idx, int dia);
int mcMesIdx(std::string_view fecha);

// The card's configured day (`cierre` or `venc`): 1..31, or nothing.
std::optional<int> diaConfigurado(const json::object& tarjeta, std::string_view campo);

std::vector<CierreReal> cierresReales(const json::object& tarjeta);
// `lista` must not be empty.
CierreCiclo cierreDeCiclo(const std::vector<CierreReal>& lista, int mesIdx);
std::optional<int> gapRealVenc(const std::vector<CierreReal>& lista);

// Fixed-day engine.
std::optional<Vencimiento> vencimientoCuota(std::string_view fechaCompra, const json::object& tarjeta, int k);
// Real-date engine; `cierres` is the card's real closing list (pass it when
// already computed, it is what makes dating many installments cheap).
std::optional<Vencimiento> vencimientoCuotaReal(std::string_view fechaCompra, const json::object& tarjeta, int k);
std::optional<Vencimiento> vencimientoCuotaReal(std::string_view fechaCompra, const json::object& tarjeta, int k,
                                                const std::vector<CierreReal>& cierres);
// The single entry point: real dates, else configured days, else nothing.
std::optional<Vencimiento> vencCuotaTarjeta(std::string_view fechaCompra, const json::object* tarjeta, int k);
std::optional<Vencimiento> vencCuotaTarjeta(std::string_view fechaCompra, const json::object* tarjeta, int k,
                                            const std::vector<CierreReal>& cierres);

std::optional<ProximoCierre> proximoCierreTarjeta(const json::object* tarjeta, std::string_view hoy);

// The first record of `cuentas` with type "tarjeta" named exactly `nombre`.
const json::object* buscarTarjeta(const json::object& appData, std::string_view nombre);
json::object* buscarTarjetaMut(json::object& appData, std::string_view nombre);

// The card's real closing list, kept per card until the document changes.
const std::vector<CierreReal>& cierresRealesCache(const modelo::Aplicacion& app, const json::object& tarjeta);
// vencCuotaTarjeta through that cache.
std::optional<Vencimiento> vencCuotaTarjeta(const modelo::Aplicacion& app, std::string_view fechaCompra,
                                            const json::object* tarjeta, int k);

}  // namespace cofrelia::motores
