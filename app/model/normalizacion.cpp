/*
 * Walks the document and rounds its money fields in place, with the number of decimals chosen by
 * the kind of field. The entry functions at the end create a Normalizador and hand it to the
 * helpers, which reach the amounts through siempre and siPresente; the flag cambio then becomes
 * the returned answer. Containers of an unexpected type are passed over rather than repaired.
 */
#include "app/model/normalizacion.h"

#include <string>

#include "app/model/documento.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/saldo_resumen.h"

namespace cofrelia::modelo {

namespace {

constexpr int ENTERO = 0, DOS = 2, SEIS = 6;

// Rounds fields and remembers whether something was really altered. cambio is set and not cleared
// again, so one instance covers one pass over as many objects as needed.
class Normalizador {
 public:
  bool cambio = false;

  // Rounds the field; an absent one becomes 0.
  void siempre(json::object& o, std::string_view clave, int decimales) {
    json::value* v = o.if_contains(clave);
    if (!v) {
      o[clave] = static_cast<std::int64_t>(0);
      cambio = true;
      return;
    }
    // A null is converted here too, while siPresente leaves it null.
    redondear(*v, decimales);
  }

  // Rounds the field when it is present and not null.
  void siPresente(json::object& o, std::string_view clave, int decimales) {
    json::value* v = o.if_contains(clave);
    if (v && !v->is_null()) redondear(*v, decimales);
  }

  void fijarTexto(json::object& o, std::string_view clave, std::string_view valor) {
    json::value* v = o.if_contains(clave);
    if (v && v->is_string() && v->get_string() == valor) return;
    o[clave] = valor;
    cambio = true;
  }

 private:
  void redondear(json::value& v, int decimales) {
    if (v.is_int64()) return;  // whole already: every rounding keeps it
    // Text goes through montoDeTexto because older or hand-edited files may hold amounts as
    // strings; it is then replaced by a number even if the figure needed no rounding.
    double antes = v.is_string() ? montoDeTexto(v.get_string()) : aNumero(v);
    double despues = redondearMitadArriba(antes, decimales);
    // Equal values return before the write, so cambio stays false and the stored number type is
    // kept.
    if (v.is_double() && v.get_double() == despues) return;
    if (v.is_uint64() && static_cast<double>(v.get_uint64()) == despues) return;
    v = valorNumero(despues);
    cambio = true;
  }
};

void normalizarCuenta(Normalizador& n, json::object& c, const std::string& base) {
  std::string_view moneda = texto(c, "moneda");
  // An account with no currency counts as base and is kept in whole units.
  int dec = (!moneda.empty() && moneda != base) ? DOS : ENTERO;
  n.siPresente(c, "saldoDeclarado", dec);
  if (json::value* h = c.if_contains("saldosHistoricos"); h && h->is_array())
    for (json::value& p : h->get_array())
      if (p.is_object()) n.siPresente(p.get_object(), "monto", dec);
  if (json::value* rs = c.if_contains("resumenes"); rs && rs->is_array())
    for (json::value& rv : rs->get_array()) {
      if (!rv.is_object()) continue;
      json::object& r = rv.get_object();
      n.siempre(r, "total", ENTERO);
      n.siempre(r, "minimo", ENTERO);
      n.siempre(r, "pagado", ENTERO);
      n.siempre(r, "totalExt", DOS);
      n.siempre(r, "pagadoExt", DOS);
      // Derived after the five amounts above, so saldoResumen sees them rounded.
      n.fijarTexto(r, "estado", saldoResumen(r).estado);
    }
}

// Budgets nest as month, category and optional subs, in objects rather than arrays, so cadaObjeto
// does not fit. siPresente adds no keys, which keeps the loops valid while they run.
void normalizarPresupuestos(Normalizador& n, json::object& appData) {
  json::value* p = appData.if_contains("presupuestos");
  if (!p || !p->is_object()) return;
  for (auto& mes : p->get_object()) {
    if (!mes.value().is_object()) continue;
    for (auto& cat : mes.value().get_object()) {
      if (!cat.value().is_object()) continue;
      json::object& entrada = cat.value().get_object();
      n.siPresente(entrada, "monto", ENTERO);
      if (json::value* subs = entrada.if_contains("subs"); subs && subs->is_object())
        for (auto& sub : subs->get_object())
          if (sub.value().is_object()) n.siPresente(sub.value().get_object(), "monto", ENTERO);
    }
  }
}

template <typename F>
void cadaObjeto(json::object& appData, std::string_view clave, F&& f) {
  json::value* v = appData.if_contains(clave);
  if (!v || !v->is_array()) return;
  for (json::value& e : v->get_array())
    if (e.is_object()) f(e.get_object());
}

void normalizarMovimiento(Normalizador& n, json::object& m) {
  n.siempre(m, "monto", ENTERO);
  n.siPresente(m, "montoOrig", DOS);
  // A transfer's destination amount: whole in the base, two decimals otherwise.
  n.siPresente(m, "montoDestino", DOS);
  // A rate keeps six decimals like every other: two would turn 0.000833 into 0.
  if (json::value* tc = m.if_contains("tc"); tc && !tc->is_null() && aNumero(*tc) != 0)
    n.siPresente(m, "tc", SEIS);
}

}  // namespace

bool normalizarMontosMovimientos(json::object& appData, const std::vector<std::size_t>& posiciones) {
  Normalizador n;
  json::value* v = appData.if_contains("movimientos");
  if (!v || !v->is_array()) return false;
  json::array& movs = v->get_array();
  // A position past the end or on a non-object is skipped, and a repeated one does no harm because
  // the second rounding finds nothing to alter.
  for (std::size_t pos : posiciones)
    if (pos < movs.size() && movs[pos].is_object()) normalizarMovimiento(n, movs[pos].get_object());
  return n.cambio;
}

bool normalizarMontosMovimiento(json::object& m) {
  Normalizador n;
  normalizarMovimiento(n, m);
  return n.cambio;
}

bool normalizarMontosApp(json::object& appData) {
  Normalizador n;
  cadaObjeto(appData, "movimientos", [&](json::object& m) { normalizarMovimiento(n, m); });
  // The call must stay on the left: after n.cambio the short circuit would skip the rest of the
  // document whenever a movement had changed.
  return normalizarMontosSalvoMovimientos(appData) || n.cambio;
}

bool normalizarMontosSalvoMovimientos(json::object& appData) {
  Normalizador n;
  std::string base = codigoBase(appData);
  // With an empty base, accounts in ARS would be taken as foreign and keep two decimals.
  if (base.empty()) base = "ARS";

  cadaObjeto(appData, "cuentas", [&](json::object& c) { normalizarCuenta(n, c, base); });
  cadaObjeto(appData, "deudas", [&](json::object& d) {
    // A debt lacking capital gets a 0, while a missing cuotaMensual stays missing.
    n.siempre(d, "capital", ENTERO);
    n.siPresente(d, "cuotaMensual", ENTERO);
  });
  normalizarPresupuestos(n, appData);
  cadaObjeto(appData, "proyectos", [&](json::object& p) {
    n.siPresente(p, "ahorrado", ENTERO);
    if (json::value* rs = p.if_contains("rubros"); rs && rs->is_array())
      for (json::value& r : rs->get_array())
        if (r.is_object()) n.siempre(r.get_object(), "monto", ENTERO);
  });
  cadaObjeto(appData, "monedas", [&](json::object& m) {
    n.siPresente(m, "cotizacionVsBase", SEIS);
    if (json::value* h = m.if_contains("historialCotizaciones"); h && h->is_array())
      for (json::value& p : h->get_array())
        if (p.is_object()) n.siPresente(p.get_object(), "cotizacion", SEIS);
  });
  return n.cambio;
}

}  // namespace cofrelia::modelo
