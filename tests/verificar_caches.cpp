// Linked into every test program: the caches compare each update with a full
// rebuild and abort on a difference, whether the tests run through ctest or
// by hand.
#include <cstdlib>

namespace {
[[maybe_unused]] const int activar = setenv("COFRELIA_VERIFICAR_CACHES", "1", 0);
}  // namespace
