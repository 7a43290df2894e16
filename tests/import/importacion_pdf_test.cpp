// The statement import as a user walks it, with scripted dialogs and a host
// whose PDF command answers a queued text: the reader choice, plan B, the
// diagnostic, writing the ticked rows (rates, installments, duplicates), the
// statement to pay, undo and clean-all, the pasted template; and the learned
// rules with the category search field.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/engines/movimientos.h"
#include "app/engines/resumenes.h"
#include "app/import/importacion_pdf.h"
#include "app/import/lector_plantilla.h"
#include "app/import/plan_b.h"
#include "app/import/plantilla.h"
#include "app/import/reglas.h"
#include "app/model/aplicacion.h"
#include "app/ui/api.h"
#include "app/ui/importar/api_importar.h"
#include "comun/dialogos_guion.h"
#include "comun/resumenes.h"
#include "model/persistencia_host_falso.h"

namespace cofrelia::importacion {
namespace {

namespace json = boost::json;

using pruebas::leerFixture;

// The smallest template the tests use: one date pattern, one amount pattern and pesos as currency.
// It is kept as text because it plays both the stored template, once parsed, and the answer a user
// pastes.
const char* const kPlantilla =
    R"({"document_template_type":"credit_card_statement","currency_detected":"ARS","transaction_table_schema":{"date_column_patterns":["DD/MM/YYYY"],"amount_column_patterns":["1.234,56"]}})";

using pruebas::HostConPdf;

// Each test gets its own host, dialogs, clock and app, so nothing leaks between tests. A test
// reaches the preview in one of two ways, by elegirPdf() and iniciarImportacionPDF(), which run
// the readers, or by preview(), which skips them. It then loads the rows with cargar() or with
// edited rows.
class Importacion : public ::testing::Test {
 protected:
  void SetUp() override {
    // Later sums depend on these values: a dollar is 1000 pesos and a euro 1200, and the cards
    // close on the 28th and the 20th. "Luz" sits under two categories, so on its own it does not
    // point to one.
    host.archivo = R"({"version":1,"onboardingVisto":true,"modeloVigente":"macro","migracionV063":true,)"
                   R"("privacidadLLMAceptada":true,"mesActivo":"2026-06",)"
                   R"("monedas":[{"id":"ars","codigo":"ARS","nombre":"Peso","base":true,"simbolo":"$"},)"
                   R"({"id":"usd","codigo":"USD","nombre":"Dólar","cotizacionVsBase":1000},)"
                   R"({"id":"eur","codigo":"EUR","nombre":"Euro","cotizacionVsBase":1200}],)"
                   R"("cuentas":[{"id":"t-visa","name":"Visa","type":"tarjeta","icon":"💳","cierre":28,"venc":9},)"
                   R"({"id":"t-master","name":"Master","type":"tarjeta","icon":"💳","cierre":20,"venc":5},)"
                   R"({"id":"c-banco","name":"Banco","type":"cuenta","saldoDeclarado":500000}],)"
                   R"("categorias":[{"id":"serv","name":"Servicios","subcategorias":["Luz","Gas"]},)"
                   R"({"id":"hogar","name":"Hogar","subcategorias":["Luz"]},{"id":"comida","name":"Comida"}],)"
                   R"("movimientos":[]})";
    // The document has to be in the host before this call. The saves and notices left by loading
    // are then dropped, so tests can check the first notice, or that nothing was saved, and mean
    // only their own actions.
    app.cargar();
    host.guardados.clear();
    dialogos.avisos.clear();
  }

  // A reference to the live document, so tests can set up data by writing to it directly, without
  // going through the app.
  json::object& datos() { return app.datos(); }
  // Adding a movement may move the others, so a reference or pointer to one must not be kept
  // across a load.
  json::array& movs() { return datos()["movimientos"].as_array(); }
  json::object& tarjeta(const char* id) {
    // Looks the card up on each call and returns the stored object itself, so a write through it
    // changes the document.
    for (auto& c : datos()["cuentas"].as_array())
      if (c.as_object().at("id") == id) return c.as_object();
    // A mistyped id ends the test here instead of letting it go on with some other account.
    throw std::runtime_error("sin tarjeta");
  }
  // The card must already have its list: the square brackets would add a null under a missing key,
  // and null is not an array.
  json::array& resumenes(const char* id) { return tarjeta(id)["resumenes"].as_array(); }

  std::string bancoDe(const char* tarjetaId) {
    // The lookup gets a copy, so it cannot change the stored card through this argument, nor lose
    // it if the document's arrays move.
    json::object copia = tarjeta(tarjetaId);
    // Creates the card's record when there is none, dated with the same day as the fixture's
    // clock. Only the id is handed out; tests find the record again with bancoPorId() each time,
    // so they hold no pointer that later changes could leave dangling.
    return std::string(_bancoDeTarjeta(datos(), copia, true, 1, "2026-06-10")->at("id").as_string());
  }

  void elegirPdf(const std::string& texto) {
    // The answer stays in place after being read, so a second iniciarImportacionPDF() in the same
    // test gets the same text again.
    host.pdf = Resultado::exito(json::object{{"nombre", "resumen.pdf"}, {"texto", texto}});
  }

  // A preview as the readers leave it, without a PDF.
  void preview(const std::string& bancoId, std::vector<MovParseado> filas,
               std::optional<Obligacion> obl = std::nullopt) {
    // Writes into the state the app itself uses. Only the fields set below are replaced; anything
    // else an earlier reading left there remains.
    auto& e = estadoImportacionPdf(app);
    e.bancoActivoId = bancoId;
    // Duplicates are judged against the document as it is now, so movements meant to be recognised
    // must be added before calling preview().
    e.movs = _marcarDuplicados(filas, datos());
    // Assigned even when empty, so the statement to pay of an earlier preview is not carried into
    // this one.
    e.obligacion = obl;
    // Loading depends on this flag; it is also what has to be set again before a second load in
    // the same test.
    e.hayPreview = true;
  }

  // Every parsed row ticked as proposed, amounts in the column of their currency.
  std::vector<FilaEditada> tal_cual() {
    std::vector<FilaEditada> r;
    const auto& e = estadoImportacionPdf(app);
    for (std::size_t i = 0; i < e.movs.size(); ++i) {
      const auto& m = e.movs[i];
      FilaEditada f;
      // The position in the preview is what ties an edited row to its parsed one, so it has to be
      // the index in e.movs, not a running count of ticked rows.
      f.indice = i;
      // Duplicates stay in the list but unticked. Nothing else unticks a row here, not even a
      // payment, unlike the defaults the real preview proposes.
      f.marcada = !m.dup;
      f.fecha = m.fecha;
      f.concepto = m.concepto;
      char buf[32];
      // Amounts are rewritten as a user would type them: 1500 becomes "1500,00" and 19.99 becomes
      // "19,99". Only the decimal mark is replaced and no thousands separator is added.
      std::snprintf(buf, sizeof buf, "%.2f", m.monto);
      std::string monto(buf);
      // Relies on "%.2f" printing a point, which holds in the C locale; with no point found, the
      // index would be out of range.
      monto[monto.find('.')] = ',';
      (m.moneda == "ARS" || m.moneda.empty() ? f.montoBase : f.montoExt) = monto;
      // A coarse choice, refund for credits and purchase for the rest. Tests that need another
      // type, such as a fee, set it on the row afterwards.
      f.tipo = m.signo == "credito" ? "devolucion" : "compra";
      r.push_back(f);
    }
    return r;
  }

  // Confirms the load (and declines every later question unless queued).
  void cargar() { importarMovsSeleccionados(app, tal_cual()); }

  static MovParseado fila(const char* fecha, const char* concepto, double monto, const char* moneda = "ARS",
                          const char* cuotas = "", const char* signo = "debito") {
    // The defaults describe a peso debit in one payment. The original line, conceptoRaw, is not
    // set, so tests about it fill it in the state after preview().
    MovParseado m;
    m.fecha = fecha;
    m.concepto = concepto;
    m.monto = monto;
    m.moneda = moneda;
    m.cuotas = cuotas;
    m.signo = signo;
    return m;
  }

  const json::object* mov(const char* concepto) {
    // The first match wins and a missing description gives null. Callers that dereference the
    // result directly must have checked the number of movements first.
    for (const auto& v : movs())
      if (v.as_object().at("concepto") == concepto) return &v.as_object();
    return nullptr;
  }

  bool preguntado(const std::string& inicio) {
    // True if a question's text begins with the given words or its title equals them. rfind with
    // position 0 can match only at the start, so words found further on do not count.
    for (const auto& p : dialogos.preguntas)
      if (p.texto.rfind(inicio, 0) == 0 || p.titulo == inicio) return true;
    return false;
  }

  // Members are built in this order and destroyed in reverse. app takes the host, the dialogs and
  // the clock, so it has to come last: they exist before it and outlive it.
  HostConPdf host;
  pruebas::DialogosGuion dialogos;
  // Fixed so that months and card cycles come out the same on any day the tests run. It agrees
  // with "mesActivo" in the saved file.
  modelo::RelojFijo reloj{2026, 6, 10};
  modelo::Aplicacion app{host, dialogos, reloj};
};

TEST(DetectarTipoDocumento, GanaElLadoConMasPistas) {
  // An empty result means no decision: the third text has one hint for each side and the fourth
  // has none. The last one mixes both sides as well, but two account hints outweigh one for the
  // card.
  const std::pair<const char*, const char*> casos[] = {
      {"Extracto de cuenta — Caja de ahorro en pesos", "bank_account_statement"},
      {"Resumen de cuenta. Pago mínimo $ 100. Fecha de vencimiento 09/06", "credit_card_statement"},
      {"Caja de ahorro. Pago mínimo", ""},
      {"nada que ver", ""},
      {"CUENTA CORRIENTE Saldo final   RESUMEN DE TARJETA", "bank_account_statement"},
  };
  // The text is appended to the message because all cases share this one line.
  for (const auto& [t, esperado] : casos) EXPECT_EQ(detectarTipoDocumento(t), esperado) << t;
}

TEST_F(Importacion, ExtractoDeCuentaSeRechazaAunConPlantillaDeTarjeta) {
  std::string id = bancoDe("t-visa");
  *bancoPorId(datos(), id)->if_contains("plantilla") = json::parse(kPlantilla);
  // The text tempts both ways: it holds a dated row the stored template could read and a "Pago
  // mínimo" that hints at a card. The account hints still have to win, and before any template is
  // tried.
  elegirPdf("EXTRACTO DE CUENTA\nCaja de ahorro\n21/05/2026 COMPRA 100,00\nPago mínimo");
  iniciarImportacionPDF(app, id);
  // An assert rather than an expect, since back() on an empty list is undefined.
  ASSERT_FALSE(dialogos.preguntas.empty());
  EXPECT_EQ(dialogos.preguntas.back().titulo, "Solo importamos tarjetas de crédito");
  EXPECT_EQ(dialogos.preguntas.back().ok, "Entendido");
  EXPECT_FALSE(estadoImportacionPdf(app).hayPreview);
}

// A bank statement that carries the card's section is read for the card.
TEST_F(Importacion, ResumenBancarioCombinadoSeLeeLaTarjeta) {
  std::string id = bancoDe("t-visa");
  // The account section comes first and has its own dated row and its own balance. If either were
  // taken in, the single row of 45.000,50 would no longer match the amount to be debited.
  elegirPdf("EXTRACTO DE CUENTA\nCAJA DE AHORRO EN PESOS 123-456789/0\n"
            "02/05/26  TRANSFERENCIA RECIBIDA        300.000,00\nSALDO FINAL  412.000,00\n"
            "TARJETA DE CREDITO VISA\n06/05/26  JUMBO   45.000,50\n"
            "DEBITAREMOS DE SU CTA 123-456789/0 LA SUMA DE $ 45.000,50\n");
  iniciarImportacionPDF(app, id);
  const auto& e = estadoImportacionPdf(app);
  ASSERT_TRUE(e.hayPreview);
  ASSERT_EQ(e.movs.size(), 1u);
  EXPECT_EQ(e.movs[0].concepto, "JUMBO");
}

TEST_F(Importacion, CancelarElDialogoNoHaceNada) {
  std::string id = bancoDe("t-visa");
  // No PDF was queued, so the host's default answer stands for a dialog closed without choosing.
  // The only trace left is the notice shown before it opened.
  iniciarImportacionPDF(app, id);
  EXPECT_TRUE(dialogos.preguntas.empty());
  EXPECT_EQ(dialogos.avisos, (std::vector<std::string>{"Elegí el PDF de tu resumen…"}));
}

TEST_F(Importacion, FalloDelHostAbreProblemaAlLeer) {
  std::string id = bancoDe("t-visa");
  // The host's message is shown to the user as it came, after a blank line, so its wording is part
  // of what is tested.
  host.pdf = Resultado::fallo("El PDF tiene contraseña.");
  iniciarImportacionPDF(app, id);
  ASSERT_EQ(dialogos.preguntas.size(), 1u);
  EXPECT_EQ(dialogos.preguntas[0].titulo, "Problema al leer el PDF");
  EXPECT_EQ(dialogos.preguntas[0].texto, "No pude leer este PDF.\n\nEl PDF tiene contraseña.");
}

TEST_F(Importacion, VerificadoVaAlPreviewAunqueHayaPlantilla) {
  std::string id = bancoDe("t-visa");
  *bancoPorId(datos(), id)->if_contains("plantilla") = json::parse(kPlantilla);
  // The template is present but must not be used: a reading whose sum agrees with the printed
  // total goes straight to the preview, without a question.
  elegirPdf(leerFixture("visa.txt"));
  iniciarImportacionPDF(app, id);
  const auto& e = estadoImportacionPdf(app);
  ASSERT_TRUE(e.hayPreview);
  EXPECT_EQ(e.movs.size(), 7u);
  ASSERT_EQ(e.advertencias.size(), 1u);
  // The message shows the total in whole pesos although the comparison is made to the cent.
  EXPECT_EQ(e.advertencias[0].plano(),
            "✅ Leído y verificado automáticamente: la suma de los consumos coincide al centavo con el total del "
            "resumen ($133.128). No hizo falta la IA.");
  EXPECT_TRUE(e.obligacion.has_value());
  EXPECT_EQ(dialogos.avisos.back(), "✓ Leí y verifiqué 7 consumos. 100% en tu equipo, sin IA.");
  EXPECT_EQ(estadoImportar(app).panel, "preview");
  EXPECT_TRUE(dialogos.preguntas.empty());
}

TEST_F(Importacion, SinPlantillaOfrecePlanByGuardaLaRecetaPegada) {
  std::string id = bancoDe("t-visa");
  // One dated row of 100,00 against a total of 999,00 cannot verify, and the record has no
  // template yet, so plan B is what remains.
  elegirPdf("BANCO RARO\n21/05/2026 COMPRA UNO 100,00\nTOTAL A PAGAR 999,00");
  // Answers are queued before the call that will ask, since the scripted dialogs reply at once.
  dialogos.responder(true);
  iniciarImportacionPDF(app, id);
  ASSERT_EQ(dialogos.preguntas.size(), 1u);
  EXPECT_EQ(dialogos.preguntas[0].titulo, "No pude leerlo automáticamente");
  EXPECT_EQ(dialogos.preguntas[0].ok, "Armar receta con IA");
  EXPECT_EQ(dialogos.preguntas[0].cancel, "Después");
  EXPECT_NE(dialogos.preguntas[0].texto.find("Plan B (una sola vez para Visa)"), std::string::npos);
  EXPECT_EQ(estadoImportar(app).panel, "plantilla");
  EXPECT_FALSE(estadoImportacionPdf(app).hayPreview);

  // The pasted answer is checked, then stored in the waiting record.
  auto error = validarYGuardarPlantilla(app, "hola");
  ASSERT_TRUE(error.has_value());
  EXPECT_TRUE(bancoPorId(datos(), id)->at("plantilla").is_null());
  // Accepted inside a fenced code block too, the way chat assistants tend to return it.
  EXPECT_FALSE(validarYGuardarPlantilla(app, std::string("```json\n") + kPlantilla + "\n```").has_value());
  EXPECT_TRUE(bancoPorId(datos(), id)->at("plantilla").is_object());
  EXPECT_EQ(dialogos.avisos.back(), "✓ Receta de Visa guardada — reintentá importar el PDF");
  EXPECT_EQ(estadoImportar(app).panel, "lista");
  // The first success ended the wait, so even a valid template now has no record to go to and is
  // turned down.
  EXPECT_EQ(validarYGuardarPlantilla(app, kPlantilla)->plano(),
            "Error interno: se perdió el banco en creación. Volvé a empezar.");

  // From then on the template reads it.
  iniciarImportacionPDF(app, id);
  // The total of 999,00 still disagrees with the row, yet the template's reading reaches the
  // preview, and its notice claims no verification.
  ASSERT_TRUE(estadoImportacionPdf(app).hayPreview);
  EXPECT_EQ(estadoImportacionPdf(app).movs.size(), 1u);
  EXPECT_EQ(dialogos.avisos.back(), "✓ Leí 1 consumos del PDF, sin que salgan del equipo");

  // "Rehacer receta con IA" replaces it.
  rehacerReceta(app, id);
  std::string otra = kPlantilla;
  // The search includes the quotes, and the five characters replaced are the three letters plus
  // both quotes, so the JSON stays well formed.
  otra.replace(otra.find("\"ARS\""), 5, "\"USD\"");
  EXPECT_FALSE(validarYGuardarPlantilla(app, otra).has_value());
  EXPECT_EQ(bancoPorId(datos(), id)->at("plantilla").at("currency_detected"), "USD");
}

// A layout only the general reader knows: verified, its charges as rows.
TEST_F(Importacion, LectorGeneralVerificaOtroFormato) {
  std::string id = bancoDe("t-visa");
  // 12.345,67 + 10.000,00 + 120,00 = 22.465,67. The sum only closes with the stamp tax, so that
  // charge has to become a row as well.
  elegirPdf("RESUMEN DE TARJETA DE CREDITO\nCierre: 28 May 26   Vencimiento: 09 Jun 26\n"
            "14.05.26  CARREFOUR 442       12.345,67\n15-May-26 GARBARINO cta 02/06  10.000,00\n"
            "IMPUESTO DE SELLOS      120,00\nSALDO ACTUAL $ 22.465,67\n");
  iniciarImportacionPDF(app, id);
  const auto& e = estadoImportacionPdf(app);
  ASSERT_TRUE(e.hayPreview);
  ASSERT_EQ(e.movs.size(), 3u);
  // Leading zeros are gone, as the stored form is the installment and the count.
  EXPECT_EQ(e.movs[1].cuotas, "2/6");
  EXPECT_EQ(e.movs[2].concepto, "IMPUESTO DE SELLOS");
  EXPECT_FALSE(e.sinVerificar);
  EXPECT_EQ(dialogos.avisos.back(), "✓ Leí y verifiqué 3 consumos. 100% en tu equipo, sin IA.");
}

// A reading that does not verify: plan B is offered first; declined, the
// rows show unticked with the reason.
TEST_F(Importacion, LecturaSinVerificarQuedaParaTildar) {
  std::string id = bancoDe("t-visa");
  // 13.580,23 printed minus 12.345,67 read leaves the 1.234,56 that the warning must name.
  elegirPdf("14.05.26  CARREFOUR 442       12.345,67\nSALDO ACTUAL $ 13.580,23\n");
  // Declining matters here: accepting would open the template panel instead of showing the rows.
  dialogos.responder(false);
  iniciarImportacionPDF(app, id);
  ASSERT_EQ(dialogos.preguntas.size(), 1u);
  EXPECT_EQ(dialogos.preguntas[0].ok, "Armar receta con IA");
  const auto& e = estadoImportacionPdf(app);
  ASSERT_TRUE(e.hayPreview);
  EXPECT_TRUE(e.sinVerificar);
  ASSERT_EQ(e.advertencias.size(), 1u);
  EXPECT_NE(e.advertencias[0].plano().find("La suma no cuadra por $1.234,56"), std::string::npos);
  // The ticks are not kept in the parsed rows but worked out when the view is drawn, so they are
  // checked through the same operation the screen calls.
  ui::Api api;
  ui::registrarOperacionesImportar(api, app);
  auto vista = api.llamar("vistaImportar", {}).valor.as_object();
  EXPECT_EQ(vista.at("preview").at("filas").at(0).at("marcada"), false);
  EXPECT_TRUE(movs().empty());
}

TEST_F(Importacion, PlantillaSinFilasAbreElDiagnostico) {
  std::string id = bancoDe("t-visa");
  *bancoPorId(datos(), id)->if_contains("plantilla") = json::parse(kPlantilla);
  // The closing line has a date but no amount, so the template finds no row in the whole text.
  elegirPdf("BANCO RARO\nnada por aquí\n\nCIERRE 21/05/2026");
  iniciarImportacionPDF(app, id);
  // A progress event may come after the diagnostic, so when the last event is one of those, the
  // event before it is the one compared.
  EXPECT_EQ(dialogos.eventos.back() == "progreso" ? dialogos.eventos[dialogos.eventos.size() - 2] : dialogos.eventos.back(),
            "diagnostico");
  // Built directly from a second text, to check the listing: the blank line is dropped, "  x  " is
  // trimmed, and the numbers count the lines listed, so the closing line is 3 although it is the
  // fourth in the text.
  auto diag = diagnosticoImportacion(*bancoPorId(datos(), id), "BANCO RARO\n\n  x  \nCIERRE 21/05/2026",
                                     parsearConPlantilla("BANCO RARO\n\n  x  \nCIERRE 21/05/2026",
                                                         json::parse(kPlantilla), "ARS", "2026-06-10")
                                         .stats);
  EXPECT_EQ(diag.at("lineas"), (json::array{" 1: BANCO RARO", " 2: x", " 3: CIERRE 21/05/2026"}));
  EXPECT_EQ(diag.at("figuras").at(0).at("valor"), 4);
  EXPECT_EQ(diag.at("figuras").at(3).at("ok"), false);
  EXPECT_EQ(diag.at("inicioTabla"), "✓ Sí");
  EXPECT_EQ(diag.at("plantillaTitulo"), "Plantilla del banco \"Visa\"");
  // The newline and two spaces show that the template is printed indented, not on one line.
  EXPECT_NE(diag.at("plantilla").as_string().find("\n  \"document_template_type\": "), std::string::npos);
}

TEST_F(Importacion, MonedasDeCadaFila) {
  std::string id = bancoDe("t-visa");
  // Pesos are written; dollars at 1000; euros at their own 1200; a currency without rate is listed.
  datos()["monedas"].as_array().push_back(json::object{{"id", "brl"}, {"codigo", "BRL"}, {"nombre", "Real"}});
  preview(id, {fila("2026-05-20", "KIOSCO", 1500), fila("2026-05-21", "NETFLIX", 19.99, "USD"),
               fila("2026-05-22", "HOTEL PARIS", 100, "EUR"), fila("2026-05-23", "POSADA", 50, "BRL")});
  dialogos.responder(true);
  cargar();
  // Three of the four rows. The one without a rate is left out and does not hold back the others.
  ASSERT_EQ(movs().size(), 3u);
  // 19,99 × 1000 = 19.990 pesos. The original amount, its currency and the rate are kept beside
  // it, so the conversion can be traced later.
  EXPECT_EQ(mov("NETFLIX")->at("monto"), 19990);
  EXPECT_EQ(mov("NETFLIX")->at("montoOrig").to_number<double>(), 19.99);
  EXPECT_EQ(mov("NETFLIX")->at("tc"), 1000);
  EXPECT_EQ(mov("NETFLIX")->at("monedaOrig"), "USD");
  // 100 × 1200, the euro's own rate; the dollar's would have given 100.000.
  EXPECT_EQ(mov("HOTEL PARIS")->at("monto"), 120000);
  EXPECT_EQ(mov("HOTEL PARIS")->at("monedaOrig"), "EUR");
  // Null marks a movement made in the base currency, so there is no original amount to look for.
  EXPECT_EQ(mov("KIOSCO")->at("monedaOrig"), nullptr);
  EXPECT_EQ(mov("KIOSCO")->at("importadoDe"), "Visa");
  EXPECT_EQ(mov("KIOSCO")->at("cuenta"), "Visa");
  EXPECT_EQ(mov("KIOSCO")->at("estado"), "Pendiente");
  EXPECT_EQ(mov("KIOSCO")->at("titular"), "Yo");
  EXPECT_TRUE(preguntado("Faltó la cotización"));
  // Searched over all the questions, since its place among them is not what matters.
  bool listada = false;
  for (const auto& p : dialogos.preguntas)
    listada = listada || (p.titulo == "Faltó la cotización" && p.texto.find("• POSADA — BRL 50") != std::string::npos);
  EXPECT_TRUE(listada);
  EXPECT_EQ(dialogos.avisos.front(), "✓ Cargué 3 movimientos de Visa");
  const json::object& banco = *bancoPorId(datos(), id);
  EXPECT_EQ(banco.at("ultimoLoteN"), 3);
  EXPECT_EQ(banco.at("ultimoLoteMes"), "2026-06");

  // The preview was consumed: a second press writes nothing.
  cargar();
  // Loading clears the preview, so pressing the button twice cannot write the rows twice.
  EXPECT_EQ(movs().size(), 3u);

  // After the rate is set, the same statement again: written rows are
  // duplicates (unticked), the real is written.
  datos()["monedas"].as_array().back().as_object()["cotizacionVsBase"] = 250;
  preview(id, {fila("2026-05-20", "KIOSCO", 1500), fila("2026-05-21", "NETFLIX", 19.99, "USD"),
               fila("2026-05-22", "HOTEL PARIS", 100, "EUR"), fila("2026-05-23", "POSADA", 50, "BRL")});
  const auto& e = estadoImportacionPdf(app);
  // The foreign rows are recognised as well, although they were stored in pesos.
  EXPECT_TRUE(e.movs[0].dup && e.movs[1].dup && e.movs[2].dup);
  EXPECT_FALSE(e.movs[3].dup);
  dialogos.responder(true);
  cargar();
  EXPECT_EQ(movs().size(), 4u);
  EXPECT_EQ(mov("POSADA")->at("monto"), 12500);
}

TEST_F(Importacion, CuotasSeGuardanEnterasYNoSeRepiten) {
  std::string id = bancoDe("t-visa");
  preview(id, {fila("2026-03-15", "TIENDA", 10000, "ARS", "3/6"), fila("2026-03-15", "TIENDA", 10000, "ARS", "3/6"),
               fila("2026-04-01", "CURSO", 50, "USD", "2/3")});
  dialogos.responder(true);
  cargar();
  ASSERT_EQ(movs().size(), 3u);  // two identical purchases in one statement are both written
  // The row is one installment of 10.000 out of six, and what is stored is the whole purchase,
  // 60.000, with its count and its own date. Storing it whole is what makes the later installments
  // repeats.
  EXPECT_EQ(movs()[0].at("monto"), 60000);
  EXPECT_EQ(movs()[0].at("cuotas"), 6);
  EXPECT_EQ(movs()[0].at("fecha"), "2026-03-15");
  // 50 × 3 = 150 dollars, at 1000 each. The original amount is the whole purchase too, not the
  // installment.
  EXPECT_EQ(movs()[2].at("monto"), 150000);
  EXPECT_EQ(movs()[2].at("montoOrig").to_number<double>(), 150);

  // Next month: the following installment of each, and the dollar rate changed.
  datos()["monedas"].as_array()[1].as_object()["cotizacionVsBase"] = 1300;
  preview(id, {fila("2026-03-15", "TIENDA", 10000, "ARS", "4/6"), fila("2026-04-01", "CURSO", 50, "USD", "3/3"),
               fila("2026-06-01", "NUEVA", 700)});
  dialogos.responder(true);
  cargar();
  // Only the new purchase is added. The two later installments were ticked, but belong to
  // purchases already stored.
  EXPECT_EQ(movs().size(), 4u);
  // Index 0 is the notice of the first load, so 1 is the first notice of this one.
  EXPECT_EQ(dialogos.avisos[1], "✓ Cargué 1 movimiento de Visa (2 compras en cuotas ya estaban cargadas de un resumen "
                                "anterior)");

  // Everything ticked was already there: told, no lot recorded.
  std::string lote(bancoPorId(datos(), id)->at("ultimoLoteId").as_string());
  preview(id, {fila("2026-03-15", "TIENDA", 10000, "ARS", "5/6")});
  dialogos.responder(true);
  cargar();
  EXPECT_EQ(movs().size(), 4u);
  EXPECT_EQ(dialogos.avisos.back(), "Ya tenías cargados todos los consumos marcados.");
  EXPECT_EQ(bancoPorId(datos(), id)->at("ultimoLoteId"), json::value(lote));
}

// The preview shows "8.333" for 8.333,33: left as shown, the row keeps its
// cents and the purchase is the installment times the count, rounded once
// (8.333,33 × 12 stores 100.000).
TEST_F(Importacion, CuotaConCentavosSeMultiplicaUnaVez) {
  std::string id = bancoDe("t-visa");
  preview(id, {fila("2026-05-15", "TELEVISOR", 8333.33, "ARS", "1/12"), fila("2026-05-16", "OTRA", 8333.33, "ARS", "1/12")});
  // Gives "8333,33" for both rows; the two lines below replace that with what the screen would
  // send.
  auto filas = tal_cual();
  filas[0].montoBase = "8.333";  // as the preview draws it
  filas[1].montoBase = "8.400";  // edited by the user: taken as typed
  dialogos.responder(true);
  importarMovsSeleccionados(app, filas);
  ASSERT_EQ(movs().size(), 2u);
  EXPECT_EQ(movs()[0].at("monto"), 100000);  // not 8.333 × 12 = 99.996
  // 8.400 × 12. The text differs from what was drawn, so the parsed cents no longer count.
  EXPECT_EQ(movs()[1].at("monto"), 100800);
}

// A purchase typed by hand in 6 installments meets the statement's "1/6" of
// it: flagged as already loaded (unticked), like a duplicate; another card's,
// another plan's or one a cycle away is not. Purchases get the category the
// expense form suggests.
TEST_F(Importacion, CuotaDeUnaCompraCargadaAManoYCategorias) {
  std::string id = bancoDe("t-visa");
  // Builds a purchase as the expense form would leave it: the whole amount and the number of
  // installments, with a description unlike the shop names in the statement, so a match cannot
  // come from the name.
  auto mano = [](const char* id, const char* cuenta, double monto, int cuotas, const char* fecha) {
    return json::object{{"id", id},       {"tipo", "Gasto"}, {"concepto", "Heladera"}, {"monto", monto},
                        {"fecha", fecha}, {"cuenta", cuenta}, {"cuotas", cuotas},       {"categoria", "Hogar"}};
  };
  // 60.000 in 6 is 10.000 a month, the amount of the "1/6" row, and its date is two days before.
  // The next two are both 30.000 in 3, which fits "1/3", but one is on the other card and the
  // other dates from March.
  movs().push_back(mano("m1", "Visa", 60000, 6, "2026-05-10"));
  movs().push_back(mano("m2", "Master", 30000, 3, "2026-05-10"));
  movs().push_back(mano("m3", "Visa", 30000, 3, "2026-03-10"));
  // 10.000 + 10.000 + 2.000 = 22.000, so the reading verifies and no question comes between it and
  // the preview.
  elegirPdf("TARJETA DE CREDITO\nCierre: 28 May 26\n"
            "12.05.26  FRAVEGA Cuota 1/6        10.000,00\n"
            "12.05.26  MUSIMUNDO Cuota 1/3      10.000,00\n"
            "13.05.26  FARMACITY                 2.000,00\n"
            "SALDO ACTUAL $ 22.000,00\n");
  iniciarImportacionPDF(app, id);
  const auto& e = estadoImportacionPdf(app);
  ASSERT_EQ(e.movs.size(), 3u);
  EXPECT_TRUE(e.movs[0].dup);
  EXPECT_FALSE(e.movs[1].dup);
  EXPECT_FALSE(e.movs[2].dup);
  ui::Api api;
  ui::registrarOperacionesImportar(api, app);
  const json::value vista = api.llamar("vistaImportar", {}).valor;
  const auto& f = vista.at("preview").at("filas").as_array();
  EXPECT_EQ(f[0].at("marcada"), false);
  // The expected category is asked of the same engine the expense form uses, not written out, so
  // the test holds even if its suggestions change.
  const json::object* sugerida = motores::sugerirCategoria(datos(), "FARMACITY");
  ASSERT_NE(sugerida, nullptr);
  EXPECT_EQ(f[2].at("categoria"), sugerida->at("name"));
}

// The confirmation counts what gets written and names the rows' month; a
// ticked row that cannot be written is told before anything is.
TEST_F(Importacion, LaConfirmacionDiceLoQueSeGuarda) {
  std::string id = bancoDe("t-visa");
  preview(id, {fila("2026-05-12", "JUMBO", 1000), fila("2026-05-13", "COTO", 500), fila("2026-05-14", "KIOSCO", 200)});
  auto filas = tal_cual();
  // Spaces alone count as a missing description. The row stays ticked, which is what makes it
  // appear in the confirmation's second sentence.
  filas[1].concepto = "  ";
  dialogos.responder(true);
  importarMovsSeleccionados(app, filas);
  ASSERT_FALSE(dialogos.preguntas.empty());
  // The confirmation is the first question, so it is read at index 0 whatever is asked later.
  const std::string& t = dialogos.preguntas[0].texto;
  EXPECT_NE(t.find("Vas a cargar 2 movimientos de Visa en Mayo 2026."), std::string::npos) << t;
  EXPECT_NE(t.find("1 fila marcada queda afuera: le falta la fecha, el concepto o el importe."), std::string::npos) << t;
  EXPECT_EQ(movs().size(), 2u);
  // The month comes from the row's date; the clock and the active month both say June.
  EXPECT_EQ(movs()[0].at("mes"), "2026-05");
}

TEST_F(Importacion, FilasDePagoYDefectos) {
  // The document has no learned rules, so each default below comes from the row itself.
  ReglasNormalizadas reglas(datos());
  // Sign and description work together: "SU PAGO EN PESOS" is a payment only as a credit, and a
  // credit without payment words is a refund. Payments are the only rows proposed unticked.
  const struct {
    MovParseado m;
    const char* tipo;
    const char* categoria;
    bool marcada;
  } casos[] = {
      {fila("2026-05-02", "SU PAGO EN PESOS", 1000, "ARS", "", "credito"), "pago", "", false},
      {fila("2026-05-02", "Payment received", 1000, "ARS", "", "credito"), "pago", "", false},
      {fila("2026-05-02", "SU PAGO EN PESOS", 1000), "compra", "", true},  // a debit is no payment
      {fila("2026-05-02", "DEVOLUCION ZARA", 1000, "ARS", "", "credito"), "devolucion", "", true},
      {fila("2026-05-02", "HELADERA", 1000, "ARS", "2/6"), "cuota", "", true},
      {fila("2026-05-02", "DB IVA 21%", 100), "impuesto", "Impuestos", true},
      {fila("2026-05-02", "COMISION MANTENIMIENTO", 100), "cargo", "Cargos bancarios", true},
      {fila("2026-05-02", "KIOSCO", 100), "compra", "", true},
  };
  for (const auto& c : casos) {
    auto d = defectoFila(reglas, c.m);
    EXPECT_EQ(d.tipo, c.tipo) << c.m.concepto;
    EXPECT_EQ(d.categoria, c.categoria) << c.m.concepto;
    EXPECT_EQ(d.marcada, c.marcada) << c.m.concepto;
  }
}

TEST_F(Importacion, UnPagoSueltoSeAplicaAlResumenImportado) {
  // Paid on 2 June from the generic form while the card had no statement.
  movs().push_back(json::object{{"id", "mov-suelto"}, {"tipo", "Pago de tarjeta"}, {"concepto", "Visa"},
                                {"monto", 133128}, {"fecha", "2026-06-02"}, {"mes", "2026-06"}, {"cuenta", "Banco"},
                                {"estado", "Pagado"}, {"cuotas", 1}});
  app.tocar();
  Obligacion o;
  // In cents: 13.312.800 is 133.128 pesos, exactly the loose payment above, so the statement ends
  // up fully paid. The payment of 2 June also falls between the closing and the due date.
  o.total = 13312800;
  o.cierre = "2026-05-28";
  o.vencimiento = "2026-06-09";
  preview(bancoDe("t-visa"), {fila("2026-05-20", "KIOSCO", 1500)}, o);
  dialogos.responder(true);   // load
  dialogos.responder(false);  // classify later
  cargar();
  // Asserted before taking the first element, which must exist for the checks that follow.
  ASSERT_EQ(resumenes("t-visa").size(), 1u);
  const json::object& r = resumenes("t-visa")[0].as_object();
  EXPECT_EQ(r.at("estado"), "pagado");
  // The loose payment was already in the list, so it is the first movement. Its new resId is what
  // ties it to the statement.
  EXPECT_EQ(movs().front().as_object().at("resId"), r.at("id"));
  EXPECT_EQ(dialogos.avisos.back(), "✓ Resumen a pagar cargado del PDF: $133.128 · vence 09/06/2026 · verificado. "
                                    "Apliqué tu pago del 2 de junio a este resumen.");
}

TEST_F(Importacion, ResumenAPagarPagadoSigue) {
  std::string id = bancoDe("t-visa");
  Obligacion o;
  // 133.127,77 in cents, chosen so that storing whole pesos has to round up to 133.128. The dollar
  // part keeps its cents: 3550 is 35,50.
  o.total = 13312777;
  o.totalExt = 3550;
  o.minimo = 2315000;
  o.cierre = "2026-05-28";
  o.vencimiento = "2026-06-09";
  preview(id, {fila("2026-05-20", "KIOSCO", 1500)}, o);
  dialogos.responder(true);   // load
  dialogos.responder(false);  // classify later
  cargar();
  ASSERT_EQ(resumenes("t-visa").size(), 1u);
  json::object& r = resumenes("t-visa")[0].as_object();
  EXPECT_EQ(r.at("total"), 133128);
  EXPECT_EQ(r.at("monedaExt"), "USD");
  EXPECT_EQ(r.at("verificado"), true);
  // The statement carries the lot of the import that brought it, so undo can tell which one to
  // remove.
  EXPECT_EQ(r.at("loteImport"), bancoPorId(datos(), id)->at("ultimoLoteId"));
  EXPECT_EQ(dialogos.avisos.back(), "✓ Resumen a pagar cargado del PDF: $133.128 + USD 35,50 · vence 09/06/2026 · verificado");

  // Paid, then the same statement again with other figures: totals and payments stay.
  r["estado"] = "pagado";
  r["pagado"] = 133128;
  r["pagadoExt"] = 35.5;
  // One cent, far from the first total, so an overwrite could not go unnoticed. The same closing
  // and due dates make it the same statement.
  o.total = 1;
  o.minimo = 100;
  preview(id, {fila("2026-05-21", "OTRO", 10)}, o);
  dialogos.responder(true);
  cargar();
  ASSERT_EQ(resumenes("t-visa").size(), 1u) << json::serialize(tarjeta("t-visa"));
  const json::object& p = resumenes("t-visa")[0].as_object();
  EXPECT_EQ(p.at("estado"), "pagado");
  EXPECT_EQ(p.at("total"), 133128);
  EXPECT_EQ(p.at("pagado"), 133128);
  // The minimum does follow the new file, 100 cents being 1 peso, while total, state and payments
  // hold.
  EXPECT_EQ(p.at("minimo"), 1);
}

TEST_F(Importacion, AbsorcionYDeshacerDevuelveLoPagado) {
  std::string id = bancoDe("t-visa");
  // An older statement with 20.000 of 50.000 paid, so 30.000 is still owed when the new one
  // arrives.
  tarjeta("t-visa")["resumenes"] = json::array{json::object{{"id", "res-viejo"},
                                                            {"cierre", "2026-04-28"},
                                                            {"vencimiento", "2026-05-09"},
                                                            {"total", 50000},
                                                            {"totalExt", 0},
                                                            {"pagado", 20000},
                                                            {"pagadoExt", 0},
                                                            {"estado", "parcial"}}};
  Obligacion o;
  o.total = 9000000;
  o.cierre = "2026-05-28";
  o.vencimiento = "2026-06-09";
  preview(id, {fila("2026-05-20", "KIOSCO", 1500)}, o);
  // The three answers are taken in the order the questions appear. A question added or moved in
  // the load would shift them onto the wrong ones.
  dialogos.responder(true);  // load
  dialogos.responder(true);  // absorb the older balance
  dialogos.responder(false);
  cargar();
  ASSERT_EQ(resumenes("t-visa").size(), 2u);
  const json::object& viejo = resumenes("t-visa")[0].as_object();
  EXPECT_EQ(viejo.at("estado"), "pagado");
  EXPECT_EQ(viejo.at("absorbidoPor"), resumenes("t-visa")[1].at("id"));
  // What had really been paid is kept aside, because marking the statement as paid loses the
  // 20.000 that undo needs.
  EXPECT_EQ(viejo.at("pagadoPrevio"), 20000);
  // Absorbing moves the debt to the newer statement and no money changes hands, so no payment may
  // be written.
  for (const auto& v : movs()) EXPECT_NE(v.at("tipo"), "Pago de tarjeta");

  dialogos.responder(true);
  deshacerUltimoImport(app, id);
  EXPECT_TRUE(movs().empty());
  // The imported statement goes and the older one returns as it was, without the two marks that
  // absorbing added.
  ASSERT_EQ(resumenes("t-visa").size(), 1u);
  const json::object& r = resumenes("t-visa")[0].as_object();
  EXPECT_EQ(r.at("pagado"), 20000);
  EXPECT_EQ(r.at("estado"), "parcial");
  EXPECT_FALSE(r.contains("absorbidoPor"));
  EXPECT_FALSE(r.contains("pagadoPrevio"));
  EXPECT_EQ(dialogos.avisos.back(), "✓ Borré 1 movimiento del último import y su resumen a pagar");
  // The lot is forgotten after use, so a second undo finds nothing to remove instead of reaching
  // for older data.
  EXPECT_FALSE(bancoPorId(datos(), id)->contains("ultimoLoteId"));

  // Emptied so that the notice checked next can only come from the second call.
  dialogos.avisos.clear();
  deshacerUltimoImport(app, id);
  EXPECT_EQ(dialogos.avisos.back(), "No hay movimientos del último lote para deshacer.");
}

TEST_F(Importacion, DeshacerConPagoSinDevolucionNoCambiaNada) {
  std::string id = bancoDe("t-visa");
  Obligacion o;
  o.total = 100000;
  o.cierre = "2026-05-28";
  o.vencimiento = "2026-06-09";
  preview(id, {fila("2026-05-20", "KIOSCO", 1000)}, o);
  dialogos.responder(true);
  dialogos.responder(false);
  cargar();
  // Copied as text, so the payment below can refer to the statement whatever happens to the list.
  std::string resId(resumenes("t-visa")[0].at("id").as_string());
  // A payment from an account whose currency has no rate.
  datos()["monedas"].as_array().push_back(json::object{{"id", "clp"}, {"codigo", "CLP"}, {"nombre", "Peso chileno"}});
  datos()["cuentas"].as_array().push_back(json::object{
      {"id", "c-chile"}, {"name", "Chile"}, {"type", "cuenta"}, {"moneda", "CLP"}, {"saldoDeclarado", 1000}});
  // The resId is what makes this a payment of the imported statement. Undoing would have to return
  // it to an account whose currency cannot be converted.
  movs().push_back(json::object{{"id", "mov-pago"}, {"tipo", "Pago de tarjeta"}, {"concepto", "Pago"}, {"monto", 1000},
                                {"fecha", "2026-06-05"}, {"mes", "2026-06"}, {"cuenta", "Chile"}, {"resId", resId}});
  app.tocar();
  std::size_t antes = movs().size();
  dialogos.responder(true);
  deshacerUltimoImport(app, id);
  // All or nothing: the imported purchase stays as well, since removing only part of the lot would
  // leave the payment without its statement.
  EXPECT_EQ(movs().size(), antes);
  EXPECT_EQ(resumenes("t-visa").size(), 1u);
  EXPECT_EQ(dialogos.avisos.back().rfind("⚠ No puedo devolver los pagos a \"Chile\"", 0), 0u);
}

TEST_F(Importacion, LimpiarTodoSoloDeLasTarjetasDelRegistro) {
  // Two records named alike ("Visa" and a renamed card's old "visa" record).
  std::string visa = bancoDe("t-visa");
  std::string master = bancoDe("t-master");
  (*bancoPorId(datos(), master))["nombre"] = "Visa";
  // Both movements name the same source, and only the account differs. Matching by the record's
  // name alone would delete both.
  movs().push_back(json::object{{"id", "m1"}, {"tipo", "Gasto"}, {"concepto", "A"}, {"monto", 1}, {"fecha", "2026-06-01"},
                                {"mes", "2026-06"}, {"cuenta", "Visa"}, {"importadoDe", "Visa"}});
  movs().push_back(json::object{{"id", "m2"}, {"tipo", "Gasto"}, {"concepto", "B"}, {"monto", 1}, {"fecha", "2026-06-01"},
                                {"mes", "2026-06"}, {"cuenta", "Master"}, {"importadoDe", "Visa"}});
  app.tocar();
  // The count follows the same rule as the deletion, so the number shown to the user is the number
  // removed.
  EXPECT_EQ(contarImportados(datos(), *bancoPorId(datos(), visa)), 1);
  dialogos.responder(true);
  limpiarTodoImportado(app, visa);
  ASSERT_EQ(movs().size(), 1u);
  EXPECT_EQ(movs()[0].at("id"), "m2");
  EXPECT_EQ(dialogos.avisos.back(), "✓ Borré 1 movimiento de Visa");
  // The confirmation is drawn as a dangerous action, since it deletes more than the last lot.
  EXPECT_TRUE(dialogos.preguntas.back().peligro);
}

TEST_F(Importacion, VariasTarjetasPreguntaElDestino) {
  std::string id = bancoDe("t-visa");
  (*bancoPorId(datos(), id))["tarjetasIds"] = json::array{"t-visa", "t-borrada", "t-master"};
  preview(id, {fila("2026-05-20", "KIOSCO", 1500)});
  dialogos.responder(true);
  // The destination is answered with the card's id, not its name, and the movement then stores the
  // name.
  dialogos.responderTexto("t-master");
  cargar();
  ASSERT_EQ(movs().size(), 1u);
  EXPECT_EQ(movs()[0].at("cuenta"), "Master");
  // Question 0 confirms the load and question 1 asks for the card. The id with no card behind it
  // is not offered.
  EXPECT_EQ(dialogos.preguntas[1].opciones, (std::vector<std::string>{"t-visa", "t-master"}));

  (*bancoPorId(datos(), id))["tarjetasIds"] = json::array{"t-borrada"};
  preview(id, {fila("2026-05-21", "OTRO", 1500)});
  dialogos.responder(true);
  cargar();
  // No listed card exists any more, so nothing is written rather than leaving a movement on an
  // unknown account.
  EXPECT_EQ(movs().size(), 1u);
  EXPECT_EQ(dialogos.preguntas.back().titulo, "Falta la tarjeta del banco");
}

TEST_F(Importacion, ReglasAprendidasAlCargar) {
  std::string id = bancoDe("t-visa");
  preview(id, {fila("2026-05-20", "EDENOR 0035503", 1500)});
  auto filas = tal_cual();
  filas[0].tipo = "cargo";
  // Typed in lower case on purpose: the movement must get the names as the document spells them,
  // split into category and subcategory.
  filas[0].categoria = "servicios › luz";
  // The preview marks rows classified by a learned rule with this sign, and the text comes back
  // with it. It must not reach the stored description.
  filas[0].concepto += " 🎓";
  dialogos.responder(true);
  importarMovsSeleccionados(app, filas);
  ASSERT_EQ(movs().size(), 1u);
  EXPECT_EQ(movs()[0].at("concepto"), "EDENOR 0035503");
  EXPECT_EQ(movs()[0].at("categoria"), "Servicios");
  EXPECT_EQ(movs()[0].at("subcategoria"), "Luz");
  const auto& reglas = datos()["reglasAprendidas"].as_array();
  // Type and category were changed from what the preview proposed, and that is what leaves one
  // rule behind.
  ASSERT_EQ(reglas.size(), 1u);
  EXPECT_EQ(reglas[0].at("tipo"), "cargo");
  // Created after the load, so that it includes the rule just learned.
  ReglasNormalizadas rn(datos());
  // Another date, another amount and lower case still match, because the rule depends on the
  // description alone.
  auto d = defectoFila(rn, fila("2026-07-20", "edenor 0035503", 1));
  EXPECT_TRUE(d.aprendida);
  EXPECT_EQ(d.categoria, "Servicios");
}

TEST_F(Importacion, SoloFilasDeLaVistaPreviaCadaUnaUnaVez) {
  ui::Api api;
  ui::registrarOperacionesImportar(api, app);
  preview(bancoDe("t-visa"), {fila("2026-05-20", "EDENOR", 1500), fila("2026-05-21", "COTO", 2500)});
  // Builds the request as the screen sends it. Every row has a made-up description, so anything
  // written from a bad request would stand out.
  auto pedido = [&](std::vector<json::value> indices) {
    json::array filas;
    for (auto& i : indices) {
      json::object f{{"marcada", true}, {"fecha", "2026-05-20"}, {"concepto", "INVENTADO"}, {"montoBase", "100"},
                     {"tipo", "compra"}};
      // Null means that the row goes without a position at all, which is not the same as sending a
      // null one.
      if (!i.is_null()) f["indice"] = i;
      filas.push_back(std::move(f));
    }
    return json::object{{"filas", std::move(filas)}};
  };
  const std::string aviso =
      "⚠ No cargué nada: las filas que llegaron no coinciden con la vista previa. Volvé a abrir el resumen.";
  struct Caso {
    const char* nombre;
    std::vector<json::value> indices;
  };
  // One bad position turns down the whole request: in {0, 5} row 0 is valid, yet nothing may be
  // written. The last case repeats a valid position many times, so size alone must not get it
  // through.
  const Caso casos[] = {
      {"la fila 0 tres veces", {0, 0, 0}},
      {"una posición que no existe", {0, 5}},
      {"sin posición", {nullptr}},
      {"una posición negativa o con decimales", {-1, 0.5}},
      {"200.000 repeticiones", std::vector<json::value>(200000, json::value(1))},
  };
  for (const auto& c : casos) {
    dialogos.avisos.clear();
    // The call itself succeeds, and the refusal reaches the user as a notice. Checking only ok
    // would not tell the two apart.
    ASSERT_TRUE(api.llamar("importarMovsSeleccionados", pedido(c.indices)).ok) << c.nombre;
    EXPECT_EQ(dialogos.avisos, std::vector<std::string>{aviso}) << c.nombre;
    EXPECT_TRUE(dialogos.preguntas.empty()) << c.nombre;
    EXPECT_TRUE(movs().empty()) << c.nombre;
    // The preview survives, so the following cases meet the same rows and a user could still load
    // them.
    EXPECT_TRUE(estadoImportacionPdf(app).hayPreview) << c.nombre;
  }
  EXPECT_TRUE(host.guardados.empty());
  // Each row once, in any order: both are written.
  dialogos.responder(true);
  // The order of the rows in the request is free; only repeated or unknown positions are turned
  // down.
  ASSERT_TRUE(api.llamar("importarMovsSeleccionados", pedido({1, 0})).ok);
  EXPECT_EQ(movs().size(), 2u);
}

TEST_F(Importacion, UnaLineaLargaSeCortaAlLargoDeUnaDescripcion) {
  preview(bancoDe("t-visa"), {fila("2026-05-20", "EDENOR", 1500)});
  // Set in the state, not in the edited row, because the original line is taken from the preview.
  estadoImportacionPdf(app).movs[0].conceptoRaw = std::string(5000, 'r');
  auto filas = tal_cual();
  filas[0].concepto = std::string(600, 'e');
  dialogos.responder(true);
  importarMovsSeleccionados(app, filas);
  ASSERT_EQ(movs().size(), 1u);
  // Cut to 500 rather than turned down, and the same limit holds for the original line. The
  // letters are plain ASCII, so bytes and characters are the same count here.
  EXPECT_EQ(movs()[0].at("concepto").as_string(), std::string(500, 'e'));
  EXPECT_EQ(movs()[0].at("conceptoRaw").as_string(), std::string(500, 'r'));
}

TEST_F(Importacion, VistaDeLaListaYDelPreview) {
  ui::Api api;
  ui::registrarOperacionesImportar(api, app);
  auto vista = api.llamar("vistaImportar", {}).valor.as_object();
  const auto& filas = vista.at("lista").at("filas").as_array();
  // One row for each card; the bank account in the saved file is not listed, as nothing can be
  // imported into it.
  ASSERT_EQ(filas.size(), 2u);
  EXPECT_EQ(filas[0].at("meta").at(0).at("texto"), "Subí el PDF de su resumen");
  EXPECT_TRUE(filas[0].at("bancoId").is_null());
  EXPECT_TRUE(datos()["bancos"].as_array().empty());  // drawing never creates a record
  EXPECT_TRUE(vista.at("preview").is_null());

  std::string id = bancoDe("t-visa");
  // Registered before drawing the view. The text is shorter than the row's description and still
  // has to match it, number and all.
  registrarReglaAprendida(datos(), "edenor", "cargo", "Servicios", "Luz", "", 1);
  preview(id, {fila("2026-05-20", "EDENOR 123", 1500), fila("2026-05-21", "AMAZON", 19.99, "USD"),
               fila("2026-05-02", "SU PAGO EN PESOS", 1000, "ARS", "", "credito")});
  estadoImportacionPdf(app).movs[0].conceptoRaw = "20/05/2026 EDENOR 123 1.500,00";
  // Asked again because each answer is a snapshot; the one above was taken before the record, the
  // rule and the rows existed.
  vista = api.llamar("vistaImportar", {}).valor.as_object();
  const auto& p = vista.at("preview").as_object();
  EXPECT_EQ(p.at("columnas").at(2), "$ ARS");
  EXPECT_EQ(p.at("columnas").at(3), "USD");
  const auto& f = p.at("filas").as_array();
  EXPECT_EQ(f[0].at("concepto"), "EDENOR 123 🎓");
  EXPECT_EQ(f[0].at("categoria"), "Servicios › Luz");
  EXPECT_EQ(f[0].at("tooltip"),
            "Línea original:\n20/05/2026 EDENOR 123 1.500,00\n\n🎓 Pre-clasificado por regla aprendida (1 uso previos)");
  // Whole pesos on screen, while foreign amounts keep their cents. Loading has to allow for this
  // when the text comes back unedited.
  EXPECT_EQ(f[0].at("montoBase"), "1.500");
  EXPECT_EQ(f[1].at("montoExt"), "19,99");
  // An amount appears in one column only, so the other one is empty rather than zero.
  EXPECT_EQ(f[1].at("montoBase"), "");
  EXPECT_EQ(f[2].at("tipo"), "pago");
  EXPECT_EQ(f[2].at("marcada"), false);

  // The rules table: "Guardar" with another category clears the subcategory.
  auto reglas = api.llamar("vistaReglasImport", {}).valor.as_object();
  ASSERT_EQ(reglas.at("filas").as_array().size(), 1u);
  // The rule is named by its position in the table. The spaces around the description are trimmed
  // before it is stored.
  api.llamar("guardarReglaImport", {{"pos", 0}, {"concepto", " Edenor "}, {"tipo", "compra"}, {"categoria", "Hogar"}});
  const auto& r = datos()["reglasAprendidas"].as_array()[0].as_object();
  EXPECT_EQ(r.at("concepto"), "Edenor");
  EXPECT_EQ(r.at("categoria"), "Hogar");
  // "Luz" belonged to the previous category, so keeping it would pair it with one the user did not
  // choose.
  EXPECT_EQ(r.at("subcategoria"), "");
  EXPECT_EQ(dialogos.avisos.back(), "✓ Regla actualizada");
  // Turned down with a notice, because a rule without a description would have nothing to match
  // on.
  api.llamar("guardarReglaImport", {{"pos", 0}, {"concepto", "  "}, {"tipo", "compra"}, {"categoria", "Hogar"}});
  EXPECT_EQ(dialogos.avisos.back(), "El concepto no puede estar vacío");
  dialogos.responder(true);
  api.llamar("borrarReglaImport", {{"pos", 0}});
  EXPECT_EQ(dialogos.preguntas.back().titulo, "Eliminar regla");
  EXPECT_TRUE(datos()["reglasAprendidas"].as_array().empty());
}

TEST(ReglasAprendidas, BusquedaPorInclusion) {
  // The last rule has the most uses but only dashes for a description. Nothing is left of it once
  // normalised, and empty text is contained in every description, so it must be passed over.
  json::object datos{{"reglasAprendidas",
                      json::array{json::object{{"concepto", "CLUB"}, {"tipo", "compra"}, {"usos", 9}},
                                  json::object{{"concepto", "Club Muni"}, {"tipo", "cargo"}, {"usos", 1}},
                                  json::object{{"concepto", "PEAJE A"}, {"tipo", "compra"}, {"usos", 1}},
                                  json::object{{"concepto", "peaje b"}, {"tipo", "cargo"}, {"usos", 3}},
                                  json::object{{"concepto", "  --  "}, {"tipo", "cargo"}, {"usos", 50}}}}};
  const std::pair<const char*, const char*> casos[] = {
      {"CLUB MUNI 0035503", "cargo"},  // the longest wins
      {"club atletico", "compra"},
      {"PEAJE A PEAJE B", "cargo"},     // same length: more uses
      {"Autopista", nullptr},
      {"", nullptr},
  };
  for (const auto& [c, tipo] : casos) {
    const json::object* r = buscarReglaAprendida(datos, c);
    // A null type in the table means that no rule may be found.
    if (!tipo) {
      EXPECT_EQ(r, nullptr) << c;
      continue;
    }
    ASSERT_NE(r, nullptr) << c;
    EXPECT_EQ(r->at("tipo"), tipo) << c;
  }
  // Lower case, no accents, punctuation turned into spaces, runs of spaces joined and the ends
  // trimmed. Rules and descriptions are compared in this form.
  EXPECT_EQ(_normConceptoRegla("  AUTOPISTAS—del   Sól!! "), "autopistas del sol");

  // Equals "Club Muni" once normalised, so the existing rule is updated: its uses go from 1 to 2
  // and its type is replaced.
  registrarReglaAprendida(datos, "club muni", "pago", "Hogar", "", "", 1'760'000'000'000);
  EXPECT_EQ(datos["reglasAprendidas"].as_array().size(), 5u);
  EXPECT_EQ(datos["reglasAprendidas"].at(1).at("usos"), 2);
  EXPECT_EQ(datos["reglasAprendidas"].at(1).at("tipo"), "pago");
  // A blank description and, on the next line, a missing type are both ignored, so the count stays
  // at five.
  registrarReglaAprendida(datos, "   ", "pago", "", "", "", 1);
  registrarReglaAprendida(datos, "NUEVA", "", "", "", "", 1);
  EXPECT_EQ(datos["reglasAprendidas"].as_array().size(), 5u);
  registrarReglaAprendida(datos, " Nueva ", "compra", "", "", "", 1'760'000'000'000);
  // Stored trimmed but with its capitals; the normalised form serves only for comparing.
  EXPECT_EQ(datos["reglasAprendidas"].as_array().back().at("concepto"), "Nueva");
  EXPECT_EQ(datos["reglasAprendidas"].as_array().back().at("usos"), 1);
}

TEST(ReglasAprendidas, CategoriaYSubcategoria) {
  json::object datos{{"categorias", json::array{json::object{{"name", "Servicios"}, {"subcategorias", json::array{"Luz", "Gas"}}},
                                                json::object{{"name", "Hogar"}, {"subcategorias", json::array{"Luz"}}},
                                                json::object{{"name", "Ómnibus"}}}}};
  // A lone subcategory resolves to its category only when a single one has it, so "gas" does and
  // "Luz" is taken as a category name. With a separator the typed pair is kept even if unknown,
  // and a third level is dropped.
  const struct {
    const char* texto;
    const char* cat;
    const char* sub;
  } casos[] = {
      {"Luz", "Luz", ""},  // two categories have it
      {"gas", "Servicios", "Gas"},
      {"HOGAR", "Hogar", ""},
      {"servicios › LUZ", "Servicios", "Luz"},
      {"Servicios › Agua", "Servicios", "Agua"},
      {"Otra › Cosa › Más", "Otra", "Cosa"},
      {"omnibus", "Ómnibus", ""},
      {"   ", "", ""},
  };
  for (const auto& c : casos) {
    auto r = parseCatSub(datos, c.texto);
    EXPECT_EQ(r.categoria, c.cat) << c.texto;
    EXPECT_EQ(r.subcategoria, c.sub) << c.texto;
  }
  // Without "Servicios", only one category has "Luz", so the text that was ambiguous above now
  // resolves.
  datos["categorias"].as_array().erase(datos["categorias"].as_array().begin());
  EXPECT_EQ(parseCatSub(datos, "Luz").categoria, "Hogar");
  // Each category is followed by its subcategories, in document order. The last two are not in the
  // document; they are offered because the reader assigns them to fees and taxes.
  EXPECT_EQ(opcionesCatSub(datos),
            (std::vector<std::string>{"Hogar", "Hogar › Luz", "Ómnibus", "Cargos bancarios", "Impuestos"}));
}

}  // namespace
}  // namespace cofrelia::importacion
