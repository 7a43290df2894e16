#pragma once
// The export of the whole household to one workbook of eleven sheets: the
// sheet names and header texts are the contract the bulk import reads back.
#include <boost/json.hpp>
#include <cstdint>
#include <string>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::intercambio {

// The workbook's bytes for `appData`, created at `ahoraMs`. Pure; throws when
// the writer fails.
std::string libroExportacion(const boost::json::object& appData, std::int64_t ahoraMs);

// "cofrelia-YYYY-MM-DD.xlsx", the UTC date of the moment.
std::string nombreExportacion(std::int64_t ahoraMs);

// exportarExcel: builds the workbook, saves it into "Exportaciones" and
// offers to open the folder. True when the file was written.
bool exportarExcel(modelo::Aplicacion& app);

}  // namespace cofrelia::intercambio
