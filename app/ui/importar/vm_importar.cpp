#include "app/ui/importar/vm_importar.h"

#include "app/import/anonimizador.h"
#include "app/import/plan_b.h"
#include "app/import/prompt_ia.h"
#include "app/model/aplicacion.h"
#include "app/model/texto_rico.h"
#include "app/ui/puerto.h"

namespace cofrelia::ui {

namespace {

json::object ayuda() {
  json::array pasos{
      json::object{{"titulo", "Elegí el PDF de tu resumen"},
                   {"texto", TextoRico()
                                 .t("La app lo lee acá, ")
                                 .b("en tu computadora")
                                 .t(", con su propio lector. No se sube a ningún lado.")
                                 .aJson()}},
      json::object{{"titulo", "Se verifica solo, al centavo"},
                   {"texto", TextoRico()
                                 .t("La app suma los consumos y los compara con el ")
                                 .b("total impreso del resumen")
                                 .t(". Si coincide, carga todo: consumos y resumen a pagar (total, mínimo y "
                                    "vencimiento reales).")
                                 .aJson()}},
      json::object{{"titulo", "¿Un banco difícil? Plan B con IA, una sola vez"},
                   {"texto", TextoRico()
                                 .t("Si no se pudo leer de forma confiable, la app ")
                                 .b("tapa tus datos")
                                 .t(" y una IA gratis (ChatGPT, Claude o Gemini) arma la \"receta\" de ese banco. "
                                    "Después vuelve a ser automático.")
                                 .aJson()}},
  };
  json::array tiles{
      json::object{{"texto", TextoRico()
                                 .b("¿No funcionó con una IA?")
                                 .t(" Probá con otra — a veces una lee mejor que otra. Las tres son gratis.")
                                 .aJson()},
                   {"chips", json::array{"ChatGPT", "Claude", "Gemini"}}},
      json::object{{"texto", TextoRico()
                                 .b("Vale el ratito 🙌")
                                 .t(" Cuanto mejor clasifiques los gastos del resumen, ")
                                 .b("más se automatiza para la próxima")
                                 .t(" y menos trabajo te lleva.")
                                 .aJson()},
                   {"chips", json::array{}}},
  };
  return json::object{
      {"titulo", "🧭 ¿Cómo funciona?"},
      {"badge", "Automático y verificado"},
      {"pasos", std::move(pasos)},
      {"caja", TextoRico()
                   .b("Automático desde el primer PDF.")
                   .t(" 100% en tu compu, sin IA y sin internet. El PDF nunca sale del equipo.")
                   .aJson()},
      {"tiles", std::move(tiles)},
  };
}

json::object banner() {
  // The first paragraph carries a link to "Cuentas y tarjetas": it travels in
  // three parts so the page can draw the link.
  return json::object{
      {"icono", "💳"},
      {"antesEnlace", TextoRico()
                          .b("Solo importamos resúmenes de tarjeta de crédito.")
                          .t(" Las cuentas bancarias (caja de ahorro, cuenta corriente) se llevan con saldo "
                             "declarado en ")
                          .aJson()},
      {"enlace", json::object{{"texto", "Cuentas y tarjetas"}, {"vista", "cuentas"}}},
      {"despuesEnlace", ", no por import de PDF. Si subís un extracto bancario, te avisamos y no se procesa."},
      {"privacidad", TextoRico()
                         .b("Privacidad:")
                         .t(" la app lee tu PDF ")
                         .b("en tu computadora")
                         .t(" — no se sube a ningún lado. Solo si un banco no se puede leer de forma confiable, la "
                            "app te ofrece un plan B opcional con una IA gratis: primero ")
                         .b("anonimiza el texto")
                         .t(" (formato y etiquetas, sin tus datos) y eso es lo único que sale, una sola vez. "
                            "Recomendado para esa única vez: ")
                         .b("claude.ai")
                         .t(" o ")
                         .b("ChatGPT con el historial desactivado")
                         .t(".")
                         .aJson()},
  };
}

json::value resultado(const importacion::EstadoImportar& e) {
  if (!e.hayResultado) return nullptr;
  auto resumen = importacion::resumenAnonimizado(e.contadores);
  return json::object{
      {"resumen", resumen.titulo.aJson()},
      {"detalle", resumen.detalle},
      {"vacio", resumen.vacio},
      {"encabezado",
       TextoRico().b("Esto es lo que va a salir del equipo").t(" (revisalo antes de copiarlo):").aJson()},
      {"texto", e.textoAnonimizado},
  };
}

json::object plantilla(const importacion::EstadoImportar& e) {
  return json::object{
      {"intro", TextoRico()
                    .b("🔒 Esto pasa una sola vez por banco.")
                    .t(" Después de habilitarlo, todos tus resúmenes futuros se importan ")
                    .b("100% local")
                    .t(" — sin volver a usar IA. El asistente solo nos da la \"forma\" del documento, nunca tus "
                       "datos.")
                    .aJson()},
      {"cancelar", "← Cancelar"},
      {"banco", e.bancoPanel},
      {"paso1",
       json::object{{"titulo", "Paso 1 · Anonimizá tu PDF localmente"},
                    {"texto", TextoRico()
                                  .t("Antes de mandar nada a la IA, leemos el PDF en este equipo y ")
                                  .b("reemplazamos tus datos sensibles por etiquetas")
                                  .t(": importes, fechas, comercios, CUIT, números de cuenta, etc. Después podrás "
                                     "revisar qué va a salir antes de copiarlo.")
                                  .aJson()},
                    {"boton", "🔒 Elegir PDF y anonimizar"},
                    {"botonOcupado", "⏳ Anonimizando…"}}},
      {"resultado", resultado(e)},
      {"paso2",
       json::object{
           {"titulo", "Paso 2 · Copiá todo y pegalo en la IA"},
           {"texto", TextoRico()
                         .t("Tocá ")
                         .b("\"Copiar todo para la IA\"")
                         .t(": copia las instrucciones ")
                         .b("+ tu resumen anonimizado, todo junto")
                         .t(". Abrí ")
                         .b("ChatGPT, Claude o Gemini")
                         .t(", pegalo en ")
                         .b("un solo mensaje")
                         .t(" y mandá. Te devuelve la \"receta\" que la app necesita.")
                         .aJson()},
           {"prompt", std::string(importacion::IMP_PROMPT)},
           {"botonTodo", "📋 Copiar todo para la IA (instrucciones + tu resumen)"},
           {"hint", TextoRico()
                        .t("⚠️ Es ")
                        .b("un solo pegado")
                        .t(": el bloque ya incluye las instrucciones ")
                        .b("y")
                        .t(" tu resumen. El botón ")
                        .b("se habilita al completar el Paso 1")
                        .t(" (elegir tu PDF). Si copiás solo las instrucciones, la IA no tiene tus datos y la "
                           "plantilla sale vacía.")
                        .aJson()},
           {"separado", "Copiar por separado (avanzado)"},
           {"botonInstrucciones", "📋 Solo las instrucciones"},
           {"botonAnonimizado", "📋 Solo el texto anonimizado"},
           {"habilitado", e.hayResultado},
       }},
      {"copiado",
       json::object{
           {"todo", "✓ Prompt + texto anonimizado copiados juntos. Pegalo en la IA y mandá."},
           {"instrucciones", "✓ Prompt copiado. Ahora copiá también el texto anonimizado."},
           {"anonimizado", "✓ Texto anonimizado copiado. Pegalo en la IA después del prompt."},
           {"fallo", "No pude copiar. Usá los botones de \"Copiar por separado (avanzado)\"."},
           {"seleccionar", "Seleccioná el texto y copialo con Ctrl+C"},
       }},
  };
}

}  // namespace

json::object vistaImportar(const modelo::Aplicacion& app) {
  const auto& e = importacion::estadoImportar(app);
  return json::object{
      {"titulo", "Importar resumen"},
      {"subtitulo", TextoRico()
                        .t("Cargá los consumos de tus ")
                        .b("resúmenes de tarjeta de crédito")
                        .t(": elegís el PDF y ")
                        .b("la app lo lee y verifica sola")
                        .t(", 100% en tu equipo. Solo si un banco no se deja leer, una IA gratis ayuda a armar la "
                           "\"receta\" — una única vez.")
                        .aJson()},
      {"ayuda", ayuda()},
      {"banner", banner()},
      {"panel", e.panel},
      {"lista",
       json::object{{"titulo", "Mis tarjetas de crédito"},
                    {"boton", "Agregar tarjeta"},
                    {"hint", "Elegí una tarjeta y subí el PDF de su resumen — la app lo lee en tu equipo y carga los "
                             "consumos."},
                    {"hintItalica", "Las cuentas bancarias no se importan por PDF."}}},
      {"plantilla", plantilla(e)},
  };
}

}  // namespace cofrelia::ui
