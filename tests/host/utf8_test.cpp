#include "host/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace cofrelia::host {
namespace {

using namespace std::string_literals;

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

}  // namespace
}  // namespace cofrelia::host
