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

// The chosen data folder exactly as stored, or nothing when the file cannot
// be read, is not a JSON object, or `carpeta_datos` is missing, null or not
// a text.
std::optional<std::string> leerCarpetaElegida(const std::filesystem::path& archivo);

// The file's text: "{\n  \"carpeta_datos\": <JSON text or null>\n}" with no
// line break after the closing brace.
std::string textoConfig(const std::optional<std::string>& carpeta);

// Writes the file through a temporary copy; answers the system's description
// of a failure, or the empty text.
std::string escribirConfig(const std::filesystem::path& archivo, const std::string& carpeta);

}  // namespace cofrelia::host
