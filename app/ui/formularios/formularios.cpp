// Option providers, filling a form from a stored record, the form view
// model, and the submit and delete steps with their hand-over to the owner.
#include "app/ui/formularios/formularios.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "app/engines/activos.h"
#include "app/engines/cadenas.h"
#include "app/engines/categorias.h"
#include "app/engines/cuentas.h"
#include "app/engines/mes.h"
#include "app/engines/movimientos.h"
#include "app/engines/pago_tarjeta.h"
#include "app/engines/deudas.h"
#include "app/engines/presupuestos.h"
#include "app/engines/proyectos.h"
#include "app/engines/tarjeta_ciclo.h"
#include "app/engines/tarjeta_cuotas.h"
#include "app/engines/titulares.h"
#include "app/engines/transferencias.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/texto.h"
#include "app/ui/api.h"
#include "app/ui/formularios/formulario_transferencia.h"
#include "app/ui/formularios/formularios_mov.h"
#include "app/ui/formularios/propuestas.h"
#include "app/ui/puerto.h"

namespace cofrelia::ui {

using modelo::texto;

namespace {

// Stands for "none" in the optional selects. estadoParaGuardar turns it into "" before anything is
// saved, so the dash is a matter of the screen alone.
const char* const GUION = "—";
const char* const NO_DISPONIBLE = "Todavía no disponible";

// Gives any scalar of the state as text, so that a number from a record and a string from the
// screen can be compared. Null, arrays and objects give "", and a double keeps up to six decimals.
std::string valorTexto(const json::value* v) {
  if (!v || v->is_null()) return {};
  if (v->is_string()) return std::string(v->get_string());
  if (v->is_int64()) return std::to_string(v->get_int64());
  if (v->is_uint64()) return std::to_string(v->get_uint64());
  if (v->is_double()) return textoMontoForm(v->get_double(), 6);
  if (v->is_bool()) return v->get_bool() ? "true" : "false";
  return {};
}

// Empty means missing, null or "". A false, a zero or an empty list still counts as a value, so
// defaults do not overwrite it.
bool sinValor(const json::object& st, std::string_view k) {
  const json::value* v = st.if_contains(k);
  return !v || v->is_null() || (v->is_string() && v->get_string().empty());
}

// Returns the first match as a pointer into the list's own element, not a copy, so it must not be
// kept across a change to the document. Null when nothing matches.
const json::object* porCampo(const json::object& datos, std::string_view coleccion, std::string_view campo,
                             std::string_view valor) {
  for (const auto& v : modelo::lista(datos, coleccion))
    if (v.is_object() && texto(v.get_object(), campo) == valor) return &v.get_object();
  return nullptr;
}

const json::object* categoriaPorNombre(const json::object& datos, std::string_view nombre) {
  return porCampo(datos, "categorias", "name", nombre);
}

std::vector<std::string> ordenados(std::vector<std::string> v) {
  modelo::ordenarEspanol(v);
  return v;
}

// Keeps the document's order and skips entries without a name. Callers that want Spanish order
// pass the result through ordenados; the category picker uses it as it comes.
std::vector<std::string> nombres(const json::object& datos, std::string_view coleccion, std::string_view campo) {
  std::vector<std::string> r;
  for (const auto& v : modelo::lista(datos, coleccion))
    if (v.is_object() && modelo::conTexto(v.get_object(), campo)) r.emplace_back(texto(v.get_object(), campo));
  return r;
}

// Accounts (type "cuenta") with "Efectivo" (id "efectivo") first, the rest in Spanish order.
std::vector<std::string> cuentasPlanas(const json::object& datos) {
  std::string efectivo;
  std::vector<std::string> resto;
  for (const auto& v : modelo::lista(datos, "cuentas")) {
    if (!v.is_object()) continue;
    const auto& c = v.get_object();
    if (texto(c, "type") != "cuenta" || !modelo::conTexto(c, "name")) continue;
    // The match is on the id, not the name, so a renamed cash account is still put at the front.
    if (texto(c, "id") == "efectivo") efectivo = std::string(texto(c, "name"));
    else resto.emplace_back(texto(c, "name"));
  }
  resto = ordenados(std::move(resto));
  if (!efectivo.empty()) resto.insert(resto.begin(), efectivo);
  return resto;
}

std::vector<std::string> tarjetas(const json::object& datos) {
  std::vector<std::string> r;
  for (const auto& v : modelo::lista(datos, "cuentas"))
    if (v.is_object() && texto(v.get_object(), "type") == "tarjeta" && modelo::conTexto(v.get_object(), "name"))
      r.emplace_back(texto(v.get_object(), "name"));
  return ordenados(std::move(r));
}

void agregar(std::vector<OpcionForm>& r, const std::vector<std::string>& v) {
  for (const auto& s : v) r.push_back({s, s, false});
}

std::string hoy(const modelo::Aplicacion& app) { return modelo::hoyISO(app.reloj()); }

// "transferencia" is absent on purpose of the logic: its record is a movement too, but filling,
// drawing and submitting it take their own branches, and callers that treat both alike name it
// separately.
bool esFormMovimiento(std::string_view id) {
  return id == "gasto" || id == "ingreso" || id == "pagotarjeta" || id == "movimiento";
}

// A select's own value must be among its options, except for the values a
// stored record brought that a fixed list lacks (kept, mend of the lists).
bool enOpciones(const std::vector<OpcionForm>& ops, const std::string& v) {
  // Group headings are skipped, so a heading's text can't pass for a valid choice.
  for (const auto& o : ops)
    if (!o.separador && o.valor == v) return true;
  return false;
}

// ---------- Filling from a stored record ----------

json::object hidratarMovimiento(const modelo::Aplicacion& app, const json::object& r) {
  const auto& datos = app.datos();
  json::object st;
  st["tipo"] = modelo::conTexto(r, "tipo") ? std::string(texto(r, "tipo")) : std::string("Gasto");
  st["concepto"] = texto(r, "concepto");
  const std::string base = modelo::codigoBase(datos);
  const std::string orig(texto(r, "monedaOrig"));
  // A movement in a foreign currency is edited in that currency: the form shows `montoOrig` and
  // its rate, not the converted `monto`. If the stored currency is the base itself, the plain
  // branch applies.
  if (!orig.empty() && orig != base) {
    st["monto"] = textoMontoForm(modelo::num(r, "montoOrig"));
    st["moneda"] = orig;
    const double t = modelo::num(r, "tc");
    st["tc"] = t > 0 ? textoMontoForm(t, 6) : std::string();
  } else {
    st["monto"] = textoMontoForm(modelo::num(r, "monto"));
    st["moneda"] = base;
  }
  st["fecha"] = texto(r, "fecha");
  st["categoria"] = texto(r, "categoria");
  st["subcategoria"] = modelo::conTexto(r, "subcategoria") ? std::string(texto(r, "subcategoria")) : GUION;
  st["activo"] = modelo::conTexto(r, "activo") ? std::string(texto(r, "activo")) : GUION;
  st["cuenta"] = texto(r, "cuenta");
  st["cuotas"] = std::to_string(modelo::cuotas(r));
  st["estado"] = modelo::conTexto(r, "estado") ? std::string(texto(r, "estado")) : std::string("Pendiente");
  const bool recurrente = modelo::flag(r, "recurrente");
  st["recurrente"] = recurrente;
  const double frec = modelo::num(r, "frecuenciaMeses");
  // A recurring record with no usable frequency is shown as repeating every 1 month. A record that
  // is not recurring ignores any frequency it still carries.
  st["frecuencia"] = recurrente ? motores::_mesesAFrec(frec > 0 ? frec : 1) : std::string("No se repite");
  if (modelo::conTexto(r, "cadenaId")) st["cadenaId"] = texto(r, "cadenaId");
  st["titular"] = modelo::conTexto(r, "titular") ? std::string(texto(r, "titular")) : motores::primerTitular(datos);
  st["proyecto"] = modelo::conTexto(r, "proyecto") ? std::string(texto(r, "proyecto")) : GUION;
  st["rubroProyecto"] = modelo::conTexto(r, "rubroProyecto") ? std::string(texto(r, "rubroProyecto")) : GUION;
  // The category came from the record: the suggestion must not replace it.
  st["_categoriaManual"] = true;
  return st;
}

// A legacy `balance` ("$ -1.500,50" or a number) as the signed amount field shows it.
std::string saldoLegado(const json::object& c) {
  const json::value* v = c.if_contains("balance");
  if (!v || v->is_null()) return {};
  if (v->is_number()) return textoMontoForm(v->to_number<double>());
  if (!v->is_string() || modelo::recortar(v->get_string()).empty()) return {};
  // The sign may follow the currency symbol ("$ -1.500,50").
  const std::string_view t = v->get_string();
  // Skips ahead to the first digit or minus sign. The Unicode minus takes three bytes in UTF-8,
  // hence the three-character slice. For "$ -1.500,50" it stops at index 2 and passes on
  // "-1.500,50", sign included.
  std::size_t i = 0;
  while (i < t.size() && !(t[i] >= '0' && t[i] <= '9') && t[i] != '-' && t.substr(i, 3) != "\u2212") ++i;
  return textoMontoForm(modelo::montoConSigno(t.substr(i)));
}

json::object hidratarCuenta(const modelo::Aplicacion& app, const json::object& c) {
  // The engine fills all the fields but the balance, which saldoLegado reads from the record
  // itself.
  const auto f = motores::hidratarFormCuenta(app.datos(), c);
  return {{"tipo", f.tipo},       {"nombre", f.nombre}, {"banco", f.banco},
          {"titular", f.titular}, {"cierre", f.cierre}, {"venc", f.venc},
          {"saldo", saldoLegado(c)}, {"moneda", f.moneda}, {"usoCuenta", f.usoCuenta}};
}

json::object hidratarCategoria(const json::object& c) {
  json::object st;
  st["emoji"] = modelo::conTexto(c, "icon") ? std::string(texto(c, "icon")) : std::string("📂");
  st["nombre"] = texto(c, "name");
  // The word may appear anywhere in `sub` and in any case; whatever lacks it, an empty text
  // included, is "Principal".
  st["tipo"] = modelo::minusculas(texto(c, "sub")).find("secundaria") != std::string::npos ? "Secundaria" : "Principal";
  st["regla"] = motores::textoDeReglas(c);
  json::array subs;
  for (const auto& s : modelo::lista(c, "subcategorias"))
    if (s.is_string()) subs.push_back(s);
  st["subcategorias"] = std::move(subs);
  return st;
}

json::object hidratarActivo(const json::object& a) {
  json::object st;
  st["emoji"] = modelo::conTexto(a, "icon") ? std::string(texto(a, "icon")) : std::string("🏠");
  st["nombre"] = texto(a, "name");
  const std::string sub(texto(a, "sub"));
  // `sub` packs the type and the reference around " · ": "Vehículo · Gol" gives the type
  // "Vehículo" and the reference "Gol". Without the separator the whole text is the first part and
  // the reference is empty. The separator's length is taken in bytes because the dot is more than
  // one.
  const auto p = sub.find(" · ");
  st["referencia"] = p == std::string::npos ? std::string() : sub.substr(p + std::string_view(" · ").size());
  const std::string primera = sub.substr(0, p);
  std::string tipo(texto(a, "tipo"));
  // An explicit `tipo` wins. Otherwise the first part of `sub` is used, but just when it is one of
  // the three known types; free text there becomes "General".
  if (tipo.empty()) tipo = (primera == "Propiedad" || primera == "Vehículo" || primera == "General") ? primera : "General";
  st["tipo"] = tipo;
  return st;
}

json::object hidratarDeuda(const modelo::Aplicacion& app, const json::object& d) {
  json::object st;
  // Two field names are accepted for the symbol and for the name, tried in order: `emoji` then
  // `icon`, and `nombre` then `name`.
  std::string emoji(texto(d, "emoji"));
  if (emoji.empty()) emoji = std::string(texto(d, "icon"));
  st["emoji"] = emoji.empty() ? std::string("🤝") : emoji;
  st["nombre"] = texto(d, "nombre").empty() ? texto(d, "name") : texto(d, "nombre");
  st["capital"] = textoMontoForm(modelo::num(d, "capital"));
  st["cuotaMensual"] = textoMontoForm(modelo::num(d, "cuotaMensual"));
  const double plazo = modelo::num(d, "plazoMeses");
  // The cast drops any fraction, so 12.0 shows as "12". A term of zero or less leaves the field
  // empty.
  st["plazoMeses"] = plazo > 0 ? std::to_string(static_cast<long long>(plazo)) : std::string();
  st["inicio"] = texto(d, "inicio");
  st["tea"] = modelo::presente(d, "tea") ? valorTexto(d.if_contains("tea")) : std::string();
  st["cuenta"] = texto(d, "cuenta");
  st["activo"] = modelo::conTexto(d, "activo") ? std::string(texto(d, "activo")) : GUION;
  st["titular"] = modelo::conTexto(d, "titular") ? std::string(texto(d, "titular"))
                                                 : motores::primerTitular(app.datos());
  return st;
}

// Null means that the record is gone, that the form id is unknown or, for a transfer, that the
// movement found is of another kind. estadoInicialFormulario turns it into an error.
const json::object* registroDe(const modelo::Aplicacion& app, std::string_view form, std::string_view id) {
  const auto& datos = app.datos();
  if (form == "transferencia") {
    const json::object* m = motores::movimientoPorId(datos, id);
    return m && motores::esTransferencia(*m) ? m : nullptr;
  }
  if (esFormMovimiento(form)) return motores::movimientoPorId(datos, id);
  if (form == "cuenta") return motores::cuentaPorId(datos, id);
  if (form == "categoria") return porCampo(datos, "categorias", "id", id);
  if (form == "activo") return porCampo(datos, "activos", "id", id);
  if (form == "deuda") return porCampo(datos, "deudas", "id", id);
  if (form == "titular") return porCampo(datos, "titulares", "id", id);
  if (form == "moneda") return porCampo(datos, "monedas", "id", id);
  return nullptr;
}

// Expects a record that registroDe found for the same form. The last lines take whatever form is
// left to be "moneda", which holds because registroDe finds nothing for an unknown id.
json::object hidratar(const modelo::Aplicacion& app, std::string_view form, const json::object& r) {
  if (form == "transferencia") return hidratarTransferencia(app, r);
  if (esFormMovimiento(form)) return hidratarMovimiento(app, r);
  if (form == "cuenta") return hidratarCuenta(app, r);
  if (form == "categoria") return hidratarCategoria(r);
  if (form == "activo") return hidratarActivo(r);
  if (form == "deuda") return hidratarDeuda(app, r);
  if (form == "titular") {
    const auto f = motores::hidratarFormTitular(r);
    return {{"nombre", f.nombre}, {"color", f.color}};
  }
  const auto f = modelo::hidratarFormMoneda(r);
  return {{"codigo", f.codigo}, {"nombre", f.nombre}, {"cotizacionVsBase", f.cotizacion}};
}

// ---------- Submit helpers ----------

json::object resultado(bool ok, std::string campoError = {}, std::string mensaje = {}) {
  // Empty parts are left out of the object rather than sent as "", so the presence of `campoError`
  // or `mensaje` carries meaning.
  json::object r{{"ok", ok}};
  if (!campoError.empty()) r["campoError"] = campoError;
  if (!mensaje.empty()) r["mensaje"] = mensaje;
  return r;
}

// Shows the notice and also returns it along with the field at fault, so the caller can end its
// checks with a single return.
json::object rechazo(modelo::Aplicacion& app, const std::string& mensaje, const std::string& campo = {}) {
  app.dialogos().aviso(mensaje);
  return resultado(false, campo, mensaje);
}

std::string txt(const json::object& st, std::string_view k) { return valorTexto(st.if_contains(k)); }

// The income-to-a-card question; true to go on.
bool confirmarIngresoATarjeta(modelo::Aplicacion& app, const std::string& tarjeta) {
  TextoRico m;
  m.t("Estás cargando un ").b("ingreso").t(" con destino a la tarjeta ").b(tarjeta).t(".");
  m.parrafo().t(
      "Un ingreso (sueldo, alquiler) normalmente entra a una cuenta, no a una tarjeta de crédito — si lo dejás así, "
      "descuadra los totales del mes.");
  m.parrafo().t("¿Lo dejás igual?");
  OpcionesConfirmar op;
  op.ok = "Sí, dejar así";
  op.cancel = "Volver y cambiar";
  return app.dialogos().confirmar(m, op);
}

bool enviarMovimiento(modelo::Aplicacion& app, const DefinicionForm& def, std::string_view idRegistro,
                      const json::object& fs) {
  const bool editando = !idRegistro.empty();
  // Only a new card payment goes through the engine that creates payments, which returns its
  // message for showing here. An existing one is edited like any other movement.
  if (def.id == "pagotarjeta" && !editando) {
    const auto r = motores::crearPagoTarjetaDesdeForm(app, fs);
    if (!r.msg.empty()) app.dialogos().aviso(r.msg);
    return r.ok;
  }
  if (editando) return motores::editarMovimiento(app, idRegistro, fs);
  return motores::crearMovimiento(app, fs).has_value();
}

// Every value is handed over as text, exactly as the form holds it; the module that owns the
// record turns it into numbers or dates and answers whether it saved.
bool enviarOtro(modelo::Aplicacion& app, const DefinicionForm& def, std::string_view id, const json::object& fs) {
  const bool editando = !id.empty();
  if (def.id == "titular") {
    motores::FormTitular f{txt(fs, "nombre"), txt(fs, "color")};
    return editando ? motores::editarTitular(app, id, f) : motores::crearTitular(app, f);
  }
  if (def.id == "moneda") {
    modelo::FormMoneda f{txt(fs, "codigo"), txt(fs, "nombre"), txt(fs, "cotizacionVsBase")};
    return editando ? modelo::editarMoneda(app, id, f) : modelo::crearMoneda(app, f);
  }
  if (def.id == "cuenta") {
    motores::FormCuenta f;
    f.tipo = txt(fs, "tipo");
    f.nombre = txt(fs, "nombre");
    f.banco = txt(fs, "banco");
    f.titular = txt(fs, "titular");
    f.cierre = txt(fs, "cierre");
    f.venc = txt(fs, "venc");
    f.saldo = txt(fs, "saldo");
    f.moneda = txt(fs, "moneda");
    f.usoCuenta = txt(fs, "usoCuenta");
    return editando ? motores::editarCuenta(app, id, f) : motores::crearCuenta(app, f);
  }
  if (def.id == "activo") {
    motores::FormActivo f{txt(fs, "emoji"), txt(fs, "nombre"), txt(fs, "referencia"), txt(fs, "tipo")};
    return editando ? motores::editarActivo(app, id, f) : motores::crearActivo(app, f);
  }
  if (def.id == "deuda") {
    motores::FormDeuda f{txt(fs, "emoji"),  txt(fs, "nombre"), txt(fs, "capital"), txt(fs, "cuotaMensual"),
                         txt(fs, "plazoMeses"), txt(fs, "inicio"), txt(fs, "tea"),     txt(fs, "cuenta"),
                         txt(fs, "activo"), txt(fs, "titular")};
    return editando ? motores::editarDeuda(app, id, f) : motores::crearDeuda(app, f);
  }
  if (def.id == "categoria") {
    // The list of subcategories starts empty and is filled below, because txt gives "" for an
    // array. Rows that are not strings are skipped.
    motores::FormCategoria f{txt(fs, "emoji"), txt(fs, "nombre"), txt(fs, "tipo"), txt(fs, "regla"), {}};
    if (const json::value* subs = fs.if_contains("subcategorias"); subs && subs->is_array())
      for (const json::value& s : subs->get_array())
        if (s.is_string()) f.subcategorias.emplace_back(s.get_string());
    return editando ? motores::editarCategoria(app, id, f) : motores::crearCategoria(app, f);
  }
  app.dialogos().aviso(NO_DISPONIBLE);
  return false;
}

}  // namespace

std::string ContextoForm::texto(std::string_view clave) const { return valorTexto(st.if_contains(clave)); }

std::string textoMontoForm(double x, int decimales) {
  // Infinity and NaN have no digits to show, so they become "0".
  if (!std::isfinite(x)) return "0";
  const bool negativo = x < 0;
  // Rounding comes before the split into whole and fraction. With two decimals, 0.999 becomes 1
  // here; split first, its fraction would print as "1.00" and cutting off two characters would
  // lose the unit. Working on the absolute value rounds -2.5 to -3 when no decimals are kept.
  const double r = modelo::redondearMitadArriba(std::fabs(x), decimales);
  const double entero = std::floor(r);
  std::string s = modelo::fmtMonto(entero);
  double resto = r - entero;
  if (resto > 0 && decimales > 0) {
    char buf[32];
    // snprintf writes "0.50" for a fraction of 0.5 with two decimals; the cut leaves "50", the
    // loop drops the trailing zero, and ",5" is appended. A fraction made of zeros adds no comma.
    std::snprintf(buf, sizeof buf, "%.*f", decimales, resto);
    std::string dec(buf + 2);  // after "0."
    while (!dec.empty() && dec.back() == '0') dec.pop_back();
    if (!dec.empty()) s += "," + dec;
  }
  // The sign is judged after rounding, so -0.001 with two decimals shows as zero without a minus.
  return (negativo && r != 0 ? "-" : "") + s;
}

// A field of type "hidden" is not drawn whatever its condition says; one without a condition is
// drawn.
bool campoVisible(const CampoForm& c, const ContextoForm& ctx) {
  if (c.tipo == "hidden") return false;
  return !c.mostrar || c.mostrar(ctx);
}

// Builds the list anew from the document and the current state on each call, so a dependent list
// follows its parent field as soon as the form is drawn again.
std::vector<OpcionForm> opcionesCampo(const CampoForm& c, const ContextoForm& ctx) {
  const auto& datos = ctx.app.datos();
  std::vector<OpcionForm> r;
  switch (c.opciones) {
    case Proveedor::ninguno:
      agregar(r, c.fijas);
      break;
    case Proveedor::categorias:
      agregar(r, ordenados(nombres(datos, "categorias", "name")));
      break;
    case Proveedor::cuentas: {
      const auto planas = cuentasPlanas(datos);
      const auto tarjs = tarjetas(datos);
      // The headings appear only when there are both accounts and cards to tell apart. They are
      // marked as separators so they cannot be chosen or taken as a default.
      const bool ambos = !planas.empty() && !tarjs.empty();
      if (ambos) r.push_back({"── 🏦 Cuentas ──", "── 🏦 Cuentas ──", true});
      agregar(r, planas);
      if (ambos) r.push_back({"── 💳 Tarjetas ──", "── 💳 Tarjetas ──", true});
      agregar(r, tarjs);
      break;
    }
    case Proveedor::tarjetas:
      agregar(r, tarjetas(datos));
      break;
    case Proveedor::cuentasOrigen:
      agregar(r, cuentasPlanas(datos));
      break;
    // Unlike the lists above, this one takes the vault into account: savings accounts are missing
    // while it is closed.
    case Proveedor::cuentasTransferencia:
      agregar(r, cuentasTransferencia(ctx.app));
      break;
    case Proveedor::activos:
      agregar(r, ordenados(nombres(datos, "activos", "name")));
      break;
    case Proveedor::activosOpcional:
      r.push_back({GUION, GUION, false});
      agregar(r, ordenados(nombres(datos, "activos", "name")));
      break;
    case Proveedor::monedas:
      agregar(r, modelo::optMonedas(datos));
      break;
    case Proveedor::titulares:
      agregar(r, motores::optTitulares(datos));
      break;
    case Proveedor::proyectosActivos:
      agregar(r, motores::optProyectosActivos(ctx.app));
      break;
    case Proveedor::rubrosProyecto:
      agregar(r, motores::optRubrosProyecto(datos, ctx.texto("proyecto")));
      break;
    case Proveedor::subcategorias: {
      r.push_back({GUION, GUION, false});
      std::vector<std::string> v;
      // A category that is blank or no longer in the catalogue leaves just the dash.
      if (const auto* cat = categoriaPorNombre(datos, ctx.texto("categoria")))
        for (const auto& s : modelo::lista(*cat, "subcategorias"))
          if (s.is_string() && !s.get_string().empty()) v.emplace_back(s.get_string());
      agregar(r, ordenados(std::move(v)));
      break;
    }
    case Proveedor::frecuencias:
      for (const auto& f : motores::_FREC_OPTS) r.push_back({std::string(f.etiqueta), std::string(f.etiqueta), false});
      break;
    case Proveedor::cuotas:
      agregar(r, {"1", "2", "3", "6", "9", "12", "18", "24"});
      break;
    case Proveedor::dias:
      // The blank first entry lets a day stay unchosen.
      r.push_back({"", "Elegí un día", false});
      for (int d = 1; d <= 31; ++d) r.push_back({std::to_string(d), std::to_string(d), false});
      break;
  }
  return r;
}

json::object estadoInicialFormulario(const modelo::Aplicacion& app, const DefinicionForm& def,
                                     std::string_view idRegistro, std::string_view tipoPreset) {
  json::object st;
  // Later layers overwrite earlier ones: the field defaults, then the type asked for, then the
  // stored record.
  for (const auto& c : def.campos)
    if (c.porDefecto) st[c.key] = c.porDefecto(app);
  if (!tipoPreset.empty()) st["tipo"] = tipoPreset;
  st["_categoriaManual"] = false;
  if (!idRegistro.empty()) {
    const json::object* r = registroDe(app, def.id, idRegistro);
    // The record may have been deleted since the screen was drawn. Stopping here keeps an edit
    // form from opening on defaults and looking like the record.
    if (!r) throw ErrorOperacion("⚠ Ese registro ya no existe");
    for (auto& [k, v] : hidratar(app, def.id, *r)) st[k] = v;
    // What dependent lists compare against: a stored value stays while its parent does.
    st["_categoriaOrig"] = st.contains("categoria") ? st["categoria"] : json::value("");
    st["_proyectoOrig"] = st.contains("proyecto") ? st["proyecto"] : json::value("");
  } else if ((esFormMovimiento(def.id) || def.id == "deuda") && motores::hayVariosMiembros(app.datos()) &&
             sinValor(st, "titular")) {
    // Suggests the member used last, unless that one has since been deleted or renamed and is no
    // longer found; then the first one is taken.
    std::string t = motores::ultimoTitular(app);
    if (t.empty() || !motores::titularPorNombre(app.datos(), t)) t = motores::primerTitular(app.datos());
    st["titular"] = t;
  }
  return st;
}

// A foreign currency just chosen brings its newest rate into an empty rate
// field (or in place of the one it brought for another currency), once per
// currency: a rate the user cleared or typed stays.
void prellenarCotizacion(const modelo::Aplicacion& app, json::object& st) {
  const std::string moneda = valorTexto(st.if_contains("moneda"));
  if (moneda.empty() || moneda == modelo::codigoBase(app.datos())) return;
  // The currency is noted even when the rate is left alone, so this line stops a later draw from
  // refilling a rate that was cleared.
  if (valorTexto(st.if_contains("_tcMoneda")) == moneda) return;
  st["_tcMoneda"] = moneda;
  // A rate still equal to the one brought in was not touched and may be replaced. If USD brought
  // 1200 and the user moves to EUR, EUR's rate takes its place; had the user typed 1250, it would
  // stay. A stored record has no `_tcTraido`, so its rate also stays.
  const bool traido = !sinValor(st, "tc") && valorTexto(st.if_contains("tc")) == valorTexto(st.if_contains("_tcTraido"));
  if (!sinValor(st, "tc") && !traido) return;
  const double c = modelo::cotizacionDe(app.datos(), moneda);
  st["tc"] = c > 0 ? modelo::fmtCotizacionCampo(c) : std::string();
  st["_tcTraido"] = st["tc"];
}

// Takes the state by value, completes it while building the fields and returns it under `estado`,
// so what is later submitted matches what was shown.
json::object vistaFormulario(const modelo::Aplicacion& app, const DefinicionForm& def, json::object st,
                             std::string_view idRegistro) {
  const auto& datos = app.datos();
  const bool editando = !idRegistro.empty();
  // This flag goes up when the user picks a category or a record is loaded. From then on the
  // description no longer changes the category.
  const bool manual = modelo::flag(st, "_categoriaManual");
  // These two steps set amounts, rates and concepts, so they must come before the loop that builds
  // the fields.
  if (def.id == "transferencia") completarEstadoTransferencia(app, st);
  if (esFormMovimiento(def.id)) prellenarCotizacion(app, st);
  ContextoForm ctx{app, st};
  json::array campos;
  for (const auto& c : def.campos) {
    // The suggestion follows the description until the user picks by hand.
    if (c.tipo == "suggest-categoria" && !manual) {
      // With no suggestion the category goes back to blank, so one suggested by an earlier wording
      // does not linger.
      const json::object* s = motores::sugerirCategoria(datos, ctx.texto("concepto"));
      st["categoria"] = s ? std::string(texto(*s, "name")) : std::string();
    }
    // The date, like the suggestion above, is set before the visibility test, so a field that is
    // not drawn still leaves its value in the state.
    if (c.tipo == "date-hoy" && sinValor(st, c.key)) st[c.key] = modelo::fechaDefectoMes(app.reloj(), app.mesActivo());
    if (!campoVisible(c, ctx)) continue;
    json::object f{{"key", c.key},
                   {"label", c.label},
                   {"type", c.tipo},
                   {"placeholder", c.placeholder},
                   {"hint", c.hint},
                   {"half", c.mitad},
                   {"autofocus", c.autofocus},
                   {"rerender", c.redibuja},
                   // A movement's amount drops a typed minus as it is typed: the
                   // size is what gets stored.
                   {"signo", c.signo}};
    if (c.tipo == "text" || c.tipo == "sublist") f["maxlength"] = static_cast<std::int64_t>(modelo::largoMaximo(c.largo));
    if (c.tipo == "select" || c.tipo == "day" || c.tipo == "segmented" || c.tipo == "emoji" || c.tipo == "color") {
      auto ops = opcionesCampo(c, ctx);
      const std::string actual = ctx.texto(c.key);
      const bool vacio = c.tipo == "day" ? !st.contains(c.key) || st.at(c.key).is_null() : sinValor(st, c.key);
      if (c.tipo == "select" && vacio) {
        // An untouched select saves what it shows: its first real option.
        for (const auto& o : ops)
          if (!o.separador) {
            // Separators are passed over because the account list may start with a heading, and
            // saving that text would name no account.
            st[c.key] = o.valor;
            break;
          }
      } else if (c.tipo == "select" && !actual.empty() && !enOpciones(ops, actual)) {
        // A value the list lacks: kept when it came from the record (4 cuotas
        // from an import, a closed project), reset when its parent changed.
        const bool dependiente = c.opciones == Proveedor::subcategorias || c.opciones == Proveedor::rubrosProyecto;
        // The parent is compared with the value noted when the record was opened: the category for
        // a subcategory, the project for its item.
        const bool padreIgual = c.opciones == Proveedor::subcategorias
                                    ? ctx.texto("categoria") == ctx.texto("_categoriaOrig")
                                    : ctx.texto("proyecto") == ctx.texto("_proyectoOrig");
        // A stored subcategory "Luz" that the list no longer has stays while the category is still
        // "Casa" and is added as an extra option. If the category moves to "Auto", whose list
        // lacks it too, the value falls back to the dash. Lists that do not depend on another
        // field keep an unlisted value either way.
        if (!dependiente || (editando && padreIgual)) {
          ops.push_back({actual, actual, false});
        } else {
          st[c.key] = GUION;
        }
      }
      json::array lista;
      for (const auto& o : ops)
        lista.push_back(json::object{{"value", o.valor}, {"label", o.etiqueta}, {"separador", o.separador}});
      f["options"] = std::move(lista);
    }
    if (c.tipo == "date-hoy") {
      const std::string fecha = ctx.texto(c.key);
      f["etiquetaFecha"] =
          fecha == hoy(app) ? modelo::etiquetaHoy(app.reloj()) : modelo::fmtFechaLargaConAnio(fecha, app.reloj());
    }
    if (c.tipo == "suggest-categoria") {
      const json::object* cat = categoriaPorNombre(datos, ctx.texto("categoria"));
      // Null when the category is blank or not in the catalogue, so there is no name or icon to
      // draw.
      f["chip"] = cat ? json::value(json::object{{"name", texto(*cat, "name")}, {"icon", texto(*cat, "icon")}})
                      : json::value(nullptr);
      json::array todas;  // the picker lists them in catalogue order
      for (const auto& n : nombres(datos, "categorias", "name")) todas.push_back(json::string(n));
      f["categorias"] = std::move(todas);
    }
    if (c.tipo == "sublist") {
      f["addLabel"] = c.addLabel.empty() ? std::string("Agregar") : c.addLabel;
      f["placeholderFila"] = c.placeholderFila;
    }
    campos.push_back(std::move(f));
  }
  // Runs once the loop has given the untouched selects their first option, so it works on the
  // values shown.
  if (esFormMovimiento(def.id)) proponerEstado(app, def.id, editando, st);
  if (def.id == "transferencia") ajustarCamposTransferencia(app, st, campos);
  json::object vm;
  vm["id"] = def.id;
  vm["titulo"] = editando ? def.tituloEditar : def.titulo;
  vm["icon"] = def.icon;
  vm["editando"] = editando;
  vm["botonEnviar"] = editando ? "Guardar cambios" : "Crear";
  bool eliminar = editando;
  // The category with id "sin-asignar" can be edited but is not offered for deletion.
  if (editando && def.id == "categoria")
    if (const auto* c = porCampo(datos, "categorias", "id", idRegistro); c && texto(*c, "id") == "sin-asignar")
      eliminar = false;
  vm["eliminar"] = eliminar;
  vm["campos"] = std::move(campos);
  // The card-purchase hint box.
  std::string proy;
  if ((def.id == "gasto" || def.id == "movimiento") && ctx.texto("tipo") == "Gasto")
    proy = motores::textoProyeccionConsumo(app, st);
  vm["proyeccion"] = proy;
  // Moved out last, since proponerEstado, ajustarCamposTransferencia and textoProyeccionConsumo
  // all need it whole.
  vm["estado"] = std::move(st);
  return vm;
}

// Turns the screen's state into what the owners receive: {"_par": "x", "activo": "—"} becomes
// {"activo": ""}.
json::object estadoParaGuardar(const modelo::Aplicacion& app, const DefinicionForm& def, const json::object& st) {
  json::object r;
  // Visibility is judged on the full state, not on the copy being trimmed; otherwise removing one
  // field could change whether the next one counts as shown.
  ContextoForm ctx{app, st};
  for (const auto& [k, v] : st) {
    // Keys with a leading underscore are the form's own memory between draws and do not belong in
    // a record.
    if (!k.empty() && k[0] == '_') continue;
    r[k] = v;
  }
  for (const auto& c : def.campos) {
    // These keep their value although they are not on screen. Any other field whose condition
    // fails is removed, so text typed before it disappeared is not saved.
    if (c.tipo == "hidden" || c.seGuardaOculto) continue;
    if (c.mostrar && !c.mostrar(ctx)) r.erase(c.key);
  }
  for (auto& [k, v] : r)
    if (v.is_string() && v.get_string() == GUION) v = "";
  return r;
}

// A visible text (or a sublist row) over its bound, unless it is what the
// edited record already held; its refusal and field.
std::optional<std::pair<std::string, std::string>> textoFueraDeLargo(const DefinicionForm& def, const ContextoForm& ctx,
                                                                     const json::object* guardado) {
  for (const auto& c : def.campos) {
    if ((c.tipo != "text" && c.tipo != "sublist") || !campoVisible(c, ctx)) continue;
    const json::value* v = ctx.st.if_contains(c.key);
    // Without a saved state there is no earlier text to excuse a long one, and the check is at its
    // strictest.
    const json::value* antes = guardado ? guardado->if_contains(c.key) : nullptr;
    auto admitido = [&](const json::value& x, std::string_view previo) {
      return !x.is_string() || modelo::largoAdmitido(x.get_string(), c.largo, previo);
    };
    bool bien = true;
    if (v && v->is_array()) {
      // A row may keep a text the list had when the form opened.
      const json::array* previas = antes && antes->is_array() ? &antes->get_array() : nullptr;
      for (const json::value& fila : v->get_array()) {
        // Rows are compared whole and at any position, so reordering the list is harmless, but a
        // long row that was altered is checked as new.
        const bool estaba = previas && std::find(previas->begin(), previas->end(), fila) != previas->end();
        if (!estaba && !admitido(fila, "")) bien = false;
      }
    } else if (v) {
      bien = admitido(*v, antes && antes->is_string() ? std::string_view(antes->get_string()) : "");
    }
    if (!bien) return std::pair{modelo::avisoLargo(c.largo), c.key};
  }
  return std::nullopt;
}

// The first visible amount over the shared bound or date that is not a real
// day in the accepted years, with its refusal; nothing when all hold.
std::optional<std::pair<std::string, std::string>> fueraDeLimites(const DefinicionForm& def, const ContextoForm& ctx) {
  for (const auto& c : def.campos) {
    // The installments are kept while hidden, so they are checked even then.
    if (c.key == "cuotas")
      if (const json::value* n = ctx.st.if_contains(c.key); n && !n->is_null() && !ctx.texto(c.key).empty())
        if (!modelo::cuotasTipeadas(*n))
          return std::pair{std::string("⚠ Revisá las cuotas — tienen que ser un número entero de 1 a 1.000.000"),
                           c.key};
    if (!campoVisible(c, ctx)) continue;
    const std::string t = ctx.texto(c.key);
    // The type decides here, so every visible amount field is bounded without being named. The
    // term in months is picked out by its key instead.
    if (c.tipo == "amount" && !modelo::montoAdmitido(modelo::parseMonto(t)))
      return std::pair{std::string(modelo::AVISO_MONTO_MAXIMO), c.key};
    if (c.key == "plazoMeses" && !motores::plazoTipeado(t)) return std::pair{std::string(motores::AVISO_PLAZO), c.key};
    // A blank date passes this check; only text that was actually entered is judged.
    if ((c.tipo == "date" || c.tipo == "date-hoy") && !modelo::recortar(t).empty())
      if (std::string aviso = modelo::avisoFecha(modelo::recortar(t)); !aviso.empty()) return std::pair{aviso, c.key};
  }
  return std::nullopt;
}

namespace {
// The account form names what it created: a card or an account.
std::string avisoCreadoForm(const DefinicionForm& def, const json::object& fs) {
  if (def.id == "cuenta" && txt(fs, "tipo") == "Tarjeta") return avisoCreado("Tarjeta", true);
  return avisoCreado(def.nombre, def.femenino);
}
}  // namespace

// The checks run from cheapest to most intrusive and stop at the first refusal, with the field to
// point at. Nothing is handed to an owner until all of them pass. A returned `ok` means the change
// was accepted, not that it reached the disk.
json::object enviarFormulario(modelo::Aplicacion& app, const DefinicionForm& def, std::string_view idRegistro,
                              const json::object& st) {
  const auto& datos = app.datos();
  ContextoForm ctx{app, st};
  // 1. The first name-like field is required.
  for (const auto& c : def.campos) {
    // Only the first of these two fields that the definition lists is required; the break ends the
    // search there. A form with neither passes.
    if (c.key != "nombre" && c.key != "concepto") continue;
    if (modelo::recortar(ctx.texto(c.key)).empty())
      return rechazo(app, c.key == "nombre" ? "⚠ Completá el nombre" : "⚠ Completá el concepto", c.key);
    break;
  }
  // False for a transfer, which therefore skips the amount, rate and card steps below and is
  // judged by its own engine.
  const bool mov = esFormMovimiento(def.id);
  // The comparisons are written as "not greater than 0", which also refuses a value that is not a
  // number.
  if (mov) {
    // 2. Amount above 0; a foreign currency needs its rate.
    if (!(modelo::parseMonto(ctx.texto("monto")) > 0))
      return rechazo(app, "⚠ Poné cuánto fue — el monto no puede ser 0", "monto");
    const std::string moneda = ctx.texto("moneda");
    const std::string base = modelo::codigoBase(datos);
    if (!moneda.empty() && moneda != base && !(modelo::parseMonto(ctx.texto("tc")) > 0))
      return rechazo(app, "⚠ Falta el tipo de cambio: ¿cuántos " + base + " vale 1 " + moneda + "?", "tc");
  }
  if (auto fuera = fueraDeLimites(def, ctx)) return rechazo(app, fuera->first, fuera->second);
  {
    // What the edited record holds is read only when some text is over its bound.
    std::optional<json::object> guardado;
    // The first pass runs without a record. Only if it finds a long text in an edit is the saved
    // state rebuilt, and the second pass then lets through what was already there.
    if (textoFueraDeLargo(def, ctx, nullptr) && !idRegistro.empty())
      guardado = estadoInicialFormulario(app, def, idRegistro, {});
    if (auto largo = textoFueraDeLargo(def, ctx, guardado ? &*guardado : nullptr))
      return rechazo(app, largo->first, largo->second);
  }
  if (mov) {
    // What gets stored is the amount converted to the base: bounded too.
    const std::string moneda = ctx.texto("moneda");
    // Each figure may be within bounds and their product not: the check is on amount times rate,
    // so 100 at 1200 is judged as 120000. The rate is known to be above 0 by now.
    if (!moneda.empty() && moneda != modelo::codigoBase(datos) &&
        !modelo::montoAdmitido(modelo::redondearMitadArriba(
            modelo::parseMonto(ctx.texto("monto")) * modelo::parseMonto(ctx.texto("tc")), 0)))
      return rechazo(app, std::string(modelo::AVISO_MONTO_MAXIMO), "monto");
    // 3. An income that goes to a card is asked about.
    const std::string cuenta = ctx.texto("cuenta");
    // The income form is known by its id; the general movement form has to be asked for its type.
    const bool ingreso = def.id == "ingreso" || ctx.texto("tipo") == "Ingreso";
    if (ingreso && motores::buscarTarjeta(datos, cuenta) && !confirmarIngresoATarjeta(app, cuenta))
      return resultado(false);
  }
  // The checks above read the full state; from here on the owners get the trimmed copy.
  const json::object fs = estadoParaGuardar(app, def, st);
  // A transfer tells its own outcome.
  if (def.id == "transferencia") return resultado(enviarTransferencia(app, idRegistro, fs));
  // 4–5. The owner saves or refuses (its own notice stays).
  const bool hecho = mov ? enviarMovimiento(app, def, idRegistro, fs) : enviarOtro(app, def, idRegistro, fs);
  // No message is added, because the owner that refused has already given its reason and a second
  // notice would cover it.
  if (!hecho) return resultado(false);
  // A document that was changed but not saved (read-only, or the write
  // failed): the save told why, and a success notice would hide it.
  if (app.soloLectura() || !app.ultimoGuardadoOk()) return resultado(true);
  // A new card payment told its own outcome.
  if (def.id == "pagotarjeta" && idRegistro.empty()) return resultado(true);
  // 6–7. The notice, with the budget remark for expenses.
  std::string observ;
  // Testing for "not income" rather than for "expense" keeps the remark when the type is blank.
  if ((def.id == "gasto" || def.id == "movimiento") && txt(fs, "tipo") != "Ingreso" && !txt(fs, "categoria").empty())
    observ = observacionPresupuesto(app, txt(fs, "categoria"));
  // The remark is joined to the notice so that both appear together, and the same text is returned
  // to the caller.
  const std::string aviso = (!idRegistro.empty() ? std::string("✓ Cambios guardados") : avisoCreadoForm(def, fs)) + observ;
  app.dialogos().aviso(aviso);
  return resultado(true, {}, aviso);
}

json::object borrarDesdeFormulario(modelo::Aplicacion& app, const DefinicionForm& def, std::string_view id) {
  // A form for a new record has no id, hence nothing to delete; this is an error, not a refusal
  // with `ok` false.
  if (id.empty()) throw ErrorOperacion("⚠ No hay nada que eliminar");
  bool ok = false;
  if (esFormMovimiento(def.id) || def.id == "transferencia") {
    // Transfers share this path because they are stored as movements.
    ok = borrarMovimientoPreguntando(app, id);
  } else if (def.id == "titular") {
    ok = motores::borrarTitular(app, id);
  } else if (def.id == "moneda") {
    ok = modelo::borrarMoneda(app, id);
  } else if (def.id == "cuenta") {
    ok = motores::borrarCuenta(app, id);
  } else if (def.id == "activo") {
    ok = motores::borrarActivo(app, id);
  } else if (def.id == "deuda") {
    ok = motores::borrarDeuda(app, id);
  } else if (def.id == "categoria") {
    ok = motores::borrarCategoria(app, id);
  } else {
    app.dialogos().aviso(NO_DISPONIBLE);
  }
  return json::object{{"ok", ok}};
}

std::string avisoCreado(std::string_view nombre, bool femenino) {
  // Spanish participles agree with the noun: "Tarjeta" with the feminine flag gives "✓ Tarjeta
  // creada y guardada".
  return "✓ " + std::string(nombre) + (femenino ? " creada y guardada" : " creado y guardado");
}

std::string observacionPresupuesto(const modelo::Aplicacion& app, std::string_view categoria) {
  // The namespace is needed: unqualified, the name would find this very function and call it
  // without end.
  return motores::observacionPresupuesto(app, categoria);
}

}  // namespace cofrelia::ui
