// Savings projects: states on the clock, the monthly saving, the spending
// tagged to them, the option lists, and saving, renaming, deleting and
// recording what was put aside.
#include <gtest/gtest.h>

#include "app/engines/proyectos.h"
#include "app/model/limites_texto.h"
#include "app/model/montos.h"
#include "mes_entorno.h"

using namespace cofrelia;
using namespace cofrelia::motores;
namespace json = boost::json;

namespace {

// Covers the two date rules that the other project figures rest on: adding a month to a date, and
// turning a project's dates into one of three states. Both take plain text dates, so no clock or
// loaded document is needed here.
TEST(Proyectos, FechaMasUnMesYEstados) {
  struct Caso {
    const char* fecha;
    const char* esperada;
  };
  // Only the month is advanced, and a day that does not exist there spills into the following
  // month. January 31 becomes February 31: 2026 has 28 days in February, leaving March 3, and leap
  // year 2028 has 29, leaving March 2. December rolls the year over, and text that is not a full
  // date comes back unchanged.
  const Caso casos[] = {{"2026-01-31", "2026-03-03"}, {"2028-01-31", "2028-03-02"}, {"2026-06-15", "2026-07-15"},
                        {"2026-12-31", "2027-01-31"}, {"2026-05", "2026-05"},       {"", ""}};
  for (const auto& c : casos) EXPECT_EQ(fechaMasUnMes(c.fecha), c.esperada) << c.fecha;
  // With an end of January 31 the project stays open until March 3, one month later by the rule
  // above. That day still counts as "encurso", and March 4 is the first closed one. The start day
  // itself already belongs to "encurso".
  const auto p = json::parse(R"({"desde":"2026-01-10","hasta":"2026-01-31"})").as_object();
  EXPECT_EQ(proyEstado(p, "2026-01-09"), "ahorrando");
  EXPECT_EQ(proyEstado(p, "2026-01-10"), "encurso");
  EXPECT_EQ(proyEstado(p, "2026-03-03"), "encurso");
  EXPECT_EQ(proyEstado(p, "2026-03-04"), "cerrado");
  // The leap year brings the limit forward to March 2, so March 3, still open in the 2026 case, is
  // closed here.
  EXPECT_EQ(proyEstado(json::parse(R"({"desde":"2028-01-10","hasta":"2028-01-31"})").as_object(), "2028-03-03"),
            "cerrado");
  // The stored flag closes a project whatever its dates, even with none. Without flag or dates the
  // project counts as in progress, not as saving.
  EXPECT_EQ(proyEstado(json::parse(R"({"cerrado":true})").as_object(), "2020-01-01"), "cerrado");
  EXPECT_EQ(proyEstado(json::parse("{}").as_object(), "2026-05-20"), "encurso");
}

class Proyectos_ : public pruebas::EntornoMotores {
 protected:
  // The expectations on months left and on closed projects depend on this day, May 20, 2026.
  // Moving it changes the divisors and the states below.
  void SetUp() override { reloj.fijar(2026, 5, 20); }
  // Takes the inner elements of both lists as raw JSON, without the brackets. Several elements
  // must carry their own commas, and an empty string gives an empty list.
  void con(const std::string& proyectos, const std::string& movs = "") {
    cargar(R"("proyectos":[)" + proyectos + R"(],"movimientos":[)" + movs + "]", "2026-05");
  }
  json::array& proyectos() { return modelo::listaMut(app.datos(), "proyectos"); }
  const json::object& proyecto(std::size_t i) { return proyectos().at(i).as_object(); }
};

// Shared sample: the lines add up to 1,200,000 and 300,000 is put aside, so 900,000 is left to
// save. From May to an August start there are three months.
const char* VIAJE =
    R"({"id":"p1","emoji":"✈️","nombre":"Viaje","desde":"2026-08-01","hasta":"2026-08-15","ahorrado":300000,
        "rubros":[{"nombre":"Vuelos","monto":700000},{"nombre":"Hotel","monto":500000}]})";

TEST_F(Proyectos_, AhorroMensualHastaElArranque) {
  // Tagged with the project's name on purpose, to show that the type is checked as well as the
  // tag.
  con(VIAJE, R"({"id":"i","tipo":"Ingreso","monto":999999,"proyecto":"Viaje","mes":"2026-05"})");
  const auto f = figurasProyecto(app, proyecto(0));
  EXPECT_EQ(f.estado, "ahorrando");
  EXPECT_EQ(f.total, 1200000);
  EXPECT_EQ(f.gastado, 0);  // a tagged income counts nothing
  EXPECT_EQ(f.meses, 3);
  // (1,200,000 − 300,000) / 3 = 300,000 a month. The covered share is 300,000 / 1,200,000 = 25 %.
  EXPECT_EQ(f.ahorroMensual, 300000);
  EXPECT_EQ(f.pctCubierto, 25);
  // The monthly share applies to the months before the start and stops in the start month itself,
  // so August asks for nothing.
  EXPECT_EQ(ahorroProyectosParaMes(app, "2026-07"), 300000);
  EXPECT_EQ(ahorroProyectosParaMes(app, "2026-05"), 300000);
  EXPECT_EQ(ahorroProyectosParaMes(app, "2026-08"), 0);
  // A start later in the current month gives a month difference of zero. The count is held at one,
  // which avoids a division by zero and puts the whole 900,000 into this month.
  proyectos().at(0).as_object()["desde"] = "2026-05-25";
  // The project was edited directly in the document, outside the engine's functions, so the app is
  // told before the figures are read again.
  app.tocar();
  EXPECT_EQ(figurasProyecto(app, proyecto(0)).meses, 1);
  EXPECT_EQ(figurasProyecto(app, proyecto(0)).ahorroMensual, 900000);
  // An integer ceiling: 100.001 over 3 months is 33.334.
  proyectos().at(0).as_object()["desde"] = "2026-08-01";
  proyectos().at(0).as_object()["ahorrado"] = 1099999;
  app.tocar();
  EXPECT_EQ(figurasProyecto(app, proyecto(0)).ahorroMensual, 33334);
}

TEST_F(Proyectos_, GastoEtiquetadoPorProyectoYRubro) {
  // The first expense has six instalments and belongs to April. It still counts with its full
  // 200,000, so neither the instalments nor the month limit a project's spending.
  con(VIAJE, R"({"id":"a","tipo":"Gasto","monto":200000,"proyecto":"Viaje","rubroProyecto":"Vuelos","mes":"2026-04","cuotas":6},
               {"id":"b","tipo":"Gasto","monto":50000,"proyecto":"Viaje","rubroProyecto":"","mes":"2026-05"},
               {"id":"c","tipo":"Gasto","monto":1,"proyecto":"Otro","mes":"2026-05"})");
  EXPECT_EQ(gastoProyecto(app, "Viaje"), 250000);
  // The 50,000 with an empty line tag counts for the project but for none of its lines, so line
  // totals can add up to less than the project's.
  EXPECT_EQ(gastoProyectoRubro(app, "Viaje", "Vuelos"), 200000);
  EXPECT_EQ(gastoProyectoRubro(app, "Viaje", "Hotel"), 0);
  const auto f = figurasProyecto(app, proyecto(0));
  // Covered is what was put aside plus what was already spent: 300,000 + 250,000 = 550,000. The
  // 650,000 left over three months is 216,666.67, rounded up to 216,667.
  EXPECT_EQ(f.cubierto, 550000);
  EXPECT_EQ(f.ahorroMensual, 216667);
}

TEST_F(Proyectos_, OpcionesDeLosFormularios) {
  // "Auto" has no dates and so counts as in progress. "Viejo" ended in January 2025, more than a
  // month before the fixed clock, and must drop out of the options.
  con(std::string(VIAJE) + R"(,{"id":"p2","nombre":"Auto","rubros":[{"nombre":"Seguro"},{"nombre":"auto"}]},
      {"id":"p3","nombre":"Viejo","desde":"2025-01-01","hasta":"2025-01-31"})");
  EXPECT_EQ(optProyectosActivos(app), (std::vector<std::string>{"—", "Auto", "Viaje"}));
  EXPECT_TRUE(hayProyectosActivos(app));
  // The order ignores case: a plain byte comparison would put "Seguro" before "auto". The dash
  // entry stays first in each list, and is the only entry for an unknown project.
  EXPECT_EQ(optRubrosProyecto(app.datos(), "Auto"), (std::vector<std::string>{"—", "auto", "Seguro"}));
  EXPECT_EQ(optRubrosProyecto(app.datos(), "Nada"), (std::vector<std::string>{"—"}));
}

TEST_F(Proyectos_, GuardarCrearRenombrarYRechazar) {
  con("", R"({"id":"m","tipo":"Gasto","monto":10,"proyecto":"Viaje","rubroProyecto":"Vuelos","mes":"2026-05"})");
  // The padded name, the missing end, the missing emoji and the blank row in the middle each
  // exercise one of the clean-ups checked below.
  FormProyecto f{"", "  Viaje ", "2026-08-01", "", {{"Vuelos", "700.000"}, {"", ""}, {"Hotel", "500.000"}}};
  EXPECT_EQ(totalEstimado(f), 1200000);
  // An empty id means create; an existing id, as used further down, means update.
  ASSERT_TRUE(guardarProyecto(app, "", f));
  EXPECT_EQ(dialogos.avisos.back(), "✓ Proyecto creado");
  const auto& p = proyecto(0);
  EXPECT_EQ(modelo::texto(p, "id").rfind("proy-", 0), 0u);
  EXPECT_EQ(modelo::texto(p, "emoji"), "🎯");
  EXPECT_EQ(modelo::texto(p, "nombre"), "Viaje");
  // An end left blank takes the start date.
  EXPECT_EQ(modelo::texto(p, "hasta"), "2026-08-01");
  EXPECT_EQ(modelo::lista(p, "rubros").size(), 2u);
  EXPECT_EQ(modelo::num(p, "ahorrado"), 0);
  EXPECT_FALSE(modelo::flag(p, "cerrado"));
  // Copied into its own string, because the update that follows may replace the text the stored
  // project holds.
  const std::string id(modelo::texto(p, "id"));
  // Movements point to a project by name, not by id, so a rename has to carry the new name over to
  // them or their spending would be lost from the project.
  ASSERT_TRUE(guardarProyecto(app, id, FormProyecto{"🚗", "Vacaciones", "2026-08-01", "2026-08-20", {{"Pasajes", "1"}}}));
  EXPECT_EQ(dialogos.avisos.back(), "✓ Proyecto actualizado");
  const auto& m = modelo::listaMut(app.datos(), "movimientos").at(0).as_object();
  EXPECT_EQ(modelo::texto(m, "proyecto"), "Vacaciones");
  EXPECT_EQ(modelo::texto(m, "rubroProyecto"), "Vuelos");  // line tags are not renamed
  const auto guardados = host.guardados.size();
  EXPECT_FALSE(guardarProyecto(app, "", FormProyecto{"", "  ", "", "", {}}));
  EXPECT_EQ(dialogos.avisos.back(), "⚠ Poné un nombre al proyecto");
  // Well formed but not a day of the calendar, so checking the shape alone would let it through.
  EXPECT_FALSE(guardarProyecto(app, "", FormProyecto{"", "X", "2026-02-30", "", {}}));
  EXPECT_EQ(dialogos.avisos.back(), "⚠ La fecha de arranque no es válida: elegila en el calendario");
  EXPECT_EQ(proyectos().size(), 1u);
  EXPECT_EQ(host.guardados.size(), guardados);
}

TEST_F(Proyectos_, FechasAlRevesMontosEnormesYUnCierreQueYaPaso) {
  con("");
  const std::string tope(modelo::AVISO_MONTO_MAXIMO);
  struct Caso {
    const char* nombre;
    FormProyecto form;
    std::string aviso;
  };
  // Each form breaks one rule. The amounts are bounded one by one and also as a sum:
  // 9,000,000,000,000 + 2,000,000,000,000 is refused as a total. Names of projects and of lines
  // share the same length notice.
  const Caso casos[] = {
      {"cierre antes del arranque", {"", "Viaje", "2026-08-01", "2026-07-31", {}},
       "La fecha de cierre no puede ser anterior a la de arranque."},
      {"un rubro de 21 cifras", {"", "Viaje", "2026-08-01", "", {{"Vuelos", "999.999.999.999.999.999.999"}}}, tope},
      {"rubros que suman más del tope",
       {"", "Viaje", "2026-08-01", "", {{"A", "9.000.000.000.000"}, {"B", "2.000.000.000.000"}}}, tope},
      {"un nombre de 81 caracteres", {"", std::string(81, 'p'), "2026-08-01", "", {}},
       modelo::avisoLargo(modelo::ClaseTexto::nombre)},
      {"un rubro de 81 caracteres", {"", "Viaje", "2026-08-01", "", {{std::string(81, 'r'), "10"}}},
       modelo::avisoLargo(modelo::ClaseTexto::nombre)},
  };
  for (const auto& c : casos) {
    EXPECT_FALSE(guardarProyecto(app, "", c.form)) << c.nombre;
    EXPECT_EQ(dialogos.avisos.back(), c.aviso) << c.nombre;
  }
  // Validation comes before the confirmation, so a form that is going to be refused never makes
  // the user answer a question first.
  EXPECT_TRUE(dialogos.preguntas.empty());
  // An end already past asks first; going back stores nothing.
  dialogos.responder(false);
  // One month after February 1 is March 1, well before the clock's May 20, so this project would
  // be closed as soon as it was stored.
  EXPECT_FALSE(guardarProyecto(app, "", FormProyecto{"", "Viejo", "2026-01-01", "2026-02-01", {}}));
  ASSERT_EQ(dialogos.preguntas.size(), 1u);
  EXPECT_EQ(dialogos.preguntas.back().texto,
            "La fecha de cierre 1 de febrero ya pasó.\n\nEl proyecto va a quedar cerrado enseguida: sale de las "
            "listas de los formularios y del ahorro del mes.\n\n¿Lo guardo igual?");
  EXPECT_TRUE(proyectos().empty());
  EXPECT_TRUE(host.guardados.empty());
  dialogos.responder(true);
  ASSERT_TRUE(guardarProyecto(app, "", FormProyecto{"", "Viejo", "2026-01-01", "2026-02-01", {}}));
  // Editing without touching the end does not ask again.
  const std::string id(modelo::texto(proyecto(0), "id"));
  ASSERT_TRUE(guardarProyecto(app, id, FormProyecto{"", "Viejo 2", "2026-01-01", "2026-02-01", {}}));
  // Still two: the one that was declined and the one that was accepted. The edit added none.
  EXPECT_EQ(dialogos.preguntas.size(), 2u);
  // What was put aside keeps the bound too.
  dialogos.responderTexto("99.999.999.999.999.999");
  EXPECT_FALSE(registrarAhorro(app, id));
  EXPECT_EQ(dialogos.avisos.back(), tope);
  EXPECT_EQ(modelo::num(proyecto(0), "ahorrado"), 0);
}

TEST_F(Proyectos_, BorrarLimpiaAmbasEtiquetasDeLosHomonimos) {
  // Two projects share a name and the tag holds only that name, so the expense cannot tell which
  // of them it belongs to. Deleting either one clears it.
  con(std::string(VIAJE) + R"(,{"id":"p2","nombre":"Viaje"})",
      R"({"id":"m","tipo":"Gasto","monto":10,"proyecto":"Viaje","rubroProyecto":"Vuelos","mes":"2026-05"})");
  dialogos.responder(false);
  EXPECT_FALSE(borrarProyecto(app, "p1"));
  dialogos.responder(true);
  EXPECT_TRUE(borrarProyecto(app, "p1"));
  EXPECT_EQ(dialogos.preguntas.back().texto,
            "¿Eliminar el proyecto \"Viaje\"? Los gastos cargados quedan, pero pierden la etiqueta del proyecto.");
  EXPECT_TRUE(dialogos.preguntas.back().peligro);
  EXPECT_EQ(dialogos.avisos.back(), "✓ Proyecto eliminado");
  ASSERT_EQ(proyectos().size(), 1u);
  const auto& m = modelo::listaMut(app.datos(), "movimientos").at(0).as_object();
  EXPECT_EQ(modelo::texto(m, "proyecto"), "");
  // The line tag goes together with the project tag, since a line means nothing without its
  // project. The expense itself stays.
  EXPECT_EQ(modelo::texto(m, "rubroProyecto"), "");
}

TEST_F(Proyectos_, RegistrarAhorroReemplazaYRechazaLoIlegible) {
  con(VIAJE);
  // No value stands for a cancelled prompt, which is different from text that cannot be read as an
  // amount; both leave the saving as it was.
  dialogos.responderTexto(std::nullopt);
  EXPECT_FALSE(registrarAhorro(app, "p1"));
  // A reference into the list of questions, so it is read before the next prompt adds another
  // entry and may move them.
  const auto& q = dialogos.preguntas.back();
  EXPECT_EQ(q.tipo, "pedir");
  EXPECT_EQ(q.texto, "¿Cuánto llevás apartado para \"Viaje\"?");
  EXPECT_EQ(q.valor, "300.000");
  dialogos.responderTexto("abc");
  EXPECT_FALSE(registrarAhorro(app, "p1"));
  EXPECT_EQ(modelo::num(proyecto(0), "ahorrado"), 300000);
  // The answer is the new total, not an addition: 300,000 becomes 450,000, not 750,000.
  dialogos.responderTexto("450.000");
  EXPECT_TRUE(registrarAhorro(app, "p1"));
  EXPECT_EQ(modelo::num(proyecto(0), "ahorrado"), 450000);
  EXPECT_EQ(dialogos.avisos.back(), "✓ Ahorro actualizado");
}

}  // namespace
