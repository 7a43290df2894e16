#pragma once
// The month lists as counted (single movements plus installment copies),
// shared by every view that asks for the same month while the document does
// not change. The index of where every movement counts follows a change of
// one movement (created, edited, deleted) or of movements edited in place (a
// rename) instead of being rebuilt; any other change starts it again. With the cache check on (tests, debug builds) every
// update is compared with a full rebuild.
#include <boost/json.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/model/aplicacion.h"
#include "app/model/vista_movimientos.h"

namespace cofrelia::motores {

namespace json = boost::json;
using modelo::MovTipado;
using modelo::Nombre;
using modelo::Nombres;
using modelo::VistaMovimientos;

// One month as counted. `movs` lists, in stored order, the stored single
// movements themselves and the installment copies this object owns. The
// pointers to stored records are valid until the document changes.
struct MesImputado {
  std::vector<const json::object*> movs;
  std::vector<std::unique_ptr<json::object>> copias;

  auto begin() const { return movs.begin(); }
  auto end() const { return movs.end(); }
  std::size_t size() const { return movs.size(); }
};
using ListaImputada = std::shared_ptr<const MesImputado>;

// Where every stored movement counts: for each month, the single movements
// of that month and the installments that fall due in it, in stored order.
// Built in one walk, so asking for twelve months dates every installment
// once, not twelve times.
struct EntradaMes {
  std::size_t pos = 0;  // position in `movimientos`
  int k = 0;            // installment number; 0 for a single movement
  std::string fecha;    // the installment's date
  bool operator==(const EntradaMes&) const = default;
};
using IndiceMeses = std::map<std::string, std::vector<EntradaMes>, std::less<>>;

// The index of the whole document, built afresh (from `vista`, the
// document's typed view, when given).
IndiceMeses construirIndiceMeses(const modelo::Aplicacion& app);
IndiceMeses construirIndiceMeses(const modelo::Aplicacion& app, const VistaMovimientos& vista);

// The stored records the month views look for, by position in `movimientos`
// (ascending, so walks keep the stored order): so that a view after a change
// reads a few hundred records instead of every stored one.
struct IndiceGuardados {
  // Each month's stored movements, by their `mes` (installment purchases too).
  std::map<std::string, std::vector<std::size_t>, std::less<>> porMes;
  // Expenses in more than one installment.
  std::vector<std::size_t> enCuotas;
  // Movements of a chain or marked recurring (the fixed items).
  std::vector<std::size_t> enCadena;
  // Single consumptions on a card that are not paid: what the card's next
  // statement may still bill.
  std::vector<std::size_t> deTarjetaImpagos;
  bool operator==(const IndiceGuardados&) const = default;
};
IndiceGuardados construirIndiceGuardados(const json::object& datos);
IndiceGuardados construirIndiceGuardados(const VistaMovimientos& vista);

class CacheMes : public modelo::Seguidor {
 public:
  // The typed view of the current document's movements (built on first use;
  // the indexes below are built from it).
  std::shared_ptr<const VistaMovimientos> vista(const modelo::Aplicacion& app);

  // The index of the current document (built on first use).
  std::shared_ptr<const IndiceMeses> indice(const modelo::Aplicacion& app);

  // The stored-records index of the current document (built on first use).
  std::shared_ptr<const IndiceGuardados> guardados(const modelo::Aplicacion& app);

  // The cached list of `mes`, or null when it is not there or the document
  // changed since it was stored.
  ListaImputada buscar(const modelo::Aplicacion& app, const std::string& mes);
  void guardar(const modelo::Aplicacion& app, const std::string& mes, ListaImputada lista);
  void vaciar() {
    meses_.clear();
    vista_.reset();
    indice_.reset();
    guardados_.reset();
  }

  void cambio(const modelo::Aplicacion& app, const modelo::Cambio& c) override;

  // Whether the typed view is held for the document as it is now: built and
  // followed since, not dropped for a rebuild at the next use.
  bool seguido(const modelo::Aplicacion& app) const { return vista_ && llave_ == llaveDe(app); }

 private:
  // The revision the content matches, plus where the movement list lives and
  // its length: a change that forgot to tell the application still drops the
  // cache instead of leaving positions past the end.
  struct Llave {
    std::uint64_t revision = 0;
    const void* lista = nullptr;
    std::size_t largo = 0;
    bool operator==(const Llave&) const = default;
  };
  static Llave llaveDe(const modelo::Aplicacion& app);
  void alinear(const modelo::Aplicacion& app);
  // The index after a change of the movement at `c.pos`.
  void seguirMovimiento(const modelo::Aplicacion& app, const modelo::Cambio& c);
  void seguirGuardado(const modelo::Cambio& c);
  // The index after the movements at `posiciones` were edited in place.
  void seguirEditados(const modelo::Aplicacion& app, const std::vector<std::size_t>& posiciones);
  void verificar(const modelo::Aplicacion& app, const char* cuando) const;

  Llave llave_;
  std::shared_ptr<VistaMovimientos> vista_;
  std::shared_ptr<IndiceMeses> indice_;
  std::shared_ptr<IndiceGuardados> guardados_;
  std::map<std::string, ListaImputada, std::less<>> meses_;
};

}  // namespace cofrelia::motores
