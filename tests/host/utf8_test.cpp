/*
 * Checks the UTF-8 repair function and the validator against each other. A table fixes the exact
 * repaired text for several kinds of malformed input, and three short cases pin the validator by
 * itself. A seeded random run then ties them together: repaired text must validate and must not
 * change when repaired again.
 */
#include "host/utf8.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>

namespace cofrelia::host {
namespace {

using namespace std::string_literals;

// A cut-off but valid prefix such as E2 82 gives one mark, while the surrogate ED A0 80 gives one
// per byte. NUL is dropped without a mark.
TEST(Utf8, LimpiaCadaFormaMalFormada) {
  const std::string R = "\xEF\xBF\xBD";
  struct Caso {
    std::string entrada, esperado;
  } casos[] = {
      {"", ""},
      {"Café ñandú €10 😀", "Café ñandú €10 😀"},
      {"a\0b"s, "ab"},
      {"caf\xE9", "caf" + R},                              // Latin-1 byte
      {"\x80\xBF", R + R},                                  // stray continuations
      {"\xC0\xAF", R + R},                                  // overlong '/'
      {"\xE0\x80\xAF", R + R + R},                          // overlong 3 bytes
      {"\xED\xA0\x80", R + R + R},                          // surrogate
      {"\xF4\x90\x80\x80", R + R + R + R},                  // above U+10FFFF
      {"\xE2\x82", R},                                      // truncated at end
      {"\xE2\x82x", R + "x"},                               // truncated in the middle
      {"\xF0\x9F\x98", R},                                  // truncated 4-byte
      {"\xFF\xFEok", R + R + "ok"},
  };
  for (const auto& c : casos) {
    const auto r = a_utf8_valido(c.entrada);
    EXPECT_EQ(r, c.esperado) << "entrada de " << c.entrada.size() << " bytes";
    EXPECT_TRUE(es_utf8_valido(r));
  }
}

TEST(Utf8, Validez) {
  EXPECT_TRUE(es_utf8_valido("año €"));
  EXPECT_FALSE(es_utf8_valido("a\xC3"));
  EXPECT_FALSE(es_utf8_valido("\xED\xBF\xBF"));
}

TEST(Utf8, AlAzarElResultadoSiempreEsValidoYLoValidoNoCambia) {
  std::mt19937 azar(99);
  const std::string piezas[] = {"a", "ñ", "€", "😀", "\x80", "\xC3", "\xE2\x82", "\xF0\x9F", "\xFF", "abcdefgh"};
  for (int i = 0; i < 2000; ++i) {
    std::string t;
    const int n = static_cast<int>(azar() % 40);
    for (int k = 0; k < n; ++k) t += piezas[azar() % std::size(piezas)];
    const auto limpio = a_utf8_valido(t);
    ASSERT_TRUE(es_utf8_valido(limpio));
    ASSERT_EQ(a_utf8_valido(limpio), limpio);
    // No piece contains NUL, which the repair would drop, so the text is unchanged exactly when it
    // was valid.
    ASSERT_EQ(es_utf8_valido(t), limpio == t);
  }
}

}  // namespace
}  // namespace cofrelia::host
