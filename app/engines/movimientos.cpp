/*
 * Turns form states into stored movements and keeps their ids unique. Creating and editing follow
 * the same path: a transfer is handed to its own engine, the form is validated, the amount is
 * resolved to base currency, the record is written, and then tocar announces the change before
 * guardar saves. Refusals come before the first write, so a refused form leaves the document as it
 * was. The position passed to tocar matters, because followers such as IdsMovimientos use it to
 * update what they remember instead of walking the list again. The category suggestion stands
 * apart and only reads.
 */
#include "app/engines/movimientos.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <unordered_set>

#include "app/engines/cadenas.h"
#include "app/engines/titulares.h"
#include "app/engines/transferencias.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/limites_texto.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/texto.h"

namespace cofrelia::motores {

using modelo::num;
using modelo::texto;

namespace {

// A form field as text (numbers written plainly, absent or null empty).
std::string campo(const json::object& fs, std::string_view clave) {
  const json::value* v = fs.if_contains(clave);
  if (!v || v->is_null()) return {};
  if (v->is_string()) return std::string(v->get_string());
  if (v->is_int64()) return std::to_string(v->get_int64());
  if (v->is_uint64()) return std::to_string(v->get_uint64());
  if (v->is_double()) {
    json::value copia = *v;
    return json::serialize(copia);
  }
  if (v->is_bool()) return v->get_bool() ? "true" : "false";
  return {};
}

// A typed amount: numbers as they are, texts through parseMonto.
double montoDe(const json::object& fs, std::string_view clave) {
  // Zero is the single answer for no usable amount: absent, null, negative and non-finite numbers
  // all end there, so callers need only test for above 0.
  const json::value* v = fs.if_contains(clave);
  if (!v || v->is_null()) return 0;
  if (v->is_number()) {
    double x = v->to_number<double>();
    return std::isfinite(x) && x > 0 ? x : 0;
  }
  if (v->is_string()) return modelo::parseMonto(v->get_string());
  return 0;
}

// A lone dash in a form field means nothing was chosen and is stored as empty text.
std::string sinGuion(std::string s) { return s == "—" ? std::string() : s; }

// Whole number of installments in the form; 1 when it is not a number.
int cuotasDe(const json::object& fs) {
  const json::value* v = fs.if_contains("cuotas");
  double x = 0;
  if (v && v->is_number()) {
    x = v->to_number<double>();
  } else if (v && v->is_string()) {
    const std::string t = modelo::recortar(v->get_string());
    char* fin = nullptr;
    x = t.empty() ? 0 : std::strtod(t.c_str(), &fin);
    // strtod stops at the first character it cannot read, so "12" gives 12 while "3x" leaves the x
    // behind and falls back to 1 installment.
    if (fin && *fin) x = 0;
  }
  if (!std::isfinite(x) || x < 1) return 1;
  // The cap comes before the cast, since converting a double outside the range of int is
  // undefined. A numeric 3.7 becomes 3.
  if (x > 1'000'000) return 1'000'000;
  return static_cast<int>(std::floor(x));
}

bool monedaExtranjeraElegida(const json::object& datos, const json::object& fs) {
  const std::string m = campo(fs, "moneda");
  return !m.empty() && m != modelo::codigoBase(datos);
}

// The three currency fields are written even for a base amount, as null, so that editing a foreign
// movement into a base one clears its old currency, figure and rate.
void escribirMonto(json::object& r, const MontoResuelto& mr) {
  r["monto"] = modelo::valorNumero(mr.monto);
  r["monedaOrig"] = mr.monedaOrig ? json::value(*mr.monedaOrig) : json::value(nullptr);
  r["montoOrig"] = mr.montoOrig ? modelo::valorNumero(*mr.montoOrig) : json::value(nullptr);
  r["tc"] = mr.tc ? modelo::valorNumero(*mr.tc) : json::value(nullptr);
}

// Fields of Algorithm 6 step 4 shared by create and edit.
void escribirClasificacion(json::object& r, const json::object& fs, const std::string& tipo) {
  // Fields that do not apply to the type are emptied rather than skipped: an expense edited into
  // an income loses its category and subcategory but may keep an activo.
  const bool gasto = tipo == "Gasto";
  r["categoria"] = gasto ? campo(fs, "categoria") : std::string();
  r["subcategoria"] = gasto ? sinGuion(campo(fs, "subcategoria")) : std::string();
  r["activo"] = (gasto || tipo == "Ingreso") ? sinGuion(campo(fs, "activo")) : std::string();
  r["cuenta"] = campo(fs, "cuenta");
  r["cuotas"] = cuotasDe(fs);
  const std::string estado = campo(fs, "estado");
  // A form without a state makes a pending movement, which the month's totals count in pendiente
  // if it is an expense.
  r["estado"] = estado.empty() ? std::string("Pendiente") : estado;
  r["proyecto"] = sinGuion(campo(fs, "proyecto"));
  r["rubroProyecto"] = sinGuion(campo(fs, "rubroProyecto"));
}

json::array* movimientosMut(modelo::Aplicacion& app) { return &modelo::listaMut(app.datos(), "movimientos"); }

std::unordered_set<std::string> idsDe(const json::array& movs) {
  std::unordered_set<std::string> ids;
  ids.reserve(movs.size());
  for (const auto& v : movs)
    if (v.is_object()) ids.emplace(texto(v.get_object(), "id"));
  return ids;
}

// The movement ids in use, kept while only movements are added or edited
// (an edit keeps its id): a new id is found without walking ten years.
struct IdsMovimientos : modelo::Seguidor {
  std::uint64_t revision = 0;
  std::size_t largo = 0;
  bool listo = false;
  std::unordered_set<std::string> ids;

  // Follows a change only when the set is exactly one revision behind. Filled at revision 7, it
  // can take the change that leads to 8, but not one seen at 9. A deletion or an unlisted kind of
  // change returns without moving the revision, so the set stays behind and nuevoIdMovimiento
  // fills it anew.
  void cambio(const modelo::Aplicacion& app, const modelo::Cambio& c) override {
    using Clase = modelo::Cambio::Clase;
    const json::array& movs = modelo::lista(app.datos(), "movimientos");
    if (!listo || revision + 1 != app.revision()) return;
    if (c.clase == Clase::movimientoNuevo && c.pos < movs.size() && movs[c.pos].is_object())
      ids.emplace(texto(movs[c.pos].get_object(), "id"));
    else if (c.clase != Clase::mesActivo && c.clase != Clase::movimientoEditado &&
             c.clase != Clase::movimientosEditados)
      return;  // the next use starts again
    revision = app.revision();
    largo = movs.size();
  }
};

}  // namespace

bool esPagoTarjeta(const json::object& mov) { return texto(mov, "tipo") == "Pago de tarjeta"; }

std::string iconoPorTipo(std::string_view tipo) {
  if (tipo == "Ingreso") return "💰";
  if (tipo == "Pago de tarjeta") return "💳";
  return "💸";
}

MontoResuelto resolverMonto(const json::object& datos, const json::object& fs) {
  MontoResuelto r;
  const double v = montoDe(fs, "monto");
  if (monedaExtranjeraElegida(datos, fs)) {
    // Nothing is refused here: a missing rate gives 0 and so an amount of 0. Creating and editing
    // therefore run validarFormMovimiento first.
    const double t = montoDe(fs, "tc");
    // The product is rounded to whole base units, while montoOrig and tc keep what was typed:
    // 12.30 at a rate of 41.5 is 510.45 and is stored as 510.
    r.monto = modelo::redondearMitadArriba(v * t, 0);
    r.monedaOrig = campo(fs, "moneda");
    r.montoOrig = v;
    r.tc = t;
  } else {
    r.monto = v;
  }
  return r;
}

std::string ultimoTitular(const modelo::Aplicacion& app) {
  return app.estadoEnMemoria<EstadoMovimientos>().ultimoTitular;
}

void recordarTitular(const modelo::Aplicacion& app, std::string nombre) {
  app.estadoEnMemoria<EstadoMovimientos>().ultimoTitular = std::move(nombre);
}

std::string validarFormMovimiento(const json::object& datos, const json::object& fs) {
  const double monto = montoDe(fs, "monto");
  // Written as a negation so that a NaN would be refused too.
  if (!(monto > 0)) return "⚠ Poné cuánto fue — el monto no puede ser 0";
  if (!modelo::montoAdmitido(monto)) return std::string(modelo::AVISO_MONTO_MAXIMO);
  if (monedaExtranjeraElegida(datos, fs)) {
    const double tc = montoDe(fs, "tc");
    if (!(tc > 0))
      return "⚠ Falta el tipo de cambio: ¿cuántos " + modelo::codigoBase(datos) + " vale 1 " + campo(fs, "moneda") +
             "?";
    // The converted figure is what gets stored: it is bounded too.
    if (!modelo::montoAdmitido(tc) || !modelo::montoAdmitido(resolverMonto(datos, fs).monto))
      return std::string(modelo::AVISO_MONTO_MAXIMO);
  }
  const std::string f = campo(fs, "fecha");
  // An empty date is accepted; the movement then takes its month from elsewhere, as creating and
  // editing each decide.
  if (!f.empty()) return modelo::avisoFecha(f);
  return {};
}

std::string nuevoIdMovimiento(const json::object& datos, std::int64_t ms, std::string_view sufijo) {
  // The set holds views into the document's own texts, which is fine only because nothing changes
  // the document before the function returns.
  std::unordered_set<std::string_view> usados;
  for (const auto& v : modelo::lista(datos, "movimientos"))
    if (v.is_object()) usados.insert(texto(v.get_object(), "id"));
  for (;; ++ms) {
    std::string id = "mov-" + std::to_string(ms) + std::string(sufijo);
    if (!usados.count(id)) return id;
  }
}

std::string nuevoIdMovimiento(const modelo::Aplicacion& app, std::int64_t ms) {
  auto& c = app.estadoEnMemoria<IdsMovimientos>();
  const json::array& movs = modelo::lista(app.datos(), "movimientos");
  // The set is rebuilt on first use, after a change it did not follow, or when the list's length
  // differs from the one remembered.
  if (!c.listo || c.revision != app.revision() || c.largo != movs.size()) {
    c.ids = idsDe(movs);
    c.listo = true;
    c.revision = app.revision();
    c.largo = movs.size();
  } else if (app.verificarCaches() && c.ids != idsDe(movs)) {
    std::cerr << "IdsMovimientos: los ids guardados no coinciden con los del documento\n";
    std::abort();
  }
  // The id found is not added to the set here. It enters when the stored movement is announced
  // through tocar, so two calls with the same ms and no movement stored between them return the
  // same id.
  for (;; ++ms) {
    std::string id = "mov-" + std::to_string(ms);
    if (!c.ids.count(id)) return id;
  }
}

// Walks the list and returns the first match. The pointer goes into the document and must not
// outlive a change to the movement list.
const json::object* movimientoPorId(const json::object& datos, std::string_view id) {
  for (const auto& v : modelo::lista(datos, "movimientos"))
    if (v.is_object() && texto(v.get_object(), "id") == id) return &v.get_object();
  return nullptr;
}

namespace {

// A transfer handed to the movement operations goes to its own engine, so
// it is never stored without its destination.
FormTransferencia comoTransferencia(const json::object& fs, const json::object* guardado) {
  FormTransferencia f = formTransferenciaDe(fs);
  // Each account is taken from the transfer's own field first, then from the movement form's key,
  // and when editing from the stored record, so a form that leaves one out does not lose it.
  auto de = [&](std::string& v, std::string_view clave) {
    if (v.empty()) v = campo(fs, clave);
    if (v.empty() && guardado) v = std::string(texto(*guardado, clave));
  };
  de(f.desde, "cuenta");
  de(f.hacia, "cuentaDestino");
  return f;
}

}  // namespace

std::optional<std::string> crearMovimiento(modelo::Aplicacion& app, const json::object& fs) {
  // Comes before validation because the transfer engine takes over the whole operation, its result
  // included.
  if (campo(fs, "tipo") == TIPO_TRANSFERENCIA) return crearTransferencia(app, comoTransferencia(fs, nullptr));
  auto& datos = app.datos();
  if (auto error = validarFormMovimiento(datos, fs); !error.empty()) {
    app.dialogos().aviso(error);
    return std::nullopt;
  }
  if (!modelo::revisarLargo(app.dialogos(), campo(fs, "concepto"), modelo::ClaseTexto::descripcion)) return std::nullopt;
  const MontoResuelto mr = resolverMonto(datos, fs);
  json::object r;
  const std::string id = nuevoIdMovimiento(app, app.reloj().ahoraMs());
  r["id"] = id;
  std::string tipo = campo(fs, "tipo");
  if (tipo.empty()) tipo = "Gasto";
  std::string concepto = campo(fs, "concepto");
  // Only the test trims: a description of blanks becomes "Movimiento", while another keeps its
  // spaces as typed.
  if (modelo::recortar(concepto).empty()) concepto = "Movimiento";
  r["tipo"] = tipo;
  r["concepto"] = concepto;
  r["icon"] = iconoPorTipo(tipo);
  escribirMonto(r, mr);
  const std::string fecha = campo(fs, "fecha");
  r["fecha"] = fecha;
  const std::string mesFecha = modelo::mesDe(fecha);
  // The month follows the date; without a readable one the movement goes to the active month, and
  // fecha keeps the form's text.
  r["mes"] = mesFecha.empty() ? app.mesActivo() : mesFecha;
  escribirClasificacion(r, fs, tipo);
  const int frec = _frecToMeses(fs);
  if (frec > 0) {
    std::string cadena = campo(fs, "cadenaId");
    r["recurrente"] = true;
    r["frecuenciaMeses"] = frec;
    // A chain id from the form ties the movement to an existing series. Without one it starts its
    // own, so mov-1000 gets cad-mov-1000.
    r["cadenaId"] = cadena.empty() ? "cad-" + id : cadena;
  } else {
    r["recurrente"] = false;
    r["frecuenciaMeses"] = nullptr;
    r["cadenaId"] = nullptr;
  }
  const std::string titular = campo(fs, "titular");
  r["titular"] = titular.empty() ? primerTitular(datos) : titular;
  json::array& movs = *movimientosMut(app);
  movs.push_back(std::move(r));
  // Only a member really chosen in the form is remembered, not the default filled in above.
  if (!titular.empty()) recordarTitular(app, titular);
  // Must follow the push_back: followers read the new record at this position, the last one.
  app.tocar({modelo::Cambio::Clase::movimientoNuevo, movs.size() - 1});
  app.guardar();
  return id;
}

bool editarMovimiento(modelo::Aplicacion& app, std::string_view id, const json::object& fs) {
  auto& datos = app.datos();
  json::object* r = nullptr;
  std::size_t pos = 0;
  for (auto& v : *movimientosMut(app)) {
    if (v.is_object() && texto(v.get_object(), "id") == id) {
      r = &v.get_object();
      break;
    }
    // Entries that are not objects are counted too, so pos is the real index in the array.
    ++pos;
  }
  if (!r) return false;
  // The stored type decides here, not the form's, so a transfer is edited by its own engine
  // whatever type the form sends.
  if (esTransferencia(*r)) return editarTransferencia(app, id, comoTransferencia(fs, r));
  if (auto error = validarFormMovimiento(datos, fs); !error.empty()) {
    app.dialogos().aviso(error);
    return false;
  }
  // A description stored longer by an older version may stay as it is.
  if (!modelo::revisarLargo(app.dialogos(), campo(fs, "concepto"), modelo::ClaseTexto::descripcion, texto(*r, "concepto")))
    return false;
  std::string tipo = campo(fs, "tipo");
  if (tipo.empty()) tipo = "Gasto";
  std::string concepto = campo(fs, "concepto");
  if (modelo::recortar(concepto).empty()) concepto = "Movimiento";
  (*r)["tipo"] = tipo;
  (*r)["concepto"] = concepto;
  (*r)["icon"] = iconoPorTipo(tipo);
  escribirMonto(*r, resolverMonto(datos, fs));
  const std::string fecha = campo(fs, "fecha");
  // Copied before the writes below, because adding a key to the record can move its contents and
  // leave a view dangling.
  const std::string mesAnterior(texto(*r, "mes"));
  (*r)["fecha"] = fecha;
  std::string mes = modelo::mesDe(fecha);
  // Without a readable date the movement stays in the month it had; the active month is used only
  // when it had none.
  if (mes.empty()) mes = !mesAnterior.empty() ? mesAnterior : app.mesActivo();
  (*r)["mes"] = mes;
  escribirClasificacion(*r, fs, tipo);
  const int frec = _frecToMeses(fs);
  (*r)["recurrente"] = frec > 0;
  (*r)["frecuenciaMeses"] = frec > 0 ? json::value(frec) : json::value(nullptr);
  // An existing chain id is kept, even while the movement does not repeat, so turning repetition
  // back on returns it to the same chain. The form's cadenaId is not read when editing.
  if (frec > 0 && !modelo::conTexto(*r, "cadenaId")) (*r)["cadenaId"] = "cad-" + std::string(id);
  const std::string elegido = campo(fs, "titular");
  const std::string anterior(texto(*r, "titular"));
  std::string titular;
  // The form's choice counts only when there are several members. With a single one the stored
  // holder stays, and the first member fills in when there is none.
  if (hayVariosMiembros(datos))
    titular = !elegido.empty() ? elegido : !anterior.empty() ? anterior : primerTitular(datos);
  else
    titular = !anterior.empty() ? anterior : primerTitular(datos);
  (*r)["titular"] = titular;
  if (!elegido.empty()) recordarTitular(app, elegido);
  app.tocar({modelo::Cambio::Clase::movimientoEditado, pos});
  app.guardar();
  return true;
}

bool borrarMovimiento(modelo::Aplicacion& app, std::string_view id) {
  auto& movs = *movimientosMut(app);
  for (auto it = movs.begin(); it != movs.end(); ++it) {
    if (it->is_object() && texto(it->get_object(), "id") == id) {
      // Taken before the erase, which invalidates the iterator; the change reports where the
      // movement used to be.
      const auto pos = static_cast<std::size_t>(it - movs.begin());
      movs.erase(it);
      app.tocar({modelo::Cambio::Clase::movimientoBorrado, pos});
      app.guardar();
      return true;
    }
  }
  return false;
}

const json::object* sugerirCategoria(const json::object& datos, std::string_view descripcion) {
  const std::string t = modelo::minusculas(modelo::recortar(descripcion));
  const json::array& cats = modelo::lista(datos, "categorias");
  if (!t.empty()) {
    for (const auto& v : cats) {
      if (!v.is_object()) continue;
      for (const auto& regla : modelo::lista(v.get_object(), "reglas")) {
        if (!regla.is_string()) continue;
        const std::string clave = modelo::minusculas(regla.get_string());
        // A keyword of blanks only would match every description with a space.
        if (modelo::recortar(clave).empty()) continue;
        // The first match in list order wins, not the longest keyword: if an earlier category has
        // "super" and a later one "supermercado", "Supermercado norte" goes to the earlier. Blanks
        // around a keyword are part of the match.
        if (t.find(clave) != std::string::npos) return &v.get_object();
      }
    }
  }
  // The fallbacks go from exact to loose: the id "otros", then a name containing it in upper or
  // lower case, then the first category that is an object.
  for (const auto& v : cats)
    if (v.is_object() && texto(v.get_object(), "id") == "otros") return &v.get_object();
  for (const auto& v : cats)
    if (v.is_object() && modelo::minusculas(texto(v.get_object(), "name")).find("otros") != std::string::npos)
      return &v.get_object();
  for (const auto& v : cats)
    if (v.is_object()) return &v.get_object();
  return nullptr;
}

}  // namespace cofrelia::motores
