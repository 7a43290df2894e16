#pragma once
// The robust PDF reader's library, loaded at run time from the
// application's own folders only: never from the current directory nor the
// system's library search path, so a library planted there cannot load.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cofrelia::host {

// The file name of the library on this system.
inline constexpr const char* kArchivoPdfium = "libpdfium.so";

// The C functions we use, declared by us (opaque handles, UTF-16LE text).
struct FuncionesPdfium {
  using Documento = void*;
  using Pagina = void*;
  using PaginaTexto = void*;

  void (*initLibrary)();
  void (*destroyLibrary)();
  Documento (*loadDocument)(const char* ruta, const char* clave);
  unsigned long (*getLastError)();
  int (*getPageCount)(Documento);
  Pagina (*loadPage)(Documento, int indice);
  void (*closePage)(Pagina);
  void (*closeDocument)(Documento);
  PaginaTexto (*textLoadPage)(Pagina);
  void (*textClosePage)(PaginaTexto);
  int (*textCountChars)(PaginaTexto);
  int (*textGetText)(PaginaTexto, int inicio, int cuantos, unsigned short* destino);
  // For the characters' positions; null when the library lacks them.
  unsigned int (*textGetUnicode)(PaginaTexto, int indice) = nullptr;
  // The character's loose box (its font's full height and advance width),
  // as PDFium's FS_RECTF: left, top, right, bottom.
  struct Rect {
    float izquierda, arriba, derecha, abajo;
  };
  int (*textGetLooseCharBox)(PaginaTexto, int indice, Rect* caja) = nullptr;
};

// The files tried in order: the resource folder + "resources", the resource
// folder, the executable's folder + "resources", the executable's folder, and
// the installed package's folder (the executable's parent + "lib/cofrelia");
// each with kArchivoPdfium, repeated files left out.
std::vector<std::filesystem::path> candidatosPdfium(const std::filesystem::path& carpetaRecursos,
                                                     const std::filesystem::path& carpetaEjecutable);

// The library loaded from the first candidate that loads and provides every
// function; released when the object goes away.
class BibliotecaPdfium {
 public:
  static std::optional<BibliotecaPdfium> cargar(const std::vector<std::filesystem::path>& candidatos);
  BibliotecaPdfium(BibliotecaPdfium&& otra) noexcept;
  BibliotecaPdfium& operator=(BibliotecaPdfium&&) = delete;
  BibliotecaPdfium(const BibliotecaPdfium&) = delete;
  ~BibliotecaPdfium();

  const FuncionesPdfium& f() const { return funciones_; }
  const std::filesystem::path& ruta() const { return ruta_; }

 private:
  BibliotecaPdfium(void* manija, FuncionesPdfium funciones, std::filesystem::path ruta)
      : manija_(manija), funciones_(funciones), ruta_(std::move(ruta)) {}
  void* manija_ = nullptr;
  FuncionesPdfium funciones_{};
  std::filesystem::path ruta_;
};

}  // namespace cofrelia::host
