/*
 * Records money moved between two accounts as a single movement with an amount for each side and,
 * when the currencies differ, a rate. A form is validated, turned into rounded figures by
 * `cifrasDe` and laid over the record by `escribirTransferencia`. If the form asks for it,
 * `aplicarAjuste` shifts the declared balances and notes the amounts in the record's
 * `ajusteSaldos`, which editing and deleting read to undo them. That undo has to run before the
 * record's accounts are overwritten or the record is erased.
 */
#include "app/engines/transferencias.h"

#include <cmath>

#include "app/engines/caja_fuerte.h"
#include "app/engines/cuentas.h"
#include "app/engines/movimientos.h"
#include "app/engines/saldo_declarado.h"
#include "app/engines/titulares.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/limites_texto.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/texto.h"
#include "app/model/texto_rico.h"

namespace cofrelia::motores {

using modelo::num;
using modelo::texto;

namespace {

// The type is tested along with the name because cards live in the same list, and a card must not
// have its balance moved by a transfer.
json::object* cuentaPorNombreMut(json::object& datos, std::string_view nombre) {
  for (json::value& v : modelo::listaMut(datos, "cuentas"))
    if (v.is_object() && texto(v.get_object(), "type") == "cuenta" && texto(v.get_object(), "name") == nombre)
      return &v.get_object();
  return nullptr;
}

const json::object* cuentaDeTransferencia(const json::object& datos, std::string_view nombre) {
  const json::object* c = cuentaPorNombre(datos, nombre);
  // A card with that name gives null, the same as no account at all.
  return c && texto(*c, "type") == "cuenta" ? c : nullptr;
}

// The base currency is kept in whole units and the others in hundredths.
int decimalesDe(const ParMonedas& p, const std::string& moneda) { return moneda == p.base ? 0 : 2; }

// The amounts the transfer stores, from a valid form.
struct Cifras {
  ParMonedas par;
  double monto = 0;    // in the origin's currency
  double destino = 0;  // in the destination's currency
  double tc = 0;       // 0 when both sides share the currency
  double montoBase = 0;
};

// Needs a form that passed `validarTransferencia`: with two currencies and neither a destination
// amount nor a rate, `destino` would come out as 0.
Cifras cifrasDe(const json::object& datos, const FormTransferencia& f) {
  Cifras c;
  c.par = parMonedas(datos, f.desde, f.hacia);
  c.monto = modelo::redondearMitadArriba(modelo::parseMonto(f.monto), decimalesDe(c.par, c.par.origen));
  if (c.par.iguales()) {
    c.destino = c.monto;
  } else {
    const double destino = modelo::parseMonto(f.montoDestino);
    const double tc = modelo::parseMonto(f.tc);
    // A typed destination amount wins over the rate, which is used when that amount is missing or
    // 0.
    c.destino = destino > 0 ? modelo::redondearMitadArriba(destino, decimalesDe(c.par, c.par.destino))
                            : destinoPorCotizacion(c.par, c.monto, tc);
    // The amount on the other side is what happened; the rate follows from
    // it, unless the typed rate gives that very amount (a rate of 1.475,5
    // stays itself, though 67,77 dollars divide back to 1.475,579…).
    const bool tcDaElDestino = tc > 0 && destinoPorCotizacion(c.par, c.monto, tc) == c.destino;
    c.tc = tcDaElDestino ? modelo::redondearMitadArriba(tc, 6) : cotizacionPorDestino(c.par, c.monto, c.destino);
  }
  // The side that is in the base currency gives the base value directly. Between two foreign
  // currencies the origin is valued at its stored rate: 100 at 1.600 gives 160.000, whatever rate
  // was typed between the two.
  if (c.par.origen == c.par.base)
    c.montoBase = c.monto;
  else if (c.par.destino == c.par.base)
    c.montoBase = c.destino;
  else
    c.montoBase = modelo::redondearMitadArriba(c.monto * modelo::cotizacionDe(datos, c.par.origen), 0);
  return c;
}

std::string textoCotizacion(double x) { return modelo::fmtCotizacion(x); }

// Between the base and a foreign currency, "¿Uso $1.475,50 como cotización
// del USD?" when the transfer's rate differs from the stored one; a yes
// stores it (with its history point).
void ofrecerCotizacion(modelo::Aplicacion& app, const Cifras& c) {
  const std::string moneda = c.par.extranjera();
  // With one currency, or two foreign ones, `moneda` is empty: such a rate is not against the base
  // and must not be stored as if it were.
  if (moneda.empty() || !(c.tc > 0)) return;
  json::object* m = nullptr;
  for (json::value& v : modelo::listaMut(app.datos(), "monedas"))
    if (v.is_object() && texto(v.get_object(), "codigo") == moneda) m = &v.get_object();
  if (!m || num(*m, "cotizacionVsBase") == c.tc) return;
  const std::string sim = modelo::simBase(app.datos());
  modelo::TextoRico t;
  t.t("¿Uso ").b(sim + textoCotizacion(c.tc)).t(" como cotización del " + moneda + "?");
  if (const double actual = num(*m, "cotizacionVsBase"); actual > 0)
    t.parrafo().t("Ahora tenés cargado " + sim + textoCotizacion(actual) + ".");
  modelo::OpcionesConfirmar op;
  op.titulo = "Cotización del " + moneda;
  op.ok = "Sí, usarla";
  op.cancel = "No, dejar la que está";
  // The transfer goes on after a no as well, and its figures, already reckoned, do not depend on
  // the answer.
  if (app.dialogos().confirmar(t, op)) modelo::fijarCotizacion(*m, c.tc, app.reloj());
}

// One account's declared balance moved by `delta`, with a history point that
// names the transfer.
void moverSaldo(modelo::Aplicacion& app, json::object& cuenta, double delta, const std::string& id,
                const std::string& nota) {
  json::object& datos = app.datos();
  // The optional is dereferenced without a test, so callers must first check that the account has
  // a declared balance. `delta` is in the account's own currency, negative when money leaves.
  const double nuevo = redondearSaldo(datos, cuenta, *saldoDeclarado(cuenta) + delta);
  cuenta["saldoDeclarado"] = modelo::valorNumero(nuevo);
  cuenta["saldoActualizadoEn"] = modelo::marcaDeTiempoISO(app.reloj().ahoraMs());
  agregarPuntoHistorico(cuenta, modelo::hoyISO(app.reloj()), nuevo);
  // The mark goes on the list's last entry, so it has to come after the point is added.
  json::array& h = modelo::listaMut(cuenta, "saldosHistoricos");
  if (!h.empty() && h.back().is_object()) {
    h.back().get_object()["transferenciaId"] = id;
    h.back().get_object()["nota"] = nota;
  }
}

// Lowers the origin by the amount and raises the destination by the
// destination amount (accounts with a declared balance only) and records
// on the movement what was applied.
bool aplicarAjuste(modelo::Aplicacion& app, json::object& mov) {
  json::object& datos = app.datos();
  const std::string id(texto(mov, "id"));
  const std::string nota = "Transferencia: " + std::string(texto(mov, "concepto"));
  // The origin moves in its own currency: selling 100 dollars at 1.475,5 lowers the account by
  // 100, not by the 147.550 kept in `monto`.
  const double monto = modelo::conTexto(mov, "monedaOrig") ? num(mov, "montoOrig") : num(mov, "monto");
  // Each side is noted if it was moved, so an undo can tell one touched account from two. The key
  // gives the direction; the amounts carry no sign.
  json::object ajuste;
  if (json::object* d = cuentaPorNombreMut(datos, texto(mov, "cuenta")); d && saldoDeclarado(*d)) {
    moverSaldo(app, *d, -monto, id, nota);
    ajuste["desde"] = modelo::valorNumero(monto);
  }
  if (json::object* h = cuentaPorNombreMut(datos, texto(mov, "cuentaDestino")); h && saldoDeclarado(*h)) {
    moverSaldo(app, *h, num(mov, "montoDestino"), id, nota);
    // `at` throws when the field is missing, so the record must already have gone through
    // `escribirTransferencia`.
    ajuste["hacia"] = mov.at("montoDestino");
  }
  if (ajuste.empty()) return false;
  mov["ajusteSaldos"] = std::move(ajuste);
  return true;
}

// Gives back what `aplicarAjuste` applied, to the accounts that still have
// a declared balance.
bool revertirAjuste(modelo::Aplicacion& app, json::object& mov) {
  const json::value* a = mov.if_contains("ajusteSaldos");
  if (!a || !a->is_object()) return false;
  json::object& datos = app.datos();
  const std::string id(texto(mov, "id"));
  const std::string nota = "Transferencia deshecha: " + std::string(texto(mov, "concepto"));
  // The amounts come from this note and not from the movement's own figures, with the signs turned
  // round. The accounts are found by the names still in the record, so an edit has to call this
  // before writing the new ones.
  const json::object& ajuste = a->get_object();
  bool movio = false;
  if (json::object* d = cuentaPorNombreMut(datos, texto(mov, "cuenta")); d && saldoDeclarado(*d) &&
                                                                         ajuste.contains("desde")) {
    moverSaldo(app, *d, num(ajuste, "desde"), id, nota);
    movio = true;
  }
  if (json::object* h = cuentaPorNombreMut(datos, texto(mov, "cuentaDestino")); h && saldoDeclarado(*h) &&
                                                                                 ajuste.contains("hacia")) {
    moverSaldo(app, *h, -num(ajuste, "hacia"), id, nota);
    movio = true;
  }
  // Erased last because `ajuste` refers into it, and erased even when no account moved, so that
  // one note is not undone twice.
  mov.erase("ajusteSaldos");
  return movio;
}

// The fields the form owns, written over the record.
void escribirTransferencia(const modelo::Aplicacion& app, json::object& r, const FormTransferencia& f,
                           const Cifras& c) {
  // Fields not written here, such as `id` and `ajusteSaldos`, keep their values when an existing
  // record is edited.
  const json::object& datos = app.datos();
  std::string concepto = modelo::recortar(f.concepto);
  if (concepto.empty()) concepto = conceptoPorDefecto(c.par);
  r["tipo"] = TIPO_TRANSFERENCIA;
  r["concepto"] = concepto;
  r["icon"] = "🔁";
  r["cuenta"] = f.desde;
  r["cuentaDestino"] = f.hacia;
  // Held in the base currency, with the origin's own figures beside it when they are foreign.
  // Selling 100 dollars at 1.475,5 stores a `monto` of 147.550, "USD", a `montoOrig` of 100 and a
  // `montoDestino` of 147.550.
  r["monto"] = modelo::valorNumero(c.montoBase);
  const bool extranjero = c.par.origen != c.par.base;
  r["monedaOrig"] = extranjero ? json::value(c.par.origen) : json::value(nullptr);
  r["montoOrig"] = extranjero ? modelo::valorNumero(c.monto) : json::value(nullptr);
  r["montoDestino"] = modelo::valorNumero(c.destino);
  // Accounts sharing a currency have a rate of 0 here, stored as null.
  r["tc"] = c.tc > 0 ? modelo::valorNumero(modelo::redondearMitadArriba(c.tc, 6)) : json::value(nullptr);
  const std::string fecha = f.fecha.empty() ? modelo::hoyISO(app.reloj()) : f.fecha;
  r["fecha"] = fecha;
  const std::string mes = modelo::mesDe(fecha);
  // A date that yields no month leaves the movement in the active one.
  r["mes"] = mes.empty() ? app.mesActivo() : mes;
  // Reset at each write, so a transfer belongs to no category or project and counts as one paid
  // movement that does not repeat.
  for (const char* k : {"categoria", "subcategoria", "activo", "proyecto", "rubroProyecto"}) r[k] = "";
  r["cuotas"] = 1;
  r["estado"] = "Pagado";
  r["recurrente"] = false;
  r["frecuenciaMeses"] = nullptr;
  r["cadenaId"] = nullptr;
  // Read before the field is overwritten: the form's member comes first, then the one already on
  // the record, then the first of the household.
  const std::string anterior(texto(r, "titular"));
  r["titular"] = !f.titular.empty() ? f.titular : !anterior.empty() ? anterior : primerTitular(datos);
}

bool mismasCifras(const json::object& r, const FormTransferencia& f, const Cifras& c) {
  // Both sides were rounded by the same rules, so exact equality works. Concept and date are not
  // compared, as changing them moves no balance.
  return texto(r, "cuenta") == f.desde && texto(r, "cuentaDestino") == f.hacia &&
         num(r, "montoDestino") == c.destino &&
         (modelo::conTexto(r, "monedaOrig") ? num(r, "montoOrig") : num(r, "monto")) == c.monto;
}

void avisarCambio(modelo::Aplicacion& app) {
  // Sent after saving, so whoever answers the event finds the document up to date.
  app.dialogos().evento("cambio", json::object{{"vistas", json::array{"mes", "cuentas"}}});
}

}  // namespace

bool esTransferencia(const json::object& mov) { return texto(mov, "tipo") == TIPO_TRANSFERENCIA; }

std::string ParMonedas::extranjera() const {
  if (iguales() || cruzadas()) return {};
  return origen == base ? destino : origen;
}

ParMonedas parMonedas(const json::object& datos, std::string_view desde, std::string_view hacia) {
  ParMonedas p;
  p.base = modelo::codigoBase(datos);
  const json::object* d = cuentaDeTransferencia(datos, desde);
  const json::object* h = cuentaDeTransferencia(datos, hacia);
  // An account that is not found counts as being in the base currency, so a half-filled form still
  // gives a pair.
  p.origen = d ? monedaCuenta(datos, *d) : p.base;
  p.destino = h ? monedaCuenta(datos, *h) : p.base;
  return p;
}

double destinoPorCotizacion(const ParMonedas& p, double monto, double tc) {
  // Written as `!(x > 0)` so that NaN is refused along with zero and negatives.
  if (!(monto > 0) || !(tc > 0)) return 0;
  if (p.iguales()) return monto;
  // Against the base, the rate is base units per foreign unit. Leaving the base divides: 100.000
  // at 1.475,5 is 67,7736, rounded to 67,77. Entering it multiplies: 67,77 is 99.994,635, rounded
  // to 99.995. Between two foreign currencies the rate is destination units per origin unit.
  const double x = p.origen == p.base ? monto / tc : monto * tc;
  return modelo::redondearMitadArriba(x, decimalesDe(p, p.destino));
}

double cotizacionPorDestino(const ParMonedas& p, double monto, double destino) {
  if (!(monto > 0) || !(destino > 0)) return 0;
  if (p.iguales()) return 1;
  // The inverse of `destinoPorCotizacion`, to six decimals: 100.000 against 67,77 gives
  // 1.475,579165.
  return modelo::redondearMitadArriba(p.origen == p.base ? monto / destino : destino / monto, 6);
}

std::string conceptoPorDefecto(const ParMonedas& p) {
  if (p.origen == p.base && p.destino == "USD") return "Compra de dólares";
  if (p.origen == "USD" && p.destino == p.base) return "Venta de dólares";
  // Two foreign currencies end here, even when one of them is the dollar.
  return "Transferencia";
}

FormTransferencia formTransferenciaDe(const json::object& fs) {
  // Numbers become field text because the form's amounts are later read with `parseMonto`. A
  // missing key, null or any other kind gives empty text.
  auto t = [&](std::string_view k) -> std::string {
    const json::value* v = fs.if_contains(k);
    if (!v || v->is_null()) return {};
    if (v->is_string()) return std::string(v->get_string());
    if (v->is_number()) return modelo::fmtCotizacionCampo(v->to_number<double>());
    return {};
  };
  // Filled by position, so this order has to follow the struct's fields.
  FormTransferencia f{t("desde"), t("hacia"), t("monto"), t("montoDestino"), t("tc"), t("fecha"), t("concepto"),
                      t("titular")};
  const json::value* a = fs.if_contains("actualizarSaldos");
  // Balances are updated unless the form says false: a missing key or a value that is not a
  // boolean counts as yes.
  f.actualizarSaldos = !a || (a->is_bool() ? a->get_bool() : true);
  return f;
}

bool algunaConSaldoDeclarado(const json::object& datos, std::string_view desde, std::string_view hacia) {
  // One side is enough, as `aplicarAjuste` handles each account separately.
  for (std::string_view n : {desde, hacia})
    if (const json::object* c = cuentaDeTransferencia(datos, n); c && saldoDeclarado(*c)) return true;
  return false;
}

std::string validarTransferencia(const modelo::Aplicacion& app, const FormTransferencia& f) {
  // The first problem found is returned as the message to show, and empty text means the form can
  // be stored. The accounts come first because the later checks read them.
  const json::object& datos = app.datos();
  const json::object* d = cuentaDeTransferencia(datos, f.desde);
  const json::object* h = cuentaDeTransferencia(datos, f.hacia);
  if (!d || !h) return "⚠ Elegí de qué cuenta sale la plata y a cuál entra";
  if (f.desde == f.hacia) return "⚠ Elegí dos cuentas distintas: la plata sale de una y entra en otra";
  // Both ends are tested, so with the vault closed money can neither leave a savings account nor
  // enter one.
  for (const json::object* c : {d, h})
    if (modelo::flag(*c, "esAhorro") && !cajaFuerteAbierta(app))
      return "🔒 La caja fuerte está cerrada: abrila con tu PIN para mover plata de o hacia \"" +
             std::string(texto(*c, "name")) + "\"";
  const double monto = modelo::parseMonto(f.monto);
  if (!(monto > 0)) return "⚠ Poné cuánto fue — el monto no puede ser 0";
  if (!modelo::montoAdmitido(monto)) return std::string(modelo::AVISO_MONTO_MAXIMO);
  const ParMonedas p = parMonedas(datos, f.desde, f.hacia);
  if (!p.iguales()) {
    const double destino = modelo::parseMonto(f.montoDestino);
    const double tc = modelo::parseMonto(f.tc);
    if (!modelo::montoAdmitido(destino) || !modelo::montoAdmitido(tc)) return std::string(modelo::AVISO_MONTO_MAXIMO);
    // Same precedence as in `cifrasDe`, so the amount checked is the one to be stored, before
    // rounding. It is held to the maximum again because amount times rate can exceed it when each
    // alone does not.
    const double calculado = destino > 0 ? destino : destinoPorCotizacion(p, monto, tc);
    if (!(calculado > 0))
      return "⚠ Falta cuánto entró en \"" + f.hacia + "\": poné el monto en " + p.destino + " o la cotización";
    if (!modelo::montoAdmitido(calculado)) return std::string(modelo::AVISO_MONTO_MAXIMO);
  }
  if (!modelo::largoAdmitido(modelo::recortar(f.concepto), modelo::ClaseTexto::descripcion))
    return modelo::avisoLargo(modelo::ClaseTexto::descripcion);
  // An empty date is accepted, since `escribirTransferencia` then uses today's.
  if (!f.fecha.empty()) return modelo::avisoFecha(f.fecha);
  return {};
}

std::optional<std::string> crearTransferencia(modelo::Aplicacion& app, const FormTransferencia& f) {
  // Nothing has been written at this point, so a refused form leaves the document as it was.
  if (auto error = validarTransferencia(app, f); !error.empty()) {
    app.dialogos().aviso(error);
    return std::nullopt;
  }
  const Cifras c = cifrasDe(app.datos(), f);
  ofrecerCotizacion(app, c);
  json::object r;
  const std::string id = nuevoIdMovimiento(app, app.reloj().ahoraMs());
  r["id"] = id;
  escribirTransferencia(app, r, f, c);
  // Done before the record joins the list, so that its `ajusteSaldos` note goes in with it.
  if (f.actualizarSaldos) aplicarAjuste(app, r);
  json::array& movs = modelo::listaMut(app.datos(), "movimientos");
  movs.push_back(std::move(r));
  // One movement told: the balances and the rate written beside it are
  // already rounded, and no cache derives from them.
  app.tocar({modelo::Cambio::Clase::movimientoNuevo, movs.size() - 1});
  app.guardar();
  avisarCambio(app);
  return id;
}

bool editarTransferencia(modelo::Aplicacion& app, std::string_view id, const FormTransferencia& f) {
  json::array& movs = modelo::listaMut(app.datos(), "movimientos");
  std::size_t pos = 0;
  while (pos < movs.size() && !(movs[pos].is_object() && texto(movs[pos].get_object(), "id") == id)) ++pos;
  // An unknown id or another kind of movement ends in false without a message, unlike a refused
  // form.
  if (pos == movs.size() || !esTransferencia(movs[pos].get_object())) return false;
  if (auto error = validarTransferencia(app, f); !error.empty()) {
    app.dialogos().aviso(error);
    return false;
  }
  const Cifras c = cifrasDe(app.datos(), f);
  ofrecerCotizacion(app, c);
  // Fetched anew, because the lookups made while offering the rate may have moved the list.
  json::object& r = modelo::listaMut(app.datos(), "movimientos")[pos].get_object();
  const bool tenia = r.contains("ajusteSaldos");
  // Taken before the write, which would make the record match the form.
  const bool igual = mismasCifras(r, f, c);
  // Balances already moved by these same figures stay untouched. Otherwise the old amounts go back
  // before the new ones apply: with 1.000 declared before a transfer of 100, editing it to 120
  // takes the origin from 900 to 1.000 and then to 880.
  if (tenia && (!f.actualizarSaldos || !igual)) revertirAjuste(app, r);
  escribirTransferencia(app, r, f, c);
  if (f.actualizarSaldos && !(tenia && igual)) aplicarAjuste(app, r);
  app.tocar({modelo::Cambio::Clase::movimientoEditado, pos});
  app.guardar();
  avisarCambio(app);
  return true;
}

std::string cifraLado(const json::object& datos, const json::object& mov, bool destino) {
  const ParMonedas p = parMonedas(datos, texto(mov, "cuenta"), texto(mov, "cuentaDestino"));
  // The stored currency of the origin wins over the account's present one.
  const std::string moneda = destino ? p.destino
                             : modelo::conTexto(mov, "monedaOrig") ? std::string(texto(mov, "monedaOrig"))
                                                                    : p.base;
  // Follows how the record is written: the origin's amount is in `monto` when its currency is the
  // base and in `montoOrig` when it is foreign.
  const double x = destino ? num(mov, "montoDestino") : num(mov, moneda == p.base ? "monto" : "montoOrig");
  return modelo::simboloMoneda(datos, moneda) + (moneda == p.base ? modelo::fmtMonto(x) : modelo::fmtMontoExt(x));
}

std::string cuentasDe(const json::object& mov) {
  return std::string(texto(mov, "cuenta")) + " → " + std::string(texto(mov, "cuentaDestino"));
}

bool ajustoSaldos(const json::object& datos, const json::object& mov) {
  // Makes the same tests as `revertirAjuste` without changing anything: true means an undo would
  // still reach at least one account.
  const json::value* a = mov.if_contains("ajusteSaldos");
  if (!a || !a->is_object()) return false;
  const json::object& ajuste = a->get_object();
  const json::object* d = cuentaDeTransferencia(datos, texto(mov, "cuenta"));
  const json::object* h = cuentaDeTransferencia(datos, texto(mov, "cuentaDestino"));
  return (ajuste.contains("desde") && d && saldoDeclarado(*d)) || (ajuste.contains("hacia") && h && saldoDeclarado(*h));
}

bool borrarTransferencia(modelo::Aplicacion& app, std::string_view id, bool devolverSaldos) {
  json::array& movs = modelo::listaMut(app.datos(), "movimientos");
  for (std::size_t pos = 0; pos < movs.size(); ++pos) {
    if (!movs[pos].is_object() || texto(movs[pos].get_object(), "id") != id) continue;
    if (!esTransferencia(movs[pos].get_object())) return false;
    // Undone while the record still exists, since the note and the account names are read from it.
    // Without `devolverSaldos` the balances stay as they are.
    if (devolverSaldos) revertirAjuste(app, movs[pos].get_object());
    // Looked up again: the balances' lookups may have rehashed the document's keys.
    json::array& lista = modelo::listaMut(app.datos(), "movimientos");
    lista.erase(lista.begin() + static_cast<std::ptrdiff_t>(pos));
    // `pos` is the place the record had before it was erased.
    app.tocar({modelo::Cambio::Clase::movimientoBorrado, pos});
    app.guardar();
    avisarCambio(app);
    return true;
  }
  return false;
}

}  // namespace cofrelia::motores
