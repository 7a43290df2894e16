// The PDF readers' child mode alone, for the host tests.
#include "host/pdf_hijo.h"

int main(int argc, char** argv) {
  const int codigo = cofrelia::host::modoHijoPdf(argc, argv);
  return codigo < 0 ? 2 : codigo;
}
