#pragma once
// Plataforma for tests: known folders inside a temporary directory, dialogs
// that answer what the test queued, an opener that records what it was asked.
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "host/plataforma.h"

namespace cofrelia::pruebas {

// A fresh temporary directory removed at the end of the test.
class DirTemporal {
 public:
  DirTemporal();
  ~DirTemporal();
  DirTemporal(const DirTemporal&) = delete;
  DirTemporal& operator=(const DirTemporal&) = delete;
  const std::filesystem::path& ruta() const { return ruta_; }

 private:
  std::filesystem::path ruta_;
};

class PlataformaGuion : public host::Plataforma {
 public:
  // Documents is raiz/Documentos, configuration is raiz/config.
  explicit PlataformaGuion(const std::filesystem::path& raiz);

  host::CarpetaConocida carpetaDocumentos() override { return documentos; }
  host::CarpetaConocida carpetaConfiguracion() override { return configuracion; }
  host::Eleccion elegirArchivo(const std::string& filtro, const std::string& extension) override;
  host::Eleccion elegirCarpeta() override;
  std::string abrirUrl(const std::string& url) override;
  std::string mostrarEnCarpeta(const std::filesystem::path& ruta) override;
  std::string abrirRuta(const std::filesystem::path& ruta) override;

  host::CarpetaConocida documentos, configuracion;
  std::deque<host::Eleccion> elecciones;  // answers of the next dialogs (empty: cancel)
  struct Dialogo { std::string tipo, filtro, extension; };
  std::vector<Dialogo> dialogos;          // what was shown
  std::vector<std::string> abiertos;      // urls and paths handed to the opener
  std::string errorOpener;                // when not empty the opener fails with it
};

}  // namespace cofrelia::pruebas
