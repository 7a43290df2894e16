// The first-run guide's saves through the API table, one small household per
// rule: the name through the member edit, the currency with or without a base
// change, only the balances and budgets the user changed, the folder slide,
// the start-up rules; and the start guide's milestones and figures.
#include <gtest/gtest.h>

#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/ui/guia/hitos_guia.h"
#include "app/ui/guia/vm_guia.h"
#include "app/ui/registro.h"
#include "comun/dialogos_guion.h"
#include "model/persistencia_host_falso.h"

namespace cofrelia::ui {
namespace {

using modelo::texto;

// Answers the default folder question from a field and hands every other call to the fake host, so
// a test changes that one answer by assigning carpetaDefault.
class HostGuia : public pruebas::HostFalso {
 public:
  // The starting answer is a success whose path runs through OneDrive and Documentos, with the
  // OneDrive flag set; the folder test reads it as it stands and then swaps it for a failure.
  Resultado carpetaDefault = Resultado::exito(
      json::object{{"ruta", "/home/ana/OneDrive - Estudio/Documentos/Quintarra"}, {"esta_en_onedrive", true}});

  Resultado ejecutar(std::string_view nombre, const json::object& args) override {
    if (nombre == "estado_carpeta_default") {
      // This branch returns without reaching the base class, so the call has to be logged here to
      // appear among the host's calls.
      llamadas.emplace_back(nombre);
      return carpetaDefault;
    }
    return HostFalso::ejecutar(nombre, args);
  }
};

// Left open: arrancar adds further members and the closing brace. The active month is March while
// the fixed clock says April, so something saved under the wrong one of the two months shows up.
const char* BASE = R"({"version":1,"onboardingVisto":false,"modeloVigente":"macro","migracionV063":true,"mesActivo":"2026-03")";

// googletest builds a new fixture for each test, so no document, queued answer or logged save
// passes from one to the next. The tests act through the API table and read the effect in the
// app's document, the host's saves and the scripted dialogs.
class Guia : public ::testing::Test {
 protected:
  HostGuia host;
  pruebas::DialogosGuion dialogos;
  modelo::RelojFijo reloj{2026, 4, 10, 1'775'822'400'000};  // 2026-04-10T12:00:00Z
  // Members are built in declaration order, so host, dialogos and reloj must stay declared above
  // app, which is constructed from them.
  modelo::Aplicacion app{host, dialogos, reloj};
  Api api;

  // The table is filled before the test body runs; without it no operation name would be known to
  // api.
  void SetUp() override { registrarTodo(api, app); }
  // Starts on a document made of the base fields and `miembros`.
  json::value arrancar(const std::string& miembros) {
    // The comma goes in only when there are members to add, because JSON does not accept one right
    // before the closing brace.
    host.archivo = std::string(BASE) + (miembros.empty() ? "" : ",") + miembros + "}";
    auto r = api.llamar("arrancar", {});
    EXPECT_TRUE(r.ok) << r.error;
    // Saves and notices left by the start itself are dropped, so a later count such as one save
    // for a rename refers to the test's own operations. Questions are not cleared here.
    host.guardados.clear();
    dialogos.avisos.clear();
    return r.valor;
  }
  // Expects the call itself to succeed. A refusal by a rule of the guide therefore has to arrive
  // inside the value, as "ok" false or a "resultado", and not as a failed call.
  json::value llamar(std::string_view op, json::object args = {}) {
    auto r = api.llamar(op, args);
    EXPECT_TRUE(r.ok) << op << ": " << r.error;
    return r.valor;
  }
  // Asks the app again on each use, so an assertion reads the document as the last operation left
  // it.
  const json::object& d() { return app.datos(); }
  // The index is the account's position in the seeded "cuentas", cards included; a position out of
  // range throws and fails the test.
  const json::object& cuenta(std::size_t i) { return d().at("cuentas").at(i).as_object(); }
  // Collects the codes of the currencies marked as base, in catalogue order. Comparing the result
  // with a one-element list checks both which currency is the base and that no second one kept the
  // mark.
  std::vector<std::string> bases() {
    std::vector<std::string> r;
    for (const auto& m : modelo::lista(d(), "monedas"))
      if (modelo::flag(m.as_object(), "base")) r.emplace_back(texto(m.as_object(), "codigo"));
    return r;
  }
};

// The member's name is also written in the card's "titular", inside the card's "sub" text and in
// the movement, so a rename has to reach those places as well as the member.
TEST_F(Guia, ElNombreSigueALasTarjetasYSeCortaEn40) {
  arrancar(R"("titulares":[{"id":"m1","nombre":"Yo","color":"#5C77A8"}],
    "cuentas":[{"id":"c1","type":"cuenta","name":"Efectivo"},
               {"id":"t1","type":"tarjeta","name":"Visa","titular":"Yo","sub":"Titular Yo · cierra día 20 · vence día 5"}],
    "movimientos":[{"id":"a","tipo":"Gasto","concepto":"Pan","monto":10,"mes":"2026-04","titular":"Yo"}])");
  // Empty (blanks only): refused, nothing saved.
  EXPECT_EQ(llamar("obGuardarNombre", {{"nombre", " \u00A0 "}}).at("ok"), false);
  EXPECT_TRUE(host.guardados.empty());

  // The blanks around the name are trimmed before saving, and the accented letter must survive the
  // trim.
  EXPECT_EQ(llamar("obGuardarNombre", {{"nombre", "  Sofía "}}).at("ok"), true);
  EXPECT_EQ(d().at("titulares").at(0).at("nombre"), "Sofía");
  EXPECT_EQ(cuenta(1).at("titular"), "Sofía");
  EXPECT_EQ(cuenta(1).at("sub"), "Titular Sofía · cierra día 20 · vence día 5");
  EXPECT_EQ(d().at("movimientos").at(0).at("titular"), "Sofía");
  // Member, card and movement change together in a single save, so no file is written with the new
  // name in one place and the old one in another.
  EXPECT_EQ(host.guardados.size(), 1u);

  // 50 characters typed (past the field's limit): the first 40 are kept, in
  // the guide and in the sidebar's rename alike.
  const std::string largo = "Ñandú " + std::string(44, 'x');
  // The limit counts characters, not bytes: "Ñandú " is 6 characters but 8 bytes in UTF-8, so 34
  // of the x's fit. A cut at 40 bytes would leave 32.
  llamar("obGuardarNombre", {{"nombre", largo}});
  EXPECT_EQ(texto(d().at("titulares").at(0).as_object(), "nombre"), "Ñandú " + std::string(34, 'x'));
  llamar("renombrarPrimerTitular", {{"nombre", std::string(41, 'z')}});
  EXPECT_EQ(texto(d().at("titulares").at(0).as_object(), "nombre"), std::string(40, 'z'));
  // The second rename has to find the previous name inside "sub", and that name was itself a
  // shortened one; closing and due days stay as they were.
  EXPECT_EQ(cuenta(1).at("sub").as_string(), "Titular " + std::string(40, 'z') + " · cierra día 20 · vence día 5");

  // The vista offers the saved name back, but not the seed's "Yo".
  EXPECT_EQ(llamar("obVista").at("nombre").at("valor").as_string(), std::string(40, 'z'));
}

// With no amounts recorded there is nothing to convert, so choosing a currency only moves the base
// mark, without asking for a rate or a confirmation.
TEST_F(Guia, MonedaSinMontosSoloSeMarcaComoBase) {
  arrancar(R"("monedas":[])");
  // Nothing chosen yet: ARS comes preselected.
  EXPECT_EQ(llamar("obVista").at("moneda").at("valor"), "ARS|Peso argentino");
  // The value has the form code, bar, name. These three have no usable code: an empty text, a name
  // with nothing before the bar, and blanks.
  for (const char* nada : {"", "|Euro", "  "}) {
    EXPECT_EQ(llamar("obGuardarMoneda", {{"valor", nada}}).at("resultado"), "rechazada") << nada;
    EXPECT_EQ(dialogos.avisos.back(), "⚠ Elegí tu moneda principal para seguir") << nada;
  }
  EXPECT_TRUE(host.guardados.empty());

  // No base yet: added and marked.
  EXPECT_EQ(llamar("obGuardarMoneda", {{"valor", "ARS|Peso argentino"}}).at("resultado"), "guardada");
  // The whole object is compared, so the entry must have just these members; its id is the code in
  // lower case.
  EXPECT_EQ(d().at("monedas").at(0), (json::object{{"id", "ars"}, {"codigo", "ARS"}, {"nombre", "Peso argentino"},
                                                   {"base", true}}));
  EXPECT_EQ(llamar("obVista").at("moneda").at("valor"), "ARS|Peso argentino");
  // Another one with nothing recorded: the only base, ARS stays in the catalogue.
  EXPECT_EQ(llamar("obGuardarMoneda", {{"valor", "EUR|Euro"}}).at("resultado"), "guardada");
  EXPECT_EQ(bases(), std::vector<std::string>{"EUR"});
  EXPECT_EQ(d().at("monedas").as_array().size(), 2u);
  // Moving the base from ARS to EUR would need a rate if there were amounts; here neither step
  // opened a dialog.
  EXPECT_TRUE(dialogos.preguntas.empty());
}

// One expense of 10.000 in ARS is taken through four choices: the same currency, a conversion
// declined, a rate cancelled and a conversion accepted. The order matters, because the first three
// must leave the document ready for the last.
TEST_F(Guia, MonedaConMontosEnOtraBaseLosReexpresaOSeQuedaComoEstaba) {
  arrancar(R"("monedas":[{"id":"ars","codigo":"ARS","nombre":"Peso argentino","base":true}],
    "movimientos":[{"id":"a","tipo":"Gasto","concepto":"Pan","monto":10000,"mes":"2026-04","fecha":"2026-04-02"}])");
  // The same code: nothing to convert.
  EXPECT_EQ(llamar("obGuardarMoneda", {{"valor", "ARS|Peso argentino"}}).at("resultado"), "guardada");
  EXPECT_TRUE(dialogos.preguntas.empty());

  // EUR has no rate: asked first; the base change declined leaves everything.
  const auto antes = d().at("monedas");
  // Dialog answers are queued before the call that will use them: first the text for the rate,
  // then the yes or no. The dot separates thousands, so this is one thousand ARS per EUR.
  dialogos.responderTexto("1.000");
  dialogos.responder(false);
  EXPECT_EQ(llamar("obGuardarMoneda", {{"valor", "EUR|Euro"}}).at("resultado"), "cancelada");
  // ASSERT rather than EXPECT, because the next lines index both questions.
  ASSERT_EQ(dialogos.preguntas.size(), 2u);
  EXPECT_EQ(dialogos.preguntas[0].tipo, "pedir");
  EXPECT_EQ(dialogos.preguntas[0].texto,
            "Tus montos están cargados en ARS. Para pasarlos a EUR necesito la cotización: ¿cuántos ARS vale 1 EUR?");
  EXPECT_EQ(dialogos.preguntas[1].titulo, "Cambiar moneda base");
  // The whole list is compared, so a declined change must not leave EUR behind in the catalogue
  // either.
  EXPECT_EQ(d().at("monedas"), antes);
  EXPECT_EQ(d().at("movimientos").at(0).at("monto").to_number<double>(), 10000);
  // A cancelled rate: nothing asked after it, nothing changed.
  dialogos.responderTexto(std::nullopt);
  EXPECT_EQ(llamar("obGuardarMoneda", {{"valor", "EUR|Euro"}}).at("resultado"), "cancelada");
  // The count includes the two questions of the previous attempt: only the rate was added, and the
  // confirmation was not reached.
  EXPECT_EQ(dialogos.preguntas.size(), 3u);
  EXPECT_EQ(d().at("monedas"), antes);

  // Accepted: amounts re-expressed, the page reloads and the guide reopens at slide 7 once.
  dialogos.responderTexto("1.000");
  dialogos.responder(true);
  EXPECT_EQ(llamar("obGuardarMoneda", {{"valor", "EUR|Euro"}}).at("resultado"), "convertida");
  EXPECT_EQ(bases(), std::vector<std::string>{"EUR"});
  // 10.000 ARS at 1.000 ARS per EUR become 10.
  EXPECT_EQ(d().at("movimientos").at(0).at("monto").to_number<double>(), 10);
  EXPECT_EQ(dialogos.recargas, std::vector<int>{800});
  // Reading the vista uses up the pending slide: the first reading gives 7 and the next one 0.
  // Another obVista call placed before this line would take the 7 and break the check.
  EXPECT_EQ(llamar("obVista").at("diapositiva"), 7);
  EXPECT_EQ(llamar("obVista").at("diapositiva"), 0);
}

// Rows go back as the text the user saw, and the save must tell a row that was edited from one
// that was not. The January time stamps reveal it, since rewriting the same balance would still
// change the stamp.
TEST_F(Guia, SaldosSoloLosQueCambiaronCadaCuentaEnSuMoneda) {
  arrancar(R"("monedas":[{"id":"ars","codigo":"ARS","nombre":"Peso","base":true},
                         {"id":"usd","codigo":"USD","nombre":"Dólar","cotizacionVsBase":1000}],
    "cuentas":[{"id":"ef","type":"cuenta","name":"Efectivo"},
               {"id":"us","type":"cuenta","name":"Caja USD","moneda":"USD","saldoDeclarado":1234.56,
                "saldoActualizadoEn":"2026-01-01T00:00:00.000Z"},
               {"id":"bn","type":"cuenta","name":"Banco","saldoDeclarado":5000,"saldoActualizadoEn":"2026-01-01T00:00:00.000Z"},
               {"id":"cr","type":"cuenta","name":"Cero","saldoDeclarado":0,"saldoActualizadoEn":"2026-01-01T00:00:00.000Z"},
               {"id":"vi","type":"tarjeta","name":"Visa"}])");
  const auto filas = llamar("obVista").at("saldos").at("filas").as_array();
  ASSERT_EQ(filas.size(), 4u);  // cards are not listed
  // A row uses its own account's currency. The USD balance is shown and saved as 1.234,56, without
  // applying the rate of 1000.
  EXPECT_EQ(filas[1].at("simbolo"), "u$d ");
  EXPECT_EQ(filas[1].at("valor"), "1.234,56");
  // Cents are written only when there are some: 5000 gives "5.000", while 1234.56 above keeps its
  // two decimals.
  EXPECT_EQ(filas[2].at("valor"), "5.000");
  // An account without a declared balance shows an empty field, not a zero.
  EXPECT_EQ(filas[0].at("valor"), "");

  // Rows sent back as shown but for the bank's; the foreign one keeps its cents.
  json::array tipeadas{json::object{{"id", "ef"}, {"texto", ""}}, json::object{{"id", "us"}, {"texto", "1.234,56"}},
                       json::object{{"id", "bn"}, {"texto", "-7.500"}}, json::object{{"id", "cr"}, {"texto", ""}}};
  EXPECT_EQ(llamar("obGuardarSaldos", {{"filas", tipeadas}}).at("ok"), true);
  // Only the date part of the stamp is compared, as a prefix; it comes from the fixed clock.
  const std::string hoy = "2026-04-10T";
  EXPECT_EQ(cuenta(0).at("saldoDeclarado").to_number<double>(), 0);  // missing: 0 and a time stamp
  EXPECT_TRUE(texto(cuenta(0), "saldoActualizadoEn").starts_with(hoy));
  EXPECT_EQ(cuenta(1).at("saldoDeclarado").to_number<double>(), 1234.56);
  // The old stamp is the proof that this row was skipped: an equal amount alone would not tell a
  // skipped row from a rewritten one.
  EXPECT_EQ(cuenta(1).at("saldoActualizadoEn"), "2026-01-01T00:00:00.000Z");
  // A minus sign is accepted, so an overdrawn account can be declared.
  EXPECT_EQ(cuenta(2).at("saldoDeclarado").to_number<double>(), -7500);
  // The account at zero was sent back blank and gets today's stamp although it already had a
  // balance and a date, unlike the unchanged USD row.
  EXPECT_TRUE(texto(cuenta(3), "saldoActualizadoEn").starts_with(hoy));
  // The bank went from 5000 to -7500, yet the guide records neither a balance history nor, as the
  // next line checks, an adjusting movement.
  EXPECT_FALSE(cuenta(2).contains("saldosHistoricos"));
  EXPECT_TRUE(modelo::lista(d(), "movimientos").empty());

  // Over the amount bound: told, nothing changed.
  const auto guardados = host.guardados.size();
  json::array grande{json::object{{"id", "bn"}, {"texto", "99999999999999999"}}};
  EXPECT_EQ(llamar("obGuardarSaldos", {{"filas", grande}}).at("ok"), false);
  EXPECT_EQ(cuenta(2).at("saldoDeclarado").to_number<double>(), -7500);
  // Compared with the count taken just before, not with zero, because the successful save above is
  // still in the log.
  EXPECT_EQ(host.guardados.size(), guardados);
}

// Budgets are read and saved under the clock's month, April, though the active month is March.
// "comida" carries an amount of its own, 99, that disagrees with its sub-budgets, to show which of
// the two is displayed.
TEST_F(Guia, PresupuestosDelMesRealSinTocarLosQueNoCambiaron) {
  arrancar(R"("presupuestos":{"2026-04":{"comida":{"monto":99,"subs":{"Súper":{"monto":30000},"Delivery":{"monto":20000}}},
                                         "casa":{"monto":80000,"definido":"2026-04-01T00:00:00.000Z"}}})");
  auto vm = llamar("obVista").at("presupuestos").at("filas").as_array();
  // Finds a row by category id and gives an empty object when there is none. Asking that object
  // for "valor" throws, so a missing row fails the test; the check on "sin-asignar" uses the
  // emptiness itself.
  auto fila = [&](const char* id) -> json::object {
    for (const auto& f : vm)
      if (f.at("id") == id) return f.as_object();
    return {};
  };
  // 30.000 + 20.000; the stored 99 is ignored.
  EXPECT_EQ(fila("comida").at("valor"), "50.000");  // the sum of its sub-budgets
  EXPECT_EQ(fila("casa").at("valor"), "80.000");
  // A category without a budget is still listed, with an empty field to fill in.
  EXPECT_EQ(fila("salud").at("valor"), "");
  EXPECT_TRUE(fila("sin-asignar").empty());

  // Four kinds of row in one save: a text equal to the one shown, a zero, a new amount and an id
  // that matches no category.
  json::array tipeadas{json::object{{"id", "comida"}, {"texto", "50.000"}}, json::object{{"id", "casa"}, {"texto", "0"}},
                       json::object{{"id", "salud"}, {"texto", "12.000"}}, json::object{{"id", "nadie"}, {"texto", "5"}}};
  EXPECT_EQ(llamar("obGuardarPresupuestos", {{"filas", tipeadas}}).at("ok"), true);
  const auto& abril = d().at("presupuestos").at("2026-04").as_object();
  EXPECT_EQ(abril.at("comida").at("subs").as_object().size(), 2u);  // untouched: sub-budgets stay
  // A zero removes the month's entry instead of storing a budget of 0.
  EXPECT_FALSE(abril.contains("casa"));
  // The unknown id is dropped without failing the save, which returned ok for the other rows.
  EXPECT_FALSE(abril.contains("nadie"));
  EXPECT_EQ(abril.at("salud").at("monto").to_number<double>(), 12000);
  // The real month, not the active one.
  EXPECT_FALSE(d().at("presupuestos").as_object().contains("2026-03"));
}

// The folder slide in four states: the default folder found, the default folder unavailable, a
// change to a folder that already holds data, and a cancelled change.
TEST_F(Guia, CarpetaPorDefectoYCambioConLaPreguntaDeAjustes) {
  arrancar(R"("titulares":[{"id":"m1","nombre":"Ana","color":"#5C77A8"}])");
  auto c = llamar("obVista").at("carpeta");
  EXPECT_EQ(c.at("ruta"), "/home/ana/OneDrive - Estudio/Documentos/Quintarra");
  // Searching the serialized notice checks that the words are separate bold pieces; it depends on
  // "t" being written before "b" in each piece.
  const auto aviso = json::serialize(c.at("aviso"));
  EXPECT_NE(aviso.find(R"({"t":"OneDrive","b":true})"), std::string::npos);
  EXPECT_NE(aviso.find(R"({"t":"Documentos","b":true})"), std::string::npos);
  host.carpetaDefault = Resultado::fallo("No se pudo ubicar la carpeta Documentos: nada");
  c = llamar("obVista").at("carpeta");
  // A failure of the host does not fail the vista: the path becomes a dash and the notice is null.
  EXPECT_EQ(c.at("ruta"), "—");
  EXPECT_TRUE(c.at("aviso").is_null());

  // A data file found there is never overwritten without the question; "usar"
  // loads it, and one that finished its guide closes this one.
  host.carpetas.push_back(Resultado::exito(json::object{{"existente", true}, {"ruta", "/home/ana/Dropbox/Hogar"}}));
  // Two folder answers are queued because a change to a folder with data calls the host twice: the
  // first reports the existing file, the second, after the user's choice, returns the path alone.
  host.carpetas.push_back(Resultado::exito(json::string("/home/ana/Dropbox/Hogar")));
  // The file waiting in the new folder differs from the loaded one in the member's name and in the
  // finished guide, so the checks below can tell which document is in use.
  host.archivoEnCarpetaNueva = std::string(R"({"version":1,"onboardingVisto":true,"modeloVigente":"macro",)") +
                               R"("migracionV063":true,"titulares":[{"id":"m1","nombre":"Beto","color":"#5C77A8"}]})";
  dialogos.responderTexto("usar");
  auto r = llamar("obCambiarCarpeta");
  // The second request must carry the user's decision; the size is asserted first because the next
  // line indexes it.
  ASSERT_EQ(host.argsCarpeta.size(), 2u);
  EXPECT_EQ(host.argsCarpeta[1].at("datosExistentes"), "usar");
  EXPECT_EQ(dialogos.preguntas.back().titulo, "Ya hay datos en esa carpeta");
  EXPECT_EQ(r.at("cambiada"), true);
  EXPECT_EQ(r.at("onboardingVisto"), true);
  EXPECT_EQ(d().at("titulares").at(0).at("nombre"), "Beto");
  EXPECT_EQ(dialogos.avisos.back(), "Carpeta de datos actualizada");

  // Cancelling the folder dialog changes nothing.
  EXPECT_EQ(llamar("obCambiarCarpeta").at("cambiada"), false);
}

// Calls the two functions directly, with no document loaded: one finds the cloud service in a
// path, the other turns it into the notice.
TEST_F(Guia, AvisoDeNubeDeLaCarpetaElegida) {
  EXPECT_EQ(nubeCarpetaElegida("/home/ana/Dropbox/Hogar"), "Dropbox");
  EXPECT_EQ(nubeCarpetaElegida("/media/Google Drive/x"), "Google Drive");
  EXPECT_EQ(nubeCarpetaElegida("/home/ana/OneDrive/x"), "OneDrive");
  // The slide's check is the narrow one.
  EXPECT_EQ(nubeCarpetaElegida("/home/ana/iCloud/x"), "");
  CarpetaGuia c;
  // Only the cloud's name is filled in; that is enough for a notice that mentions it.
  c.nube = "Dropbox";
  auto t = avisoCarpeta(c);
  ASSERT_TRUE(t.is_array());
  EXPECT_NE(json::serialize(t).find("Dropbox"), std::string::npos);
}

// The guide opens while the document's "onboardingVisto" is false, and finishing it saves the flag
// as true.
TEST_F(Guia, FinYArranque) {
  auto e = arrancar(R"("titulares":[{"id":"m1","nombre":"Yo","color":"#5C77A8"}])");
  EXPECT_EQ(e.at("abrirGuia"), true);
  EXPECT_TRUE(e.at("checklistTrasMs").is_null());
  // On slide 0 an empty name is simply not saved.
  EXPECT_EQ(llamar("obFinish", {{"nombre", ""}}).at("ok"), true);
  EXPECT_EQ(d().at("titulares").at(0).at("nombre"), "Yo");
  // The saved text is parsed rather than the document in memory, so this checks what was really
  // handed to the host.
  EXPECT_EQ(json::parse(host.guardados.back()).at("onboardingVisto"), true);
  EXPECT_EQ(llamar("arrancar").at("abrirGuia"), false);

  // A document that could not be read opens no guide: nothing it asks could be saved.
  pruebas::HostFalso otro;
  // A second host with its own app and table makes reading fail without touching the fixture's
  // document; only the dialogs and the clock are shared.
  otro.errorLeer = "No se pudo leer: E/S";
  modelo::Aplicacion app2{otro, dialogos, reloj};
  Api api2;
  registrarTodo(api2, app2);
  EXPECT_EQ(api2.llamar("arrancar", {}).valor.at("abrirGuia"), false);
}

// A form can be opened with some fields filled in. Only names the form knows are taken:
// "frecuencia" passes, while the underscored and the unknown key are dropped.
TEST_F(Guia, FormularioConEstadoInicial) {
  arrancar("");
  auto vm = llamar("formulario", {{"form", "ingreso"}, {"inicial", {{"frecuencia", "Todos los meses"}, {"_x", 1}, {"otro", 2}}}});
  const auto& st = vm.at("estado").as_object();
  EXPECT_EQ(st.at("frecuencia"), "Todos los meses");
  EXPECT_FALSE(st.contains("_x"));
  EXPECT_FALSE(st.contains("otro"));
}

// The figures have two ways in, one through the app and its index and one over the bare document.
// Both must agree at the start and again after a save.
TEST_F(Guia, ElIndiceDeLaAplicacionDiceLoMismoQueElDocumento) {
  arrancar(R"("monedas":[{"id":"ars","codigo":"ARS","nombre":"Peso","base":true}],"modoFamilia":"solo",
    "movimientos":[{"id":"a","tipo":"Ingreso","recurrente":true,"cadenaId":"s","mes":"2026-03","monto":900},
                   {"id":"b","tipo":"Gasto","concepto":"Pan","mes":"2026-03","monto":10},
                   {"id":"c","tipo":"Ingreso","recurrente":true,"cadenaId":"s","mes":"2026-04","monto":1000},
                   {"id":"d","tipo":"Gasto","recurrente":true,"mes":"2026-04","monto":300}])");
  // Kept as a lambda so that the same comparison runs before and after the new movement.
  auto comparar = [&] {
    const auto a = estadoGuia(app), b = estadoGuia(app.datos());
    EXPECT_EQ(a.hitos, b.hitos);
    EXPECT_EQ(a.fijos.ingresos, b.fijos.ingresos);
    EXPECT_EQ(a.fijos.gastos, b.fijos.gastos);
    EXPECT_EQ(guiaProgreso(app).hecho, guiaProgreso(app.datos()).hecho);
  };
  comparar();
  // The chain "s" has 900 in March and 1000 in April; it counts once, with its latest amount, and
  // not as 1900.
  EXPECT_EQ(estadoGuia(app).fijos.ingresos, 1000);
  // After a movement created through the form (the index follows it).
  auto vm = llamar("formulario", {{"form", "gasto"}, {"inicial", {{"frecuencia", "Todos los meses"}}}});
  // The form's own state is copied, completed and sent back whole, as the page does, so fields the
  // test does not mention keep their starting values.
  auto st = vm.at("estado").as_object();
  st["concepto"] = "Alquiler";
  st["monto"] = "500";
  EXPECT_EQ(llamar("enviarFormulario", {{"form", "gasto"}, {"estado", st}}).at("ok"), true);
  comparar();
  // 300 of the fixed expense that has no chain plus the 500 just created.
  EXPECT_EQ(estadoGuia(app).fijos.gastos, 800);
  // The fixed expenses present do not complete their own milestone yet, so they add nothing to
  // this count.
  EXPECT_EQ(llamar("vistaShell").at("guia").at("hecho"), 2);  // "solo" and the income
}

TEST(Hitos, CadaUnoSeAlcanzaConSuRegla) {
  // Each document holds only the members its rule reads, so a case also shows that the rule copes
  // with the others being absent.
  struct Caso {
    const char* nombre;
    const char* doc;
    int hito;
    bool alcanzado;
  };
  // For milestone 4, three rows of a single chain are enough and two separate rows are not. A
  // number outside the six milestones counts as not reached.
  const Caso casos[] = {
      {"solo Efectivo", R"({"cuentas":[{}]})", 1, false},
      {"Efectivo y una tarjeta", R"({"cuentas":[{},{"type":"tarjeta"}]})", 1, true},
      {"solo", R"({"modoFamilia":"solo"})", 2, true},
      {"familia con un miembro", R"({"modoFamilia":"familia","titulares":[{}]})", 2, false},
      {"familia con dos", R"({"modoFamilia":"familia","titulares":[{},{}]})", 2, true},
      {"sin elegir", R"({"modoFamilia":null,"titulares":[{},{}]})", 2, false},
      {"un ingreso fijo", R"({"movimientos":[{"tipo":"Ingreso","recurrente":true}]})", 3, true},
      {"un ingreso no fijo", R"({"movimientos":[{"tipo":"Ingreso"}]})", 3, false},
      {"un gasto fijo en tres meses",
       R"({"movimientos":[{"tipo":"Gasto","recurrente":true,"cadenaId":"c","mes":"2026-01"},
                          {"tipo":"Gasto","recurrente":true,"cadenaId":"c","mes":"2026-02"},
                          {"tipo":"Gasto","recurrente":true,"cadenaId":"c","mes":"2026-03"}]})",
       4, true},
      {"dos gastos fijos", R"({"movimientos":[{"tipo":"Gasto","recurrente":true},{"tipo":"Gasto","recurrente":true}]})", 4,
       false},
      {"deudas saltadas", R"({"deudasResueltas":true})", 5, true},
      {"una deuda", R"({"deudas":[{}]})", 5, true},
      {"un proyecto", R"({"proyectos":[{}]})", 6, true},
      {"hito inexistente", R"({"proyectos":[{}]})", 7, false},
  };
  for (const auto& c : casos)
    EXPECT_EQ(guiaEstadoHito(json::parse(c.doc).as_object(), c.hito), c.alcanzado) << c.nombre;
}

TEST(Hitos, FigurasCuentanCadaCadenaUnaVezConSuUltimoMonto) {
  // Chain "s" rises to 1.000.000, "a" to 450.000, "b" has a single month, and "x" is cancelled
  // from March, so its 5 must not show in the totals.
  auto d = json::parse(R"({"monedas":[{"codigo":"ARS","base":true}],"modoFamilia":"solo","movimientos":[
      {"tipo":"Ingreso","recurrente":true,"cadenaId":"s","mes":"2026-01","monto":900000},
      {"tipo":"Ingreso","recurrente":true,"cadenaId":"s","mes":"2026-02","monto":1000000},
      {"tipo":"Gasto","recurrente":true,"cadenaId":"a","mes":"2026-01","monto":400000},
      {"tipo":"Gasto","recurrente":true,"cadenaId":"a","mes":"2026-02","monto":450000},
      {"tipo":"Gasto","recurrente":true,"cadenaId":"b","mes":"2026-02","monto":700000},
      {"tipo":"Gasto","recurrente":true,"cadenaId":"x","mes":"2026-02","monto":5}],
    "cadenasCanceladas":[{"cadenaId":"x","mesCancelacion":"2026-03"}]})").as_object();
  auto f = estadoGuia(d).fijos;
  EXPECT_EQ(f.ingresos, 1000000);
  // 450.000 + 700.000: the latest amount of each chain still running.
  EXPECT_EQ(f.gastos, 1150000);
  auto vm = vistaEmpezaAca(d);
  const auto& hitos = vm.at("tramos").at(1).at("hitos").as_array();
  EXPECT_EQ(json::serialize(hitos.at(0).at("figura")),
            R"([{"tramos":[{"t":"✓ Ya registraste tus ingresos. Te entran "},{"t":"$1.000.000","b":true},{"t":" por mes."}]}])");
  // 1.000.000 - 1.150.000 leaves -150.000, with the sign written before the currency symbol.
  EXPECT_NE(json::serialize(hitos.at(1).at("figura")).find(R"({"t":"-$150.000","b":true})"), std::string::npos);
  // Reached are the household mode, the fixed income and the fixed expenses; the document has no
  // accounts, debts or projects. 3 of 6 gives the 50 below.
  EXPECT_EQ(vm.at("progreso"), "3 de 6 completos");
  EXPECT_EQ(vm.at("pct"), 50);
  EXPECT_TRUE(vm.at("completo").is_null());
  EXPECT_EQ(hitos.at(2).at("botones").at(0).at("accion"), "deuda");
  EXPECT_EQ(textoAjustesGuia(guiaProgreso(d)), "3 de 6 completos · Los 6 pasos para tener Cofrelia configurada");
  EXPECT_EQ(textoAjustesGuia({6, 6}), "✓ Los 6 pasos completos — podés volver a la guía cuando quieras");
}

}  // namespace
}  // namespace cofrelia::ui
