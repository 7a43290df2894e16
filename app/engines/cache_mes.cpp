#include "app/engines/cache_mes.h"

#include "app/model/aplicacion.h"
#include "app/model/documento.h"

namespace cofrelia::motores {

namespace {
// More months than any view asks for at once (a year, its neighbours, the
// calendar); beyond it the cache starts again.
constexpr std::size_t MAX_MESES = 240;
}  // namespace

CacheMes::Llave CacheMes::llaveDe(const modelo::Aplicacion& app) {
  const json::array& movs = modelo::lista(app.datos(), "movimientos");
  return {app.revision(), movs.data(), movs.size()};
}

void CacheMes::alinear(const modelo::Aplicacion& app) {
  Llave l = llaveDe(app);
  if (!(l == llave_)) {
    vaciar();
    llave_ = l;
  }
}

ListaImputada CacheMes::buscar(const modelo::Aplicacion& app, const std::string& mes) {
  alinear(app);
  auto it = meses_.find(mes);
  return it == meses_.end() ? nullptr : it->second;
}

void CacheMes::guardar(const modelo::Aplicacion& app, const std::string& mes, ListaImputada lista) {
  alinear(app);
  if (meses_.size() >= MAX_MESES) meses_.clear();
  meses_[mes] = std::move(lista);
}

std::shared_ptr<const IndiceMeses> CacheMes::indice(const modelo::Aplicacion& app) {
  alinear(app);
  return indice_;
}

void CacheMes::guardarIndice(const modelo::Aplicacion& app, std::shared_ptr<const IndiceMeses> indice) {
  alinear(app);
  indice_ = std::move(indice);
}

}  // namespace cofrelia::motores
