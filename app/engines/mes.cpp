/*
 * Decides which movements count in a month and adds up its totals. Both routes give a single
 * movement to its own month and an installment purchase to the months where its installments fall
 * due, as one copy each. One route walks the document directly; the other takes positions from the
 * index in CacheMes and stores the finished list there, and the totals are built from that one.
 * The lists hold pointers into the document beside copies they own, so they are for reading and
 * not for keeping across changes to the movements.
 */
#include "app/engines/mes.h"

#include <algorithm>
#include <cmath>

#include "app/engines/cuotas.h"
#include "app/engines/movimientos.h"
#include "app/engines/transferencias.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"

namespace cofrelia::motores {

std::vector<const json::object*> movsDelMes(const json::object& datos, const std::string& mes) {
  std::vector<const json::object*> r;
  for (const auto& v : modelo::lista(datos, "movimientos"))
    if (v.is_object() && modelo::texto(v.get_object(), "mes") == mes) r.push_back(&v.get_object());
  return r;
}

MesImputado calcularImputadosDelMes(const modelo::Aplicacion& app, const std::string& mes) {
  MesImputado r;
  const int idxMes = modelo::indiceMes(mes);
  for (const auto& v : modelo::lista(app.datos(), "movimientos")) {
    if (!v.is_object()) continue;
    const auto& m = v.get_object();
    if (!seReparte(m)) {
      if (modelo::texto(m, "mes") == mes) r.movs.push_back(&m);
      continue;
    }
    // Installments fall due in order and never before the purchase month:
    // walk them until one passes the month asked for.
    // (A purchase whose month is unreadable has no month to count in.)
    const int idxCompra = modelo::indiceMes(modelo::texto(m, "mes"));
    if (idxMes < 0 || idxCompra < 0 || idxCompra > idxMes) continue;
    const int n = modelo::cuotas(m);
    // Several installments may share a month, so a match goes on to the next k instead of
    // stopping. With installments due in February, March and April and March asked for, k=1 is
    // passed over, k=2 is copied and k=3 ends the walk.
    for (int k = 1; k <= n; ++k) {
      MesCuota c = mesDeCuotaK(app, m, k);
      if (c.mes == mes) {
        // The copy sits behind its own pointer, so the address put in movs stays good when copias
        // grows.
        r.copias.push_back(std::make_unique<json::object>(copiaCuota(m, k, mes, c.fecha)));
        r.movs.push_back(r.copias.back().get());
        continue;
      }
      const int ic = modelo::indiceMes(c.mes);
      if (ic < 0 || ic > idxMes) break;
    }
  }
  return r;
}

std::vector<const json::object*> movsDelMes(const modelo::Aplicacion& app, const std::string& mes) {
  std::vector<const json::object*> r;
  const auto guardados = app.estadoEnMemoria<CacheMes>().guardados(app);
  if (auto it = guardados->porMes.find(mes); it != guardados->porMes.end()) {
    const json::array& movs = modelo::lista(app.datos(), "movimientos");
    r.reserve(it->second.size());
    // The index holds positions, not pointers, and operator[] checks no bound: the positions must
    // belong to the list as it is now.
    for (std::size_t pos : it->second) r.push_back(&movs[pos].get_object());
  }
  return r;
}

ListaImputada movsImputadosDelMes(const modelo::Aplicacion& app, const std::string& mes) {
  auto& cache = app.estadoEnMemoria<CacheMes>();
  if (auto r = cache.buscar(app, mes)) return r;
  auto indice = cache.indice(app);
  auto lista = std::make_shared<MesImputado>();
  // A month with no entries, or one that cannot be read, gives an empty list, which is cached like
  // the others.
  if (auto it = indice->find(mes); it != indice->end() && modelo::indiceMes(mes) >= 0) {
    const json::array& movs = modelo::lista(app.datos(), "movimientos");
    for (const EntradaMes& e : it->second) {
      const json::object& m = movs[e.pos].get_object();
      // An entry with k 0 is a movement counted whole; another k is the installment number, copied
      // with the due date the index already worked out.
      if (e.k == 0) {
        lista->movs.push_back(&m);
      } else {
        lista->copias.push_back(std::make_unique<json::object>(copiaCuota(m, e.k, mes, e.fecha)));
        lista->movs.push_back(lista->copias.back().get());
      }
    }
  }
  ListaImputada r = std::move(lista);
  cache.guardar(app, mes, r);
  return r;
}

ListaImputada movsImputadosDelMes(const modelo::Aplicacion& app) { return movsImputadosDelMes(app, app.mesActivo()); }

bool esAjusteSaldo(const json::object& mov) { return modelo::flag(mov, "ajusteSaldo"); }

TotalesMes calcularTotalesMes(const modelo::Aplicacion& app, const std::string& mes) {
  TotalesMes t;
  for (const json::object* m : *movsImputadosDelMes(app, mes)) {
    // Transfers, like card payments, move money without earning or spending it; counting them
    // would inflate both sides.
    if (esAjusteSaldo(*m) || esPagoTarjeta(*m) || esTransferencia(*m)) continue;
    double monto = modelo::num(*m, "monto");
    // One unreadable amount would turn the whole sum into NaN; as 0 it still counts as a movement
    // in nIng or nGas.
    if (!std::isfinite(monto)) monto = 0;
    if (modelo::texto(*m, "tipo") == "Ingreso") {
      t.entro += monto;
      ++t.nIng;
      continue;
    }
    t.salio += monto;
    ++t.nGas;
    // Whatever is not exactly "Pagado" is pending, a missing state included.
    if (modelo::texto(*m, "estado") != "Pagado") {
      t.pendiente += monto;
      ++t.nPend;
    }
  }
  // With an income of 1000, a paid expense of 300 and an unpaid one of 200, entro is 1000, salio
  // 500, pendiente 200 and resultado 500: pending expenses are already subtracted.
  t.resultado = t.entro - t.salio;
  return t;
}

TotalesMes calcularTotalesMes(const modelo::Aplicacion& app) { return calcularTotalesMes(app, app.mesActivo()); }

json::array aJson(const MesImputado& lista) {
  json::array a;
  a.reserve(lista.size());
  for (const json::object* m : lista) a.push_back(*m);
  return a;
}

json::object aJson(const TotalesMes& t) {
  return {{"entro", modelo::valorNumero(t.entro)},         {"salio", modelo::valorNumero(t.salio)},
          {"resultado", modelo::valorNumero(t.resultado)}, {"pendiente", modelo::valorNumero(t.pendiente)},
          {"nIng", t.nIng},                                {"nGas", t.nGas},
          {"nPend", t.nPend}};
}

}  // namespace cofrelia::motores
