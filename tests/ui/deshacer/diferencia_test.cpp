// The difference between two saved texts, on its own: a movement kept as a
// patch of the members that changed gives back its old text exactly, and a
// list changed by any edit script comes back from the difference.
#include <gtest/gtest.h>

#include <functional>

#include "app/ui/deshacer/diferencia.h"

namespace cofrelia::ui::deshacer {
namespace {

// Checks that a difference leads from the newer text back to the older one, for one movement and
// for a whole saved document. elementoPara gives either a patch, to be applied over the newer
// text, or the older text itself, and here it must choose the patch as long as the keys stay the
// same: 12 growing to 123 is a patch, an added, removed or renamed key is not. The document test
// builds texts with known places, then goes back with diferencia and forward again with inversa.
TEST(DiferenciaDeshacer, UnMovimientoVuelveDeSuParcheByteAByte) {
  struct Caso {
    const char* nombre;
    const char* antes;
    const char* ahora;
    bool parche;
  };
  const Caso casos[] = {
      {"un texto más largo", R"({"id":"m1","categoria":"Comida","monto":12})",
       R"({"id":"m1","categoria":"Alimentos","monto":12})", true},
      {"un número que crece justo antes de una coma", R"({"id":"m1","monto":12,"mes":"2026-06"})",
       R"({"id":"m1","monto":123,"mes":"2026-06"})", true},
      {"el primer miembro", R"({"id":"m1","monto":12})", R"({"id":"m2","monto":12})", true},
      {"el último miembro", R"({"id":"m1","monto":12})", R"({"id":"m1","monto":13})", true},
      {"dos miembros lejos", R"({"a":1,"b":"x","c":2})", R"({"a":9,"b":"x","c":8})", true},
      {"comas, llaves y comillas dentro de textos", R"({"c":"a,\"b\"}{","d":1})", R"({"c":"a,\"b\"}{x","d":1})",
       true},
      {"un objeto dentro", R"({"a":{"x":[1,2]},"b":1})", R"({"a":{"x":[1,3]},"b":1})", true},
      {"un miembro agregado", R"({"a":1})", R"({"a":1,"b":2})", false},
      {"un miembro quitado", R"({"a":1,"b":2})", R"({"a":1})", false},
      {"una clave cambiada", R"({"a":1,"b":2})", R"({"a":1,"c":2})", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const Elemento e = elementoPara(c.antes, c.ahora);
    EXPECT_EQ(e.parche, c.parche);
    EXPECT_EQ(e.parche ? aplicarParche(c.ahora, e.texto) : e.texto, c.antes);
  }
}

// A compact document text of the given movements, with their places.
struct Documento {
  std::string texto;
  std::vector<Lugar> lugares;
  explicit Documento(const std::vector<std::string>& movs, const std::string& otro = "1") {
    texto = R"({"version":)" + otro + R"(,"movimientos":[)";
    for (std::size_t i = 0; i < movs.size(); ++i) {
      if (i) texto += ',';
      // A place is the start and the end, one past the last byte, taken before the movement is
      // appended. With mov(1, "a") first, the text before it takes 28 bytes and the movement 26,
      // so its place is 28 to 54, and after the comma the next starts at 55.
      lugares.push_back(Lugar{texto.size(), texto.size() + movs[i].size()});
      texto += movs[i];
    }
    texto += R"(],"mesActivo":"2026-06"})";
  }
  Texto t() const { return Texto{texto, lugares}; }
};

std::string mov(int id, const std::string& concepto) {
  return R"({"id":"m)" + std::to_string(id) + R"(","concepto":")" + concepto + R"("})";
}

TEST(DiferenciaDeshacer, LaListaVuelveConGuionYSinEl) {
  const std::vector<std::string> base{mov(1, "a"), mov(2, "b"), mov(3, "c"), mov(4, "d")};
  struct Caso {
    const char* nombre;
    std::vector<std::string> ahora;
    std::function<void(Guion&)> guion;
    std::string otro = "1";
  };
  const Caso casos[] = {
      {"uno nuevo al final", {mov(1, "a"), mov(2, "b"), mov(3, "c"), mov(4, "d"), mov(5, "e")},
       [](Guion& g) { g.nuevo(4); }},
      {"uno borrado en el medio", {mov(1, "a"), mov(3, "c"), mov(4, "d")}, [](Guion& g) { g.borrado(1); }},
      {"uno editado", {mov(1, "a"), mov(2, "B"), mov(3, "c"), mov(4, "d")}, [](Guion& g) { g.editado(1); }},
      {"editado sin cambiar nada", base, [](Guion& g) { g.editado(2); }},
      {"nuevo, editado y borrado mezclados", {mov(9, "z"), mov(1, "a"), mov(3, "C")},
       [](Guion& g) {
         // Positions refer to the list as the earlier steps left it: a b c d becomes z a b c d,
         // then z a c d, then C replaces c at 2, then d goes from 3.
         g.nuevo(0);
         g.borrado(2);
         g.editado(2);
         g.borrado(3);
       }},
      {"nuevo y luego borrado", base,
       [](Guion& g) {
         g.nuevo(2);
         g.borrado(2);
       }},
      {"todo distinto y otro miembro", {mov(7, "x")}, nullptr, "2"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const Documento antes(base), ahora(c.ahora, c.otro);
    Guion g(base.size());
    if (c.guion) c.guion(g);
    const Guion* conGuion = c.guion ? &g : nullptr;
    // With the script and then without it, and both must give the same texts; where a case has no
    // script both turns run without.
    for (const Guion* usado : {conGuion, static_cast<const Guion*>(nullptr)}) {
      const Diferencia d = diferencia(antes.t(), ahora.t(), usado);
      EXPECT_EQ(aplicarTexto(ahora.t(), d), antes.texto);
      // The inverse leads forward again from the text the difference gives.
      const Diferencia inv = inversa(ahora.t(), d);
      EXPECT_EQ(aplicarTexto(antes.t(), inv), ahora.texto);
      // Covers the edit that changed nothing and the movement added and then deleted: equal texts
      // must give an empty difference, whatever the script says happened.
      if (antes.texto == ahora.texto) {
        EXPECT_TRUE(d.vacia());
      }
    }
  }
}

}  // namespace
}  // namespace cofrelia::ui::deshacer
