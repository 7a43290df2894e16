/*
 * Builds the text a user hands to an outside assistant to get back a parsing template for a card
 * statement. One JSON skeleton, held as a macro, feeds two constants: it stands alone as a view,
 * and it sits inside the Spanish instructions as the shape the answer must take. The one function
 * copies those instructions, adds a heading and appends the caller's masked text. It does no
 * masking and no check of its own, so whatever it receives goes into the result as is. There is no
 * mutable state, and calls may come in any order.
 */
#include "app/import/prompt_ia.h"

#include <string>

namespace cofrelia::importacion {

// The skeleton is a macro because the compiler joins only adjacent literals: a string_view
// constant could not be spliced into the middle of the prompt. Each line but the last must end in
// its backslash, with no // comment inside, since the splice would pull the following lines into
// that comment. The text is itself valid JSON, so alternatives sit inside one string, separated by
// " | ". Where a pattern list spans two literals there is no \n between them, because a raw line
// break inside a JSON string is invalid. Nesting reaches 5 levels (root, transaction_table_schema,
// columns_detected, column, label_examples), well under kMaxAnidamientoPlantilla, which is 32.
#define COFRELIA_ESQUELETO                                                                            \
  "{\n"                                                                                              \
  "  \"document_template_type\": \"credit_card_statement\",\n"                                       \
  "  \"country\": \"\",\n"                                                                           \
  "  \"issuer_detected\": \"\",\n"                                                                   \
  "  \"network_detected\": \"\",\n"                                                                  \
  "  \"language\": \"\",\n"                                                                          \
  "  \"currency_detected\": \"\",\n"                                                                 \
  "  \"document_sections\": [],\n"                                                                   \
  "  \"field_dictionary\": {\n"                                                                      \
  "    \"card_last_digits\": { \"label_examples\": [], \"position_description\": \"\", \"expected_format\": \"\" },\n" \
  "    \"closing_date\":     { \"label_examples\": [], \"position_description\": \"\", \"expected_format\": \"\" },\n" \
  "    \"due_date\":         { \"label_examples\": [], \"position_description\": \"\", \"expected_format\": \"\" },\n" \
  "    \"minimum_payment\":  { \"label_examples\": [], \"position_description\": \"\", \"expected_format\": \"\" },\n" \
  "    \"total_balance\":    { \"label_examples\": [], \"position_description\": \"\", \"expected_format\": \"\" }\n"  \
  "  },\n"                                                                                           \
  "  \"transaction_table_schema\": {\n"                                                              \
  "    \"table_title_examples\": [],\n"                                                              \
  "    \"columns_detected\": [\n"                                                                    \
  "      {\n"                                                                                        \
  "        \"column_name\": \"amount_local_currency\",\n"                                            \
  "        \"label_examples\": [\"PESOS\", \"$\"],\n"                                                \
  "        \"currency\": \"ARS\",\n"                                                                 \
  "        \"expected_format\": \"[IMPORTE] en moneda local\"\n"                                     \
  "      },\n"                                                                                       \
  "      {\n"                                                                                        \
  "        \"column_name\": \"amount_foreign_currency\",\n"                                          \
  "        \"label_examples\": [\"DOLARES\", \"USD\", \"U$S\"],\n"                                   \
  "        \"currency\": \"USD\",\n"                                                                 \
  "        \"expected_format\": \"[IMPORTE] en moneda extranjera\"\n"                                \
  "      }\n"                                                                                        \
  "    ],\n"                                                                                         \
  "    \"date_column_patterns\": [\"elegí las que aparecen: DD/MM/YY | DD/MM/YYYY | DD.MM.YY | DD-MM-YY | "    \
  "DD-MMM-YY | DD MMM YY | YY MMMM DD | DD (solo el día, debajo de una línea con fecha)\"],\n"             \
  "    \"description_column_patterns\": [],\n"                                                       \
  "    \"amount_column_patterns\": [\"elegí las que aparecen: 1.234,56 | 1234,56 | 1.234,56- | -1.234,56 | "  \
  "(1.234,56) | $ 1.234,56 | U$S 12,34 | USD 12,34 | u$s 12,34\"],\n"                                        \
  "    \"installment_patterns\": [\"elegí las que aparecen: C.05/06 | 05/06 | Cuota 05/06 | cta 05/06 | "      \
  "(3/6) | 5 de 12\"],\n"                                                                                    \
  "    \"currency_patterns\": [],\n"                                                                 \
  "    \"negative_amount_patterns\": []\n"                                                           \
  "  },\n"                                                                                           \
  "  \"fees_and_taxes_schema\": {\n"                                                                 \
  "    \"section_title_examples\": [],\n"                                                            \
  "    \"fee_label_examples\": [],\n"                                                                \
  "    \"tax_label_examples\": []\n"                                                                 \
  "  },\n"                                                                                           \
  "  \"balance_validation_rules\": [],\n"                                                            \
  "  \"parsing_difficulties\": [],\n"                                                                \
  "  \"confidence_level\": \"low | medium | high\",\n"                                               \
  "  \"sensitive_data_removed\": true\n"                                                             \
  "}"

// The view points at a literal with static storage, so it stays valid for the whole run and
// copying it is cheap. Its length is found by scanning to the first NUL, so a \0 added to the
// skeleton would silently cut the text there. It has no trailing line break; whoever embeds it
// adds one.
const std::string_view PLANTILLA_ESQUELETO = COFRELIA_ESQUELETO;

// Two placeholder lists appear here: the first names what the assistant will find in the input,
// while rule 6 names what it may write in the answer, so [COMERCIO_O_NOMBRE] and [COMERCIO] are
// not interchangeable. The currency rule matches the skeleton: one code in "currency_detected",
// and a "currency" in each amount column, as its ARS and USD columns show. Keep the key names in
// both places equal when editing either. The space before the macro name is needed, since a name
// touching the closing quote is read as a literal suffix and the macro is not expanded.
const std::string_view IMP_PROMPT =
    "Actuá como extractor técnico de estructura documental.\n"
    "\n"
    "A continuación te pego TEXTO ya ANONIMIZADO de un RESUMEN DE TARJETA DE CRÉDITO. Los datos sensibles ya "
    "fueron reemplazados por placeholders: [IMPORTE], [FECHA], [CUIT], [DOCUMENTO], [EMAIL], [TELEFONO], "
    "[NUMERO_CUENTA], [NUMERO_TARJETA], [COMERCIO_O_NOMBRE].\n"
    "Tu única tarea es analizar la ESTRUCTURA del documento (columnas, etiquetas, posiciones, separadores, "
    "formatos) y devolver una plantilla técnica para que un software pueda parsear localmente futuros documentos "
    "del mismo formato.\n"
    "\n"
    "REGLAS OBLIGATORIAS:\n"
    "1. No devuelvas nombres reales.\n"
    "2. No devuelvas DNI, CUIT, CUIL, domicilio, email, teléfono, CBU, CVU, alias, número de cuenta ni número de "
    "tarjeta.\n"
    "3. No devuelvas importes reales.\n"
    "4. No devuelvas comercios reales.\n"
    "5. No devuelvas fechas exactas reales; reemplazalas por formatos, por ejemplo DD/MM/YYYY.\n"
    "6. Reemplazá todo valor sensible por placeholders: [NOMBRE_TITULAR], [ULTIMOS_4_TARJETA], [FECHA_CIERRE], "
    "[FECHA_VENCIMIENTO], [IMPORTE], [COMERCIO], [NUMERO_CUENTA].\n"
    "7. No resumas el contenido financiero del usuario.\n"
    "8. No interpretes hábitos de consumo.\n"
    "9. No categorices gastos reales.\n"
    "10. No incluyas ninguna línea textual del PDF si contiene datos reales.\n"
    "\n"
    "REGLA CRÍTICA DE MONEDAS:\n"
    "- \"currency_detected\" SIEMPRE tiene que ser UN ÚNICO CÓDIGO de moneda (ej: \"ARS\" o \"USD\" o \"EUR\"). "
    "NUNCA devuelvas valores híbridos como \"ARS/USD\", \"USD/ARS\", \"MIXED\" ni \"MULTIPLE\". Si el PDF tiene dos "
    "columnas de moneda (ej. PESOS y DÓLARES), poné en \"currency_detected\" la moneda PRINCIPAL del emisor (la "
    "local).\n"
    "- En \"transaction_table_schema.columns_detected\", cada columna de importe DEBE tener un campo \"currency\" "
    "con el código ISO 4217 de su moneda (ej. \"ARS\", \"USD\"). Esto es para que el software detecte la moneda de "
    "cada fila según en qué columna apareció el importe.\n"
    "\n"
    "Devolvé únicamente un JSON válido con esta estructura:\n"
    "\n" COFRELIA_ESQUELETO
    "\n"
    "\n"
    "Importante: antes de responder, revisá dos veces que (a) NO haya quedado ningún dato personal, comercio real, "
    "importe real, fecha real ni identificador real; (b) \"currency_detected\" sea un único código de moneda, no "
    "híbrido; (c) cada columna en \"columns_detected\" tenga su \"currency\" propio. Devolvé SOLO el JSON, sin texto "
    "antes ni después.";

#undef COFRELIA_ESQUELETO

// The argument is only read during the call and its bytes are copied, so the returned string owns
// everything and may outlive the caller's buffer. An empty argument is not rejected: the result
// then ends right after the heading's line break.
std::string textoParaIA(std::string_view textoAnonimizado) {
  // std::string takes a string_view only through an explicit constructor, hence the parentheses;
  // the copy leaves the shared constant untouched.
  std::string r(IMP_PROMPT);
  // The instructions end without a line break, so the first \n closes their last line and the
  // second leaves one blank line. The heading is the only mark between instructions and document.
  r += "\n\n--- TEXTO ANONIMIZADO DEL DOCUMENTO ---\n";
  // Appended by length, unescaped and untrimmed, so the view need not end in NUL. A line in the
  // text that resembles the heading stays as it is.
  r += textoAnonimizado;
  return r;
}

}  // namespace cofrelia::importacion
