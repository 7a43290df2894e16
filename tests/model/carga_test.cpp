// Loading the document: first run, repairs and migrations, the states in which
// nothing may be written over the file, and failed writes.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <limits>

#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/semillas.h"
#include "app/model/serializacion.h"
#include "comun/dialogos_guion.h"
#include "persistencia_host_falso.h"

using namespace cofrelia;
using namespace cofrelia::modelo;
namespace json = boost::json;

namespace {

// Instant in milliseconds, handed to the clock separately from its calendar day. The two differ on
// purpose-built values: timestamps come out of this instant (17 May), while "today" and the active
// month come out of 2026-05-21.
constexpr std::int64_t AHORA = 1'779'000'000'000;  // 2026-05-17T…Z

// GoogleTest builds a new fixture for each test, so no state passes from one to the next. The app
// is declared last because it is constructed from the host, the dialogs and the clock; tests then
// steer it by changing those three objects.
class Carga : public ::testing::Test {
 protected:
  pruebas::HostFalso host;
  pruebas::DialogosGuion dialogos;
  RelojFijo reloj{2026, 5, 21, AHORA};
  Aplicacion app{host, dialogos, reloj};

  // Puts the text in the fake host as the data file and loads it. It may be called again on the
  // same app to imitate a later start, but the host's saves and the recorded dialogs keep
  // accumulating, so counts after a second call include the first.
  void cargarTexto(const std::string& t) {
    host.archivo = t;
    app.cargar();
  }
  // Parses the most recent saved text, so checks made on it see what reached the file and not what
  // is in memory. At least one save must have happened, since back() on an empty container is
  // undefined.
  json::object guardadoUltimo() const { return json::parse(host.guardados.back()).as_object(); }
  // The reference points into the app's live document: fetch it again after another load instead
  // of keeping it. The at() calls throw on a missing key or index, which fails the test.
  const json::object& mov(std::size_t i) { return app.datos().at("movimientos").as_array().at(i).as_object(); }
  std::vector<std::string> textos() const {
    std::vector<std::string> r;
    for (const auto& p : dialogos.preguntas) r.push_back(p.titulo + "|" + p.texto);
    return r;
  }
};

// Returns a pointer into the document it was given, or nullptr if no category has that id. The
// document must outlive the pointer, so pass a named object or the app's own data, not a
// temporary.
const json::object* categoriaPorId(const json::object& d, std::string_view id) {
  for (const auto& c : lista(d, "categorias"))
    if (texto(c.as_object(), "id") == id) return &c.as_object();
  return nullptr;
}

}  // namespace

// With no file, loading saves twice: first the plain seeds, then the same document after the
// repairs. Both texts are kept by the host, so each stage can be compared by itself.
TEST_F(Carga, PrimeraVezGuardaDosVecesConLasReparaciones) {
  app.cargar();
  ASSERT_EQ(host.guardados.size(), 2u);
  json::object primero = json::parse(host.guardados[0]).as_object();
  EXPECT_EQ(primero, appPorDefecto(reloj));
  // The seeds lack this key; the repair step adds it as an empty array, which is what tells the
  // two saves apart here.
  EXPECT_FALSE(primero.contains("cadenasSaltadas"));

  json::object segundo = guardadoUltimo();
  EXPECT_EQ(segundo.at("cadenasSaltadas"), json::array());
  EXPECT_EQ(segundo.at("textSize"), "normal");
  EXPECT_EQ(segundo.at("migracionV063"), true);
  EXPECT_EQ(segundo.at("mesActivo"), "2026-05");
  EXPECT_EQ(segundo.at("onboardingVisto"), false);
  const json::object* sa = categoriaPorId(segundo, "sin-asignar");
  ASSERT_NE(sa, nullptr);
  EXPECT_EQ(sa->at("name"), "Sin asignar");
  EXPECT_EQ(sa->at("especial"), true);
  // Eight seeded categories plus the "Sin asignar" one added by the repairs.
  EXPECT_EQ(lista(segundo, "categorias").size(), 9u);
  for (const auto& c : lista(segundo, "categorias")) EXPECT_TRUE(c.as_object().at("subcategorias").is_array());
  EXPECT_EQ(app.mesActivo(), "2026-05");
  EXPECT_TRUE(dialogos.preguntas.empty());
  EXPECT_FALSE(app.soloLectura());
  EXPECT_TRUE(app.cargado());
}

TEST_F(Carga, SemillasExactas) {
  json::object d = appPorDefecto(reloj);
  const json::array& cats = d.at("categorias").as_array();
  ASSERT_EQ(cats.size(), 8u);
  std::string ids;
  // Joins id and icon of each category in document order, so a single comparison catches a changed
  // icon, a missing entry and a different order.
  for (const auto& c : cats) ids += std::string(texto(c.as_object(), "id")) + std::string(texto(c.as_object(), "icon")) + ",";
  EXPECT_EQ(ids, "comida🛒,casa🏠,salud🏥,transporte🚗,educacion📚,profesional💼,tarjetas💳,otros📌,");
  EXPECT_EQ(serializarCompacto(cats[0].at("reglas")),
            R"(["super","supermercado","almacén","verdulería","carnicería","coto","carrefour","dia"])");
  EXPECT_EQ(cats[4].at("name"), "Educación");
  EXPECT_EQ(cats[7].at("reglas"), json::array());
  EXPECT_EQ(cats[0].at("sub"), "Categoría · activa");
  EXPECT_EQ(serializarCompacto(d.at("cuentas")),
            R"([{"id":"efectivo","type":"cuenta","icon":"💵","name":"Efectivo","sub":"Billetera familiar",)"
            R"("balance":"$0","balanceClass":"","note":null}])");
  EXPECT_EQ(serializarCompacto(d.at("titulares")), R"([{"id":"m1","nombre":"Yo","color":"#5C77A8"}])");
  EXPECT_EQ(d.at("modeloVigente"), "macro");
  EXPECT_EQ(d.at("presupuestos"), json::object());
  EXPECT_EQ(d.at("modoFamilia"), nullptr);
  // Fresh records every time.
  d.at("categorias").as_array().clear();
  // If the function handed out one shared object, the clear above would leave 0 categories here
  // instead of 8.
  EXPECT_EQ(appPorDefecto(reloj).at("categorias").as_array().size(), 8u);
}

// A document without modeloVigente goes through the balance migration. The four accounts cover its
// branches: a balance to compute, one already declared, a negative one and a card. The movements
// then decide which amounts count towards the computed balance.
TEST_F(Carga, DocumentoAnteriorASaldosDeclarados) {
  cargarTexto(R"({"version":1,"onboardingVisto":true,"migracionV063":true,
    "titulares":[{"id":"m1","nombre":"Yo","color":"#5C77A8"}],
    "cuentas":[
      {"id":"c1","type":"cuenta","name":"Banco","balance":"$10.000"},
      {"id":"c2","type":"cuenta","name":"Caja","balance":"$5","saldoDeclarado":777},
      {"id":"c3","type":"cuenta","name":"Rojo","balance":"-$1.500"},
      {"id":"t1","type":"tarjeta","name":"Visa"}],
    "movimientos":[
      {"id":"a","tipo":"Ingreso","monto":5000,"cuenta":"Banco","fecha":"2026-05-01","categoria":"Sueldo"},
      {"id":"b","tipo":"Gasto","monto":2000,"cuenta":"Banco","fecha":"","categoria":"Comida"},
      {"id":"c","tipo":"Gasto","monto":1000,"cuenta":"Banco","fecha":"2026-06-01","categoria":"Comida"},
      {"id":"d","tipo":"Pago de tarjeta","monto":500,"cuenta":"Banco","fecha":"2026-05-21","categoria":"Tarjetas"},
      {"id":"e","tipo":"Gasto","monto":300,"cuenta":"Visa","fecha":"2026-05-02","categoria":"Comida"}]})");
  const json::array& cs = app.datos().at("cuentas").as_array();
  // The point in "$10.000" separates thousands. Movement b has no date and still counts, and d is
  // dated today, 2026-05-21, so the limit includes today. Movement e belongs to Visa and does not
  // touch this account.
  EXPECT_EQ(cs[0].at("saldoDeclarado"), 12500);  // 10000 + 5000 − 2000 − 500; the June one not yet
  EXPECT_EQ(cs[0].at("saldoActualizadoEn"), json::value(marcaDeTiempoISO(AHORA)));
  // An existing declared balance wins over the text "$5", and no update time is stamped on it
  // because the migration did not set it.
  EXPECT_EQ(cs[1].at("saldoDeclarado"), 777);
  EXPECT_FALSE(cs[1].as_object().contains("saldoActualizadoEn"));
  EXPECT_EQ(cs[2].at("saldoDeclarado"), -1500);
  // Cards get no declared balance; only the records of type "cuenta" in this document end up with
  // one.
  EXPECT_FALSE(cs[3].as_object().contains("saldoDeclarado"));
  EXPECT_EQ(app.datos().at("migradoDeMicroAt"), json::value(marcaDeTiempoISO(AHORA)));
  EXPECT_EQ(app.datos().at("modeloVigente"), "macro");
  EXPECT_EQ(app.datos().at("presupuestos"), json::object());
  EXPECT_NE(categoriaPorId(app.datos(), "sin-asignar"), nullptr);
  EXPECT_TRUE(app.migracionMacroPendiente());
  EXPECT_EQ(dialogos.eventos.back(), "migracion-macro");
  // The document in memory and the last saved text must agree, otherwise the next start would work
  // from something other than what this session showed.
  EXPECT_EQ(guardadoUltimo(), app.datos());

  // The next load keeps the migration as it was and still offers the screen
  // until it is confirmed.
  reloj.avanzarMs(86'400'000);
  // The clock is now one day ahead, so running the migration again would write a different
  // timestamp. Finding the old one proves that it was skipped.
  cargarTexto(host.guardados.back());
  EXPECT_EQ(app.datos().at("migradoDeMicroAt"), json::value(marcaDeTiempoISO(AHORA)));
  EXPECT_TRUE(app.migracionMacroPendiente());
  // Works on a copy with the "shown" flag set and loads it as a file. That flag, and not the mere
  // passing of a load, is what ends the offer of the screen.
  json::object d = app.datos();
  d["migracionMacroMostrada"] = true;
  cargarTexto(serializarCompacto(d));
  EXPECT_FALSE(app.migracionMacroPendiente());
}

// The migration screen needs movements to be offered. The balance is still migrated without them:
// "$0" becomes the number 0, not a missing field.
TEST_F(Carga, SinMovimientosLaPantallaDeMigracionNoSeAbre) {
  cargarTexto(R"({"cuentas":[{"id":"c1","type":"cuenta","name":"Banco","balance":"$0"}]})");
  EXPECT_EQ(app.datos().at("cuentas").at(0).at("saldoDeclarado"), 0);
  EXPECT_FALSE(app.migracionMacroPendiente());
}

// Without migracionV063 the members are reset to the single "Yo". Records naming a member from the
// old list move to "Yo", in movements and debts alike; "Nadie" was not in that list, so its
// movement keeps the name.
TEST_F(Carga, ReinicioUnicoDeTitulares) {
  cargarTexto(R"({"modeloVigente":"macro","onboardingVisto":true,
    "titulares":[{"id":"mx","nombre":"Ana","color":"#C77C5C","notas":"n"}],
    "movimientos":[{"id":"1","monto":1,"titular":"Ana","categoria":"Comida"},
                   {"id":"2","monto":1,"titular":"Nadie","categoria":"Comida"}],
    "deudas":[{"id":"d","capital":1,"titular":"Ana"}]})");
  EXPECT_EQ(serializarCompacto(app.datos().at("titulares")), R"([{"id":"m1","nombre":"Yo","color":"#5C77A8"}])");
  EXPECT_EQ(mov(0).at("titular"), "Yo");
  EXPECT_EQ(mov(1).at("titular"), "Nadie");
  EXPECT_EQ(app.datos().at("deudas").at(0).at("titular"), "Yo");
  // The guide is marked as not seen again although the file said true, so the household can be set
  // up anew after the reset.
  EXPECT_EQ(app.datos().at("onboardingVisto"), false);
  EXPECT_EQ(app.datos().at("migracionV063"), true);

  // Once done it never runs again: the member renamed by the guide stays.
  json::object d = app.datos();
  d["titulares"].as_array()[0].as_object()["nombre"] = "Ana";
  d["onboardingVisto"] = true;
  // This time the document carries the migracionV063 mark from the first load, so the reset is
  // skipped and both the member's name and the guide flag come back as written.
  cargarTexto(serializarCompacto(d));
  EXPECT_EQ(app.datos().at("titulares").at(0).at("nombre"), "Ana");
  EXPECT_EQ(app.datos().at("onboardingVisto"), true);
}

// Having "Yo" in the list already does not avoid the reset: the other member is dropped and Bea's
// movement passes to "Yo".
TEST_F(Carga, VariosTitularesTambienSeReinician) {
  cargarTexto(R"({"modeloVigente":"macro","titulares":[{"nombre":"Yo"},{"nombre":"Bea"}],
    "movimientos":[{"monto":1,"titular":"Bea","categoria":"x"}]})");
  EXPECT_EQ(app.datos().at("titulares").as_array().size(), 1u);
  EXPECT_EQ(mov(0).at("titular"), "Yo");
}

TEST_F(Carga, CategoriaVaciaVaASinAsignarYSinAsignarSeRecrea) {
  cargarTexto(R"({"modeloVigente":"macro","migracionV063":true,
    "categorias":[{"id":"comida","name":"Comida","subcategorias":["Super"]}],
    "movimientos":[{"tipo":"Ingreso","monto":10,"categoria":""},
                   {"tipo":"Gasto","monto":10,"categoria":" \u00a0 "},
                   {"tipo":"Gasto","monto":10},
                   {"tipo":"Gasto","monto":10,"categoria":"Comida"}]})");
  EXPECT_EQ(mov(0).at("categoria"), "Sin asignar");
  EXPECT_EQ(mov(1).at("categoria"), "Sin asignar");
  EXPECT_EQ(mov(2).at("categoria"), "Sin asignar");
  EXPECT_EQ(mov(3).at("categoria"), "Comida");
  const json::array& cats = app.datos().at("categorias").as_array();
  // The missing category is appended after the existing ones, so positions already in use do not
  // shift, and the subcategories of "Comida" stay as they were.
  ASSERT_EQ(cats.size(), 2u);
  EXPECT_EQ(cats[1].at("id"), "sin-asignar");
  EXPECT_EQ(cats[0].at("subcategorias"), json::array{"Super"});

  // Found by name too: never duplicated.
  cargarTexto(R"({"modeloVigente":"macro","categorias":[{"id":"otro-id","name":"Sin asignar"}]})");
  EXPECT_EQ(app.datos().at("categorias").as_array().size(), 1u);
}

// Keys that the app does not know must go through load and save unchanged at each level: the root,
// members, movements, accounts and card statements. The sample mixes nesting, a null, an empty
// object, non-ASCII text and an integer too large for 32 bits.
TEST_F(Carga, CamposDesconocidosSobrevivenIntactos) {
  const char* futuro = R"({"x":[1,2.5,{"y":"zeta ñ 🎉"}],"vacio":{},"n":null,"grande":12345678901234})";
  std::string texto = std::string(R"({"modeloVigente":"macro","migracionV063":true,"futuro":)") + futuro +
                      R"(,"titulares":[{"id":"m1","nombre":"Yo","color":"#5C77A8","notas":"abuela"}],)"
                      R"("movimientos":[{"id":"m","tipo":"Gasto","monto":5,"categoria":"x","titular":"Yo",)"
                      R"("mes":"2026-01","etiqueta":["a","b"]}],)"
                      R"("cuentas":[{"id":"t","type":"tarjeta","name":"V","pill":{"kind":"ok","text":"Al día"},)"
                      R"("resumenes":[{"id":"r","total":5,"pagado":5,"estado":"pagado","nota":"x"}]}]})";
  cargarTexto(texto);
  json::object g = guardadoUltimo();
  EXPECT_EQ(g.at("futuro"), json::parse(futuro));
  EXPECT_EQ(g.at("titulares").at(0).at("notas"), "abuela");
  // The extra parentheses are needed: the preprocessor would split the macro's arguments at the
  // comma inside the braces.
  EXPECT_EQ(g.at("movimientos").at(0).at("etiqueta"), (json::array{"a", "b"}));
  EXPECT_EQ(g.at("cuentas").at(0).at("pill"), json::parse(R"({"kind":"ok","text":"Al día"})"));
  EXPECT_EQ(g.at("cuentas").at(0).at("resumenes").at(0).at("nota"), "x");
}

// One damaged document exercises many repairs together. Wrong types and empty values get replaced,
// absent keys get defaults, and values that are already usable stay. It is marked "macro", so the
// balance migration does not run and cannot hide a missing repair.
TEST_F(Carga, ReparacionesDeCatalogosYRegistros) {
  cargarTexto(R"({"categorias":"roto","textSize":"","monedas":[{"codigo":"UYU"},{"codigo":"USD"}],
    "titulares":[],"cadenasSaltadas":{},"modeloVigente":"macro","mesActivo":"",
    "bancos":[{"nombre":"B","plantilla":{" banco ":"  Galicia ","filas":[" a ",{" k ":" v "}],"n":3,"f":true}}],
    "movimientos":[
      {"id":"mov-1","tipo":"Gasto","monto":1,"recurrente":true,"fecha":"2026-03-10","categoria":"x"},
      {"id":"mov-2","tipo":"Gasto","monto":1,"recurrente":true,"cadenaId":"cad-viejo","categoria":"x","mes":"2025-01"},
      {"id":"mov-3","tipo":"Gasto","monto":1,"fecha":"","categoria":"x","titular":""}],
    "cuentas":[{"id":"t","type":"tarjeta","name":"V","resumenes":[
      {"id":"r1","total":100,"totalExt":5.5,"estado":"pagado"},
      {"id":"r2","total":100,"totalExt":5,"estado":"parcial"},
      {"id":"r3","total":100,"pagado":40,"estado":"parcial"}]}]})");
  const json::object& d = app.datos();
  EXPECT_EQ(d.at("categorias").as_array().size(), 9u);  // seeds + "Sin asignar"
  EXPECT_EQ(d.at("cuentas").as_array().size(), 1u);
  EXPECT_EQ(d.at("titulares").at(0).at("nombre"), "Yo");
  EXPECT_EQ(d.at("textSize"), "normal");
  // Neither currency was marked as base. UYU, the first one listed, receives the mark, and the
  // other gets no key at all instead of a false.
  EXPECT_EQ(d.at("monedas").at(0).at("base"), true);
  EXPECT_FALSE(d.at("monedas").at(1).as_object().contains("base"));
  // Five of these keys are absent from the file; cadenasSaltadas was there as an object and is
  // replaced by an array. The streamed key names the one that fails.
  for (const char* k : {"activos", "deudas", "proyectos", "reglasAprendidas", "cadenasCanceladas", "cadenasSaltadas"})
    EXPECT_EQ(d.at(k), json::array()) << k;
  EXPECT_EQ(d.at("modoFamilia"), nullptr);
  EXPECT_EQ(d.at("deudasResueltas"), false);
  EXPECT_EQ(d.at("privacidadLLMAceptada"), false);
  EXPECT_FALSE(d.contains("presupuestos"));  // stays missing until a budget is saved
  EXPECT_EQ(d.at("mesActivo"), "2026-05");
  EXPECT_EQ(app.mesActivo(), "2026-05");
  // Trimming goes through nested arrays and objects and covers keys as well as string values,
  // leaving the number and the boolean alone. Comparing text also fixes the key order, which
  // comparing JSON objects would ignore.
  EXPECT_EQ(serializarCompacto(d.at("bancos").at(0).at("plantilla")),
            R"({"banco":"Galicia","filas":["a",{"k":"v"}],"n":3,"f":true})");
  // A recurring movement without a chain gets one derived from its own id, "cad-" plus "mov-1". An
  // existing chain is kept, and a movement that does not recur gets none.
  EXPECT_EQ(mov(0).at("cadenaId"), "cad-mov-1");
  EXPECT_EQ(mov(1).at("cadenaId"), "cad-viejo");
  EXPECT_FALSE(mov(2).contains("cadenaId"));
  // The month is taken from the date when missing, so 2026-03-10 gives 2026-03. A month already
  // written stays even without a date, and with neither one the clock's current month is used.
  EXPECT_EQ(mov(0).at("mes"), "2026-03");
  EXPECT_EQ(mov(1).at("mes"), "2025-01");
  EXPECT_EQ(mov(2).at("mes"), "2026-05");
  EXPECT_EQ(mov(2).at("titular"), "Yo");
  const json::array& rs = d.at("cuentas").at(0).at("resumenes").as_array();
  // A statement marked as paid but without paid amounts is taken as paid in full, in both
  // currencies: 100 and 5.5. One marked partial gets 0 instead, since the amount is unknown, while
  // the recorded 40 of the third is respected.
  EXPECT_EQ(rs[0].at("pagado"), 100);
  EXPECT_EQ(rs[0].at("pagadoExt"), 5.5);
  EXPECT_EQ(rs[1].at("pagado"), 0);
  EXPECT_EQ(rs[1].at("estado"), "impago");  // re-derived: nothing paid
  EXPECT_EQ(rs[2].at("pagado"), 40);
}

TEST_F(Carga, AvisaAlaInterfazEnOrden) {
  cargarTexto(R"({"textSize":"grande"})");
  // Stops the test before indexing if events are missing. The text size has to be applied before
  // the views are rebuilt; further events may follow.
  ASSERT_GE(dialogos.eventos.size(), 2u);
  EXPECT_EQ(dialogos.eventos[0], "aplicar-text-size");
  EXPECT_EQ(dialogos.eventos[1], "recargar-vistas");
}

// A failed read says nothing about what the file holds, so the app runs on defaults and refuses to
// write. Saving them would replace a household that may be intact.
TEST_F(Carga, LecturaFallidaNoEscribeNuncaSobreElArchivo) {
  host.archivo = "contenido que no se pudo leer";
  host.errorLeer = "No se pudo leer los datos: recurso ocupado";
  app.cargar();
  ASSERT_EQ(dialogos.preguntas.size(), 1u);
  EXPECT_EQ(textos()[0],
            "No se pudieron leer los datos|No pude leer tus datos (puede estar sincronizándose o bloqueado por "
            "OneDrive). No toqué tu archivo: cerrá y volvé a abrir la app en un momento.");
  EXPECT_TRUE(dialogos.preguntas[0].soloOk);
  EXPECT_TRUE(app.errorLectura());
  EXPECT_TRUE(app.soloLectura());
  EXPECT_EQ(host.cuenta("guardar_datos"), 0);
  // The defaults work in memory; a later change is not saved and says so.
  EXPECT_EQ(app.datos().at("cuentas").at(0).at("name"), "Efectivo");
  app.datos()["movimientos"].as_array().push_back(json::object{{"monto", 1}});
  EXPECT_FALSE(app.guardar());
  EXPECT_EQ(host.cuenta("guardar_datos"), 0);
  EXPECT_EQ(*host.archivo, "contenido que no se pudo leer");
  ASSERT_EQ(dialogos.avisos.size(), 1u);
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // notice begins with the warning sign.
  EXPECT_EQ(dialogos.avisos[0].rfind("⚠ ", 0), 0u);
}

TEST_F(Carga, TextoIlegibleNoEscribeNuncaSobreElArchivo) {
  // The first text is cut JSON; the other three are valid JSON whose root is not an object. All
  // four must be refused. Each case gets its own host, dialogs and app, so the counts start from
  // zero.
  for (const char* roto : {R"({"movimientos":[{"monto":1,)", "[1,2,3]", "\"texto\"", "null"}) {
    pruebas::HostFalso h;
    pruebas::DialogosGuion dlg;
    Aplicacion a{h, dlg, reloj};
    h.archivo = roto;
    a.cargar();
    EXPECT_TRUE(a.textoIlegible()) << roto;
    EXPECT_TRUE(a.soloLectura()) << roto;
    // The read itself worked, so this state is kept apart from a read failure and has its own
    // message, although both end in read-only.
    EXPECT_FALSE(a.errorLectura()) << roto;
    EXPECT_EQ(h.cuenta("guardar_datos"), 0) << roto;
    EXPECT_FALSE(a.guardar());
    EXPECT_EQ(h.cuenta("guardar_datos"), 0) << roto;
    EXPECT_EQ(*h.archivo, roto);
    ASSERT_EQ(dlg.preguntas.size(), 1u);
    EXPECT_EQ(dlg.preguntas[0].titulo, "Tus datos no se pueden leer");
    EXPECT_NE(dlg.preguntas[0].texto.find("No lo toqué"), std::string::npos);
  }
}

// A file with nothing but whitespace holds no data to protect, so it follows the first-run path,
// with its two saves, and not the unreadable one.
TEST_F(Carga, SoloBlancosEsPrimeraVez) {
  cargarTexto(" \n\t ");
  EXPECT_FALSE(app.soloLectura());
  EXPECT_EQ(host.guardados.size(), 2u);
}

// Loading already tries to save, so the first notice appears without any explicit call. A failed
// write must leave the app writable and the repaired document in memory, so that a later save can
// still deliver it.
TEST_F(Carga, EscrituraFallidaAvisaYConservaElDocumento) {
  host.errorGuardar = "No se pudo guardar (tmp): disco lleno";
  cargarTexto(R"({"modeloVigente":"macro","movimientos":[{"id":"x","monto":1500.5,"categoria":"C"}]})");
  ASSERT_EQ(dialogos.avisos.size(), 1u);
  EXPECT_EQ(dialogos.avisos[0],
            "⚠ No se pudieron guardar tus datos. Revisá el espacio en disco o la carpeta de datos.");
  // Amounts are rounded to whole numbers while loading: 1500.5 becomes 1501, even though the save
  // that followed failed.
  EXPECT_EQ(mov(0).at("monto"), 1501);
  EXPECT_FALSE(app.soloLectura());
  EXPECT_FALSE(app.guardar());
  // Each failed attempt warns again, hence two notices after the load and this call.
  EXPECT_EQ(dialogos.avisos.size(), 2u);
  // The next save tries again with the whole document.
  host.errorGuardar.clear();
  EXPECT_TRUE(app.guardar());
  EXPECT_EQ(guardadoUltimo(), app.datos());
}

// Before the first load the app has not looked at the file, so a save would replace existing
// movements with a document that never contained them. The call is refused with a notice.
TEST_F(Carga, AntesDeCargarNadaSeEscribe) {
  host.archivo = R"({"movimientos":[{"monto":1}]})";
  EXPECT_FALSE(app.guardar());
  EXPECT_EQ(host.cuenta("guardar_datos"), 0);
  EXPECT_EQ(dialogos.avisos.size(), 1u);
}

TEST_F(Carga, MarcaDeOrdenDeBytesAlPrincipio) {
  // The literal is not raw because the three mark bytes need escapes. A hex escape takes as many
  // hex digits as follow it, and the brace ends the last one. JSON itself does not allow these
  // bytes, so they must be skipped before parsing.
  cargarTexto("\xEF\xBB\xBF{\"modeloVigente\":\"macro\",\"movimientos\":[{\"id\":\"x\",\"monto\":3,\"categoria\":\"C\"}]}");
  EXPECT_FALSE(app.soloLectura());
  EXPECT_EQ(mov(0).at("id"), "x");
}

namespace {

// The data file is read back exactly: a number written as the shortest text
// of its value reads as that value, so loading and saving a document changes
// nothing, even for numbers of 17 digits (which the JSON library alone reads
// a neighbour of).
TEST_F(Carga, LoGuardadoVuelveACargarseIgual) {
  // The list goes to the edges of a double: values near the smallest normal one, the smallest
  // subnormal, and a number above 2^53 that cannot be held exactly. The last one overflows.
  for (const char* t : {"1.2222222222222221e+120", "2.2250738585072011e-308", "9007199254740993.5", "0.1", "19.99",
                        "-4.9406564584124654e-324", "1e999"}) {
    auto v = parsearJson(std::string("[") + t + "]");
    ASSERT_TRUE(v) << t;
    double esperado = 0;
    // On overflow std::from_chars reports an error and leaves its output untouched, so the
    // expected infinity has to be set by hand; otherwise the comparison would use 0.
    if (std::string_view(t) == "1e999")
      esperado = std::numeric_limits<double>::infinity();
    else
      std::from_chars(t, t + std::strlen(t), esperado);
    EXPECT_EQ(v->as_array()[0].as_double(), esperado) << t;
  }
  // A statement total of 17 digits survives load after load.
  cargarTexto(R"({"version":1,"onboardingVisto":true,"migracionV063":true,"mesActivo":"2026-05",)"
              R"("cuentas":[{"id":"v","type":"tarjeta","name":"Visa","cierre":20,"venc":5,"resumenes":[)"
              R"({"id":"r1","cierre":"2026-05-20","vencimiento":"2026-06-05","total":1.2222222222222221e+120}]}]})");
  const std::string primero = host.guardados.back();
  pruebas::HostFalso otro;
  otro.archivo = primero;
  pruebas::DialogosGuion d;
  Aplicacion segunda{otro, d, reloj};
  segunda.cargar();
  // A separate app with its own host loads the saved text, so nothing is carried over in memory.
  // Comparing the two texts as strings shows even a change in the last digit.
  EXPECT_EQ(otro.guardados.back(), primero);
  // Still refused as before: a cut text, text after the document.
  EXPECT_FALSE(parsearJson(R"({"a":1.5)"));
  EXPECT_FALSE(parsearJson(R"({"a":1} x)"));
  // Whitespace after the document is accepted, unlike the other trailing text refused above.
  EXPECT_TRUE(parsearJson("{\"a\":1.5}\n"));
}

}  // namespace
