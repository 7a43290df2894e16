/*
 * Builds everything the month page draws in one pass: the table, its filters and column heads, the
 * totals bar and the hero line. The month's movements become light rows that point into the
 * document, sorted by day with a marker for today. A chosen sort then drops that marker and
 * reorders the rows, and the filter decides which ones are written out. Counts and totals are
 * taken from the whole month, so filtering changes the list but not the figures around it.
 */
#include "app/ui/mi_mes/vm_mes.h"

#include <algorithm>
#include <cstdlib>

#include "app/engines/transferencias.h"
#include "app/engines/mes.h"
#include "app/engines/saldo_declarado.h"
#include "app/engines/movimientos.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/texto.h"

namespace cofrelia::ui {

using modelo::texto;

namespace {

// Both the first entry of the category list and the value that means no category filter, so the
// page can send back what it was given.
const char* const TODAS = "Todas las categorías";

// Day of month of "YYYY-MM-DD"; 99 when absent or unreadable.
int diaDe(std::string_view fecha) {
  // Only the shape and a day from 1 to 31 are checked, not the length of the month, so
  // "2024-02-31" gives 31. Text after the tenth character is ignored.
  if (fecha.size() < 10 || fecha[4] != '-' || fecha[7] != '-') return 99;
  const std::string d(fecha.substr(8, 2));
  char* fin = nullptr;
  long n = std::strtol(d.c_str(), &fin, 10);
  return (fin && *fin == 0 && n >= 1 && n <= 31) ? static_cast<int>(n) : 99;
}

// "21/5", or "—" without a date.
std::string fechaCorta(std::string_view fecha) {
  const int d = diaDe(fecha);
  if (d == 99) return "—";
  const int m = std::atoi(std::string(fecha.substr(5, 2)).c_str());
  return std::to_string(d) + "/" + std::to_string(m);
}

std::string plural(int n, const std::string& uno, const std::string& varios) {
  // Zero takes the plural: "0 gastos", "1 gasto", "2 gastos".
  return std::to_string(n) + " " + (n == 1 ? uno : varios);
}

json::object celdaTotal(std::string label, std::string valor, std::string clase, std::string meta, std::string tip) {
  return {{"label", label}, {"valor", valor}, {"clase", clase}, {"meta", meta}, {"tip", tip}};
}


}  // namespace

json::value tileMovimiento(const json::object& datos, const json::object& mov) {
  json::object t{{"tipo", texto(mov, "tipo")}, {"categoria", texto(mov, "categoria")}};
  // The first category with the same name wins. Without a match "cat" is left out, and the page
  // still has the type and the category name.
  for (const auto& v : modelo::lista(datos, "categorias"))
    if (v.is_object() && texto(v.get_object(), "name") == texto(mov, "categoria")) {
      t["cat"] = json::object{{"name", texto(v.get_object(), "name")}, {"icon", texto(v.get_object(), "icon")}};
      break;
    }
  return t;
}

std::vector<FilaMes> filasDelMes(const modelo::Aplicacion& app) {
  std::vector<FilaMes> filas;
  for (const json::object* m : *motores::movsImputadosDelMes(app)) {
    FilaMes f;
    f.mov = m;
    f.dia = diaDe(texto(*m, "fecha"));
    // Any state other than "Pagado", a missing one included, counts as pending.
    f.pagado = texto(*m, "estado") == "Pagado";
    f.concepto = texto(*m, "concepto");
    f.categoria = texto(*m, "categoria");
    const double monto = modelo::num(*m, "monto");
    // Whatever is not an income is negated, so a sort on the amount runs from the largest expense
    // to the largest income: -5000, -200, 1000.
    f.firmado = texto(*m, "tipo") == "Ingreso" ? monto : -monto;
    filas.push_back(std::move(f));
  }
  // Stable, so movements of one day keep the order the engine gave them. Undated rows carry day 99
  // and go last.
  std::stable_sort(filas.begin(), filas.end(), [](const FilaMes& a, const FilaMes& b) { return a.dia < b.dia; });
  if (app.mesActivo() == modelo::mesActualReal(app.reloj())) {
    const int hoy = app.reloj().hoy().dia;
    // The marker goes before the first later day. With rows on days 3, 10, 10 and 20 and today the
    // 10th, it falls between the second 10 and the 20. If no row is later, find_if returns the end
    // and the marker closes the list.
    auto it = std::find_if(filas.begin(), filas.end(), [hoy](const FilaMes& f) { return f.dia > hoy; });
    FilaMes marca;
    marca.dia = hoy;
    filas.insert(it, marca);
  }
  return filas;
}

bool pasaFiltro(const FilaMes& f, const FiltroMes& filtro) {
  const std::string busca = modelo::minusculas(modelo::recortar(filtro.busqueda));
  const bool conCategoria = !filtro.categoria.empty() && filtro.categoria != TODAS;
  // The marker has no movement to test, and it only makes sense in the full list by day, so any
  // filter or sort hides it.
  if (!f.mov)
    return filtro.orden.empty() && (filtro.chip.empty() || filtro.chip == "Todos") && busca.empty() && !conCategoria;
  if (filtro.chip == "Pendientes" && f.pagado) return false;
  if (filtro.chip == "Pagados" && !f.pagado) return false;
  // Both sides are lower-cased, so case does not matter. The search looks inside the concept only,
  // not the category or the amount.
  if (!busca.empty() && modelo::minusculas(f.concepto).find(busca) == std::string::npos) return false;
  if (conCategoria && f.categoria != filtro.categoria) return false;
  return true;
}

void ordenarFilas(std::vector<FilaMes>& filas, const std::string& col, bool desc) {
  if (col.empty()) return;
  // Three-way result: negative, zero or positive. A column other than "fecha", "monto" or
  // "concepto" is compared by category, so callers must check the name beforehand.
  auto menor = [&](const FilaMes& a, const FilaMes& b) -> int {
    if (col == "fecha") {
      // Undated rows count as day 0 here, so they come first when ascending and last when
      // descending, unlike the unsorted list, which ends with them.
      const int da = a.dia == 99 ? 0 : a.dia, db = b.dia == 99 ? 0 : b.dia;
      return da < db ? -1 : da > db ? 1 : 0;
    }
    if (col == "monto") return a.firmado < b.firmado ? -1 : a.firmado > b.firmado ? 1 : 0;
    const std::string& ta = col == "concepto" ? a.concepto : a.categoria;
    const std::string& tb = col == "concepto" ? b.concepto : b.categoria;
    return modelo::compararEspanol(modelo::minusculas(ta), modelo::minusculas(tb));
  };
  std::stable_sort(filas.begin(), filas.end(), [&](const FilaMes& a, const FilaMes& b) {
    const int c = menor(a, b);
    // Descending flips the test instead of reversing the result, so equal rows keep their earlier
    // order both ways. The test must stay strict, since stable_sort needs false for equal rows.
    return desc ? c > 0 : c < 0;
  });
}

json::object renderMovimientos(const modelo::Aplicacion& app, const FiltroMes& filtroIn) {
  const auto& datos = app.datos();
  const std::string sim = modelo::simBase(datos);
  FiltroMes filtro = filtroIn;

  // The category filter keeps the chosen one while it exists.
  json::array categorias{json::string(TODAS)};
  bool existe = false;
  for (const auto& v : modelo::lista(datos, "categorias")) {
    if (!v.is_object() || !modelo::conTexto(v.get_object(), "name")) continue;
    categorias.push_back(json::string(texto(v.get_object(), "name")));
    if (texto(v.get_object(), "name") == filtro.categoria) existe = true;
  }
  // A category that has left the catalogue falls back to all of them instead of leaving an empty
  // table. The "all" label normally ends here too, as it is not a catalogue name.
  if (!existe) filtro.categoria.clear();

  std::vector<FilaMes> filas = filasDelMes(app);
  // Counted before filtering and without the today marker, so the subtitle and "vacio" speak of
  // the month: a search with no hits does not make it empty.
  int n = 0;
  for (const auto& f : filas)
    if (f.mov) ++n;
  if (!filtro.orden.empty()) {
    // The marker has to go before sorting, because its empty texts and zero amount would be placed
    // among the real rows.
    filas.erase(std::remove_if(filas.begin(), filas.end(), [](const FilaMes& f) { return !f.mov; }), filas.end());
    ordenarFilas(filas, filtro.orden, filtro.descendente);
  }

  json::array salida;
  for (const auto& f : filas) {
    if (!pasaFiltro(f, filtro)) continue;
    if (!f.mov) {
      salida.push_back(json::object{{"hoy", true}, {"texto", modelo::etiquetaHoy(app.reloj())}});
      continue;
    }
    const json::object& m = *f.mov;
    const bool ingreso = texto(m, "tipo") == "Ingreso";
    json::object r;
    r["id"] = texto(m, "id");
    r["fecha"] = fechaCorta(texto(m, "fecha"));
    r["concepto"] = f.concepto;
    // The presence of "_cuotaK" marks an installment, shown for example as "cuota 3/12". Such a
    // row is also sent as not deletable.
    const bool cuota = modelo::presente(m, "_cuotaK");
    r["cuota"] = cuota ? "cuota " + std::to_string(static_cast<int>(modelo::num(m, "_cuotaK"))) + "/" +
                             std::to_string(static_cast<int>(modelo::num(m, "_cuotaDe")))
                       : std::string();
    r["categoria"] = f.categoria.empty() ? std::string("—") : f.categoria;
    r["monto"] = (ingreso ? "+" : "-") + modelo::fmtMonto(modelo::num(m, "monto"));
    if (motores::esTransferencia(m)) {
      // Both accounts and what entered the destination, in its currency.
      r["categoria"] = motores::cuentasDe(m);
      // Replaces the signed amount set above, so this has to run after the general assignments.
      r["monto"] = motores::cifraLado(datos, m, false) + " → " + motores::cifraLado(datos, m, true);
      r["transferencia"] = true;
    }
    r["ingreso"] = ingreso;
    r["estado"] = f.pagado ? "Pagado" : "Pendiente";
    r["borrable"] = !cuota;
    r["tile"] = tileMovimiento(datos, m);
    salida.push_back(std::move(r));
  }

  json::array columnas;
  for (auto [clave, label] : {std::pair{"fecha", "Fecha"}, {"concepto", "Concepto"}, {"categoria", "Categoría"},
                              {"monto", "Monto"}, {"estado", "Estado"}}) {
    std::string flecha;
    // Only the column in use gets an arrow. The keys must match the names that the operation and
    // ordenarFilas accept.
    if (filtro.orden == clave) flecha = filtro.descendente ? "↓" : "↑";
    columnas.push_back(json::object{{"key", clave}, {"label", label}, {"flecha", flecha},
                                    {"ordenable", std::string_view(clave) != "estado"}});
  }

  const auto t = motores::calcularTotalesMes(app);
  json::array totales;
  totales.push_back(celdaTotal("Entró", "+" + sim + modelo::fmtMonto(t.entro), "positivo",
                               plural(t.nIng, "ingreso", "ingresos"),
                               "Todo el dinero que ingresó este mes: sueldos, alquileres, ventas, etc."));
  totales.push_back(celdaTotal("Salió", "-" + sim + modelo::fmtMonto(t.salio), "negativo",
                               plural(t.nGas, "gasto", "gastos"),
                               "Todo lo que gastaste este mes, ya esté pagado o pendiente."));
  // A zero result counts as a surplus here, with a plus sign and the positive class, while the
  // hero line calls it balanced and gives it the green dot.
  const bool superavit = t.resultado >= 0;
  totales.push_back(celdaTotal("Resultado del mes", (superavit ? "+" : "-") + sim + modelo::fmtMonto(t.resultado),
                               superavit ? "positivo" : "negativo",
                               superavit ? "superávit (te sobró)" : "déficit (te faltó)",
                               "Lo que entró menos lo que salió. En verde te sobró; en rojo gastaste más de lo que "
                               "entró."));
  totales.push_back(celdaTotal("Pendiente de pagar", sim + modelo::fmtMonto(t.pendiente), "",
                               plural(t.nPend, "movimiento sin pagar", "movimientos sin pagar"),
                               "Gastos de este mes que todavía no pagaste."));

  // The hero line.
  json::object hero;
  hero["titulo"] = t.resultado < 0 ? "Mes en rojo." : t.resultado > 0 ? "Mes en verde." : "Mes equilibrado.";
  hero["punto"] = t.resultado < 0 ? "rojo" : "verde";
  const std::string signo = t.resultado < 0 ? "−" : "+";
  hero["detalle"] = json::array{
      json::object{{"t", "Resultado del mes: "}},
      json::object{{"t", signo + sim + modelo::fmtMonto(t.resultado)}, {"b", true}},
      json::object{{"t", " (entró " + sim + modelo::fmtMonto(t.entro) + " − gastos " + sim + modelo::fmtMonto(t.salio) +
                             ", pagados y pendientes). La cuenta completa, abajo."}}};
  const auto saldo = modelo::saldoOperativoEnBase(datos, app.reloj());
  hero["saldoLabel"] = "Saldo total declarado";
  hero["saldoTip"] =
      "Saldo total declarado: la suma de lo que vos declaraste tener en cada cuenta. Vos lo actualizás cuando quieras "
      "(tocá acá): la app no lo recalcula con cada movimiento.";
  hero["saldo"] = (saldo.total < 0 ? "-" : "") + sim + modelo::fmtMonto(saldo.total);
  // How old the declarations are (the oldest one, the one to update first),
  // and the accounts left out of the total: estimated, or without a rate.
  hero["saldoMeta"] = motores::fmtFechaSaldosCabecera(datos, app.reloj().ahoraMs());
  hero["saldoAviso"] = motores::avisoFueraDelTotal(saldo.sinDeclarar, saldo.sinCotizacion);
  hero["saldoAvisoTip"] = motores::ayudaFueraDelTotal(saldo.sinDeclarar, saldo.sinCotizacion);

  json::object vm;
  vm["mes"] = app.mesActivo();
  vm["subtitulo"] = modelo::fmtMesLargo(app.mesActivo()) + " · " + plural(n, "movimiento", "movimientos");
  vm["hero"] = std::move(hero);
  vm["columnas"] = std::move(columnas);
  vm["filas"] = std::move(salida);
  vm["categorias"] = std::move(categorias);
  vm["categoria"] = filtro.categoria.empty() ? std::string(TODAS) : filtro.categoria;
  vm["totales"] = std::move(totales);
  vm["vacio"] = n == 0;
  return vm;
}

}  // namespace cofrelia::ui
