#pragma once
// Dialogos for tests: answers from a queue and records every text asked or shown.
#include <deque>
#include <string>
#include <vector>

#include "app/model/dialogos.h"

namespace cofrelia::pruebas {

struct Pregunta {
  std::string tipo;     // "confirmar", "pedir", "elegir"
  std::string titulo;   // resolved title
  std::string ok;       // resolved OK label
  std::string cancel;   // resolved cancel label ("" when soloOk)
  std::string texto;    // the message as plain text
  bool peligro = false;
  bool soloOk = false;
  std::string valor;    // prefilled value of a prompt
  std::vector<std::string> opciones;  // values of a choosing dialog
};

class DialogosGuion : public modelo::Dialogos {
 public:
  // Queue answers: true/false for confirmations, text or nullopt for prompts
  // and choices. An unqueued confirmation answers `porDefecto` (soloOk ones
  // are answered without using the queue).
  void responder(bool si) { confirmaciones_.push_back(si); }
  void responderTexto(std::optional<std::string> t) { textos_.push_back(std::move(t)); }
  bool porDefecto = false;

  bool confirmar(const modelo::TextoRico& m, const modelo::OpcionesConfirmar& op) override {
    preguntas.push_back({"confirmar", op.tituloFinal(), op.okFinal(), op.soloOk ? "" : op.cancelFinal(), m.plano(),
                         op.peligro, op.soloOk, {}, {}});
    if (op.soloOk) return true;
    if (confirmaciones_.empty()) return porDefecto;
    bool r = confirmaciones_.front();
    confirmaciones_.pop_front();
    return r;
  }
  std::optional<std::string> pedir(const modelo::TextoRico& m, const modelo::OpcionesPedir& op) override {
    preguntas.push_back({"pedir", op.tituloFinal(), op.okFinal(), "Cancelar", m.plano(), false, false, op.valor, {}});
    return sacarTexto();
  }
  std::optional<std::string> elegir(const modelo::TextoRico& m, const std::vector<modelo::Opcion>& ops,
                                    const modelo::OpcionesConfirmar& op) override {
    Pregunta p{"elegir", op.tituloFinal(), op.okFinal(), op.cancelFinal(), m.plano(), op.peligro, false, {}, {}};
    for (const auto& o : ops) p.opciones.push_back(o.valor);
    preguntas.push_back(p);
    return sacarTexto();
  }
  void aviso(const std::string& texto) override { avisos.push_back(texto); }
  void irA(const std::string& vista) override { navegacion.push_back(vista); }
  void recargar(int demoraMs) override { recargas.push_back(demoraMs); }
  void evento(const std::string& nombre, boost::json::value) override { eventos.push_back(nombre); }

  std::vector<Pregunta> preguntas;
  std::vector<std::string> avisos, navegacion, eventos;
  std::vector<int> recargas;

 private:
  std::optional<std::string> sacarTexto() {
    if (textos_.empty()) return std::nullopt;
    auto r = textos_.front();
    textos_.pop_front();
    return r;
  }
  std::deque<bool> confirmaciones_;
  std::deque<std::optional<std::string>> textos_;
};

}  // namespace cofrelia::pruebas
