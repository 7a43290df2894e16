/*
 * Turns the stored accounts, cards and assets into the JSON their views draw, with amounts, dates
 * and labels already written as text. The functions take the application as const and return fresh
 * values, so saving a balance happens elsewhere. The accounts list and the single-balance dialog
 * both take their figure from `saldoActual`, which falls back to an estimate, while the
 * all-balances panel reads only declared balances. Card rows need `situacionTarjetas` to list the
 * cards in stored order, because the two are matched by position. Assets are tied to their
 * movements by name, not by id.
 */
#include "app/ui/cuentas/vm_cuentas.h"

#include <cmath>

#include "app/engines/activos.h"
#include "app/engines/cuentas.h"
#include "app/engines/saldo_declarado.h"
#include "app/engines/saldo_declarado_intro.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/saldo_legado.h"
#include "app/ui/puerto.h"
#include "app/ui/cuentas/seccion_movimientos.h"
#include "app/engines/mes.h"
#include "app/engines/movimientos.h"
#include "app/ui/tarjetas/situacion_tarjeta.h"
#include "app/engines/tarjeta_ciclo.h"
#include "app/engines/transferencias.h"

namespace cofrelia::ui {

namespace {

using modelo::lista;
using modelo::num;
using modelo::texto;

// The sign is written here and the signed value is still handed to `fmtMonto`, so this relies on
// `fmtMonto` giving the magnitude alone. No currency symbol is added, as the result fills input
// fields.
std::string conSigno(double x) { return (x < 0 ? "-" : "") + modelo::fmtMonto(x); }

// The minus goes before the currency symbol, not between symbol and digits. The foreign formatter
// gets the absolute value because the sign is already written; the base one gets the signed value,
// as in `conSigno`.
std::string saldoTexto(const json::object& datos, const json::object& c, double saldo) {
  std::string moneda = motores::monedaCuenta(datos, c);
  std::string sim = modelo::simboloMoneda(datos, moneda);
  bool base = moneda == modelo::codigoBase(datos);
  return (saldo < 0 ? "-" : "") + sim + (base ? modelo::fmtMonto(saldo) : modelo::fmtMontoExt(std::abs(saldo)));
}

// A declared balance wins over the one computed from movements. The test is on presence and not on
// the amount, so a declared 0 stays 0 and is not replaced by the estimate.
double saldoActual(const modelo::Aplicacion& app, const json::object& c) {
  if (auto s = motores::saldoDeclarado(c)) return *s;
  return modelo::saldoActualCuenta(app.datos(), c, app.reloj());
}

// A card's state in the list: what is left to pay (base and foreign), red
// with "⚠ " when its oldest unpaid statement is overdue, else amber; "al día".
json::object estadoTarjetaLista(const json::object& datos, const SituacionTarjeta& s, std::string_view hoy) {
  if (s.impagos.empty()) return json::object{{"texto", "al día"}, {"tono", "verde"}};
  std::string monto;
  // The base amount is left out only when nothing is owed in it and there is a foreign debt to
  // show. With neither, the zero is still written so that "a pagar" is followed by a figure.
  if (s.deuda > 0 || s.deudaExt.empty()) monto = modelo::simBase(datos) + modelo::fmtMonto(s.deuda);
  // With no base amount in front, the first two characters of the foreign text are cut. This
  // depends on `textoSumasExt` opening with a two-character joiner; change both together.
  if (std::string ext = textoSumasExt(s.deudaExt, " "); !ext.empty()) monto += (monto.empty() ? ext.substr(2) : " " + ext);
  std::string_view venc = texto(*s.impagos.front(), "vencimiento");
  // ISO dates sort as text, so a plain comparison is enough. A statement due today is not overdue
  // yet: "2024-05-10" against the same `hoy` stays amber. The format check comes first because an
  // empty date would compare as earlier than today.
  const bool vencido = motores::esFechaISO(venc) && venc < hoy;
  return json::object{{"texto", (vencido ? "⚠ " : "") + std::string("a pagar ") + monto},
                      {"tono", vencido ? "rojo" : "ambar"}};
}

}  // namespace

json::object vistaCuentas(const modelo::Aplicacion& app) {
  const json::object& datos = app.datos();
  const std::string hoy = modelo::hoyISO(app.reloj());
  json::array cuentas, tarjetas;
  std::vector<std::string> sinDeclarar;
  // Computed once for all cards before the loop; each card row then takes its own entry from it.
  SituacionTarjetas situacion = situacionTarjetas(app, false);
  // Advances only on cards, so it counts cards and not positions in "cuentas".
  std::size_t iTarjeta = 0;
  for (const json::value& v : lista(datos, "cuentas")) {
    if (!v.is_object()) continue;
    const json::object& c = v.get_object();
    json::object fila{{"id", texto(c, "id")},
                      {"tile", json::object{{"name", texto(c, "name")}, {"icon", texto(c, "icon")}}},
                      {"nombre", texto(c, "name")},
                      {"sub", texto(c, "sub")}};
    if (texto(c, "type") == "tarjeta") {
      fila["tipo"] = "tarjeta";
      fila["tile"].as_object()["iconFijo"] = "credit-card";
      // The n-th card met here takes the n-th entry of `situacion.tarjetas`. Skipping or
      // reordering cards on one side only would show another card's debt, and `at` throws if there
      // are fewer entries than cards.
      fila["estado"] = estadoTarjetaLista(datos, situacion.tarjetas.at(iTarjeta++), hoy);
      tarjetas.push_back(std::move(fila));
      continue;
    }
    const bool declarado = motores::saldoDeclarado(c).has_value();
    const bool esCuenta = texto(c, "type") == "cuenta";
    // Only entries whose type is exactly "cuenta" are named in the banner. An entry of another
    // type that is not a card still gets a row below, with its balance.
    if (esCuenta && !declarado) sinDeclarar.emplace_back(texto(c, "name"));
    const double saldo = saldoActual(app, c);
    fila["tipo"] = "cuenta";
    fila["moneda"] = motores::monedaCuenta(datos, c);
    fila["saldo"] = saldoTexto(datos, c, saldo) + (modelo::flag(c, "esAhorro") ? " 🔒" : "");
    fila["negativo"] = saldo < 0;
    fila["ahorro"] = modelo::flag(c, "esAhorro");
    // Null hides the notice once the balance is declared. Without a declaration, the figure in
    // `saldo` is the estimate from movements, and the row says so.
    fila["aviso"] = declarado ? json::value(nullptr) : json::value("⚠ saldo estimado — tocá para declararlo");
    fila["actualizado"] = motores::fmtFechaSaldo(texto(c, "saldoActualizadoEn"), app.reloj().ahoraMs());
    cuentas.push_back(std::move(fila));
  }
  // The counts are taken before the arrays are moved into `grupos`; read afterwards they would no
  // longer be reliable.
  const long n = static_cast<long>(cuentas.size()), m = static_cast<long>(tarjetas.size());
  json::value banner = nullptr;
  // The banner stays null when no account lacks a declared balance. Otherwise it gives their
  // number and lists their names in stored order, separated by commas.
  if (!sinDeclarar.empty()) {
    std::string nombres;
    for (const std::string& x : sinDeclarar) nombres += (nombres.empty() ? "" : ", ") + x;
    TextoRico t;
    t.t("⚠ ")
        .b(contar(static_cast<long>(sinDeclarar.size()), "cuenta", "cuentas") + " sin saldo declarado.")
        // The declared total leaves an estimated balance out (it would mix
        // movements into a figure the user declares).
        .t(" El \"saldo total\" de arriba no las incluye: su saldo es una estimación sumando tus movimientos. "
           "Tocá cada una y poné ")
        .b("cuánto tenés hoy")
        .t(" para que el total cierre: " + nombres + ".");
    banner = t.aJson();
  }
  json::array grupos{
      json::object{{"id", "cuentas"}, {"titulo", "Cuentas · " + std::to_string(n)}, {"items", std::move(cuentas)}},
      json::object{{"id", "tarjetas"}, {"titulo", "Tarjetas · " + std::to_string(m)}, {"items", std::move(tarjetas)}}};
  return json::object{{"titulo", "Cuentas y tarjetas"},
                      {"subtitulo", contar(n, "cuenta", "cuentas") + " · " + contar(m, "tarjeta", "tarjetas")},
                      {"badge", n + m},
                      {"banner", std::move(banner)},
                      {"grupos", std::move(grupos)}};
}

json::value vistaActualizarSaldo(const modelo::Aplicacion& app, std::string_view id) {
  const json::object& datos = app.datos();
  const json::object* c = motores::cuentaPorId(datos, id);
  // An unknown id and a card both give null, so the caller has no dialog to open.
  if (!c || texto(*c, "type") != "cuenta") return nullptr;
  std::string moneda = motores::monedaCuenta(datos, *c);
  std::string nombre = std::string(texto(*c, "icon")) + " " + std::string(texto(*c, "name"));
  // The currency code is added only for accounts outside the base currency, since the prefilled
  // value carries no symbol.
  if (moneda != modelo::codigoBase(datos)) nombre += " · " + moneda;
  // Rounding comes before the zero test, so a balance such as 0.3 becomes 0 and leaves the field
  // empty instead of prefilled with a zero.
  double s = modelo::redondearMitadArriba(saldoActual(app, *c), 0);
  return json::object{
      {"titulo", "📝 Actualizar saldo"},
      {"cuenta", nombre},
      {"pregunta", "¿Cuánto tenés hoy en esta cuenta?"},
      {"valor", s == 0 ? std::string() : conSigno(s)},
      {"hint",
       "Mirá tu home banking o contá el efectivo si querés ser preciso. Si lo declarás aproximado también está bien "
       "— siempre podés actualizarlo cuando quieras."},
      {"cancelar", "Cancelar"},
      {"ok", "Guardar saldo"}};
}

json::value vistaPanelSaldos(const modelo::Aplicacion& app) {
  const json::object& datos = app.datos();
  json::array filas;
  for (const json::value& v : lista(datos, "cuentas")) {
    if (!v.is_object() || texto(v.get_object(), "type") != "cuenta") continue;
    const json::object& c = v.get_object();
    // Read without the fallback of `saldoActual`: an undeclared account must show an empty field,
    // because the panel tells the user that what is left empty is not touched. A prefilled
    // estimate would be saved as if declared. A declared 0 does show its figure here, unlike in
    // the single dialog.
    auto s = motores::saldoDeclarado(c);
    filas.push_back(json::object{
        {"id", texto(c, "id")},
        {"icon", texto(c, "icon")},
        {"nombre", texto(c, "name")},
        {"actualizado", motores::fmtFechaSaldo(texto(c, "saldoActualizadoEn"), app.reloj().ahoraMs())},
        {"sinDeclarar", !s},
        {"valor", s ? conSigno(modelo::redondearMitadArriba(*s, 0)) : std::string()},
        {"placeholder", s ? "" : "sin declarar"}});
  }
  if (filas.empty()) return nullptr;
  TextoRico explica;
  explica.t("Poné cuánto tenés ").b("hoy").t(
      " en cada cuenta (mirando tu home banking). El descubierto va con menos adelante (ej: -250.000). Lo que dejes "
      "vacío no se toca.");
  return json::object{{"titulo", "Actualizar mis saldos"},
                      {"explicacion", explica.aJson()},
                      {"ejemplo", "-250.000"},
                      {"filas", std::move(filas)},
                      {"cancelar", "Cancelar"},
                      {"ok", "Guardar saldos"}};
}

json::object vistaActivos(const modelo::Aplicacion& app, std::string_view seleccionado) {
  const json::object& datos = app.datos();
  const std::string sim = modelo::simBase(datos);
  // Each pair is the stored `tipo` and the heading shown. The order here is the order on screen.
  const std::pair<const char*, const char*> grupos[] = {
      {"Propiedad", "Propiedades"}, {"Vehículo", "Vehículos"}, {"General", "General"}};
  json::array salida;
  const json::object* primero = nullptr;
  const json::object* elegido = nullptr;
  long total = 0;
  // The asset list is walked once per group, so assets come out by group first and in stored order
  // within each one. An empty group is still sent, with a count of 0.
  for (auto [tipo, titulo] : grupos) {
    json::array items;
    for (const json::value& v : lista(datos, "activos")) {
      if (!v.is_object()) continue;
      const json::object& a = v.get_object();
      std::string_view t = texto(a, "tipo");
      // "General" also takes assets whose `tipo` is missing or unknown, so each asset falls in
      // exactly one group and `total` counts it once. A new group needs its type excluded here, or
      // its assets would appear twice.
      bool enGrupo = t == tipo || (std::string_view(tipo) == "General" && t != "Propiedad" && t != "Vehículo");
      if (!enGrupo) continue;
      ++total;
      // First in display order, which may differ from stored order: a property stored after a
      // vehicle still comes first.
      if (!primero) primero = &a;
      if (texto(a, "id") == seleccionado) elegido = &a;
      // Looked up by name, so two assets with the same name would show the same figures.
      auto g = motores::gastoPorActivo(app, texto(a, "name"));
      auto i = motores::ingresoPorActivo(app, texto(a, "name"));
      double neto = i.total - g.total;
      // Both sides must be zero. Income of 500 against expenses of 500 nets to 0 but did have
      // movement, so it shows a zero net with a plus and a tooltip with both amounts.
      bool sinMov = g.total == 0 && i.total == 0;
      items.push_back(json::object{
          {"id", texto(a, "id")},
          {"icon", texto(a, "icon")},
          {"nombre", texto(a, "name")},
          {"sub", texto(a, "sub")},
          {"neto", sinMov ? std::string("sin movimiento")
                          : std::string(neto >= 0 ? "+" : "−") + sim + modelo::fmtMonto(neto)},
          {"positivo", neto >= 0},
          {"tooltip", sinMov ? std::string()
                             : "Ingresos " + sim + modelo::fmtMonto(i.total) + " − gastos " + sim +
                                   modelo::fmtMonto(g.total) + " este mes"}});
    }
    // Elements of a braced list are evaluated left to right, so the size is read before `items` is
    // moved. Keep "cantidad" ahead of "items".
    salida.push_back(json::object{{"titulo", titulo}, {"cantidad", static_cast<std::int64_t>(items.size())},
                                  {"items", std::move(items)}});
  }
  // When no asset matches `seleccionado`, such as after a deletion, the first one shown is opened.
  // With no assets at all both pointers are null and the detail stays null.
  if (!elegido) elegido = primero;
  json::value detalle = nullptr;
  if (elegido) {
    std::string nombre(texto(*elegido, "name"));
    auto g = motores::gastoPorActivo(app, nombre);
    auto i = motores::ingresoPorActivo(app, nombre);
    // Here the net carries a sign only when negative, while the list row above also marks gains
    // with a plus. The note is null when the asset has none.
    json::object d{{"id", texto(*elegido, "id")},
                   {"titulo", "Movimiento del bien · " + modelo::fmtMesLargo(app.mesActivo())},
                   {"gasto", sim + modelo::fmtMonto(g.total)},
                   {"ingreso", sim + modelo::fmtMonto(i.total)},
                   {"neto", std::string(i.total - g.total < 0 ? "-" : "") + sim + modelo::fmtMonto(i.total - g.total)},
                   {"nota", modelo::conTexto(*elegido, "nota") ? json::value("💡 " + std::string(texto(*elegido, "nota")))
                                                                : json::value(nullptr)}};
    std::vector<const json::object*> delMes;
    // Held in a local until the section is built, because `delMes` keeps pointers obtained through
    // this list.
    motores::ListaImputada mes = motores::movsImputadosDelMes(app);
    // Card payments, transfers and balance adjustments are left out even when tagged with the
    // asset, so the list shows only its other movements.
    for (const json::object* m : *mes)
      if (texto(*m, "activo") == nombre && !motores::esPagoTarjeta(*m) && !motores::esTransferencia(*m) &&
          !motores::esAjusteSaldo(*m))
        delMes.push_back(m);
    d["movimientos"] = seccionMovimientos(datos, "Movimientos del mes", delMes);
    auto anio = motores::anioDeActivo(app, nombre);
    // The year block appears as soon as either side has an amount; otherwise it is null.
    if (anio.gastos > 0 || anio.ingresos > 0) {
      json::object a{{"titulo", "El bien en el año " + app.mesActivo().substr(0, 4)},
                     {"gastos", sim + modelo::fmtMonto(anio.gastos)},
                     {"ingresos", sim + modelo::fmtMonto(anio.ingresos)},
                     {"resultado", std::string(anio.ingresos - anio.gastos < 0 ? "-" : "") + sim +
                                       modelo::fmtMonto(anio.ingresos - anio.gastos)}};
      // Both amounts must be positive, which also keeps the division away from zero. Expenses of
      // 30 on income of 120 give 30 / 120 * 100 = 25, so 25 of each 100 are spent. The figure
      // passes 100 when expenses exceed income.
      if (anio.gastos > 0 && anio.ingresos > 0)
        a["linea"] = "De cada " + sim + "100 que genera, se van " + sim +
                     modelo::fmtMonto(modelo::redondearMitadArriba(anio.gastos / anio.ingresos * 100, 0)) + " en gastos.";
      d["anio"] = std::move(a);
    } else {
      d["anio"] = nullptr;
    }
    detalle = std::move(d);
  }
  return json::object{{"titulo", "Bienes"},
                      {"subtitulo", std::to_string(total) + (total == 1 ? " bien" : " bienes") +
                                        " · propiedades, vehículos y gastos generales"},
                      {"badge", total},
                      {"grupos", std::move(salida)},
                      {"detalle", std::move(detalle)}};
}

json::object vistaMigracionMacro(const modelo::Aplicacion& app) {
  // The engine supplies the computed part of the screen and this function adds the fixed texts to
  // the same object. The keys assigned below replace any of the same name, so the engine should
  // not use them for its data.
  json::object v = motores::prepararPantallaMigracionMacro(app);
  TextoRico intro;
  intro.t("Cambiamos el modo principal de Cofrelia. Ahora ")
      .b("declarás cuánto tenés en cada cuenta")
      .t(" y ")
      .b("cuánto pensás gastar por categoría")
      .t(". La app no recalcula con cada movimiento — vos manejás esos números cuando querés, sin la presión de "
         "cargar TODO.");
  TextoRico caja;
  caja.t("💡 ")
      .b("Lo que no cambia:")
      .t(" tus 200+ movimientos cargados quedan como histórico — la vista ")
      .b("Movimientos")
      .t(" sigue intacta. Y tus categorías, fijos, deudas, proyectos y monedas siguen exactamente como las tenías.");
  v["icono"] = "🌱";
  v["intro"] = intro.aJson();
  v["caja"] = caja.aJson();
  v["tituloSaldos"] = "💰 Te calculamos tus saldos de hoy";
  v["textoSaldos"] =
      "Estos números los sacamos de tus movimientos hasta hoy. Ajustalos si querés (o si la suma no coincide con tu "
      "home banking).";
  v["tituloPresupuestos"] = "📊 Presupuestos sugeridos según tu historial";
  v["textoPresupuestos"] =
      "Calculamos el promedio mensual de los últimos 3 meses por categoría. Son una guía — ajustá lo que quieras o "
      "dejá en 0 si todavía no sabés.";
  v["ok"] = "Confirmar y empezar";
  return v;
}

}  // namespace cofrelia::ui
