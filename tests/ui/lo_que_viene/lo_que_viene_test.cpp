// "Lo que viene" and the month's "Día a día" through the API table, as the
// page asks: the year chart's figures and geometry in its own units, the
// installments, debts and simulator panels, the day curve and the sidebar's
// counts. Clock: 10 April 2026; active month April unless a case says.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/model/documento.h"
#include "app/engines/tarjeta_cuotas.h"
#include "app/ui/lo_que_viene/vm_anio.h"
#include "ui/api_entorno.h"

namespace cofrelia::pruebas {
namespace {

// Calls go through the API table and the assertions read the view models it returns. The helpers
// pick marks out of a chart by their hover or written text, so a test does not depend on the order
// in which marks are drawn.
class LoQueViene : public EntornoApi {
 protected:
  // Hides the base class's version to return an object. A result of another kind becomes an empty
  // object, and the first lookup of a member in it then throws.
  json::object llamar(std::string_view op, json::object args = {}) {
    json::value v = EntornoApi::llamar(op, std::move(args));
    return v.is_object() ? v.as_object() : json::object{};
  }
  // Returns a reference into vm, so vm must be a variable that outlives the use; assigning a new
  // result to it makes earlier references unusable.
  static const json::array& marcas(const json::object& vm) { return vm.at("grafico").at("marcas").as_array(); }
  // The marks whose hover text (or written text) satisfies `f`.
  static std::vector<json::object> buscar(const json::array& ms, const std::function<bool(const json::object&)>& f) {
    // Matches are copied, so they stay valid after the view model they came from is replaced.
    std::vector<json::object> r;
    for (const auto& m : ms)
      if (f(m.as_object())) r.push_back(m.as_object());
    return r;
  }
  // Matches by the start of the hover and skips marks that have none. An empty prefix therefore
  // selects every mark with a hover, which is used below to count them.
  static std::vector<json::object> conHover(const json::array& ms, std::string_view prefijo) {
    return buscar(ms, [&](const json::object& m) {
      auto* h = m.if_contains("hover");
      return h && std::string_view(h->as_string()).starts_with(prefijo);
    });
  }
  static std::vector<json::object> textos(const json::array& ms, std::string_view t) {
    // The kind is tested first because other marks may lack "texto", and reading a missing member
    // throws.
    return buscar(ms, [&](const json::object& m) { return m.at("t") == "text" && m.at("texto").as_string() == t; });
  }
  // Converts whole and decimal JSON numbers alike; a coordinate may be stored as either.
  static double n(const json::object& m, std::string_view k) { return m.at(k).to_number<double>(); }
  // The index's reading of the active purchases agrees with dating them one by one.
  void mismasActivas() {
    const auto dadas = motores::cuotasActivas(app), leidas = motores::cuotasActivasDelIndice(app);
    // Asserted, since the loop indexes both lists with the same position; the lists must also
    // agree in order.
    ASSERT_EQ(leidas.size(), dadas.size());
    for (std::size_t i = 0; i < dadas.size(); ++i) {
      EXPECT_EQ(leidas[i].mov, dadas[i].mov);
      // A purchase that cannot be dated has no last due date. Both readings must agree on that
      // before either value is dereferenced.
      ASSERT_EQ(leidas[i].vN.has_value(), dadas[i].vN.has_value());
      if (dadas[i].vN) {
        // Due dates are compared by month, not by day.
        EXPECT_EQ(leidas[i].vN->claveMes(), dadas[i].vN->claveMes());
        EXPECT_EQ(leidas[i].v1->claveMes(), dadas[i].v1->claveMes());
      }
    }
  }
};

// JSON text of one recurring movement of April 2026 on the cash account. The id doubles as the
// concept and gives the chain its name, so two calls with different ids make two chains; extra is
// pasted before the closing brace and must begin with a comma.
std::string fijo(const std::string& id, const std::string& tipo, double monto, const std::string& extra = "") {
  // The amount is cast to a whole number because to_string on a double would write six decimals; a
  // fraction would be lost.
  return R"({"id":")" + id + R"(","tipo":")" + tipo + R"(","concepto":")" + id + R"(","monto":)" +
         std::to_string(static_cast<long long>(monto)) +
         R"(,"fecha":"2026-04-01","mes":"2026-04","cuenta":"Efectivo","estado":"Pagado","recurrente":true,"cadenaId":"c-)" +
         id + "\"" + extra + "}";
}
// A member without the outer braces, as cargar takes it; anything added after it needs its own
// leading comma. The account's name is the one fijo writes in its movements.
const std::string CUENTAS = R"("cuentas":[{"id":"ef","type":"cuenta","name":"Efectivo","icon":"💵"}])";

// One fixed income and one fixed expense are projected over six months while the saving slider
// changes. Each case checks the scale, the texts and the exact place of the saving band.
TEST_F(LoQueViene, ElAnioSegunIngresoYFijos) {
  struct Caso {
    const char* nombre;
    double ingreso, fijos;
    int pct;
    // Top of the scale above the axis: the income when it covers the fixed expenses, and 1.200.000
    // x 1.18 = 1.416.000 in the case where they exceed it.
    double tope;
    const char* chip;
    const char* anio;
    const char* porMes;
    // The saving band: its hover's start, y and height (none when empty).
    const char* ayuda;
    // The scale runs from y 292 at the axis up to y 34, 258 units. In the first case the fixed
    // expenses take 154.8 and the saving 120.000 / 1.000.000 x 258 = 30.96, so the band starts at
    // 292 - 154.8 - 30.96 = 106.24. In the deficit case it fills what is left up to 34.
    double y, alto;
    const char* margenNegativo;  // written under the month, or ""
  };
  // The yearly figure is six times the monthly one: 30% of the 400.000 margin is 120.000, or
  // 720.000 over six months. With a deficit there is no margin, so both are $0 whatever the slider
  // says.
  const Caso casos[] = {
      {"ingreso 1.000.000 y fijos 600.000: el 60% comprometido, 30% de 400.000", 1000000, 600000, 30, 1000000, "60%",
       "$720.000", "$120.000", "Ahorro del 30% sobre el margen libre en Abril 2026", 106.24, 30.96, ""},
      {"fijos por encima del ingreso: 18% de aire y la banda ámbar cortada arriba", 1000000, 1200000, 30, 1416000,
       "120%", "$0", "$0", "Ahorro pedido en Abril 2026 pero el mes está en déficit", 34, 39.36, "−$200.000"},
      {"deslizador en 0: ninguna banda de ahorro", 1000000, 600000, 0, 1000000, "60%", "$0", "$0", nullptr, 0, 0, ""},
      {"deslizador en 100: la banda verde llena el margen", 1000000, 600000, 100, 1000000, "60%", "$2.400.000",
       "$400.000", "Ahorro del 100% sobre el margen libre", 34, 103.2, ""},
  };
  for (const Caso& c : casos) {
    cargar(CUENTAS + R"(,"movimientos":[)" + fijo("sueldo", "Ingreso", c.ingreso) + "," +
           fijo("alquiler", "Gasto", c.fijos) + "]");
    auto vm = llamar("vistaAnio", {{"pct", c.pct}, {"tipo", "col"}, {"valores", true}});
    // The scale is checked on the projection itself, apart from the marks, so a wrong height can
    // be traced to the scale or to the drawing.
    EXPECT_DOUBLE_EQ(ui::calcMaxArriba(*motores::proyeccionAnual(app, 6)), c.tope) << c.nombre;
    EXPECT_EQ(vm.at("chip").at("pct"), c.chip) << c.nombre;
    EXPECT_EQ(vm.at("caja").at("anio"), c.anio) << c.nombre;
    EXPECT_EQ(vm.at("caja").at("porMes"), c.porMes) << c.nombre;
    const auto& ms = marcas(vm);
    // A month with margin and a month in deficit word the hover differently; both kinds are joined
    // in one list so the same checks serve every case.
    auto ahorro = conHover(ms, "Ahorro de");
    auto pedido = conHover(ms, "Ahorro pedido");
    ahorro.insert(ahorro.end(), pedido.begin(), pedido.end());
    // A null ayuda means that no band is expected, so the geometry checks are skipped for that
    // case.
    if (!c.ayuda) {
      EXPECT_TRUE(ahorro.empty()) << c.nombre;
      continue;
    }
    ASSERT_EQ(ahorro.size(), 6u) << c.nombre;  // one per month
    EXPECT_TRUE(std::string_view(ahorro[0].at("hover").as_string()).starts_with(c.ayuda)) << c.nombre;
    // The expected values are rounded to two decimals, hence the tolerance: the deficit band is
    // really about 39.356 high.
    EXPECT_NEAR(n(ahorro[0], "y"), c.y, 0.005) << c.nombre;
    EXPECT_NEAR(n(ahorro[0], "h"), c.alto, 0.005) << c.nombre;
    // An empty text stands for no deficit. The search is for an exact text, and the expected one
    // uses the typographic minus sign, not a hyphen.
    if (*c.margenNegativo) {
      auto t = textos(ms, c.margenNegativo);
      ASSERT_EQ(t.size(), 6u) << c.nombre;
      // The deficit is written at a fixed height under the month, whatever its amount.
      EXPECT_EQ(n(t[0], "y"), 446) << c.nombre;
      EXPECT_EQ(t[0].at("color"), "rojo") << c.nombre;
    }
  }
}

TEST_F(LoQueViene, ElAnioMontosEscritosYClases) {
  // The two debts overlap in April only: 100.000 + 1.000 that month, then 1.000 from May to
  // September. That gives one tall bar and five tiny ones.
  cargar(CUENTAS + R"(,"movimientos":[)" + fijo("sueldo", "Ingreso", 1000000) + "," + fijo("alquiler", "Gasto", 600000) +
         R"(],"deudas":[{"id":"d1","nombre":"Grande","capital":0,"cuotaMensual":100000,"plazoMeses":1,"inicio":"2026-04-01"},
         {"id":"d2","nombre":"Chica","capital":0,"cuotaMensual":1000,"plazoMeses":6,"inicio":"2026-04-01"}])");
  // The saving band writes its amount; a slider move changes it.
  auto vm = llamar("vistaAnio", {{"pct", 30}});
  // 30% of the 400.000 left after the fixed expenses. The debts are not taken off first, or April
  // would show another amount.
  EXPECT_EQ(textos(marcas(vm), "$120.000").size(), 6u);
  vm = llamar("vistaAnio", {{"pct", 50}});
  // The old figure must be gone as well as the new one present, so the amounts follow the slider.
  EXPECT_EQ(textos(marcas(vm), "$120.000").size(), 0u);
  EXPECT_EQ(textos(marcas(vm), "$200.000").size(), 6u);
  // A tiny debt month writes its amount in red just under its bar.
  auto chica = textos(marcas(vm), "$1.000");
  // May to September; April's bar carries both debts and another figure.
  ASSERT_EQ(chica.size(), 5u);
  EXPECT_EQ(chica[0].at("color"), "rojo");
  auto barra = conHover(marcas(vm), "Pago de deudas en Mayo 2026");
  ASSERT_EQ(barra.size(), 1u);
  // The debt bars hang from the axis at 292, and the text sits 11 units below the bar's lower end.
  EXPECT_NEAR(n(chica[0], "y"), 292 + n(barra[0], "h") + 11, 0.01);
  EXPECT_LT(n(barra[0], "h"), 20);
  // The large one writes it inside, in light type.
  auto grande = textos(marcas(vm), "$101.000");
  ASSERT_EQ(grande.size(), 1u);
  EXPECT_EQ(grande[0].at("color"), "#FBF6EA");
  // No "tipo" was sent, so the columns, first in the list, are the active kind.
  EXPECT_EQ(vm.at("tipos").at(0).at("activo"), true);
  EXPECT_EQ(vm.at("botonValores").at("texto"), "Ocultar valores");
  // The fixed income is a single mark for the whole chart, not one per month.
  EXPECT_EQ(conHover(marcas(vm), "Ingreso fijo mensual: $1.000.000").size(), 1u);
  // The legend names every band the chart draws, the saving and the free margin too.
  std::vector<std::string> leyenda;
  for (const auto& l : vm.at("leyenda").as_array()) leyenda.emplace_back(l.at("texto").as_string());
  // Texts and order are both compared. "Cuotas" is listed although this document has no purchase
  // in installments.
  EXPECT_EQ(leyenda, (std::vector<std::string>{"Fijos en ARS ↑", "Cuotas ↑", "Ingreso fijo —", "Ahorro proyectos",
                                               "Ahorro", "Margen libre", "Deudas ↓"}));

  // Hidden amounts: no figure written, every hover kept.
  auto oculto = llamar("vistaAnio", {{"pct", 50}, {"valores", false}});
  EXPECT_EQ(oculto.at("botonValores").at("texto"), "Mostrar valores");
  // Month names and other texts may stay; what must not appear in any written text is a currency
  // sign.
  for (const auto& m : marcas(oculto))
    if (m.at("t") == "text") {
      EXPECT_EQ(std::string_view(m.at("texto").as_string()).find('$'), std::string_view::npos);
    }
  // With an empty prefix every mark that has a hover is counted, so hiding the amounts must not
  // drop one.
  EXPECT_EQ(conHover(marcas(oculto), "").size(), conHover(marcas(vm), "").size());
  EXPECT_EQ(textos(marcas(oculto), "Abr").at(0).at("clase"), "activo");

  // The other kinds: six rows in "bar", stacked paths in "area".
  auto barras = llamar("vistaAnio", {{"tipo", "bar"}});
  // In this kind the row backgrounds are recognised by their rounded corners, the "rx" member.
  auto fondos = buscar(marcas(barras), [](const json::object& m) { return m.contains("rx"); });
  ASSERT_EQ(fondos.size(), 6u);
  // Rows start at 26 and are 52 apart, so the sixth is at 286.
  EXPECT_EQ(n(fondos[5], "y"), 26 + 5 * 52);
  EXPECT_EQ(conHover(marcas(barras), "Deudas en Abril: $101.000").size(), 1u);
  // 1.000.000 - 600.000 - 1.000 for May to September; April, with the larger debt, leaves 299.000.
  EXPECT_EQ(textos(marcas(barras), "$399.000").size(), 5u);  // the margin at the right
  auto area = llamar("vistaAnio", {{"tipo", "area"}});
  // A band is one path across the months here, so it has one hover, while the debts keep theirs
  // month by month.
  EXPECT_EQ(conHover(marcas(area), "Fijos en ARS").size(), 1u);
  EXPECT_EQ(conHover(marcas(area), "Deudas en Abril: $101.000").size(), 1u);
  EXPECT_EQ(area.at("tipos").at(1).at("activo"), true);
  // An unknown kind is the columns.
  EXPECT_EQ(llamar("vistaAnio", {{"tipo", "<svg>"}}).at("tipo"), "col");
  // Malformed page state is refused with a Spanish message; out-of-range shares are clamped.
  for (auto [args, error] : std::initializer_list<std::pair<json::object, const char*>>{
           {{{"pct", "mucho"}}, "El porcentaje de ahorro no es válido"},
           {{{"tipo", 5}}, "Argumento inválido en vistaAnio: falta \"tipo\" o no es un texto"},
           {{{"valores", "sí"}}, "Argumento inválido en vistaAnio: falta \"valores\" o no es verdadero o falso"}}) {
    // Goes to the table directly, because this case needs the failed result and its message.
    auto r = api.llamar("vistaAnio", args);
    EXPECT_FALSE(r.ok) << json::serialize(args);
    EXPECT_EQ(r.error, error);
  }
  // A number out of range is brought to the nearest limit, unlike the text "mucho" above, which is
  // refused.
  EXPECT_EQ(llamar("vistaAnio", {{"pct", 1e300}}).at("caja").at("pct"), "100%");
  EXPECT_EQ(llamar("vistaAnio", {{"pct", -5}}).at("caja").at("pct"), "0%");
}

// With an account but no movements the chart has no projection. The view must still come back
// complete, with null chip and banner and a text that explains it.
TEST_F(LoQueViene, ElAnioSinNadaParaProyectar) {
  cargar(CUENTAS);
  auto vm = llamar("vistaAnio");
  EXPECT_EQ(vm.at("vacio"), "Sin datos para proyectar todavía");
  // The chart is reduced to a single mark.
  ASSERT_EQ(marcas(vm).size(), 1u);
  EXPECT_TRUE(vm.at("chip").is_null());
  EXPECT_TRUE(vm.at("banner").is_null());
  EXPECT_NE(json::serialize(vm.at("insight")).find("Todavía no hay nada para proyectar"), std::string::npos);
  // A debt owed whole shows its banner even so.
  cargar(CUENTAS + R"(,"deudas":[{"id":"d","nombre":"Tío","capital":500000}])");
  vm = llamar("vistaAnio");
  EXPECT_EQ(vm.at("banner").at("titulo"), "Deuda sin plan");
  // The debt has no installment and no term, so it cannot be spread over months; the banner shows
  // its whole capital.
  EXPECT_EQ(vm.at("banner").at("monto"), "$500.000");
}

// Covers the open card statement, the list of purchases and the month-by-month projection. One of
// the purchases has neither a date nor a readable month, to check how far it is counted.
TEST_F(LoQueViene, CuotasActivas) {
  cargar(R"("cuentas":[{"id":"ef","type":"cuenta","name":"Efectivo"},
    {"id":"t1","type":"tarjeta","name":"Visa","resumenes":[{"id":"r1","total":500000,"pagado":200000,"minimo":50000,
      "cierre":"2026-03-25","vencimiento":"2026-04-05"}]}],
    "movimientos":[{"id":"s","tipo":"Gasto","concepto":"Sillón","monto":600000,"cuotas":6,"fecha":"2026-03-10",
      "mes":"2026-03","cuenta":"Efectivo","categoria":""},
      {"id":"x","tipo":"Gasto","concepto":"Raro","monto":30000,"cuotas":3,"fecha":"","mes":"sin mes","cuenta":""}])");
  auto vm = llamar("vistaCuotasActivas");
  const auto& r = vm.at("resumenes").at("filas").as_array();
  ASSERT_EQ(r.size(), 1u);
  // Total less what was already paid: 500.000 - 200.000.
  EXPECT_EQ(r[0].at("monto"), "$300.000");
  EXPECT_EQ(r[0].at("vence"), "vence 05/04/2026 · mín $50.000");
  // 600.000 / 6 + 30.000 / 3. The purchase that cannot be dated counts in this line.
  EXPECT_EQ(vm.at("linea"), "2 compras en cuotas · $110.000 de compromiso por ciclo");
  const auto& f = vm.at("filas").as_array();
  ASSERT_EQ(f.size(), 2u);
  // Six installments starting in March end in August.
  EXPECT_EQ(f[0].at("termina"), "Agosto 2026");
  EXPECT_EQ(f[0].at("tarjeta"), "Efectivo");
  // Without an account or a date there is no last month to show, so the text says why and the card
  // column gets a dash.
  EXPECT_EQ(f[1].at("termina"), "sin tarjeta");
  EXPECT_EQ(f[1].at("tarjeta"), "—");
  const auto& meses = vm.at("proyeccion").at("meses").as_array();
  ASSERT_EQ(meses.size(), 8u);
  EXPECT_EQ(meses[0].at("nombre"), "Abril 2026");
  // Only the sofa falls in April. The purchase without a date is in the commitment above but in no
  // month of the projection, so the total is 100.000 and not 110.000.
  EXPECT_EQ(meses[0].at("cuenta"), " · 1 cuota ▾");
  EXPECT_EQ(meses[0].at("total"), "$100.000");
  EXPECT_EQ(meses[0].at("items").at(0).at("texto"), "Sillón · cuota 2/6");
  // September, the month after the sofa's last installment: the month is kept in the list with a
  // dash and a bar of no width.
  EXPECT_EQ(meses[5].at("total"), "—");
  EXPECT_EQ(meses[5].at("ancho").to_number<double>(), 0);

  // Without statements or purchases the sections are null, and the view carries an empty-state
  // title instead.
  cargar(R"("cuentas":[{"id":"ef","type":"cuenta","name":"Efectivo"}])");
  vm = llamar("vistaCuotasActivas");
  EXPECT_TRUE(vm.at("resumenes").is_null());
  EXPECT_EQ(vm.at("vacio").at("titulo"), "Todavía no cargaste compras en cuotas");
  EXPECT_TRUE(vm.at("proyeccion").is_null());
}

// The panel depends on the active month, so the same loan is read at its start and after its term;
// then once settled, without a plan, and with no debts at all.
TEST_F(LoQueViene, MisDeudas) {
  // 12 x 10.000 = 120.000 to pay for a capital of 100.000, so the interest is 20.000; twelve
  // months from March 2026 end in February 2027.
  const std::string prestamo = R"("deudas":[{"id":"d1","emoji":"🏦","nombre":"Préstamo","capital":100000,
    "cuotaMensual":10000,"plazoMeses":12,"inicio":"2026-03-01","tea":45.5}])";
  struct Caso {
    const char* nombre;
    const char* mes;
    std::vector<std::string> lineas;
    const char* alerta;
    const char* total;
  };
  // In the first case the twelve installments are still ahead. In the second the term has passed
  // without the debt being settled, so what is owed is the capital, 100.000, and not the zero
  // installments left.
  const Caso casos[] = {
      {"12 cuotas de 10.000 desde marzo, mirado en marzo", "2026-03",
       {"Cuota mensual: $10.000", "Capital: $100.000", "Interés total: $20.000", "Cuotas: 0 / 12",
        "Falta pagar: $120.000", "Termina: Febrero 2027", "TEA: 45,5%"},
       nullptr, "$120.000"},
      {"el marzo siguiente: plazo vencido, se debe el capital", "2027-03",
       {"Cuota mensual: $10.000", "Capital: $100.000", "Interés total: $20.000", "Cuotas: 12 / 12",
        "Capital saldado: 98% ($97.835)", "Falta pagar: $100.000", "Termina: Febrero 2027", "TEA: 45,5%"},
       "Plazo vencido · seguís debiendo", "$100.000"},
  };
  for (const Caso& c : casos) {
    // The second argument is the active month, the only thing that changes between the cases.
    cargar(prestamo, c.mes);
    auto vm = llamar("vistaMisDeudas");
    const auto& d = vm.at("deudas").at(0).as_object();
    std::vector<std::string> lineas;
    for (const auto& l : d.at("lineas").as_array()) lineas.emplace_back(l.as_string());
    // The whole list is compared, so a line that appears or disappears, such as the settled
    // capital, is noticed as well as a wrong figure.
    EXPECT_EQ(lineas, c.lineas) << c.nombre;
    if (c.alerta) EXPECT_EQ(d.at("alerta"), c.alerta) << c.nombre;
    else EXPECT_TRUE(d.at("alerta").is_null()) << c.nombre;
    EXPECT_EQ(vm.at("cabecera").at("total"), c.total) << c.nombre;
    EXPECT_EQ(vm.at("cabecera").at("libreEn"), "Febrero 2027") << c.nombre;
    EXPECT_EQ(d.at("botones").at(1).at("texto"), "Saldar") << c.nombre;
  }
  // Settled from the panel: dimmed, "Reactivar", nothing owed.
  cargar(prestamo, "2026-03");
  // The answer is queued first because settling asks for confirmation.
  dialogos.responder(true);
  ASSERT_TRUE(api.llamar("saldarDeuda", {{"id", "d1"}}).ok);
  auto vm = llamar("vistaMisDeudas");
  const auto& d = vm.at("deudas").at(0).as_object();
  EXPECT_TRUE(d.at("saldada").as_bool());
  EXPECT_EQ(d.at("marca"), "Saldada ✓");
  EXPECT_EQ(d.at("botones").at(1).at("accion"), "reactivar");
  // One place later than in the unsettled March case, where the amount owed is the fifth line: a
  // settled debt has one more line before it.
  EXPECT_EQ(d.at("lineas").at(5), "Falta pagar: Nada — saldada");
  EXPECT_EQ(d.at("lineas").at(6), "Termina: —");
  // The only debt is settled, so there is no month left to wait for.
  EXPECT_EQ(vm.at("cabecera").at("libreEn"), "—");

  // Capital alone, without installment or term: the first line changes its wording and a note
  // invites the user to complete the plan.
  cargar(R"("deudas":[{"id":"d","nombre":"Tío","capital":500000}])");
  const json::object sinPlan = llamar("vistaMisDeudas").at("deudas").at(0).as_object();
  EXPECT_EQ(sinPlan.at("marca"), "· sin plan de cuotas");
  EXPECT_EQ(sinPlan.at("lineas").at(0), "Capital adeudado: $500.000");
  EXPECT_EQ(sinPlan.at("nota"), "Cargá plazo y cuota si querés repartirla mes a mes.");

  cargar("");
  vm = llamar("vistaMisDeudas");
  EXPECT_EQ(vm.at("vacio").at("titulo"), "No tenés deudas cargadas.");
  EXPECT_EQ(vm.at("vacio").at("boton"), "Cargar una deuda");
}

// The plans use equal installments at 8% a month, P x r / (1 - (1 + r)^-n), and the extra is what
// is paid above the debt.
TEST_F(LoQueViene, SimuladorAlOchoPorCiento) {
  cargar(R"("cuentas":[{"id":"t1","type":"tarjeta","name":"Visa"}],"movimientos":[{"id":"a","tipo":"Gasto",
    "concepto":"Súper","monto":80000,"fecha":"2026-04-03","mes":"2026-04","cuenta":"Visa"}])");
  auto vm = llamar("vistaSimulador", {{"monto", "1.200.000"}, {"tasa", "8"}});
  const auto& p = vm.at("planes").as_array();
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].at("extra"), "$0");
  EXPECT_EQ(p[0].at("nivel"), "ok");
  EXPECT_EQ(p[1].at("caption"), "3 cuotas");
  // 1.200.000 x 0.08 / (1 - 1.08^-3) = 465.640,21.
  EXPECT_EQ(p[1].at("cuota"), "$465.640");
  // Three unrounded installments less the debt give 196.920,63; tripling the rounded installment
  // would give 196.920, so rounding must come last.
  EXPECT_EQ(p[1].at("extra"), "+$196.921");
  EXPECT_EQ(p[1].at("nivel"), "warn");
  EXPECT_EQ(p[3].at("titulo"), "Refinanciar en 12");
  EXPECT_EQ(p[3].at("cuota"), "$159.234");
  // Twelve installments of 159.234 add up to some 1.910.800, about 59% above the debt.
  EXPECT_EQ(p[3].at("pct"), "59%");
  EXPECT_EQ(p[3].at("nivel"), "danger");
  EXPECT_EQ(vm.at("opciones").at(1).at("texto"), "Visa");
  // Choosing the card fills its month's consumption; typing afterwards keeps what was typed.
  EXPECT_EQ(llamar("vistaSimulador", {{"tarjeta", "Visa"}, {"eligioTarjeta", true}}).at("monto"), "80.000");
  // The card is still selected, but without "eligioTarjeta" its consumption does not replace the
  // typed amount. Otherwise each refresh would undo what the user wrote.
  EXPECT_EQ(llamar("vistaSimulador", {{"tarjeta", "Visa"}, {"monto", "5.000"}}).at("monto"), "5.000");
  EXPECT_EQ(llamar("vistaSimulador").at("vacio"), "Ingresá el monto de la deuda para comparar los planes.");
}

// The curve adds up the month's income and expenses day by day. The card payment of 999 is there
// to show that it is left out, and February shows a shorter and empty month.
TEST_F(LoQueViene, DiaADia) {
  cargar(CUENTAS + R"(,"movimientos":[
    {"id":"i","tipo":"Ingreso","concepto":"Venta","monto":100,"fecha":"2026-04-05","mes":"2026-04","cuenta":"Efectivo"},
    {"id":"g","tipo":"Gasto","concepto":"Súper","monto":150,"fecha":"2026-04-10","mes":"2026-04","cuenta":"Efectivo"},
    {"id":"p","tipo":"Pago de tarjeta","concepto":"Pago","monto":999,"fecha":"2026-04-12","mes":"2026-04","cuenta":"Efectivo"}])");
  auto vm = llamar("vistaCaudal");
  const auto& ms = marcas(vm);
  // The radius tells the day points from the other circles; the kind is tested first because "r"
  // may be missing from other marks.
  auto puntos = buscar(ms, [](const json::object& m) { return m.at("t") == "circle" && m.at("r") == 3.5; });
  ASSERT_EQ(puntos.size(), 2u);  // one per changed day; the card payment changes nothing
  EXPECT_EQ(puntos[0].at("color"), "verde");
  EXPECT_EQ(puntos[1].at("color"), "ambar");
  // The hover gives the day's own change and the running balance, 100 - 150 = -50.
  EXPECT_EQ(puntos[1].at("hover"), "Día 10: −$150 · acumulado −$50");
  // Range −50 … 100: day 5 at the top, day 10 at the bottom.
  EXPECT_NEAR(n(puntos[0], "cy"), 34, 0.01);
  // The lowest balance of the range, -50, touches the bottom at 274, as the highest touches the
  // top at 34.
  EXPECT_NEAR(n(puntos[1], "cy"), 274, 0.01);
  // Thirty days leave 29 gaps over 910 units starting at 55; day 10 is nine gaps in, at about
  // 337.41.
  EXPECT_NEAR(n(puntos[1], "cx"), 55 + 9 * 910.0 / 29, 0.01);
  EXPECT_EQ(textos(ms, "día 10 · −$50").size(), 1u);
  // The clock's day is also the tightest one here, and both labels are written.
  EXPECT_EQ(textos(ms, "HOY · −$50").size(), 1u);
  EXPECT_EQ(vm.at("sub"), "abril 2026 · 30 días");
  EXPECT_EQ(vm.at("totales").at(0).at("valor"), "+$100");
  EXPECT_EQ(vm.at("totales").at(3).at("meta"), "déficit (te faltó)");

  // February: ticks end at 28; a month without movements has no tightest day.
  cargar(CUENTAS, "2026-02");
  vm = llamar("vistaCaudal");
  std::vector<std::string> dias;
  // Every written text of the chart is collected, so the comparison also proves that neither a
  // "HOY" nor a tightest-day label is drawn.
  for (const auto& m : marcas(vm))
    if (m.at("t") == "text") dias.emplace_back(m.at("texto").as_string());
  EXPECT_EQ(dias, (std::vector<std::string>{"1", "5", "10", "15", "20", "25", "28"}));
  EXPECT_TRUE(buscar(marcas(vm), [](const json::object& m) { return m.at("t") == "circle"; }).empty());
  EXPECT_NE(json::serialize(vm.at("insight")).find("Todavía no cargaste movimientos en Febrero 2026"),
            std::string::npos);
}

// The sidebar shows a count only from two debts on: none and one both give null.
TEST_F(LoQueViene, ConteosDeLaBarraLateral) {
  const std::string d = R"({"id":"dX","nombre":"X","capital":1000})";
  // Loads a new document for each list of debts, so the cases do not add up.
  auto conteo = [&](const std::string& deudas) {
    cargar(R"("deudas":[)" + deudas + "]");
    return json::serialize(llamar("vistaShell").at("conteosLqv"));
  };
  EXPECT_EQ(conteo(""), R"({"cuotas":null,"deudas":null})");
  EXPECT_EQ(conteo(d), R"({"cuotas":null,"deudas":null})");
  // Both entries share an id and are still counted as two.
  EXPECT_EQ(conteo(d + "," + d), R"({"cuotas":null,"deudas":2})");
  // Installments: one purchase ended in March, one running, one that cannot be dated.
  cargar(R"("movimientos":[
    {"id":"a","tipo":"Gasto","concepto":"Vieja","monto":30000,"cuotas":3,"fecha":"2026-01-05","mes":"2026-01"},
    {"id":"b","tipo":"Gasto","concepto":"Sillón","monto":60000,"cuotas":6,"fecha":"2026-03-05","mes":"2026-03"},
    {"id":"c","tipo":"Gasto","concepto":"Rara","monto":9000,"cuotas":3,"fecha":"","mes":"sin mes"}])");
  // The first purchase ran from January to March and is over; the running one and the one that
  // cannot be dated are counted.
  EXPECT_EQ(json::serialize(llamar("vistaShell").at("conteosLqv")), R"({"cuotas":2,"deudas":null})");
  mismasActivas();
  // On a card whose cycle dates the installments, too.
  cargar(R"("cuentas":[{"id":"t1","type":"tarjeta","name":"Visa","cierre":20,"venc":5}],"movimientos":[
    {"id":"a","tipo":"Gasto","concepto":"Tele","monto":60000,"cuotas":3,"fecha":"2026-01-25","mes":"2026-01","cuenta":"Visa"},
    {"id":"b","tipo":"Gasto","concepto":"Silla","monto":30000,"cuotas":3,"fecha":"2025-12-10","mes":"2025-12","cuenta":"Visa"}])");
  mismasActivas();
  // With closing on the 20th and payment on the 5th, the purchase of 25 January is paid from March
  // to May and is still active, while that of 10 December ended in March. Counting from the month
  // of purchase, both would be over.
  EXPECT_EQ(motores::cuotasActivas(app).size(), 1u);
}

}  // namespace
}  // namespace cofrelia::pruebas
