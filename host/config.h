#pragma once
// The host configuration file "config.json": the only host setting, the data
// folder the user chose (`carpeta_datos`).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/plataforma.h"

namespace cofrelia::host {

inline constexpr std::string_view kIdentificador = "ar.quintarra.desktop";
inline constexpr std::string_view kArchivoConfig = "config.json";

// The configuration file: the roaming configuration folder + the identifier
// (the current directory when that folder is unknown) + "config.json".
// Creates its folder; a failure there is ignored (reading then finds no
// file, writing reports it).
std::filesystem::path archivoConfig(Plataforma& plataforma);

// What the configuration file says.
struct ConfigLeida {
  enum class Estado {
    ausente,     // no file: a first run
    sinCarpeta,  // an object whose `carpeta_datos` is missing or null
    carpeta,     // `carpeta` names the chosen folder, exactly as stored
    danada,      // unreadable, empty, oversized, not a JSON object, or a
                 // `carpeta_datos` that is neither a text nor null: `error` says which
  } estado = Estado::ausente;
  std::string carpeta;
  std::string error;
};
ConfigLeida leerConfig(const std::filesystem::path& archivo);

// Moves a damaged configuration file aside, beside it, under a name with the
// date and time ("config-dañado-YYYY-MM-DD-HHMMSS.json"), so that what it
// held is kept. Answers the new path, or the system's description in `error`.
struct Apartado {
  std::filesystem::path ruta;
  std::string error;
};
Apartado apartarConfig(const std::filesystem::path& archivo);

// The latest damaged configuration kept aside in the configuration folder,
// if any: until a folder is chosen it stands for the configuration, so a
// restart does not open the default folder as if nothing had been chosen.
std::optional<std::filesystem::path> configApartada(const std::filesystem::path& archivo);

// A name part that orders by time (UTC) and never repeats within a second.
std::string marcaArchivo();

// The file's text: "{\n  \"carpeta_datos\": <JSON text or null>\n}" with no
// line break after the closing brace.
std::string textoConfig(const std::optional<std::string>& carpeta);

// Writes the file through a temporary copy; answers the system's description
// of a failure, or the empty text.
std::string escribirConfig(const std::filesystem::path& archivo, const std::string& carpeta);

}  // namespace cofrelia::host
