#pragma once
// Child mode of our own executable: runs one PDF reader on one file, in a
// process of its own with at most 1 GB of memory, so that a reader that
// crashes, hangs or swells can never take the application down. The parent side is in host/pdf_proceso.h.
//
//   <programa> --lector-pdf rapido|robusto <ruta> [<carpeta de recursos>]
//
// The outcome goes to standard output in a small framed format
// (host/pdf_marco.h). Test hook, honoured only here: the environment variable
// COFRELIA_PDF_PRUEBA makes the fast reader misbehave on purpose:
//   "segv"   raises SIGSEGV (a crash),
//   "colgar" sleeps until it is killed (a hang),
//   "blanco" answers white space only,
//   "fallar" answers a failure,
//   "memoria" asks for more memory than a reader child may have,
// and COFRELIA_PDF_PRUEBA_ROBUSTO="colgar" makes the robust reader hang,
//   "memoria" asks it for too much memory,
//   "enorme" answers a text over the bound.
namespace cofrelia::host {

// -1 when argv is not a child-mode call (the program goes on as usual);
// otherwise runs the reader and answers the process exit code.
int modoHijoPdf(int argc, char** argv);

}  // namespace cofrelia::host
