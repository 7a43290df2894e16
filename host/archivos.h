#pragma once
// File operations of the host with the system's description of each failure.
// Every function answers the empty text on success, else that description.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace cofrelia::host {

namespace fs = std::filesystem;

// The system's description of a failure.
std::string describir(const std::error_code& ec);

// A path as text for the application layer: valid UTF-8, characters that
// cannot be represented become U+FFFD.
std::string texto_ruta(const fs::path& ruta);

// The path as an absolute path (unchanged when that cannot be worked out).
fs::path absoluta(const fs::path& ruta);

// Whole content of a file as bytes. `limite` bounds what is accepted, so a
// huge file picked by mistake cannot exhaust the memory.
std::string leer_bytes(const fs::path& ruta, std::string& contenido,
                       std::uintmax_t limite = UINTMAX_MAX);

// Like leer_bytes, and the content must also be valid UTF-8 text.
std::string leer_texto(const fs::path& ruta, std::string& contenido,
                       std::uintmax_t limite = UINTMAX_MAX);

// Files the host creates are readable by the user only, and so are the
// folders it creates: they hold the household's data.
inline constexpr unsigned kPermisosArchivo = 0600;
inline constexpr unsigned kPermisosCarpeta = 0700;

// Creates `ruta` or empties it, writes `contenido` and, when `sincronizar`,
// flushes it to the disk before closing.
std::string escribir_archivo(const fs::path& ruta, std::string_view contenido, bool sincronizar);

// Flushes a folder's entries (a rename inside it) to the disk.
std::string sincronizar_carpeta(const fs::path& carpeta);

// Writes `temporal` anew (a leftover is removed first) and flushes it; on a
// failure the partial file is removed.
std::string escribir_temporal(const fs::path& temporal, std::string_view contenido);

// Makes `copia` hold the current content of `origen` in one step: a hard
// link (or, where the file system has none, a copy) under `copia` + ".tmp",
// renamed over `copia`. On any failure the previous `copia` is intact.
std::string copia_previa(const fs::path& origen, const fs::path& copia);

// Replaces `destino` so that it holds either its previous content or the
// complete new one at every moment, even after a power cut: writes
// `temporal`, flushes it, renames it over `destino`, flushes the folder. On
// a failure `temporal` is gone.
struct Reemplazo {
  enum class Paso { ninguno, temporal, renombrar } paso = Paso::ninguno;
  std::string error;  // the system's description when paso != ninguno
  bool ok() const { return paso == Paso::ninguno; }
};
Reemplazo reemplazar_archivo(const fs::path& destino, const fs::path& temporal, std::string_view contenido);
// Same, with a hidden temporary file next to `destino` ("." + name + ".tmp").
Reemplazo reemplazar_archivo(const fs::path& destino, std::string_view contenido);

// Creates a folder with all its missing parents. An existing folder is fine;
// an existing file of that name is a failure.
std::string crear_carpetas(const fs::path& carpeta);

// A file or folder name chosen by the caller, checked before it is joined to
// a folder: it must be one plain name, not climb out with "..", hold no
// separator and not be absolute. Answers why it is refused, or the empty text.
std::string problema_nombre_archivo(std::string_view nombre);
// A relative subfolder path: no absolute path, no ".." component. Empty is
// the folder itself.
std::string problema_subcarpeta(std::string_view subcarpeta);

}  // namespace cofrelia::host
