#pragma once
// The data file as this copy of the program last read or wrote it. Before a
// save replaces the file, it must still be that one: another window on a
// folder that takes no locks, or a sync client bringing a change from another
// computer, may have replaced it since, and saving the whole document over
// it would undo that change without a word.
#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>

#include <sys/stat.h>

namespace cofrelia::host {

class ArchivoConocido {
 public:
  // `archivo` holds `contenido`, as just read or written; its size and time
  // are taken from `estado` (the file's own stat, taken before reading or
  // before the rename that put it in place). `conDigesto`: also keep the
  // content's digest, for a folder whose lock could not be taken.
  void recordar(const std::filesystem::path& archivo, const struct stat& estado, std::string_view contenido,
                bool conDigesto);
  // `archivo` does not exist (a first run).
  void recordarAusente(const std::filesystem::path& archivo);
  // Nothing is known (the data folder changed).
  void olvidar() { conocido_ = false; }

  // True when `archivo` is what was recorded: the same absence, or the same
  // size and modification time; when `sinBloqueo`, the same size and digest.
  // A file never read or written by this copy is not known unless absent.
  bool sigueIgual(const std::filesystem::path& archivo, bool sinBloqueo) const;

 private:
  using Digesto = std::array<unsigned char, 32>;
  static Digesto digestoDe(std::string_view contenido);

  bool conocido_ = false;
  std::filesystem::path ruta_;
  bool existe_ = false;
  std::uintmax_t tamano_ = 0;
  std::timespec modificado_{};
  std::optional<Digesto> digesto_;
};

}  // namespace cofrelia::host
