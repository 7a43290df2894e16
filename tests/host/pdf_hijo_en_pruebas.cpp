// This test program is also a PDF reader child: a command run with its
// default options starts /proc/self/exe, which here is this program. The
// child-mode call is recognised before any test runs.
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "host/pdf_hijo.h"

namespace {

const bool kEsHijo = [] {
  std::ifstream archivo("/proc/self/cmdline", std::ios::binary);
  const std::string linea((std::istreambuf_iterator<char>(archivo)), std::istreambuf_iterator<char>());
  std::vector<std::string> partes;
  for (std::size_t i = 0; i < linea.size();) {
    const std::size_t fin = linea.find('\0', i);
    partes.push_back(linea.substr(i, fin - i));
    if (fin == std::string::npos) break;
    i = fin + 1;
  }
  std::vector<char*> argv;
  for (auto& p : partes) argv.push_back(p.data());
  argv.push_back(nullptr);
  const int codigo = cofrelia::host::modoHijoPdf(static_cast<int>(partes.size()), argv.data());
  if (codigo >= 0) _exit(codigo);
  return false;
}();

}  // namespace
