#pragma once
// One copy of the program per data folder: an exclusive lock (flock) on a
// small file inside the folder, held for the whole run and moved with the
// data when the folder changes. A second copy finds it taken and must not
// write: each copy saves its whole document, so two would undo each other.
#include <filesystem>
#include <string>

namespace cofrelia::host {

inline constexpr const char* kArchivoBloqueo = ".datos.lock";

class BloqueoDatos {
 public:
  enum class Estado {
    propio,      // this process holds the folder's lock
    ajeno,       // another process holds it
    sinBloqueo,  // the folder takes no locks (read-only, a network file system): go on without
  };

  BloqueoDatos() = default;
  ~BloqueoDatos();
  BloqueoDatos(const BloqueoDatos&) = delete;
  BloqueoDatos& operator=(const BloqueoDatos&) = delete;

  // Makes sure this process holds the lock of `carpeta`. A lock held on
  // another folder is kept until the new one is taken, then released.
  Estado asegurar(const std::filesystem::path& carpeta);
  // Asks without taking anything: would `carpeta` be ours (or is it already)?
  Estado probar(const std::filesystem::path& carpeta) const;
  // The outcome of the latest asegurar().
  Estado estado() const { return estado_; }

 private:
  std::filesystem::path carpeta_;  // the folder whose lock is held (fd_ >= 0)
  int fd_ = -1;
  Estado estado_ = Estado::sinBloqueo;
};

}  // namespace cofrelia::host
