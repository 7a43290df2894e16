#pragma once
// Plataforma of the desktop window: Qt's file and folder dialogs, the
// system's opener, XDG known folders. Called from the application thread;
// everything that touches widgets runs on the GUI thread.
#include <QPointer>
#include <QWidget>
#include <atomic>

#include "host/plataforma.h"

namespace cofrelia::desktop {

class PlataformaQt final : public host::Plataforma {
 public:
  void fijarVentana(QWidget* v) { ventana_ = v; }
  // The event loop has ended: dialogs answer cancelled instead of waiting
  // for a GUI thread that no longer listens.
  void cerrar() { cerrando_ = true; }

  host::CarpetaConocida carpetaDocumentos() override;
  host::CarpetaConocida carpetaConfiguracion() override;
  host::Eleccion elegirArchivo(const std::string& filtro, const std::string& extension) override;
  host::Eleccion elegirCarpeta() override;
  std::string abrirUrl(const std::string& url) override;
  std::string mostrarEnCarpeta(const std::filesystem::path& ruta) override;
  std::string abrirRuta(const std::filesystem::path& ruta) override;

 private:
  template <typename F>
  auto enHiloGrafico(F f) -> decltype(f());

  QPointer<QWidget> ventana_;
  std::atomic<bool> cerrando_{false};
};

}  // namespace cofrelia::desktop
