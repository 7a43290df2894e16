/*
 * Backs tests with real directories under the system's temporary folder, while pickers and openers
 * touch only public members. Each picker logs its request before it takes the next queued choice,
 * and the three openers return the same error string, so setting it once makes them all fail.
 */
#include "plataforma_guion.h"

#include <random>
#include <system_error>

namespace cofrelia::pruebas {

namespace fs = std::filesystem;

DirTemporal::DirTemporal() {
  std::random_device rd;
  std::mt19937_64 gen(rd());
  // create_directory returns false for a name that already exists, so a collision draws another
  // number and two tests do not end up sharing a directory.
  for (;;) {
    ruta_ = fs::temp_directory_path() / ("cofrelia-prueba-" + std::to_string(gen() % 1000000000000ULL));
    std::error_code ec;
    if (fs::create_directory(ruta_, ec)) break;
  }
}

DirTemporal::~DirTemporal() {
  // The error_code overload keeps a filesystem error from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(ruta_, ec);
}

PlataformaGuion::PlataformaGuion(const fs::path& raiz) {
  documentos.ruta = raiz / "Documentos";
  configuracion.ruta = raiz / "config";
  fs::create_directories(*documentos.ruta);
  fs::create_directories(*configuracion.ruta);
}

static host::Eleccion siguiente(std::deque<host::Eleccion>& cola) {
  if (cola.empty()) return host::Eleccion::cancelar();
  auto e = cola.front();
  cola.pop_front();
  return e;
}

host::Eleccion PlataformaGuion::elegirArchivo(const std::string& filtro, const std::string& extension) {
  dialogos.push_back({"archivo", filtro, extension});
  return siguiente(elecciones);
}

host::Eleccion PlataformaGuion::elegirCarpeta() {
  dialogos.push_back({"carpeta", "", ""});
  return siguiente(elecciones);
}

std::string PlataformaGuion::abrirUrl(const std::string& url) {
  abiertos.push_back(url);
  return errorOpener;
}

std::string PlataformaGuion::mostrarEnCarpeta(const fs::path& ruta) {
  abiertos.push_back("mostrar:" + ruta.string());
  return errorOpener;
}

std::string PlataformaGuion::abrirRuta(const fs::path& ruta) {
  abiertos.push_back("abrir:" + ruta.string());
  return errorOpener;
}

}  // namespace cofrelia::pruebas
