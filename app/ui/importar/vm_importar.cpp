/*
 * Builds the JSON object that the importer page draws, with the visible texts already worded in
 * Spanish. vistaImportar calls one helper per section: the help and the banner are fixed text, the
 * card list comes from the stored data, the plan B panel from the importer state, and the preview
 * from the PDF import state plus the stored data. Nothing here changes the application, and
 * nothing is kept between calls, so an operation has to alter the state first and ask for the view
 * afterwards. Parts that do not exist yet, such as the anonymised result or the preview, travel as
 * null under their usual key.
 */
#include "app/ui/importar/vm_importar.h"

#include <algorithm>

#include "app/import/anonimizador.h"
#include "app/import/importacion_pdf.h"
#include "app/import/reglas.h"
#include "app/model/documento.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/texto.h"
#include "app/import/plan_b.h"
#include "app/import/prompt_ia.h"
#include "app/model/aplicacion.h"
#include "app/model/texto_rico.h"
#include "app/ui/puerto.h"

namespace cofrelia::ui {

namespace {

// Takes no state, so the texts come out the same on each call. They make promises about the import
// itself (read locally, checked against the printed total, AI only as a fallback), so a change in
// that flow has to be reflected here by hand.
json::object ayuda() {
  // Sentences with bold parts are built piece by piece, .t for plain and .b for bold. The spaces
  // between pieces are written inside the .t strings, as in "La app lo lee acá, " before the bold
  // words, so keep them when rewording.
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
  // Both tiles carry "chips", the second as an empty array, so a reader can loop over the key
  // without testing whether it is there.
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
  // The moves hand both arrays over to the new object instead of copying them; neither is used
  // afterwards.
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

// Here "antesEnlace" is rich text while "despuesEnlace" is a plain string that starts with its own
// comma, so the two need different drawing. The empty-list message in lista uses the same three
// keys, but there both sides of the link are plain strings.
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

// The preview of the anonymised text, so the user can read what would leave the computer before
// copying it.
json::value resultado(const importacion::EstadoImportar& e) {
  // The flag decides, not the text: the counters and the text are read only once a result exists,
  // and until then the whole section is null.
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

// Builds all three steps of plan B whatever panel is open. The anonymised result in step 1 and
// "habilitado" in step 2 depend on the same hayResultado flag, so the copy buttons are enabled
// exactly when there is a result to show. The "copiado" group holds the notices for the outcomes
// of a copy, including the failure and the advice to select the text by hand.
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
      {"paso3",
       json::object{{"titulo", "Paso 3 · Pegá acá la plantilla que te devolvió el asistente"},
                    {"texto", TextoRico()
                                  .t("Cuando el asistente te responda, copiá toda la respuesta y pegala abajo. Vamos a "
                                     "validar que esté bien antes de guardarla. ")
                                  .b("No incluye tus datos")
                                  .t(" — solo la estructura del documento.")
                                  .aJson()},
                    {"placeholder", "Pegá acá la plantilla del asistente (empieza con { y termina con } )"},
                    {"cancelar", "← Cancelar"},
                    {"boton", "Validar y guardar banco →"}}},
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


// Adds "s" for every count except 1, so 0 gives "0 movimientos" and 1 gives "1 movimiento". It
// suits only words whose plural is a plain "s".
std::string plural(long n, const std::string& palabra) {
  return std::to_string(n) + " " + palabra + (n == 1 ? "" : "s");
}

// The bank list: one row per credit card, with its record's actions.
json::object lista(const modelo::Aplicacion& app) {
  // Held by reference: the bank pointer found below points into this same data, so nothing in the
  // loop may modify it.
  const json::object& datos = app.datos();
  json::array filas;
  for (const auto& v : modelo::lista(datos, "cuentas")) {
    // Bank accounts and entries that are not objects are skipped without a notice, in line with
    // the banner's rule that only credit cards are imported.
    if (!v.is_object() || modelo::texto(v.get_object(), "type") != "tarjeta") continue;
    const json::object& c = v.get_object();
    std::string_view id = modelo::texto(c, "id");
    const json::object* banco = nullptr;
    // The link between card and bank is stored on the bank side: each bank lists its cards' ids in
    // "tarjetasIds". The search therefore goes through the banks until one lists this card. If
    // none does, banco stays null and the row gets a null bancoId, a count of 0 and none of the
    // three record actions.
    for (const auto& b : modelo::lista(datos, "bancos")) {
      if (!b.is_object()) continue;
      for (const auto& t : modelo::lista(b.get_object(), "tarjetasIds"))
        if (t.is_string() && t.get_string() == id) banco = &b.get_object();
      // The first bank that lists the card wins; later ones are not looked at.
      if (banco) break;
    }
    // The small texts under the card's name, in order: the holder if there is one, then the number
    // of imported movements. Only the latter is flagged with "aviso".
    json::array meta;
    if (modelo::conTexto(c, "titular")) meta.push_back(json::object{{"texto", modelo::texto(c, "titular")}, {"aviso", false}});
    // The count is worked out from the stored movements' data on each call, and is 0 without a
    // bank, so a positive n also guarantees that banco is not null.
    int n = banco ? importacion::contarImportados(datos, *banco) : 0;
    if (n > 0)
      meta.push_back(json::object{{"texto", plural(n, "movimiento") + " importado" + (n == 1 ? "" : "s")}, {"aviso", true}});
    // The invitation appears only when both other texts are missing. A card with a holder and no
    // imports shows just the holder.
    if (meta.empty()) meta.push_back(json::object{{"texto", "Subí el PDF de su resumen"}, {"aviso", false}});
    // The three actions start as null and are filled in below when they apply, so each row has the
    // same keys.
    json::object fila{{"tarjetaId", id},
                      {"nombre", modelo::texto(c, "name")},
                      {"icono", modelo::conTexto(c, "icon") ? modelo::texto(c, "icon") : "💳"},
                      {"color", modelo::texto(c, "color")},
                      {"meta", std::move(meta)},
                      {"bancoId", banco ? json::value(modelo::texto(*banco, "id")) : json::value(nullptr)},
                      {"importar", "Importar resumen PDF"},
                      {"deshacer", nullptr},
                      {"limpiar", nullptr},
                      {"rehacer", nullptr}};
    // Undo depends on the bank's record of its last batch, not on n, so it and the clean-up action
    // can appear independently. The tooltip's count, date and month come from that same record;
    // the cast to long drops decimals so the number reads as an integer.
    if (banco && modelo::conTexto(*banco, "ultimoLoteId"))
      fila["deshacer"] = json::object{
          {"texto", "↩ Deshacer último import"},
          {"tooltip", "Borra los " + std::to_string(static_cast<long>(modelo::num(*banco, "ultimoLoteN"))) +
                          " movimientos cargados el " + std::string(modelo::texto(*banco, "ultimoLoteFecha")) +
                          " (mes " + std::string(modelo::texto(*banco, "ultimoLoteMes")) + ")"}};
    if (n > 0)
      fila["limpiar"] = json::object{
          {"texto", "🧹 Limpiar todo lo importado"},
          {"tooltip", "Borra TODOS los movimientos que se importaron a esta tarjeta en cualquier momento."}};
    // contains has to come before at, because at throws when the key is missing. A "plantilla"
    // that is present but null or not an object does not offer the action either.
    if (banco && banco->contains("plantilla") && banco->at("plantilla").is_object())
      fila["rehacer"] = json::object{{"texto", "Rehacer receta con IA"},
                                     {"tooltip", "Pedile a la IA una receta nueva si el banco cambió el formato del resumen."}};
    filas.push_back(std::move(fila));
  }
  // The empty-list message is sent even when there are rows; choosing between the two is left to
  // whoever draws the view.
  return json::object{
      {"titulo", "Mis tarjetas de crédito"},
      {"boton", "Agregar tarjeta"},
      {"hint", "Elegí una tarjeta y subí el PDF de su resumen — la app lo lee en tu equipo y carga los consumos."},
      {"hintItalica", "Las cuentas bancarias no se importan por PDF."},
      {"filas", std::move(filas)},
      {"vacio", json::object{{"icono", "💳"},
                             {"titulo", "Todavía no cargaste ninguna tarjeta de crédito."},
                             {"antesEnlace", "Agregala en "},
                             {"enlace", json::object{{"texto", "Cuentas y tarjetas"}, {"vista", "cuentas"}}},
                             {"despuesEnlace", " y volvé acá para importar su resumen."}}},
  };
}

// Produces the editable table of step 3 from the movements read from the PDF, filling each row
// with the defaults that the learned rules suggest. Returns null while there is no preview.
json::value preview(const modelo::Aplicacion& app) {
  const auto& e = importacion::estadoImportacionPdf(app);
  if (!e.hayPreview) return nullptr;
  const json::object& datos = app.datos();
  const std::string base = modelo::codigoBase(datos);
  const std::string ext = modelo::monedaExtranjera(datos);
  // The dash remains when no bank has the active id.
  std::string nombreBanco = "—";
  for (const auto& b : modelo::lista(datos, "bancos"))
    if (b.is_object() && modelo::texto(b.get_object(), "id") == e.bancoActivoId)
      nombreBanco = modelo::texto(b.get_object(), "nombre");
  json::array advertencias;
  for (const auto& a : e.advertencias) advertencias.push_back(a.aJson());
  json::array tipos;
  for (const auto& t : importacion::tiposFila()) tipos.push_back(json::object{{"valor", t.valor}, {"etiqueta", t.etiqueta}});
  std::vector<std::string> activos;
  for (const auto& a : modelo::lista(datos, "activos"))
    if (a.is_object()) activos.emplace_back(modelo::texto(a.get_object(), "name"));
  // Sorted before the dash is added, so "—" stays the first option whatever the names are. Rows
  // without an asset use that same "—" as their value.
  modelo::ordenarEspanol(activos);
  json::array optActivos{"—"};
  for (auto& a : activos) optActivos.emplace_back(a);
  json::array optCat;
  for (auto& o : importacion::opcionesCatSub(datos)) optCat.emplace_back(o);

  // Built once for the whole table and passed to defectoFila for each row, rather than once per
  // movement.
  importacion::ReglasNormalizadas reglas(datos);
  json::array filas;
  filas.reserve(e.movs.size());
  // No movement is skipped, and "indice" is its position in e.movs. The edited rows come back with
  // that number, so filtering or reordering here must not change it.
  for (std::size_t i = 0; i < e.movs.size(); ++i) {
    const auto& m = e.movs[i];
    auto d = importacion::defectoFila(reglas, m, datos);
    // A movement without a currency counts as base currency. With base "ARS", a "USD" movement
    // leaves montoBase empty and fills montoExt, while "ARS" or an empty currency does the
    // opposite. Exactly one of the two columns is filled.
    bool enExt = !m.moneda.empty() && m.moneda != base;
    // Joined as "Comida › Supermercado" when there is a subcategory, the category alone when there
    // is none, and empty without a category, even if a subcategory is set.
    std::string cat = d.categoria.empty() ? "" : (d.subcategoria.empty() ? d.categoria : d.categoria + " › " + d.subcategoria);
    std::string tooltip;
    // Puts a blank line between parts but not before the first, so the tooltip reads well
    // whichever of the three parts are present.
    auto agregar = [&](const std::string& t) { tooltip += (tooltip.empty() ? "" : "\n\n") + t; };
    if (!m.conceptoRaw.empty()) agregar("Línea original:\n" + m.conceptoRaw);
    if (!m.referencia.empty()) agregar("Referencia: " + m.referencia);
    if (d.aprendida)
      agregar("🎓 Pre-clasificado por regla aprendida (" + std::to_string(d.usos) + (d.usos == 1 ? " uso" : " usos") +
              " previos)");
    // No row starts ticked while e.sinVerificar is set, whatever the defaults say. "dup" is only
    // passed on as a flag: the subtitle's promise that duplicates come unticked rests on the
    // d.marcada that defectoFila returns, not on a check here.
    filas.push_back(json::object{
        {"indice", i},
        {"fecha", m.fecha},
        {"concepto", d.aprendida ? m.concepto + " 🎓" : m.concepto},
        {"montoBase", enExt ? "" : modelo::fmtMonto(m.monto)},
        {"montoExt", enExt ? modelo::fmtMontoExt(m.monto) : ""},
        {"moneda", enExt ? m.moneda : base},
        {"tipo", d.tipo},
        {"categoria", cat},
        {"activo", d.activo.empty() ? "—" : d.activo},
        {"cuotas", m.cuotas.empty() ? "—" : m.cuotas},
        {"dup", m.dup},
        {"aprendida", d.aprendida},
        {"marcada", d.marcada && !e.sinVerificar},
        {"tooltip", tooltip},
    });
  }
  // The third heading joins symbol and code, so "$" and "ARS" give "$ ARS"; the foreign column
  // shows its code alone. The headings follow the table's column order, so moving one means moving
  // its cells too.
  return json::object{
      {"titulo", "Paso 3 · Revisá y elegí qué cargar"},
      {"advertenciasTitulo", "⚠️ Atención antes de importar"},
      {"advertencias", std::move(advertencias)},
      {"subtitulo", json::object{{"antes", "Destildá los que no quieras importar. Podés editar concepto, monto y fecha. Banco: "},
                                 {"banco", nombreBanco},
                                 {"medio", ". Los duplicados de lo que ya tenés cargado vienen "},
                                 {"aviso", "marcados y destildados"},
                                 {"despues", "."}}},
      {"columnas", json::array{"Fecha", "Concepto", modelo::simBase(datos) + " " + base, ext, "Tipo", "Categoría",
                               "Bien", "Cuotas"}},
      {"monedaExt", ext},
      {"tipos", std::move(tipos)},
      {"opcionesCategoria", std::move(optCat)},
      {"placeholderCategoria", "escribí y elegí…"},
      {"activos", std::move(optActivos)},
      {"duplicado", " · duplicado"},
      {"filas", std::move(filas)},
      {"atras", "← Atrás"},
      {"cargar", "Cargar los movimientos seleccionados"},
  };
}

}  // namespace

// Lists, plan B panel and preview are all sent on each call, and "panel" says which one the state
// has open. The preview is read from a different state than "panel", so it can be null whatever
// the panel is.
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
      {"lista", lista(app)},
      {"plantilla", plantilla(e)},
      {"preview", preview(app)},
  };
}

}  // namespace cofrelia::ui
