#pragma once
// Where the household's data lives: the data folder, resolved anew for every
// command from the configuration file and the Documents folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/bloqueo_datos.h"
#include "host/plataforma.h"
#include "host/resultado.h"

namespace cofrelia::host {

inline constexpr std::string_view kCarpetaDefault = "Quintarra";
inline constexpr std::string_view kArchivoDatos = "datos.qtr";
inline constexpr std::string_view kArchivoPrevio = "datos.bak";
inline constexpr std::string_view kArchivoTemporal = "datos.tmp";

// The data folder, or the message that tells why it cannot be used.
struct CarpetaDatos {
  std::optional<std::filesystem::path> ruta;
  std::string error;
};

// The chosen folder when the configuration names one that is not blank
// (created if missing, never replaced by the default on failure), else
// Documents + "Quintarra", created if missing.
CarpetaDatos resolverCarpetaDatos(Plataforma& plataforma);

// True when the text has a character that is not white space.
bool tieneTextoVisible(std::string_view texto);

// True when a component of the path (split at "\" and "/"), in lower case,
// begins with "onedrive".
bool esta_en_onedrive(std::string_view ruta);

// Commands.
Resultado rutaCarpeta(Plataforma& plataforma);
Resultado estadoCarpetaDefault(Plataforma& plataforma);
// The lock of the data folder moves with the data. A data file already in
// the picked folder is never replaced unasked: the answer is then
// {existente: true, ruta} and nothing changes; the call is repeated with that
// `ruta` and `datosExistentes` "usar" (switch to the file found) or
// "reemplazar" (the file found is first kept in that folder's "Backups").
Resultado elegirYSetCarpeta(Plataforma& plataforma, BloqueoDatos& bloqueo, std::string_view ruta = {},
                            std::string_view datosExistentes = {});

}  // namespace cofrelia::host
