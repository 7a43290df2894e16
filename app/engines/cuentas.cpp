/*
 * Finds, creates, edits and deletes the records of `cuentas` in the app's JSON document and keeps
 * what points to them in step. Movements and debts hold an account's name while banks hold card
 * ids, so a rename rewrites names, and a deletion drops movements by name and bank entries by id.
 * The three operations finish their checks and questions before the first write, so a refusal
 * leaves the document as it was; after writing they call tocar, then guardar, then emit "cambio".
 * aplicarTipo and hidratarFormCuenta are a pair: the second parses back the icon and subtitle the
 * first writes.
 */
#include "app/engines/cuentas.h"

#include <algorithm>
#include <charconv>

#include "app/engines/saldo_declarado.h"
#include "app/engines/titulares.h"
#include "app/model/aplicacion.h"
#include "app/model/limites_texto.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/saldo_resumen.h"
#include "app/model/texto.h"

namespace cofrelia::motores {

using modelo::lista;
using modelo::num;
using modelo::texto;

const json::object* cuentaPorId(const json::object& datos, std::string_view id) {
  // An empty id finds nothing, even where a record has an empty one. The pointer returned below
  // goes into the `cuentas` array, so adding or removing an account can leave it dangling.
  if (id.empty()) return nullptr;
  for (const json::value& v : lista(datos, "cuentas"))
    if (v.is_object() && texto(v.get_object(), "id") == id) return &v.get_object();
  return nullptr;
}

json::object* cuentaPorIdMut(json::object& datos, std::string_view id) {
  return const_cast<json::object*>(cuentaPorId(datos, id));
}

const json::object* cuentaPorNombre(const json::object& datos, std::string_view nombre) {
  if (nombre.empty()) return nullptr;
  // The match is exact, unlike in nombreCuentaUsado: "caja" does not find "Caja". Cards are passed
  // over even when the name matches.
  for (const json::value& v : lista(datos, "cuentas"))
    if (v.is_object() && texto(v.get_object(), "type") == "cuenta" && texto(v.get_object(), "name") == nombre)
      return &v.get_object();
  return nullptr;
}

json::object* tarjetaPorIdMut(json::object& datos, std::string_view id) {
  json::object* c = cuentaPorIdMut(datos, id);
  return c && texto(*c, "type") == "tarjeta" ? c : nullptr;
}

std::string titularPorDefecto(const json::object& datos) {
  std::string t = primerTitular(datos);
  return t.empty() ? "Yo" : t;
}

namespace {

// The key by which names are compared: " Caja " and "caja" give the same one. It is not stored;
// records keep the trimmed name as typed.
std::string clave(std::string_view nombre) { return modelo::minusculas(modelo::recortar(nombre)); }

// A configured day typed in the form: 1..31, else null.
json::value diaDeForm(std::string_view s) {
  std::string t = modelo::recortar(s);
  int n = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  // from_chars stops at the first non-digit without failing, so the end pointer is checked as
  // well: "15x" is refused, as are 0 and 32. The null is stored as an unset day.
  if (t.empty() || ec != std::errc() || p != t.data() + t.size() || n < 1 || n > 31) return nullptr;
  return n;
}

std::string textoDia(const json::value& v) { return v.is_int64() ? std::to_string(v.as_int64()) : "—"; }

// Writes the fields that depend on the type; name and balance are left to the callers. A tipo
// other than "Tarjeta" or "Efectivo" becomes a bank account. The icon matters beyond display:
// hidratarFormCuenta tells cash from a bank account by it.
void aplicarTipo(json::object& c, const FormCuenta& f) {
  std::string banco = modelo::recortar(f.banco);
  if (f.tipo == "Tarjeta") {
    json::value cierre = diaDeForm(f.cierre), venc = diaDeForm(f.venc);
    std::string titular = modelo::recortar(f.titular);
    c["type"] = "tarjeta";
    c["icon"] = "💳";
    // With titular "Ana", closing 5 and due 15 this reads "Titular Ana · cierra día 5 · vence día
    // 15"; unset parts show as "—". hidratarFormCuenta searches it for "Titular " and "·", so a
    // change of wording or separator has to be made in both.
    c["sub"] = "Titular " + (titular.empty() ? std::string("—") : titular) + " · cierra día " + textoDia(cierre) +
               " · vence día " + textoDia(venc);
    c["cierre"] = cierre;
    c["venc"] = venc;
    c["titular"] = titular;
  } else if (f.tipo == "Efectivo") {
    c["type"] = "cuenta";
    c["icon"] = "💵";
    c["sub"] = "Billetera familiar";
  } else {
    c["type"] = "cuenta";
    c["icon"] = "🏦";
    c["sub"] = (banco.empty() ? std::string("Banco") : banco) + " · cuenta";
  }
}

// Keeps the text as typed behind a "$": " 420.000 " gives "$420.000" and a blank field "$0".
std::string balanceDe(std::string_view saldo) {
  std::string t = modelo::recortar(saldo);
  return "$" + (t.empty() ? std::string("0") : t);
}

std::string plural(long n, std::string_view uno, std::string_view varios) {
  return std::to_string(n) + " " + std::string(n == 1 ? uno : varios);
}

}  // namespace

bool nombreCuentaUsado(const json::object& datos, std::string_view nombre, std::string_view salvoId) {
  const std::string k = clave(nombre);
  for (const json::value& v : lista(datos, "cuentas")) {
    if (!v.is_object()) continue;
    const json::object& c = v.get_object();
    // Lets an edited account keep its own name; without it, saving under the same name would be
    // refused as a duplicate. An empty salvoId, as on creation, exempts no record.
    if (!salvoId.empty() && texto(c, "id") == salvoId) continue;
    if (clave(texto(c, "name")) == k) return true;
  }
  return false;
}

FormCuenta hidratarFormCuenta(const json::object& datos, const json::object& c) {
  FormCuenta f;
  const bool tarjeta = texto(c, "type") == "tarjeta";
  f.tipo = tarjeta ? "Tarjeta" : (texto(c, "icon") == "💵" ? "Efectivo" : "Cuenta");
  f.nombre = std::string(texto(c, "name"));
  std::string_view sub = texto(c, "sub");
  if (tarjeta) {
    if (modelo::presente(c, "titular")) {
      f.titular = std::string(texto(c, "titular"));
    } else if (auto p = sub.find("Titular "); p != std::string_view::npos) {
      // 8 is the length of "Titular ". From "Titular Ana · cierra día 5" this leads to "Ana". With
      // no "·" the rest is taken whole, and the "—" that aplicarTipo writes for a missing holder
      // comes back as empty.
      std::string_view resto = sub.substr(p + 8);
      std::string t = modelo::recortar(resto.substr(0, resto.find("·")));
      if (t != "—") f.titular = t;
    }
  } else {
    // An account saved without a bank comes back as "Banco", the word aplicarTipo put in, and
    // saving it again gives the same subtitle. For cash this holds the fixed subtitle, which the
    // "Efectivo" branch ignores.
    f.banco = modelo::recortar(sub.substr(0, sub.find("·")));
  }
  // Days may be stored as text or as numbers: text is returned as it is, a number above 0 loses
  // its decimals, and a null, missing or 0 day gives an empty field.
  auto dia = [&](std::string_view k) {
    const json::value* v = c.if_contains(k);
    if (!v || v->is_null()) return std::string();
    if (v->is_string()) return std::string(v->get_string());
    double x = modelo::aNumero(*v);
    return x > 0 ? std::to_string(static_cast<int>(x)) : std::string();
  };
  f.cierre = dia("cierre");
  f.venc = dia("venc");
  for (char ch : texto(c, "balance"))
    if ((ch >= '0' && ch <= '9') || ch == '-') f.saldo.push_back(ch);
  f.usoCuenta = modelo::flag(c, "esAhorro") ? "Ahorro" : "Operativa";
  f.moneda = modelo::conTexto(c, "moneda") ? std::string(texto(c, "moneda")) : modelo::codigoBase(datos);
  return f;
}

namespace {

// The opening balance within the shared bound, and a figure when typed (it
// becomes the declared balance); told and false otherwise.
bool saldoAdmitido(modelo::Aplicacion& app, const FormCuenta& form) {
  if (form.tipo == "Tarjeta") return true;
  const std::string t = modelo::recortar(form.saldo);
  // Blank passes, as the balance is optional; "abc" or a lone "-" has no digit and is refused with
  // its own message before the size is checked.
  if (!t.empty() && t.find_first_of("0123456789") == std::string::npos) {
    app.dialogos().aviso("⚠ El saldo inicial tiene que ser un monto (ej: 420.000, o -5.000 si estás en descubierto)");
    return false;
  }
  if (modelo::montoAdmitido(modelo::montoConSigno(form.saldo))) return true;
  app.dialogos().aviso(std::string(modelo::AVISO_MONTO_MAXIMO));
  return false;
}

// The name and the bank within the bound of names (or as the edited record has them).
bool largosAdmitidos(modelo::Aplicacion& app, const FormCuenta& form, const json::object* guardada) {
  FormCuenta antes;
  if (guardada) antes = hidratarFormCuenta(app.datos(), *guardada);
  return modelo::revisarLargo(app.dialogos(), modelo::recortar(form.nombre), modelo::ClaseTexto::nombre, antes.nombre) &&
         modelo::revisarLargo(app.dialogos(), modelo::recortar(form.banco), modelo::ClaseTexto::nombre, antes.banco);
}

}  // namespace

bool crearCuenta(modelo::Aplicacion& app, const FormCuenta& form, std::string* idNuevo) {
  json::object& datos = app.datos();
  const std::string nombre = modelo::recortar(form.nombre);
  if (nombre.empty()) {
    app.dialogos().aviso("⚠ Completá el nombre");
    return false;
  }
  if (!largosAdmitidos(app, form, nullptr)) return false;
  if (!saldoAdmitido(app, form)) return false;
  if (nombreCuentaUsado(datos, nombre)) {
    app.dialogos().aviso("Ya tenés una cuenta o tarjeta llamada \"" + nombre + "\". Usá otro nombre (ej. \"" + nombre +
                         " de Loru\").");
    return false;
  }
  std::int64_t ms = app.reloj().ahoraMs();
  // The clock gives the id and the loop adds 1 until it is free, so two accounts created in the
  // same millisecond get, say, cta-1000 and cta-1001.
  std::string id = "cta-" + std::to_string(ms);
  while (cuentaPorId(datos, id)) id = "cta-" + std::to_string(++ms);
  json::object c{{"id", id}};
  aplicarTipo(c, form);
  c["name"] = nombre;
  if (form.tipo == "Tarjeta") {
    c["pill"] = json::object{{"kind", "ok"}, {"text", "Al día"}};
    c["resumen"] = "$0";
    c["pagado"] = "$0";
    c["pendiente"] = "$0";
    c["pagadoPct"] = "0%";
    c["pendienteClass"] = "ok";
    c["adicionales"] = nullptr;
    c["cuotas"] = json::array();
    c["resumenes"] = json::array();
  } else {
    c["balance"] = balanceDe(form.saldo);
    c["balanceClass"] = "";
    c["note"] = nullptr;
    c["esAhorro"] = form.usoCuenta == "Ahorro";
    c["saldosHistoricos"] = json::array();
    c["moneda"] = form.moneda.empty() ? modelo::codigoBase(datos) : form.moneda;
    // A typed opening balance is the account's first declaration (signed: an
    // overdraft goes with a minus); a savings account, as ever, only above 0.
    const bool ahorro = form.usoCuenta == "Ahorro";
    double apertura = ahorro ? modelo::parseMonto(form.saldo) : modelo::montoConSigno(form.saldo);
    // A typed "0" declares a zero balance on an operating account, while a blank field declares
    // nothing; on a savings account neither does.
    if (ahorro ? apertura > 0 : !modelo::recortar(form.saldo).empty()) {
      // Rounded once, before both uses, so the declared balance and the first history point hold
      // the same figure.
      apertura = redondearSaldo(datos, c, apertura);
      c["saldoDeclarado"] = modelo::valorNumero(apertura);
      c["saldoActualizadoEn"] = modelo::marcaDeTiempoISO(app.reloj().ahoraMs());
      agregarPuntoHistorico(c, modelo::hoyISO(app.reloj()), apertura);
    }
  }
  modelo::listaMut(datos, "cuentas").push_back(std::move(c));
  // Movements that already named it (imported before it existed) now belong
  // to an account or a card: they are told, the others did not change.
  std::vector<std::size_t> suyos;
  const json::array& movs = lista(datos, "movimientos");
  for (std::size_t i = 0; i < movs.size(); ++i)
    if (movs[i].is_object() && texto(movs[i].get_object(), "cuenta") == nombre) suyos.push_back(i);
  app.tocar(modelo::Cambio::editados(std::move(suyos)));
  if (idNuevo) *idNuevo = id;
  app.guardar();
  app.dialogos().evento("cambio", json::object{{"vistas", json::array{"mes", "cuentas"}}});
  return true;
}

bool editarCuenta(modelo::Aplicacion& app, std::string_view id, const FormCuenta& form) {
  json::object& datos = app.datos();
  json::object* c = cuentaPorIdMut(datos, id);
  if (!c) {
    app.dialogos().aviso("⚠ Esa cuenta ya no existe");
    return false;
  }
  if (!largosAdmitidos(app, form, c)) return false;
  if (!saldoAdmitido(app, form)) return false;
  // A copy, since the record's name is overwritten below while the old one is still needed to find
  // its debts and movements.
  const std::string viejo(texto(*c, "name"));
  std::string nombre = modelo::recortar(form.nombre);
  if (nombre.empty()) nombre = viejo;
  if (nombreCuentaUsado(datos, nombre, id)) {
    app.dialogos().aviso("Ya tenés otra cuenta o tarjeta llamada \"" + nombre + "\". Usá otro nombre.");
    return false;
  }
  aplicarTipo(*c, form);
  (*c)["name"] = nombre;
  if (form.tipo != "Tarjeta") {
    if (!modelo::recortar(form.saldo).empty()) (*c)["balance"] = balanceDe(form.saldo);
    (*c)["esAhorro"] = form.usoCuenta == "Ahorro";
    modelo::listaMut(*c, "saldosHistoricos");
    if (!form.moneda.empty()) (*c)["moneda"] = form.moneda;
  }
  if (nombre != viejo)
    for (json::value& v : modelo::listaMut(datos, "deudas"))
      if (v.is_object() && texto(v.get_object(), "cuenta") == viejo) v.get_object()["cuenta"] = nombre;
  // Its type or a card's cycle may have changed too: every movement of the
  // account is told, renamed or not (how its installments fall depends on
  // the card).
  std::vector<std::size_t> suyos;
  json::array& movs = modelo::listaMut(datos, "movimientos");
  for (std::size_t i = 0; i < movs.size(); ++i) {
    if (!movs[i].is_object()) continue;
    json::object& m = movs[i].get_object();
    const std::string_view cuenta = texto(m, "cuenta");
    // Movements already under the new name are collected too, because after the rename they belong
    // to this account. Without a rename both tests are the same.
    if (cuenta == viejo || cuenta == nombre) {
      if (cuenta != nombre) m["cuenta"] = nombre;
      suyos.push_back(i);
    }
    if (nombre != viejo && texto(m, "cuentaDestino") == viejo) {
      m["cuentaDestino"] = nombre;
      suyos.push_back(i);
    }
  }
  app.tocar(modelo::Cambio::editados(std::move(suyos)));
  app.guardar();
  app.dialogos().evento("cambio", json::object{{"vistas", json::array{"mes", "cuentas"}}});
  return true;
}

bool borrarCuenta(modelo::Aplicacion& app, std::string_view id) {
  json::object& datos = app.datos();
  const json::object* c = cuentaPorId(datos, id);
  if (!c) {
    app.dialogos().aviso("⚠ Esa cuenta ya no existe");
    return false;
  }
  // Copied because the record it comes from is erased below, while the predicate and the last
  // message still need the name.
  const std::string nombre(texto(*c, "name"));
  const std::string sim = modelo::simBase(datos);
  long nMov = 0;
  double sumaMov = 0;
  // A transfer into the account is one of its movements too.
  auto suyo = [&](const json::value& v) {
    return v.is_object() && (texto(v.get_object(), "cuenta") == nombre || texto(v.get_object(), "cuentaDestino") == nombre);
  };
  for (const json::value& v : lista(datos, "movimientos"))
    if (suyo(v)) {
      ++nMov;
      // Amounts are added whatever their type: an expense of 100 and an income of 50 show as 150
      // in total.
      sumaMov += num(v.get_object(), "monto");
    }
  long nRes = 0;
  double sumaRes = 0;
  if (texto(*c, "type") == "tarjeta")
    for (const json::value& v : lista(*c, "resumenes"))
      if (v.is_object() && texto(v.get_object(), "estado") != "pagado") {
        ++nRes;
        sumaRes += modelo::saldoResumen(v.get_object()).saldoArs;
      }
  modelo::TextoRico t;
  if (nMov > 0) {
    t.t("¿Eliminar \"" + nombre + "\"? Se borran ")
        .b("también sus " + plural(nMov, "movimiento", "movimientos"))
        .t(" (" + sim + modelo::fmtMonto(sumaMov) +
           " en total): los gastos, ingresos y pagos cargados a esta cuenta. Si después reimportás un resumen, los "
           "consumos entran de nuevo, limpios.");
    t.parrafo().t("Si solo querés cambiarle el nombre, usá ").b("Editar").t(": no se pierde nada.");
  } else {
    t.t("¿Eliminar \"" + nombre + "\"?");
  }
  if (nRes > 0) {
    t.parrafo()
        .t("⚠️ ")
        .b("Tiene " + plural(nRes, "resumen", "resúmenes") + " a pagar SIN pagar (" + sim + modelo::fmtMonto(sumaRes) +
           ")")
        .t(std::string(" que se ") + (nRes == 1 ? "borra" : "borran") +
           " con ella — el recordatorio de ese pago desaparece.");
  }
  modelo::OpcionesConfirmar op;
  op.peligro = true;
  op.ok = "Eliminar";
  if (!app.dialogos().confirmar(t, op)) return false;

  json::array& cuentas = modelo::listaMut(datos, "cuentas");
  cuentas.erase(std::remove_if(cuentas.begin(), cuentas.end(),
                               [&](const json::value& v) { return v.is_object() && texto(v.get_object(), "id") == id; }),
                cuentas.end());
  json::array& movs = modelo::listaMut(datos, "movimientos");
  // The same test that gave the count in the question, so what goes is what was announced. A
  // transfer is removed whole, so it disappears for the other account as well.
  movs.erase(std::remove_if(movs.begin(), movs.end(), suyo), movs.end());
  for (json::value& b : modelo::listaMut(datos, "bancos")) {
    if (!b.is_object()) continue;
    // Banks list their cards by id; the deleted one is taken out so that no bank keeps referring
    // to it.
    if (auto* ids = b.get_object().if_contains("tarjetasIds"); ids && ids->is_array()) {
      auto& a = ids->get_array();
      a.erase(std::remove_if(a.begin(), a.end(), [&](const json::value& v) { return v.is_string() && v.get_string() == id; }),
              a.end());
    }
  }
  // Called without positions, unlike in creating and editing: the erase shifts the movements that
  // remain, so positions taken earlier would point to others.
  app.tocar();
  app.guardar();
  app.dialogos().evento("cambio", json::object{{"vistas", json::array{"mes", "cuentas"}}});
  app.dialogos().aviso("✓ \"" + nombre + "\" eliminada");
  return true;
}

}  // namespace cofrelia::motores
