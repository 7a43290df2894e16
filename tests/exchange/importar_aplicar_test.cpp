// Checking and applying an import: the warnings' texts, counts and order,
// replace and merge on a document, statements, chains and ids.
#include <gtest/gtest.h>

#include "app/engines/cadenas.h"
#include "app/exchange/importar_excel.h"
#include "app/exchange/xlsx_lector.h"
#include "app/model/documento.h"
#include "entorno_planillas.h"

namespace cofrelia::pruebas {
namespace {

using intercambio::DatosImport;
using intercambio::ModoImport;
using modelo::lista;
using modelo::texto;

// Builds real workbook bytes and reads them back, so the tests cover cell types and date formats
// as the parser meets them and not a hand-made DatosImport.
DatosImport leer(const std::vector<HojaP>& hojas) {
  intercambio::LectorXlsx l(libroPrueba(hojas));
  return intercambio::parsearExcelImport(l);
}

// Both fields name the same day: the milliseconds fall on 15 June 2026 UTC. Keep them together
// when changing either, since ids and timestamps use the clock value.
intercambio::ContextoImport contexto() {
  intercambio::ContextoImport c;
  c.ahoraMs = 1'781'500'000'000;
  c.hoy = "2026-06-15";
  return c;
}

// The comparison is exact, case and accents included, and the first match wins. The result points
// into the array, so it is valid only while that array is left unchanged, and it is null when
// nothing matches.
const json::object* porNombre(const json::array& a, std::string_view campo, std::string_view nombre) {
  for (const auto& v : a)
    if (v.is_object() && texto(v.get_object(), campo) == nombre) return &v.get_object();
  // Callers either assert on this null or rely on it to show that a record was not created.
  return nullptr;
}

TEST(ImportarValidar, AvisosConSusTextosCuentasYOrden) {
  // Each sheet plants particular faults: no base column for the currencies, a budget for "Gas",
  // which Casa does not have, and movements naming an unlisted category, account and member, an
  // impossible date, a zero amount and zero instalments.
  auto d = leer({{"Monedas", {{"Código", "Nombre"}, {"ARS", "Peso"}}},
                 {"Miembros", {{"Nombre"}, {"Ana"}}},
                 {"Categorías", {{"Categoría"}, {"Casa"}}},
                 {"Subcategorías", {{"Categoría", "Subcategoría"}, {"Casa", "Luz"}}},
                 {"Cuentas", {{"Nombre", "Tipo", "Saldo hoy"}, {"Banco", "Cuenta", 1000}, {"Visa", "Tarjeta", ""}}},
                 {"Presupuestos", {{"Mes", "Categoría", "Subcategoría", "Monto"}, {"2026-06", "Casa", "Gas", 5}}},
                 {"Movimientos",
                  {{"Fecha", "Tipo", "Concepto", "Monto", "Categoría", "Subcategoría", "Cuenta", "Titular", "Cuotas"},
                   {"01/06/2026", "Gasto", "Pan", 200, "Comida", "", "Banco", "Beto", 1},
                   {"31/02/2026", "Gasto", "Luz", 0, "Casa", "Agua", "Otra", "Ana", 0},
                   {"02/06/2026", "Ingreso", "Sueldo", 5000, "", "", "Banco", "", 1}}}});
  const auto v = intercambio::validarImportExcel(d, json::object{}, ModoImport::reemplazar);
  // All these faults are warnings only; none of them stops the import.
  EXPECT_TRUE(v.bloqueos.empty());
  // The whole vector is compared, so order counts as well as wording. The two subcategory rows are
  // the budget's "Gas" and the movement's "Agua"; empty categories and subcategories are not
  // counted. For Banco the movements add up to 5000 - 200 = 4800, and 1000 - 4800 = -3800. Visa
  // declares no balance and is left out of the check.
  EXPECT_EQ(v.avisos,
            (std::vector<std::string>{
                "1 movimiento(s) usan una categoría que no está en la planilla — la creo automáticamente al importar.",
                "1 movimiento(s) usan una cuenta que no está en la planilla — la creo automáticamente.",
                "1 movimiento(s) tienen un miembro que no figura en la hoja Miembros.",
                "1 movimiento(s) sin fecha válida — van a quedar sin fecha.",
                "1 movimiento(s) con monto 0 o ilegible.",
                "Ninguna moneda está marcada como base — tomo la primera como base.",
                "2 fila(s) tienen una subcategoría que no corresponde a su categoría — revisá que coincidan con la "
                "solapa Subcategorías.",
                "El saldo declarado no coincide con la suma de movimientos en — Banco: declarás $1.000 vs movimientos "
                "$4.800 (dif. $-3.800). Corregilo si esperabas que cuadre.",
                "1 fila(s) con cuotas, plazo o días fuera de rango — los cargo con el valor por defecto."}));
}

TEST(ImportarValidar, Bloqueos) {
  // Only currencies, subcategories, budgets and statements: nothing to import.
  auto d = leer({{"Monedas", {{"Código", "¿Base?"}, {"USD", "Sí"}}}, {"Leeme", {{"x"}}}});
  auto v = intercambio::validarImportExcel(d, json::object{}, ModoImport::reemplazar);
  EXPECT_EQ(v.bloqueos, (std::vector<std::string>{"No encontré datos para importar. Revisá que la planilla tenga tus "
                                                  "cuentas, categorías o movimientos."}));
  // A merge into another base is refused; a document without currencies takes the workbook's.
  d = leer({{"Monedas", {{"Código", "¿Base?"}, {"USD", "Sí"}}}, {"Miembros", {{"Nombre"}, {"Ana"}}}});
  // The stored base is ARS and the workbook's is USD, so merged amounts would mix two units.
  const auto doc = json::parse(R"({"monedas":[{"codigo":"ARS","base":true}]})").as_object();
  v = intercambio::validarImportExcel(d, doc, ModoImport::complementar);
  EXPECT_EQ(v.bloqueos, (std::vector<std::string>{
                            "La planilla está en USD y tu app en ARS. Igualá la moneda base antes de importar."}));
  // A replacement brings its own base along with its amounts, so the same pair of bases is no
  // conflict.
  EXPECT_TRUE(intercambio::validarImportExcel(d, doc, ModoImport::reemplazar).bloqueos.empty());
  EXPECT_TRUE(intercambio::validarImportExcel(d, json::object{}, ModoImport::complementar).bloqueos.empty());
}

TEST(ImportarAplicar, ReemplazoCreaCadaRegistro) {
  auto d = leer({{"Monedas", {{"Código", "Nombre", "¿Base?", "Cotización (en base)"}, {"ARS", "Peso", "Sí", 1}, {"USD", "Dólar", "No", 1000}}},
                 {"Miembros", {{"Nombre", "Color"}, {"Ana", "Violeta"}, {"Beto", "7a5c9e"}, {"Caro", "fucsia"}}},
                 {"Categorías", {{"Categoría", "Ícono"}, {"Casa", "🏠"}, {"Sin asignar", ""}}},
                 {"Subcategorías", {{"Categoría", "Subcategoría"}, {"Casa", "Luz"}, {"Otra", "x"}}},
                 {"Cuentas", {{"Nombre", "Tipo", "Saldo hoy", "Titular", "Moneda", "Día cierre", "Día venc."},
                              {"Banco", "Caja de ahorro", -500, "Ana", "EUR", "", ""},
                              {"Visa", "Tarjeta", "", "Ana", "", 25, 5}}},
                 {"Proyectos", {{"Nombre", "Objetivo total", "Ahorrado", "Estado"}, {"Viaje", 1000, 100, "Archivado"}}},
                 {"Movimientos",
                  {{"Fecha", "Tipo", "Concepto", "Monto", "Categoría", "Subcategoría", "Cuenta", "Frecuencia", "Moneda", "Monto orig", "TC"},
                   {"01/06/2026", "Gasto", "Luz", 100, "Casa", "Gas", "Banco", "cada 3 meses", "ARS", "", ""},
                   {"01/07/2026", "Gasto", "LUZ", 100, "Casa", "Gas", "banco", "Cada 3 meses", "", "", ""},
                   {"02/06/2026", "Gasto", "Libro", 21000, "Nueva", "", "Efectivo", "No se repite", "USD", 21, 1000},
                   {"03/06/2026", "Ingreso", "Ajuste de saldo declarado", 50, "Sin asignar", "", "Banco", "", "", "", ""}}},
                 {"Presupuestos", {{"Mes", "Categoría", "Subcategoría", "Monto"}, {"2026-06", "Casa", "Agua", 10},
                                   {"2026-06", "Casa", "", 30}, {"2026-6-1", "Nadie", "", 5}}},
                 {"Resúmenes de tarjeta", {{"Tarjeta", "Vencimiento", "Total", "Pagado"}, {"Visa", "05/06/2026", 1000, 999.6},
                                           {"Visa", "05/07/2026", 1000, 500}, {"Visa", "05/06/2026", 7, 0}, {"Nadie", "", 1, 0}}}});
  // The stored member and the movement "viejo" are there to disappear: both lists are counted
  // below without them.
  auto doc = json::parse(R"({"titulares":[{"id":"m1","nombre":"Yo"}],"movimientos":[{"id":"viejo"}]})").as_object();
  auto ctx = contexto();
  intercambio::aplicarImportExcel(doc, d, ctx);

  const auto& mon = lista(doc, "monedas");
  // The currency comes from Banco, whose row says EUR although the Monedas sheet lists only ARS
  // and USD.
  ASSERT_EQ(mon.size(), 3u);  // EUR added by the safety net
  EXPECT_EQ(modelo::num(mon[1].as_object(), "cotizacionVsBase"), 1000);
  EXPECT_EQ(texto(mon[2].as_object(), "codigo"), "EUR");
  const auto& mbr = lista(doc, "titulares");
  ASSERT_EQ(mbr.size(), 3u);
  // Three ways of giving a colour: the name "Violeta" becomes its hex value, bare hex digits gain
  // the "#" and keep their case, and "fucsia" ends as #5C77A8.
  EXPECT_EQ(texto(mbr[0].as_object(), "color"), "#7A5C9E");
  EXPECT_EQ(texto(mbr[1].as_object(), "color"), "#7a5c9e");
  EXPECT_EQ(texto(mbr[2].as_object(), "color"), "#5C77A8");
  const auto& cats = lista(doc, "categorias");
  const auto* casa = porNombre(cats, "name", "Casa");
  ASSERT_TRUE(casa);
  // The list is gathered from three places in this order: Luz from the Subcategorías sheet, Gas
  // from the movements and Agua from the budgets.
  EXPECT_EQ(json::serialize(casa->at("subcategorias")), R"(["Luz","Gas","Agua"])");
  const auto* sa = porNombre(cats, "name", "Sin asignar");
  ASSERT_TRUE(sa);
  // This category has a fixed id instead of a generated one, and is marked as special.
  EXPECT_EQ(texto(*sa, "id"), "sin-asignar");
  EXPECT_TRUE(modelo::flag(*sa, "especial"));
  // A category used by a movement is created, but "Otra", which appears only in the Subcategorías
  // sheet, is not.
  EXPECT_TRUE(porNombre(cats, "name", "Nueva"));
  EXPECT_FALSE(porNombre(cats, "name", "Otra"));
  const auto& ctas = lista(doc, "cuentas");
  const auto* banco = porNombre(ctas, "name", "Banco");
  EXPECT_EQ(modelo::num(*banco, "saldoDeclarado"), -500);
  // The workbook has no savings column here; the flag follows from the type "Caja de ahorro", and
  // the lock icon goes with it.
  EXPECT_TRUE(modelo::flag(*banco, "esAhorro"));
  EXPECT_EQ(texto(*banco, "icon"), "🔒");
  EXPECT_EQ(texto(*banco, "titular"), "Ana");
  // The declared balance also starts the account's history with one entry.
  EXPECT_EQ(lista(*banco, "saldosHistoricos").size(), 1u);
  const auto* visa = porNombre(ctas, "name", "Visa");
  EXPECT_EQ(modelo::num(*visa, "cierre"), 25);
  const auto& res = lista(*visa, "resumenes");
  // Three rows name Visa, but two share the due date 5 June and count as one statement. The row
  // for "Nadie" does not end up here.
  ASSERT_EQ(res.size(), 2u);
  // Paying 999.6 of 1000 counts as fully paid, so a gap of less than one unit is tolerated, while
  // 500 of 1000 is partial. It also shows that the first of the two June rows was kept, as the
  // later one has nothing paid.
  EXPECT_EQ(texto(res[0].as_object(), "estado"), "pagado");
  EXPECT_EQ(texto(res[1].as_object(), "estado"), "parcial");
  EXPECT_TRUE(texto(res[0].as_object(), "id").starts_with("res-"));
  const auto* efectivo = porNombre(ctas, "name", "Efectivo");
  // Only a movement mentions this account, so the import creates it with a default description.
  ASSERT_TRUE(efectivo);
  EXPECT_EQ(texto(*efectivo, "sub"), "Banco · cuenta");
  const auto& proy = lista(doc, "proyectos")[0].as_object();
  // The workbook holds just one total per project, so it becomes a single item called "Meta".
  EXPECT_EQ(json::serialize(proy.at("rubros")), R"([{"nombre":"Meta","monto":1000}])");
  // Derived from the state "Archivado".
  EXPECT_TRUE(modelo::flag(proy, "cerrado"));

  const auto& movs = lista(doc, "movimientos");
  ASSERT_EQ(movs.size(), 4u);
  const auto& m0 = movs[0].as_object();
  const auto& m1 = movs[1].as_object();
  // The frequency is read from text whatever its case: this row says "cada" and the next one
  // "Cada".
  EXPECT_EQ(m0.at("frecuenciaMeses").as_int64(), 3);
  // ARS is the base, so naming it in the row does not make this a foreign currency movement.
  EXPECT_TRUE(m0.at("monedaOrig").is_null());
  // The two monthly rows of one fixed item form one chain, named after the first.
  EXPECT_EQ(texto(m0, "cadenaId"), "cad-" + std::string(texto(m0, "id")));
  // The second row writes "LUZ" and "banco", so differences in case must not split a chain.
  EXPECT_EQ(texto(m1, "cadenaId"), texto(m0, "cadenaId"));
  const auto& libro = movs[2].as_object();
  EXPECT_EQ(texto(libro, "monedaOrig"), "USD");
  // The original amount is kept beside the converted one: 21 at a rate of 1000 gives the 21000 in
  // the amount column.
  EXPECT_EQ(modelo::num(libro, "montoOrig"), 21);
  // "No se repite" is a filled cell that still means no recurrence, so the movement gets no chain
  // either.
  EXPECT_FALSE(modelo::flag(libro, "recurrente"));
  EXPECT_TRUE(libro.at("cadenaId").is_null());
  const auto& ajuste = movs[3].as_object();
  // No column carries this flag; it is worked out from the row, whose concept is "Ajuste de saldo
  // declarado".
  EXPECT_TRUE(modelo::flag(ajuste, "ajusteSaldo"));
  // Budgets are keyed by month and then by category id, not by name, so the id created during this
  // import has to be looked up first.
  const auto& pres = doc.at("presupuestos").at("2026-06").at(texto(*casa, "id")).as_object();
  // The subcategory row for Agua comes before the category's own row in the sheet, and both must
  // land in one entry without overwriting each other.
  EXPECT_EQ(modelo::num(pres, "monto"), 30);
  EXPECT_EQ(modelo::num(pres.at("subs").at("Agua").as_object(), "monto"), 10);
  // Only June 2026 remains: the row with month "2026-6-1" and category "Nadie" adds no other
  // month.
  EXPECT_EQ(doc.at("presupuestos").as_object().size(), 1u);
  EXPECT_TRUE(modelo::flag(doc, "onboardingVisto"));
}

TEST(ImportarAplicar, ReemplazoSinHojaDeMiembrosLosDeja) {
  auto d = leer({{"Categorías", {{"Categoría"}, {"Casa"}}}});
  auto doc = json::parse(R"({"titulares":[{"id":"m1","nombre":"Yo"}]})").as_object();
  auto ctx = contexto();
  intercambio::aplicarImportExcel(doc, d, ctx);
  // Without a Miembros sheet the stored list is kept exactly, ids included, even in a replacement;
  // when the sheet is present, as in the test above, its rows take the list's place.
  EXPECT_EQ(json::serialize(doc.at("titulares")), R"([{"id":"m1","nombre":"Yo"}])");
  // Without currencies: one base from the first account's currency, or ARS.
  EXPECT_EQ(texto(lista(doc, "monedas")[0].as_object(), "codigo"), "ARS");
}

TEST(ImportarAplicar, ComplementarNoRepiteNiCambiaLoGuardado) {
  // The stored values differ from the workbook's wherever both have one, such as balance 700
  // against 99, so an overwrite would show.
  auto doc = json::parse(R"({
    "monedas":[{"id":"ars","codigo":"ARS","base":true,"cotizacionVsBase":1}],
    "titulares":[{"id":"m1","nombre":"Ana"}],
    "categorias":[{"id":"c1","name":"Casa","icon":"","subcategorias":["Luz"]}],
    "cuentas":[{"id":"b","type":"cuenta","name":"Banco","saldoDeclarado":700},
               {"id":"v","type":"tarjeta","name":"Visa","resumenes":[{"id":"r1","vencimiento":"2026-06-05","total":9}]}],
    "presupuestos":{"2026-06":{"c1":{"monto":50,"subs":{"Luz":{"monto":5}}}}},
    "movimientos":[{"id":"a","fecha":"2026-06-01","concepto":"Café Martínez","monto":1500.4,"cuenta":"Banco"},
                   {"id":"f","fecha":"2026-05-01","concepto":"Alquiler","monto":100,"cuenta":"Banco","tipo":"Gasto",
                    "recurrente":true,"frecuenciaMeses":1,"cadenaId":"cad-f"}]})").as_object();
  auto d = leer({{"Monedas", {{"Código", "¿Base?", "Cotización (en base)"}, {"ARS", "Sí", 1}, {"USD", "No", 1000}}},
                 {"Miembros", {{"Nombre"}, {"ana"}, {"Beto"}}},
                 {"Categorías", {{"Categoría", "Ícono"}, {"CASA", "🏠"}}},
                 {"Cuentas", {{"Nombre", "Tipo", "Saldo hoy"}, {"Banco", "Cuenta", 99}}},
                 {"Presupuestos", {{"Mes", "Categoría", "Subcategoría", "Monto"}, {"2026-06", "Casa", "", 1},
                                   {"2026-06", "Casa", "Luz", 2}, {"2026-06", "Casa", "Gas", 3}}},
                 {"Movimientos", {{"Fecha", "Tipo", "Concepto", "Monto", "Cuenta", "Frecuencia"},
                                  {"01/06/2026", "Gasto", "cafe martinez", 1499.6, "banco", ""},
                                  {"02/06/2026", "Gasto", "Pan", 10, "Banco", ""},
                                  {"02/06/2026", "Gasto", "Pan", 10, "Banco", ""},
                                  {"01/06/2026", "Gasto", "Alquiler", 100, "Banco", "Todos los meses"}}},
                 {"Resúmenes", {{"Tarjeta", "Vencimiento", "Total"}, {"Visa", "05/06/2026", 1}, {"Visa", "05/07/2026", 2}}}});
  auto ctx = contexto();
  // Of four rows, two are added and two skipped. "cafe martinez" matches the stored movement
  // despite accent and case, as 1500.4 and 1499.6 both round to 1500, and the second "Pan" repeats
  // the first within the workbook itself.
  EXPECT_EQ(intercambio::aplicarImportExcelMerge(doc, d, ctx), 2);
  // "ana" is recognised as the stored Ana, so only Beto is new.
  EXPECT_EQ(lista(doc, "titulares").size(), 2u);
  // The stored icon was empty, so the merge may fill it; "CASA" matches the stored category and
  // adds no second one.
  EXPECT_EQ(texto(lista(doc, "categorias")[0].as_object(), "icon"), "🏠");
  EXPECT_EQ(lista(doc, "categorias").size(), 1u);
  // A declared balance that is already stored wins over the workbook's 99.
  EXPECT_EQ(modelo::num(lista(doc, "cuentas")[0].as_object(), "saldoDeclarado"), 700);
  // The missing currency is appended after the stored base, which keeps its place.
  EXPECT_EQ(modelo::num(lista(doc, "monedas")[1].as_object(), "cotizacionVsBase"), 1000);
  const auto& movs = lista(doc, "movimientos");
  // Stored movements stay in front and new ones follow in sheet order: Pan at index 2 and Alquiler
  // at index 3.
  ASSERT_EQ(movs.size(), 4u);
  EXPECT_EQ(texto(movs[3].as_object(), "cadenaId"), "cad-f");  // joins the stored chain
  const auto& pres = doc.at("presupuestos").at("2026-06").at("c1").as_object();
  // The stored 50 is kept over the workbook's 1, and the same rule applies to each subcategory
  // below.
  EXPECT_EQ(modelo::num(pres, "monto"), 50);
  // Luz keeps 5 instead of taking 2, and only Gas is added. A new amount is stamped with the
  // context's clock, so the expected text is built from the same value.
  EXPECT_EQ(json::serialize(pres.at("subs")), R"({"Luz":{"monto":5},"Gas":{"monto":3,"definido":")" +
                                                   modelo::marcaDeTiempoISO(ctx.ahoraMs) + R"("}})");
  // The statement due 5 June is already stored and is not repeated; the one due in July is added.
  EXPECT_EQ(lista(lista(doc, "cuentas")[1].as_object(), "resumenes").size(), 2u);
}

TEST(ImportarAplicar, IdsUnicosAunqueElAzarRepita) {
  intercambio::ContextoImport ctx = contexto();
  // A known seed lets the same draws be forced a second time further down.
  ctx.azar.seed(1);
  std::unordered_set<std::string> usados;
  const std::string primero = intercambio::nidImport("mov", ctx, usados);
  // prefix "-" ms36 "-" five base-36 characters
  EXPECT_TRUE(primero.starts_with("mov-")) << primero;
  // Counted from the last dash, because the part with the milliseconds stands between the prefix
  // and the random characters.
  EXPECT_EQ(primero.size() - primero.rfind('-') - 1, 5u) << primero;
  ctx.azar.seed(1);  // the same draws again: the id must be redrawn
  const std::string segundo = intercambio::nidImport("mov", ctx, usados);
  // The context's clock does not move, so both ids share the time part and only the random
  // characters can tell them apart. The set of used ids is what reveals the clash.
  EXPECT_NE(primero, segundo);
  // Each id handed out is recorded in the set by the call itself, which is why callers must pass
  // the same set throughout one import.
  EXPECT_EQ(usados.size(), 2u);
  // A clash is solved by drawing again and not by adding a suffix, so the length stays the same.
  EXPECT_EQ(primero.size(), segundo.size());
}

}  // namespace
}  // namespace cofrelia::pruebas
