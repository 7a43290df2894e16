/*
 * Checks the rich text builder, which collects paragraphs and bullet items and renders them as
 * plain text or JSON, and then the API table with its argument readers. Handlers call those
 * readers, and a bad argument comes back from the table as a failed result with a message. Called
 * directly, the optional readers throw instead.
 */
#include <gtest/gtest.h>

#include "app/ui/api.h"
#include "app/ui/texto_rico.h"

namespace cofrelia::ui {

TEST(TextoRico, PlanoSeparaParrafosYConservaValoresTalCual) {
  // The blank line splits this into two paragraphs. With the one added next and two items, that
  // makes the five JSON blocks expected below.
  TextoRico t("Primero\n\nSegundo");
  t.parrafo().t("Miembro ").b("<b>Ana</b>");
  t.item().t("uno");
  t.item().t("dos");
  // Paragraphs are separated by a blank line, consecutive items by a single newline.
  EXPECT_EQ(t.plano(), "Primero\n\nSegundo\n\nMiembro <b>Ana</b>\n\n• uno\n• dos");
  auto j = t.aJson().as_array();
  ASSERT_EQ(j.size(), 5u);
  EXPECT_EQ(j[2].at("tramos").as_array()[1].at("t"), "<b>Ana</b>");
  EXPECT_TRUE(j[2].at("tramos").as_array()[1].at("b").as_bool());
  EXPECT_TRUE(j[3].at("vineta").as_bool());
}

TEST(Api, NombresDesconocidosYArgumentosMalosFallanConTextoClaro) {
  Api api;
  api.registrar("eco", [](const boost::json::object& a) { return boost::json::value(argTexto(a, "x", "eco")); });
  // The extra argument "otra" is ignored.
  auto bien = api.llamar("eco", {{"x", "hola"}, {"otra", 1}});
  ASSERT_TRUE(bien.ok);
  EXPECT_EQ(bien.valor, "hola");
  auto falta = api.llamar("eco", {});
  EXPECT_FALSE(falta.ok);
  EXPECT_NE(falta.error.find("\"x\""), std::string::npos);
  EXPECT_NE(falta.error.find("eco"), std::string::npos);
  // Operation names are case sensitive.
  EXPECT_FALSE(api.llamar("Eco", {{"x", "hola"}}).ok);
}

TEST(Api, TextoOpcionalEsVacioSiFaltaOEsNuloYRechazaOtrosTipos) {
  EXPECT_EQ(argTextoOpcional({}, "x", "op"), "");
  EXPECT_EQ(argTextoOpcional({{"x", nullptr}}, "x", "op"), "");
  EXPECT_EQ(argTextoOpcional({{"x", "hola"}}, "x", "op"), "hola");
  // Numbers and booleans are refused, not converted to text.
  EXPECT_THROW(argTextoOpcional({{"x", 5}}, "x", "op"), ErrorOperacion);
  EXPECT_THROW(argTextoOpcional({{"x", true}}, "x", "op"), ErrorOperacion);
}

TEST(Api, TextoONumeroOpcionalEscribeLosNumerosComoTexto) {
  EXPECT_EQ(argTextoONumeroOpcional({}, "x", "op"), "");
  EXPECT_EQ(argTextoONumeroOpcional({{"x", nullptr}}, "x", "op"), "");
  EXPECT_EQ(argTextoONumeroOpcional({{"x", "12"}}, "x", "op"), "12");
  EXPECT_EQ(argTextoONumeroOpcional({{"x", 15}}, "x", "op"), "15");
  // Numbers are written with a decimal comma, without thousands separators or trailing zeros:
  // 1500.0 becomes "1500" and -1234.567 becomes "-1234,567".
  EXPECT_EQ(argTextoONumeroOpcional({{"x", 2.5}}, "x", "op"), "2,5");
  EXPECT_EQ(argTextoONumeroOpcional({{"x", 1500.0}}, "x", "op"), "1500");
  EXPECT_EQ(argTextoONumeroOpcional({{"x", -1234.567}}, "x", "op"), "-1234,567");
  EXPECT_THROW(argTextoONumeroOpcional({{"x", true}}, "x", "op"), ErrorOperacion);
}

}  // namespace cofrelia::ui
