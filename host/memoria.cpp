#include "host/memoria.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace cofrelia::host {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kConSanitizador = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kConSanitizador = true;
#else
constexpr bool kConSanitizador = false;
#endif
#else
constexpr bool kConSanitizador = false;
#endif

// The heap's first stretch: more than a 20-year household loaded takes. Only
// what is touched becomes resident.
constexpr std::size_t kTramo = std::size_t{384} << 20;
// Blocks below this come from the heap (the file's text and the save's
// buffers among them); larger ones from their own mapping.
constexpr int kUmbralMapeo = 96 << 20;
// Free memory at the heap's top is kept up to this between operations.
constexpr int kUmbralDevolver = 512 << 20;
constexpr std::uintptr_t kPaginaGrande = std::uintptr_t{2} << 20;

// Marks the huge-page-aligned middle of [p, p + n) as wanting huge pages.
void pedirPaginasGrandes(void* p, std::size_t n) {
  auto ini = (reinterpret_cast<std::uintptr_t>(p) + kPaginaGrande - 1) & ~(kPaginaGrande - 1);
  auto fin = (reinterpret_cast<std::uintptr_t>(p) + n) & ~(kPaginaGrande - 1);
  if (fin > ini) madvise(reinterpret_cast<void*>(ini), fin - ini, MADV_HUGEPAGE);
}

}  // namespace

void prepararMemoria() {
  if (kConSanitizador) return;
  if (const char* e = std::getenv("COFRELIA_MEMORIA"); e && std::string_view(e) == "glibc") return;
  mallopt(M_TRIM_THRESHOLD, kUmbralDevolver);
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kTramo) + 1);
  // One block as wide as the stretch grows the heap once; freed, it stays as
  // the heap's top, which every later block is cut from.
  if (void* tramo = std::malloc(kTramo)) {
    pedirPaginasGrandes(tramo, kTramo);
    std::free(tramo);
  }
  mallopt(M_MMAP_THRESHOLD, kUmbralMapeo);
}

void devolverMemoria() { malloc_trim(0); }

}  // namespace cofrelia::host
