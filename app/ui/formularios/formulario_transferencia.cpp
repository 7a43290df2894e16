/*
 * Keeps a transfer form's state, labels and submission in step with the two accounts chosen. A
 * draw first runs completarEstadoTransferencia, which settles the concept, the rate and the
 * destination amount, and ajustarCamposTransferencia then rewrites the labels of fields already
 * built. What has to be remembered between draws lives in the state itself, under keys that start
 * with an underscore, and these tell a typed value from a computed one. hidratarTransferencia sets
 * the same keys from a stored transfer, so its figures do not pass for newly typed ones.
 * Submission hands the form to the engine and reads the stored record back to word the notice.
 */
#include "app/ui/formularios/formulario_transferencia.h"

#include "app/engines/caja_fuerte.h"
#include "app/engines/cuentas.h"
#include "app/engines/movimientos.h"
#include "app/engines/saldo_declarado.h"
#include "app/engines/transferencias.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/texto.h"
#include "app/ui/formularios/formularios.h"
#include "app/ui/puerto.h"

namespace cofrelia::ui {

using modelo::texto;

namespace {

// A key that is missing or holds something other than a string reads as "", so the comparisons
// below need no null checks.
std::string valor(const json::object& st, std::string_view k) {
  const json::value* v = st.if_contains(k);
  return v && v->is_string() ? std::string(v->get_string()) : std::string();
}

// A name that matches no account, the empty one of a half-filled form for instance, counts as
// being in the base currency.
std::string monedaDe(const modelo::Aplicacion& app, std::string_view nombre) {
  const json::object* c = motores::cuentaPorNombre(app.datos(), nombre);
  return c ? motores::monedaCuenta(app.datos(), *c) : modelo::codigoBase(app.datos());
}

bool hayAhorroCerrado(const modelo::Aplicacion& app) {
  if (motores::cajaFuerteAbierta(app)) return false;
  for (const json::value& v : modelo::lista(app.datos(), "cuentas"))
    if (v.is_object() && texto(v.get_object(), "type") == "cuenta" && modelo::flag(v.get_object(), "esAhorro"))
      return true;
  return false;
}

// The rate the catalogue knows for the pair, in the form's terms; 0 when none.
double cotizacionCatalogo(const json::object& datos, const motores::ParMonedas& p) {
  // With a foreign side the rate is units of base per 1 foreign, whichever way the money goes.
  // Between two other currencies it is destination units per 1 of origin: catalogue rates 1200 and
  // 1500 give 1200 / 1500 = 0.8.
  if (const std::string e = p.extranjera(); !e.empty()) {
    const double c = modelo::cotizacionDe(datos, e);
    return c > 0 ? c : 0;
  }
  const double o = modelo::cotizacionDe(datos, p.origen), d = modelo::cotizacionDe(datos, p.destino);
  return o > 0 && d > 0 ? modelo::redondearMitadArriba(o / d, 6) : 0;
}

std::string textoTc(double x) { return x > 0 ? modelo::fmtCotizacionCampo(x) : std::string(); }

// The amount on the other side and the rate: the one the user typed last
// stays, the other follows it.
void enlazarCotizacion(const modelo::Aplicacion& app, json::object& st, const motores::ParMonedas& p) {
  // A new pair makes the old rate meaningless, so the catalogue's replaces it (or blank when there
  // is none) and the rate becomes the leading value again.
  const std::string clave = p.origen + ">" + p.destino;
  if (valor(st, "_par") != clave) {
    st["_par"] = clave;
    st["tc"] = textoTc(cotizacionCatalogo(app.datos(), p));
    st["_tcVisto"] = st["tc"];
    st["_ultimo"] = "tc";
  }
  // A value that differs from the one the last draw left was typed since. The destination is
  // tested first, so it wins when both changed; when neither did, the earlier leader stays.
  if (valor(st, "montoDestino") != valor(st, "_destinoVisto"))
    st["_ultimo"] = "destino";
  else if (valor(st, "tc") != valor(st, "_tcVisto"))
    st["_ultimo"] = "tc";
  const double monto = modelo::parseMonto(valor(st, "monto"));
  if (valor(st, "_ultimo") == "destino") {
    const double destino = modelo::parseMonto(valor(st, "montoDestino"));
    // Without both amounts there is nothing to divide, and the rate keeps its text. The other
    // branch differs: lacking an amount or a rate, it blanks the destination.
    if (monto > 0 && destino > 0) st["tc"] = textoTc(motores::cotizacionPorDestino(p, monto, destino));
  } else {
    const double tc = modelo::parseMonto(valor(st, "tc"));
    st["montoDestino"] = monto > 0 && tc > 0 ? textoMontoForm(motores::destinoPorCotizacion(p, monto, tc))
                                             : std::string();
  }
  // Recorded after the calculation, so that the next draw does not mistake a computed figure for a
  // typed one.
  st["_tcVisto"] = st["tc"];
  st["_destinoVisto"] = st["montoDestino"];
}

void ponerTextos(json::object& campo, std::string label, std::string hint) {
  if (!label.empty()) campo["label"] = std::move(label);
  if (!hint.empty()) campo["hint"] = std::move(hint);
}

std::string cifra(const json::object& datos, double x, const std::string& moneda) {
  return modelo::simboloMoneda(datos, moneda) +
         (moneda == modelo::codigoBase(datos) ? modelo::fmtMonto(x) : modelo::fmtMontoExt(x));
}

}  // namespace

std::vector<std::string> cuentasTransferencia(const modelo::Aplicacion& app) {
  const bool abierta = motores::cajaFuerteAbierta(app);
  std::string efectivo;
  std::vector<std::string> resto;
  for (const json::value& v : modelo::lista(app.datos(), "cuentas")) {
    if (!v.is_object()) continue;
    const json::object& c = v.get_object();
    if (texto(c, "type") != "cuenta" || !modelo::conTexto(c, "name")) continue;
    // desdePorDefecto and haciaPorDefecto choose from this list, so a closed vault keeps savings
    // accounts out of the defaults too.
    if (modelo::flag(c, "esAhorro") && !abierta) continue;
    // The cash account is recognised by its id, so it stays first even under another name.
    if (texto(c, "id") == "efectivo")
      efectivo = std::string(texto(c, "name"));
    else
      resto.emplace_back(texto(c, "name"));
  }
  modelo::ordenarEspanol(resto);
  if (!efectivo.empty()) resto.insert(resto.begin(), efectivo);
  return resto;
}

std::string desdePorDefecto(const modelo::Aplicacion& app) {
  const auto cuentas = cuentasTransferencia(app);
  const std::string base = modelo::codigoBase(app.datos());
  for (const auto& n : cuentas)
    if (monedaDe(app, n) == base) return n;
  return cuentas.empty() ? std::string() : cuentas.front();
}

std::string haciaPorDefecto(const modelo::Aplicacion& app) {
  const auto cuentas = cuentasTransferencia(app);
  const std::string desde = desdePorDefecto(app);
  const std::string moneda = monedaDe(app, desde);
  // Two passes: an account in another currency anywhere in the list beats a nearer one in the same
  // currency. With a single account the result is empty.
  for (const auto& n : cuentas)
    if (n != desde && monedaDe(app, n) != moneda) return n;
  for (const auto& n : cuentas)
    if (n != desde) return n;
  return {};
}

void completarEstadoTransferencia(const modelo::Aplicacion& app, json::object& st) {
  const auto par = motores::parMonedas(app.datos(), valor(st, "desde"), valor(st, "hacia"));
  // The concept follows the currencies until the user writes another.
  const std::string concepto = valor(st, "concepto");
  // `_conceptoAuto` holds the last concept written here. While the field is blank or still equals
  // it, a change of accounts may rewrite it; any other text is the user's and stays.
  if (modelo::recortar(concepto).empty() || concepto == valor(st, "_conceptoAuto")) {
    const std::string nuevo = motores::conceptoPorDefecto(par);
    st["concepto"] = nuevo;
    st["_conceptoAuto"] = nuevo;
  }
  if (!par.iguales()) enlazarCotizacion(app, st, par);
}

void ajustarCamposTransferencia(const modelo::Aplicacion& app, const json::object& st, json::array& campos) {
  const auto& datos = app.datos();
  const std::string desde = valor(st, "desde"), hacia = valor(st, "hacia");
  const auto par = motores::parMonedas(datos, desde, hacia);
  // With one currency in the catalogue the amount keeps its plain label, as a code would add
  // nothing.
  const bool varias = modelo::lista(datos, "monedas").size() > 1;
  for (json::value& v : campos) {
    json::object& c = v.get_object();
    const std::string key(texto(c, "key"));
    if (key == "desde" && hayAhorroCerrado(app))
      ponerTextos(c, {}, "🔒 Tus cuentas de ahorro están en la caja fuerte: abrila con tu PIN para elegirlas.");
    else if (key == "monto" && varias)
      ponerTextos(c, "¿Cuánto sale? (" + par.origen + ")", {});
    else if (key == "montoDestino")
      ponerTextos(c, "¿Cuánto entra? (" + par.destino + ")", {});
    else if (key == "tc" && !par.extranjera().empty())
      ponerTextos(c, "Cotización (¿cuántos " + par.base + " vale 1 " + par.extranjera() + "?)", {});
    else if (key == "tc")
      ponerTextos(c, "Cotización (¿cuántos " + par.destino + " por 1 " + par.origen + "?)", {});
    else if (key == "actualizarSaldos")
      ponerTextos(c, {},
                  "Baja el saldo declarado de \"" + desde + "\" y sube el de \"" + hacia +
                      "\" (las que tengan uno), con una entrada en el historial de cada una.");
  }
}

json::object hidratarTransferencia(const modelo::Aplicacion& app, const json::object& mov) {
  const auto& datos = app.datos();
  json::object st;
  st["tipo"] = motores::TIPO_TRANSFERENCIA;
  st["desde"] = texto(mov, "cuenta");
  st["hacia"] = texto(mov, "cuentaDestino");
  // A stored `monedaOrig` means the amount that left the account is in `montoOrig`; otherwise it
  // is `monto`. enviarTransferencia makes the same choice for its notice.
  const bool extranjero = modelo::conTexto(mov, "monedaOrig");
  st["monto"] = textoMontoForm(modelo::num(mov, extranjero ? "montoOrig" : "monto"));
  st["montoDestino"] = textoMontoForm(modelo::num(mov, "montoDestino"));
  st["tc"] = textoTc(modelo::num(mov, "tc"));
  st["fecha"] = texto(mov, "fecha");
  st["concepto"] = texto(mov, "concepto");
  const auto par = motores::parMonedas(datos, texto(mov, "cuenta"), texto(mov, "cuentaDestino"));
  // A stored concept equal to the default goes on following the currencies. Any other leaves
  // `_conceptoAuto` unset and so counts as written by the user.
  if (texto(mov, "concepto") == motores::conceptoPorDefecto(par)) st["_conceptoAuto"] = texto(mov, "concepto");
  st["titular"] = modelo::conTexto(mov, "titular") ? std::string(texto(mov, "titular")) : std::string();
  st["actualizarSaldos"] = mov.contains("ajusteSaldos");
  // The stored figures stay as they are until the user changes one.
  st["_par"] = par.origen + ">" + par.destino;
  // With the destination leading, the first draw keeps both stored amounts and derives the rate
  // from them, instead of recomputing an amount from a rounded rate.
  st["_ultimo"] = "destino";
  st["_tcVisto"] = st["tc"];
  st["_destinoVisto"] = st["montoDestino"];
  return st;
}

// True means the engine accepted the transfer, even if the write to disk then failed; false is
// kept for a refusal.
bool enviarTransferencia(modelo::Aplicacion& app, std::string_view id, const json::object& fs) {
  const auto f = motores::formTransferenciaDe(fs);
  std::string guardado;
  if (id.empty()) {
    auto nuevo = motores::crearTransferencia(app, f);
    if (!nuevo) return false;
    guardado = *nuevo;
  } else {
    if (!motores::editarTransferencia(app, id, f)) return false;
    guardado = std::string(id);
  }
  // A change that did not reach the disk: the save told why.
  if (app.soloLectura() || !app.ultimoGuardadoOk()) return true;
  if (!id.empty()) {
    app.dialogos().aviso("✓ Cambios guardados");
    return true;
  }
  const auto& datos = app.datos();
  const json::object* m = motores::movimientoPorId(datos, guardado);
  if (!m) return true;
  const auto par = motores::parMonedas(datos, f.desde, f.hacia);
  const double sale = modelo::num(*m, modelo::conTexto(*m, "monedaOrig") ? "montoOrig" : "monto");
  app.dialogos().aviso("✓ Transferencia guardada · −" + cifra(datos, sale, par.origen) + " en " + f.desde + ", +" +
                       cifra(datos, modelo::num(*m, "montoDestino"), par.destino) + " en " + f.hacia);
  return true;
}

}  // namespace cofrelia::ui
