#pragma once
// The application layer's start-up: load the document, ask for the data
// folder, and tell the shell what opens next.
#include <boost/json.hpp>
#include <optional>
#include <string>

namespace cofrelia::modelo {

namespace json = boost::json;
class Aplicacion;

struct EstadoArranque {
  // The data folder is missing or the configuration was damaged: nothing was
  // loaded, and the start shows this message with "Reintentar" and "Elegir
  // otra carpeta" instead of any view. Empty when the load happened.
  std::string problemaCarpeta;
  std::string mesActivo;
  std::string textSize;
  // The first-run guide opens now (it was never finished or skipped).
  bool abrirGuia = false;
  // The document comes from a failed or unparseable read; nothing is saved.
  bool errorLectura = false;
  bool textoIlegible = false;
  bool soloLectura = false;
  // Another copy of the program holds the data folder (read-only here too).
  bool enOtraCopia = false;
  // The data folder as the settings show it ("No se pudo obtener la ruta"
  // when the host could not tell it).
  std::string rutaCarpeta;
  bool rutaCarpetaOk = false;
  // When the last backup was written, if ever.
  std::optional<std::string> ultimoBackupAt;
  // Milliseconds after the load at which the shell asks for the fixed-items
  // checklist in automatic mode (it stays silent when nothing is pending);
  // nothing while the first-run guide is showing.
  std::optional<int> checklistTrasMs;
  // The one-time introduction to declared balances opens after this delay.
  std::optional<int> migracionMacroTrasMs;
};

EstadoArranque arrancar(Aplicacion& app);
json::object aJson(const EstadoArranque& e);

}  // namespace cofrelia::modelo
