#pragma once
// Backups, restore and the data folder, as the settings offer them. Each one
// tells the user what happened and changes nothing when refused or when it
// fails; the restore swaps the document in only after its save.
#include <string>
#include <string_view>

#include "app/model/reloj.h"

namespace cofrelia::modelo {

class Aplicacion;

// "cofrelia-backup-YYYY-MM-DD.qtr" of today's local date.
std::string nombreBackup(const Reloj& reloj);

// _fmtUltimoBackup: "Último backup: nunca", "…: hoy a las HH:MM",
// "…: ayer (DD/MM/YYYY)" or "…: hace N días (DD/MM/YYYY)", in local time. A
// time in the future reads as now.
std::string fmtUltimoBackup(std::string_view iso, const Reloj& reloj);

// "Hacer backup ahora": the indented document into "Backups", then
// `ultimoBackupAt` and the offer to open the folder. True when written.
bool hacerBackup(Aplicacion& app);

// "↺ Restaurar": asks, reads a backup, checks and repairs it, and replaces
// the document once it is saved; the page reloads after. True when restored.
bool restaurarBackup(Aplicacion& app);

// "Cambiar carpeta": picks a folder (asking what to do with a data file
// already there), then loads the document from it. True when changed.
bool cambiarCarpetaDatos(Aplicacion& app);

// "Elegir otra carpeta" of the start screen, while the data folder is
// missing (or its configuration was damaged) and nothing is loaded: picks a
// folder copying nothing; the page then starts again. True when changed.
bool elegirCarpetaAlArrancar(Aplicacion& app);

// "Abrir carpeta": the data folder in the system's file browser.
bool abrirCarpetaDatos(Aplicacion& app);

}  // namespace cofrelia::modelo
