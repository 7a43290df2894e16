#include "host/archivo_conocido.h"

#include <openssl/sha.h>
#include <sys/stat.h>

#include <cerrno>

#include "host/archivos.h"

namespace cofrelia::host {

namespace {

bool mismoArchivo(const fs::path& a, const fs::path& b) {
  return absoluta(a).lexically_normal() == absoluta(b).lexically_normal();
}

}  // namespace

ArchivoConocido::Digesto ArchivoConocido::digestoDe(std::string_view contenido) {
  Digesto d{};
  SHA256(reinterpret_cast<const unsigned char*>(contenido.data()), contenido.size(), d.data());
  return d;
}

void ArchivoConocido::recordar(const fs::path& archivo, const struct stat& estado, std::string_view contenido,
                               bool conDigesto) {
  conocido_ = true;
  ruta_ = archivo;
  existe_ = true;
  tamano_ = static_cast<std::uintmax_t>(estado.st_size);
  modificado_ = estado.st_mtim;
  digesto_.reset();
  if (conDigesto) digesto_ = digestoDe(contenido);
}

void ArchivoConocido::recordarAusente(const fs::path& archivo) {
  conocido_ = true;
  ruta_ = archivo;
  existe_ = false;
  digesto_.reset();
}

bool ArchivoConocido::sigueIgual(const fs::path& archivo, bool sinBloqueo) const {
  struct stat st {};
  const bool hay = ::stat(archivo.c_str(), &st) == 0;
  if (!hay && errno != ENOENT) return false;  // cannot tell: nothing is replaced blindly
  // Only a file holds data to lose; anything else in its place makes the
  // save fail on its own, with its own reason.
  const bool existe = hay && S_ISREG(st.st_mode);
  if (!conocido_) return !existe;
  // The data folder changed under this copy (its configuration was edited
  // or replaced): whatever is there is not what it read.
  if (!mismoArchivo(ruta_, archivo)) return false;
  if (existe != existe_) return false;
  if (!existe) return true;
  if (static_cast<std::uintmax_t>(st.st_size) != tamano_) return false;
  const bool mismaHora = st.st_mtim.tv_sec == modificado_.tv_sec && st.st_mtim.tv_nsec == modificado_.tv_nsec;
  // With the lock held nobody else writes here but a sync client, which
  // changes the time. Without it a write within the file system's time
  // granularity could keep size and time, so the content decides; it also
  // lets pass another window's load that wrote back the very same text.
  if (!sinBloqueo) return mismaHora;
  if (!digesto_) return false;
  std::string contenido;
  if (!leer_bytes(archivo, contenido).empty()) return false;
  return digestoDe(contenido) == *digesto_;
}

}  // namespace cofrelia::host
