// The child-process runner under the PDF readers: how a child ends, the
// deadline, the output bound, and that nothing is left running.
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/wait.h>

#include "host/pdf_proceso.h"

namespace cofrelia::host {
namespace {

using namespace std::chrono_literals;
using Como = FinHijo::Como;

TEST(PdfProceso, HowAChildEnds) {
  const struct {
    std::vector<std::string> orden;
    std::optional<std::chrono::milliseconds> plazo;
    Como como;
    int codigo;
    std::string salida;
  } casos[] = {
      {{"printf 'hola\\0chau'"}, std::nullopt, Como::salida, 0, std::string("hola\0chau", 9)},
      {{"echo $MARCA; exit 3"}, 10s, Como::salida, 3, "1\n"},
      {{"kill -SEGV $$"}, 10s, Como::senal, SIGSEGV, ""},
      {{"echo antes; exec sleep 30"}, 300ms, Como::plazo, 0, ""},
      {{"exec >&-; exec sleep 30"}, 300ms, Como::plazo, 0, ""},  // output closed, still running
      {{"exec yes"}, std::nullopt, Como::excedido, 0, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.orden[0]);
    const FinHijo fin = ejecutarHijo("/bin/sh", {"-c", c.orden[0]}, c.plazo, 1 << 16, {"MARCA=1"});
    EXPECT_EQ(fin.como, c.como);
    EXPECT_EQ(fin.codigo, c.codigo);
    EXPECT_EQ(fin.salida, c.salida);
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
  }
  const FinHijo fin = ejecutarHijo("/no/existe", {}, std::nullopt, 1 << 16);
  EXPECT_EQ(fin.como, Como::sinArrancar);
  EXPECT_EQ(fin.codigo, ENOENT);
}

}  // namespace
}  // namespace cofrelia::host
