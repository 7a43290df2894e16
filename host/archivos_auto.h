#pragma once
// guardar_bytes_auto: files the application saves by itself (backups,
// exports) into a subfolder of the data folder.
#include <string_view>

#include "host/plataforma.h"
#include "host/resultado.h"

namespace cofrelia::host {

// Writes `bytes` to data folder / `subcarpeta` / `nombreSugerido`, replacing
// a file of that name, and answers its full path. The name and subfolder
// must stay inside the data folder.
Resultado guardarBytesAuto(Plataforma& plataforma, std::string_view bytes, std::string_view nombreSugerido,
                           std::string_view subcarpeta);

}  // namespace cofrelia::host
