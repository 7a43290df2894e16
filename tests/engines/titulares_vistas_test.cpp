// What the members, family and fixed-items views and the checklist show, and
// the operations the page calls with their argument checks.
#include <gtest/gtest.h>

#include "app/ui/api.h"
#include "app/ui/mi_mes/api_movimientos.h"
#include "app/model/texto_rico.h"
#include "app/ui/familia/vm_familia.h"
#include "app/ui/fijos/vm_fijos.h"
#include "app/ui/miembros/vm_miembros.h"
#include "mes_entorno.h"

using namespace cofrelia;
namespace json = boost::json;

namespace {

// Adds the page's operation table to the shared environment, so tests can check a view directly or
// go through the same named calls as the page.
class Vistas : public pruebas::EntornoMotores {
 protected:
  ui::Api api;
  // Runs before each test and ties the operations to that test's own app. It does not call a base
  // SetUp, so one added to the base class would have to be called from here.
  void SetUp() override { ui::registrarOperacionesMes(api, app); }
};

// The plain text of a rich text as the page receives it.
std::string plano(const json::value& rico) {
  // Joins the text of each run and drops its formatting, with a blank line between paragraphs. The
  // separator is added only once there is some text, so a leading empty paragraph leaves no gap.
  std::string r;
  for (const auto& p : rico.as_array()) {
    if (!r.empty()) r += "\n\n";
    for (const auto& t : p.at("tramos").as_array()) r += std::string(t.at("t").as_string());
  }
  return r;
}

// Income is 3000 + 1000 = 4000, all spending (500 + 1500 = 2000) is Beto's, and his debt of 250
// runs for three months from April. The percentages and balances below follow from these figures.
const char* FAMILIA = R"("titulares":[{"id":"m1","nombre":"Ana","color":"#5C77A8"},{"id":"m2","nombre":"Beto","color":"#C77C5C"}],
  "movimientos":[
    {"id":"a","tipo":"Ingreso","concepto":"Sueldo","monto":3000,"mes":"2026-04","titular":"Ana"},
    {"id":"b","tipo":"Ingreso","concepto":"Changa","monto":1000,"mes":"2026-04","titular":"Beto"},
    {"id":"c","tipo":"Gasto","concepto":"Super","monto":500,"mes":"2026-04","titular":"Beto"},
    {"id":"d","tipo":"Gasto","concepto":"Luz","monto":1500,"mes":"2026-04","titular":"Beto"}],
  "deudas":[{"id":"d1","titular":"Beto","cuotaMensual":250,"plazoMeses":3,"inicio":"2026-04"}])";

TEST_F(Vistas, FamiliaRepartoTextosYReparto) {
  cargar(FAMILIA);
  json::object vm = ui::vistaFamilia(app);
  EXPECT_EQ(vm.at("subtitulo"), "Cómo se reparten ingresos y egresos · Abril 2026");
  EXPECT_FALSE(vm.at("vacio").as_bool());
  // The first bar is income, the second expenses.
  const auto& ingresos = vm.at("barras").as_array()[0].as_object();
  EXPECT_EQ(ingresos.at("total"), "+$4.000");
  const auto& segs = ingresos.at("segmentos").as_array();
  ASSERT_EQ(segs.size(), 2u);
  // 3000 of 4000. The width is a percentage that the double holds exactly, so a plain equality
  // works.
  EXPECT_EQ(segs[0].at("ancho").as_double(), 75.0);
  EXPECT_EQ(segs[0].at("tooltip"), "Ana: $3.000 (75%)");
  EXPECT_EQ(vm.at("barras").as_array()[1].at("total"), "-$2.000");
  // Ana spent nothing, so she gets no segment at all instead of one with zero width.
  EXPECT_TRUE(vm.at("barras").as_array()[1].at("segmentos").as_array().size() == 1);
  const auto& beto = vm.at("tarjetas").as_array()[1].as_object();
  EXPECT_EQ(beto.at("ingreso"), "+$1.000");
  EXPECT_EQ(beto.at("pctIngreso"), "25%");
  EXPECT_EQ(beto.at("egreso"), "-$2.000");
  // 1000 of income minus 2000 of expenses. The 250 debt installment is shown apart and is not
  // subtracted here.
  EXPECT_EQ(beto.at("balance"), "-$1.000");
  EXPECT_FALSE(beto.at("balancePositivo").as_bool());
  EXPECT_EQ(beto.at("deuda"), "-$250");
  // A member without debt gets null, not a zero amount, so the page can tell that there is nothing
  // to show.
  EXPECT_TRUE(vm.at("tarjetas").as_array()[0].at("deuda").is_null());
  EXPECT_EQ(plano(vm.at("insight").at("texto")),
            "Los ingresos del mes suman $4.000; Ana aporta el 75%. Los egresos suman $2.000, todos de Beto.");
}

TEST_F(Vistas, FamiliaVaciaExplicaQueHacer) {
  // A member exists but has no movements, which is enough for the empty state and its note.
  cargar(R"("titulares":[{"id":"m1","nombre":"Ana","color":"#5C77A8"}])");
  json::object vm = ui::vistaFamilia(app);
  EXPECT_TRUE(vm.at("vacio").as_bool());
  EXPECT_EQ(plano(vm.at("nota")),
            "Todavía no hay movimientos con miembro asignado este mes. Cargá gastos e ingresos eligiendo de quién "
            "son y vas a ver acá cómo se reparte la plata entre los miembros.");
}

TEST_F(Vistas, MiembrosCuentanMovimientosYDeudas) {
  cargar(FAMILIA);
  json::object vm = ui::vistaMiembros(app.datos());
  EXPECT_EQ(vm.at("subtitulo"), "2 miembros · usados para repartir ingresos y egresos");
  const auto& filas = vm.at("filas").as_array();
  // Only non-zero debt counts are mentioned, and the nouns follow singular and plural: Ana has one
  // movement, Beto three and a debt.
  EXPECT_EQ(filas[0].at("meta"), "1 movimiento");
  EXPECT_EQ(filas[1].at("meta"), "3 movimientos · 1 deuda");
  EXPECT_EQ(filas[1].at("iniciales"), "BE");
}

TEST_F(Vistas, ChecklistYListaDeFijos) {
  // All three movements belong to March while April is active, so each is still pending. The last
  // has no cadenaId.
  cargar(R"("movimientos":[
    {"id":"a","tipo":"Ingreso","concepto":"Sueldo","monto":900000,"mes":"2026-03","recurrente":true,"cadenaId":"c1"},
    {"id":"b","tipo":"Gasto","concepto":"Alquiler","monto":150000,"mes":"2026-03","categoria":"Casa","subcategoria":"Depto",
     "recurrente":true,"cadenaId":"c2"},
    {"id":"c","tipo":"Gasto","concepto":"Cable","monto":9000,"mes":"2026-03","categoria":"Casa","recurrente":true}])");
  // The result is a generic JSON value because it may be null when nothing is pending; the
  // assertion below guards the member reads.
  json::value ck = ui::vistaChecklistFijos(app);
  ASSERT_TRUE(ck.is_object());
  EXPECT_EQ(ck.at("titulo"), "Iniciar Abril 2026");
  const auto& filas = ck.at("filas").as_array();
  ASSERT_EQ(filas.size(), 3u);  // the load gave the chainless recurring movement its own chain
  // An income row shows a fixed word, an expense row its category without the subcategory.
  EXPECT_EQ(filas[0].at("detalle"), "(ingreso)");
  // Here the amount has no sign or currency symbol, unlike the list of fixed items further down.
  EXPECT_EQ(filas[0].at("monto"), "900.000");
  EXPECT_EQ(filas[1].at("detalle"), "(Casa)");
  EXPECT_EQ(ck.at("acciones").as_array()[2].at("tooltip"), "Eliminar este fijo para siempre");

  // Takes only the household data, not the app, so this list does not change with the active
  // month.
  json::object lista = ui::vistaFijos(app.datos());
  const auto& grupos = lista.at("grupos").as_array();
  EXPECT_EQ(grupos[0].at("titulo"), "Ingresos fijos · 1");
  EXPECT_EQ(grupos[0].at("suma"), "+$900.000");
  EXPECT_EQ(grupos[1].at("titulo"), "Gastos fijos · 2");
  // 150.000 + 9.000. The sum starts with the typographic minus sign (U+2212), while the rows use
  // an ASCII hyphen; typing one for the other breaks the comparison.
  EXPECT_EQ(grupos[1].at("suma"), "−$159.000");
  EXPECT_EQ(grupos[1].at("filas").as_array()[0].at("meta"), "Casa / Depto · todos los meses");
  EXPECT_EQ(grupos[1].at("filas").as_array()[0].at("monto"), "-$150.000");
}

TEST_F(Vistas, OperacionesDelChecklistYSusErrores) {
  // The movement has a chain but no recurrente flag, and the checklist still offers it.
  cargar(R"("movimientos":[{"id":"a","tipo":"Gasto","concepto":"Luz","monto":100,"mes":"2026-03","cadenaId":"c1"}])");
  auto r = api.llamar("abrirChecklistFijos", json::object{{"automatico", true}});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.valor.at("filas").as_array().size(), 1u);

  struct Caso {
    json::object args;
    std::string error;
  };
  // Each row gets one check further than the one before: no list, then a row that is not an
  // object, then a well-formed row with an unknown action.
  for (const Caso& c : std::vector<Caso>{
           {{}, "Falta la lista de filas del checklist"},
           {{{"filas", json::array{1}}}, "Fila del checklist inválida"},
           {{{"filas", json::array{json::object{{"cadenaId", "c1"}, {"accion", "borrar"}}}}},
            "Acción desconocida en el checklist: \"borrar\""}}) {
    auto e = api.llamar("generarFijosSeleccionados", c.args);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.error, c.error);
  }
  // Refused requests must leave both the document and the saves untouched.
  EXPECT_EQ(app.datos().at("movimientos").as_array().size(), 1u);
  EXPECT_TRUE(host.guardados.empty());

  // The amount arrives as text, as typed in the checklist, and replaces the stored 100.
  auto ok = api.llamar("generarFijosSeleccionados",
                       json::object{{"filas", json::array{json::object{{"cadenaId", "c1"}, {"accion", "confirmar"},
                                                                       {"monto", "120"}}}}});
  ASSERT_TRUE(ok.ok);
  EXPECT_EQ(ok.valor.at("cargados"), 1);
  // Nothing pending: silent when automatic, told when asked by hand.
  dialogos.avisos.clear();
  EXPECT_TRUE(api.llamar("abrirChecklistFijos", json::object{{"automatico", true}}).valor.is_null());
  EXPECT_TRUE(dialogos.avisos.empty());
  // The result is null in both cases; only the notice tells the user's own request from the
  // automatic opening.
  EXPECT_TRUE(api.llamar("abrirChecklistFijos", json::object{}).valor.is_null());
  EXPECT_EQ(dialogos.avisos, (std::vector<std::string>{"Tus fijos ya están al día en Abril 2026."}));
}

TEST_F(Vistas, OperacionesDeMovimientosValidanSusArgumentos) {
  cargar("");
  // The month's format alone is not enough, since 13 is out of range. The message quotes the
  // rejected value.
  EXPECT_EQ(api.llamar("movsImputadosDelMes", json::object{{"mes", "2026-13"}}).error,
            "Mes inválido: \"2026-13\" (se espera AAAA-MM)");
  EXPECT_FALSE(api.llamar("crearMovimiento", json::object{{"form", "texto"}}).ok);
  // The form has no type or month. "1.500" uses the dot as thousands separator, so it means 1500
  // and not one and a half.
  auto r = api.llamar("crearMovimiento", json::object{{"form", json::object{{"concepto", "Pan"}, {"monto", "1.500"}}}});
  ASSERT_TRUE(r.ok);
  // There are two levels of success: r.ok says the call was accepted, and the inner ok is the
  // outcome of the creation itself.
  EXPECT_TRUE(r.valor.at("ok").as_bool());
  auto t = api.llamar("calcularTotalesMes", json::object{});
  // The total shows that a movement without a type counts as an expense of the active month.
  EXPECT_EQ(t.valor.at("salio"), 1500);
  // Leaving out the month is allowed and means the active one; only a malformed month is an error.
  EXPECT_EQ(api.llamar("movsImputadosDelMes", json::object{}).valor.as_array().size(), 1u);
}

}  // namespace
