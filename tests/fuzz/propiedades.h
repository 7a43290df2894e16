#pragma once
// Checks shared by the fuzz targets: they abort (a finding) when broken.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/import/escaneo.h"
#include "host/utf8.h"

namespace cofrelia::fuzz {

[[noreturn]] inline void falla(const char* que, std::string_view detalle = {}) {
  std::fprintf(stderr, "propiedad rota: %s [%.*s]\n", que, static_cast<int>(detalle.size()), detalle.data());
  std::abort();
}

inline void exigir(bool ok, const char* que, std::string_view detalle = {}) {
  if (!ok) falla(que, detalle);
}

// "YYYY-MM-DD" naming a day of the calendar.
inline bool fechaValida(std::string_view f) {
  if (f.size() != 10 || f[4] != '-' || f[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!importacion::esDigito(f[i])) return false;
  auto n = [&](std::size_t a, std::size_t b) {
    int v = 0;
    for (std::size_t i = a; i < b; ++i) v = v * 10 + (f[i] - '0');
    return v;
  };
  return importacion::fechaDeCalendario(n(0, 4), n(5, 7), n(8, 10));
}

}  // namespace cofrelia::fuzz
