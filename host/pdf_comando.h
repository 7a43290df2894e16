#pragma once
// The host command that lets the user pick a bank statement in PDF and
// answers its text: {"nombre": file name, "texto": extracted text}, null
// when the dialog is cancelled, or a failure text for the user.
//
// The fast reader runs first in a child process with a deadline; the robust
// reader runs, also in a child process, when the fast one fails, crashes,
// runs out of time or finds only white space.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/plataforma.h"
#include "host/resultado.h"

namespace cofrelia::host {

// The three messages the user can get when neither reader gave text.
extern const char* const kMensajePdfProtegido;
extern const char* const kMensajePdfEscaneado;
std::string mensajePdfIlegible(const std::string& motivo);

struct OpcionesPdf {
  // The program run as the readers' child: our own executable by default.
  std::filesystem::path programa = "/proc/self/exe";
  std::chrono::milliseconds plazoRapido{20'000};
  // The robust reader gets a generous deadline too: a file that hangs it
  // must not leave the user waiting forever.
  std::chrono::milliseconds plazoRobusto{120'000};
  // Where the robust reader's library is looked for first (the child's own
  // folder when not set).
  std::optional<std::filesystem::path> carpetaRecursos;
  // When set, receives the name of every reader started ("rapido",
  // "robusto"), in order.
  std::vector<std::string>* lectores = nullptr;
};

Resultado elegirYExtraerPdf(Plataforma& plataforma);
Resultado elegirYExtraerPdf(Plataforma& plataforma, const OpcionesPdf& opciones);

}  // namespace cofrelia::host
