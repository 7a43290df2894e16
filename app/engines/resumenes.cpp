/*
 * Reads, stores and deletes a card's statements inside the shared JSON document, and keeps linked
 * payments, account balances and absorbed statements consistent with them. Saving validates the
 * form, writes into a stored or new statement, then offers to absorb older unpaid ones and applies
 * loose payments before a single save. Deleting runs the other way: it settles imported purchases,
 * then linked payments, then restores what the statement had absorbed, and only then removes it.
 * The helpers that change data call tocar or leave it to their caller, while guardarResumen and
 * borrarResumen do the saving. Pointers returned here aim into the document's arrays, so inserting
 * or erasing elements can invalidate them.
 */
#include "app/engines/resumenes.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

#include "app/engines/cuentas.h"
#include "app/engines/pagos_sueltos.h"
#include "app/engines/saldo_declarado.h"
#include "app/engines/tarjeta_ciclo.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/texto.h"

namespace cofrelia::motores {

using modelo::lista;
using modelo::num;
using modelo::texto;

namespace {

// The suffix is added for every count except 1: plural(1, "pago") gives "1 pago" and plural(3,
// "pago") gives "3 pagos".
std::string plural(long n, std::string_view palabra, std::string_view s = "s") {
  return std::to_string(n) + " " + std::string(palabra) + (n == 1 ? "" : std::string(s));
}

// Takes the lowest digit first and inserts each one at the front, so 71 gives "z" (35), then "1",
// ending as "1z". The do/while makes zero yield "0" instead of an empty text.
std::string base36(std::uint64_t x) {
  static constexpr char d[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string r;
  do {
    r.insert(r.begin(), d[x % 36]);
    x /= 36;
  } while (x);
  return r;
}

// Statements that carry no foreign currency text are shown with "u$s".
std::string monedaExtDe(const json::object& r) {
  std::string_view m = texto(r, "monedaExt");
  return m.empty() ? "u$s" : std::string(m);
}

void avisarCambio(modelo::Aplicacion& app, std::string_view tarjetaId) {
  app.dialogos().evento("cambio", json::object{{"vistas", json::array{"mes", "cuentas"}}});
  // The card's detail dialog shows the statements again.
  app.dialogos().evento("detalleTarjeta", json::object{{"id", tarjetaId}});
}

}  // namespace

// Rearranges by position, so "2026-03-05" becomes "05/03/2026". A non-empty text that is not an
// ISO date is returned as it stands, which keeps an odd stored value visible in messages.
std::string fechaDMA(std::string_view fecha, std::string_view siVacia) {
  if (!esFechaISO(fecha)) return fecha.empty() ? std::string(siVacia) : std::string(fecha);
  return std::string(fecha.substr(8, 2)) + "/" + std::string(fecha.substr(5, 2)) + "/" + std::string(fecha.substr(0, 4));
}

// The pointers refer to the objects inside the card's own array, so callers can edit through them
// but must not add or remove statements while holding them.
std::vector<json::object*> resumenesImpagos(json::object& tarjeta) {
  std::vector<json::object*> r;
  if (auto* l = tarjeta.if_contains("resumenes"); l && l->is_array())
    for (json::value& v : l->get_array())
      if (v.is_object() && texto(v.get_object(), "estado") != "pagado") r.push_back(&v.get_object());
  // Dates as "YYYY-MM-DD" sort correctly as plain text, and an empty due date comes first. The
  // stable sort keeps stored order among equal dates, so guardarResumen's search by due date picks
  // the earliest stored match.
  std::stable_sort(r.begin(), r.end(), [](const json::object* a, const json::object* b) {
    return texto(*a, "vencimiento") < texto(*b, "vencimiento");
  });
  return r;
}

std::vector<const json::object*> resumenesImpagos(const json::object& tarjeta) {
  // The const_cast only reuses the overload above, which reads the card without changing it; the
  // result is handed back as const pointers.
  auto r = resumenesImpagos(const_cast<json::object&>(tarjeta));
  return {r.begin(), r.end()};
}

// The first statement with that id wins; null when the card has no list or no match, so callers
// must test the result unless they have just stored the id.
json::object* resumenPorId(json::object& tarjeta, std::string_view id) {
  if (auto* l = tarjeta.if_contains("resumenes"); l && l->is_array())
    for (json::value& v : l->get_array())
      if (v.is_object() && texto(v.get_object(), "id") == id) return &v.get_object();
  return nullptr;
}

// The random tail separates ids created in the same millisecond. Nothing here compares the new id
// with the stored ones.
std::string nuevoIdResumen(std::int64_t ahoraMs) {
  static constexpr char d[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::random_device rd;
  std::uniform_int_distribution<int> dist(0, 35);
  std::string cola;
  for (int i = 0; i < 5; ++i) cola.push_back(d[dist(rd)]);
  return "res-" + base36(static_cast<std::uint64_t>(ahoraMs)) + "-" + cola;
}

json::object hidratarFormResumen(const json::object& datos, const json::object* r) {
  (void)datos;
  // Each key starts as an empty text, so a new form and an edited one have the same shape.
  json::object f{{"total", ""}, {"totalExt", ""}, {"minimo", ""}, {"cierre", ""}, {"vencimiento", ""}, {"resId", ""}};
  if (!r) return f;
  // Amounts that are not above zero stay blank in the form instead of showing a 0.
  if (num(*r, "total") > 0) f["total"] = modelo::fmtMonto(num(*r, "total"));
  if (num(*r, "totalExt") > 0) {
    // A decimal comma, cents always shown when there are any.
    f["totalExt"] = modelo::fmtMontoExt(num(*r, "totalExt"));
  }
  if (num(*r, "minimo") > 0) f["minimo"] = modelo::fmtMonto(num(*r, "minimo"));
  f["cierre"] = texto(*r, "cierre");
  f["vencimiento"] = texto(*r, "vencimiento");
  f["resId"] = texto(*r, "id");
  return f;
}

// A twin is an unpaid statement with another due date whose total differs by 1 at most: 150000
// against 150000.60 asks, 150000 against 150002 does not. Same-date statements are left out
// because guardarResumen updates those instead of adding one.
bool avisoResumenGemelo(modelo::Aplicacion& app, const json::object& tarjeta, std::string_view venc, double total) {
  // Without a base total there is nothing to compare, so a statement only in foreign currency goes
  // on without a question.
  if (!(total > 0)) return true;
  const json::object* gemelo = nullptr;
  for (const json::value& v : lista(tarjeta, "resumenes")) {
    if (!v.is_object()) continue;
    const json::object& r = v.get_object();
    if (texto(r, "estado") != "pagado" && texto(r, "vencimiento") != venc && std::abs(num(r, "total") - total) <= 1) {
      gemelo = &r;
      break;
    }
  }
  if (!gemelo) return true;
  modelo::TextoRico t;
  t.t(std::string(texto(tarjeta, "name")) + " ya tiene un resumen sin pagar por el ")
      .b("mismo total")
      .t(" (" + modelo::simBase(app.datos()) + modelo::fmtMonto(num(*gemelo, "total")) + " · vence " +
         fechaDMA(texto(*gemelo, "vencimiento")) + "). Cargar otro igual con otra fecha ")
      .b("duplicaría tu deuda")
      .t(".");
  t.parrafo().t("¿Seguro que este es OTRO resumen distinto?");
  modelo::OpcionesConfirmar op;
  op.peligro = true;
  op.ok = "Sí, es otro distinto";
  op.cancel = "No, cancelar";
  return app.dialogos().confirmar(t, op);
}

bool ofrecerAbsorcionSaldoAnterior(modelo::Aplicacion& app, json::object& tarjeta, const json::object& nuevo) {
  std::string_view idNuevo = texto(nuevo, "id");
  std::string_view vNuevo = texto(nuevo, "vencimiento");
  std::vector<json::object*> anteriores;
  // Only statements due strictly before the new one qualify. The id test keeps the new statement,
  // which is already in the list, from being absorbed into itself.
  for (json::object* r : resumenesImpagos(tarjeta))
    if (texto(*r, "id") != idNuevo && texto(*r, "vencimiento") < vNuevo) anteriores.push_back(r);
  if (anteriores.empty()) return false;
  double ars = 0, usd = 0;
  std::string fechas;
  // Adds what is still owed and not the totals: a statement of 1000 with 300 paid contributes 700
  // to the amount in the question.
  for (json::object* r : anteriores) {
    auto s = modelo::saldoResumen(*r);
    ars += s.saldoArs;
    usd += s.saldoUsd;
    if (!fechas.empty()) fechas += ", ";
    fechas += fechaDMA(texto(*r, "vencimiento"));
  }
  // If nothing is left to pay in either currency, the question would have no amount to show, so it
  // is skipped.
  if (!(ars > 0) && !(usd > 0)) return false;
  std::string monto;
  if (ars > 0) monto = modelo::simBase(app.datos()) + modelo::fmtMonto(ars);
  // The separator is added only after a base amount, giving "$ 700 + u$s 20" style texts or the
  // foreign part alone.
  if (usd > 0) monto += (monto.empty() ? "" : " + ") + std::string("u$s ") + modelo::fmtMontoExt(usd);
  modelo::TextoRico t;
  t.t(std::string(texto(tarjeta, "name")) + " tiene un resumen anterior (venció " + fechas + ") con ")
      .b(monto)
      .t(" sin pagar.");
  t.parrafo().t("El resumen nuevo del banco ").b("ya incluye ese saldo").t(
      " en su total (viene como \"saldo anterior\", con sus intereses). Si dejo los dos, esa plata se cuenta DOS "
      "veces y tu deuda figura más grande de lo real.");
  t.parrafo().t("¿Marco el anterior como ").b("trasladado al resumen nuevo").t("?");
  modelo::OpcionesConfirmar op;
  op.ok = "Sí, trasladar (recomendado)";
  op.cancel = "No, dejar los dos";
  if (!app.dialogos().confirmar(t, op)) return false;
  const std::string hoy = modelo::hoyISO(app.reloj());
  // Absorbing makes the old statement look fully paid while keeping its earlier payments aside.
  // With total 1000 and 300 paid, pagadoPrevio becomes 300 and pagado 1000. The previous amounts
  // must be copied before pagado and pagadoExt are overwritten, or restaurarAbsorbidos would have
  // nothing true to give back.
  for (json::object* r : anteriores) {
    (*r)["absorbidoPor"] = idNuevo;
    (*r)["absorbidoEn"] = hoy;
    // What was paid before, so removing the absorbing statement gives it back.
    (*r)["pagadoPrevio"] = modelo::valorNumero(num(*r, "pagado"));
    (*r)["pagadoExtPrevio"] = modelo::valorNumero(num(*r, "pagadoExt"));
    (*r)["pagado"] = modelo::valorNumero(num(*r, "total"));
    (*r)["pagadoExt"] = modelo::valorNumero(num(*r, "totalExt"));
    (*r)["estado"] = "pagado";
  }
  // Only marks the document as changed; guardarResumen saves later, after loose payments have been
  // applied too.
  app.tocar();
  app.dialogos().aviso("✓ Saldo anterior trasladado al resumen nuevo (" + monto + " ya está dentro del total nuevo)");
  return true;
}

// Undoes the marking done by ofrecerAbsorcionSaldoAnterior. A statement of 1000 with pagadoPrevio
// 300 goes back to 300 paid, so 700 is owed again.
int restaurarAbsorbidos(json::object& tarjeta, std::string_view idAbsorbente) {
  int n = 0;
  // An empty id would match statements whose absorbidoPor reads as empty, that is, those that were
  // never absorbed.
  if (idAbsorbente.empty()) return 0;
  for (json::value& v : modelo::listaMut(tarjeta, "resumenes")) {
    if (!v.is_object() || texto(v.get_object(), "absorbidoPor") != idAbsorbente) continue;
    json::object& r = v.get_object();
    r["pagado"] = modelo::valorNumero(num(r, "pagadoPrevio"));
    r["pagadoExt"] = modelo::valorNumero(num(r, "pagadoExtPrevio"));
    for (std::string_view k : {"absorbidoPor", "absorbidoEn", "pagadoPrevio", "pagadoExtPrevio"}) r.erase(k);
    // The state is computed after the paid amounts are back, because it is derived from them.
    r["estado"] = modelo::saldoResumen(r).estado;
    ++n;
  }
  return n;
}

ResultadoFormResumen guardarResumen(modelo::Aplicacion& app, std::string_view tarjetaId, const FormResumen& form) {
  json::object& datos = app.datos();
  const std::string base = modelo::codigoBase(datos);
  const std::string ext = modelo::monedaExtranjera(datos);
  // All amounts are parsed and checked before the document is touched, so a refused form leaves it
  // unchanged.
  double total = modelo::parseMonto(form.total);
  // The foreign total is rounded to cents here, so the checks below and the stored value use the
  // same figure.
  double totalExt = modelo::redondearMitadArriba(modelo::parseMonto(form.totalExt), 2);
  double minimo = modelo::parseMonto(form.minimo);
  std::string cierre = modelo::recortar(form.cierre), venc = modelo::recortar(form.vencimiento);
  for (double m : {total, totalExt, minimo})
    if (!modelo::montoAdmitido(m)) return {false, std::string(modelo::AVISO_MONTO_MAXIMO)};
  if (!(total > 0) && !(totalExt > 0))
    return {false, "Poné el total a pagar (en " + base + " o en " + ext + ")."};
  // The same figure in both currencies is taken as one amount typed twice: 50000 and 50000 is
  // refused, 50000 and 120 is accepted.
  if (totalExt > 0 && std::abs(totalExt - total) < 0.01)
    return {false, "El total en " + ext + " es igual al de " + base + " — dejá el campo de " + ext +
                       " vacío si tu resumen no tiene deuda en esa moneda."};
  if (cierre.empty() || venc.empty()) return {false, "Cargá las fechas de cierre y vencimiento."};
  for (const auto& f : {cierre, venc}) {
    const modelo::EstadoFecha e = modelo::revisarFecha(f);
    if (e == modelo::EstadoFecha::malFormada) return {false, "Las fechas tienen que ser días válidos."};
    if (e == modelo::EstadoFecha::fueraDeRango)
      return {false, "Las fechas tienen que estar entre " + std::to_string(modelo::ANIO_MINIMO) + " y " +
                         std::to_string(modelo::ANIO_MAXIMO) + "."};
  }
  // Both texts have passed revisarFecha by now, so comparing them as text compares the dates.
  // Closing and due on the same day is accepted.
  if (venc < cierre) return {false, "El vencimiento no puede ser anterior al cierre."};
  json::object* tarjeta = tarjetaPorIdMut(datos, tarjetaId);
  // An unknown card stops with an empty error, so the form shows no message.
  if (!tarjeta) return {false, {}};

  if (totalExt > 0) modelo::asegurarMoneda(datos, ext, app.reloj().ahoraMs());
  // Writes just the form's fields and the state. The id, pagado and pagadoExt are left alone, so
  // editing a total of 1000 with 300 paid down to 800 keeps those 300 counted.
  auto aplicar = [&](json::object& r) {
    r["cierre"] = cierre;
    r["vencimiento"] = venc;
    r["total"] = modelo::valorNumero(total);
    r["totalExt"] = modelo::valorNumero(totalExt);
    r["monedaExt"] = totalExt > 0 ? json::value(ext) : json::value(nullptr);
    r["minimo"] = modelo::valorNumero(minimo);
    r["estado"] = "impago";
    r["verificado"] = false;
    // The state follows from the amounts (paid amounts kept on an update).
    r["estado"] = modelo::saldoResumen(r).estado;
  };

  json::object* destino = nullptr;
  if (!form.resId.empty()) {
    // Editing from the statement's own form: that statement, whatever its
    // new due date.
    destino = resumenPorId(*tarjeta, form.resId);
  }
  // Reached for a new form and also when resId matches nothing. An unpaid statement with the same
  // due date is then updated, so loading the same month twice does not create a second debt.
  if (!destino) {
    for (json::object* r : resumenesImpagos(*tarjeta))
      if (texto(*r, "vencimiento") == venc) {
        destino = r;
        break;
      }
    if (destino) app.dialogos().aviso("✓ Actualicé el resumen que ya tenías cargado con ese vencimiento.");
  }
  std::string id;
  if (destino) {
    aplicar(*destino);
    id = std::string(texto(*destino, "id"));
  } else {
    // The twin question is asked only when a statement is about to be added; declining returns
    // without an error text and nothing is stored.
    if (!avisoResumenGemelo(app, *tarjeta, venc, total)) return {false, {}};
    // The paid amounts start at 0 because aplicar does not set them and the state is derived from
    // them.
    json::object r{{"id", nuevoIdResumen(app.reloj().ahoraMs())}, {"pagado", 0}, {"pagadoExt", 0}};
    aplicar(r);
    // The id is copied out before the object is moved into the list, since r must not be read
    // afterwards.
    id = std::string(texto(r, "id"));
    modelo::listaMut(*tarjeta, "resumenes").push_back(std::move(r));
  }
  app.tocar();
  // The statement is looked up again by id because push_back may have reallocated the array.
  // Absorption runs before loose payments, so older statements accepted as moved are already
  // marked paid when those are applied.
  ofrecerAbsorcionSaldoAnterior(app, *tarjeta, *resumenPorId(*tarjeta, id));
  const std::string sueltos = aplicarPagosSueltos(app, *tarjeta, id);
  // If saving fails the form still counts as accepted, but neither the change event nor the
  // success message is sent.
  if (!app.guardar()) return {true, {}};
  avisarCambio(app, tarjetaId);
  app.dialogos().aviso(sueltos.empty() ? "✓ Resumen cargado" : "✓ Resumen cargado. " + sueltos);
  return {true, {}};
}

namespace {

// The account a card payment came from, when it has a declared balance.
// (Read without creating the list: callers hold references into the document.)
json::object* cuentaConSaldo(json::object& datos, std::string_view nombre) {
  // The first account with the name decides. Null covers no name, no such account and an account
  // without a declared balance; callers treat them alike and adjust no balance.
  if (nombre.empty()) return nullptr;
  for (const json::value& v : modelo::lista(datos, "cuentas"))
    if (v.is_object() && texto(v.get_object(), "name") == nombre)
      return saldoDeclarado(v.get_object()) ? const_cast<json::object*>(&v.get_object()) : nullptr;
  return nullptr;
}

// What giving the payment back adds to its account, in the account's
// currency; nothing when that currency has no rate to convert with.
std::optional<double> devolucion(const json::object& datos, const json::object& cuenta, const json::object& pago) {
  const std::string moneda = monedaCuenta(datos, cuenta);
  // Movements hold their amount in base units, so a base-currency account gets it back as it is.
  if (moneda == modelo::codigoBase(datos)) return num(pago, "monto");
  // The amount recorded in the account's own currency is preferred, since it does not depend on
  // today's rate.
  if (texto(pago, "monedaOrig") == moneda && modelo::presente(pago, "montoOrig")) return num(pago, "montoOrig");
  double tc = modelo::cotizacionDe(datos, moneda);
  if (!(tc > 0)) return std::nullopt;
  // Falls back to today's rate: a payment of 120000 at 1200 per unit gives back 100.00.
  return modelo::redondearMitadArriba(num(pago, "monto") / tc, 2);
}

// Returns positions in ascending order, and ofrecerBorrarPagosDeResumenes relies on that when it
// erases from the end. They are valid only until the movements array changes.
std::vector<std::size_t> pagosEnlazados(const json::array& movs, const std::vector<std::string>& ids) {
  std::vector<std::size_t> r;
  for (std::size_t i = 0; i < movs.size(); ++i) {
    if (!movs[i].is_object()) continue;
    const json::object& m = movs[i].get_object();
    if (texto(m, "tipo") == "Pago de tarjeta" && std::find(ids.begin(), ids.end(), texto(m, "resId")) != ids.end())
      r.push_back(i);
  }
  return r;
}

}  // namespace

// A dry run of the refund: it calls devolucion for each linked payment whose account has a
// declared balance and reports the first that cannot be converted. Payments without such an
// account never block.
std::string motivoSinDevolucion(json::object& datos, const std::vector<std::string>& ids) {
  const json::array& movs = modelo::lista(datos, "movimientos");
  for (std::size_t i : pagosEnlazados(movs, ids)) {
    const json::object& m = movs[i].get_object();
    json::object* cuenta = cuentaConSaldo(datos, texto(m, "cuenta"));
    if (cuenta && !devolucion(datos, *cuenta, m))
      return "No puedo devolver los pagos a \"" + std::string(texto(*cuenta, "name")) + "\": su moneda (" +
             monedaCuenta(datos, *cuenta) + ") no tiene cotización. Cargala en Monedas y volvé a intentar.";
  }
  return {};
}

// Works in two passes, crediting the accounts and then erasing the movements, and is all or
// nothing: borrados is either 0 or equal to encontrados. A caller can tell "there were none" from
// "the user kept them" by looking at encontrados.
PagosBorrados ofrecerBorrarPagosDeResumenes(modelo::Aplicacion& app, const std::vector<std::string>& ids) {
  json::object& datos = app.datos();
  json::array& movs = modelo::listaMut(datos, "movimientos");
  std::vector<std::size_t> enlazados = pagosEnlazados(movs, ids);
  double suma = 0;
  for (std::size_t i : enlazados) suma += num(movs[i].get_object(), "monto");
  PagosBorrados r;
  r.encontrados = static_cast<int>(enlazados.size());
  if (enlazados.empty()) return r;
  // A refund that cannot be converted is refused before anything changes.
  if (std::string motivo = motivoSinDevolucion(datos, ids); !motivo.empty()) {
    app.dialogos().aviso("⚠ " + motivo);
    return r;
  }
  long n = r.encontrados;
  modelo::TextoRico t;
  t.t("Hay ")
      .b(std::to_string(n) + (n == 1 ? " pago registrado" : " pagos registrados"))
      .t(std::string(" contra ") + (ids.size() == 1 ? "este resumen" : "estos resúmenes") + " por " +
         modelo::simBase(datos) + modelo::fmtMonto(suma) +
         ", que ya descontaron de tus cuentas. ¿Los borro y devuelvo esa plata al saldo de las cuentas (en la app)?");
  t.parrafo().t(
      "Si los dejás, van a figurar como plata que salió sin ninguna deuda que baje — la causa clásica de que \"las "
      "cuentas no cierren\".");
  modelo::OpcionesConfirmar op;
  op.peligro = true;
  op.ok = "Borrar pagos y devolver saldo";
  op.cancel = "Dejar los pagos";
  if (!app.dialogos().confirmar(t, op)) return r;

  const std::string hoy = modelo::hoyISO(app.reloj());
  // Credits come before any erasing because the positions and the payment data are still needed. A
  // payment whose account has no declared balance is deleted later without a credit.
  for (std::size_t i : enlazados) {
    const json::object& m = movs[i].get_object();
    json::object* cuenta = cuentaConSaldo(datos, texto(m, "cuenta"));
    if (!cuenta) continue;
    // Both optionals hold a value here: cuentaConSaldo returned the account only because it has a
    // balance, and motivoSinDevolucion refused missing rates. The balance is read again on each
    // turn, so two payments of 20000 and 5000 from one account at 50000 end at 75000.
    double nuevo = redondearSaldo(datos, *cuenta, *saldoDeclarado(*cuenta) + *devolucion(datos, *cuenta, m));
    (*cuenta)["saldoDeclarado"] = modelo::valorNumero(nuevo);
    agregarPuntoHistorico(*cuenta, hoy, nuevo);
  }
  // Erasing from the highest position down keeps the lower ones valid; going upwards, each erase
  // would shift the payments still to delete.
  for (auto it = enlazados.rbegin(); it != enlazados.rend(); ++it) movs.erase(movs.begin() + static_cast<long>(*it));
  app.tocar();
  r.borrados = r.encontrados;
  return r;
}

// Questions come in order: the deletion itself, the purchases of its import, then its payments.
// Declining the first cancels everything; declining a later one only keeps those movements.
bool borrarResumen(modelo::Aplicacion& app, std::string_view tarjetaId, std::string_view resId) {
  json::object& datos = app.datos();
  json::object* tarjeta = tarjetaPorIdMut(datos, tarjetaId);
  json::object* res = tarjeta ? resumenPorId(*tarjeta, resId) : nullptr;
  if (!res) {
    app.dialogos().aviso("No encontré el resumen.");
    return false;
  }
  const std::string sim = modelo::simBase(datos);
  std::string extra;
  if (num(*res, "totalExt") > 0) extra = " + " + monedaExtDe(*res) + " " + modelo::fmtMontoExt(num(*res, "totalExt"));
  modelo::TextoRico pregunta;
  pregunta.t("¿Borrar el resumen de " + std::string(texto(*tarjeta, "name")) + " (" + sim +
             modelo::fmtMonto(num(*res, "total")) + extra + " · vence " + fechaDMA(texto(*res, "vencimiento")) + ")?");
  pregunta.parrafo().t("Después te pregunto qué hacer con sus consumos y pagos, si los tiene.");
  modelo::OpcionesConfirmar op;
  op.peligro = true;
  op.ok = "Borrar resumen";
  if (!app.dialogos().confirmar(pregunta, op)) return false;

  // Own copy of the id, needed because it is used after the lists have been modified and resId may
  // be a view into them.
  const std::string id(resId);
  // Payments that could not be given back stop the deletion before anything changes.
  if (std::string motivo = motivoSinDevolucion(datos, {id}); !motivo.empty()) {
    app.dialogos().aviso("⚠ " + motivo);
    return false;
  }
  // The batch and the paid amounts are copied now, while res is still valid, for use after
  // movements are erased.
  const std::string lote(texto(*res, "loteImport"));
  const double pagado = num(*res, "pagado"), pagadoExt = num(*res, "pagadoExt");
  int consumosBorrados = 0;
  // Only statements that carry an import batch can have purchases to offer for deletion.
  if (!lote.empty()) {
    json::array& movs = modelo::listaMut(datos, "movimientos");
    int n = 0;
    double suma = 0;
    // Card payments of the same batch are left out, because their money has to go back to the
    // accounts through ofrecerBorrarPagosDeResumenes. The erase below uses the same condition, so
    // n is exactly the number removed.
    for (const json::value& v : movs)
      if (v.is_object() && texto(v.get_object(), "importadoLote") == lote &&
          texto(v.get_object(), "tipo") != "Pago de tarjeta") {
        ++n;
        suma += num(v.get_object(), "monto");
      }
    if (n > 0) {
      modelo::TextoRico t;
      t.t("Este resumen entró de un import con ")
          .b(plural(n, "consumo"))
          .t(" (" + sim + modelo::fmtMonto(suma) + "). ¿Los borro también?");
      t.parrafo().t(
          "Si los dejás, quedan cargados como gastos de la tarjeta (un futuro reimport los detecta como duplicados).");
      modelo::OpcionesConfirmar o;
      o.peligro = true;
      o.ok = "Borrar también los consumos";
      o.cancel = "Dejar los consumos";
      if (app.dialogos().confirmar(t, o)) {
        movs.erase(std::remove_if(movs.begin(), movs.end(),
                                  [&](const json::value& v) {
                                    return v.is_object() && texto(v.get_object(), "importadoLote") == lote &&
                                           texto(v.get_object(), "tipo") != "Pago de tarjeta";
                                  }),
                   movs.end());
        consumosBorrados = n;
        app.tocar();
      }
    }
  }
  PagosBorrados pagos = ofrecerBorrarPagosDeResumenes(app, {id});
  // Paid amounts with no linked payment cannot be refunded automatically, so the user is told to
  // look for those movements.
  if (pagos.encontrados == 0 && (pagado > 0 || pagadoExt > 0))
    app.dialogos().aviso("⚠️ Este resumen tenía " + sim + modelo::fmtMonto(pagado) +
                         " pagados: los movimientos de esos pagos quedan en tu Lista (revisalos si la cuenta no te "
                         "cierra).");
  // The card may have moved inside the document while movements were erased:
  // look it up again.
  tarjeta = tarjetaPorIdMut(datos, tarjetaId);
  // Restored before the statement disappears, so balances it had absorbed count as debt again
  // instead of staying marked as paid.
  restaurarAbsorbidos(*tarjeta, id);
  json::array& resumenes = modelo::listaMut(*tarjeta, "resumenes");
  resumenes.erase(std::remove_if(resumenes.begin(), resumenes.end(),
                                 [&](const json::value& v) {
                                   return v.is_object() && texto(v.get_object(), "id") == id;
                                 }),
                  resumenes.end());
  app.tocar();
  bool guardado = app.guardar();
  avisarCambio(app, tarjetaId);
  // The statement is already gone from the document in memory, so the result is true even when
  // saving failed; just the closing message is skipped.
  if (!guardado) return true;
  std::vector<std::string> partes;
  if (consumosBorrados > 0) partes.push_back(plural(consumosBorrados, "consumo"));
  if (pagos.borrados > 0) partes.push_back(plural(pagos.borrados, "pago") + " (saldo devuelto)");
  std::string msg = "✓ Resumen borrado";
  // At most two parts exist, purchases and payments, so the text reads "también: 3 consumos y 1
  // pago (saldo devuelto)".
  if (!partes.empty()) {
    msg += " · también: " + partes[0];
    if (partes.size() > 1) msg += " y " + partes[1];
  }
  app.dialogos().aviso(msg);
  return true;
}

}  // namespace cofrelia::motores
