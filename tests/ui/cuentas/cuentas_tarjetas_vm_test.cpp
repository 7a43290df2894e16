// The accounts and cards views through the API table, as the page calls
// them: one card's statement worded alike in the list, the detail, the month
// tile and the cards view; due dates; the share of the fixed income; amounts
// in dollars; the classification editor's limit and its learned rules; the
// statement form round trip of a foreign total.
#include <gtest/gtest.h>

#include <cmath>

#include "app/model/documento.h"
#include "ui/api_entorno.h"

namespace cofrelia::pruebas {
namespace {

// Drives the API by method name against a small household loaded as JSON and compares the Spanish
// text, colour names and numbers it answers. A test first loads state with hogar or cargar, then
// reads views through the short helpers, which return each answer as an object of its own. The
// expected day counts only hold if the environment's clock stands at 10 April 2026, so dates in
// the data are chosen around that day. Tests that change state also look at the stored data, the
// notices shown and the saves, as the answer alone would not prove the change was kept.
class CuentasTarjetas : public EntornoApi {
 protected:
  // A household with one card "Visa" (statements and extra members given).
  void hogar(const std::string& resumenes, const std::string& movimientos = "[]", const std::string& extra = "") {
    // Builds the members of an object without its outer braces. resumenes and movimientos must be
    // complete JSON arrays, while extra is appended raw after them and so has to begin with a
    // comma. The order of accounts matters: the card is third, and a test further down reads it at
    // index 2. Efectivo has no declared balance on purpose, which is what brings out its
    // estimated-balance notice.
    cargar(R"("cuentas":[{"id":"gal","type":"cuenta","name":"Galicia","saldoDeclarado":100000},)"
           R"({"id":"efe","type":"cuenta","name":"Efectivo"},)"
           R"({"id":"t1","type":"tarjeta","name":"Visa","cierre":20,"venc":5,"resumenes":)" +
           resumenes + R"(}],"movimientos":)" + movimientos + extra);
  }
  json::object lista() { return llamar("vistaCuentas").as_object(); }
  // The result points into v, so v must outlive it. Passing lista() directly is fine while the
  // whole read stays in one expression; to keep the row longer, store the view in a variable
  // first.
  const json::object& filaCuenta(const json::object& v, std::string_view nombre) {
    for (const auto& g : v.at("grupos").as_array())
      for (const auto& f : g.at("items").as_array())
        if (f.at("nombre").as_string() == nombre) return f.as_object();
    // This records a failure but does not stop the test. The static empty object gives the
    // reference something valid to point at, and the caller's next at() on it then throws.
    ADD_FAILURE() << "sin fila " << nombre;
    static json::object vacia;
    return vacia;
  }
  json::object detalle(std::string_view id = "t1") { return llamar("detalleCuenta", {{"id", id}}).as_object(); }
  json::object tarjetas() { return llamar("vistaTarjetas").as_object(); }
  json::object tile() { return llamar("vistaTarjetasMes").as_object(); }
  static std::string s(const json::value& v) { return std::string(v.as_string()); }
  // An unknown id yields "?", which matches no expected text, so the comparison fails with a
  // readable value instead of an exception. A missing campo in a figure that does exist still
  // throws.
  static std::string cifra(const json::object& v, std::string_view id, std::string_view campo) {
    for (const auto& c : v.at("cifras").as_array())
      if (c.at("id").as_string() == id) return s(c.at(campo));
    return "?";
  }
};

// Writes one statement as JSON. std::to_string gives six decimals, so 500000 becomes
// 500000.000000, still a valid number. extra goes in just before the closing brace and must start
// with its own comma. Nothing is escaped, so the texts cannot hold quotes.
std::string resumen(std::string_view id, std::string_view cierre, std::string_view venc, double total, double pagado,
                    std::string extra = "") {
  return R"({"id":")" + std::string(id) + R"(","cierre":")" + std::string(cierre) + R"(","vencimiento":")" +
         std::string(venc) + R"(","total":)" + std::to_string(total) + R"(,"pagado":)" + std::to_string(pagado) +
         extra + "}";
}

TEST_F(CuentasTarjetas, UnResumenDe500MilConPagoDe200MilDice300MilEnTodasPartes) {
  // What remains is 500.000 − 200.000 = 300.000, and the part paid is 200.000 ÷ 500.000 = 40%. The
  // due date, 12 April, is two days ahead of the test's today.
  hogar("[" + resumen("r1", "2026-03-28", "2026-04-12", 500000, 200000, R"(,"minimo":25000)") + "]");
  EXPECT_EQ(s(filaCuenta(lista(), "Visa").at("estado").at("texto")), "a pagar $300.000");
  auto d = detalle();
  EXPECT_EQ(s(d.at("resumen").at("monto")), "$300.000");
  EXPECT_EQ(s(d.at("resumen").at("chip")), "pago parcial · ya pagaste $200.000");
  EXPECT_EQ(s(d.at("resumen").at("resId")), "r1");  // "Editar" opens this one by id
  // Taken by value because tile() returns a temporary; a reference into it would dangle after this
  // line.
  auto t = tile().at("filas").as_array()[0].as_object();
  EXPECT_EQ(s(t.at("monto")), "$300.000");
  EXPECT_EQ(s(t.at("sub")), "Falta pagar · mín $25.000 · 40% pagado");
  EXPECT_EQ(t.at("pct").as_double(), 40);
  auto v = tarjetas();
  EXPECT_EQ(cifra(v, "a-pagar", "valor"), "$300.000");
  EXPECT_EQ(s(v.at("tarjetas").as_array()[0].at("monto")), "$300.000");
  EXPECT_EQ(s(v.at("tarjetas").as_array()[0].at("nota")), "falta pagar · vence en 2d");
}

// The cases step across today, 10 April: three days late, one day late, due today and due
// tomorrow. The list turns red and adds its warning sign only once the date has passed, while the
// cards view already warns on the day itself. The singular "1 día" is checked on both sides of
// today.
TEST_F(CuentasTarjetas, ElVencimientoSeDiceSegunLosDiasQueFaltan) {
  struct Caso {
    const char* nombre;
    const char* venc;
    const char* lista;
    const char* tono;
    const char* cifra;
    const char* fila;
  } casos[] = {
      {"vencido ayer, en singular", "2026-04-09", "⚠ a pagar $100.000", "rojo", "1 resumen · ⚠ venció hace 1 día",
       "a pagar · ⚠ vencido hace 1d"},
      {"vencido hace tres días", "2026-04-07", "⚠ a pagar $100.000", "rojo", "1 resumen · ⚠ venció hace 3 días",
       "a pagar · ⚠ vencido hace 3d"},
      {"vence hoy", "2026-04-10", "a pagar $100.000", "ambar", "1 resumen · ⚠ vence HOY", "a pagar · ⚠ vence HOY"},
      {"vence mañana", "2026-04-11", "a pagar $100.000", "ambar", "1 resumen · vence en 1 día", "a pagar · vence en 1d"},
  };
  // Each pass loads the household again with one unpaid statement, so only the due date differs
  // between cases. The case name is printed on failure, since the line number is the same for all
  // of them.
  for (const Caso& c : casos) {
    hogar("[" + resumen("r1", "2026-03-28", c.venc, 100000, 0) + "]");
    auto l = lista();
    // e refers into l, which is why the list is held in a variable here rather than read from a
    // temporary.
    const auto& e = filaCuenta(l, "Visa").at("estado");
    EXPECT_EQ(s(e.at("texto")), c.lista) << c.nombre;
    EXPECT_EQ(s(e.at("tono")), c.tono) << c.nombre;
    auto v = tarjetas();
    EXPECT_EQ(cifra(v, "a-pagar", "abajo"), c.cifra) << c.nombre;
    EXPECT_EQ(s(v.at("tarjetas").as_array()[0].at("nota")), c.fila) << c.nombre;
  }
}

// The share is the statement total over the recurring income of 1.000.000, so 250.000 gives 25%.
// The cases fix 20% as still green, 25% as amber and 36% as red.
TEST_F(CuentasTarjetas, ParteDelIngresoFijoQueSeLlevanLasTarjetas) {
  const std::string sueldo = R"([{"id":"s","tipo":"Ingreso","concepto":"Sueldo","monto":1000000,"fecha":"2026-04-01",)"
                             R"("mes":"2026-04","cuenta":"Galicia","estado":"Pagado","recurrente":true,"cadenaId":"c"}])";
  struct Caso {
    const char* nombre;
    double total;
    const char* valor;
    const char* tono;
  } casos[] = {
      {"un cuarto es ámbar", 250000, "25%", "ambar"},
      {"un quinto todavía es verde", 200000, "20%", "verde"},
      {"más de 35 es rojo", 360000, "36%", "rojo"},
  };
  for (const Caso& c : casos) {
    // The statement is loaded as fully paid, yet it still counts: the share is taken from the
    // total, not from what is left to pay.
    hogar("[" + resumen("r1", "2026-04-01", "2026-04-20", c.total, c.total) + "]", sueldo);
    auto v = tarjetas();
    EXPECT_EQ(cifra(v, "ingreso-fijo", "valor"), c.valor) << c.nombre;
    EXPECT_EQ(cifra(v, "ingreso-fijo", "tono"), c.tono) << c.nombre;
  }
  // With no income there is nothing to divide by, so the figure must show a dash and a hint
  // instead of a percentage.
  hogar("[]");
  auto v = tarjetas();
  EXPECT_EQ(cifra(v, "ingreso-fijo", "valor"), "—");
  EXPECT_EQ(cifra(v, "ingreso-fijo", "abajo"), "cargá tus ingresos fijos para verlo");
}

TEST_F(CuentasTarjetas, UnConsumoEnDolaresCuentaUnaSolaVezEnSuMoneda) {
  // The dollar purchase carries both a peso amount, 19.990, and its original 19,99 dollars. Only
  // one may be counted: the peso sum must stay at 50.000, not 69.990, with the dollars given
  // beside it.
  hogar("[]",
        R"([{"id":"a","tipo":"Gasto","concepto":"Steam","monto":19990,"monedaOrig":"USD","montoOrig":19.99,)"
        R"("fecha":"2026-04-03","mes":"2026-04","cuenta":"Visa","estado":"Pendiente"},)"
        R"({"id":"b","tipo":"Gasto","concepto":"Súper","monto":50000,"fecha":"2026-04-04","mes":"2026-04",)"
        R"("cuenta":"Visa","estado":"Pendiente"}])");
  auto d = detalle();
  EXPECT_EQ(s(d.at("sinFacturar").at("monto")), "$50.000");
  // The count covers both purchases although the peso amount above it comes from just one of them.
  EXPECT_EQ(s(d.at("sinFacturar").at("linea")), "2 consumos pendientes · + USD 19,99");
  const auto& movs = d.at("movimientos").at("filas").as_array();
  ASSERT_EQ(movs.size(), 2u);
  EXPECT_EQ(s(movs[0].at("monto")), "USD 19,99");
  EXPECT_EQ(s(d.at("movimientos").at("titulo")), "Movimientos del mes · 2");
  auto t = tile().at("filas").as_array()[0].as_object();
  EXPECT_EQ(s(t.at("monto")), "$50.000");
  EXPECT_EQ(s(t.at("abajo")), "+ USD 19,99");
  auto v = tarjetas();
  EXPECT_EQ(cifra(v, "sin-facturar", "valor"), "$50.000");
  EXPECT_EQ(cifra(v, "sin-facturar", "abajo"), "+ USD 19,99");
  EXPECT_EQ(s(v.at("tarjetas").as_array()[0].at("monto")), "$50.000 + USD 19,99");
  EXPECT_TRUE(v.at("avisoCotizacion").is_null());
}

TEST_F(CuentasTarjetas, UnaDeudaSoloEnDolaresSeMuestraYSinCotizacionSeAvisa) {
  // The peso total is 0 and the whole debt is 50 euros, so a view that looked at pesos alone would
  // take the card as settled. The currency list passed as extra gives EUR no rate, which is what
  // calls up the notice.
  hogar("[" + resumen("r1", "2026-03-28", "2026-04-20", 0, 0, R"(,"totalExt":50,"monedaExt":"EUR")") + "]", "[]",
        R"(,"monedas":[{"id":"ars","codigo":"ARS","base":true},{"id":"eur","codigo":"EUR"}])");
  EXPECT_EQ(s(filaCuenta(lista(), "Visa").at("estado").at("texto")), "a pagar EUR 50,00");
  auto v = tarjetas();
  EXPECT_EQ(cifra(v, "a-pagar", "valor"), "EUR 50,00");
  EXPECT_EQ(s(v.at("tarjetas").as_array()[0].at("monto")), "EUR 50,00");
  ASSERT_TRUE(v.at("avisoCotizacion").is_object());
  EXPECT_EQ(s(v.at("avisoCotizacion").at("montos")), "EUR 50,00");
  EXPECT_EQ(s(tile().at("filas").as_array()[0].at("monto")), "EUR 50,00");
  // The detail keeps the foreign amount in a field of its own, with the leading plus even when
  // there are no pesos to add it to.
  EXPECT_EQ(s(detalle().at("resumen").at("ext")), "+ EUR 50,00");
}

TEST_F(CuentasTarjetas, LaListaAgrupaAvisaYCuentaEnPlural) {
  // Both statements are paid in full, 10 of 10, so the card is up to date while the detail still
  // has two statements to count.
  hogar("[" + resumen("r1", "2026-03-01", "2026-03-15", 10, 10) + "," + resumen("r2", "2026-03-28", "2026-04-20", 10, 10) +
        "]");
  auto v = lista();
  EXPECT_EQ(s(v.at("subtitulo")), "2 cuentas · 1 tarjeta");
  // Two accounts plus one card.
  EXPECT_EQ(v.at("badge").as_int64(), 3);
  const auto& g = v.at("grupos").as_array();
  EXPECT_EQ(s(g[0].at("titulo")), "Cuentas · 2");
  EXPECT_EQ(s(g[1].at("titulo")), "Tarjetas · 1");
  EXPECT_EQ(s(filaCuenta(v, "Visa").at("estado").at("texto")), "al día");
  EXPECT_TRUE(filaCuenta(v, "Galicia").at("aviso").is_null());
  EXPECT_EQ(s(filaCuenta(v, "Efectivo").at("aviso")), "⚠ saldo estimado — tocá para declararlo");
  ASSERT_TRUE(v.at("banner").is_array());
  EXPECT_EQ(s(detalle().at("resumenes").at("titulo")), "2 resúmenes");
  // The prompt to load a statement appears here even though two exist, because neither has
  // anything left to pay.
  EXPECT_EQ(s(detalle().at("resumen").at("vacio")), "Cargá (o importá) tu resumen para ver cuánto y cuándo tenés que pagar.");
  // Without installments every column is the 2-unit stub and nothing is NaN.
  auto t = tarjetas();
  const std::string texto = json::serialize(t);
  EXPECT_EQ(texto.find("NaN"), std::string::npos);
  EXPECT_EQ(texto.find("Infinity"), std::string::npos);
  for (const auto& c : t.at("grafico").at("columnas").as_array()) EXPECT_EQ(c.at("alto").as_double(), 2);
  EXPECT_EQ(cifra(t, "cuotas-futuro", "abajo"), "sin compras en cuotas");
}

TEST_F(CuentasTarjetas, ElGraficoDeCuotasMideCadaMesContraElMayor) {
  // TV is 600.000 ÷ 3 = 200.000 a month from April to June, and Bici 100.000 ÷ 2 = 50.000 in April
  // and May. The months therefore add up to 250.000, 250.000 and 200.000, and July has nothing and
  // falls to the 2-unit stub. Both are bought on Efectivo, so the chart does not depend on the
  // purchase being on a card.
  hogar("[]",
        R"([{"id":"tv","tipo":"Gasto","concepto":"TV","monto":600000,"fecha":"2026-04-02","mes":"2026-04","cuenta":"Efectivo",)"
        R"("estado":"Pendiente","cuotas":3},{"id":"bici","tipo":"Gasto","concepto":"Bici","monto":100000,)"
        R"("fecha":"2026-04-02","mes":"2026-04","cuenta":"Efectivo","estado":"Pendiente","cuotas":2}])");
  auto v = tarjetas();
  const auto& c = v.at("grafico").at("columnas").as_array();
  ASSERT_EQ(c.size(), 6u);
  EXPECT_EQ(c[0].at("alto").as_double(), 64);  // 250.000, the largest
  EXPECT_EQ(c[2].at("alto").as_double(), 51);  // 200.000 ÷ 250.000 × 64 = 51,2
  EXPECT_EQ(c[3].at("alto").as_double(), 2);
  EXPECT_EQ(s(c[0].at("monto")), "$250.000");
  EXPECT_EQ(s(c[0].at("mes")), "Abr");
  EXPECT_EQ(s(c[0].at("hover")), "TV · 1/3 — $200.000\nBici · 1/2 — $50.000");
  // All installments from April on: 600.000 + 100.000.
  EXPECT_EQ(cifra(v, "cuotas-futuro", "valor"), "$700.000");
  EXPECT_EQ(cifra(v, "cuotas-futuro", "abajo"), "última cuota: junio 2026");
}

TEST_F(CuentasTarjetas, ElEditorMuestraHasta80ConsumosYLoDice) {
  // 80 fills the limit exactly and 81 goes one over. The title and the row count must be the same
  // in both, so the limit is stated even when nothing is cut off.
  for (int n : {80, 81}) {
    // Days run from 1 to 28 and start over, with a zero put before days 1 to 9 to keep the date
    // format. The last purchase loaded falls on the 24th or 25th, so finding 28/3 in the first row
    // proves a sort by date, not a reversed loading order.
    std::string movs = "[";
    for (int i = 0; i < n; ++i)
      movs += std::string(i ? "," : "") + R"({"id":"m)" + std::to_string(i) + R"(","tipo":"Gasto","concepto":"C)" +
              std::to_string(i) + R"(","monto":100,"fecha":"2026-03-)" + (i % 28 < 9 ? "0" : "") +
              std::to_string(i % 28 + 1) + R"(","mes":"2026-03","cuenta":"Visa","estado":"Pagado"})";
    hogar("[]", movs + "]");
    auto v = llamar("vistaConsumosEditor", {{"id", "t1"}}).as_object();
    EXPECT_EQ(s(v.at("titulo")), "Clasificar consumos · 80 (últimos 80)") << n;
    EXPECT_EQ(v.at("filas").as_array().size(), 80u) << n;
    EXPECT_EQ(s(v.at("filas").as_array()[0].at("fecha")), "28/3") << n;  // newest first
  }
  hogar("[]");
  EXPECT_EQ(s(llamar("vistaConsumosEditor", {{"id", "t1"}}).at("vacio")), "Esta tarjeta no tiene consumos cargados todavía.");
}

TEST_F(CuentasTarjetas, ClasificarGuardaLaCategoriaYAprendeSinPisarTipoNiBien) {
  // The learned rule spells the concept in different case from the movement, so the test also
  // depends on the two being matched regardless of case.
  hogar("[]",
        R"([{"id":"a","tipo":"Gasto","concepto":"AUTOPISTAS DEL SOL 123","monto":4000,"fecha":"2026-04-03",)"
        R"("mes":"2026-04","cuenta":"Visa","estado":"Pendiente","cuotas":3,"categoria":"Sin asignar"},)"
        R"({"id":"b","tipo":"Gasto","concepto":"Kiosco","monto":900,"fecha":"2026-04-04","mes":"2026-04",)"
        R"("cuenta":"Visa","estado":"Pendiente"}])",
        R"(,"categorias":[{"id":"tr","name":"Transporte","subcategorias":["Peajes"]}],)"
        R"("reglasAprendidas":[{"concepto":"Autopistas del sol 123","tipo":"cargo","categoria":"Otros",)"
        R"("subcategoria":"","activo":"Auto","usos":2}])");
  auto e = llamar("vistaConsumosEditor", {{"id", "t1"}}).as_object();
  // Row 1 is the toll: the editor lists newest first, and Kiosco is a day later. Its amount is one
  // installment, 4.000 ÷ 3 = 1.333 after rounding, and the stored "Sin asignar" comes back as an
  // empty category.
  const auto& fila = e.at("filas").as_array()[1].as_object();
  EXPECT_EQ(s(fila.at("detalle")), " (3 cuotas · compra $4.000)");
  EXPECT_EQ(s(fila.at("monto")), "$1.333");
  EXPECT_EQ(s(fila.at("categoria")), "");

  // The text is typed in lower case, but the notice and the stored movement take the spelling of
  // the household's category list.
  EXPECT_TRUE(llamar("clasificarConsumo", {{"id", "a"}, {"texto", "transporte › peajes"}}).at("ok").as_bool());
  EXPECT_EQ(dialogos.avisos.back(), "✓ AUTOPISTAS DEL SOL 123: Transporte › Peajes");
  EXPECT_EQ(modelo::texto(mov(0), "categoria"), "Transporte");
  EXPECT_EQ(modelo::texto(mov(0), "subcategoria"), "Peajes");
  const auto& reglas = modelo::lista(app.datos(), "reglasAprendidas");
  // The existing rule is updated, not duplicated: usos goes from 2 to 3 and the category is
  // replaced, while tipo and activo keep what they had.
  ASSERT_EQ(reglas.size(), 1u);
  EXPECT_EQ(modelo::texto(reglas[0].as_object(), "tipo"), "cargo");
  EXPECT_EQ(modelo::texto(reglas[0].as_object(), "activo"), "Auto");
  EXPECT_EQ(modelo::texto(reglas[0].as_object(), "categoria"), "Transporte");
  EXPECT_EQ(reglas[0].at("usos").to_number<int>(), 3);
  EXPECT_FALSE(host.guardados.empty());

  // Empty text is accepted and means unassigned. Kiosco had no rule, so a second one is added,
  // with tipo "compra".
  llamar("clasificarConsumo", {{"id", "b"}, {"texto", ""}});
  EXPECT_EQ(dialogos.avisos.back(), "✓ Kiosco: Sin asignar");
  ASSERT_EQ(modelo::lista(app.datos(), "reglasAprendidas").size(), 2u);
  EXPECT_EQ(modelo::texto(modelo::lista(app.datos(), "reglasAprendidas")[1].as_object(), "tipo"), "compra");

  llamar("asignarBienConsumo", {{"id", "b"}, {"activo", "Depto"}});
  EXPECT_EQ(dialogos.avisos.back(), "✓ Asignado al bien \"Depto\"");
  llamar("asignarBienConsumo", {{"id", "b"}, {"activo", ""}});
  EXPECT_EQ(dialogos.avisos.back(), "✓ Bien quitado");
  // An id that matches no movement is a normal answer with ok false and a notice. An id of the
  // wrong type makes the call itself fail, so the next check uses api.llamar and reads that
  // result's own ok.
  EXPECT_FALSE(llamar("clasificarConsumo", {{"id", "nada"}, {"texto", "x"}}).at("ok").as_bool());
  EXPECT_EQ(dialogos.avisos.back(), "⚠ Ese movimiento ya no existe");
  EXPECT_FALSE(api.llamar("clasificarConsumo", {{"id", 5}}).ok);
}

TEST_F(CuentasTarjetas, EditarUnResumenConTotalExtranjeroLoMuestraYGuardaIgual) {
  hogar("[" + resumen("r1", "2026-03-28", "2026-04-20", 0, 0, R"(,"totalExt":123.45)") + "]");
  // The form gives the amount as text with a decimal comma and shows a zero peso total as an empty
  // field. Those same texts are sent back below, so saving must be able to read what opening
  // wrote.
  auto f = llamar("abrirResumenForm", {{"tarjetaId", "t1"}, {"resId", "r1"}}).as_object();
  const auto& val = f.at("valores").as_object();
  EXPECT_EQ(s(val.at("totalExt")), "123,45");
  EXPECT_EQ(s(val.at("total")), "");
  auto r = llamar("guardarResumen", {{"tarjetaId", "t1"}, {"resId", "r1"}, {"total", ""}, {"totalExt", val.at("totalExt")},
                                     {"minimo", ""}, {"cierre", val.at("cierre")}, {"vencimiento", val.at("vencimiento")}});
  EXPECT_TRUE(r.at("ok").as_bool()) << json::serialize(r);
  // Index 2 is Visa, by the order in hogar. A single statement left means that passing resId
  // replaced r1 instead of adding another.
  const auto& res = modelo::lista(modelo::lista(app.datos(), "cuentas")[2].as_object(), "resumenes");
  ASSERT_EQ(res.size(), 1u);
  EXPECT_DOUBLE_EQ(res[0].at("totalExt").to_number<double>(), 123.45);
}

TEST_F(CuentasTarjetas, UnaCuentaEnDolaresMuestraSuSimboloYSusCentavos) {
  // The dollar balance shows two decimals and the peso one none. The minus sign goes before the
  // currency symbol, and esAhorro adds the padlock.
  cargar(R"("cuentas":[{"id":"usd","type":"cuenta","name":"Dólares","moneda":"USD","saldoDeclarado":1234.56},)"
         R"({"id":"rojo","type":"cuenta","name":"Descubierto","saldoDeclarado":-250000,"esAhorro":true}])");
  auto v = lista();
  EXPECT_EQ(s(filaCuenta(v, "Dólares").at("saldo")), "u$d 1.234,56");
  EXPECT_EQ(s(filaCuenta(v, "Descubierto").at("saldo")), "-$250.000 🔒");
  EXPECT_TRUE(filaCuenta(v, "Descubierto").at("negativo").as_bool());
  EXPECT_EQ(s(detalle("usd").at("saldo").at("valor")), "u$d 1.234,56");
  EXPECT_TRUE(detalle("rojo").at("saldo").at("negativo").as_bool());
}

TEST_F(CuentasTarjetas, ElDetalleDelBienListaSusMovimientosDelMes) {
  cargar(R"("activos":[{"id":"a1","name":"Depto","tipo":"Propiedad"}],"movimientos":[)"
         R"({"id":"i","tipo":"Ingreso","concepto":"Alquiler","monto":200000,"activo":"Depto","fecha":"2026-04-01",)"
         R"("mes":"2026-04","cuenta":"Galicia","estado":"Pagado"},)"
         R"({"id":"g","tipo":"Gasto","concepto":"Expensas","monto":50000,"activo":"Depto","fecha":"2026-04-02",)"
         R"("mes":"2026-04","cuenta":"Galicia","estado":"Pagado"},)"
         R"({"id":"x","tipo":"Gasto","concepto":"Otro mes","monto":1,"activo":"Depto","fecha":"2026-03-02",)"
         R"("mes":"2026-03","cuenta":"Galicia","estado":"Pagado"}])");
  // The call names no asset, yet the detail comes filled with the only one loaded. The March
  // expense is left out, hence 2 in the title. Income carries a plus sign and the expense has no
  // sign.
  auto m = llamar("vistaActivos").at("detalle").at("movimientos").as_object();
  EXPECT_EQ(s(m.at("titulo")), "Movimientos del mes · 2");
  EXPECT_EQ(s(m.at("filas").as_array()[0].at("monto")), "+$200.000");
  EXPECT_EQ(s(m.at("filas").as_array()[1].at("monto")), "$50.000");
}

TEST_F(CuentasTarjetas, SinTarjetasLaVistaInvitaYElMesNoMuestraElBloque) {
  cargar(R"("cuentas":[{"id":"gal","type":"cuenta","name":"Galicia","saldoDeclarado":100000}])");
  auto v = tarjetas();
  EXPECT_EQ(s(v.at("vacio").at("texto")), "Todavía no cargaste ninguna tarjeta de crédito.");
  // The answer is null rather than an object, so it is called directly: the tile() helper would
  // throw on as_object().
  EXPECT_TRUE(llamar("vistaTarjetasMes").is_null());
  EXPECT_TRUE(lista().at("banner").is_null());
  EXPECT_FALSE(api.llamar("detalleCuenta", {{"id", "nada"}}).ok);
  auto d = detalle("gal");
  EXPECT_EQ(s(d.at("saldo").at("valor")), "$100.000");
  // For a plain account the statement key is absent altogether, whereas movimientos is present and
  // null when there are none; the page has to tell these two forms apart.
  EXPECT_FALSE(d.contains("resumen"));
  EXPECT_TRUE(d.at("movimientos").is_null());
}

}  // namespace
}  // namespace cofrelia::pruebas
