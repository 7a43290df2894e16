#include "host/pdf_hijo.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <unistd.h>

#include "host/pdf_marco.h"
#include "host/pdf_rapido.h"
#include "host/pdfium_biblioteca.h"
#include "host/pdfium_lector.h"

namespace cofrelia::host {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kModo = "--lector-pdf";

// The fast reader, or the misbehaviour a test asked for.
SalidaLector rapidoConPruebas(const fs::path& ruta) {
  const char* prueba = std::getenv("COFRELIA_PDF_PRUEBA");
  const std::string_view pedido = prueba ? prueba : "";
  if (pedido == "segv") std::raise(SIGSEGV);
  if (pedido == "colgar")
    for (;;) pause();
  if (pedido == "blanco") return SalidaLector::texto(" \n\t\u00A0\u2003\n");
  if (pedido == "fallar") return SalidaLector::fallo("falla pedida por la prueba");
  if (pedido == "enorme") return SalidaLector::texto(std::string(kMaxBytesTextoPdf + 1, 'x'));
  return leerPdfRapido(ruta);
}

fs::path carpetaEjecutable() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

bool escribirTodo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

int modoHijoPdf(int argc, char** argv) {
  if (argc < 2 || argv[1] != kModo) return -1;
  if (argc < 4 || argc > 5) return 2;
  const std::string_view lector = argv[2];
  const fs::path ruta = argv[3];

  SalidaLector salida;
  if (lector == "rapido") {
    salida = rapidoConPruebas(ruta);
  } else if (lector == "robusto") {
    const fs::path ejecutable = carpetaEjecutable();
    const fs::path recursos = argc == 5 ? fs::path(argv[4]) : ejecutable;
    const char* prueba = std::getenv("COFRELIA_PDF_PRUEBA_ROBUSTO");
    if (prueba && std::string_view(prueba) == "colgar")
      for (;;) pause();
    salida = leerPdfRobusto(ruta, candidatosPdfium(recursos, ejecutable));
  } else {
    return 2;
  }
  return escribirTodo(STDOUT_FILENO, enmarcar(salida)) ? 0 : 1;
}

}  // namespace cofrelia::host
