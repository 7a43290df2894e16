#pragma once
// Plan B's request half, as the user walks it: the importer's panels, the
// privacy notice before the template panel first opens, picking a PDF and
// masking it, and the texts the copy buttons put on the clipboard. The
// masked text lives only in memory and is cleared whenever the template
// panel shows.
#include <optional>
#include <string>
#include <string_view>

#include "app/import/anonimizador.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::importacion {

// What the importer view keeps between calls (never stored).
struct EstadoImportar {
  std::string panel = "lista";       // "lista", "plantilla" or "preview"
  std::optional<std::string> bancoPendiente;  // waiting for the privacy notice
  std::string bancoPanel;            // the bank named in the template panel
  // The PDF picked for masking, until it is masked.
  std::string pdfNombre;
  std::string pdfTexto;
  // The latest masked text and its counters; empty after the panel shows.
  std::string textoAnonimizado;
  ContadoresAnon contadores;
  bool hayResultado = false;
};

EstadoImportar& estadoImportar(const modelo::Aplicacion& app);

// Shows one panel; showing "plantilla" resets the anonymiser's state.
// Unknown names change nothing.
void goImpPanel(modelo::Aplicacion& app, std::string_view panel);

// Opens the template panel for a bank, through the privacy notice the first
// time ("Entiendo, seguir" stores the acceptance and opens it; "Cancelar"
// keeps the bank pending and changes nothing).
void abrirPanelPlantilla(modelo::Aplicacion& app, const std::string& nombreBanco);

// Step 1, first half: asks the host for a PDF and its text. True when a text
// is ready to mask (after the size question for texts over 500,000
// characters); false when the user cancelled or reading failed (alerted).
bool elegirPdfParaAnonimizar(modelo::Aplicacion& app);
// Step 1, second half: masks the picked text. True on success (notice and
// result kept); a failure alerts and keeps the previous result.
bool anonimizarPdfElegido(modelo::Aplicacion& app);
// The masking itself, replaceable in tests to make it fail.
using Anonimizador = ResultadoAnon (*)(std::string_view);
bool anonimizarPdfElegido(modelo::Aplicacion& app, Anonimizador anonimizar);

// The text a copy button puts on the clipboard: "todo" (instructions, a
// blank line, the heading and the masked text), "instrucciones" or
// "anonimizado". Nothing, after the notice "Primero anonimizá un PDF.", when
// the button needs a masked text that does not exist.
std::optional<std::string> textoACopiar(modelo::Aplicacion& app, std::string_view que);

// Characters (code points) of a UTF-8 text, and its size as the notices tell it.
std::size_t caracteresUtf8(std::string_view s);
long kbDeTexto(std::size_t caracteres);

inline constexpr std::size_t kLimitePdfGrande = 500'000;

}  // namespace cofrelia::importacion
