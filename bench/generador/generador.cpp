/*
 * Builds a synthetic household document as a Boost.JSON object, driven by one seeded random
 * engine. Months are handled as a single integer, year * 12 + month - 1, so date arithmetic is
 * plain addition and text is produced only when a field is written. The generator starts from the
 * application's default document, then adds accounts, movements, budgets and the remaining lists
 * in a fixed order, because movements write into the card statements held inside the accounts. A
 * separate pass can append transfers and exchange rate histories to a finished document, finding
 * its accounts and currencies by the names and codes written here.
 */
#include "bench/generador/generador.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "app/model/reloj.h"
#include "app/model/semillas.h"
#include "app/model/sin_asignar.h"

namespace cofrelia::generador {

namespace {

// The month is 1-based here, so converting it to a month index subtracts one: 2026 * 12 + 6 - 1 =
// 24317.
constexpr int ANIO_FIN = 2026, MES_FIN = 6;
// Serves both as the clock's millisecond value and as the start of the counter behind the movement
// ids, so neither depends on when the program runs.
constexpr std::int64_t MS_BASE = 1'700'000'000'000;

// Turns a month index back into text: 24317 / 12 = 2026 and 24317 % 12 + 1 = 6 give "2026-06".
// Indices past December roll into the next year without special handling.
std::string mesTexto(int indice) {
  char b[40];
  std::snprintf(b, sizeof b, "%04d-%02d", indice / 12, indice % 12 + 1);
  return b;
}

// The day is printed as given, with no check against the month's length, so callers keep it at 28
// or below. Forty bytes hold even three ints of the widest 32-bit size with their separators.
std::string fechaTexto(int indice, int dia) {
  char b[40];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", indice / 12, indice % 12 + 1, dia);
  return b;
}

// A fixed noon UTC time keeps the calendar day the same in time zones less than twelve hours from
// UTC.
std::string marca(int indice, int dia) { return fechaTexto(indice, dia) + "T12:00:00.000Z"; }

// A template for random purchases. The amount is drawn from minimo to maximo with both ends
// included, so minimo must not exceed maximo.
struct Gasto {
  const char* concepto;
  const char* categoria;
  const char* sub;
  int minimo, maximo;
};

// A non-empty subcategory here must also be in the lists that categorias() installs, or movements
// would name one the document lacks. The table also feeds the learned rules, one per row, so
// adding a row changes both the purchases and the number of random draws.
const Gasto GASTOS[] = {
    {"Supermercado Coto", "Comida", "Super", 15000, 120000},
    {"Carrefour Express", "Comida", "Super", 5000, 60000},
    {"Verdulería La Esquina", "Comida", "Verdulería", 2000, 15000},
    {"Carnicería Don José", "Comida", "Carnicería", 8000, 40000},
    {"YPF Nafta", "Transporte", "Combustible", 20000, 70000},
    {"Peaje AUSA", "Transporte", "", 1500, 5000},
    {"Uber viaje", "Transporte", "", 3000, 18000},
    {"Farmacia del Pueblo", "Salud y seguros", "Farmacia", 4000, 45000},
    {"Librería Rayuela", "Educación", "Útiles", 3000, 25000},
    {"Cine Hoyts", "Ocio", "Salidas", 8000, 30000},
    {"Restaurante La Parrilla", "Ocio", "Salidas", 20000, 90000},
    {"Veterinaria Patitas", "Mascotas", "", 10000, 60000},
    {"Ferretería El Tornillo", "Casa y servicios", "Arreglos", 3000, 50000},
    {"Mercado Libre compra", "Otros", "", 10000, 200000},
};

// A template for a recurring movement. The frequency is a number of months and is used as a
// divisor, so it must be at least 1. The day must exist in February too.
struct Fijo {
  const char* concepto;
  const char* tipo;
  const char* categoria;
  int monto;
  int frecuencia;
  int dia;
};

// Position matters: the row index picks the paying account and, in the last month, which rows stay
// pending. The row count also sets the smallest total for which fixed chains are generated.
const Fijo FIJOS[] = {
    {"Sueldo", "Ingreso", "", 1800000, 1, 1},
    {"Alquiler", "Gasto", "Casa y servicios", 450000, 1, 5},
    {"Expensas", "Gasto", "Casa y servicios", 95000, 1, 10},
    {"Luz Edesur", "Gasto", "Casa y servicios", 28000, 2, 15},
    {"Metrogas", "Gasto", "Casa y servicios", 18000, 2, 15},
    {"Internet Fibertel", "Gasto", "Casa y servicios", 32000, 1, 12},
    {"Prepaga OSDE", "Gasto", "Salud y seguros", 260000, 1, 3},
    {"Colegio cuota", "Gasto", "Educación", 180000, 1, 8},
    {"Monotributo", "Gasto", "Profesional", 42000, 1, 20},
    {"Seguro auto Allianz", "Gasto", "Salud y seguros", 55000, 1, 22},
};

// The length 3 is written out where this array is indexed, in titular(), titulares() and the
// transfers, so a change of size must reach those places too. The first two entries are also the
// cardholders.
const char* TITULARES[] = {"Laura", "Martín", "Sofi"};
// This array and the two below are parallel, indexed by card number 0 or 1: card 0 closes on day
// 20 and is due on day 5 of the next month.
const char* TARJETAS[] = {"Visa Galicia", "Master BBVA"};
const int CIERRES[] = {20, 27};
const int VENCS[] = {5, 10};

// Holds the month range, the movement target and the random engine while one document is built.
// Calling documento() again on the same object would continue the random sequence and give
// different values, so an instance is meant for one document.
class Generador {
 public:
  Generador(int anios, int total, unsigned semilla)
      : meses_(std::max(1, anios) * 12), total_(std::max(0, total)), azar_(semilla) {
    // Both ends are inclusive. Ten years give 120 months, so inicio_ is 24317 - 120 + 1 = 24198,
    // which is July 2016.
    fin_ = ANIO_FIN * 12 + MES_FIN - 1;
    inicio_ = fin_ - meses_ + 1;
  }

  json::object documento() {
    // The clock is made from constants, so the defaults derived from it do not change with the day
    // of the run.
    modelo::RelojFijo reloj(ANIO_FIN, MES_FIN, 15, MS_BASE);
    json::object d = modelo::appPorDefecto(reloj);
    d["onboardingVisto"] = true;
    d["migracionV063"] = true;
    d["textSize"] = "normal";
    d["modoFamilia"] = "familia";
    // Only a starting value: resto() later replaces it with one skipped month.
    d["cadenasSaltadas"] = json::array();
    d["ultimoBackupAt"] = marca(fin_, 1);
    categorias(d);
    titulares(d);
    d["monedas"] = json::array{
        json::object{{"id", "ars"}, {"codigo", "ARS"}, {"nombre", "Peso argentino"}, {"base", true},
                     {"cotizacionVsBase", 1}},
        json::object{{"id", "usd"}, {"codigo", "USD"}, {"nombre", "Dólar estadounidense"}, {"base", false},
                     {"cotizacionVsBase", 1200}},
        json::object{{"id", "eur"}, {"codigo", "EUR"}, {"nombre", "Euro"}, {"base", false},
                     {"cotizacionVsBase", 1310.5}},
    };
    // The accounts must exist before movimientos(), which fills the statements of the two cards.
    // Moving any of these calls also shifts the random sequence and so changes the generated
    // values.
    cuentas(d);
    movimientos(d);
    presupuestos(d);
    resto(d);
    return d;
  }

 private:
  // Both ends are included. The standard fixes the output of mt19937 but not the algorithm of the
  // distributions, so one seed may give different documents under different standard libraries.
  int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(azar_); }
  const char* titular() { return TITULARES[entre(0, 2)]; }

  // Clears the subcategories of the default categories before installing the ones the expense
  // table uses, then appends the two categories that table needs and the unassigned one at the
  // end.
  void categorias(json::object& d) {
    json::array& cats = d["categorias"].as_array();
    for (auto& c : cats) c.as_object()["subcategorias"] = json::array();
    // Matches on the exact name, and a name that is not found changes nothing and raises no error.
    // The list is moved into the match, so a category name must occur once.
    auto subs = [&](std::string_view nombre, json::array s) {
      for (auto& c : cats)
        if (c.as_object()["name"].as_string() == nombre) c.as_object()["subcategorias"] = std::move(s);
    };
    subs("Comida", {"Super", "Verdulería", "Carnicería"});
    subs("Transporte", {"Combustible"});
    subs("Salud y seguros", {"Farmacia"});
    subs("Educación", {"Útiles"});
    subs("Casa y servicios", {"Arreglos"});
    for (const char* n : {"Ocio", "Mascotas"}) {
      json::object c = modelo::categoriaSinAsignar();
      // The budgets refer to "cat-Ocio", so this id format and the list in presupuestos() must
      // stay in step.
      c["id"] = std::string("cat-") + n;
      c["icon"] = "📂";
      c["name"] = n;
      c["sub"] = "Principal · activa";
      // The object began as a copy of the unassigned category, so its special marker has to go for
      // this to be an ordinary one.
      c.erase("especial");
      c["subcategorias"] = std::string(n) == "Ocio" ? json::array{"Salidas"} : json::array();
      cats.push_back(std::move(c));
    }
    cats.push_back(modelo::categoriaSinAsignar());
  }

  void titulares(json::object& d) {
    json::array t;
    for (int i = 0; i < 3; ++i)
      t.push_back(json::object{{"id", i == 0 ? std::string("m1") : "mbr-gen-" + std::to_string(i)},
                               {"nombre", TITULARES[i]},
                               {"color", modelo::PALETA_TITULARES[i]}});
    d["titulares"] = std::move(t);
  }

  // Gives one balance per month on day 28, ending in the last month, with at most 36 points or as
  // many as there are months.
  json::array historial(double base, bool dolares) {
    json::array h;
    int puntos = std::min(36, meses_);
    for (int i = 0; i < puntos; ++i) {
      // A rising line plus noise: with 36 points the factor goes from 0.6 to 0.6 + 0.4 * 35 / 36,
      // about 0.989. The product 0.4 * i comes first, so the division by puntos is done in
      // floating point.
      double v = base * (0.6 + 0.4 * i / puntos) + entre(-50000, 50000) / (dolares ? 100.0 : 1.0);
      h.push_back(json::object{{"fecha", fechaTexto(fin_ - puntos + 1 + i, 28)}, {"monto", dolares ? std::round(v / 10) / 100 : std::round(v)}});
    }
    return h;
  }

  // Completes the default document's first account, which must exist, and appends the others. The
  // two cards must stay last, because resumenDe() and movimientos() find them by counting back
  // from the end.
  void cuentas(json::object& d) {
    json::array& cs = d["cuentas"].as_array();
    // This reference points into the array, and appending may move the elements, so its writes are
    // finished before the first push_back.
    json::object& ef = cs[0].as_object();
    ef["saldoDeclarado"] = 85000;
    ef["saldoActualizadoEn"] = marca(fin_, 2);
    ef["saldosHistoricos"] = historial(80000, false);
    auto cuenta = [&](const char* id, const char* nombre, const char* sub, const char* moneda, double saldo,
                      bool ahorro) {
      json::object c{{"id", id},         {"type", "cuenta"},   {"icon", ahorro ? "🔒" : "🏦"},
                     {"name", nombre},   {"sub", sub},         {"moneda", moneda},
                     {"balance", "$0"},  {"balanceClass", ""}, {"note", nullptr},
                     {"saldoDeclarado", saldo}, {"saldoActualizadoEn", marca(fin_, 3)},
                     {"saldosHistoricos", historial(saldo, std::string(moneda) != "ARS")}};
      if (ahorro) c["esAhorro"] = true;
      cs.push_back(std::move(c));
    };
    cuenta("cta-1", "Banco Nación", "Banco Nación · cuenta", "ARS", 1250000, false);
    cuenta("cta-2", "Cuenta dólares", "Galicia · cuenta", "USD", 2350.5, false);
    cuenta("cta-3", "Plazo fijo", "Caja de ahorro", "ARS", 4000000, true);
    // Statements start empty here and are added by movimientos(). The ids "cta-t0" and "cta-t1"
    // are the ones the banks in resto() link to.
    for (int t = 0; t < 2; ++t) {
      json::object c{{"id", "cta-t" + std::to_string(t)},
                     {"type", "tarjeta"},
                     {"icon", "💳"},
                     {"name", TARJETAS[t]},
                     {"titular", TITULARES[t]},
                     {"sub", std::string("Titular ") + TITULARES[t] + " · cierra día " + std::to_string(CIERRES[t]) +
                                 " · vence día " + std::to_string(VENCS[t])},
                     {"cierre", CIERRES[t]},
                     {"venc", VENCS[t]},
                     {"pill", json::object{{"kind", "ok"}, {"text", "Al día"}}},
                     {"resumen", "$0"},
                     {"pagado", "$0"},
                     {"pendiente", "$0"},
                     {"pagadoPct", "0%"},
                     {"pendienteClass", "ok"},
                     {"adicionales", nullptr},
                     {"cuotas", json::array()},
                     {"resumenes", json::array()}};
      cs.push_back(std::move(c));
    }
  }

  // Finds a statement by position: the card counted from the end of the accounts, the month by its
  // distance from inicio_. It relies on movimientos() having added one statement per month in
  // order, and on mes lying within the range, since the indexing is unchecked. The reference lasts
  // until either array grows.
  json::object& resumenDe(json::object& d, int tarjeta, int mes) {
    json::array& cs = d["cuentas"].as_array();
    return cs[cs.size() - 2 + tarjeta].as_object()["resumenes"].as_array()[mes - inicio_].as_object();
  }

  // Fills the fields shared by the generated movements with paid, single-payment, non-recurring
  // defaults, and callers override what differs. Each call draws one random holder, so an extra
  // call shifts the values that follow.
  json::object movimiento(const std::string& id, const char* tipo, const std::string& concepto, double monto,
                          int mes, int dia, const char* categoria, const char* cuenta) {
    return json::object{{"id", id},
                        {"tipo", tipo},
                        {"concepto", concepto},
                        {"icon", std::string(tipo) == "Ingreso" ? "💰" : (std::string(tipo) == "Gasto" ? "💸" : "💳")},
                        {"monto", monto},
                        {"fecha", fechaTexto(mes, dia)},
                        {"mes", mesTexto(mes)},
                        {"categoria", categoria},
                        {"subcategoria", ""},
                        {"cuenta", cuenta},
                        {"estado", "Pagado"},
                        {"titular", titular()},
                        {"activo", ""},
                        {"cuotas", 1},
                        {"recurrente", false},
                        {"frecuenciaMeses", nullptr},
                        {"cadenaId", nullptr},
                        {"proyecto", ""},
                        {"rubroProyecto", ""}};
  }

  // Runs in four steps that depend on each other: empty statements, fixed chains, random movements
  // that add to the statements, and payments computed from the final totals. The array therefore
  // ends up grouped by step, not sorted by date.
  void movimientos(json::object& d) {
    json::array& movs = d["movimientos"].as_array();
    movs.reserve(static_cast<std::size_t>(total_));
    // Statements first: consumptions add to them, payments pay them.
    for (int t = 0; t < 2; ++t) {
      json::array& rs = d["cuentas"].as_array()[d["cuentas"].as_array().size() - 2 + t].as_object()["resumenes"].as_array();
      // One statement per month without gaps, since resumenDe() uses the month offset as index.
      // The due date uses m + 1, so a December statement falls due in January of the next year.
      for (int m = inicio_; m <= fin_; ++m)
        rs.push_back(json::object{{"id", "res-" + std::to_string(t) + "-" + mesTexto(m)},
                                  {"cierre", fechaTexto(m, CIERRES[t])},
                                  {"vencimiento", fechaTexto(m + 1, VENCS[t])},
                                  {"total", 0},
                                  {"totalExt", 0},
                                  {"monedaExt", nullptr},
                                  {"minimo", 0},
                                  {"pagado", 0},
                                  {"pagadoExt", 0},
                                  {"estado", "impago"},
                                  {"verificado", false}});
    }
    const int fijosPorMes = static_cast<int>(std::size(FIJOS));
    // With ten fixed rows this asks for 24 movements per month, or 2880 for ten years. Below that,
    // both the chains and the card payments are left out and the statements stay unpaid. Above it,
    // the fixed rows and payments can never use up the total.
    bool conFijos = total_ >= meses_ * (fijosPorMes + 2) * 2;
    // One counter runs through all the loops below and grows before each id is built, which keeps
    // the ids unique whatever suffix follows.
    std::int64_t ms = MS_BASE;
    int n = 0;
    // Fixed chains and card payments, month by month.
    std::vector<std::string> cadenas(std::size(FIJOS));
    for (int m = inicio_; m <= fin_ && conFijos; ++m) {
      for (std::size_t f = 0; f < std::size(FIJOS); ++f) {
        const Fijo& fj = FIJOS[f];
        // A row of frequency 2 appears at offsets 0, 2, 4 and so on, so each chain has its first
        // movement in the first month.
        if ((m - inicio_) % fj.frecuencia) continue;
        std::string id = "mov-" + std::to_string(++ms) + "-" + std::to_string(f);
        // The chain is named after its first movement, and later months reuse that id, which is
        // what ties them together.
        if (cadenas[f].empty()) cadenas[f] = "cad-" + id;
        // Growth is linear, 4% of the base amount per twelve months: a base of 450000 becomes
        // 468000 after a year, plus a random 0 to 999.
        double monto = std::round(fj.monto * (1 + 0.04 * (m - inicio_) / 12.0)) + entre(0, 999);
        // Row 0, the salary, needs its own case because 0 % 3 is 0 and would otherwise send it to
        // cash along with rows 3, 6 and 9.
        json::object mv = movimiento(id, fj.tipo, fj.concepto, monto, m, fj.dia, fj.categoria,
                                     f == 0 ? "Banco Nación" : (f % 3 ? "Banco Nación" : "Efectivo"));
        mv["recurrente"] = true;
        mv["frecuenciaMeses"] = fj.frecuencia;
        mv["cadenaId"] = cadenas[f];
        if (m == fin_ && f % 2) mv["estado"] = "Pendiente";
        movs.push_back(std::move(mv));
        ++n;
      }
    }
    // Everything else: consumptions (some in installments, some in dollars),
    // cash and bank expenses, extra incomes, balance adjustments.
    int resto = total_ - n - (conFijos ? (meses_ - 1) * 2 : 0);
    for (int i = 0; i < resto; ++i) {
      // Spreads the movements evenly and in month order, about 322 a month in that same case. The
      // product is widened to long long so a large count cannot overflow int, and since i < resto
      // the result stays at or before fin_.
      int m = inicio_ + static_cast<int>(static_cast<long long>(i) * meses_ / std::max(1, resto));
      int dia = entre(1, 28);
      std::string id = "mov-" + std::to_string(++ms) + "-" + std::to_string(i % 40);
      // One draw decides the kind: 0 to 7 income, 8 a balance adjustment, 9 to 69 a card purchase,
      // 70 to 84 cash and 85 to 99 the bank account.
      int r = entre(0, 99);
      if (r < 8) {
        json::object mv = movimiento(id, "Ingreso", chance(0.5) ? "Honorarios" : "Venta usado", entre(20000, 400000),
                                     m, dia, "", "Banco Nación");
        movs.push_back(std::move(mv));
      } else if (r < 9) {
        json::object mv = movimiento("mov-aj-" + std::to_string(ms), chance(0.5) ? "Ingreso" : "Gasto",
                                     "Ajuste de saldo declarado", entre(1, 50000), m, dia, "Sin asignar",
                                     "Banco Nación");
        mv["icon"] = "⚖️";
        mv["ajusteSaldo"] = true;
        // Adjustments go without the installment and recurrence fields altogether, rather than
        // carrying their defaults.
        for (const char* k : {"cuotas", "recurrente", "frecuenciaMeses", "cadenaId"}) mv.erase(k);
        movs.push_back(std::move(mv));
      } else {
        const Gasto& g = GASTOS[entre(0, static_cast<int>(std::size(GASTOS)) - 1)];
        bool tarjeta = r < 70;
        int t = entre(0, 1);
        double monto = entre(g.minimo, g.maximo);
        json::object mv = movimiento(id, "Gasto", g.concepto, monto, m, dia, g.categoria,
                                     tarjeta ? TARJETAS[t] : (r < 85 ? "Efectivo" : "Banco Nación"));
        mv["subcategoria"] = g.sub;
        // The short circuit means chance() is drawn only for non-card expenses, so swapping the
        // two operands would change the rest of the sequence.
        if (!tarjeta && chance(0.3)) mv["estado"] = "Pendiente";
        if (tarjeta) {
          mv["icon"] = "💳";
          bool dolares = chance(0.06);
          if (dolares) {
            // Draws whole cents, from 5.00 to 300.00 dollars. The movement's main amount is then
            // the peso value at 1200, so 12.50 dollars are stored as 15000.
            double orig = entre(500, 30000) / 100.0;
            mv["monedaOrig"] = "USD";
            mv["montoOrig"] = orig;
            mv["tc"] = 1200;
            mv["monto"] = std::round(orig * 1200);
            mv["concepto"] = "Amazon / Steam / Netflix";
            json::object& res = resumenDe(d, t, m);
            // Rounding to cents after each addition stops binary fractions from piling up over
            // many purchases.
            res["totalExt"] = std::round((res["totalExt"].to_number<double>() + orig) * 100) / 100;
            res["monedaExt"] = "USD";
          } else {
            int cuotasN = chance(0.12) ? std::vector<int>{3, 6, 12}[entre(0, 2)] : 1;
            mv["cuotas"] = cuotasN;
            json::object& res = resumenDe(d, t, m);
            // The movement keeps the full price, while the statement of the purchase month
            // receives one installment: 90000 in 3 adds 30000.
            res["total"] = res["total"].to_number<double>() + std::round(monto / cuotasN);
          }
          if (chance(0.3)) {
            mv["importadoDe"] = t ? "BBVA" : "Galicia";
            // The batch id depends only on the month, so imports of one month share it. For the
            // last month it equals the latest batch recorded on the first bank in resto().
            mv["importadoLote"] = "lote-" + std::to_string(MS_BASE + m);
            mv["conceptoRaw"] = std::string(g.concepto) + "  " + std::to_string(entre(1000, 9999));
            mv["referencia"] = std::to_string(entre(100000, 999999));
          }
        }
        movs.push_back(std::move(mv));
      }
    }
    // Statements: paid in full except the last ones; one payment each.
    for (int m = inicio_; m <= fin_ && conFijos; ++m)
      for (int t = 0; t < 2; ++t) {
        json::object& res = resumenDe(d, t, m);
        double total = res["total"].to_number<double>();
        double ext = res["totalExt"].to_number<double>();
        res["minimo"] = std::round(total * 0.05);
        bool ultimo = m == fin_;
        bool parcial = m == fin_ - 1;
        // The last month pays nothing, the one before pays half, and earlier ones pay in full: a
        // total of 100000 in the second-to-last month gives 50000 and "parcial".
        double pagado = ultimo ? 0 : (parcial ? std::round(total / 2) : total);
        res["pagado"] = pagado;
        res["pagadoExt"] = ultimo ? 0 : ext;
        res["estado"] = ultimo ? "impago" : (parcial ? "parcial" : "pagado");
        if (!ultimo && chance(0.5)) res["verificado"] = true;
        if (ultimo) continue;  // the open statement has no payment yet
        std::string id = "mov-" + std::to_string(++ms) + "-pt";
        // The payment is dated on the due day of the following month. As the last statement was
        // skipped, the latest payment still falls within fin_. Its amount joins both currencies in
        // pesos: 250000 plus 20.50 dollars at 1200 is 274600.
        json::object mv = movimiento(id, "Pago de tarjeta", std::string("Pago ") + TARJETAS[t],
                                     pagado + std::round(ext * 1200), m + 1, VENCS[t], "Tarjetas y cuotas",
                                     "Banco Nación");
        // Links the payment to the statement it settles.
        mv["resId"] = res["id"];
        if (ext > 0) {
          mv["monedaOrig"] = "USD";
          mv["montoOrig"] = ext;
          mv["tc"] = 1200;
        }
        movs.push_back(std::move(mv));
      }
  }

  // Covers the last 24 months, or the whole range when it is shorter. The result is keyed by month
  // text and then by category id.
  void presupuestos(json::object& d) {
    json::object p;
    const char* ids[] = {"comida", "casa", "salud", "transporte", "educacion", "cat-Ocio"};
    for (int m = std::max(inicio_, fin_ - 23); m <= fin_; ++m) {
      json::object mes;
      for (const char* id : ids) {
        json::object e{{"monto", entre(50, 400) * 1000}, {"definido", marca(m, 1)}};
        if (std::string(id) == "comida")
          e["subs"] = json::object{{"Super", json::object{{"monto", 300000}, {"definido", marca(m, 1)}}},
                                   {"Verdulería", json::object{{"monto", 40000}, {"definido", marca(m, 1)}}}};
        mes[id] = std::move(e);
      }
      p[mesTexto(m)] = std::move(mes);
    }
    d["presupuestos"] = std::move(p);
  }

  // Adds the lists that do not feed back into movements. They refer to accounts, assets and
  // holders by name and to cards by id, so renaming one of those elsewhere means changing it here.
  void resto(json::object& d) {
    d["deudas"] = json::array{
        json::object{{"id", "deu-1"}, {"emoji", "🚗"}, {"nombre", "Préstamo auto"}, {"capital", 12000000},
                     {"cuotaMensual", 450000}, {"plazoMeses", 36}, {"inicio", fechaTexto(fin_ - 12, 1)},
                     {"tea", 68.5}, {"cuenta", "Banco Nación"}, {"activo", "Auto"}, {"titular", "Laura"},
                     {"nota", nullptr}},
        json::object{{"id", "deu-2"}, {"emoji", "🤝"}, {"nombre", "Mamá"}, {"capital", 500000},
                     {"cuotaMensual", 0}, {"plazoMeses", 0}, {"inicio", ""}, {"tea", nullptr}, {"cuenta", ""},
                     {"activo", ""}, {"titular", "Martín"}, {"nota", "sin apuro"}},
    };
    d["activos"] = json::array{json::object{{"id", "act-1"}, {"icon", "🚗"}, {"name", "Auto"}, {"tipo", "Vehículo"},
                                            {"sub", "Vehículo"}, {"nota", nullptr}, {"mes", "$0"}, {"prom", "$0"},
                                            {"desglose", nullptr}}};
    d["proyectos"] = json::array{
        json::object{{"id", "proy-1"}, {"emoji", "🏖️"}, {"nombre", "Vacaciones"}, {"desde", fechaTexto(fin_ - 3, 1)},
                     {"hasta", fechaTexto(fin_ + 6, 1)}, {"ahorrado", 350000}, {"cerrado", false},
                     {"rubros", json::array{json::object{{"nombre", "Pasajes"}, {"monto", 900000}},
                                            json::object{{"nombre", "Hotel"}, {"monto", 1200000}}}}}};
    // The three column numbers follow the order of the regex's capture groups: date, concept,
    // amount.
    json::object plantilla{{"banco", "Galicia"},
                           {"version", 1},
                           {"formatoFecha", "DD-MM-YY"},
                           {"regexMovimiento", "^(\\d{2}-\\d{2}-\\d{2})\\s+(.+?)\\s+([\\d.,]+)$"},
                           {"columnas", json::object{{"fecha", 1}, {"concepto", 2}, {"monto", 3}}},
                           {"ignorar", json::array{"SALDO ANTERIOR", "SU PAGO EN PESOS"}}};
    d["bancos"] = json::array{
        json::object{{"id", "bnc-1"}, {"nombre", "Galicia"}, {"pais", ""}, {"icon", "💳"},
                     {"tarjetasIds", json::array{"cta-t0"}}, {"plantilla", plantilla}, {"creado", fechaTexto(inicio_, 1)},
                     {"ultimoLoteId", "lote-" + std::to_string(MS_BASE + fin_)}, {"ultimoLoteFecha", fechaTexto(fin_, 2)},
                     {"ultimoLoteN", 40}, {"ultimoLoteMes", mesTexto(fin_)}},
        json::object{{"id", "bnc-2"}, {"nombre", "BBVA"}, {"pais", ""}, {"icon", "💳"},
                     {"tarjetasIds", json::array{"cta-t1"}}, {"plantilla", nullptr}, {"creado", fechaTexto(inicio_, 1)},
                     {"ultimoLoteId", nullptr}, {"ultimoLoteFecha", ""}, {"ultimoLoteN", 0}, {"ultimoLoteMes", ""}}};
    json::array reglas;
    for (std::size_t i = 0; i < std::size(GASTOS); ++i)
      reglas.push_back(json::object{{"concepto", GASTOS[i].concepto}, {"tipo", "compra"},
                                    {"categoria", GASTOS[i].categoria}, {"subcategoria", GASTOS[i].sub},
                                    {"activo", ""}, {"usos", entre(1, 20)}, {"creada", marca(inicio_, 5)},
                                    {"actualizada", marca(fin_, 5)}});
    d["reglasAprendidas"] = std::move(reglas);
    // Generated chains have ids beginning with "cad-mov-", so this cancelled chain matches none of
    // the movements.
    d["cadenasCanceladas"] = json::array{json::object{{"cadenaId", "cad-vieja"}, {"mesCancelacion", mesTexto(fin_ - 2)}}};
    d["cadenasSaltadas"] = json::array{json::object{{"cadenaId", "cad-vieja"}, {"mes", mesTexto(fin_ - 4)}}};
  }

  int meses_, total_;
  int inicio_ = 0, fin_ = 0;
  // Every random choice in the class comes from this one engine, so adding, removing or reordering
  // a draw changes the values after it.
  std::mt19937 azar_;
};

}  // namespace

json::object generarDocumento(int anios, int movimientos, unsigned semilla) {
  return Generador(anios, movimientos, semilla).documento();
}

// Expects a document that already has movements and currencies, and the same number of years it
// was generated with, so the months line up. Its engine is its own, which leaves the base document
// unchanged by the seed used here. Transfer ids restart at 0 on each call, so a second call on one
// document would repeat them.
void agregarTransferencias(json::object& d, int anios, unsigned semilla) {
  std::mt19937 azar(semilla);
  auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
  const int fin = ANIO_FIN * 12 + MES_FIN - 1, meses = anios * 12;
  json::array& movs = d["movimientos"].as_array();
  // monto is in the currency of the source account. For a sale of 200 dollars at 1200 the stored
  // amount is 240000 pesos and the original amount 200. A rate of 0 means no exchange took place
  // and is stored as null.
  auto transferencia = [&](int i, int im, const char* concepto, const char* desde, const char* hacia, double monto,
                           double destino, double tc, bool extranjeroOrigen) {
    const std::string fecha = fechaTexto(im, 5 + i % 3);
    movs.push_back(json::object{
        {"id", "mov-tr-" + std::to_string(i)}, {"tipo", "Transferencia"}, {"concepto", concepto}, {"icon", "🔁"},
        {"cuenta", desde}, {"cuentaDestino", hacia},
        {"monto", extranjeroOrigen ? std::round(monto * tc) : monto},
        {"monedaOrig", extranjeroOrigen ? json::value("USD") : json::value(nullptr)},
        {"montoOrig", extranjeroOrigen ? json::value(monto) : json::value(nullptr)}, {"montoDestino", destino},
        {"tc", tc > 0 ? json::value(tc) : json::value(nullptr)}, {"fecha", fecha}, {"mes", fecha.substr(0, 7)},
        {"categoria", ""}, {"subcategoria", ""}, {"activo", ""}, {"proyecto", ""}, {"rubroProyecto", ""},
        {"cuotas", 1}, {"estado", "Pagado"}, {"recurrente", false}, {"frecuenciaMeses", nullptr},
        {"cadenaId", nullptr}, {"titular", TITULARES[i % 3]}});
  };
  json::array usd, eur;
  int n = 0;
  for (int k = 0; k < meses; ++k) {
    const int im = fin - meses + 1 + k;
    // The dollar climbs from about a third of today's rate, in steps of a few pesos.
    const double tc = std::round((400 + 800.0 * k / std::max(1, meses - 1)) * 100 + entre(-300, 300)) / 100;
    usd.push_back(json::object{{"fecha", fechaTexto(im, 1)}, {"cotizacion", tc}});
    // The euro is the dollar plus 9%, rounded to cents: 400 gives 436.
    eur.push_back(json::object{{"fecha", fechaTexto(im, 1)}, {"cotizacion", std::round(tc * 109) / 100}});
    const double dolares = entre(1, 8) * 50;
    // Every seventh month, from offset 6, sells dollars instead of buying them. The two calls swap
    // accounts and amounts, and the last argument says whether the first amount is in dollars.
    if (k % 7 == 6)
      transferencia(n++, im, "Venta de dólares", "Cuenta dólares", "Banco Nación", dolares, std::round(dolares * tc),
                    tc, true);
    else
      transferencia(n++, im, "Compra de dólares", "Banco Nación", "Cuenta dólares", std::round(dolares * tc),
                    dolares, tc, false);
    // Offsets 2, 5, 8 and so on, the third month of each quarter counted from the start. Both
    // sides are in pesos, so the amounts are equal and no rate is passed.
    if (k % 3 == 2) {
      const double pesos = entre(5, 40) * 10000;
      transferencia(n++, im, "Transferencia", "Banco Nación", "Plazo fijo", pesos, pesos, 0, false);
    }
  }
  // Set once the loop has gathered the complete lists, replacing any earlier history. The base
  // currency matches neither code and gets none.
  for (auto& m : d["monedas"].as_array()) {
    json::object& o = m.as_object();
    if (o["codigo"] == "USD") o["historialCotizaciones"] = usd;
    if (o["codigo"] == "EUR") o["historialCotizaciones"] = eur;
  }
}

}  // namespace cofrelia::generador
