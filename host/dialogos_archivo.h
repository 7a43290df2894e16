#pragma once
// The commands that show a file dialog to read or save a backup or a workbook.
#include <cstdint>
#include <string>
#include <string_view>

#include "host/plataforma.h"
#include "host/resultado.h"

namespace cofrelia::host {

// Largest files the reading dialogs accept: far above any real backup or
// household workbook, low enough that a wrong pick cannot exhaust the memory
// (a workbook travels as an array of numbers, 16 bytes per byte).
inline constexpr std::uintmax_t kLimiteBackup = 512ull * 1024 * 1024;
inline constexpr std::uintmax_t kLimiteExcel = 50ull * 1024 * 1024;

// Open-file dialog filtered to backups; the file's text, or null on cancel.
Resultado elegirYLeerBackup(Plataforma& plataforma);
// Open-file dialog filtered to workbooks; {nombre, bytes}, or null on cancel.
Resultado elegirYLeerExcel(Plataforma& plataforma);
// The same with the file's bytes put into `bytes`: the answer holds only `nombre`.
Resultado elegirYLeerExcel(Plataforma& plataforma, std::string& bytes);
// Pick-folder dialog; writes the content under `nombreSugerido` there and
// answers the file's full path, or null on cancel.
Resultado elegirYGuardarBackup(Plataforma& plataforma, std::string_view contenido, std::string_view nombreSugerido);
Resultado elegirYGuardarExcel(Plataforma& plataforma, std::string_view bytes, std::string_view nombreSugerido);

// A byte array as the JSON answer: an array of numbers 0 to 255.
json::array bytesAJson(std::string_view bytes);

}  // namespace cofrelia::host
