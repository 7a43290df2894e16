#pragma once
// The dialogs every operation reaches through the application object: the
// shell's own, passed through unchanged, with a count of the notices and
// reloads asked so far and the last notice's text. The undo journal names a
// change after its success notice and forgets everything when an operation
// reloads the application.
#include <cstdint>
#include <string>

#include "app/model/dialogos.h"

namespace cofrelia::modelo {

class DialogosConEco : public Dialogos {
 public:
  explicit DialogosConEco(Dialogos& destino) : destino_(destino) {}

  bool confirmar(const TextoRico& mensaje, const OpcionesConfirmar& op) override {
    return destino_.confirmar(mensaje, op);
  }
  std::optional<std::string> pedir(const TextoRico& mensaje, const OpcionesPedir& op) override {
    return destino_.pedir(mensaje, op);
  }
  std::optional<std::string> elegir(const TextoRico& mensaje, const std::vector<Opcion>& opciones,
                                    const OpcionesConfirmar& op) override {
    return destino_.elegir(mensaje, opciones, op);
  }
  void aviso(const std::string& texto) override {
    ++avisos_;
    ultimoAviso_ = texto;
    destino_.aviso(texto);
  }
  void irA(const std::string& vista) override { destino_.irA(vista); }
  void recargar(int demoraMs) override {
    ++recargas_;
    destino_.recargar(demoraMs);
  }
  void evento(const std::string& nombre, boost::json::value datos) override {
    destino_.evento(nombre, std::move(datos));
  }

  std::uint64_t avisos() const { return avisos_; }
  std::uint64_t recargas() const { return recargas_; }
  const std::string& ultimoAviso() const { return ultimoAviso_; }

 private:
  Dialogos& destino_;
  std::uint64_t avisos_ = 0;
  std::uint64_t recargas_ = 0;
  std::string ultimoAviso_;
};

}  // namespace cofrelia::modelo
