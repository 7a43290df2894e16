/*
 * Builds a text of paragraphs and bullets and checks its plain and JSON forms, where markup inside
 * a value stays as typed.
 */
#include <gtest/gtest.h>

#include "app/model/texto_rico.h"

namespace cofrelia::modelo {

TEST(TextoRico, PlanoSeparaParrafosYConservaValoresTalCual) {
  TextoRico t("Primero\n\nSegundo");
  t.parrafo().t("Miembro ").b("<b>Ana</b>");
  t.item().t("uno");
  t.item().t("dos");
  EXPECT_EQ(t.plano(), "Primero\n\nSegundo\n\nMiembro <b>Ana</b>\n\n• uno\n• dos");
  auto j = t.aJson().as_array();
  // Two paragraphs split from the constructor's text, one with bold, and two items.
  ASSERT_EQ(j.size(), 5u);
  EXPECT_EQ(j[2].at("tramos").as_array()[1].at("t"), "<b>Ana</b>");
  EXPECT_TRUE(j[2].at("tramos").as_array()[1].at("b").as_bool());
  EXPECT_TRUE(j[3].at("vineta").as_bool());
}

}  // namespace cofrelia::modelo
