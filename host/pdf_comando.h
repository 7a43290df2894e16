#pragma once
// The host command that lets the user pick a bank statement in PDF and
// answers its text: {"nombre": file name, "texto": extracted text}, null
// when the dialog is cancelled, or a failure text for the user.
#include "host/plataforma.h"
#include "host/resultado.h"

namespace cofrelia::host {

Resultado elegirYExtraerPdf(Plataforma& plataforma);

}  // namespace cofrelia::host
