#include "host/pdf_hijo.h"

namespace cofrelia::host {

int modoHijoPdf(int, char**) { return -1; }

}  // namespace cofrelia::host
