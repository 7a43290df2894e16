/*
 * Serves the embedded files from a constant table: buscar finds an entry by path and descomprimir
 * inflates it into a new string. The pointers buscar returns lead into that table and stay valid
 * for the whole run.
 */
#include "assets/recursos.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace cofrelia::recursos {

// Written at build time by the packer, sorted by path.
extern const Recurso kRecursos[];
// With no files the packer writes one blank row but a count of zero, so the span is empty.
extern const std::size_t kCantidadRecursos;

std::span<const Recurso> todos() { return {kRecursos, kCantidadRecursos}; }

const Recurso* buscar(std::string_view ruta) {
  auto t = todos();
  // The search yields the first path not below the one asked for, hence the equality check that
  // follows.
  auto it = std::lower_bound(t.begin(), t.end(), ruta, [](const Recurso& r, std::string_view x) { return r.ruta < x; });
  if (it == t.end() || it->ruta != ruta) return nullptr;
  return &*it;
}

std::string descomprimir(const Recurso& r) {
  std::string salida(r.tam, '\0');
  z_stream z{};
  // Adding 16 to the 15-bit window makes zlib expect a gzip wrapper, as the packer writes.
  if (inflateInit2(&z, 15 + 16) != Z_OK) throw std::runtime_error("zlib");
  z.next_in = const_cast<unsigned char*>(r.gzip);
  z.avail_in = static_cast<uInt>(r.tamGzip);
  z.next_out = reinterpret_cast<unsigned char*>(salida.data());
  z.avail_out = static_cast<uInt>(salida.size());
  int rc = inflate(&z, Z_FINISH);
  // Released before the check, so the throw leaks nothing.
  inflateEnd(&z);
  if (rc != Z_STREAM_END || z.total_out != r.tam) throw std::runtime_error("recurso dañado: " + std::string(r.ruta));
  return salida;
}

}  // namespace cofrelia::recursos
