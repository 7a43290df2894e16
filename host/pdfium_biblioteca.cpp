/*
 * Finds the PDFium shared library among a short list of absolute paths, loads it and fills a table
 * of function pointers. Loading walks the list and passes over a file that is absent, does not
 * load or lacks a required function. The resulting object owns the handle, so the pointers in its
 * table are valid only while it lives. Initialising PDFium and shutting it down are left to the
 * caller, who must do both within that lifetime.
 */
#include "host/pdfium_biblioteca.h"

#include <algorithm>
#include <dlfcn.h>
#include <utility>

namespace cofrelia::host {

namespace fs = std::filesystem;

std::vector<fs::path> candidatosPdfium(const fs::path& carpetaRecursos, const fs::path& carpetaEjecutable) {
  std::vector<fs::path> candidatos;
  // Installed, the library lives in the package's own folder under lib/
  // (bin/cofrelia → lib/cofrelia/libpdfium.so).
  const fs::path instalada = carpetaEjecutable.empty() ? fs::path() : carpetaEjecutable.parent_path() / "lib" / "cofrelia";
  // With an empty executable folder, the entries built from it stay relative or empty and drop out
  // at the test below.
  for (const fs::path& carpeta : {carpetaRecursos / "resources", carpetaRecursos,
                                  carpetaEjecutable / "resources", carpetaEjecutable, instalada}) {
    // Only absolute paths: dlopen would search the system for a bare name
    // and a relative one depends on the current directory.
    if (!carpeta.is_absolute()) continue;
    // Normalised so that two spellings of one folder compare equal. When both folders are
    // /opt/app, the five entries shrink to three.
    fs::path archivo = (carpeta / kArchivoPdfium).lexically_normal();
    if (std::find(candidatos.begin(), candidatos.end(), archivo) == candidatos.end())
      candidatos.push_back(std::move(archivo));
  }
  return candidatos;
}

namespace {

template <typename F>
bool resolver(void* manija, const char* nombre, F& destino) {
  destino = reinterpret_cast<F>(dlsym(manija, nombre));
  return destino != nullptr;
}

bool resolverTodas(void* m, FuncionesPdfium& f) {
  return resolver(m, "FPDF_InitLibrary", f.initLibrary) &&
         resolver(m, "FPDF_DestroyLibrary", f.destroyLibrary) &&
         resolver(m, "FPDF_LoadDocument", f.loadDocument) &&
         resolver(m, "FPDF_GetLastError", f.getLastError) &&
         resolver(m, "FPDF_GetPageCount", f.getPageCount) &&
         resolver(m, "FPDF_LoadPage", f.loadPage) &&
         resolver(m, "FPDF_ClosePage", f.closePage) &&
         resolver(m, "FPDF_CloseDocument", f.closeDocument) &&
         resolver(m, "FPDFText_LoadPage", f.textLoadPage) &&
         resolver(m, "FPDFText_ClosePage", f.textClosePage) &&
         resolver(m, "FPDFText_CountChars", f.textCountChars) &&
         resolver(m, "FPDFText_GetText", f.textGetText);
}

// Optional: without them the reader gives no columns.
void resolverPosiciones(void* m, FuncionesPdfium& f) {
  // Both or neither: a character is of use only with its box, so a lone pointer is cleared.
  if (!resolver(m, "FPDFText_GetUnicode", f.textGetUnicode) ||
      !resolver(m, "FPDFText_GetLooseCharBox", f.textGetLooseCharBox)) {
    f.textGetUnicode = nullptr;
    f.textGetLooseCharBox = nullptr;
  }
}

}  // namespace

std::optional<BibliotecaPdfium> BibliotecaPdfium::cargar(const std::vector<fs::path>& candidatos) {
  for (const fs::path& archivo : candidatos) {
    if (!archivo.is_absolute()) continue;
    std::error_code ec;
    if (!fs::is_regular_file(archivo, ec)) continue;
    // RTLD_NOW makes a missing dependency symbol fail here, where the next candidate can still be
    // tried, and not in the middle of a reading. RTLD_LOCAL keeps PDFium's symbols from serving
    // libraries loaded later.
    void* manija = dlopen(archivo.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!manija) continue;
    FuncionesPdfium funciones{};
    if (resolverTodas(manija, funciones)) {
      resolverPosiciones(manija, funciones);
      return BibliotecaPdfium(manija, funciones, archivo);
    }
    dlclose(manija);
  }
  return std::nullopt;
}

// Leaves the source with a null handle, so its destructor does not close the library this object
// now uses.
BibliotecaPdfium::BibliotecaPdfium(BibliotecaPdfium&& otra) noexcept
    : manija_(std::exchange(otra.manija_, nullptr)), funciones_(otra.funciones_), ruta_(std::move(otra.ruta_)) {}

BibliotecaPdfium::~BibliotecaPdfium() {
  if (manija_) dlclose(manija_);
}

}  // namespace cofrelia::host
