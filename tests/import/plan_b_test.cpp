// Plan B's request half with scripted dialogs and a host whose PDF command
// answers what the test queued: the privacy notice, the template panel,
// picking and masking a PDF, the copy texts, and the importer's view model.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/import/plan_b.h"
#include "app/import/prompt_ia.h"
#include "app/model/aplicacion.h"
#include "app/ui/api.h"
#include "app/ui/importar/api_importar.h"
#include "comun/dialogos_guion.h"
#include "model/persistencia_host_falso.h"

namespace cofrelia::importacion {
namespace {

namespace json = boost::json;

using pruebas::HostConPdf;

// Runs the real application and its API over a scripted host, scripted dialogs and a fixed clock.
// Tests queue the answers first, then act, then read the questions, notices and saves that were
// recorded.
class PlanB : public ::testing::Test {
 protected:
  void SetUp() override {
    // The household carries no privacidadLLMAceptada, so the privacy notice is still due at the
    // start of each test.
    host.archivo = R"({"version":1,"onboardingVisto":true,"modeloVigente":"macro","migracionV063":true,)"
                   R"("mesActivo":"2026-05","monedas":[{"id":"ars","codigo":"ARS","nombre":"Peso","base":true}],)"
                   R"("movimientos":[]})";
    app.cargar();
    // Whatever the load itself saved or announced is dropped, so the tests count only their own
    // writes and notices.
    host.guardados.clear();
    dialogos.avisos.clear();
    ui::registrarOperacionesImportar(api, app);
  }

  void elegirPdf(const std::string& nombre, const std::string& texto) {
    // Only sets what the host will answer; nothing is read until the application asks. The answer
    // stays in place, so a test can pick the same PDF twice.
    host.pdf = Resultado::exito(json::object{{"nombre", nombre}, {"texto", texto}});
  }

  // Returned by value, since the Resultado that holds the view is gone at the end of the
  // statement.
  json::object vista() { return api.llamar("vistaImportar", {}).valor.as_object(); }

  HostConPdf host;
  pruebas::DialogosGuion dialogos;
  modelo::RelojFijo reloj{2026, 5, 20};
  // Declared after host, dialogos and reloj because members are built in order of declaration and
  // the application receives all three.
  modelo::Aplicacion app{host, dialogos, reloj};
  ui::Api api;
};

TEST_F(PlanB, AvisoDePrivacidadCancelarGuardaElBancoYEntiendoAbreElPanel) {
  dialogos.responder(false);
  abrirPanelPlantilla(app, "Visa Galicia");
  ASSERT_EQ(dialogos.preguntas.size(), 1u);
  const auto& p = dialogos.preguntas[0];
  EXPECT_EQ(p.titulo, "Importante antes de seguir");
  EXPECT_EQ(p.ok, "Entiendo, seguir");
  EXPECT_EQ(p.cancel, "Cancelar");
  // rfind with position 0 can match only at the start, so a result of 0 means that the text begins
  // with this passage.
  EXPECT_EQ(p.texto.rfind("La app no pudo leer este resumen sola, así que vamos a un plan B: pedirle a un asistente "
                          "de IA (ChatGPT, Claude o Gemini) que reconozca la \"forma\" del documento.",
                          0),
            0u);
  EXPECT_NE(p.texto.find("• Usá claude.ai — por defecto no usa tus datos para nada más."), std::string::npos);
  // Cancelling remembers the bank but leaves the list on screen and saves nothing, so the
  // acceptance is not recorded by accident.
  EXPECT_EQ(estadoImportar(app).bancoPendiente, "Visa Galicia");
  EXPECT_EQ(estadoImportar(app).panel, "lista");
  EXPECT_TRUE(host.guardados.empty());

  dialogos.responder(true);
  abrirPanelPlantilla(app, "Visa Galicia");
  EXPECT_EQ(estadoImportar(app).panel, "plantilla");
  EXPECT_EQ(estadoImportar(app).bancoPanel, "Visa Galicia");
  // Accepting moves the bank from pending to the panel and writes the household once, with the
  // acceptance in it.
  EXPECT_FALSE(estadoImportar(app).bancoPendiente.has_value());
  ASSERT_EQ(host.guardados.size(), 1u);
  EXPECT_TRUE(json::parse(host.guardados[0]).at("privacidadLLMAceptada").as_bool());

  // Accepted once: later offers go straight to the panel.
  goImpPanel(app, "lista");
  abrirPanelPlantilla(app, "Amex");
  // Still the two questions from before: the third call asked nothing.
  EXPECT_EQ(dialogos.preguntas.size(), 2u);
  EXPECT_EQ(estadoImportar(app).bancoPanel, "Amex");
  EXPECT_EQ(vista().at("plantilla").at("banco").as_string(), "Amex");
}

TEST_F(PlanB, PdfMuyGrandePreguntaConSusKB) {
  // One byte over the limit. The size shown uses 1024 bytes to the KB: 500.001 / 1024 is about
  // 488.
  elegirPdf("enorme.pdf", std::string(500'001, 'a'));
  dialogos.responder(false);
  EXPECT_FALSE(elegirPdfParaAnonimizar(app));
  ASSERT_EQ(dialogos.preguntas.size(), 1u);
  EXPECT_EQ(dialogos.preguntas[0].titulo, "PDF muy grande");
  EXPECT_EQ(dialogos.preguntas[0].ok, "Sí, anonimizar");
  EXPECT_EQ(dialogos.preguntas[0].texto,
            "El PDF enorme.pdf tiene 488 KB de texto. Probablemente incluye páginas legales largas. Anonimizar "
            "puede tardar varios segundos y consumir bastante memoria.\n\n¿Seguimos?");
  EXPECT_FALSE(anonimizarPdfElegido(app)) << "nothing was kept after the refusal";

  dialogos.responder(true);
  EXPECT_TRUE(elegirPdfParaAnonimizar(app));
  // Picking only announces the masking; the work is done by the separate call that follows, so the
  // notice comes before the slow step.
  EXPECT_EQ(dialogos.avisos.back(), "Anonimizando \"enorme.pdf\" (488 KB)…");
  EXPECT_TRUE(anonimizarPdfElegido(app));
  EXPECT_EQ(dialogos.avisos.back(), "✓ PDF anonimizado. 0 datos reemplazados.");
}

TEST_F(PlanB, ExactamenteElLimiteNoPregunta) {
  // The limit itself is still accepted without a question; only a longer text asks.
  elegirPdf("justo.pdf", std::string(500'000, 'a'));
  EXPECT_TRUE(elegirPdfParaAnonimizar(app));
  EXPECT_TRUE(dialogos.preguntas.empty());
}

TEST_F(PlanB, CancelarElDialogoEsSilencioso) {
  // No PDF answer has been set, which stands for a closed dialog: the only trace is the opening
  // notice. A PDF with empty text also returns false without a question.
  EXPECT_FALSE(elegirPdfParaAnonimizar(app));
  EXPECT_TRUE(dialogos.preguntas.empty());
  EXPECT_EQ(dialogos.avisos, (std::vector<std::string>{"Elegí el PDF de tu resumen…"}));
  elegirPdf("vacio.pdf", "");
  EXPECT_FALSE(elegirPdfParaAnonimizar(app));
  EXPECT_TRUE(dialogos.preguntas.empty());
}

TEST_F(PlanB, FallaDeLecturaAvisaConElTextoDelHost) {
  host.pdf = Resultado::fallo("Este PDF es una imagen escaneada.");
  EXPECT_FALSE(elegirPdfParaAnonimizar(app));
  ASSERT_EQ(dialogos.preguntas.size(), 1u);
  EXPECT_EQ(dialogos.preguntas[0].titulo, "Problema al leer el PDF");
  EXPECT_EQ(dialogos.preguntas[0].ok, "Entendido");
  // The host's own explanation is passed on unchanged after the fixed sentence, so the user learns
  // the actual cause.
  EXPECT_EQ(dialogos.preguntas[0].texto,
            "No pude leer este PDF para anonimizarlo.\n\nEste PDF es una imagen escaneada.");
}

// Takes the place of the real anonymizer through the second parameter of anonimizarPdfElegido; its
// message must reach the dialog.
ResultadoAnon anonimizadorQueFalla(std::string_view) { throw std::runtime_error("boom"); }

TEST_F(PlanB, ElAnonimizadorQueFallaDejaElResultadoAnterior) {
  elegirPdf("resumen.pdf", "Tarjeta 4509 1234 5678 9012");
  ASSERT_TRUE(elegirPdfParaAnonimizar(app));
  ASSERT_TRUE(anonimizarPdfElegido(app));
  EXPECT_EQ(dialogos.avisos.back(), "✓ PDF anonimizado. 1 datos reemplazados.");

  // Picking again does not discard the earlier result, and neither does the failure after it: the
  // last check still gets the masked text of the first run.
  ASSERT_TRUE(elegirPdfParaAnonimizar(app));
  EXPECT_FALSE(anonimizarPdfElegido(app, &anonimizadorQueFalla));
  const auto& p = dialogos.preguntas.back();
  EXPECT_EQ(p.titulo, "Error al anonimizar");
  EXPECT_TRUE(p.peligro);
  EXPECT_EQ(p.texto,
            "El anonimizador falló procesando este PDF.\n\nMensaje: boom\n\nPuede ser un PDF con caracteres raros o "
            "demasiado largo. Avisame y revisamos.");
  EXPECT_EQ(textoACopiar(app, "anonimizado"), "Tarjeta [NUMERO_TARJETA]");
}

TEST_F(PlanB, TextosParaCopiarYElPanelQueLimpia) {
  // Copying everything needs a masked PDF and says so in a notice, while the instructions alone
  // can be copied at any time.
  EXPECT_EQ(textoACopiar(app, "todo"), std::nullopt);
  EXPECT_EQ(dialogos.avisos.back(), "Primero anonimizá un PDF.");
  EXPECT_EQ(textoACopiar(app, "instrucciones"), std::string(IMP_PROMPT));
  EXPECT_FALSE(vista().at("plantilla").at("paso2").at("habilitado").as_bool());

  elegirPdf("resumen.pdf", "Contacto ana@x.com");
  ASSERT_TRUE(elegirPdfParaAnonimizar(app));
  ASSERT_TRUE(anonimizarPdfElegido(app));
  // The prompt comes first, then the separator line, then the masked text; the address must appear
  // only as its placeholder.
  EXPECT_EQ(textoACopiar(app, "todo"),
            std::string(IMP_PROMPT) + "\n\n--- TEXTO ANONIMIZADO DEL DOCUMENTO ---\nContacto [EMAIL]");
  auto v = vista();
  EXPECT_TRUE(v.at("plantilla").at("paso2").at("habilitado").as_bool());
  EXPECT_EQ(v.at("plantilla").at("resultado").at("texto").as_string(), "Contacto [EMAIL]");
  EXPECT_EQ(v.at("plantilla").at("resultado").at("detalle").as_string(), "1 correos electrónicos");

  // Showing the panel again clears everything.
  api.llamar("goImpPanel", {{"panel", "plantilla"}});
  // Reopening the panel drops the masked text, so step 2 is disabled again and the copy operation
  // answers null through the API.
  EXPECT_TRUE(vista().at("plantilla").at("resultado").is_null());
  EXPECT_FALSE(vista().at("plantilla").at("paso2").at("habilitado").as_bool());
  EXPECT_TRUE(api.llamar("textoACopiar", {{"que", "anonimizado"}}).valor.is_null());
}

TEST_F(PlanB, VistaConSusTextosFijos) {
  auto v = vista();
  EXPECT_EQ(v.at("titulo").as_string(), "Importar resumen");
  EXPECT_EQ(v.at("panel").as_string(), "lista");
  EXPECT_EQ(v.at("lista").at("titulo").as_string(), "Mis tarjetas de crédito");
  EXPECT_EQ(v.at("ayuda").at("pasos").as_array().size(), 3u);
  EXPECT_EQ(v.at("plantilla").at("paso2").at("prompt").as_string(), std::string(IMP_PROMPT));
  EXPECT_FALSE(api.llamar("goImpPanel", {}).ok) << "the panel name is required";
}

}  // namespace
}  // namespace cofrelia::importacion

namespace cofrelia::ui {
namespace {

TEST(TextoRicoCodigo, ElTramoDeCodigoViajaMarcado) {
  auto j = modelo::TextoRico().t("Mensaje: ").c("boom").aJson();
  const auto& tramos = j.as_array().at(0).at("tramos").as_array();
  // A plain run leaves the key out instead of sending false, so a reader must test for its
  // presence. The plain version of the text joins the runs and loses the mark.
  EXPECT_FALSE(tramos.at(0).as_object().contains("c"));
  EXPECT_TRUE(tramos.at(1).at("c").as_bool());
  EXPECT_EQ(modelo::TextoRico().t("Mensaje: ").c("boom").plano(), "Mensaje: boom");
}

}  // namespace
}  // namespace cofrelia::ui
