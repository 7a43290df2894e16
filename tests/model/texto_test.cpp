/*
 * Checks the text helpers on Spanish UTF-8 input: case changes, accent removal, trimming, folded
 * keys, cutting by characters and sorting. Accented letters take several bytes, so the cases fail
 * for code that works byte by byte. Keys and sorting treat ñ differently: a key folds it into n,
 * the order keeps it as a letter of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/model/texto.h"

namespace cofrelia::modelo {
namespace {

TEST(Texto, MinusculasMayusculasYAcentos) {
  EXPECT_EQ(minusculas("ÁREA Ñandú"), "área ñandú");
  EXPECT_EQ(mayusculas("euros ñ"), "EUROS Ñ");
  EXPECT_EQ(sinAcentos("Árbol ñandú pingüino"), "Arbol nandu pinguino");
  // Already decomposed input (e + combining acute) loses its mark too.
  EXPECT_EQ(sinAcentos("cafe\xCC\x81"), "cafe");
  EXPECT_EQ(mayusculaInicial("mayo"), "Mayo");
  EXPECT_EQ(mayusculaInicial("ñandú"), "Ñandú");
  EXPECT_EQ(mayusculaInicial(""), "");
}

TEST(Texto, RecortarQuitaTodoTipoDeBlancos) {
  struct Caso {
    const char* entrada;
    const char* esperado;
  } casos[] = {
      {"  hola  ", "hola"},
      {"\t\nhola\r\n", "hola"},
      {"\xC2\xA0" "1.500\xC2\xA0", "1.500"},             // U+00A0
      {"\xE2\x80\xAF" "ARS\xE2\x80\xAF", "ARS"},          // U+202F
      {"\xE2\x80\x83x y\xE2\x80\x8B", "x y"},             // em space, zero-width space
      {"\xEF\xBB\xBFtexto", "texto"},                     // BOM
      {"   ", ""},
      {"", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(recortar(c.entrada), c.esperado) << c.entrada;
}

TEST(Texto, ClavePlegadaIgualaMayusculasYAcentos) {
  EXPECT_EQ(clavePlegada(" ÁREA "), clavePlegada("área"));
  EXPECT_EQ(clavePlegada("Educación"), "educacion");
  // NFD splits ñ into n and a combining tilde: the key folds it too.
  EXPECT_EQ(clavePlegada("\xC2\xA0" "Año"), "ano");
}

TEST(Texto, PrimerosCaracteresCuentaLetrasNoBytes) {
  EXPECT_EQ(primerosCaracteres("EUROS", 4), "EURO");
  // Each of these letters takes two bytes, so a cut at four bytes would leave just "ÑÁ".
  EXPECT_EQ(primerosCaracteres("ÑÁÉÍÓ", 4), "ÑÁÉÍ");
  EXPECT_EQ(primerosCaracteres("AB", 4), "AB");
}

TEST(Texto, OrdenEspanolIgnoraMayusculasYAcentos) {
  EXPECT_EQ(compararEspanol("Árbol", "arbol"), 0);
  // By raw bytes "á" would sort after every ASCII letter, and so after "Banco".
  EXPECT_LT(compararEspanol("árbol", "Banco"), 0);
  EXPECT_LT(compararEspanol("nube", "ñandú"), 0);  // ñ after n
  EXPECT_LT(compararEspanol("ñandú", "oro"), 0);
  std::vector<std::string> v{"Zapallo", "éxito", "Ñoqui", "nube", "Árbol", "banco", "Euro"};
  ordenarEspanol(v);
  // "Euro" goes before "éxito" because, with the accent ignored, u comes before x.
  EXPECT_EQ(v, (std::vector<std::string>{"Árbol", "banco", "Euro", "éxito", "nube", "Ñoqui", "Zapallo"}));
}

}  // namespace
}  // namespace cofrelia::modelo
