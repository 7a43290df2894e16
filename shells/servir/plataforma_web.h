#pragma once
// Plataforma of loopback mode. There are no native dialogs: a file choice is
// an "archivo" event the page answers by uploading the chosen file (written
// to a private temporary file), a folder choice is a "carpeta" event answered
// from an in-page folder browser. Known folders follow the XDG settings.
#include <boost/json.hpp>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "host/plataforma.h"

namespace cofrelia::ui {
class PuenteNucleo;
}

namespace cofrelia::servir {

class PlataformaWeb final : public host::Plataforma {
 public:
  // Largest upload accepted (statements, workbooks, backups).
  static constexpr std::size_t kMaxSubida = 64u << 20;

  // Removes the upload folders that killed runs left behind.
  PlataformaWeb();
  ~PlataformaWeb() override;
  void fijarPuente(ui::PuenteNucleo& puente) { puente_ = &puente; }

  host::CarpetaConocida carpetaDocumentos() override;
  host::CarpetaConocida carpetaConfiguracion() override;
  host::Eleccion elegirArchivo(const std::string& filtro, const std::string& extension) override;
  host::Eleccion elegirCarpeta() override;
  std::string abrirUrl(const std::string& url) override;
  std::string mostrarEnCarpeta(const std::filesystem::path& ruta) override;
  std::string abrirRuta(const std::filesystem::path& ruta) override;

  // The page uploaded the file for the pending "archivo" question `id`.
  // Empty on success, else the refusal text.
  std::string recibirArchivo(std::int64_t id, const std::string& nombre, const std::string& bytes);

  // The in-page folder browser: {ruta, padre, carpetas:[names]} for an
  // absolute path (empty: the documents folder). Throws with a Spanish text.
  boost::json::object listarCarpetas(const std::string& ruta);
  // Creates the subfolder `nombre` (one plain name) inside the absolute path
  // `ruta` and answers its listing. Throws with a Spanish text.
  boost::json::object crearCarpeta(const std::string& ruta, const std::string& nombre);

 private:
  std::filesystem::path carpetaPrivada();

  ui::PuenteNucleo* puente_ = nullptr;
  std::mutex m_;
  std::filesystem::path temporal_;  // 0700 folder for uploads, removed at exit (or at the next start)
  int bloqueoSubidas_ = -1;          // lock held on it while this program runs
  std::vector<std::filesystem::path> subidos_;
};

// The name the user saw, reduced to a safe file name (no folders, no control
// characters, valid UTF-8, at most 200 bytes).
std::string nombreSeguro(const std::string& nombre);

}  // namespace cofrelia::servir
