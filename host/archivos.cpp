#include "host/archivos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/utf8.h"

namespace cofrelia::host {

namespace {

std::string error_sistema(int numero) { return describir(std::error_code(numero, std::system_category())); }

// Closes a descriptor at the end of its scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and reports the failure of close itself (a delayed write error).
  int cerrar() {
    int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

std::string megabytes(std::uintmax_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MB"; }

}  // namespace

std::string describir(const std::error_code& ec) {
  if (!ec) return "error desconocido";
  return a_utf8_valido(ec.message());
}

std::string texto_ruta(const fs::path& ruta) { return a_utf8_valido(ruta.native()); }

fs::path absoluta(const fs::path& ruta) {
  std::error_code ec;
  auto r = fs::absolute(ruta, ec);
  return ec ? ruta : r;
}

std::string leer_bytes(const fs::path& ruta, std::string& contenido, std::uintmax_t limite) {
  contenido.clear();
  Descriptor fd(::open(ruta.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return error_sistema(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return error_sistema(errno);
  if (S_ISDIR(st.st_mode)) return error_sistema(EISDIR);
  if (st.st_size > 0) {
    if (static_cast<std::uintmax_t>(st.st_size) > limite)
      return "el archivo pesa más de " + megabytes(limite);
    contenido.reserve(static_cast<std::size_t>(st.st_size));
  }
  char bloque[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd.get(), bloque, sizeof bloque);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      contenido.clear();
      return error_sistema(e);
    }
    if (n == 0) break;
    if (contenido.size() + static_cast<std::size_t>(n) > limite) {
      contenido.clear();
      return "el archivo pesa más de " + megabytes(limite);
    }
    contenido.append(bloque, static_cast<std::size_t>(n));
  }
  return {};
}

std::string leer_texto(const fs::path& ruta, std::string& contenido, std::uintmax_t limite) {
  auto error = leer_bytes(ruta, contenido, limite);
  if (!error.empty()) return error;
  if (!es_utf8_valido(contenido)) {
    contenido.clear();
    return "el archivo no es texto UTF-8 válido";
  }
  return {};
}

std::string escribir_archivo(const fs::path& ruta, std::string_view contenido, bool sincronizar) {
  Descriptor fd(::open(ruta.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kPermisosArchivo));
  if (fd.get() < 0) return error_sistema(errno);
  const char* p = contenido.data();
  std::size_t resta = contenido.size();
  while (resta > 0) {
    ssize_t n = ::write(fd.get(), p, resta);
    if (n < 0) {
      if (errno == EINTR) continue;
      return error_sistema(errno);
    }
    p += n;
    resta -= static_cast<std::size_t>(n);
  }
  if (sincronizar && ::fsync(fd.get()) != 0) return error_sistema(errno);
  if (fd.cerrar() != 0) return error_sistema(errno);
  return {};
}

std::string sincronizar_carpeta(const fs::path& carpeta) {
  Descriptor fd(::open(carpeta.empty() ? "." : carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) return error_sistema(errno);
  if (::fsync(fd.get()) != 0) return error_sistema(errno);
  return {};
}

std::string escribir_temporal(const fs::path& temporal, std::string_view contenido) {
  // A leftover of an earlier run is replaced by a new file, so the content
  // never inherits looser permissions than ours.
  if (::unlink(temporal.c_str()) != 0 && errno != ENOENT) return error_sistema(errno);
  auto e = escribir_archivo(temporal, contenido, true);
  if (!e.empty()) ::unlink(temporal.c_str());  // a partial file would only fill the disk
  return e;
}

std::string copia_previa(const fs::path& origen, const fs::path& copia) {
  fs::path aparte = copia;
  aparte += ".tmp";
  ::unlink(aparte.c_str());
  // A second name for the current file costs no space and no time, and the
  // next replacement of `origen` leaves it holding the old content.
  if (::link(origen.c_str(), aparte.c_str()) != 0) {
    // No hard links on this file system: a full copy, written aside.
    std::string bytes;
    if (auto e = leer_bytes(origen, bytes); !e.empty()) return e;
    if (auto e = escribir_temporal(aparte, bytes); !e.empty()) return e;
  }
  const int r = ::rename(aparte.c_str(), copia.c_str());
  const int e = errno;
  // rename between two names of one file does nothing: the aside name stays.
  ::unlink(aparte.c_str());
  return r == 0 ? std::string() : error_sistema(e);
}

Reemplazo reemplazar_archivo(const fs::path& destino, const fs::path& temporal, std::string_view contenido) {
  if (auto e = escribir_temporal(temporal, contenido); !e.empty()) return {Reemplazo::Paso::temporal, e};
  if (::rename(temporal.c_str(), destino.c_str()) != 0) {
    const int e = errno;
    // A full copy left beside a target that refused it would only fill the
    // disk and confuse the user, as a failed save's would.
    ::unlink(temporal.c_str());
    return {Reemplazo::Paso::renombrar, error_sistema(e)};
  }
  // The new content is in place; a folder that cannot be flushed (some file
  // systems refuse it) does not undo the save.
  (void)sincronizar_carpeta(destino.parent_path());
  return {};
}

Reemplazo reemplazar_archivo(const fs::path& destino, std::string_view contenido) {
  return reemplazar_archivo(destino, destino.parent_path() / ("." + destino.filename().native() + ".tmp"), contenido);
}

std::string crear_carpetas(const fs::path& carpeta) {
  // Each missing level is made private to the user (the data folder and its
  // backups hold the whole household); existing folders keep their mode.
  fs::path hecho;
  for (const fs::path& parte : carpeta) {
    hecho /= parte;
    if (::mkdir(hecho.c_str(), kPermisosCarpeta) != 0 && errno != EEXIST) {
      const int e = errno;
      std::error_code ec;
      if (fs::is_directory(hecho, ec)) continue;  // EACCES on a level that exists
      return error_sistema(e);
    }
  }
  std::error_code ec;
  // create_directories accepts an existing path without looking at its kind.
  if (!fs::is_directory(carpeta, ec)) return ec ? describir(ec) : error_sistema(ENOTDIR);
  return {};
}

std::string problema_nombre_archivo(std::string_view nombre) {
  if (nombre.empty()) return "falta el nombre del archivo";
  if (nombre == "." || nombre == "..") return "el nombre «" + std::string(nombre) + "» no es un nombre de archivo";
  if (nombre.find_first_of("/\\") != std::string_view::npos)
    return "el nombre «" + a_utf8_valido(nombre) + "» no puede llevar barras: debe ser solo el nombre del archivo";
  return {};
}

std::string problema_subcarpeta(std::string_view subcarpeta) {
  if (subcarpeta.empty()) return {};
  const std::string texto = a_utf8_valido(subcarpeta);
  if (subcarpeta.front() == '/' || subcarpeta.front() == '\\' ||
      (subcarpeta.size() >= 2 && subcarpeta[1] == ':'))
    return "la subcarpeta «" + texto + "» debe ser relativa a la carpeta de datos";
  std::size_t i = 0;
  while (i <= subcarpeta.size()) {
    std::size_t j = subcarpeta.find_first_of("/\\", i);
    if (j == std::string_view::npos) j = subcarpeta.size();
    if (subcarpeta.substr(i, j - i) == "..")
      return "la subcarpeta «" + texto + "» no puede salir de la carpeta de datos";
    i = j + 1;
  }
  return {};
}

}  // namespace cofrelia::host
