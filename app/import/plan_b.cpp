/*
 * Runs the fallback in which a user masks a statement's PDF and copies the masked text for an AI
 * assistant. Its steps share one EstadoImportar: opening the template panel empties it, choosing a
 * PDF fills pdfNombre and pdfTexto, and masking turns pdfTexto into textoAnonimizado and
 * contadores, which textoACopiar then reads. Choosing and masking are separate calls, and masking
 * has nothing to work on until the choice has returned true. The first opening also has to pass a
 * privacy notice, whose acceptance is saved with the app's data.
 */
#include "app/import/plan_b.h"

#include <cmath>
#include <exception>

#include "app/import/prompt_ia.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "host/utf8.h"

namespace cofrelia::importacion {

namespace json = boost::json;

namespace {

// Drops the chosen PDF along with the masked result, but leaves panel, bancoPanel and
// bancoPendiente alone. mostrarPanelPlantilla relies on this, since it sets the bank before the
// clearing happens.
void limpiarAnonimizador(EstadoImportar& e) {
  e.textoAnonimizado.clear();
  e.contadores.clear();
  e.hayResultado = false;
  e.pdfNombre.clear();
  e.pdfTexto.clear();
}

// Step 2 of the opening: the panel for this bank, clean.
void mostrarPanelPlantilla(modelo::Aplicacion& app, const std::string& nombreBanco) {
  auto& e = estadoImportar(app);
  e.bancoPanel = nombreBanco;
  goImpPanel(app, "plantilla");
}

// These paragraphs describe what the flow masks and what gets copied, so a change to either has to
// be reflected here.
modelo::TextoRico avisoPrivacidad() {
  modelo::TextoRico t;
  t.parrafo()
      .t("La app ")
      .b("no pudo leer este resumen sola")
      .t(", así que vamos a un ")
      .b("plan B")
      .t(": pedirle a un ")
      .b("asistente de IA")
      .t(" (ChatGPT, Claude o Gemini) que reconozca la ")
      .b("\"forma\"")
      .t(" del documento. Es por única vez para este tipo de resumen — la mayoría se leen solos, sin esto.");
  t.parrafo().b("Qué tenés que saber:");
  t.item()
      .t("Antes de salir de tu equipo, la app ")
      .b("anonimiza el resumen")
      .t(": reemplaza importes, fechas, comercios y datos personales por etiquetas. Vas a poder revisarlo.");
  t.item()
      .t("Al asistente le llega solo ese texto anonimizado, y te devuelve la ")
      .b("estructura")
      .t(" (no tus consumos): con eso, los próximos resúmenes se leen 100% en tu equipo.");
  t.item().t(
      "Algunos servicios podrían usar lo que les enviás para mejorar sus propios sistemas. Hay maneras de evitarlo "
      "(mirá abajo).");
  t.parrafo().b("Cómo cuidarte:");
  t.item().t("Usá ").b("claude.ai").t(" — por defecto no usa tus datos para nada más.");
  t.item().t("O ").b("ChatGPT con el historial desactivado").t(" (en su configuración).");
  t.item().t(
      "El texto que vas a copiar ya le pide al asistente que no incluya datos personales sensibles (DNI, CBU, número "
      "completo de tarjeta, etc.).");
  t.item().t("Si tenés dudas, no avances. El resto de Cofrelia funciona sin internet ni IA.");
  return t;
}

}  // namespace

EstadoImportar& estadoImportar(const modelo::Aplicacion& app) { return app.estadoEnMemoria<EstadoImportar>(); }

// Counts every byte except UTF-8 continuation bytes (10xxxxxx): "año" is 4 bytes but gives 3. The
// count is only meaningful for valid UTF-8.
std::size_t caracteresUtf8(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// Rounds to the nearest unit of 1024 characters, halves upward: 1536 gives 2, 500 gives 0.
long kbDeTexto(std::size_t caracteres) { return std::lround(static_cast<double>(caracteres) / 1024.0); }

void goImpPanel(modelo::Aplicacion& app, std::string_view panel) {
  // An unknown name changes nothing, so the current panel and its state stay as they were.
  if (panel != "lista" && panel != "plantilla" && panel != "preview") return;
  auto& e = estadoImportar(app);
  e.panel = std::string(panel);
  // Each bank starts clean: the masked text never outlives the panel.
  if (panel == "plantilla") limpiarAnonimizador(e);
}

void abrirPanelPlantilla(modelo::Aplicacion& app, const std::string& nombreBanco) {
  auto& e = estadoImportar(app);
  if (!modelo::flag(app.datos(), "privacidadLLMAceptada")) {
    e.bancoPendiente = nombreBanco;
    modelo::OpcionesConfirmar op;
    op.titulo = "Importante antes de seguir";
    op.ok = "Entiendo, seguir";
    op.cancel = "Cancelar";
    // Refusing leaves the flag unset, so the next opening asks again.
    if (!app.dialogos().confirmar(avisoPrivacidad(), op)) return;
    app.datos()["privacidadLLMAceptada"] = true;
    app.tocar();
    app.guardar();
    auto pendiente = std::move(e.bancoPendiente);
    // Moving the string out leaves the optional still engaged, so it has to be reset explicitly.
    e.bancoPendiente.reset();
    if (pendiente) mostrarPanelPlantilla(app, *pendiente);
    return;
  }
  mostrarPanelPlantilla(app, nombreBanco);
}

bool elegirPdfParaAnonimizar(modelo::Aplicacion& app) {
  auto& d = app.dialogos();
  d.aviso("Elegí el PDF de tu resumen…");
  auto r = app.host().ejecutar("elegir_y_extraer_pdf", json::object{});
  if (!r.ok) {
    modelo::OpcionesConfirmar op;
    op.titulo = "Problema al leer el PDF";
    op.ok = "Entendido";
    op.soloOk = true;
    d.confirmar(modelo::TextoRico().b("No pude leer este PDF para anonimizarlo.").parrafo().t(r.error), op);
    return false;
  }
  if (!r.valor.is_object()) return false;  // cancelled
  const auto& pdf = r.valor.get_object();
  // Repaired before anything is counted, because caracteresUtf8 assumes valid UTF-8.
  std::string texto = host::a_utf8_valido(modelo::texto(pdf, "texto"));
  std::string nombre = host::a_utf8_valido(modelo::texto(pdf, "nombre"));
  if (texto.empty()) return false;
  std::size_t caracteres = caracteresUtf8(texto);
  long kb = kbDeTexto(caracteres);
  // The limit is compared in characters, not in the rounded kb, and a text exactly at the limit
  // passes without the question.
  if (caracteres > kLimitePdfGrande) {
    modelo::OpcionesConfirmar op;
    op.titulo = "PDF muy grande";
    op.ok = "Sí, anonimizar";
    modelo::TextoRico t;
    t.t("El PDF ")
        .b(nombre)
        .t(" tiene " + std::to_string(kb) +
           " KB de texto. Probablemente incluye páginas legales largas. Anonimizar puede tardar varios segundos y "
           "consumir bastante memoria.")
        .parrafo()
        .t("¿Seguimos?");
    if (!d.confirmar(t, op)) return false;
  }
  // State is written only once every exit above is behind, so a cancelled or declined choice keeps
  // the previous one.
  auto& e = estadoImportar(app);
  e.pdfNombre = std::move(nombre);
  e.pdfTexto = std::move(texto);
  d.aviso("Anonimizando \"" + e.pdfNombre + "\" (" + std::to_string(kb) + " KB)…");
  return true;
}

bool anonimizarPdfElegido(modelo::Aplicacion& app) { return anonimizarPdfElegido(app, &anonimizarTexto); }

// Takes the masking function as a parameter, so another can stand in for anonimizarTexto.
bool anonimizarPdfElegido(modelo::Aplicacion& app, Anonimizador anonimizar) {
  auto& e = estadoImportar(app);
  if (e.pdfTexto.empty()) return false;
  std::string texto = std::move(e.pdfTexto);
  // A moved-from string has unspecified content; clearing it guarantees the empty check above
  // stops a second call. The raw text leaves the state even if masking throws, so a retry means
  // choosing the PDF again.
  e.pdfTexto.clear();
  ResultadoAnon r;
  try {
    r = anonimizar(texto);
  } catch (const std::exception& ex) {
    modelo::OpcionesConfirmar op;
    op.titulo = "Error al anonimizar";
    op.peligro = true;
    op.soloOk = true;
    std::string mensaje = ex.what();
    modelo::TextoRico t;
    t.b("El anonimizador falló procesando este PDF.")
        .parrafo()
        .t("Mensaje: ")
        .c(mensaje.empty() ? "desconocido" : mensaje)
        .parrafo()
        .t("Puede ser un PDF con caracteres raros o demasiado largo. Avisame y revisamos.");
    app.dialogos().confirmar(t, op);
    return false;
  }
  e.textoAnonimizado = std::move(r.textoAnon);
  e.contadores = std::move(r.contadores);
  e.hayResultado = true;
  // Counted from the state, because r.contadores has already been moved from.
  int total = formatearContadoresAnon(e.contadores).total;
  app.dialogos().aviso("✓ PDF anonimizado. " + std::to_string(total) + " datos reemplazados.");
  return true;
}

std::optional<std::string> textoACopiar(modelo::Aplicacion& app, std::string_view que) {
  const auto& e = estadoImportar(app);
  // Answered before the result check, since the instructions need no PDF.
  if (que == "instrucciones") return std::string(IMP_PROMPT);
  if (que != "todo" && que != "anonimizado") return std::nullopt;
  if (!e.hayResultado) {
    app.dialogos().aviso("Primero anonimizá un PDF.");
    return std::nullopt;
  }
  if (que == "todo") return textoParaIA(e.textoAnonimizado);
  return e.textoAnonimizado;
}

}  // namespace cofrelia::importacion
