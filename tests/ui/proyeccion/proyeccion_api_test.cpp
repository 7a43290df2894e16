// The operations of what lies ahead through the API table: the budget
// dialog's round trip, the month outlook's texts, debts settled from the
// page, the projects view and form, and the refusals of malformed input.
#include <gtest/gtest.h>

#include "app/model/documento.h"
#include "ui/api_entorno.h"

namespace cofrelia::pruebas {
namespace {

class ProyeccionApi : public EntornoApi {
 protected:
  // The line of "La cuenta" with that label, or null.
  static const json::object* linea(const json::value& vm, std::string_view etiqueta) {
    // The result points inside vm and is valid only while that value lives. if_contains lets a
    // line without a label be passed over instead of throwing.
    for (const auto& l : vm.at("cuenta").at("lineas").as_array())
      if (auto* e = l.as_object().if_contains("etiqueta"); e && e->as_string() == etiqueta) return &l.as_object();
    // Null lets a test assert that a line is absent; tests that need the line check for it before
    // reading its amount.
    return nullptr;
  }
};

// A fragment of the document's JSON, not a whole object: tests add further keys after it. Comida
// has subcategories, Casa has none and the third is special, one of each kind the budget dialog
// tells apart.
const char* CATS = R"("categorias":[{"id":"comida","name":"Comida","icon":"🍔","subcategorias":["Súper","Delivery"]},
  {"id":"casa","name":"Casa","icon":"🏠"},{"id":"sin-asignar","name":"Sin asignar","especial":true}])";

// The buffer travels with the page: each call receives it and the ones that change it return a new
// one, so the test edits its copy between calls as a user typing would.
TEST_F(ProyeccionApi, DialogoDePresupuestosIdaYVuelta) {
  cargar(std::string(CATS) + R"(,"movimientos":[{"id":"a","tipo":"Gasto","monto":90000,"fecha":"2026-02-03",
    "mes":"2026-02","categoria":"Casa","cuenta":"Efectivo","estado":"Pagado"}])");
  auto r = llamar("abrirPresupuestos").as_object();
  EXPECT_TRUE(r.at("buffer").as_object().empty());
  const auto& filas = r.at("vista").at("filas").as_array();
  ASSERT_EQ(filas.size(), 2u);  // "Sin asignar" is never budgeted
  EXPECT_EQ(filas[0].at("alternar").as_string(), "▸ desglosar");
  // Casa has no subcategories to split into, so it offers no toggle.
  EXPECT_TRUE(filas[1].at("alternar").is_null());
  // filas refers into r, so it must not be read after this assignment.
  r = llamar("alternarDesglosePresupuesto", {{"buffer", r.at("buffer")}, {"id", "comida"}}).as_object();
  auto buffer = r.at("buffer").as_object();
  // Opening the split gives each subcategory a "0" as text; amounts in the buffer are strings with
  // the thousands dot, not numbers.
  EXPECT_EQ(json::serialize(buffer.at("comida").at("subs")), R"({"Súper":"0","Delivery":"0"})");
  EXPECT_EQ(r.at("vista").at("filas").as_array()[0].at("alternar").as_string(), "▾ por subcategoría");
  buffer["comida"].as_object()["subs"].as_object()["Súper"] = "30.000";
  buffer["comida"].as_object()["subs"].as_object()["Delivery"] = "20.000";
  auto vista = llamar("vistaPresupuestos", {{"buffer", buffer}}).as_object();
  // The row adds its subcategories: 30.000 + 20.000.
  EXPECT_EQ(vista.at("filas").as_array()[0].at("suma").as_string(), "50.000");
  r = llamar("sugerirPresupuestos", {{"buffer", buffer}}).as_object();
  EXPECT_EQ(dialogos.avisos.back(), "✓ Sugerencias aplicadas según tu historial");
  buffer = r.at("buffer").as_object();
  // Casa's only history is one expense of 90.000 in February, and that becomes the suggestion. The
  // amounts typed for Comida are left as they were, as the reopened dialog below confirms.
  EXPECT_EQ(buffer.at("casa").at("monto").as_string(), "90.000");
  auto g = llamar("guardarPresupuestos", {{"buffer", buffer}}).as_object();
  EXPECT_TRUE(g.at("ok").as_bool());
  // Counts categories and not amounts: Comida with its two parts is one, Casa the other.
  EXPECT_EQ(g.at("guardados").as_int64(), 2);
  EXPECT_EQ(dialogos.avisos.back(), "✓ 2 presupuestos guardados");
  // The reopened dialog starts from what was stored.
  r = llamar("abrirPresupuestos").as_object();
  // With porSub on, the category's own monto stays empty and the figures live in subs. The
  // comparison is on serialized text, so the order of the keys matters too.
  EXPECT_EQ(json::serialize(r.at("buffer").at("comida")), R"({"monto":"","porSub":true,"subs":{"Súper":"30.000","Delivery":"20.000"}})");
  auto resumen = llamar("vistaResumenMes");
  const auto& p = resumen.at("presupuesto").as_object();
  EXPECT_FALSE(p.at("vacio").as_bool());
  // 50.000 for Comida plus 90.000 for Casa; the only expense is February's, so nothing counts as
  // spent in the active month.
  EXPECT_EQ(p.at("total").at("derecha").as_string(), "te quedan $140.000");
  EXPECT_EQ(p.at("total").at("abajo").as_string(), "gastaste $0 de $140.000 presupuestados");
}

// Each case breaks the buffer one level deeper: the buffer itself, a category's entry, a
// subcategory's amount.
TEST_F(ProyeccionApi, BufferMalformadoSeRechazaSinTocarNada) {
  cargar(CATS);
  EXPECT_EQ(error("guardarPresupuestos", {{"buffer", "x"}}).empty(), false);
  // The message carries the category's id, the key in the buffer, and not its visible name.
  EXPECT_EQ(error("guardarPresupuestos", {{"buffer", json::object{{"comida", 5}}}}),
            "Presupuesto inválido para la categoría \"comida\"");
  EXPECT_EQ(error("guardarPresupuestos",
                  {{"buffer", json::object{{"comida", json::object{{"subs", json::object{{"Súper", json::array{}}}}}}}}}),
            "El monto del subpresupuesto \"Súper\" no es válido");
  EXPECT_TRUE(host.guardados.empty());
  // An absent key and an empty object both count as untouched.
  EXPECT_FALSE(modelo::objeto(app.datos(), "presupuestos") &&
               !modelo::objeto(app.datos(), "presupuestos")->empty());
}

// One account, one debt and three movements feed both views, so the figures of the account sheet
// and of the summary can be checked against each other.
TEST_F(ProyeccionApi, ComoVaElMesLaCuentaYElResumen) {
  cargar(R"("cuentas":[{"id":"b","type":"cuenta","name":"Banco","saldoDeclarado":400000,"saldoActualizadoEn":"2026-04-10T10:00:00.000Z"}],
    "deudas":[{"id":"d","nombre":"Préstamo","capital":100000,"cuotaMensual":10000,"plazoMeses":12,"inicio":"2026-04-01"}],
    "movimientos":[
      {"id":"i","tipo":"Ingreso","concepto":"Sueldo","monto":1000000,"fecha":"2026-04-01","mes":"2026-04","cuenta":"Banco","estado":"Pagado"},
      {"id":"g","tipo":"Gasto","concepto":"Alquiler","monto":200000,"fecha":"2026-04-02","mes":"2026-04","cuenta":"Banco","estado":"Pagado","recurrente":true,"cadenaId":"c1"},
      {"id":"f","tipo":"Gasto","concepto":"","monto":100000,"fecha":"","mes":"2026-04","cuenta":"Banco","estado":"Pendiente","recurrente":true}])");
  auto vm = llamar("vistaComoVaElMes");
  ASSERT_TRUE(linea(vm, "Del mes te va quedando"));
  // 1.000.000 of income less the 200.000 already paid; the pending 100.000 is not taken off in
  // this line, only in the last one.
  EXPECT_EQ(linea(vm, "Del mes te va quedando")->at("monto").as_string(), "$800.000");
  ASSERT_TRUE(linea(vm, "Cuota de deudas del mes"));
  EXPECT_EQ(linea(vm, "Cuota de deudas del mes")->at("monto").as_string(), "$10.000");
  EXPECT_FALSE(linea(vm, "Deuda exigible"));
  // 400.000 − 100.000 pending − 10.000 installment.
  EXPECT_EQ(linea(vm, "Después de pagar todo te quedan")->at("monto").as_string(), "$290.000");
  EXPECT_EQ(vm.at("seis").at("columnas").as_array().size(), 6u);
  // The six columns start at the active month, April.
  EXPECT_EQ(vm.at("seis").at("columnas").as_array()[0].at("mes").as_string(), "Abr");
  auto r = llamar("vistaResumenMes");
  EXPECT_EQ(r.at("saldos").at("texto").as_string(), "actualizado hoy");
  const auto& fijos = r.at("fijos").as_object();
  // Both recurring expenses count as fixed and only the rent is paid. The pending one is listed
  // first, and its empty concept and date show as a dash.
  EXPECT_EQ(fijos.at("encabezado").as_string(), "1 de 2 cumplidos");
  EXPECT_EQ(fijos.at("filas").as_array()[0].at("marca").as_string(), "⏳");
  EXPECT_EQ(fijos.at("filas").as_array()[0].at("concepto").as_string(), "—");
  EXPECT_EQ(fijos.at("filas").as_array()[0].at("fecha").as_string(), "—");
  EXPECT_EQ(fijos.at("filas").as_array()[1].at("monto").as_string(), "−$200.000");
  // Nothing to come in and no budget: the same figure as "Después de pagar
  // todo", with the same pending items.
  EXPECT_EQ(r.at("finDeMes").at("valor").as_string(), "$290.000");
  EXPECT_EQ(r.at("finDeMes").at("nota").as_string(),
            "(saldo $400.000 − gastos pendientes $100.000 − deudas $10.000)");
  // The document stores no budget, so the summary gives a text in place of figures.
  EXPECT_TRUE(r.at("presupuesto").at("vacio").as_bool());
  EXPECT_EQ(r.at("presupuesto").at("textoVacio").as_string(), "Todavía no configuraste tus presupuestos del mes.");
  // Settled from the page: out of the month's sheet.
  dialogos.responder(true);
  // Settling depends on the answer scripted just above.
  EXPECT_TRUE(llamar("saldarDeuda", {{"id", "d"}}).at("ok").as_bool());
  EXPECT_FALSE(linea(llamar("vistaComoVaElMes"), "Cuota de deudas del mes"));
  // The debt is active again before the month changes, so the dash below is due to the month and
  // not to the settled debt.
  EXPECT_TRUE(llamar("reactivarDeuda", {{"id", "d"}}).at("ok").as_bool());
  // Only the active month moves; the clock stays in April, so May is not the month in progress and
  // has no projection.
  llamar("setMesActivo", {{"mes", "2026-05"}});
  r = llamar("vistaResumenMes");
  EXPECT_EQ(r.at("finDeMes").at("valor").as_string(), "—");
  EXPECT_EQ(r.at("finDeMes").at("nota").as_string(), "La proyección aplica al mes en curso.");
}

TEST_F(ProyeccionApi, ProyectosVistaYFormulario) {
  // The months left are counted from this date, so the clock is fixed before anything is loaded.
  reloj.fijar(2026, 5, 20);
  cargar("", "2026-05");
  auto vm = llamar("vistaProyectos").as_object();
  EXPECT_TRUE(vm.at("vacio").as_bool());
  EXPECT_EQ(vm.at("textoVacio").at("boton").as_string(), "Crear mi primer proyecto");
  auto f = llamar("formProyecto", {{"id", ""}}).as_object();
  EXPECT_EQ(f.at("titulo").as_string(), "Nuevo proyecto");
  EXPECT_EQ(f.at("emoji").as_string(), "🎯");
  // A new form comes with one row ready to fill in, not with an empty list.
  EXPECT_EQ(f.at("rubros").as_array().size(), 1u);
  EXPECT_EQ(f.at("emojis").as_array().size(), 12u);
  json::object form{{"emoji", "✈️"},
                    {"nombre", "Viaje"},
                    {"desde", "2026-08-01"},
                    {"hasta", ""},
                    {"rubros", json::array{json::object{{"nombre", "Vuelos"}, {"monto", "700.000"}},
                                           json::object{{"nombre", "Hotel"}, {"monto", "500.000"}}}}};
  // Sending the form back recalculates its total, 700.000 + 500.000, from the texts as typed; the
  // project is stored by guardarProyecto below.
  f = llamar("formProyecto", {{"id", ""}, {"form", form}}).as_object();
  EXPECT_EQ(f.at("total").as_string(), "Total estimado: $1.200.000");
  EXPECT_TRUE(llamar("guardarProyecto", {{"id", ""}, {"form", form}}).at("ok").as_bool());
  vm = llamar("vistaProyectos").as_object();
  const auto& t = vm.at("proyectos").as_array()[0].as_object();
  EXPECT_EQ(t.at("etiqueta").as_string(), "Ahorrando");
  // hasta is empty, so the subtitle shows the start date alone.
  EXPECT_EQ(t.at("sub").as_string(), "1 de agosto");
  // From 20 May to 1 August there are 3 months to save in, and 1.200.000 / 3 = 400.000 a month.
  EXPECT_EQ(t.at("celdas").as_array()[1].at("valor").as_string(), "$400.000");
  EXPECT_EQ(t.at("celdas").as_array()[2].at("valor").as_string(), "3 meses");
  EXPECT_EQ(t.at("linea").as_string(), "Llevás cubierto $0 de $1.200.000 (0%)");
  EXPECT_EQ(t.at("botonAhorro").as_string(), "Registrar lo que aparté");
  EXPECT_EQ(error("guardarProyecto", {{"form", json::object{{"rubros", "x"}}}}), "Los rubros del proyecto no son una lista");
  // An empty id asks for a new project, while an id that matches none is an error.
  EXPECT_EQ(error("formProyecto", {{"id", "nada"}}), "⚠ Ese proyecto ya no existe");
}

TEST_F(ProyeccionApi, SimuladorDesdeLaPagina) {
  cargar("");
  auto s = llamar("simularRefinanciacion", {{"monto", "1.200.000"}, {"tasa", "8"}}).as_object();
  const auto& planes = s.at("planes").as_array();
  ASSERT_EQ(planes.size(), 4u);
  // The first plan is the one without extra cost; the rest are compared with the original debt.
  EXPECT_EQ(planes[0].at("extra").as_string(), "$0");
  EXPECT_EQ(planes[3].at("caption").as_string(), "12 cuotas");
  EXPECT_EQ(planes[3].at("titulo").as_string(), "Refinanciar en 12");
  // Equal instalments at 8% each: 1.200.000 × 0,08 / (1 − 1,08^−12) rounds to 159.234.
  EXPECT_EQ(planes[3].at("cuota").as_string(), "$159.234");
  // The extra comes from the rounded instalment: 159.234 × 12 = 1.910.808, less 1.200.000. That is
  // 59,2% of the debt, shown as 59%.
  EXPECT_EQ(planes[3].at("extra").as_string(), "+$710.808");
  EXPECT_EQ(planes[3].at("pct").as_string(), "59%");
  EXPECT_EQ(planes[3].at("nivel").as_string(), "danger");
  // Without an amount the simulator answers with a prompt and not with an error. planes refers
  // into s, so it must not be used after this assignment.
  s = llamar("simularRefinanciacion", {}).as_object();
  EXPECT_EQ(s.at("vacio").as_string(), "Ingresá el monto de la deuda para comparar los planes.");
}

}  // namespace
}  // namespace cofrelia::pruebas
