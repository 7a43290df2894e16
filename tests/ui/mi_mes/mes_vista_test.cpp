// The month view model: rows by day with the today row, installment rows,
// filters, sorting, totals, hero and subtitle.
#include <gtest/gtest.h>

#include "app/ui/api.h"
#include "app/ui/mi_mes/api_mes.h"
#include "app/ui/mi_mes/vm_mes.h"
#include "engines/mes_entorno.h"

namespace cofrelia::pruebas {
namespace {

// Today is 2026-04-10 (the environment's clock).
const char* const MOVS = R"("movimientos":[
  {"id":"a","tipo":"Gasto","concepto":"alquiler","monto":350000,"fecha":"2026-04-20","mes":"2026-04","categoria":"Casa y servicios","cuotas":1},
  {"id":"b","tipo":"Ingreso","concepto":"Sueldo","monto":900000,"fecha":"2026-04-01","mes":"2026-04","estado":"Pagado","cuotas":1},
  {"id":"c","tipo":"Gasto","concepto":"Supermercado Día","monto":42000,"fecha":"2026-04-10","mes":"2026-04","categoria":"Comida","estado":"Pagado","cuotas":1},
  {"id":"d","tipo":"Gasto","concepto":"Álamo","monto":15000,"fecha":"","mes":"2026-04","categoria":"Comida","cuotas":1},
  {"id":"e","tipo":"Gasto","concepto":"Ajuste","monto":5000,"fecha":"2026-04-03","mes":"2026-04","categoria":"Sin asignar","ajusteSaldo":true,"cuotas":1},
  {"id":"f","tipo":"Gasto","concepto":"Heladera","monto":300000,"fecha":"2026-03-15","mes":"2026-03","categoria":"Casa y servicios","cuotas":3,"cuenta":"Efectivo"}
])";

// Fixture for the month view model. It adds two helpers to the engine environment: one renders the
// rows for a filter, the other boils them down to a list of concepts, so a test can compare order
// and presence in a single expectation.
class MesVista : public EntornoMotores {
 protected:
  // Calls the renderer directly instead of going through the API table, so the argument checks of
  // the API tests further down play no part here.
  json::object vm(const ui::FiltroMes& f = {}) { return ui::renderMovimientos(app, f); }
  static std::vector<std::string> conceptos(const json::object& v) {
    std::vector<std::string> r;
    for (const auto& f : v.at("filas").as_array()) {
      const auto& o = f.as_object();
      // The today row is recognised by its "hoy" key and its concepto is not read. Any other row
      // must carry a concepto string, or at() throws and the test fails.
      r.emplace_back(o.contains("hoy") ? "HOY" : std::string(o.at("concepto").as_string()));
    }
    return r;
  }
};

// Heladera was bought on 2026-03-15 in three installments, so April shows the second one, placed
// between the 10th and the 20th. A row dated today stays above the today row.
TEST_F(MesVista, FilasPorDiaConLaDeHoyYLasCuotas) {
  cargar(MOVS);
  auto v = vm();
  // By day; without a date last; today (the 10th) before the first later day.
  EXPECT_EQ(conceptos(v), (std::vector<std::string>{"Sueldo", "Ajuste", "Supermercado Día", "HOY", "Heladera",
                                                     "alquiler", "Álamo"}));
  // Seven rows but six movements: the today row is not counted, while the adjustment and the
  // installment are.
  EXPECT_EQ(v.at("subtitulo").as_string(), "Abril 2026 · 6 movimientos");
  const auto& filas = v.at("filas").as_array();
  const auto& hoy = filas[3].as_object();
  // Seven bytes, not characters: the middle dot takes two in UTF-8. The rest of the text is left
  // unchecked.
  EXPECT_EQ(hoy.at("texto").as_string().subview(0, 7), "Hoy · ");
  const auto& cuota = filas[4].as_object();
  EXPECT_EQ(cuota.at("cuota").as_string(), "cuota 2/3");
  // One installment's share, 300000 / 3, not the price of the whole purchase.
  EXPECT_EQ(cuota.at("monto").as_string(), "-100.000");
  EXPECT_FALSE(cuota.at("borrable").as_bool());
  EXPECT_EQ(cuota.at("id").as_string(), "f");  // opens its whole purchase
  EXPECT_EQ(filas[0].as_object().at("monto").as_string(), "+900.000");
  EXPECT_EQ(filas[0].as_object().at("fecha").as_string(), "1/4");
  // A movement without a date shows a dash.
  EXPECT_EQ(filas[6].as_object().at("fecha").as_string(), "—");
  EXPECT_EQ(filas[2].as_object().at("estado").as_string(), "Pagado");
  // The rent has no "estado" in MOVS; a missing state reads as pending.
  EXPECT_EQ(filas[5].as_object().at("estado").as_string(), "Pendiente");
}

// With nothing dated after the 2nd, the today row closes the list. In a month other than the
// clock's it is absent, so May has no rows at all, and zero in against zero out gives the balanced
// title.
TEST_F(MesVista, HoyAlFinalOAusenteEnOtroMes) {
  cargar(R"("movimientos":[{"id":"b","tipo":"Gasto","concepto":"Pan","monto":100,"fecha":"2026-04-02","mes":"2026-04","cuotas":1}])");
  EXPECT_EQ(conceptos(vm()), (std::vector<std::string>{"Pan", "HOY"}));
  app.fijarMesActivo("2026-05");
  auto v = vm();
  EXPECT_TRUE(v.at("filas").as_array().empty());
  EXPECT_EQ(v.at("subtitulo").as_string(), "Mayo 2026 · 0 movimientos");
  EXPECT_EQ(v.at("hero").as_object().at("titulo").as_string(), "Mes equilibrado.");
}

// An effective filter on state, category or text drops the today row. It comes back when the
// filter resolves to everything, as with an unknown category.
TEST_F(MesVista, Filtros) {
  cargar(MOVS);
  struct Caso {
    ui::FiltroMes f;
    std::vector<std::string> esperado;
  };
  // The filters are initialised by position, beginning with chip, category and search text, so
  // reordering the members of FiltroMes would change these cases. "Pendientes" takes in movements
  // with no state, the adjustment included; the search ignores case and surrounding spaces.
  std::vector<Caso> casos = {
      {{"Pendientes", "", "", "", false}, {"Ajuste", "Heladera", "alquiler", "Álamo"}},
      {{"Pagados", "", "", "", false}, {"Sueldo", "Supermercado Día"}},
      {{"Todos", "", "  SUPER ", "", false}, {"Supermercado Día"}},
      {{"Todos", "Comida", "", "", false}, {"Supermercado Día", "Álamo"}},
      {{"Todos", "Todas las categorías", "", "", false},
       {"Sueldo", "Ajuste", "Supermercado Día", "HOY", "Heladera", "alquiler", "Álamo"}},
      // A category that no longer exists falls back to every one.
      {{"Todos", "Borrada", "", "", false},
       {"Sueldo", "Ajuste", "Supermercado Día", "HOY", "Heladera", "alquiler", "Álamo"}},
  };
  for (const auto& c : casos) EXPECT_EQ(conceptos(vm(c.f)), c.esperado) << c.f.chip << c.f.categoria << c.f.busqueda;
  // The view model reports the category in effect, not the one requested.
  EXPECT_EQ(vm({"Todos", "Borrada", "", "", false}).at("categoria").as_string(), "Todas las categorías");
}

// Sorting by a column removes the today row. Plain byte order would put "alquiler" after the
// capitalised names and "Álamo" last, so this expectation needs a comparison that ignores case and
// accents.
TEST_F(MesVista, OrdenConFlechasYOrdenCastellano) {
  cargar(MOVS);
  ui::FiltroMes f;
  f.orden = "concepto";
  auto v = vm(f);
  EXPECT_EQ(conceptos(v), (std::vector<std::string>{"Ajuste", "Álamo", "alquiler", "Heladera", "Sueldo",
                                                     "Supermercado Día"}));
  // Column 1 is the concept. Just the sorted column carries an arrow; column 0 keeps an empty
  // string rather than lacking the key.
  EXPECT_EQ(v.at("columnas").as_array()[1].as_object().at("flecha").as_string(), "↑");
  EXPECT_EQ(v.at("columnas").as_array()[0].as_object().at("flecha").as_string(), "");
  f.descendente = true;
  v = vm(f);
  EXPECT_EQ(conceptos(v).front(), "Supermercado Día");
  EXPECT_EQ(v.at("columnas").as_array()[1].as_object().at("flecha").as_string(), "↓");
  // The largest expense first, incomes after the expenses.
  f = {};
  // The reset above also clears descendente, so this is the ascending order. It matches signed
  // amounts: -350.000, -100.000 for the installment, -42.000, -15.000, -5.000 and then +900.000.
  f.orden = "monto";
  EXPECT_EQ(conceptos(vm(f)), (std::vector<std::string>{"alquiler", "Heladera", "Supermercado Día", "Álamo", "Ajuste",
                                                         "Sueldo"}));
  // Without a date counts as 0 by date.
  f.orden = "fecha";
  // The undated movement leads here, whereas the default day view puts it last.
  EXPECT_EQ(conceptos(vm(f)).front(), "Álamo");
}

// Expenses are 350.000 + 42.000 + 15.000 + 100.000 = 507.000, with the installment at its monthly
// share, and 900.000 - 507.000 leaves 393.000.
TEST_F(MesVista, TotalesYHeroe) {
  cargar(MOVS);
  auto v = vm();
  const auto& t = v.at("totales").as_array();
  auto celda = [&](int i, const char* k) { return std::string(t[i].as_object().at(k).as_string()); };
  EXPECT_EQ(celda(0, "valor"), "+$900.000");
  EXPECT_EQ(celda(0, "meta"), "1 ingreso");
  // The adjustment is listed but does not count.
  EXPECT_EQ(celda(1, "valor"), "-$507.000");
  EXPECT_EQ(celda(1, "meta"), "4 gastos");
  EXPECT_EQ(celda(2, "valor"), "+$393.000");
  EXPECT_EQ(celda(2, "meta"), "superávit (te sobró)");
  // Rent, Álamo and the installment. The adjustment has no state either and is listed under
  // "Pendientes", but it stays out of this count.
  EXPECT_EQ(celda(3, "meta"), "3 movimientos sin pagar");
  EXPECT_EQ(celda(3, "tip"), "Gastos de este mes que todavía no pagaste.");
  const auto& h = v.at("hero").as_object();
  EXPECT_EQ(h.at("titulo").as_string(), "Mes en verde.");
  EXPECT_EQ(h.at("punto").as_string(), "verde");
  std::string detalle;
  // The detail arrives as separate text runs; joining them checks the sentence without fixing
  // where it is split.
  for (const auto& tr : h.at("detalle").as_array()) detalle += tr.as_object().at("t").as_string();
  EXPECT_EQ(detalle,
            "Resultado del mes: +$393.000 (entró $900.000 − gastos $507.000, pagados y pendientes). La cuenta "
            "completa, abajo.");
}

// The single expense is unpaid and still lowers the result to -100, so pending expenses count in
// the balance. A count of one also switches the texts to the singular.
TEST_F(MesVista, MesEnRojoYSingular) {
  cargar(R"("movimientos":[{"id":"b","tipo":"Gasto","concepto":"Pan","monto":100,"fecha":"2026-04-02","mes":"2026-04","cuotas":1}])");
  auto v = vm();
  EXPECT_EQ(v.at("subtitulo").as_string(), "Abril 2026 · 1 movimiento");
  EXPECT_EQ(v.at("hero").as_object().at("titulo").as_string(), "Mes en rojo.");
  EXPECT_EQ(v.at("totales").as_array()[2].as_object().at("valor").as_string(), "-$100");
  EXPECT_EQ(v.at("totales").as_array()[2].as_object().at("meta").as_string(), "déficit (te faltó)");
  EXPECT_EQ(v.at("totales").as_array()[3].as_object().at("meta").as_string(), "1 movimiento sin pagar");
}

}  // namespace
}  // namespace cofrelia::pruebas

namespace cofrelia::pruebas {
namespace {

// What the page sends is checked: a clear Spanish refusal, nothing changed.
TEST_F(MesVista, LaApiRechazaArgumentosInvalidos) {
  // Loaded first so that the final call has rows to return and the unknown id is looked up among
  // real records.
  cargar(MOVS);
  ui::Api api;
  ui::registrarOperacionesFormulariosYMes(api, app);
  struct Caso {
    std::string op;
    json::object args;
    std::string error;
  };
  // Each case breaks one argument and pins the exact message. "estado" is a field of the rows, yet
  // not a column they can be sorted by.
  std::vector<Caso> casos = {
      {"formulario", {{"form", "nada"}}, "Formulario desconocido: \"nada\""},
      {"renderMovimientos", {{"chip", "Algunos"}}, "Filtro desconocido: \"Algunos\""},
      {"renderMovimientos", {{"orden", "estado"}}, "Columna desconocida: \"estado\""},
      {"formulario", {{"form", "movimiento"}, {"id", "zzz"}}, "⚠ Ese registro ya no existe"},
  };
  for (const auto& c : casos) {
    auto r = api.llamar(c.op, c.args);
    EXPECT_FALSE(r.ok) << c.op;
    EXPECT_EQ(r.error, c.error);
  }
  auto r = api.llamar("enviarFormulario", {{"form", "gasto"}});
  EXPECT_FALSE(r.ok);
  // Covers the refused calls of the loop as well, since the host gathers saves for the whole test.
  EXPECT_TRUE(host.guardados.empty());
  // A well-formed call answers the view model.
  auto ok = api.llamar("renderMovimientos", {{"chip", "Pagados"}});
  ASSERT_TRUE(ok.ok);
  // Sueldo and Supermercado Día; the chip leaves out the today row.
  EXPECT_EQ(ok.valor.as_object().at("filas").as_array().size(), 2u);
}

}  // namespace
}  // namespace cofrelia::pruebas
