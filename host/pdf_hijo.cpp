#include "host/pdf_hijo.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <sys/resource.h>
#include <unistd.h>

#include <new>

#include "host/pdf_marco.h"
#include "host/pdf_rapido.h"
#include "host/pdfium_biblioteca.h"
#include "host/pdfium_lector.h"

namespace cofrelia::host {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kModo = "--lector-pdf";

// A statement needs a few hundred megabytes at most; a file built to inflate
// into gigabytes (a "PDF bomb") runs out here and its reader fails, instead
// of freezing the machine.
constexpr rlim_t kMemoriaLector = rlim_t(1) << 30;

void limitarMemoria() {
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer has already reserved terabytes of address space for its
  // shadow memory: under a limit every later allocation would fail. The
  // sanitizer build runs the readers without it.
#else
  const rlimit limite{kMemoriaLector, kMemoriaLector};
  ::setrlimit(RLIMIT_AS, &limite);
#endif
}

// What a test asks with "memoria": an allocation well beyond the limit,
// touched at both ends, as a bomb's inflated content would be. It must fail.
SalidaLector pedirMemoria() {
  constexpr std::size_t kPedido = std::size_t(3) << 29;  // 1.5 GB
  char* p = new char[kPedido];
  static_cast<volatile char*>(p)[0] = 1;
  static_cast<volatile char*>(p)[kPedido - 1] = 1;
  delete[] p;
  return SalidaLector::texto("sin límite de memoria");
}

// The fast reader, or the misbehaviour a test asked for.
SalidaLector rapidoConPruebas(const fs::path& ruta) {
  const char* prueba = std::getenv("COFRELIA_PDF_PRUEBA");
  const std::string_view pedido = prueba ? prueba : "";
  if (pedido == "memoria") return pedirMemoria();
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

  // Before the file is opened: running out of memory is then the reader's
  // failure (an exception or a crash of this child), told with the usual
  // messages.
  limitarMemoria();
  SalidaLector salida;
  if (lector == "rapido") {
    salida = rapidoConPruebas(ruta);
  } else if (lector == "robusto") {
    const fs::path ejecutable = carpetaEjecutable();
    const fs::path recursos = argc == 5 ? fs::path(argv[4]) : ejecutable;
    const char* prueba = std::getenv("COFRELIA_PDF_PRUEBA_ROBUSTO");
    if (prueba && std::string_view(prueba) == "colgar")
      for (;;) pause();
    salida = prueba && std::string_view(prueba) == "memoria"
                 ? pedirMemoria()
                 : leerPdfRobusto(ruta, candidatosPdfium(recursos, ejecutable));
  } else {
    return 2;
  }
  return escribirTodo(STDOUT_FILENO, enmarcar(salida)) ? 0 : 1;
}

}  // namespace cofrelia::host
