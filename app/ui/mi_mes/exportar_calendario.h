#pragma once
// "Mi mes › Calendario" as an editable workbook: one sheet of the active
// month's weeks, every movement of each day in its cell, printed landscape
// on one A4 page, saved into the data folder's "Exportaciones".
#include <string>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

// The workbook's bytes for the active month. Throws when the writer fails.
std::string libroCalendario(const modelo::Aplicacion& app);

// "calendario-YYYY-MM.xlsx" of a month key.
std::string nombreCalendario(const std::string& mes);

// exportarCalExcel: builds the workbook, saves it through the host and
// offers to open the folder. True when the file was written.
bool exportarCalExcel(modelo::Aplicacion& app);

}  // namespace cofrelia::ui
