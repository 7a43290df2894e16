/*
 * Exercises the operation table and the helpers that read arguments. A handler is registered under
 * a name and called with a JSON object; the result carries either a value or an error text. The
 * optional readers take the same kind of object, treat a missing or null member as empty text and
 * throw ErrorOperacion on a type they do not accept.
 */
#include <gtest/gtest.h>

#include "app/ui/api.h"

namespace cofrelia::ui {

TEST(Api, NombresDesconocidosYArgumentosMalosFallanConTextoClaro) {
  Api api;
  api.registrar("eco", [](const boost::json::object& a) { return boost::json::value(argTexto(a, "x", "eco")); });
  auto bien = api.llamar("eco", {{"x", "hola"}, {"otra", 1}});
  ASSERT_TRUE(bien.ok);
  EXPECT_EQ(bien.valor, "hola");
  auto falta = api.llamar("eco", {});
  EXPECT_FALSE(falta.ok);
  EXPECT_NE(falta.error.find("\"x\""), std::string::npos);
  EXPECT_NE(falta.error.find("eco"), std::string::npos);
  // Operation names are case-sensitive: "Eco" does not reach "eco".
  EXPECT_FALSE(api.llamar("Eco", {{"x", "hola"}}).ok);
}

TEST(Api, TextoOpcionalEsVacioSiFaltaOEsNuloYRechazaOtrosTipos) {
  EXPECT_EQ(argTextoOpcional({}, "x", "op"), "");
  EXPECT_EQ(argTextoOpcional({{"x", nullptr}}, "x", "op"), "");
  EXPECT_EQ(argTextoOpcional({{"x", "hola"}}, "x", "op"), "hola");
  EXPECT_THROW(argTextoOpcional({{"x", 5}}, "x", "op"), ErrorOperacion);
  EXPECT_THROW(argTextoOpcional({{"x", true}}, "x", "op"), ErrorOperacion);
}

TEST(Api, TextoONumeroOpcionalEscribeLosNumerosComoTexto) {
  EXPECT_EQ(argTextoONumeroOpcional({}, "x", "op"), "");
  EXPECT_EQ(argTextoONumeroOpcional({{"x", nullptr}}, "x", "op"), "");
  EXPECT_EQ(argTextoONumeroOpcional({{"x", "12"}}, "x", "op"), "12");
  EXPECT_EQ(argTextoONumeroOpcional({{"x", 15}}, "x", "op"), "15");
  // Numbers get a decimal comma but no thousands dots, so 1500.0 gives "1500".
  EXPECT_EQ(argTextoONumeroOpcional({{"x", 2.5}}, "x", "op"), "2,5");
  EXPECT_EQ(argTextoONumeroOpcional({{"x", 1500.0}}, "x", "op"), "1500");
  EXPECT_EQ(argTextoONumeroOpcional({{"x", -1234.567}}, "x", "op"), "-1234,567");
  EXPECT_THROW(argTextoONumeroOpcional({{"x", true}}, "x", "op"), ErrorOperacion);
}

}  // namespace cofrelia::ui
