#pragma once
// The real Dialogos: every question becomes a "dialogo" event for the page and
// the application thread waits for `responder`; notices, navigation and
// reloads are plain events.
#include "app/ui/puerto.h"

namespace cofrelia::ui {

class PuenteNucleo;

class DialogosPuente final : public Dialogos {
 public:
  explicit DialogosPuente(PuenteNucleo& puente) : puente_(puente) {}

  bool confirmar(const TextoRico& mensaje, const OpcionesConfirmar& op) override;
  std::optional<std::string> pedir(const TextoRico& mensaje, const OpcionesPedir& op) override;
  std::optional<std::string> elegir(const TextoRico& mensaje, const std::vector<Opcion>& opciones,
                                    const OpcionesConfirmar& op) override;
  void aviso(const std::string& texto) override;
  void irA(const std::string& vista) override;
  void recargar(int demoraMs) override;
  void evento(const std::string& nombre, boost::json::value datos) override;

 private:
  PuenteNucleo& puente_;
};

}  // namespace cofrelia::ui
