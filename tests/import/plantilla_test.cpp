// Reading an assistant's pasted answer (the five repair layers and the
// bounds on untrusted text), the checks before a template is stored, and
// the bank records of cards.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/import/plantilla.h"

namespace cofrelia::importacion {
namespace {

namespace json = boost::json;

// Checks how a pasted assistant answer becomes a template, and how a card gets its bank record.
// parseJsonLLM repairs the text and returns an object or nothing; revisarPlantillaPegada judges
// the content and returns either a trimmed template or the message to show. The tables run
// malformed, oversized and incomplete answers through them, with kValida as a short accepted
// template that other cases alter. _bancoDeTarjeta works on a JSON data object, where it finds a
// record by card id or, if asked to, adds one.
const char* const kValida =
    R"({"document_template_type":"credit_card_statement","transaction_table_schema":{"date_column_patterns":["DD/MM/YYYY"],"amount_column_patterns":["1.234,56"]}})";

// Counts objects, the innermost {} included: anidado(3) is {"a":{"a":{}}}. With 1 there is no key
// a, so a case that looks for it needs at least 2.
std::string anidado(int niveles) {
  std::string s;
  for (int i = 0; i < niveles - 1; ++i) s += R"({"a":)";
  s += "{}";
  for (int i = 0; i < niveles - 1; ++i) s += "}";
  return s;
}

std::string cuentaBancaria() {
  std::string s = kValida;
  // 21 is the length of credit_card_statement; if kValida lost that text, find would return npos
  // and replace would throw. The leading space and the capitals check that the type is recognised
  // whatever its case and padding.
  s.replace(s.find("credit_card_statement"), 21, " BANK_account_statement");
  return s;
}

TEST(ParseJsonLLM, CapasDeReparacion) {
  struct Caso {
    const char* nombre;
    std::string respuesta;
    const char* clave;  // nullptr: nothing read
    // Left as null, only the presence of clave is checked, as in the case with thirty-two levels.
    json::value valor = nullptr;
  };
  const Caso casos[] = {
      {"prosa y cerco json", "Aquí tenés el JSON:\n```json\n{\"a\": 1}\n```\n¡Saludos!", "a", 1},
      {"cerco JS en mayúsculas", "```JavaScript\n{\"a\": \"x\"}```", "a", "x"},
      {"comillas tipográficas", "{\u201Ca\u201D: \u201Cb\u201D}", "a", "b"},
      {"\\d suelto se duplica", R"({"p": "\d{2}/\d{2}"})", "p", R"(\d{2}/\d{2})"},
      {"\\d ya escapado queda", R"({"p": "\\d+"})", "p", R"(\d+)"},
      {"\\\\d con coma final", R"({"p": ["\\d+",], })", "p", json::array{R"(\d+)"}},
      {"\\u sin cuatro hex se duplica", R"({"p": "\u12 y \s"})", "p", R"(\u12 y \s)"},
      {"\\u válido se respeta", R"({"p": "\u00e9"})", "p", "é"},
      {"coma antes de cierre", "{\"a\": [1, 2,\n ],\n}", "a", json::array{1, 2}},
      {"coma dentro de un texto es dato", "{\"a\": \"x, }\", \"b\": [1,],}", "a", "x, }"},
      {"BOM y controles", "\xEF\xBB\xBF{\"a\":\x01 1}", "a", 1},
      {"vacío", "   ", nullptr},
      {"sin objeto", "no tengo JSON para vos", nullptr},
      {"una lista no es plantilla", "[1, 2]", nullptr},
      {"texto con NUL escapado", R"({"a": "x\u0000y"})", nullptr},
      {"treinta y dos niveles", anidado(32), "a", nullptr},
      {"cuarenta niveles", anidado(40), nullptr},
      {"más de 256 KB", "{\"a\": \"" + std::string(300 * 1024, 'x') + "\"}", nullptr},
  };
  for (const auto& c : casos) {
    auto r = parseJsonLLM(c.respuesta);
    // Rejection is an empty optional, not an exception, so a throw from the parser would fail the
    // test.
    if (!c.clave) {
      EXPECT_FALSE(r.has_value()) << c.nombre;
      continue;
    }
    // Stops on an empty result, because the lines below dereference it.
    ASSERT_TRUE(r.has_value()) << c.nombre;
    ASSERT_TRUE(r->contains(c.clave)) << c.nombre;
    if (!c.valor.is_null()) {
      EXPECT_EQ(r->at(c.clave), c.valor) << c.nombre;
    }
  }
}

TEST(RevisarPlantilla, MensajesEnOrden) {
  // Medium confidence and a harmless difficulty keep this answer on the incomplete message, which
  // lists both empty pattern lists.
  const std::string incompleta =
      R"({"transaction_table_schema":{"date_column_patterns":[],"amount_column_patterns":[]},"confidence_level":"medium","parsing_difficulties":["columnas corridas"]})";
  std::string baja = incompleta;
  // Changes the confidence alone. The same gaps now give the message about an empty template, so
  // that check has to come before the one for incomplete lists.
  baja.replace(baja.find("medium"), 6, "low");
  // 201 entries with the required patterns present, so length is the only reason to refuse it.
  std::string largaLista = R"({"transaction_table_schema":{"table_title_examples":[)";
  for (int i = 0; i < 201; ++i) largaLista += std::string(i ? "," : "") + "\"x\"";
  largaLista += R"(],"date_column_patterns":["DD"],"amount_column_patterns":["x"]}})";
  // Does the same with one string of 201 characters; the message has to name the key that holds
  // it.
  const std::string textoLargo = R"({"transaction_table_schema":{"date_column_patterns":[")" + std::string(201, 'D') +
                                 R"("],"amount_column_patterns":["x"]}})";

  // The padded case shows that size is measured before trimming: without its 300 KB of spaces,
  // kValida would be accepted. Oversize gets its own message, while forty levels of nesting share
  // the one for unreadable text. A schema that is a string counts as absent, and date patterns
  // that are numbers or null count as an empty list. "Empty document" among the difficulties wins
  // over the absent patterns.
  const struct {
    const char* nombre;
    std::string respuesta;
    std::string mensaje;  // empty: accepted
  } casos[] = {
      {"vacía", "  \n ", "Falta pegar la plantilla acá."},
      {"demasiado larga", std::string(300 * 1024, ' ') + kValida,
       "La respuesta es demasiado larga para ser una plantilla (más de 256 KB). Pegá solo el JSON que te devolvió el "
       "asistente."},
      {"ilegible", "no es json",
       "La respuesta del asistente no tiene formato válido. Copiá toda la respuesta (debe empezar con { y terminar con "
       "}) y pegala de nuevo. Si sigue fallando, pedile al asistente \"devolvelo solo en JSON, sin texto antes ni "
       "después\"."},
      {"cuarenta niveles", anidado(40),
       "La respuesta del asistente no tiene formato válido. Copiá toda la respuesta (debe empezar con { y terminar con "
       "}) y pegala de nuevo. Si sigue fallando, pedile al asistente \"devolvelo solo en JSON, sin texto antes ni "
       "después\"."},
      {"sin esquema", R"({"country":"AR"})",
       "La plantilla está incompleta:\n\n• Falta \"transaction_table_schema\" en la plantilla.\n\nPedile al asistente que "
       "la regenere siguiendo el formato del prompt."},
      {"esquema de otro tipo cuenta como ausente", R"({"transaction_table_schema":"tabla"})",
       "La plantilla está incompleta:\n\n• Falta \"transaction_table_schema\" en la plantilla.\n\nPedile al asistente que "
       "la regenere siguiendo el formato del prompt."},
      {"listas vacías", incompleta,
       "La plantilla está incompleta:\n\n• Faltan patrones de fechas (\"date_column_patterns\").\n• Faltan patrones de "
       "montos (\"amount_column_patterns\").\n\nPedile al asistente que la regenere siguiendo el formato del prompt."},
      {"fechas que no son textos", R"({"transaction_table_schema":{"date_column_patterns":[1,null],"amount_column_patterns":["x"]}})",
       "La plantilla está incompleta:\n\n• Faltan patrones de fechas (\"date_column_patterns\").\n\nPedile al asistente "
       "que la regenere siguiendo el formato del prompt."},
      {"confianza baja", baja,
       "Parece que el asistente no recibió tu resumen — la plantilla vino vacía. Esto pasa cuando se copian solo las "
       "instrucciones, sin el texto anonimizado.\n\nHacelo así:\n1. En el Paso 1, tocá \"🔒 Elegir PDF y "
       "anonimizar\".\n2. En el Paso 2, usá el botón grande \"📋 Copiar todo para la IA\" (recién ahí se habilita): "
       "copia las instrucciones y tu resumen juntos.\n3. Pegalo en la IA en un solo mensaje y traé la respuesta nueva."},
      {"dificultad que delata", R"({"transaction_table_schema":{},"parsing_difficulties":["Empty document"]})",
       "Parece que el asistente no recibió tu resumen"},
      {"lista demasiado larga", largaLista,
       "La plantilla tiene listas o textos demasiado largos (\"table_title_examples\"). Pedile al asistente que la "
       "regenere siguiendo el formato del prompt."},
      {"texto demasiado largo", textoLargo,
       "La plantilla tiene listas o textos demasiado largos (\"date_column_patterns\"). Pedile al asistente que la "
       "regenere siguiendo el formato del prompt."},
      {"extracto de cuenta", cuentaBancaria(),
       "Esta plantilla es de un extracto de cuenta bancaria. Cofrelia solo importa resúmenes de tarjeta de crédito: "
       "pedile al asistente la del resumen de tu tarjeta."},
      {"válida", kValida, ""},
  };
  for (const auto& c : casos) {
    auto r = revisarPlantillaPegada(c.respuesta);
    // An empty expected message marks an accepted answer; if it is refused, the error text is
    // printed to show why.
    if (c.mensaje.empty()) {
      EXPECT_TRUE(r.plantilla.has_value()) << c.nombre << ": " << r.error.plano();
      continue;
    }
    EXPECT_FALSE(r.plantilla.has_value()) << c.nombre;
    // Compares only as many characters as the expected text has, so a case may give just the
    // opening of a long message.
    EXPECT_EQ(r.error.plano().substr(0, c.mensaje.size()), c.mensaje) << c.nombre;
  }
}

TEST(RevisarPlantilla, GuardaRecortada) {
  // Spaces go from keys as well as from nested strings: " currency_detected " is stored as
  // currency_detected, "ARS " as ARS, and " DD/MM " inside the list as DD/MM.
  auto r = revisarPlantillaPegada(
      R"({" currency_detected ":"ARS ","transaction_table_schema":{"date_column_patterns":[" DD/MM "],"amount_column_patterns":["x"]},"extra":{"k":1}})");
  ASSERT_TRUE(r.plantilla);
  EXPECT_EQ(r.plantilla->at("currency_detected"), "ARS");
  EXPECT_EQ(r.plantilla->at("transaction_table_schema").at("date_column_patterns").at(0), "DD/MM");
  EXPECT_EQ(r.plantilla->at("extra").at("k"), 1);  // unknown keys are kept untouched
}

TEST(BancosDeTarjeta, UnoPorTarjetaConNombreUnicoSinCaso) {
  // The existing record is called visa but belongs to another card, so the name clashes while the
  // card id does not match.
  json::object datos{{"bancos", json::array{json::object{{"id", "bnc-1"}, {"nombre", "visa"}, {"tarjetasIds", json::array{"t-vieja"}}}}}};
  json::object visa{{"id", "t-1"}, {"name", "Visa"}};
  // With the third argument false the function only looks: no record for t-1 means nullptr and an
  // untouched list.
  EXPECT_EQ(_bancoDeTarjeta(datos, visa, false, 1, "2026-05-20"), nullptr);
  EXPECT_EQ(datos.at("bancos").as_array().size(), 1u);

  // The pointer leads into the array inside datos, so adding another record may invalidate it; b
  // is not used after the one for t-2 is added.
  json::object* b = _bancoDeTarjeta(datos, visa, true, 1700000000000, "2026-05-20");
  ASSERT_NE(b, nullptr);
  // Visa collides with visa once case is ignored; the new name keeps the card's own capitals and
  // takes the number 2.
  EXPECT_EQ(b->at("nombre"), "Visa (2)");
  EXPECT_EQ(b->at("tarjetasIds"), (json::array{"t-1"}));
  EXPECT_TRUE(b->at("plantilla").is_null());
  EXPECT_EQ(b->at("creado"), "2026-05-20");
  EXPECT_EQ(b->at("icon"), "💳");
  // The id is the prefix, the time passed in and four more characters that the test leaves open,
  // checking only their number.
  EXPECT_EQ(json::value_to<std::string>(b->at("id")).rfind("bnc-1700000000000-", 0), 0u);
  EXPECT_EQ(json::value_to<std::string>(b->at("id")).size(), std::string("bnc-1700000000000-").size() + 4);

  // Found again by the card's id, never created twice.
  EXPECT_EQ(_bancoDeTarjeta(datos, visa, true, 2, "2026-05-21"), b);
  EXPECT_EQ(datos.at("bancos").as_array().size(), 2u);
  json::object otra{{"id", "t-2"}, {"name", "VISA"}};
  // By now visa and Visa (2) are both taken, so VISA moves on to (3).
  EXPECT_EQ(_bancoDeTarjeta(datos, otra, true, 3, "2026-05-21")->at("nombre"), "VISA (3)");
}

}  // namespace
}  // namespace cofrelia::importacion
