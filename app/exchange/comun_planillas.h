#pragma once
// What the workbook operations share: the refusal while the document cannot
// be written (or is not loaded yet), the bytes argument of the host, and the
// "saved, open the folder?" dialog.
#include <boost/json.hpp>
#include <string>
#include <string_view>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::intercambio {

// True when workbooks may be read or written now; otherwise tells why (the
// `que` names what was not done: "No exporté nada", …) and answers false.
bool planillasHabilitadas(modelo::Aplicacion& app, std::string_view que);

// The bytes as the host's list of numbers 0 to 255 (for stand-ins that
// answer the host's JSON form).
boost::json::array bytesComoLista(std::string_view bytes);
// The other way: the host's list back to bytes; empty when an element is not
// a whole number 0 to 255 (the reader then refuses the file as not a workbook).
std::string bytesDeLista(const boost::json::array& lista);

// Saves `bytes` into the data folder's "Exportaciones" (handed to the host
// as they are); the full path, or empty text after logging the failure into
// `error`.
std::string guardarEnExportaciones(modelo::Aplicacion& app, std::string bytes, const std::string& nombre,
                                   std::string& error);

// The "saved, open the folder?" dialog: `titulo`, then `encabezado`, the path
// and "¿Abro la carpeta?", with "Abrir carpeta" and "Listo". When the folder
// cannot be opened the notice names the path instead.
void ofrecerAbrirCarpeta(modelo::Aplicacion& app, const std::string& titulo, std::string_view encabezado,
                         const std::string& ruta);

// "YYYY-MM-DD" of the UTC calendar date of a moment.
std::string fechaUTC(std::int64_t ms);

}  // namespace cofrelia::intercambio
