#pragma once
// The services the host needs from the operating system. The desktop shell
// implements them with Qt, the loopback shell with the page itself (upload,
// in-page folder browser), and tests with a scripted implementation.
#include <filesystem>
#include <optional>
#include <string>

namespace cofrelia::host {

// A known folder, or the description of why it could not be found.
struct CarpetaConocida {
  std::optional<std::filesystem::path> ruta;
  std::string error;
};

// What a file or folder dialog gave back.
struct Eleccion {
  enum class Tipo { cancelada, ruta, invalida } tipo = Tipo::cancelada;
  std::filesystem::path ruta;  // when tipo == ruta
  std::string error;           // when tipo == invalida: why it is not a path
  // A file picked in the page (loopback mode) arrives as bytes plus its name
  // and is written to a private temporary file: `ruta` points at it, and
  // `nombre` keeps the name the user saw.
  std::optional<std::string> nombre;

  static Eleccion cancelar() { return {}; }
  static Eleccion de(std::filesystem::path p) { return {Tipo::ruta, std::move(p), {}, std::nullopt}; }
};

class Plataforma {
 public:
  virtual ~Plataforma() = default;

  // Known folders: the user's documents folder and the roaming configuration
  // folder (XDG_DOCUMENTS_DIR and XDG_CONFIG_HOME on Linux).
  virtual CarpetaConocida carpetaDocumentos() = 0;
  virtual CarpetaConocida carpetaConfiguracion() = 0;

  // Open-file dialog with one filter (name, extension without dot).
  virtual Eleccion elegirArchivo(const std::string& filtro, const std::string& extension) = 0;
  // Pick-folder dialog.
  virtual Eleccion elegirCarpeta() = 0;

  // Opener service. Each answers the empty text on success, else the
  // system's description of the failure.
  virtual std::string abrirUrl(const std::string& url) = 0;
  virtual std::string mostrarEnCarpeta(const std::filesystem::path& ruta) = 0;
  virtual std::string abrirRuta(const std::filesystem::path& ruta) = 0;
};

}  // namespace cofrelia::host
