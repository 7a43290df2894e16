// The text bounds: characters counted as code points, the cut at a character
// boundary, and a text already stored longer kept when it is unchanged.
#include <gtest/gtest.h>

#include "app/model/limites_texto.h"

namespace cofrelia::modelo {
namespace {

// Each row gives a text, its class and the text already stored, then whether that text is admitted
// and what the cut leaves. Rows sit at a bound or one past it, such as 80 and 81 letters for a
// name, so a bound that is off by one fails by name.
TEST(LimitesTexto, CadaClaseConSuTope) {
  struct Caso {
    const char* nombre;
    ClaseTexto clase;
    std::string texto, guardado;
    bool admitido;
    std::string cortado;
  };
  // Both strings hold 80 characters, but the second takes 160 bytes in UTF-8, so a bound counted
  // in bytes would refuse it.
  const std::string n80(80, 'a'), enies80 = [] {
    std::string s;
    for (int i = 0; i < 80; ++i) s += "ñ";
    return s;
  }();
  const Caso casos[] = {
      {"un nombre de 80 letras entra", ClaseTexto::nombre, n80, "", true, n80},
      {"uno de 81 no", ClaseTexto::nombre, n80 + "b", "", false, n80},
      {"80 eñes son 80 caracteres aunque sean 160 bytes", ClaseTexto::nombre, enies80, "", true, enies80},
      {"la eñe 81 se corta entera", ClaseTexto::nombre, enies80 + "ñ", "", false, enies80},
      {"un emoji cuenta como uno", ClaseTexto::nombre, std::string(79, 'a') + "🎓", "", true,
       std::string(79, 'a') + "🎓"},
      {"una descripción de 501", ClaseTexto::descripcion, std::string(501, 'x'), "", false, std::string(500, 'x')},
      {"una nota de 2.000", ClaseTexto::nota, std::string(2000, 'x'), "", true, std::string(2000, 'x')},
      {"lo que el registro ya tenía se conserva", ClaseTexto::nombre, n80 + "b", n80 + "b", true, n80},
      {"pero no otro texto largo", ClaseTexto::nombre, n80 + "c", n80 + "b", false, n80},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(largoAdmitido(c.texto, c.clase, c.guardado), c.admitido) << c.nombre;
    // Starts from zero for each row, because the cut adds one only when it shortens the text. The
    // cut knows nothing of the stored text, so the 81 letters admitted as unchanged are still cut
    // to 80.
    int cortes = 0;
    EXPECT_EQ(cortarAlLargo(c.texto, c.clase, &cortes), c.cortado) << c.nombre;
    EXPECT_EQ(cortes, c.cortado != c.texto ? 1 : 0) << c.nombre;
  }
  EXPECT_EQ(caracteresDe("añ🎓"), 3u);
  EXPECT_EQ(avisoLargo(ClaseTexto::nombre), "⚠ El nombre es muy largo: puede tener hasta 80 caracteres");
  EXPECT_EQ(avisoLargo(ClaseTexto::descripcion), "⚠ La descripción es muy larga: puede tener hasta 500 caracteres");
  EXPECT_EQ(avisoLargo(ClaseTexto::nota), "⚠ La nota es muy larga: puede tener hasta 2.000 caracteres");
}

}  // namespace
}  // namespace cofrelia::modelo
