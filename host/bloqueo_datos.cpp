/*
 * Holds the lock of the data folder for as long as the descriptor fd_ stays open. asegurar and
 * probar first check whether the folder is the one already held, then try its lock file through
 * intentar. asegurar keeps the descriptor it gets, while probar closes it at once.
 */
#include "host/bloqueo_datos.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "host/archivos.h"

namespace cofrelia::host {

namespace fs = std::filesystem;

namespace {

bool mismaCarpeta(const fs::path& a, const fs::path& b) {
  if (absoluta(a).lexically_normal() == absoluta(b).lexically_normal()) return true;
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

// Opens the folder's lock file and tries to lock it. The descriptor when it
// was taken (or -1), and what was found.
int intentar(const fs::path& carpeta, BloqueoDatos::Estado& estado) {
  const fs::path archivo = carpeta / kArchivoBloqueo;
  const int fd = ::open(archivo.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kPermisosArchivo);
  if (fd < 0) {
    estado = BloqueoDatos::Estado::sinBloqueo;
    return -1;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    estado = BloqueoDatos::Estado::propio;
    return fd;
  }
  // Saved before close, which may overwrite errno.
  const int e = errno;
  ::close(fd);
  estado = e == EWOULDBLOCK ? BloqueoDatos::Estado::ajeno : BloqueoDatos::Estado::sinBloqueo;
  return -1;
}

}  // namespace

BloqueoDatos::~BloqueoDatos() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

BloqueoDatos::Estado BloqueoDatos::asegurar(const fs::path& carpeta) {
  // flock ties the lock to one open of the file, so opening it again here would find our own lock
  // and answer ajeno.
  if (fd_ >= 0 && mismaCarpeta(carpeta_, carpeta)) return estado_ = Estado::propio;
  Estado e;
  const int fd = intentar(carpeta, e);
  if (fd >= 0) {
    // Reached with the new lock already held; a failed attempt leaves fd_ and carpeta_ on the old
    // folder.
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    carpeta_ = carpeta;
  }
  return estado_ = e;
}

BloqueoDatos::Estado BloqueoDatos::probar(const fs::path& carpeta) const {
  if (fd_ >= 0 && mismaCarpeta(carpeta_, carpeta)) return Estado::propio;
  Estado e;
  const int fd = intentar(carpeta, e);
  if (fd >= 0) ::close(fd);
  return e;
}

}  // namespace cofrelia::host
