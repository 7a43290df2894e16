#include "app/engines/cache_mes.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "app/engines/cuotas.h"
#include "app/engines/tarjeta_ciclo.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"

namespace cofrelia::motores {

namespace {

// More months than any view asks for at once (a year, its neighbours, the
// calendar); beyond it the cache starts again.
constexpr std::size_t MAX_MESES = 240;
// More installments than any purchase has: a garbled count does not make the
// index walk for ever.
constexpr int MAX_CUOTAS_INDICE = 1200;

// Where the installments of the purchase at `pos` count: `poner(mes,
// entrada)` for each, in installment order.
template <typename Poner>
void cuotasDe(const modelo::Aplicacion& app, const MovTipado& t, std::size_t pos, Poner&& poner) {
  if (t.indiceMes < 0) return;
  const json::object& m = modelo::lista(app.datos(), "movimientos")[pos].get_object();
  std::vector<MesCuota> meses = mesesDeCuotas(app, m, 1, std::min(t.cuotas, MAX_CUOTAS_INDICE));
  for (int k = 1; k <= static_cast<int>(meses.size()); ++k) {
    MesCuota& c = meses[static_cast<std::size_t>(k - 1)];
    poner(std::move(c.mes), EntradaMes{pos, k, std::move(c.fecha)});
  }
}

// Where the stored value at `pos` counts: `poner(mes, entrada)` for each
// month, in installment order.
template <typename Poner>
void entradasDe(const modelo::Aplicacion& app, const VistaMovimientos& vista, std::size_t pos, Poner&& poner) {
  const MovTipado& t = vista[pos];
  if (!t.esObjeto) return;
  if (t.seReparte()) return cuotasDe(app, t, pos, poner);
  poner(std::string(vista.texto(t.mes)), EntradaMes{pos, 0, {}});
}

std::size_t posicionDe(const EntradaMes& e) { return e.pos; }
std::size_t posicionDe(std::size_t pos) { return pos; }

// Lists keyed by a month text, grouped first by the text's number in the
// view (one vector index per record instead of a map lookup of a string).
template <typename T>
class PorNombre {
 public:
  explicit PorNombre(const VistaMovimientos& vista) : vista_(vista) {}
  std::vector<T>& operator[](Nombre n) {
    if (n >= listas_.size()) listas_.resize(n + 1);
    return listas_[n];
  }
  // Into `destino`, merged with what it already holds under the same text.
  template <typename Mapa>
  void volcar(Mapa& destino) {
    for (Nombre n = 0; n < listas_.size(); ++n) {
      if (listas_[n].empty()) continue;
      auto& l = destino[std::string(vista_.texto(n))];
      if (l.empty()) {
        l = std::move(listas_[n]);
        continue;
      }
      // Both runs are in stored order: one merge keeps it.
      const auto antes = static_cast<std::ptrdiff_t>(l.size());
      l.insert(l.end(), listas_[n].begin(), listas_[n].end());
      std::inplace_merge(l.begin(), l.begin() + antes, l.end(),
                         [](const T& a, const T& b) { return posicionDe(a) < posicionDe(b); });
    }
  }

 private:
  const VistaMovimientos& vista_;
  std::vector<std::vector<T>> listas_;
};

// Drops the entries of `pos` and moves the later ones by `corrimiento`
// (−1 after a deletion, +1 before an insertion, 0 for an edit).
void quitarYCorrer(IndiceMeses& indice, std::size_t pos, int corrimiento, bool quitar) {
  for (auto it = indice.begin(); it != indice.end();) {
    auto& lista = it->second;
    if (quitar) std::erase_if(lista, [pos](const EntradaMes& e) { return e.pos == pos; });
    if (corrimiento != 0)
      for (auto& e : lista)
        if (e.pos > pos || (corrimiento > 0 && e.pos == pos)) e.pos += static_cast<std::size_t>(corrimiento);
    it = lista.empty() ? indice.erase(it) : std::next(it);
  }
}

// The lists of IndiceGuardados besides `porMes` the record `t` belongs to:
// `poner(lista)`.
template <typename Poner>
void listasDe(const MovTipado& t, Poner&& poner, IndiceGuardados& ig) {
  if (t.seReparte()) poner(ig.enCuotas);
  if (t.enCadena) poner(ig.enCadena);
  if (t.cuotas == 1 && t.tipo != Nombres::kIngreso && t.tipo != Nombres::kPagoTarjeta &&
      t.estado != Nombres::kPagado && t.deTarjeta)
    poner(ig.deTarjetaImpagos);
}

// After a change at `pos` of a sorted list of positions: a deletion drops it
// and moves the later ones down, an insertion moves it and the later ones
// up, an edit only drops it (it is put back where it now belongs).
void seguirPosiciones(std::vector<std::size_t>& lista, std::size_t pos, modelo::Cambio::Clase clase) {
  using Clase = modelo::Cambio::Clase;
  auto it = std::lower_bound(lista.begin(), lista.end(), pos);
  if (clase == Clase::movimientoNuevo) {
    for (; it != lista.end(); ++it) ++*it;
    return;
  }
  if (it != lista.end() && *it == pos) it = lista.erase(it);
  if (clase == Clase::movimientoBorrado)
    for (; it != lista.end(); ++it) --*it;
}

}  // namespace

IndiceGuardados construirIndiceGuardados(const VistaMovimientos& vista) {
  IndiceGuardados ig;
  PorNombre<std::size_t> porMes(vista);
  for (std::size_t pos = 0; pos < vista.size(); ++pos) {
    const MovTipado& t = vista[pos];
    if (!t.esObjeto) continue;
    porMes[t.mes].push_back(pos);
    listasDe(t, [pos](std::vector<std::size_t>& l) { l.push_back(pos); }, ig);
  }
  porMes.volcar(ig.porMes);
  return ig;
}

IndiceGuardados construirIndiceGuardados(const json::object& datos) {
  return construirIndiceGuardados(VistaMovimientos::construir(datos));
}

IndiceMeses construirIndiceMeses(const modelo::Aplicacion& app, const VistaMovimientos& vista) {
  // Single movements are grouped by their month's number, installments
  // (dated purchase by purchase) straight into the map; each month's two
  // runs, both in stored order, are then merged.
  IndiceMeses indice;
  PorNombre<EntradaMes> sueltos(vista);
  for (std::size_t pos = 0; pos < vista.size(); ++pos) {
    const MovTipado& t = vista[pos];
    if (!t.esObjeto) continue;
    if (!t.seReparte()) {
      sueltos[t.mes].push_back(EntradaMes{pos, 0, {}});
      continue;
    }
    cuotasDe(app, t, pos, [&](std::string mes, EntradaMes e) { indice[mes].push_back(std::move(e)); });
  }
  sueltos.volcar(indice);
  return indice;
}

IndiceMeses construirIndiceMeses(const modelo::Aplicacion& app) {
  return construirIndiceMeses(app, VistaMovimientos::construir(app.datos()));
}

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

std::shared_ptr<const VistaMovimientos> CacheMes::vista(const modelo::Aplicacion& app) {
  alinear(app);
  if (!vista_) {
    // The load's own walk built it, unless something changed since.
    vista_ = app.tomarVistaDeLaCarga();
    if (!vista_) vista_ = std::make_shared<VistaMovimientos>(VistaMovimientos::construir(app.datos()));
    else if (app.verificarCaches()) verificar(app, "tras la carga");
  } else if (app.verificarCaches()) {
    verificar(app, "al leerlo");
  }
  return vista_;
}

std::shared_ptr<const IndiceMeses> CacheMes::indice(const modelo::Aplicacion& app) {
  alinear(app);
  if (!indice_) {
    indice_ = std::make_shared<IndiceMeses>(construirIndiceMeses(app, *vista(app)));
  } else if (app.verificarCaches()) {
    // A change made without telling the application shows here.
    verificar(app, "al leerlo");
  }
  return indice_;
}

std::shared_ptr<const IndiceGuardados> CacheMes::guardados(const modelo::Aplicacion& app) {
  alinear(app);
  if (!guardados_) {
    guardados_ = std::make_shared<IndiceGuardados>(construirIndiceGuardados(*vista(app)));
  } else if (app.verificarCaches()) {
    verificar(app, "al leerlo");
  }
  return guardados_;
}

void CacheMes::cambio(const modelo::Aplicacion& app, const modelo::Cambio& c) {
  using Clase = modelo::Cambio::Clase;
  const json::array& movs = modelo::lista(app.datos(), "movimientos");
  const std::size_t largo = movs.size();
  // Whether the cache matched the document just before this change (an
  // insertion may have moved the list: its place is not compared).
  std::size_t largoAntes = largo;
  if (c.clase == Clase::movimientoNuevo) largoAntes = largo - 1;
  if (c.clase == Clase::movimientoBorrado) largoAntes = largo + 1;
  const bool alDia = llave_.revision + 1 == app.revision() && llave_.largo == largoAntes &&
                    (c.clase == Clase::movimientoNuevo || llave_.lista == movs.data());
  if (!alDia || c.clase == Clase::documento) return;  // the next use starts again
  llave_ = llaveDe(app);
  if (c.clase == Clase::mesActivo) return;  // nothing counted depends on it
  meses_.clear();                            // their pointers may have moved with the list
  // The view first: the indexes below read the changed record from it.
  if (vista_) {
    if (vista_.use_count() > 1) vista_ = std::make_shared<VistaMovimientos>(*vista_);
    vista_->seguir(app.datos(), c);
  }
  // A list still shared by a caller keeps its content; these are ours.
  const bool varios = c.clase == Clase::movimientosEditados;
  if (guardados_ && varios) {
    // From the typed view alone: a walk over fixed-size records, no JSON.
    guardados_ = std::make_shared<IndiceGuardados>(construirIndiceGuardados(*vista_));
  } else if (guardados_) {
    if (guardados_.use_count() > 1) guardados_ = std::make_shared<IndiceGuardados>(*guardados_);
    seguirGuardado(c);
  }
  if (indice_) {
    if (indice_.use_count() > 1) indice_ = std::make_shared<IndiceMeses>(*indice_);
    if (varios) seguirEditados(app, c.posiciones);
    else seguirMovimiento(app, c);
  }
  if (app.verificarCaches()) verificar(app, "tras un cambio");
}

void CacheMes::seguirGuardado(const modelo::Cambio& c) {
  IndiceGuardados& ig = *guardados_;
  for (auto it = ig.porMes.begin(); it != ig.porMes.end();) {
    seguirPosiciones(it->second, c.pos, c.clase);
    it = it->second.empty() ? ig.porMes.erase(it) : std::next(it);
  }
  seguirPosiciones(ig.enCuotas, c.pos, c.clase);
  seguirPosiciones(ig.enCadena, c.pos, c.clase);
  seguirPosiciones(ig.deTarjetaImpagos, c.pos, c.clase);
  if (c.clase == modelo::Cambio::Clase::movimientoBorrado || c.pos >= vista_->size()) return;
  const MovTipado& t = (*vista_)[c.pos];
  if (!t.esObjeto) return;
  auto poner = [&](std::vector<std::size_t>& l) { l.insert(std::lower_bound(l.begin(), l.end(), c.pos), c.pos); };
  poner(ig.porMes[std::string(vista_->texto(t.mes))]);
  listasDe(t, poner, ig);
}

void CacheMes::seguirMovimiento(const modelo::Aplicacion& app, const modelo::Cambio& c) {
  using Clase = modelo::Cambio::Clase;
  IndiceMeses& indice = *indice_;
  const json::array& movs = modelo::lista(app.datos(), "movimientos");
  switch (c.clase) {
    case Clase::movimientoBorrado: quitarYCorrer(indice, c.pos, -1, true); return;
    case Clase::movimientoEditado: quitarYCorrer(indice, c.pos, 0, true); break;
    case Clase::movimientoNuevo:
      if (c.pos + 1 < movs.size()) quitarYCorrer(indice, c.pos, +1, false);
      break;
    default: return;
  }
  if (c.pos >= movs.size() || c.pos >= vista_->size()) return;
  entradasDe(app, *vista_, c.pos, [&](std::string mes, EntradaMes e) {
    auto& lista = indice[mes];
    auto donde = std::upper_bound(lista.begin(), lista.end(), e.pos,
                                  [](std::size_t p, const EntradaMes& x) { return p < x.pos; });
    lista.insert(donde, std::move(e));
  });
}

void CacheMes::seguirEditados(const modelo::Aplicacion& app, const std::vector<std::size_t>& posiciones) {
  // Only the edited purchases are dated again (the costly part of a
  // rebuild); the other entries stay, each month's list keeps stored order.
  IndiceMeses nuevas;
  std::vector<bool> editado(vista_->size(), false);
  for (std::size_t p : posiciones) {
    if (p >= vista_->size()) continue;
    editado[p] = true;
    entradasDe(app, *vista_, p, [&](std::string mes, EntradaMes e) { nuevas[mes].push_back(std::move(e)); });
  }
  IndiceMeses& indice = *indice_;
  for (auto it = indice.begin(); it != indice.end();) {
    std::erase_if(it->second, [&](const EntradaMes& e) { return e.pos < editado.size() && editado[e.pos]; });
    it = it->second.empty() ? indice.erase(it) : std::next(it);
  }
  for (auto& [mes, lista] : nuevas) {
    auto& l = indice[mes];
    const auto antes = static_cast<std::ptrdiff_t>(l.size());
    l.insert(l.end(), std::make_move_iterator(lista.begin()), std::make_move_iterator(lista.end()));
    std::inplace_merge(l.begin(), l.begin() + antes, l.end(),
                       [](const EntradaMes& a, const EntradaMes& b) { return a.pos < b.pos; });
  }
}

void CacheMes::verificar(const modelo::Aplicacion& app, const char* cuando) const {
  if (vista_ && !(*vista_ == VistaMovimientos::construir(app.datos()))) {
    std::cerr << "CacheMes: la vista tipada de los movimientos " << cuando
              << " no coincide con el documento (un cambio no avisó a la aplicación)\n";
    std::abort();
  }
  if (guardados_ && !(*guardados_ == construirIndiceGuardados(app.datos()))) {
    std::cerr << "CacheMes: el índice de movimientos guardados " << cuando
              << " no coincide con el del documento (un cambio no avisó a la aplicación)\n";
    std::abort();
  }
  if (!indice_ || *indice_ == construirIndiceMeses(app)) return;
  std::cerr << "CacheMes: el índice de meses " << cuando
            << " no coincide con el del documento (un cambio no avisó a la aplicación)\n";
  std::abort();
}

}  // namespace cofrelia::motores
