#pragma once
// The stored movements as the hot loops read them: one fixed-size record per
// stored value, in stored order, with months and dates as integers, amounts
// as numbers and the texts the views group by (type, month, state, account,
// category, member) interned. Built in one walk over each record's fields,
// so a rebuild of an index does not look up each field by name 40,000 times.
// The load builds it in its own walk over the movements (the application
// keeps it until the month cache takes it); `motores::CacheMes` keeps it and
// follows a change of one movement or of movements edited in place like its
// month index; any other change builds it again. With the cache check on, every update is compared (as
// texts) with a full rebuild.
#include <boost/json.hpp>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace cofrelia::modelo {

struct Cambio;

namespace json = boost::json;

// An interned text: its number in `Nombres`, valid for the view that made it.
using Nombre = std::uint32_t;

// The texts a view has seen, each once. The kinds and states the engines
// test for come first, with fixed numbers, so a test is an integer compare.
class Nombres {
 public:
  static constexpr Nombre kVacio = 0;
  static constexpr Nombre kGasto = 1;
  static constexpr Nombre kIngreso = 2;
  static constexpr Nombre kPagoTarjeta = 3;
  static constexpr Nombre kTransferencia = 4;
  static constexpr Nombre kPagado = 5;

  Nombres();
  Nombres(const Nombres& otro) { *this = otro; }
  Nombres& operator=(const Nombres& otro);

  // The number of `t`, given it now if it is new.
  Nombre de(std::string_view t);
  std::string_view texto(Nombre n) const { return textos_[n]; }
  std::size_t size() const { return textos_.size(); }

 private:
  std::deque<std::string> textos_;  // a deque: the map's keys point into it
  std::unordered_map<std::string_view, Nombre> porTexto_;
};

// One stored value as the engines read it (the readings of modelo::num,
// texto, flag and cuotas: absent text is empty, absent number 0).
struct MovTipado {
  bool esObjeto = false;  // anything else is stored but counts nowhere
  Nombre tipo = 0;        // "Gasto", "Ingreso", "Pago de tarjeta", "Transferencia", …
  Nombre mes = 0;         // the `mes` text as stored
  Nombre estado = 0;
  Nombre cuenta = 0;
  Nombre categoria = 0;
  Nombre subcategoria = 0;
  Nombre titular = 0;
  int indiceMes = -1;  // year × 12 + month − 1 of `mes`; −1 when it is not a month key
  int fecha = 0;       // `fecha` "YYYY-MM-DD" as YYYYMMDD; 0 when it is not a date
  double monto = 0;
  int cuotas = 1;
  bool enCadena = false;     // has a `cadenaId` or is marked `recurrente`
  bool ajusteSaldo = false;  // a declared-balance adjustment
  bool deTarjeta = false;    // `cuenta` names a card of the document

  // An expense in more than one installment (motores::seReparte).
  bool seReparte() const { return tipo == Nombres::kGasto && cuotas > 1; }
};

class VistaMovimientos {
 public:
  // The names of the document's cards (what a record's `deTarjeta` looks
  // for); they point into the document.
  using Tarjetas = std::unordered_set<std::string_view>;
  static Tarjetas tarjetasDe(const json::object& datos);

  // The view of the document's `movimientos`, built afresh.
  static VistaMovimientos construir(const json::object& datos);

  VistaMovimientos() = default;
  // Appends the next stored value (a walk that visits every one in order).
  void agregar(const json::value& v, const Tarjetas& tarjetas);
  void reservar(std::size_t n) { movs_.reserve(n); }

  // After a change of the movement at `c.pos` (created, edited or deleted)
  // or of the movements edited at `c.posiciones`; other kinds of change are
  // not followed here (the owner builds again).
  void seguir(const json::object& datos, const Cambio& c);

  const MovTipado& operator[](std::size_t pos) const { return movs_[pos]; }
  std::size_t size() const { return movs_.size(); }
  auto begin() const { return movs_.begin(); }
  auto end() const { return movs_.end(); }
  std::string_view texto(Nombre n) const { return nombres_.texto(n); }

  // Same records, compared by their texts (numbers may differ between views).
  bool operator==(const VistaMovimientos& otra) const;

 private:
  Nombres nombres_;
  std::vector<MovTipado> movs_;
};

}  // namespace cofrelia::modelo
