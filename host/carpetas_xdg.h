#pragma once
// Known folders on Linux and other XDG desktops: the user's documents folder
// and the configuration folder, for every Plataforma that runs here.
#include <optional>
#include <string>

#include "host/plataforma.h"

namespace cofrelia::host {

// The environment the lookups read (so tests can give their own).
struct EntornoXdg {
  std::optional<std::string> home;           // $HOME
  std::optional<std::string> xdgConfigHome;  // $XDG_CONFIG_HOME
  static EntornoXdg delProceso();            // the process's own, HOME from the password file if unset
};

// XDG_DOCUMENTS_DIR from $XDG_CONFIG_HOME/user-dirs.dirs (else
// $HOME/.config/user-dirs.dirs); $HOME/Documents when the file or the entry
// is missing.
CarpetaConocida documentosXdg();
CarpetaConocida documentosXdg(const EntornoXdg& entorno);

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config.
CarpetaConocida configuracionXdg();
CarpetaConocida configuracionXdg(const EntornoXdg& entorno);

}  // namespace cofrelia::host
