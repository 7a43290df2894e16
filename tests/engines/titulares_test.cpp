// Members: lookups, initials, create/edit/delete with their dialogs and the
// rename that follows every reference, and the family split of a month.
#include <gtest/gtest.h>

#include "app/engines/familia.h"
#include "app/engines/titulares.h"
#include "mes_entorno.h"

using namespace cofrelia;
using namespace cofrelia::motores;
namespace json = boost::json;

namespace {

// A list of members without the outer braces, so a test can append more keys to it. "Yolanda"
// begins with "Yo" to catch renames that match only a prefix, and the bank account has the same
// holder as the Visa card but another type. "Yo" owns one movement and one debt, the two items
// counted in the delete question.
const char* HOGAR = R"("titulares":[{"id":"m1","nombre":"Yo","color":"#5C77A8"},{"id":"m2","nombre":"Beto","color":"#C77C5C"}],
  "cuentas":[{"id":"t1","type":"tarjeta","name":"Visa","titular":"Yo","sub":"Titular Yo · cierra día 20 · vence día 5"},
             {"id":"t2","type":"tarjeta","name":"Amex","titular":"Yolanda","sub":"Titular Yolanda · cierra día 3 · vence día 9"},
             {"id":"c1","type":"cuenta","name":"Banco","titular":"Yo","sub":"Titular Yo · cuenta"}],
  "movimientos":[{"id":"a","tipo":"Gasto","concepto":"Pan","monto":10,"mes":"2026-04","titular":"Yo"},
                 {"id":"b","tipo":"Gasto","concepto":"Luz","monto":20,"mes":"2026-04","titular":"Beto"}],
  "deudas":[{"id":"d1","nombre":"Préstamo","titular":"Yo","cuotaMensual":100,"plazoMeses":12,"inicio":"2026-03-01"}])";

// Gives this suite its own name over the shared environment, which supplies app, the scripted
// dialogs and the host that records saves.
class Titulares : public pruebas::EntornoMotores {};

TEST(Iniciales, CaracteresEnterosEnMayuscula) {
  // One word gives its first two characters, several words give the first letter of the first two,
  // and blank names give "?". The accented letters take two bytes in UTF-8, so cutting by bytes
  // would split them. The last row shows that a non-breaking space also separates words.
  const std::vector<std::pair<std::string, std::string>> casos = {
      {"ñandú", "ÑA"}, {"Ana López", "AL"}, {"  ana   maría  paz ", "AM"}, {"", "?"}, {"   ", "?"},
      {"é", "É"},      {"Ö\u00A0ñ", "ÖÑ"}};
  for (const auto& [nombre, esperado] : casos) EXPECT_EQ(inicialesTitular(nombre), esperado) << nombre;
}

TEST_F(Titulares, BusquedasYOpciones) {
  cargar(std::string(HOGAR) + R"(,"activos":[])");
  EXPECT_EQ(modelo::texto(*titularPorNombre(app.datos(), "Beto"), "id"), "m2");
  // This lookup is case-sensitive, unlike the duplicate check made when creating or editing a
  // member.
  EXPECT_EQ(titularPorNombre(app.datos(), "beto"), nullptr);
  EXPECT_EQ(colorTitular(app.datos(), "Beto"), "#C77C5C");
  // A name with no member entry still gets a colour, so views can draw it.
  EXPECT_EQ(colorTitular(app.datos(), "Nadie"), std::string(COLOR_TENUE));
  // The options come back alphabetically, whereas primerTitular follows the stored order, in which
  // "Yo" is first.
  EXPECT_EQ(optTitulares(app.datos()), (std::vector<std::string>{"Beto", "Yo"}));
  EXPECT_EQ(primerTitular(app.datos()), "Yo");
  EXPECT_TRUE(hayVariosMiembros(app.datos()));
}

TEST_F(Titulares, CrearTomaElPrimerColorLibreYRechazaNombresRepetidos) {
  cargar(R"("titulares":[{"id":"m1","nombre":"Ana","color":"#5C77A8"}])");
  ASSERT_TRUE(crearTitular(app, {" Beto ", ""}));
  // A reference into the live document, so the size check at the end also covers the refused
  // attempts.
  const auto& ts = app.datos().at("titulares").as_array();
  ASSERT_EQ(ts.size(), 2u);
  const auto& b = ts[1].as_object();
  EXPECT_EQ(modelo::texto(b, "nombre"), "Beto");
  // No colour was given, and #5C77A8 already belongs to Ana, so the next one in the palette is
  // taken.
  EXPECT_EQ(modelo::texto(b, "color"), "#C77C5C");
  EXPECT_EQ(modelo::texto(b, "id").substr(0, 4), "mbr-");
  EXPECT_EQ(host.guardados.size(), 1u);

  // Duplicates are detected after trimming and ignoring case: "  ANA " collides with "Ana", and
  // "beto" with the member just created.
  for (const char* repetido : {"beto", "  ANA "}) {
    dialogos.avisos.clear();
    EXPECT_FALSE(crearTitular(app, {repetido, "#123456"}));
    EXPECT_EQ(dialogos.avisos, (std::vector<std::string>{"⚠ Ya hay un miembro con ese nombre"}));
  }
  EXPECT_FALSE(crearTitular(app, {"   ", ""}));
  EXPECT_EQ(ts.size(), 2u);
  // Still the single save from the first creation; refused names write nothing.
  EXPECT_EQ(host.guardados.size(), 1u);
}

TEST_F(Titulares, RenombrarSigueATodasLasReferencias) {
  cargar(HOGAR);
  // Movements, debts and cards refer to a member by name, not by id, so a rename has to rewrite
  // each of those references or they would point to nobody.
  ASSERT_TRUE(editarTitular(app, "m1", {"Ana", "#5CC4A0"}));
  const auto& d = app.datos();
  const auto& cuentas = d.at("cuentas").as_array();
  // Only the holder at the start of the text changes; the closing and due days after it stay as
  // they were.
  EXPECT_EQ(modelo::texto(cuentas[0].as_object(), "sub"), "Titular Ana · cierra día 20 · vence día 5");
  EXPECT_EQ(modelo::texto(cuentas[0].as_object(), "titular"), "Ana");
  // "Titular Yolanda" does not start with "Titular Yo ·"; accounts are not cards.
  EXPECT_EQ(modelo::texto(cuentas[1].as_object(), "sub"), "Titular Yolanda · cierra día 3 · vence día 9");
  EXPECT_EQ(modelo::texto(cuentas[1].as_object(), "titular"), "Yolanda");
  EXPECT_EQ(modelo::texto(cuentas[2].as_object(), "titular"), "Yo");
  EXPECT_EQ(modelo::texto(d.at("movimientos").as_array()[0].as_object(), "titular"), "Ana");
  EXPECT_EQ(modelo::texto(d.at("deudas").as_array()[0].as_object(), "titular"), "Ana");
  EXPECT_EQ(modelo::texto(d.at("titulares").as_array()[0].as_object(), "color"), "#5CC4A0");

  // An empty name keeps the old one; another member's name is refused.
  ASSERT_TRUE(editarTitular(app, "m1", {"", "#5CC4A0"}));
  EXPECT_EQ(primerTitular(app.datos()), "Ana");
  // Clears earlier notices so that the comparison sees only the one from the refused rename.
  dialogos.avisos.clear();
  EXPECT_FALSE(editarTitular(app, "m1", {"BETO", ""}));
  EXPECT_EQ(dialogos.avisos, (std::vector<std::string>{"⚠ Ya hay un miembro con ese nombre"}));
  // The same member may change the case of its own name.
  EXPECT_TRUE(editarTitular(app, "m2", {"beto", ""}));
}

TEST_F(Titulares, BorrarPreguntaYPasaTodoAlHeredero) {
  cargar(HOGAR);
  dialogos.responder(false);
  EXPECT_FALSE(borrarTitular(app, "m1"));
  ASSERT_EQ(dialogos.preguntas.size(), 1u);
  // The count adds movement "a" and debt "d1"; the two cards and accounts held by "Yo" are not
  // part of it. "Beto", the other member, is the heir.
  EXPECT_EQ(dialogos.preguntas[0].texto, "¿Eliminar a \"Yo\"? Sus 2 movimiento/deuda pasan a \"Beto\".");
  EXPECT_TRUE(dialogos.preguntas[0].peligro);
  // Answering no must leave the household unsaved.
  EXPECT_TRUE(host.guardados.empty());

  dialogos.responder(true);
  EXPECT_TRUE(borrarTitular(app, "m1"));
  const auto& d = app.datos();
  EXPECT_EQ(d.at("titulares").as_array().size(), 1u);
  EXPECT_EQ(modelo::texto(d.at("movimientos").as_array()[0].as_object(), "titular"), "Beto");
  EXPECT_EQ(modelo::texto(d.at("deudas").as_array()[0].as_object(), "titular"), "Beto");
  EXPECT_EQ(modelo::texto(d.at("cuentas").as_array()[0].as_object(), "titular"), "Yo");  // cards keep it
  // The list holds this notice alone, so the cancelled attempt before it said nothing.
  EXPECT_EQ(dialogos.avisos, (std::vector<std::string>{"✓ \"Yo\" eliminado"}));

  // The last member cannot go.
  dialogos.preguntas.clear();
  // The dialog here only informs: it offers a single OK button and the call returns false.
  EXPECT_FALSE(borrarTitular(app, "m2"));
  ASSERT_EQ(dialogos.preguntas.size(), 1u);
  EXPECT_TRUE(dialogos.preguntas[0].soloOk);
  EXPECT_EQ(dialogos.preguntas[0].texto, "Tiene que quedar al menos un miembro. Renombralo en vez de borrarlo.");
}

TEST_F(Titulares, BorrarSinMovimientosPreguntaCorto) {
  cargar(R"("titulares":[{"id":"m1","nombre":"Yo","color":"#5C77A8"},{"id":"m2","nombre":"Beto","color":"#C77C5C"}])");
  dialogos.responder(true);
  EXPECT_TRUE(borrarTitular(app, "m2"));
  // "Beto" has no movements or debts, so the question leaves out the sentence about the heir.
  EXPECT_EQ(dialogos.preguntas.at(0).texto, "¿Eliminar a \"Beto\"?");
}

TEST_F(Titulares, ResumenFamiliaDelMes) {
  cargar(R"("titulares":[{"id":"m1","nombre":"Yo","color":"#5C77A8"},{"id":"m2","nombre":"Beto","color":"#C77C5C"}],
    "movimientos":[
      {"id":"a","tipo":"Ingreso","concepto":"Sueldo","monto":1000,"mes":"2026-04","titular":"Beto"},
      {"id":"b","tipo":"Gasto","concepto":"Tele","monto":300,"cuotas":3,"mes":"2026-03","fecha":"2026-03-01","titular":"Yo"},
      {"id":"c","tipo":"Pago de tarjeta","concepto":"Visa","monto":900,"mes":"2026-04","titular":"Yo"},
      {"id":"d","tipo":"Gasto","concepto":"Ajuste","monto":50,"ajusteSaldo":true,"mes":"2026-04","titular":"Yo"},
      {"id":"e","tipo":"Gasto","concepto":"Regalo","monto":70,"mes":"2026-04","titular":"Tía"}],
    "deudas":[{"id":"d1","titular":"Yo","cuotaMensual":100,"plazoMeses":12,"inicio":"2026-03"},
              {"id":"d2","titular":"Beto","cuotaMensual":999,"plazoMeses":12,"inicio":"2026-03","saldada":true}])");
  // Without a month argument the summary uses the active one, April 2026 in this environment. The
  // checks below read rows by position, so they also depend on the row order.
  auto filas = resumenFamiliaMes(app);
  ASSERT_EQ(filas.size(), 3u);
  // "Tía" is not in titulares, yet her expense gets its own row in the faint colour instead of
  // being lost.
  EXPECT_EQ(filas[0].titular, "Tía");
  EXPECT_EQ(filas[0].color, std::string(COLOR_TENUE));
  EXPECT_EQ(filas[0].egreso, 70);
  // The 300 in three installments from March puts 100 in April. The card payment of 900 and the
  // balance adjustment of 50 are left out; counting them would give 1050.
  EXPECT_EQ(filas[1].titular, "Yo");
  EXPECT_EQ(filas[1].egreso, 100);  // only the installment of the month
  EXPECT_EQ(filas[1].deuda, 100);
  EXPECT_EQ(filas[2].titular, "Beto");
  EXPECT_EQ(filas[2].ingreso, 1000);
  // The debt marked saldada adds nothing, although its plan would still cover April.
  EXPECT_EQ(filas[2].deuda, 0);

  // The debt's plan covers 2026-03 up to 2027-02.
  EXPECT_EQ(resumenFamiliaMes(app, "2027-02")[0].deuda, 100);
  // Twelve installments from March 2026 end in February 2027, so this would be the thirteenth. No
  // movement falls in this month, which shows that members keep a row even when they have no
  // activity.
  EXPECT_EQ(resumenFamiliaMes(app, "2027-03")[0].deuda, 0);
  EXPECT_EQ(resumenFamiliaMes(app, "2026-02")[0].deuda, 0);
}

}  // namespace
