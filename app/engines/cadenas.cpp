/*
 * Groups stored movements into recurring chains, finds which chains are due in a month and applies
 * the checklist's rows to the document. Chains are rebuilt from movimientos at each call by
 * _cadenasActivas, while skips and cancellations sit in two lists of their own, cadenasSaltadas
 * and cadenasCanceladas. fijosPendientesPara filters the chains by those lists and by cadence;
 * generarFijosSeleccionados then copies a confirmed chain's latest movement into the active month,
 * and that copy takes part in the next calculation. The pointers handed out here lead into the
 * document, so they hold only until movimientos changes.
 */
#include "app/engines/cadenas.h"

#include <cmath>
#include <unordered_map>

#include "app/engines/movimientos.h"
#include "app/engines/titulares.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/montos.h"

namespace cofrelia::motores {

using modelo::texto;

namespace {

const json::array& listaDe(const json::object& datos, std::string_view clave) { return modelo::lista(datos, clave); }

// The instance's `frecuenciaMeses` as a whole number, 1 when missing or below 1.
int frecuenciaDe(const json::object& m) {
  const json::value* v = m.if_contains("frecuenciaMeses");
  double f = v ? modelo::aNumero(*v) : 0;
  if (!std::isfinite(f) || f < 1) return 1;
  // The cap comes before the cast, so a huge stored number cannot overflow int. Within range the
  // fraction is dropped: 2.9 gives 2.
  if (f > 1200) return 1200;
  return static_cast<int>(std::floor(f));
}

}  // namespace

int _frecuenciaDe(const json::object& mov) { return frecuenciaDe(mov); }

int _frecToMeses(const json::object& fs) {
  const json::value* v = fs.if_contains("frecuencia");
  // A missing, empty or non-string `frecuencia` falls through to the flag. A label that is present
  // decides alone, even when it is unknown and `recurrente` is set.
  if (v && v->is_string() && !v->get_string().empty()) {
    for (const auto& o : _FREC_OPTS)
      if (o.etiqueta == v->get_string()) return o.meses;
    return 0;
  }
  return modelo::flag(fs, "recurrente") ? 1 : 0;
}

std::string _mesesAFrec(double meses) {
  for (const auto& o : _FREC_OPTS)
    if (o.meses > 0 && o.meses == meses) return std::string(o.etiqueta);
  return meses > 0 ? "Todos los meses" : "No se repite";
}

int _mesIdxNum(std::string_view mes) { return modelo::indiceMes(mes); }

std::vector<Cadena> _cadenasActivas(const json::object& datos) {
  std::vector<Cadena> r;
  // Maps a chain id to its index in r; a pointer would not do, because r may reallocate while
  // chains are added.
  std::unordered_map<std::string, std::size_t> pos;
  for (const auto& v : listaDe(datos, "movimientos")) {
    if (!v.is_object()) continue;
    const auto& m = v.get_object();
    const auto id = texto(m, "cadenaId");
    if (id.empty()) continue;
    const int im = modelo::indiceMes(texto(m, "mes"));
    const bool fechada = !texto(m, "fecha").empty();
    auto [it, nueva] = pos.try_emplace(std::string(id), r.size());
    if (nueva) {
      r.push_back({std::string(id), &m, fechada ? &m : nullptr, im, {im}});
      continue;
    }
    Cadena& c = r[it->second];
    c.meses.push_back(im);
    if (im > modelo::indiceMes(texto(*c.ultima, "mes"))) c.ultima = &m;
    // An invalid month has index −1 and must not become the anchor, but an anchor of −1 gives way
    // to the first valid month. It stays −1 only when no instance has a valid month.
    if (im >= 0 && (c.ancla < 0 || im < c.ancla)) c.ancla = im;
    if (fechada && (!c.primeraConFecha || im < modelo::indiceMes(texto(*c.primeraConFecha, "mes"))))
      c.primeraConFecha = &m;
  }
  return r;
}

// A cancellation holds from its own month onwards: one for March 2024 (index 24290) is true for
// March and April and false for February (24289). Entries whose month is invalid are passed over,
// and an invalid `mes` gives false because no valid index is at or below −1.
bool _cadenaCanceladaPara(const json::object& datos, std::string_view cadenaId, std::string_view mes) {
  const int im = modelo::indiceMes(mes);
  for (const auto& v : listaDe(datos, "cadenasCanceladas")) {
    if (!v.is_object() || texto(v.get_object(), "cadenaId") != cadenaId) continue;
    const int ic = modelo::indiceMes(texto(v.get_object(), "mesCancelacion"));
    if (ic >= 0 && ic <= im) return true;
  }
  return false;
}

// A skip covers just the month whose text equals `mes`, so the chain can be pending again in a
// later one.
bool _cadenaSaltadaEn(const json::object& datos, std::string_view cadenaId, std::string_view mes) {
  for (const auto& v : listaDe(datos, "cadenasSaltadas"))
    if (v.is_object() && texto(v.get_object(), "cadenaId") == cadenaId && texto(v.get_object(), "mes") == mes)
      return true;
  return false;
}

std::vector<const json::object*> fijosPendientesPara(const json::object& datos, std::string_view mes) {
  std::vector<const json::object*> r;
  const int im = modelo::indiceMes(mes);
  if (im < 0) return r;
  for (const Cadena& c : _cadenasActivas(datos)) {
    // A chain that already reaches this month or a later one has nothing pending here, so going
    // back to an old month does not offer to fill its gaps.
    if (modelo::indiceMes(texto(*c.ultima, "mes")) >= im) continue;
    if (_cadenaCanceladaPara(datos, c.id, mes) || _cadenaSaltadaEn(datos, c.id, mes)) continue;
    bool yaEsta = false;
    for (int m : c.meses) yaEsta = yaEsta || m == im;
    if (yaEsta) continue;
    // The cadence comes from the latest instance but is counted from the anchor. With f = 3 and an
    // anchor in January 2024 (24288), April (24291) is 3 months away and due, while March (24290)
    // leaves a remainder of 2. Counting from the anchor keeps the rhythm when an instance was
    // skipped. Monthly chains need no anchor.
    const int f = frecuenciaDe(*c.ultima);
    if (f > 1 && (c.ancla < 0 || (im - c.ancla) % f != 0)) continue;
    r.push_back(c.ultima);
  }
  return r;
}

std::vector<const json::object*> fijosFaltantesEnMes(const modelo::Aplicacion& app) {
  return fijosPendientesPara(app.datos(), app.mesActivo());
}

void marcarCadenaSaltada(json::object& datos, std::string_view cadenaId, std::string_view mes) {
  if (_cadenaSaltadaEn(datos, cadenaId, mes)) return;
  modelo::listaMut(datos, "cadenasSaltadas").push_back(json::object{{"cadenaId", cadenaId}, {"mes", mes}});
}

void cancelarCadena(json::object& datos, std::string_view cadenaId, std::string_view mes) {
  for (auto& v : modelo::listaMut(datos, "cadenasCanceladas")) {
    if (!v.is_object() || texto(v.get_object(), "cadenaId") != cadenaId) continue;
    auto& e = v.get_object();
    const int actual = modelo::indiceMes(texto(e, "mesCancelacion"));
    const int nuevo = modelo::indiceMes(mes);
    // The end only moves back in time: with May stored, March replaces it and July does not. An
    // invalid stored month is replaced by a valid one, and an invalid new month leaves the entry
    // alone.
    if (nuevo >= 0 && (actual < 0 || nuevo < actual)) e["mesCancelacion"] = mes;
    return;
  }
  modelo::listaMut(datos, "cadenasCanceladas").push_back(json::object{{"cadenaId", cadenaId}, {"mesCancelacion", mes}});
}

ResultadoChecklist generarFijosSeleccionados(modelo::Aplicacion& app, const std::vector<FilaChecklist>& filas) {
  ResultadoChecklist r;
  // The amounts to confirm are checked before the first write, so one refused amount leaves the
  // document untouched instead of half applied. Rows to skip or end are not checked, as their
  // amount is not used.
  for (const FilaChecklist& f : filas)
    if (f.accion == "confirmar" && !modelo::montoAdmitido(modelo::parseMonto(f.monto))) {
      app.dialogos().aviso(std::string(modelo::AVISO_MONTO_MAXIMO));
      r.rechazado = true;
      return r;
    }
  auto& datos = app.datos();
  const std::string mes = app.mesActivo();
  // The templates as they are now; the copies survive the appends below.
  std::unordered_map<std::string, json::object> plantillas;
  // The chain's day: from its first dated instance, so a 31st clamped to a
  // 30 in one month is the 31st again in the next one.
  std::unordered_map<std::string, std::string> fechaDelDia;
  for (const Cadena& c : _cadenasActivas(datos)) {
    plantillas.emplace(c.id, *c.ultima);
    fechaDelDia.emplace(c.id, texto(c.primeraConFecha ? *c.primeraConFecha : *c.ultima, "fecha"));
  }
  const std::string primero = primerTitular(datos);
  const std::int64_t ms = app.reloj().ahoraMs();
  // The row's position goes into the id's suffix, because every row shares the single clock
  // reading taken above.
  for (std::size_t i = 0; i < filas.size(); ++i) {
    const FilaChecklist& f = filas[i];
    auto it = plantillas.find(f.cadenaId);
    if (it == plantillas.end()) continue;
    const json::object& p = it->second;
    if (f.accion == "eliminar") {
      cancelarCadena(datos, f.cadenaId, mes);
      ++r.eliminados;
    } else if (f.accion == "saltar") {
      marcarCadenaSaltada(datos, f.cadenaId, mes);
      ++r.salteados;
    } else if (f.accion == "confirmar") {
      const std::string tipo(texto(p, "tipo"));
      const bool ingreso = tipo == "Ingreso";
      std::string icon(texto(p, "icon"));
      if (icon.empty()) icon = ingreso ? "💰" : "💸";
      std::string titular(texto(p, "titular"));
      if (titular.empty()) titular = primero;
      json::object m{
          {"id", nuevoIdMovimiento(datos, ms, "-" + std::to_string(i))},
          {"tipo", tipo},
          {"concepto", texto(p, "concepto")},
          {"icon", icon},
          {"monto", modelo::valorNumero(modelo::parseMonto(f.monto))},
          {"fecha", modelo::fechaEnMes(fechaDelDia[f.cadenaId], mes)},
          {"mes", mes},
          {"categoria", texto(p, "categoria")},
          {"subcategoria", texto(p, "subcategoria")},
          {"activo", texto(p, "activo")},
          {"cuenta", texto(p, "cuenta")},
          {"cuotas", 1},
          {"estado", ingreso ? "Pagado" : "Pendiente"},
          {"recurrente", true},
          {"frecuenciaMeses", frecuenciaDe(p)},
          {"cadenaId", f.cadenaId},
          {"titular", titular},
          {"proyecto", ""},
          {"rubroProyecto", ""},
      };
      // The stored cadence and chain id make this movement the chain's next instance. The append
      // may reallocate the array, which is why the loop works from copied templates and not from
      // the Cadena pointers.
      modelo::listaMut(datos, "movimientos").push_back(std::move(m));
      ++r.cargados;
    }
  }
  app.tocar();
  r.guardado = app.guardar();
  if (auto aviso = avisoChecklist(r); !aviso.empty()) app.dialogos().aviso(aviso);
  return r;
}

std::string avisoChecklist(const ResultadoChecklist& r) {
  std::string s;
  // Puts the separator only between parts, so a count of 0 leaves no stray " · ".
  auto sumar = [&s](const std::string& parte) { s += (s.empty() ? "" : " · ") + parte; };
  if (r.cargados > 0)
    sumar("✓ " + std::to_string(r.cargados) + (r.cargados == 1 ? " fijo cargado" : " fijos cargados"));
  if (r.salteados > 0)
    sumar(std::to_string(r.salteados) + (r.salteados == 1 ? " salteado este mes" : " salteados este mes"));
  if (r.eliminados > 0)
    sumar(std::to_string(r.eliminados) + (r.eliminados == 1 ? " eliminado para siempre" : " eliminados para siempre"));
  return s;
}

namespace {

// fijosVigentes over the stored movements `cada` hands to its visitor, in
// stored order.
template <class Recorrer>
std::vector<const json::object*> vigentesDe(const json::object& datos, Recorrer cada) {
  std::vector<const json::object*> r;
  std::unordered_map<std::string, std::size_t> pos;
  // Runs parallel to r: the chain id of each entry, or an empty text for a recurring movement
  // without chain. Both must grow together.
  std::vector<std::string> ids;
  cada([&](const json::value& v) {
    if (!v.is_object()) return;
    const auto& m = v.get_object();
    if (!modelo::flag(m, "recurrente")) return;
    const std::string cadena(texto(m, "cadenaId"));
    if (cadena.empty()) {
      r.push_back(&m);
      ids.emplace_back();
      return;
    }
    auto [it, nueva] = pos.try_emplace(cadena, r.size());
    if (nueva) {
      r.push_back(&m);
      ids.push_back(cadena);
    } else if (modelo::indiceMes(texto(m, "mes")) > modelo::indiceMes(texto(*r[it->second], "mes"))) {
      // The newer instance takes the slot of the first one, so the order stays that of the chains'
      // first appearance.
      r[it->second] = &m;
    }
  });
  // The month of a cancellation is not looked at here, unlike in _cadenaCanceladaPara: an end set
  // for a future month already drops the chain. Entries without chain id cannot be cancelled this
  // way.
  std::vector<const json::object*> vigentes;
  for (std::size_t i = 0; i < r.size(); ++i) {
    bool cancelada = false;
    if (!ids[i].empty())
      for (const auto& v : listaDe(datos, "cadenasCanceladas"))
        cancelada = cancelada || (v.is_object() && texto(v.get_object(), "cadenaId") == ids[i]);
    if (!cancelada) vigentes.push_back(r[i]);
  }
  return vigentes;
}

}  // namespace

std::vector<const json::object*> fijosVigentes(const json::object& datos) {
  return vigentesDe(datos, [&](auto&& f) {
    for (const auto& v : listaDe(datos, "movimientos")) f(v);
  });
}

std::vector<const json::object*> fijosVigentes(const json::object& datos, const std::vector<std::size_t>& posiciones) {
  const auto& movs = listaDe(datos, "movimientos");
  return vigentesDe(datos, [&](auto&& f) {
    // Positions past the end of the list are skipped.
    for (std::size_t p : posiciones)
      if (p < movs.size()) f(movs[p]);
  });
}

}  // namespace cofrelia::motores
