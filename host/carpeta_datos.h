#pragma once
// Where the household's data lives: the data folder, resolved anew for every
// command from the configuration file and the Documents folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/sesion_datos.h"
#include "host/plataforma.h"
#include "host/resultado.h"

namespace cofrelia::host {

inline constexpr std::string_view kCarpetaDefault = "Quintarra";
inline constexpr std::string_view kArchivoDatos = "datos.qtr";
inline constexpr std::string_view kArchivoPrevio = "datos.bak";
inline constexpr std::string_view kArchivoTemporal = "datos.tmp";

// The data folder, or the message that tells why it cannot be used.
struct CarpetaDatos {
  enum class Problema {
    ninguno,
    faltante,      // the chosen folder is not there (a disk not mounted, a synced folder renamed)
    configDanada,  // the configuration file was damaged: it was moved aside
    otro,
  };
  std::optional<std::filesystem::path> ruta;
  std::string error;
  Problema problema = Problema::ninguno;
};

// The beginnings of the two failures that mean "the data folder is not known
// or not there": the start shows them with a retry and a folder choice
// instead of opening an empty household.
inline constexpr std::string_view kPrefijoSinCarpeta = "No encuentro tu carpeta de datos (";
inline constexpr std::string_view kPrefijoConfigDanada = "Tu configuración estaba dañada";
bool esProblemaDeCarpeta(std::string_view error);

// The chosen folder when the configuration names one that is not blank: it
// must exist, since it was created when chosen, and one that is missing is
// never created again nor replaced by the default. A damaged configuration is
// moved aside and reported until another folder is chosen. Only without any
// configuration (or with a null or blank choice) is the default Documents +
// "Quintarra" used, created if missing.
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
// A file found is used only once it reads as a document. With `copiarDatos`
// "no" (the current file could not be read, or the current folder is not
// there) nothing is copied: the change never touches the current file.
Resultado elegirYSetCarpeta(Plataforma& plataforma, SesionDatos& sesion, std::string_view ruta = {},
                            std::string_view datosExistentes = {}, std::string_view copiarDatos = {});

}  // namespace cofrelia::host
