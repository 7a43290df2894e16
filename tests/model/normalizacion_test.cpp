// The money rule over the whole document, the statement state rule, and the
// text the document is written as.
#include <gtest/gtest.h>

#include "app/model/documento.h"
#include "app/model/normalizacion.h"
#include "app/model/saldo_resumen.h"
#include "app/model/serializacion.h"

using namespace cofrelia::modelo;
namespace json = boost::json;

namespace {

// The text must be valid JSON with an object at its root: parse and as_object both throw
// otherwise, so a typo in a case ends the test instead of comparing wrong data.
json::object doc(std::string_view texto) { return json::parse(texto).as_object(); }

// The value at a path of keys and indexes.
const json::value& en(const json::object& o, std::initializer_list<json::string_view> ruta) {
  // v is null until the first step is taken, so ruta needs at least one step.
  const json::value* v = nullptr;
  const json::object* actual = &o;
  const json::array* lista = nullptr;
  for (auto paso : ruta) {
    // After a step lands on an array, the next step is read as an index; after an object, as a
    // key. For {"movimientos", "0", "monto"}, the key gives the array, "0" becomes index 0, and
    // "monto" is looked up in that object. A missing key or index throws.
    if (lista) {
      v = &lista->at(std::stoul(std::string(paso)));
    } else {
      v = &actual->at(paso);
    }
    // At most one of the two pointers is set after a step. On a number, text or null both are
    // null, so a plain value may only be the last step of a path.
    lista = v->is_array() ? &v->get_array() : nullptr;
    actual = v->is_object() ? &v->get_object() : nullptr;
  }
  return *v;
}

// One row of the table. ruta does not own its steps: they live in an array tied to the Caso being
// initialised, so rows belong in a local table such as casos, not in a copy that outlives it.
// Since esperado is JSON text, an expected string carries its own quotes, as in "pagado".
struct Caso {
  const char* nombre;
  const char* documento;
  std::initializer_list<json::string_view> ruta;
  const char* esperado;  // the value as JSON text
};

}  // namespace

// Each row holds the smallest document that shows one rule, so a failure points at one field.
// Halves go up, towards positive infinity: 1500.5 gives 1501, but -2.5 gives -2 and not -3. For
// two decimals, 2.675 must give 2.68 although the nearest double lies slightly below it.
TEST(NormalizarMontosApp, CadaCampoConSuRegla) {
  // Absent and null are separate cases. A null monto becomes 0, while a null montoOrig,
  // cuotaMensual or saldoDeclarado stays null. Text is tried as a plain number first, so "1500.5"
  // gives 1501 and "12.5" gives 13; only then does the local form apply, where "1.500,50" also
  // gives 1501. Balances take their decimals from the account's currency: whole in the base one,
  // two decimals in another, with ARS as the base when there is no catalogue.
  const Caso casos[] = {
      {"monto entero, mitad arriba", R"({"movimientos":[{"monto":1500.5}]})", {"movimientos", "0", "monto"}, "1501"},
      {"monto ausente es 0", R"({"movimientos":[{"tipo":"Gasto"}]})", {"movimientos", "0", "monto"}, "0"},
      {"monto texto numérico", R"({"movimientos":[{"monto":"1500"}]})", {"movimientos", "0", "monto"}, "1500"},
      {"monto ilegible es 0", R"({"movimientos":[{"monto":"mil"}]})", {"movimientos", "0", "monto"}, "0"},
      // Older files and hand edits wrote amounts as the forms show them.
      {"monto texto local", R"({"movimientos":[{"monto":"1.500,50"}]})", {"movimientos", "0", "monto"}, "1501"},
      {"monto texto con símbolo", R"({"movimientos":[{"monto":"$ 2.000"}]})", {"movimientos", "0", "monto"}, "2000"},
      {"monto texto plano primero", R"({"movimientos":[{"monto":"1500.5"}]})", {"movimientos", "0", "monto"}, "1501"},
      {"saldo texto local negativo", R"({"cuentas":[{"saldoDeclarado":"-1.234,4"}]})",
       {"cuentas", "0", "saldoDeclarado"}, "-1234"},
      {"total de resumen en texto", R"({"cuentas":[{"resumenes":[{"total":"12.000,50"}]}]})",
       {"cuentas", "0", "resumenes", "0", "total"}, "12001"},
      // A text that reads as a plain number is that number, as files rely on.
      {"texto plano con punto", R"({"cuentas":[{"resumenes":[{"total":"12.5"}]}]})",
       {"cuentas", "0", "resumenes", "0", "total"}, "13"},
      {"monto null es 0", R"({"movimientos":[{"monto":null}]})", {"movimientos", "0", "monto"}, "0"},
      {"montoOrig dos decimales", R"({"movimientos":[{"monto":1,"montoOrig":19.999}]})",
       {"movimientos", "0", "montoOrig"}, "20"},
      {"montoOrig 2.675", R"({"movimientos":[{"monto":1,"montoOrig":2.675}]})", {"movimientos", "0", "montoOrig"},
       "2.68"},
      {"montoOrig null queda", R"({"movimientos":[{"monto":1,"montoOrig":null}]})",
       {"movimientos", "0", "montoOrig"}, "null"},
      {"tc conserva seis decimales", R"({"movimientos":[{"monto":1,"tc":0.000833}]})", {"movimientos", "0", "tc"},
       "0.000833"},
      {"tc redondeado a seis", R"({"movimientos":[{"monto":1,"tc":1200.1234567}]})", {"movimientos", "0", "tc"},
       "1200.123457"},
      {"tc 0 queda", R"({"movimientos":[{"monto":1,"tc":0}]})", {"movimientos", "0", "tc"}, "0"},
      {"saldo base negativo -2.5", R"({"cuentas":[{"saldoDeclarado":-2.5}]})", {"cuentas", "0", "saldoDeclarado"},
       "-2"},
      {"saldo en moneda base explícita", R"({"monedas":[{"codigo":"ARS","base":true}],
        "cuentas":[{"moneda":"ARS","saldoDeclarado":10.5}]})",
       {"cuentas", "0", "saldoDeclarado"}, "11"},
      {"saldo extranjero dos decimales", R"({"monedas":[{"codigo":"ARS","base":true},{"codigo":"USD"}],
        "cuentas":[{"moneda":"USD","saldoDeclarado":10.005}]})",
       {"cuentas", "0", "saldoDeclarado"}, "10.01"},
      {"sin catálogo la base es ARS", R"({"cuentas":[{"moneda":"ARS","saldoDeclarado":10.4}]})",
       {"cuentas", "0", "saldoDeclarado"}, "10"},
      {"historial sigue a la cuenta", R"({"cuentas":[{"moneda":"USD","saldosHistoricos":[{"monto":3.333}]}]})",
       {"cuentas", "0", "saldosHistoricos", "0", "monto"}, "3.33"},
      {"saldo null queda", R"({"cuentas":[{"saldoDeclarado":null}]})", {"cuentas", "0", "saldoDeclarado"}, "null"},
      {"resumen pagado entero", R"({"cuentas":[{"resumenes":[{"total":1000,"pagado":999.6}]}]})",
       {"cuentas", "0", "resumenes", "0", "pagado"}, "1000"},
      {"resumen casi pagado es pagado", R"({"cuentas":[{"resumenes":[{"total":1000,"pagado":999.6}]}]})",
       {"cuentas", "0", "resumenes", "0", "estado"}, R"("pagado")"},
      {"resumen sin totalExt", R"({"cuentas":[{"resumenes":[{"total":5}]}]})",
       {"cuentas", "0", "resumenes", "0", "totalExt"}, "0"},
      {"resumen sin pagadoExt", R"({"cuentas":[{"resumenes":[{"total":5}]}]})",
       {"cuentas", "0", "resumenes", "0", "pagadoExt"}, "0"},
      {"resumen sin mínimo", R"({"cuentas":[{"resumenes":[{"total":5}]}]})",
       {"cuentas", "0", "resumenes", "0", "minimo"}, "0"},
      {"resumen estado guardado mal", R"({"cuentas":[{"resumenes":[{"total":5,"pagado":0,"estado":"pagado"}]}]})",
       {"cuentas", "0", "resumenes", "0", "estado"}, R"("impago")"},
      {"deuda capital", R"({"deudas":[{"capital":100.5}]})", {"deudas", "0", "capital"}, "101"},
      {"deuda capital ausente", R"({"deudas":[{}]})", {"deudas", "0", "capital"}, "0"},
      {"deuda cuota", R"({"deudas":[{"capital":1,"cuotaMensual":10.2}]})", {"deudas", "0", "cuotaMensual"}, "10"},
      {"deuda cuota null queda", R"({"deudas":[{"capital":1,"cuotaMensual":null}]})",
       {"deudas", "0", "cuotaMensual"}, "null"},
      {"presupuesto", R"({"presupuestos":{"2026-05":{"comida":{"monto":1000.5}}}})",
       {"presupuestos", "2026-05", "comida", "monto"}, "1001"},
      {"subpresupuesto", R"({"presupuestos":{"2026-05":{"comida":{"subs":{"Super":{"monto":99.5}}}}}})",
       {"presupuestos", "2026-05", "comida", "subs", "Super", "monto"}, "100"},
      {"proyecto ahorrado", R"({"proyectos":[{"ahorrado":10.5,"rubros":[]}]})", {"proyectos", "0", "ahorrado"},
       "11"},
      {"rubro siempre", R"({"proyectos":[{"rubros":[{"nombre":"x"}]}]})", {"proyectos", "0", "rubros", "0", "monto"},
       "0"},
      {"cotización seis decimales", R"({"monedas":[{"codigo":"USD","cotizacionVsBase":1200.1234567}]})",
       {"monedas", "0", "cotizacionVsBase"}, "1200.123457"},
      {"cotización chica sobrevive", R"({"monedas":[{"codigo":"ARS","cotizacionVsBase":0.000833}]})",
       {"monedas", "0", "cotizacionVsBase"}, "0.000833"},
  };
  for (const Caso& c : casos) {
    // Normalising changes the document in place, so each row parses its own.
    json::object d = doc(c.documento);
    normalizarMontosApp(d);
    // Comparing the written text also checks the form of the number, such as 20 and not 20.0.
    // EXPECT lets the remaining rows run after a failure, and nombre tells which one failed.
    EXPECT_EQ(serializarCompacto(en(d, c.ruta)), c.esperado) << c.nombre;
  }
}

// The document mixes values that must change with some that must not, such as the movement whose
// monto is already 7. The text "300" and the half cent in -0.005 are there because a second pass
// could easily treat them differently from the first.
TEST(NormalizarMontosApp, EsIdempotenteYDiceSiCambio) {
  json::object d = doc(R"({"monedas":[{"codigo":"ARS","base":true},{"codigo":"USD","cotizacionVsBase":1234.5678915}],
    "movimientos":[{"monto":1500.5,"montoOrig":19.999,"tc":0.0008333},{"monto":7}],
    "cuentas":[{"moneda":"USD","saldoDeclarado":-0.005,"resumenes":[{"total":10,"pagado":3.5,"totalExt":4.444}]}],
    "deudas":[{"capital":"300"}],"presupuestos":{"2026-01":{"x":{"monto":1.5}}},
    "proyectos":[{"ahorrado":2.5,"rubros":[{"monto":0.5}]}]})");
  // The result says whether anything was altered. The second call must return false and leave the
  // same text; if rounding did not settle in one pass, a document would count as changed each time
  // it was normalised.
  EXPECT_TRUE(normalizarMontosApp(d));
  std::string una = serializarCompacto(d);
  EXPECT_FALSE(normalizarMontosApp(d));
  EXPECT_EQ(serializarCompacto(d), una);
  // The state follows from the rounded amounts: pagado goes from 3.5 to 4, which leaves 6 of 10
  // owed, so the statement is partly paid.
  EXPECT_EQ(en(d, {"cuentas", "0", "resumenes", "0", "estado"}).as_string(), "parcial");
}

// Decimals in fields outside the money rule must survive: 1.25 inside extra and 20.5 in cierre
// would be rounded by a pass that touched every number.
TEST(NormalizarMontosApp, NoTocaLoQueNoEsMonto) {
  json::object d = doc(R"({"movimientos":[{"monto":1,"concepto":"Café ☕","cuotas":3,"extra":{"a":[1.25]}}],
    "cuentas":[{"name":"Visa","cierre":20.5}]})");
  normalizarMontosApp(d);
  // The whole text is compared, so key order counts and no key may appear. The movement gains no
  // montoOrig or tc, and the account gains no saldoDeclarado: those fields are rounded when
  // present, not filled in.
  EXPECT_EQ(serializarCompacto(d),
            R"({"movimientos":[{"monto":1,"concepto":"Café ☕","cuotas":3,"extra":{"a":[1.25]}}],)"
            R"("cuentas":[{"name":"Visa","cierre":20.5}]})");
}

// The rows sit on both sides of each tolerance. A remainder of 1 in pesos or 0.01 in dollars still
// counts as paid, while 2 or 0.02 does not. Paying 1500 of 1000 leaves 0, not a negative balance.
// An empty statement owes nothing, so it is paid and not unpaid, even though no payment was made.
TEST(SaldoResumen, EstadoYSaldos) {
  struct C {
    const char* resumen;
    const char* estado;
    double saldoArs, saldoUsd;
  } casos[] = {
      {R"({"total":1000,"pagado":0})", "impago", 1000, 0},
      {R"({"total":1000,"pagado":999})", "pagado", 1, 0},
      {R"({"total":1000,"pagado":998})", "parcial", 2, 0},
      {R"({"total":1000,"pagado":1500})", "pagado", 0, 0},
      {R"({"total":0,"totalExt":50,"pagadoExt":49.99})", "pagado", 0, 0.01},
      {R"({"total":0,"totalExt":50,"pagadoExt":49.98})", "parcial", 0, 0.02},
      // A payment in one currency never lowers the other debt.
      {R"({"total":1000,"pagado":1000,"totalExt":20})", "parcial", 0, 20},
      {R"({"total":1000,"totalExt":20,"pagadoExt":20})", "parcial", 1000, 0},
      {R"({})", "pagado", 0, 0},
  };
  for (const auto& c : casos) {
    SaldoResumen s = saldoResumen(doc(c.resumen));
    EXPECT_EQ(s.estado, c.estado) << c.resumen;
    EXPECT_DOUBLE_EQ(s.saldoArs, c.saldoArs) << c.resumen;
    // In doubles, 50 - 49.99 is about 0.009999999999998, too far from 0.01 for this check, so the
    // balance has to be rounded to cents and not just subtracted.
    EXPECT_DOUBLE_EQ(s.saldoUsd, c.saldoUsd) << c.resumen;
  }
}

// A whole double is written without a decimal point, negative zero loses its sign, and 1e21
// switches to an exponent with a plus sign. The other values use the shortest digits that read
// back as the same double, which is why 0.1 + 0.2 shows its last 4.
TEST(Serializacion, NumerosComoLosEscribeElNavegador) {
  struct C {
    double x;
    const char* texto;
  } casos[] = {{1500, "1500"},     {19.99, "19.99"},       {0.000833, "0.000833"}, {-2, "-2"},
               {-0.0, "0"},        {1200.123457, "1200.123457"}, {1e21, "1e+21"}, {0.1 + 0.2, "0.30000000000000004"},
               {123456789012.5, "123456789012.5"}};
  for (const auto& c : casos) EXPECT_EQ(serializarCompacto(json::value(c.x)), c.texto) << c.x;
  // JSON has no way to write NaN, so it becomes null and the document stays readable.
  EXPECT_EQ(serializarCompacto(json::value(std::nan(""))), "null");
  // The last number is the largest unsigned 64-bit integer, which a double cannot hold exactly.
  // Integers therefore have to be written from their own type and not through a double.
  EXPECT_EQ(serializarCompacto(json::parse("[1500,-7,18446744073709551615]")), "[1500,-7,18446744073709551615]");
}

TEST(Serializacion, TextoComoCaracteresYEscapesMinimos) {
  json::object o{{"c", "Educación 📚 ñ"}, {"e", "a\"b\\c\nd\te\x01"}};
  EXPECT_EQ(serializarCompacto(o), "{\"c\":\"Educación 📚 ñ\",\"e\":\"a\\\"b\\\\c\\nd\\te\\u0001\"}");
  // Bad bytes never reach the file: it must parse again.
  json::object malo{{"x", std::string("a\xff" "b")}};
  std::string t = serializarCompacto(malo);
  // The byte FF cannot occur in UTF-8 and is replaced by the three bytes of U+FFFD. The literal is
  // split before the b because a hex escape takes in every hex digit that follows, and b is one.
  EXPECT_EQ(t, "{\"x\":\"a\xEF\xBF\xBD" "b\"}");
  EXPECT_TRUE(parsearJson(t).has_value());
}

TEST(Serializacion, IndentadoConDosEspacios) {
  json::value v = json::parse(R"({"a":1,"b":[1,{"c":"ñ"}],"d":{},"e":[],"f":null})");
  // An empty object or array stays on one line as {} or [], and no newline follows the last brace.
  EXPECT_EQ(serializarIndentado(v),
            "{\n  \"a\": 1,\n  \"b\": [\n    1,\n    {\n      \"c\": \"ñ\"\n    }\n  ],\n  \"d\": {},\n"
            "  \"e\": [],\n  \"f\": null\n}");
  EXPECT_EQ(json::parse(serializarIndentado(v)), v);
}

TEST(Serializacion, IdaYVueltaSinPerderNada) {
  const char* texto =
      R"({"version":1,"x":[true,false,null,0.5,-3,"☕"],"y":{"z":{"w":[[],{}]}},"n":1.7976931348623157e+308})";
  // The number in n is the largest finite double, so a digit lost or rounded up in writing would
  // show as another value or fail to parse.
  json::value v = json::parse(texto);
  EXPECT_EQ(json::parse(serializarCompacto(v)), v);
  std::string error;
  // Text cut short gives no value and fills in the message passed by pointer, where json::parse
  // would throw.
  EXPECT_FALSE(parsearJson("{\"a\":", &error).has_value());
  EXPECT_FALSE(error.empty());
}

TEST(Accesores, ValoresPorDefecto) {
  // Almost every field here has the wrong type or an odd value: the readers must answer with a
  // default and not throw. Turning the text "12" into a number is left to normalizarMontosApp.
  json::object m = doc(R"({"monto":"12","cuotas":0,"recurrente":1,"lista":{},"nombre":5})");
  EXPECT_EQ(num(m, "monto"), 0);  // reading never converts text
  EXPECT_EQ(num(m, "falta"), 0);
  EXPECT_EQ(texto(m, "nombre"), "");
  EXPECT_TRUE(lista(m, "lista").empty());
  EXPECT_TRUE(lista(m, "falta").empty());
  // A nonzero number counts as true, not just a JSON true.
  EXPECT_TRUE(flag(m, "recurrente"));
  EXPECT_FALSE(flag(m, "falta"));
  // Both a stored 0 and a missing field read as 1, so callers get at least one instalment.
  EXPECT_EQ(cuotas(m), 1);
  EXPECT_EQ(cuotas(doc(R"({"cuotas":6})")), 6);
  EXPECT_EQ(cuotas(json::object()), 1);
}
