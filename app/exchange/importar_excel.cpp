/*
 * Loads a spreadsheet into the household document, either replacing its collections or adding what
 * it lacks. procesarImportExcel drives the path: read the file, detect its format, parse it into a
 * DatosImport, validate, preview, apply to a copy and save. Both apply functions share an
 * Aplicador, which builds the JSON records and hands out ids, and a Referencias, which finds
 * categories and accounts by name and creates the ones movements need. Order matters: currencies
 * go in first because the base code is read from the document, and categories and accounts precede
 * the movements, budgets and statements that look them up.
 */
#include "app/exchange/importar_excel.h"

#include <cmath>
#include <iostream>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "app/exchange/comun_planillas.h"
#include "app/exchange/xlsx_lector.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/serializacion.h"
#include "app/model/sin_asignar.h"
#include "app/model/texto.h"

namespace cofrelia::intercambio {

using modelo::lista;
using modelo::listaMut;
using modelo::texto;

namespace {

const char* const kTituloError = "Error al importar";
const char* const kPrefijoError = "Hubo un problema leyendo la planilla: ";

// Digits are put in front as they come out, lowest first, so 35 gives "z" and 36 gives "10". The
// do-while runs once even for 0, which gives "0" instead of an empty string.
std::string base36(std::uint64_t n) {
  const char* d = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string r;
  do {
    r.insert(r.begin(), d[n % 36]);
    n /= 36;
  } while (n);
  return r;
}

// The noun is not inflected for the count: the texts passed in carry their own "(s)", as in "3
// fila(s) ...".
std::string plural(int n, const char* texto) { return std::to_string(n) + " " + texto; }

// Amounts grouped the Argentine way, with their sign.
std::string montoFirmado(double x) {
  // Rounding comes before the sign test, so -0.4 becomes a zero and gets no minus, while -0.6
  // becomes -1 and does.
  const double r = std::round(x);
  return (r < 0 ? "-" : "") + modelo::fmtMonto(r);
}

// Records of a collection found by a name field compared with normHdr.
class Indice {
 public:
  // Reads the array once. Records pushed later are unknown to the index until agregar is called
  // for them, which is why the code below pairs its pushes with agregar. Entries that are not
  // objects are skipped but still count in the positions.
  Indice(const json::array& a, std::string_view campo) : campo_(campo) {
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].is_object()) agregar(texto(a[i].get_object(), campo_), i);
  }
  // The result is a position in the array, not an id or a pointer, so it stays usable when the
  // array grows and reallocates. It goes stale if records are removed, reordered or the array is
  // replaced.
  std::optional<std::size_t> buscar(std::string_view nombre) const {
    auto it = mapa_.find(normHdr(nombre));
    if (it == mapa_.end()) return std::nullopt;
    return it->second;
  }
  // try_emplace leaves an existing entry alone, so the first record with a name wins: with "Banco"
  // at positions 0 and 3, buscar gives 0.
  void agregar(std::string_view nombre, std::size_t i) { mapa_.try_emplace(normHdr(nombre), i); }

 private:
  std::string campo_;
  std::unordered_map<std::string, std::size_t> mapa_;
};

// A snapshot of the ids in use, to be passed to nidImport, which adds the new ones to the set
// itself.
std::unordered_set<std::string> idsDe(const json::array& a) {
  std::unordered_set<std::string> r;
  r.reserve(a.size());
  for (const auto& v : a)
    if (v.is_object()) r.emplace(texto(v.get_object(), "id"));
  return r;
}

// Built once, on first use. The keys must be written in normHdr form, since colorHex normalizes
// the text before the lookup.
const std::map<std::string, std::string>& paleta() {
  static const std::map<std::string, std::string> p{{"azul", "#5C77A8"},    {"verde", "#6E7C5B"},
                                                    {"terracota", "#9F4E31"}, {"mostaza", "#C99A3F"},
                                                    {"violeta", "#7A5C9E"}, {"rosa", "#C77B8B"},
                                                    {"turquesa", "#4E9A99"}, {"gris", "#6B6052"}};
  return p;
}

// _colorHexImport.
std::string colorHex(const std::string& t) {
  // Six hex digits are accepted with or without the leading "#": "9F4E31" and "#9F4E31" both give
  // "#9F4E31", with the case of the letters kept. A short form such as "#FFF" fails the length
  // test and goes on to the palette.
  std::string_view s = t;
  if (!s.empty() && s.front() == '#') s.remove_prefix(1);
  if (s.size() == 6 && std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
    return "#" + std::string(s);
  // The whole text, not the stripped one, is looked up as a colour name. Empty or unknown text
  // ends as the hex of "azul".
  auto it = paleta().find(normHdr(t));
  return it != paleta().end() ? it->second : "#5C77A8";
}

// The frequency label's months, compared without case or accents; 1 for any other label.
int frecuenciaMeses(const std::string& etiqueta) {
  // The keys are in normHdr form, hence "ano" without its tilde; a key written with an accent or a
  // capital would not be found. 0 stands for no repetition, which movimiento turns into a null.
  static const std::map<std::string, int> meses{{"no se repite", 0}, {"todos los meses", 1}, {"cada 2 meses", 2},
                                                {"cada 3 meses", 3},  {"cada 4 meses", 4},    {"cada 6 meses", 6},
                                                {"una vez al ano", 12}};
  auto it = meses.find(normHdr(etiqueta));
  return it != meses.end() ? it->second : 1;
}

bool esRecurrente(const MovimientoImp& m) {
  // Either signal is enough: the row's own flag, or a frequency text other than "no se repite". An
  // empty frequency says nothing by itself.
  return m.recurrente || (!m.frecuencia.empty() && normHdr(m.frecuencia) != "no se repite");
}

// The workbook's base: the currency marked base, else the first one.
std::string baseDeLaPlanilla(const DatosImport& d) {
  // The first marked currency wins if several are. The result is empty when the sheet brought no
  // currencies, and callers test for that.
  for (const auto& m : d.monedas)
    if (m.base) return m.codigo;
  return d.monedas.empty() ? std::string() : d.monedas.front().codigo;
}

// The document's base code, empty when it has no currency.
std::string baseDelDocumento(const json::object& appData) {
  // The emptiness test comes first so that a document without currencies gives an empty code,
  // which the merge reads as "no base yet" and the validation as "nothing to compare".
  return lista(appData, "monedas").empty() ? std::string() : modelo::codigoBase(appData);
}

// Optional texts are stored as null when absent, so an empty note does not end up as "".
json::value nulo(const std::string& s) { return s.empty() ? json::value(nullptr) : json::value(s); }

// What the apply steps share: the copy, the moment, the ids in use and the
// name indexes kept in step as records are added.
struct Aplicador {
  // The document being modified, held by reference: the caller owns it and it must outlive this
  // object. Ids, the base code and the name lookups are read from it while it is being filled, so
  // the order of the steps shows in the results.
  json::object& d;
  ContextoImport& ctx;
  // True for the replacing import. Its one effect in this struct is that cuenta writes the sheet's
  // "titular" on the account.
  bool reemplazo;
  // Ids taken per collection, filled on first use. A replacing step sets an empty set beforehand,
  // so that the ids of the records about to be dropped are not reserved.
  std::map<std::string, std::unordered_set<std::string>> usados;

  std::string id(const char* prefijo, const char* coleccion) {
    // The first request for a collection loads the ids stored in the document; later ones reuse
    // the set, which nidImport keeps growing. Records still waiting in a separate array are
    // therefore covered too.
    auto [it, nuevo] = usados.try_emplace(coleccion);
    if (nuevo) it->second = idsDe(lista(d, coleccion));
    return nidImport(prefijo, ctx, it->second);
  }
  std::string codigoBase() const {
    // "ARS" stands in while the document has no currency, so accounts and movements can be built
    // before one exists.
    std::string b = baseDelDocumento(d);
    return b.empty() ? "ARS" : b;
  }

  json::object categoria(const std::string& nombre, const std::string& icon, const json::array& subs = {}) {
    // This name is reserved: the record comes from categoriaSinAsignar, and the icon and
    // subcategories passed in are ignored. Callers must allow for a category that does not carry
    // them.
    if (normHdr(nombre) == "sin asignar") return modelo::categoriaSinAsignar();
    json::object c{{"id", id("cat", "categorias")}, {"icon", icon.empty() ? "🏷️" : icon}, {"name", nombre},
                   {"reglas", json::array()}, {"sub", "Categoría · activa"}};
    modelo::agregarRestosDeCategoria(c);
    // Written after agregarRestosDeCategoria so that the list given by the caller is the one that
    // stays, whatever that call put there.
    c["subcategorias"] = subs;
    return c;
  }

  json::object cuenta(const CuentaImp& c) {
    json::object o;
    if (c.tarjeta) {
      // A card takes its name, subtitle and closing and due days from the sheet; its amounts start
      // at zero and its instalments empty. Missing days become null, not 0.
      o = {{"id", id("cta", "cuentas")}, {"type", "tarjeta"}, {"icon", "💳"}, {"name", c.name}, {"sub", c.sub},
           {"pill", json::object{{"kind", "ok"}, {"text", "Al día"}}}, {"resumen", "$0"}, {"pagado", "$0"},
           {"pendiente", "$0"}, {"pagadoPct", "0%"}, {"pendienteClass", ""}, {"adicionales", nullptr},
           {"cuotas", json::array()}, {"cierre", c.cierre ? json::value(*c.cierre) : json::value(nullptr)},
           {"venc", c.venc ? json::value(*c.venc) : json::value(nullptr)}};
    } else {
      // A missing balance counts as 0.
      const double saldo = c.saldo.value_or(0);
      json::array historia;
      // The balance history starts with one entry dated today, and just for a non-zero balance:
      // 1500 gives one entry of 1500, while 0 or a blank leaves the history empty.
      if (saldo != 0) historia.push_back(json::object{{"fecha", ctx.hoy}, {"monto", modelo::valorNumero(saldo)}});
      // Blanks get defaults here: the subtitle depends on whether it is a savings account, and the
      // currency is the document's base, which is why currencies are applied before accounts.
      o = {{"id", id("cta", "cuentas")}, {"type", "cuenta"}, {"icon", c.esAhorro ? "🔒" : "🏦"}, {"name", c.name},
           {"sub", !c.sub.empty() ? c.sub : (c.esAhorro ? "Caja de ahorro" : "Banco · cuenta")}, {"balance", "$0"},
           {"balanceClass", ""}, {"note", nullptr}, {"esAhorro", c.esAhorro},
           {"saldoDeclarado", modelo::valorNumero(saldo)}, {"saldoActualizadoEn", modelo::marcaDeTiempoISO(ctx.ahoraMs)},
           {"saldosHistoricos", std::move(historia)}, {"moneda", !c.moneda.empty() ? c.moneda : codigoBase()}};
    }
    // The merge leaves the field out of the accounts it adds.
    if (reemplazo) o["titular"] = c.titular;
    return o;
  }

  json::object cuentaParaMovimiento(const std::string& nombre) {
    // The account behind a name that appears in a movement but has no record: a plain bank account
    // in the base currency, with a declared balance of 0 and no history.
    return {{"id", id("cta", "cuentas")}, {"type", "cuenta"}, {"icon", "🏦"}, {"name", nombre},
            {"sub", "Banco · cuenta"}, {"balance", "$0"}, {"balanceClass", ""}, {"note", nullptr}, {"esAhorro", false},
            {"saldoDeclarado", 0}, {"saldoActualizadoEn", modelo::marcaDeTiempoISO(ctx.ahoraMs)},
            {"saldosHistoricos", json::array()}, {"moneda", codigoBase()}};
  }

  json::object activo(const ActivoImp& a) {
    std::string sub = a.sub;
    // Unless the sheet gave the subtitle itself, it is joined from type and notes: "Casa" and
    // "alquilada" give "Casa · alquilada". If one of them is empty, the other stands alone without
    // the separator.
    if (!a.subDirecto) {
      sub = a.tipo;
      if (!a.notas.empty()) sub += (sub.empty() ? "" : " · ") + a.notas;
    }
    return {{"id", id("act", "activos")}, {"icon", "🏠"}, {"name", a.nombre}, {"sub", sub}, {"tipo", a.tipo},
            {"mes", "$0"}, {"prom", "$0"}, {"desglose", nullptr}, {"nota", nulo(a.notas)}};
  }

  json::object proyecto(const ProyectoImp& p) {
    json::array rubros;
    // The sheet has one target figure while the record holds a list of items, so the target
    // becomes a single item called "Meta". A target of 0 leaves the list empty.
    if (p.objetivo != 0) rubros.push_back(json::object{{"nombre", "Meta"}, {"monto", modelo::valorNumero(p.objetivo)}});
    return {{"id", id("proy", "proyectos")}, {"emoji", "🎯"}, {"nombre", p.nombre}, {"desde", p.desde},
            {"hasta", p.hasta}, {"rubros", std::move(rubros)}, {"ahorrado", modelo::valorNumero(p.ahorrado)},
            {"cerrado", p.archivado}, {"notas", p.notas}};
  }

  json::object deuda(const DeudaImp& x) {
    // A missing "tea" is stored as null, which keeps it apart from a rate of 0.
    return {{"id", id("deu", "deudas")}, {"emoji", "🤝"}, {"nombre", x.nombre},
            {"capital", modelo::valorNumero(x.capital)}, {"cuotaMensual", modelo::valorNumero(x.cuotaMensual)},
            {"plazoMeses", x.plazoMeses}, {"inicio", x.inicio},
            {"tea", x.tea ? modelo::valorNumero(*x.tea) : json::value(nullptr)}, {"cuenta", x.cuenta},
            {"activo", x.activo}, {"titular", x.titular}, {"nota", nulo(x.nota)}};
  }

  json::object miembro(const MiembroImp& m) {
    return {{"id", id("mbr", "titulares")}, {"nombre", m.nombre}, {"color", colorHex(m.color)}, {"notas", m.notas}};
  }

  // The movement's record with the extras of both modes (_movExtrasFromImport).
  json::object movimiento(const MovimientoImp& m) {
    const bool transferencia = m.tipo == "Transferencia";
    const std::string icon = m.tipo == "Ingreso"           ? "💰"
                             : m.tipo == "Pago de tarjeta" ? "💳"
                             : transferencia               ? "🔁"
                                                           : "💸";
    // When the row has no month it is cut from the date: "2024-03-15" gives "2024-03", and an
    // empty date gives an empty month. Category, accounts and project are stored by name, not by
    // id. "cadenaId" starts as null and is filled by aplicarMovimientos, which sees the rows
    // together.
    json::object o{{"id", id("mov", "movimientos")}, {"tipo", m.tipo}, {"concepto", m.concepto}, {"icon", icon},
                   {"monto", modelo::valorNumero(m.monto)}, {"fecha", m.fecha},
                   {"mes", !m.mes.empty() ? m.mes : m.fecha.substr(0, std::min<std::size_t>(7, m.fecha.size()))},
                   {"categoria", m.categoria}, {"subcategoria", m.subcategoria}, {"cuenta", m.cuenta},
                   {"cuotas", m.cuotas}, {"estado", m.estado.empty() ? "Pagado" : m.estado}, {"cadenaId", nullptr},
                   {"titular", m.titular}, {"proyecto", m.proyecto}, {"rubroProyecto", ""}};
    // A row that names the base currency itself is not foreign, and its original currency and
    // amount are stored as null. The comparison reads the base from the document, so the
    // currencies must already be applied.
    const bool extranjera = !m.monedaOrig.empty() && normHdr(m.monedaOrig) != normHdr(codigoBase());
    o["monedaOrig"] = extranjera ? json::value(m.monedaOrig) : json::value(nullptr);
    o["montoOrig"] = extranjera && m.montoOrig != 0 ? modelo::valorNumero(m.montoOrig) : json::value(nullptr);
    // A transfer from the base keeps its rate too (the foreign side is the destination).
    o["tc"] = (extranjera || transferencia) && m.tc != 0 ? json::value(m.tc) : json::value(nullptr);
    if (transferencia) {
      o["cuentaDestino"] = m.cuentaDestino;
      // The amount that arrives is the explicit one if given, else the foreign amount, else the
      // amount sent. A transfer of 100000 in the base with 100 USD as its original amount and no
      // destination amount arrives as 100; without a foreign currency it arrives as 100000.
      o["montoDestino"] = modelo::valorNumero(m.montoDestino != 0 ? m.montoDestino : extranjera ? m.montoOrig : m.monto);
    }
    const bool rec = esRecurrente(m);
    const int f = rec ? frecuenciaMeses(m.frecuencia) : 0;
    o["recurrente"] = rec;
    // A frequency of 0 is stored as null, both for one-off movements and for rows flagged
    // recurrent whose label is "no se repite".
    o["frecuenciaMeses"] = f > 0 ? json::value(f) : json::value(nullptr);
    o["activo"] = m.activo;
    // Both the description and the category must match, so an ordinary expense that merely uses
    // that description in another category stays an expense.
    if (normHdr(m.concepto) == "ajuste de saldo declarado" && normHdr(m.categoria) == "sin asignar") {
      // A declared-balance adjustment comes back as one.
      o["ajusteSaldo"] = true;
      o["icon"] = "⚖️";
    }
    return o;
  }
};

// The sheet's past rates of a currency as its `historialCotizaciones`.
void ponerHistorial(json::object& moneda, const MonedaImp& m) {
  // Without past rates the field is left out altogether instead of being stored as an empty list.
  if (m.historial.empty()) return;
  json::array h;
  for (const auto& p : m.historial)
    h.push_back(json::object{{"fecha", p.fecha}, {"cotizacion", modelo::valorNumero(p.cotizacion)}});
  moneda["historialCotizaciones"] = std::move(h);
}

// The chain key of a recurrent movement: type, description, account, frequency.
std::string claveCadena(std::string_view tipo, std::string_view concepto, std::string_view cuenta, int frecuencia) {
  // Amount and date are left out on purpose of the match: a rent that goes from 1000 to 1200 stays
  // in the same chain. "Alquiler" paid monthly from "Banco" gives "Gasto|alquiler|banco|1".
  return std::string(tipo) + "|" + normHdr(concepto) + "|" + normHdr(cuenta) + "|" + std::to_string(frecuencia);
}

// Identity of a movement for the merge: date, description, whole amount and account. Amounts are
// rounded, so 1500.20 and 1500.40 on the same day give the same key, ending in "|1500|banco". Type
// and category take no part, so recategorizing a stored movement does not make it look new.
std::string claveMerge(std::string_view fecha, std::string_view concepto, double monto, std::string_view cuenta) {
  return std::string(fecha) + "|" + normHdr(concepto) + "|" + std::to_string(static_cast<long long>(std::round(monto))) +
         "|" + normHdr(cuenta);
}

// Categories and accounts that movements name, created when missing.
struct Referencias {
  // Both indexes are taken from the document at construction, so this object must be created after
  // a step that replaces the category or account arrays, and later additions must be registered in
  // them.
  Aplicador& ap;
  Indice cats, ctas;
  Referencias(Aplicador& a)
      : ap(a), cats(lista(a.d, "categorias"), "name"), ctas(lista(a.d, "cuentas"), "name") {}

  // Finds or creates, and gives back a reference into the array. Another category added later may
  // reallocate that array, so the reference must be used before the next call. The icon counts
  // just for a new record; a found one is returned as it is.
  json::object& categoria(const std::string& nombre, const std::string& icon = {}) {
    auto& cs = listaMut(ap.d, "categorias");
    if (auto i = cats.buscar(nombre)) return cs[*i].as_object();
    cs.push_back(ap.categoria(nombre, icon));
    cats.agregar(nombre, cs.size() - 1);
    return cs.back().as_object();
  }
  void subcategoria(json::object& cat, const std::string& sub) {
    // Names are compared in normHdr form and the first spelling stays: with "Súper" in the list,
    // "super" adds nothing.
    auto& subs = listaMut(cat, "subcategorias");
    const std::string k = normHdr(sub);
    for (const auto& s : subs)
      if (s.is_string() && normHdr(s.get_string()) == k) return;
    subs.emplace_back(sub);
  }
  void cuenta(const std::string& nombre) {
    // Movements without an account are allowed, so an empty name must not create a nameless
    // record.
    if (nombre.empty() || ctas.buscar(nombre)) return;
    auto& cs = listaMut(ap.d, "cuentas");
    cs.push_back(ap.cuentaParaMovimiento(nombre));
    ctas.agregar(nombre, cs.size() - 1);
  }
  void paraMovimiento(const MovimientoImp& m) {
    // Category records are created for expenses; the other types keep their category as plain text
    // in the movement. "—" is taken as no subcategory, and special categories do not receive any.
    if (m.tipo == "Gasto" && !m.categoria.empty()) {
      auto& c = categoria(m.categoria);
      if (!m.subcategoria.empty() && m.subcategoria != "—" && !modelo::flag(c, "especial")) subcategoria(c, m.subcategoria);
    }
    cuenta(m.cuenta);
    // A transfer touches two accounts, and both need a record for the statement, balance and name
    // lookups that follow.
    if (m.tipo == "Transferencia") cuenta(m.cuentaDestino);
  }
};

// Movements in sheet order; recurrent rows with one chain key form one chain
// (joining a stored chain with that key in merge).
int aplicarMovimientos(Aplicador& ap, Referencias& refs, const DatosImport& datos, json::array& destino, bool merge) {
  // Chain key to chain id. In a merge it is seeded from the stored movements, so that a new
  // instalment joins the chain it continues instead of starting a second one.
  std::unordered_map<std::string, std::string> cadenas;
  // Keys of the movements already present; used by the merge alone. A replacing import keeps
  // identical rows, since two equal purchases on one day are possible, and returns 0.
  std::unordered_set<std::string> claves;
  if (merge)
    for (const auto& v : lista(ap.d, "movimientos")) {
      if (!v.is_object()) continue;
      const auto& m = v.get_object();
      // The key must be built from the same four fields as the one for sheet rows further down; a
      // change to one side would stop duplicates from being recognized.
      claves.insert(claveMerge(texto(m, "fecha"), texto(m, "concepto"), modelo::num(m, "monto"), texto(m, "cuenta")));
      if (modelo::flag(m, "recurrente") && modelo::conTexto(m, "cadenaId")) {
        const auto* f = m.if_contains("frecuenciaMeses");
        const int fm = f && !f->is_null() ? static_cast<int>(modelo::aNumero(*f)) : 1;
        // If several stored chains share a key, the first one found takes the new rows.
        cadenas.try_emplace(claveCadena(texto(m, "tipo"), texto(m, "concepto"), texto(m, "cuenta"), fm),
                            std::string(texto(m, "cadenaId")));
      }
    }
  int duplicados = 0;
  for (const auto& m : datos.movimientos) {
    // The movement refers to its category and accounts by name, so their records are made sure of
    // before it is built.
    refs.paraMovimiento(m);
    json::object o = ap.movimiento(m);
    if (merge) {
      // insert does the test and the registration at once, so a row is compared with the stored
      // movements and with the earlier rows of the same sheet.
      if (!claves.insert(claveMerge(m.fecha, m.concepto, m.monto, m.cuenta)).second) {
        ++duplicados;
        continue;
      }
    }
    if (o["recurrente"].as_bool()) {
      const int f = o["frecuenciaMeses"].is_null() ? 0 : static_cast<int>(o["frecuenciaMeses"].as_int64());
      // The first row of a new chain lends it its id: for rows A, B and C with one key, the three
      // get "cad-" plus the id of A. If the key was already stored, the existing chain id is used
      // and no new one is made.
      auto [it, nueva] = cadenas.try_emplace(claveCadena(m.tipo, m.concepto, m.cuenta, f), "");
      if (nueva) it->second = "cad-" + std::string(o["id"].as_string());
      o["cadenaId"] = it->second;
    }
    destino.push_back(std::move(o));
  }
  // Rows skipped as already present, for the caller to report if it wants.
  return duplicados;
}

// Budgets are nested as month, then category id, then either the category's own amount or "subs"
// by subcategory name. A row for "2024-03" and a category with id "cat-x" writes its 50000 to
// presupuestos["2024-03"]["cat-x"]["monto"]. With soloFaltantes an amount already set is left
// alone, so the first row wins; without it, the last one does.
void aplicarPresupuestos(Aplicador& ap, Referencias& refs, const DatosImport& datos, bool soloFaltantes) {
  if (datos.presupuestos.empty()) return;
  auto& pres = modelo::objetoMut(ap.d, "presupuestos");
  const std::string ahora = modelo::marcaDeTiempoISO(ap.ctx.ahoraMs);
  for (const auto& p : datos.presupuestos) {
    auto i = refs.cats.buscar(p.categoria);
    // Budgets do not create categories: a row with an unknown name is dropped. The length test
    // also holds the month to seven characters, since the text becomes a key of the document.
    if (!i || modelo::indiceMes(p.mes) < 0 || p.mes.size() != 7) continue;
    auto& cat = listaMut(ap.d, "categorias")[*i].as_object();
    // Special categories take no budget, and this is tested before the month's entry is created,
    // so no empty entry is left behind.
    if (modelo::flag(cat, "especial")) continue;
    const std::string catId(texto(cat, "id"));
    auto& entrada = modelo::objetoMut(modelo::objetoMut(pres, p.mes), catId);
    if (!p.subcategoria.empty()) {
      // The subcategory is added to its category too, so that the budget does not hang from a name
      // the category does not list.
      refs.subcategoria(cat, p.subcategoria);
      auto& subs = modelo::objetoMut(entrada, "subs");
      if (soloFaltantes && subs.contains(p.subcategoria)) continue;
      subs[p.subcategoria] = json::object{{"monto", modelo::valorNumero(p.monto)}, {"definido", ahora}};
    } else {
      if (soloFaltantes && entrada.contains("monto")) continue;
      entrada["monto"] = modelo::valorNumero(p.monto);
      entrada["definido"] = ahora;
    }
  }
}

// _aplicarResumenesImport.
void aplicarResumenes(Aplicador& ap, Referencias& refs, const DatosImport& datos) {
  for (const auto& r : datos.resumenes) {
    // A statement needs an existing card. An unknown name or an ordinary account drops the row;
    // nothing is created here.
    auto i = refs.ctas.buscar(r.tarjeta);
    if (!i) continue;
    auto& tarjeta = listaMut(ap.d, "cuentas")[*i].as_object();
    if (texto(tarjeta, "type") != "tarjeta") continue;
    auto& res = listaMut(tarjeta, "resumenes");
    bool repetido = false;
    // The due date identifies a statement within its card, so importing the same sheet again does
    // not repeat it. Without a due date there is nothing to compare and the row is added.
    if (!r.vencimiento.empty())
      for (const auto& s : res)
        if (s.is_object() && texto(s.get_object(), "vencimiento") == r.vencimiento) repetido = true;
    if (repetido) continue;
    // Base and foreign balances must both be settled, within 0.5 to absorb cents. For a total of
    // 1000, a payment of 999.60 gives "pagado", 300 gives "parcial" and 0 gives "impago"; a
    // statement with zero totals counts as "pagado".
    const char* estado = r.total - r.pagado <= 0.5 && r.totalExt - r.pagadoExt <= 0.5 ? "pagado"
                         : r.pagado > 0 || r.pagadoExt > 0                        ? "parcial"
                                                                                  : "impago";
    json::value moneda = nullptr;
    // The foreign currency is stored just when there is a foreign total; if the row does not name
    // it, the document's own foreign currency is used.
    if (r.totalExt > 0) moneda = json::value(!r.monedaExt.empty() ? r.monedaExt : modelo::monedaExtranjera(ap.d));
    std::unordered_set<std::string> ids;
    // Statement ids are gathered across the cards, not just this one, and again for each row, so
    // the ones pushed in earlier turns are included.
    for (const auto& v : lista(ap.d, "cuentas"))
      if (v.is_object())
        for (const auto& s : lista(v.get_object(), "resumenes"))
          if (s.is_object()) ids.emplace(texto(s.get_object(), "id"));
    res.push_back(json::object{{"id", nidImport("res", ap.ctx, ids)}, {"cierre", r.cierre},
                               {"vencimiento", r.vencimiento}, {"total", modelo::valorNumero(r.total)},
                               {"totalExt", modelo::valorNumero(r.totalExt)}, {"monedaExt", moneda},
                               {"minimo", modelo::valorNumero(r.minimo)}, {"pagado", modelo::valorNumero(r.pagado)},
                               {"pagadoExt", modelo::valorNumero(r.pagadoExt)}, {"estado", estado},
                               {"verificado", false}});
  }
}

}  // namespace

// Builds prefix, moment in base 36 and five random characters: at ahoraMs 46655 the prefix "mov"
// gives "mov-zzz-" plus the five. The moment is the same for a whole import, so within it the
// random part alone tells ids apart. The loop retries on a clash and records the new id in usados;
// uniqueness reaches no further than that set.
std::string nidImport(std::string_view prefijo, ContextoImport& ctx, std::unordered_set<std::string>& usados) {
  static const char* d = "0123456789abcdefghijklmnopqrstuvwxyz";
  const std::string comun = std::string(prefijo) + "-" + base36(static_cast<std::uint64_t>(ctx.ahoraMs)) + "-";
  for (;;) {
    std::string id = comun;
    for (int i = 0; i < 5; ++i) id.push_back(d[ctx.azar() % 36]);
    if (usados.insert(id).second) return id;
  }
}

// Splits the findings in two: bloqueos stop the import, avisos are shown in the preview and let
// the user decide. Nothing is modified, and the document is consulted just for its base currency;
// the name checks look at the workbook itself.
Validacion validarImportExcel(const DatosImport& d, const json::object& appData, ModoImport modo) {
  Validacion v;
  v.bloqueos = d.bloqueos;
  const std::string baseP = baseDeLaPlanilla(d), baseA = baseDelDocumento(appData);
  // Adding keeps the document's base, so amounts in another base would be mixed with it. A
  // replacing import brings its own base and is not held back by this.
  if (modo == ModoImport::complementar && !baseP.empty() && !baseA.empty() && normHdr(baseP) != normHdr(baseA))
    v.bloqueos.push_back("La planilla está en " + baseP + " y tu app en " + baseA +
                         ". Igualá la moneda base antes de importar.");
  // Currencies, subcategories, budgets and statements are not counted: a workbook holding nothing
  // but those is refused as empty.
  if (d.cuentas.size() + d.categorias.size() + d.movimientos.size() + d.miembros.size() + d.activos.size() +
          d.proyectos.size() + d.deudas.size() ==
      0)
    v.bloqueos.push_back(
        "No encontré datos para importar. Revisá que la planilla tenga tus cuentas, categorías o movimientos.");

  std::unordered_set<std::string> cats, ctas, miembros;
  for (const auto& c : d.categorias) cats.insert(normHdr(c.name));
  for (const auto& c : d.cuentas) ctas.insert(normHdr(c.name));
  for (const auto& m : d.miembros) miembros.insert(normHdr(m.nombre));
  std::unordered_map<std::string, std::unordered_set<std::string>> subsDe;
  for (const auto& s : d.subcategorias) subsDe[normHdr(s.categoria)].insert(normHdr(s.sub));
  // Complains just when the category has subcategories listed in the workbook. If "Comida" lists
  // "Super", then "Bar" is reported; a category with no list, or an empty subcategory, passes.
  auto subNoCorresponde = [&](const std::string& cat, const std::string& sub) {
    if (sub.empty()) return false;
    auto it = subsDe.find(normHdr(cat));
    return it != subsDe.end() && !it->second.count(normHdr(sub));
  };
  int sinCat = 0, sinCta = 0, sinMiembro = 0, sinFecha = 0, montoCero = 0, subMal = 0;
  for (const auto& m : d.movimientos) {
    const bool gasto = m.tipo == "Gasto";
    if (gasto && !m.categoria.empty() && !cats.count(normHdr(m.categoria))) ++sinCat;
    if (!m.cuenta.empty() && !ctas.count(normHdr(m.cuenta))) ++sinCta;
    if (m.tipo == "Transferencia" && !m.cuentaDestino.empty() && !ctas.count(normHdr(m.cuentaDestino))) ++sinCta;
    // Without a list of members in the workbook there is nothing to compare with, so names are
    // left unreported.
    if (!d.miembros.empty() && !m.titular.empty() && !miembros.count(normHdr(m.titular))) ++sinMiembro;
    if (m.fecha.empty()) ++sinFecha;
    if (m.monto == 0) ++montoCero;
    if (gasto && subNoCorresponde(m.categoria, m.subcategoria)) ++subMal;
  }
  for (const auto& p : d.presupuestos)
    if (subNoCorresponde(p.categoria, p.subcategoria)) ++subMal;
  if (sinCat)
    v.avisos.push_back(plural(sinCat, "movimiento(s) usan una categoría que no está en la planilla — la creo "
                                      "automáticamente al importar."));
  if (sinCta)
    v.avisos.push_back(plural(sinCta, "movimiento(s) usan una cuenta que no está en la planilla — la creo automáticamente."));
  if (sinMiembro)
    v.avisos.push_back(plural(sinMiembro, "movimiento(s) tienen un miembro que no figura en la hoja Miembros."));
  if (sinFecha) v.avisos.push_back(plural(sinFecha, "movimiento(s) sin fecha válida — van a quedar sin fecha."));
  if (montoCero) v.avisos.push_back(plural(montoCero, "movimiento(s) con monto 0 o ilegible."));
  if (!d.monedas.empty() && std::none_of(d.monedas.begin(), d.monedas.end(), [](const MonedaImp& m) { return m.base; }))
    v.avisos.push_back("Ninguna moneda está marcada como base — tomo la primera como base.");
  if (subMal)
    v.avisos.push_back(plural(subMal, "fila(s) tienen una subcategoría que no corresponde a su categoría — revisá que "
                                      "coincidan con la solapa Subcategorías."));
  // Balance reconciliation of the workbook's accounts that have movements in it.
  std::vector<std::string> entradas;
  // Net movement per account name: income adds, and the other types subtract from the account they
  // name. A transfer also adds its amount to the destination, so it cancels out between two
  // accounts of the workbook.
  std::unordered_map<std::string, std::pair<double, bool>> neto;
  for (const auto& m : d.movimientos) {
    auto& n = neto[normHdr(m.cuenta)];
    n.first += m.tipo == "Ingreso" ? m.monto : -m.monto;
    n.second = true;
    if (m.tipo == "Transferencia" && !m.cuentaDestino.empty()) {
      auto& destino = neto[normHdr(m.cuentaDestino)];
      destino.first += m.monto;  // what left one account entered the other
      destino.second = true;
    }
  }
  for (const auto& c : d.cuentas) {
    // Cards carry no declared balance, and an account without movements in the workbook has
    // nothing to be checked against.
    if (c.tarjeta) continue;
    auto it = neto.find(normHdr(c.name));
    if (it == neto.end()) continue;
    const double saldo = c.saldo.value_or(0), mov = it->second.first;
    // Declared 1000 against an income of 1500 and an expense of 700 leaves a net of 800 and
    // reports a difference of 200. Rounding first lets cents through: 1000.40 against 1000 gives 0
    // and no notice.
    const double dif = std::round(saldo - mov);
    if (std::abs(dif) >= 1)
      entradas.push_back(c.name + ": declarás $" + montoFirmado(saldo) + " vs movimientos $" + montoFirmado(mov) +
                         " (dif. $" + montoFirmado(dif) + ")");
  }
  if (!entradas.empty()) {
    std::string t;
    for (const auto& e : entradas) t += (t.empty() ? "" : " · ") + e;
    v.avisos.push_back("El saldo declarado no coincide con la suma de movimientos en — " + t +
                       ". Corregilo si esperabas que cuadre.");
  }
  // The three counts from here on arrive in datos; they are reported, not worked out again.
  if (d.fueraDeRango)
    v.avisos.push_back(plural(d.fueraDeRango, "fila(s) con cuotas, plazo o días fuera de rango — los cargo con el valor "
                                              "por defecto."));
  if (d.repetidos) v.avisos.push_back(plural(d.repetidos, "fila(s) repiten un nombre — uso la primera."));
  if (d.recortados)
    v.avisos.push_back(plural(d.recortados, "texto(s) pasaban del largo permitido — los corté (nombres hasta 80 "
                                            "caracteres, descripciones hasta 500, notas hasta 2.000)."));
  return v;
}

// Replaces collection by collection, and just those for which the workbook has rows: an empty
// sheet leaves the document's own records in place. It works on the object it is given and may
// throw halfway, so it is meant to run on a copy.
void aplicarImportExcel(json::object& d, const DatosImport& datos, ContextoImport& ctx) {
  Aplicador ap{d, ctx, true, {}};
  // 1. Currencies.
  if (!datos.monedas.empty()) {
    const std::string base = baseDeLaPlanilla(datos);
    json::array monedas;
    std::unordered_set<std::string> codigos, ids;
    for (const auto& m : datos.monedas) {
      // A repeated code is dropped, so the first row for a currency decides its name and rate.
      if (!codigos.insert(m.codigo).second) continue;
      const bool esBase = m.codigo == base && std::none_of(monedas.begin(), monedas.end(), [](const json::value& x) {
                            return x.as_object().at("base").as_bool();
                          });
      // The base is worth 1 by definition, whatever the sheet says; a currency without a rate gets
      // 0.
      const double cot = esBase ? 1 : m.cotizacion.value_or(0);
      monedas.push_back(json::object{{"id", nidImport("mon", ctx, ids)}, {"codigo", m.codigo}, {"nombre", m.nombre},
                                     {"base", esBase}, {"cotizacionVsBase", json::value(cot)}});
      // Rates are expressed against the base, so the base itself has no history to keep.
      if (!esBase) ponerHistorial(monedas.back().as_object(), m);
    }
    d["monedas"] = std::move(monedas);
    ap.usados.erase("monedas");
  }
  // 2. Members.
  if (!datos.miembros.empty()) {
    // An empty set placed beforehand keeps Aplicador::id from loading the old ids. The same is
    // done for the collections below that are replaced whole.
    ap.usados["titulares"] = {};
    json::array a;
    for (const auto& m : datos.miembros) a.push_back(ap.miembro(m));
    d["titulares"] = std::move(a);
  }
  // 3. Categories with their subcategories, in sheet order.
  if (!datos.categorias.empty()) {
    ap.usados["categorias"] = {};
    json::array a;
    for (const auto& c : datos.categorias) {
      json::array subs;
      std::unordered_set<std::string> vistas;
      for (const auto& s : datos.subcategorias)
        if (normHdr(s.categoria) == normHdr(c.name) && vistas.insert(normHdr(s.sub)).second) subs.emplace_back(s.sub);
      json::object o = ap.categoria(c.name, c.icon, subs);
      // The reserved category arrives with its own icon, because Aplicador::categoria ignores the
      // one passed; the sheet's icon is put back here.
      if (modelo::flag(o, "especial") && !c.icon.empty()) o["icon"] = c.icon;
      a.push_back(std::move(o));
    }
    d["categorias"] = std::move(a);
  }
  // 4. Accounts and cards.
  if (!datos.cuentas.empty()) {
    ap.usados["cuentas"] = {};
    json::array a;
    // Must come after the currencies: an account without one takes the base code from the
    // document.
    for (const auto& c : datos.cuentas) a.push_back(ap.cuenta(c));
    d["cuentas"] = std::move(a);
  }
  // 5. Assets, projects, debts.
  if (!datos.activos.empty()) {
    ap.usados["activos"] = {};
    json::array a;
    for (const auto& x : datos.activos) a.push_back(ap.activo(x));
    d["activos"] = std::move(a);
  }
  if (!datos.proyectos.empty()) {
    ap.usados["proyectos"] = {};
    json::array a;
    for (const auto& x : datos.proyectos) a.push_back(ap.proyecto(x));
    d["proyectos"] = std::move(a);
  }
  if (!datos.deudas.empty()) {
    ap.usados["deudas"] = {};
    json::array a;
    for (const auto& x : datos.deudas) a.push_back(ap.deuda(x));
    d["deudas"] = std::move(a);
  }
  // Created at this point because the category and account arrays have just been replaced; indexes
  // taken earlier would hold positions of the old ones.
  Referencias refs(ap);
  // 6. Movements.
  if (!datos.movimientos.empty()) {
    ap.usados["movimientos"] = {};
    json::array a;
    a.reserve(datos.movimientos.size());
    // Rows go into a separate array and the old movements stay in the document until the end.
    // Meanwhile this call may add categories and accounts to the document itself.
    aplicarMovimientos(ap, refs, datos, a, false);
    d["movimientos"] = std::move(a);
  }
  // 7–8.
  aplicarPresupuestos(ap, refs, datos, false);
  aplicarResumenes(ap, refs, datos);
  // 9. Currency safety net.
  auto& monedas = listaMut(d, "monedas");
  std::unordered_set<std::string> ids = idsDe(monedas);
  // With no currency at all, the code comes from the first account that is not a card; if that one
  // names none, or there is no such account, it is "ARS". Later accounts are not consulted here,
  // but their currencies are added below.
  if (monedas.empty()) {
    std::string codigo = "ARS";
    for (const auto& v : lista(d, "cuentas"))
      if (v.is_object() && texto(v.get_object(), "type") != "tarjeta") {
        if (modelo::conTexto(v.get_object(), "moneda")) codigo = std::string(texto(v.get_object(), "moneda"));
        break;
      }
    monedas.push_back(json::object{{"id", nidImport("mon", ctx, ids)}, {"codigo", codigo}, {"nombre", codigo},
                                   {"base", true}, {"cotizacionVsBase", 1}});
  }
  // The rest of the import relies on a base being marked, so the first currency is promoted and
  // its rate set to 1.
  if (std::none_of(monedas.begin(), monedas.end(), [](const json::value& m) { return m.is_object() && modelo::flag(m.get_object(), "base"); })) {
    monedas[0].as_object()["base"] = true;
    monedas[0].as_object()["cotizacionVsBase"] = 1;
  }
  std::unordered_set<std::string> codigos;
  for (const auto& m : monedas)
    if (m.is_object()) codigos.insert(std::string(texto(m.get_object(), "codigo")));
  for (const auto& v : lista(d, "cuentas")) {
    if (!v.is_object()) continue;
    const std::string c(texto(v.get_object(), "moneda"));
    // Currencies named by accounts need a record too. The set takes in what is added, so two
    // accounts in USD produce one entry, with a rate of 0 until someone sets it.
    if (!c.empty() && codigos.insert(c).second)
      monedas.push_back(json::object{{"id", nidImport("mon", ctx, ids)}, {"codigo", c}, {"nombre", c},
                                     {"base", false}, {"cotizacionVsBase", 0}});
  }
  // 10.
  d["onboardingVisto"] = true;
}

// Adds what is missing and leaves stored records as they are, apart from filling in blanks such as
// an icon, a subcategory or a budget. Returns how many movements were skipped as already present.
int aplicarImportExcelMerge(json::object& d, const DatosImport& datos, ContextoImport& ctx) {
  Aplicador ap{d, ctx, false, {}};
  // 1. Currencies: the missing codes; rates only when both share the base.
  {
    const std::string baseA = baseDelDocumento(d), baseP = baseDeLaPlanilla(datos);
    const bool sinBase = baseA.empty();
    // A document without currencies accepts the sheet's base as its own, so the sheet's rates are
    // valid as they come.
    const bool mismaBase = sinBase || normHdr(baseA) == normHdr(baseP);
    auto& monedas = listaMut(d, "monedas");
    std::unordered_set<std::string> ids = idsDe(monedas);
    std::unordered_set<std::string> codigos;
    for (const auto& m : monedas)
      if (m.is_object()) codigos.insert(std::string(texto(m.get_object(), "codigo")));
    for (const auto& m : datos.monedas) {
      if (!codigos.insert(m.codigo).second) continue;
      const bool esBase = sinBase && m.codigo == baseP;
      // With the document in ARS and a sheet based on USD, a EUR rate of 1.1 is against USD and
      // cannot be kept, so EUR is added with 0. The validation already refuses that mix; this
      // covers a direct call.
      const double cot = esBase ? 1 : (mismaBase ? m.cotizacion.value_or(0) : 0);
      monedas.push_back(json::object{{"id", nidImport("mon", ctx, ids)}, {"codigo", m.codigo}, {"nombre", m.nombre},
                                     {"base", esBase}, {"cotizacionVsBase", json::value(cot)}});
      // Past rates in another base would mean nothing here.
      if (!esBase && mismaBase) ponerHistorial(monedas.back().as_object(), m);
    }
    // Covers both a document whose currencies had no base marked and one that has just received
    // its first.
    if (!monedas.empty() && std::none_of(monedas.begin(), monedas.end(), [](const json::value& m) {
          return m.is_object() && modelo::flag(m.get_object(), "base");
        })) {
      monedas[0].as_object()["base"] = true;
      monedas[0].as_object()["cotizacionVsBase"] = 1;
    }
  }
  // 2. Members.
  {
    Indice idx(lista(d, "titulares"), "nombre");
    auto& a = listaMut(d, "titulares");
    for (const auto& m : datos.miembros)
      if (!idx.buscar(m.nombre)) {
        a.push_back(ap.miembro(m));
        // Registering the new member keeps a name repeated in the sheet from being added twice.
        idx.agregar(m.nombre, a.size() - 1);
      }
  }
  // Steps 3 and 4 add their records through these indexes, so the movements, budgets and
  // statements that follow find the new names.
  Referencias refs(ap);
  // 3. Categories: missing ones, icons where missing, every subcategory entry.
  for (const auto& c : datos.categorias) {
    auto& cat = refs.categoria(c.name, c.icon);
    // An icon chosen in the app is kept; the sheet's fills in a blank one.
    if (!modelo::conTexto(cat, "icon") && !c.icon.empty()) cat["icon"] = c.icon;
  }
  for (const auto& s : datos.subcategorias) {
    // Also creates the category when it appears in the subcategories alone.
    auto& cat = refs.categoria(s.categoria);
    if (!modelo::flag(cat, "especial")) refs.subcategoria(cat, s.sub);
  }
  // 4. Accounts and cards.
  for (const auto& c : datos.cuentas) {
    // An account known by name is kept whole: the balance, currency and days in the sheet are not
    // applied to it.
    if (refs.ctas.buscar(c.name)) continue;
    auto& a = listaMut(d, "cuentas");
    a.push_back(ap.cuenta(c));
    refs.ctas.agregar(c.name, a.size() - 1);
  }
  // 5. Assets, projects, debts.
  auto agregar = [&](const char* coleccion, const char* campo, const auto& filas, auto crear) {
    Indice idx(lista(d, coleccion), campo);
    for (const auto& x : filas)
      if (!idx.buscar(x.nombre)) {
        auto& a = listaMut(d, coleccion);
        a.push_back(crear(x));
        idx.agregar(x.nombre, a.size() - 1);
      }
  };
  agregar("activos", "name", datos.activos, [&](const ActivoImp& x) { return ap.activo(x); });
  agregar("proyectos", "nombre", datos.proyectos, [&](const ProyectoImp& x) { return ap.proyecto(x); });
  agregar("deudas", "nombre", datos.deudas, [&](const DeudaImp& x) { return ap.deuda(x); });
  // 6. Movements.
  json::array nuevos;
  // New movements are collected apart and appended afterwards, in sheet order behind the stored
  // ones.
  const int duplicados = aplicarMovimientos(ap, refs, datos, nuevos, true);
  auto& movs = listaMut(d, "movimientos");
  for (auto& m : nuevos) movs.push_back(std::move(m));
  // 7–8.
  aplicarPresupuestos(ap, refs, datos, true);
  aplicarResumenes(ap, refs, datos);
  return duplicados;
}

namespace {

modelo::TextoRico vistaPrevia(const DatosImport& d, const Validacion& v, ModoImport modo) {
  const bool merge = modo == ModoImport::complementar;
  modelo::TextoRico t;
  t.t("Detecté un archivo tipo ").b(d.formato == FormatoExcel::plantilla ? "plantilla" : "export de Cofrelia");
  t.t(" (" + d.nombreArchivo + "). ");
  if (merge) t.t("Voy a ").b("agregar a tus datos actuales").t(":");
  else t.t("Voy a cargar:");
  const std::pair<const char*, std::size_t> cuentas[] = {
      {"🏦 Cuentas y tarjetas", d.cuentas.size()}, {"📂 Categorías", d.categorias.size()},
      {"🏷️ Subcategorías", d.subcategorias.size()}, {"👥 Miembros", d.miembros.size()},
      {"💱 Monedas", d.monedas.size()},            {"🏠 Bienes", d.activos.size()},
      {"🎯 Proyectos", d.proyectos.size()},        {"💳 Deudas", d.deudas.size()},
      {"📊 Presupuestos", d.presupuestos.size()},  {"🧾 Movimientos", d.movimientos.size()},
      {"📄 Resúmenes de tarjeta", d.resumenes.size()}};
  // Counts of zero are left out, so the list shows what the workbook brings. The counts are of
  // rows read, before a merge skips the ones already present.
  for (const auto& [nombre, n] : cuentas)
    if (n) t.item().t(std::string(nombre) + ": ").b(std::to_string(n));
  if (!v.avisos.empty()) {
    t.parrafo().b("⚠️ Para tener en cuenta:");
    for (const auto& a : v.avisos) t.item().t(a);
  }
  t.parrafo().t(merge ? "Se suma a lo que ya tenés (no borra nada). Los movimientos repetidos se saltean."
                      : "Esto se carga sobre una app nueva.");
  t.t(" Nada sale de tu equipo.");
  return t;
}

void alertaError(modelo::Aplicacion& app, const std::string& mensaje) {
  // The bare message goes to the error stream and the dialog adds the prefix, so callers pass the
  // reason alone.
  std::cerr << "procesarImportExcel: " << mensaje << '\n';
  app.dialogos().alerta(std::string(kPrefijoError) + mensaje, kTituloError);
}

// The wipe's safety copy of the current document into "Backups".
bool copiaDeSeguridad(modelo::Aplicacion& app, std::string& error) {
  json::object args;
  args["nombreSugerido"] = "quintarra-backup-" + modelo::hoyISO(app.reloj()) + ".qtr";
  args["subcarpeta"] = "Backups";
  std::string bytes = modelo::serializarIndentado(app.datos());
  Resultado r = app.host().ejecutarConBytes("guardar_bytes_auto", args, bytes);
  if (!r.ok) error = r.error;
  else if (!r.valor.is_string() || r.valor.get_string().empty()) error = "la copia no se guardó";
  return error.empty();
}

}  // namespace

// Returns true once the new document has been saved. On the other exits, be it a cancel, an
// unknown format, a blocking finding or a failure, the document is left as it was. Callers reload
// the app after a true.
bool procesarImportExcel(modelo::Aplicacion& app, ModoImport modo) {
  if (!planillasHabilitadas(app, "No importé nada")) return false;
  // 1. Read the file; a cancel stops.
  std::string bytes;
  Resultado r = app.host().ejecutarConBytes("elegir_y_leer_excel", json::object(), bytes);
  if (!r.ok) {
    alertaError(app, r.error);
    return false;
  }
  if (!r.valor.is_object()) return false;
  const auto& o = r.valor.get_object();
  std::string nombre = "planilla.xlsx";
  if (const auto* n = o.if_contains("nombre"); n && n->is_string() && !n->get_string().empty())
    nombre = std::string(n->get_string());

  DatosImport datos;
  // Opening, detecting and parsing share one try: a damaged file can fail at different points, and
  // the user gets the same kind of message.
  try {
    LectorXlsx lector(bytes);
    // 2. Format.
    if (detectarFormatoExcel(lector.hojas()) == FormatoExcel::desconocido) {
      app.dialogos().alerta("No reconocí esta planilla. Usá el export de Cofrelia o la plantilla para llenar.",
                            "Planilla no reconocida");
      return false;
    }
    // 3. Parse and validate.
    datos = parsearExcelImport(lector);
  } catch (const std::exception& e) {
    alertaError(app, e.what());
    return false;
  }
  datos.nombreArchivo = nombre;
  const Validacion v = validarImportExcel(datos, app.datos(), modo);
  // The reasons are shown together, separated by a blank line, so they can be corrected in one go.
  if (!v.bloqueos.empty()) {
    std::string t;
    for (const auto& b : v.bloqueos) t += (t.empty() ? "" : "\n\n") + b;
    app.dialogos().alerta(t, "No puedo importar esta planilla");
    return false;
  }
  // 4. Preview.
  modelo::OpcionesConfirmar op;
  op.titulo = modo == ModoImport::complementar ? "Revisá lo que voy a agregar" : "Revisá lo que voy a cargar";
  op.ok = modo == ModoImport::complementar ? "Sí, agregar estos datos" : "Sí, cargar estos datos";
  op.cancel = "Cancelar";
  // Nothing has been written up to here; without a confirmation the import ends.
  if (!app.dialogos().confirmar(vistaPrevia(datos, v, modo), op)) return false;
  // A replace over a household first keeps the wipe's safety copy.
  if (modo == ModoImport::reemplazar && !lista(app.datos(), "movimientos").empty()) {
    std::string error;
    if (!copiaDeSeguridad(app, error)) {
      alertaError(app, "no pude guardar la copia de seguridad de tus datos actuales (" + error + "). No cambié nada.");
      return false;
    }
  }
  // 5. Apply to a copy; it replaces the document only once saved.
  json::object copia = app.datos();
  try {
    ContextoImport ctx;
    // The moment is read once and shared, so ids and timestamps of one import agree.
    ctx.ahoraMs = app.reloj().ahoraMs();
    ctx.hoy = modelo::hoyISO(app.reloj());
    if (modo == ModoImport::reemplazar) aplicarImportExcel(copia, datos, ctx);
    else aplicarImportExcelMerge(copia, datos, ctx);
  } catch (const std::exception& e) {
    alertaError(app, e.what());
    return false;
  }
  // The copy is handed over here and must not be used afterwards, whatever the outcome.
  if (!app.guardarEnLugarDe(std::move(copia))) {
    alertaError(app, "no se pudieron guardar tus datos (revisá el espacio en disco o la carpeta de datos). No cambié "
                     "nada.");
    return false;
  }
  return true;
}

// Entry point for adding to existing data. The notice and reload follow a completed import; the
// failures have already been shown by procesarImportExcel.
bool importarExcelComplementar(modelo::Aplicacion& app) {
  if (!procesarImportExcel(app, ModoImport::complementar)) return false;
  app.dialogos().aviso("✓ Datos agregados — recargando…");
  app.dialogos().recargar(700);
  return true;
}

// Entry point for the first run, in replacing mode. If the document already holds movements,
// procesarImportExcel still makes the safety copy first.
bool iniciarImportExcelOnboarding(modelo::Aplicacion& app) {
  if (!procesarImportExcel(app, ModoImport::reemplazar)) return false;
  app.dialogos().aviso("✓ Datos importados — abriendo tu app…");
  app.dialogos().recargar(700);
  return true;
}

}  // namespace cofrelia::intercambio
