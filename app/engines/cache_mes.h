#pragma once
// The month lists as counted (single movements plus installment copies),
// shared by every view that asks for the same month while the document does
// not change. Keyed by the document's revision: any change drops it.
#include <boost/json.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::motores {

namespace json = boost::json;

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
// Built in one walk per revision, so asking for twelve months dates every
// installment once, not twelve times.
struct EntradaMes {
  std::size_t pos = 0;  // position in `movimientos`
  int k = 0;            // installment number; 0 for a single movement
  std::string fecha;    // the installment's date
};
using IndiceMeses = std::map<std::string, std::vector<EntradaMes>, std::less<>>;

class CacheMes {
 public:
  // The index of the current revision, or null when not built yet.
  std::shared_ptr<const IndiceMeses> indice(const modelo::Aplicacion& app);
  void guardarIndice(const modelo::Aplicacion& app, std::shared_ptr<const IndiceMeses> indice);

  // The cached list of `mes`, or null when it is not there or the document
  // changed since it was stored.
  ListaImputada buscar(const modelo::Aplicacion& app, const std::string& mes);
  void guardar(const modelo::Aplicacion& app, const std::string& mes, ListaImputada lista);
  void vaciar() {
    meses_.clear();
    indice_.reset();
  }

 private:
  // The revision, plus where the movement list lives and its length: a change
  // that forgot to bump the revision still drops the cache instead of leaving
  // pointers into a moved list.
  struct Llave {
    std::uint64_t revision = 0;
    const void* lista = nullptr;
    std::size_t largo = 0;
    bool operator==(const Llave&) const = default;
  };
  static Llave llaveDe(const modelo::Aplicacion& app);
  void alinear(const modelo::Aplicacion& app);

  Llave llave_;
  std::shared_ptr<const IndiceMeses> indice_;
  std::map<std::string, ListaImputada, std::less<>> meses_;
};

}  // namespace cofrelia::motores
