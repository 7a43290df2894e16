#pragma once
// How operations ask the user (and wait for the answer) and tell the front
// end things: notices, navigation, reloads. The application thread blocks in
// confirmar/alerta/pedir/elegir until the page answers; a page that goes away
// answers every pending dialog as cancelled.
#include <boost/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/model/texto_rico.h"

namespace cofrelia::modelo {

// Options of the shared confirmation dialog; empty texts take the defaults.
struct OpcionesConfirmar {
  std::string titulo;
  std::string ok;
  std::string cancel;
  bool peligro = false;
  bool soloOk = false;

  // The texts the dialog shows: "Aviso"/"Confirmar", "Entendido"/"Confirmar",
  // "Cancelar".
  std::string tituloFinal() const { return !titulo.empty() ? titulo : (soloOk ? "Aviso" : "Confirmar"); }
  std::string okFinal() const { return !ok.empty() ? ok : (soloOk ? "Entendido" : "Confirmar"); }
  std::string cancelFinal() const { return !cancel.empty() ? cancel : "Cancelar"; }
};

// Options of the prompt; empty texts take the defaults.
struct OpcionesPedir {
  std::string titulo;
  std::string valor;
  bool monto = false;  // numeric field formatted live as an amount
  std::string hint;
  std::string ok;

  std::string tituloFinal() const { return !titulo.empty() ? titulo : "Ingresá un valor"; }
  std::string okFinal() const { return !ok.empty() ? ok : "Guardar"; }
};

// One radio choice of a choosing dialog.
struct Opcion {
  std::string valor;
  TextoRico etiqueta;
};

class Dialogos {
 public:
  virtual ~Dialogos() = default;

  virtual bool confirmar(const TextoRico& mensaje, const OpcionesConfirmar& op) = 0;
  // A confirmation with only the acknowledgement button.
  void alerta(const TextoRico& mensaje, const std::string& titulo = {}) {
    OpcionesConfirmar op;
    op.titulo = titulo;
    op.soloOk = true;
    confirmar(mensaje, op);
  }
  // The typed text, or nothing when cancelled.
  virtual std::optional<std::string> pedir(const TextoRico& mensaje, const OpcionesPedir& op) = 0;
  // A confirmation with radio choices: the chosen value, or nothing.
  virtual std::optional<std::string> elegir(const TextoRico& mensaje, const std::vector<Opcion>& opciones,
                                            const OpcionesConfirmar& op) = 0;

  // A notice (one at a time, 2800 ms).
  virtual void aviso(const std::string& texto) = 0;
  // Navigation caused by an operation.
  virtual void irA(const std::string& vista) = 0;
  // Reload the whole page after the given delay (restarts the application layer).
  virtual void recargar(int demoraMs) = 0;
  // Any other event for the front end ("cambio", "abrir", …).
  virtual void evento(const std::string& nombre, boost::json::value datos) = 0;
};

}  // namespace cofrelia::modelo
