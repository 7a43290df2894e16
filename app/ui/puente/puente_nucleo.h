#pragma once
// The one application thread. Both shells hand every page call to it; it runs
// them to their end in arrival order. Dialogs asked by an operation become
// events for the page and block this thread until the page answers through
// `responder`, which any thread may call (it never waits behind operations).
#include <boost/json.hpp>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "app/ui/puerto.h"
#include "host/resultado.h"

namespace cofrelia::ui {

// What the application thread serves: built on that thread and used only
// there (the real one owns the application object and the API table).
class Nucleo {
 public:
  virtual ~Nucleo() = default;
  virtual Resultado llamar(std::string_view op, const boost::json::object& args) = 0;
  // Work done once, right after the core is built and before any call is
  // taken, while the page is still loading (the data file read and parsed).
  virtual void prepararCarga() {}
  // Changes whenever the document changed; a call that moves it sends "cambio".
  virtual std::uint64_t revision() const = 0;
};

}  // namespace cofrelia::ui

namespace cofrelia::host {
class Plataforma;
}

namespace cofrelia::ui {

// How a shell builds the real core: with its own platform services and the
// bridge's dialogs. Called on the application thread.
using FabricaNucleo = std::function<std::unique_ptr<Nucleo>(host::Plataforma&, Dialogos&)>;

class PuenteNucleo {
 public:
  // Receives every event for the page, on the application thread.
  using Emisor = std::function<void(const std::string& tipo, const boost::json::value& datos)>;
  using Fabrica = std::function<std::unique_ptr<Nucleo>(Dialogos&)>;
  using Listo = std::function<void(Resultado)>;

  PuenteNucleo(Fabrica fabrica, Emisor emisor);
  ~PuenteNucleo();
  PuenteNucleo(const PuenteNucleo&) = delete;
  PuenteNucleo& operator=(const PuenteNucleo&) = delete;

  // Queues a call; `listo` gets the answer on the application thread.
  void llamar(std::string op, boost::json::object args, Listo listo);

  // Answers a pending question from any thread. False when `id` is not
  // pending (already answered, cancelled, or never asked). Questions marked
  // `soloInterno` accept only a cancellation from here.
  bool responder(std::int64_t id, boost::json::value valor, bool desdePagina = true);

  // A page is showing events: questions reach it. A new page also cancels
  // what an earlier one left pending.
  void conectar();
  // The page went away: every pending question answers cancelled and new
  // ones answer cancelled at once until a page connects.
  void desconectar();
  // Every pending question answers cancelled (a page reload, a closed tab).
  void cancelarPendientes();

  // For the application thread (dialogs, platform pickers): sends the event
  // `tipo` with `datos` plus {id}, waits for the answer; null when cancelled.
  // `soloInterno`: the page may only cancel it; the value comes from the
  // transport itself (an uploaded file written by the server).
  boost::json::value preguntar(const std::string& tipo, boost::json::object datos, bool soloInterno = false);
  // Sends an event without waiting (application thread).
  void emitir(const std::string& tipo, const boost::json::value& datos);

  // The type of a pending question, if `id` is pending.
  std::optional<std::string> tipoPendiente(std::int64_t id) const;

 private:
  struct Tarea {
    std::string op;
    boost::json::object args;
    Listo listo;
  };
  struct Pendiente {
    std::string tipo;
    bool soloInterno = false;
    bool listo = false;
    boost::json::value valor;
  };

  void bucle(Fabrica fabrica);
  void cancelarTodo(std::unique_lock<std::mutex>&);

  Emisor emisor_;
  std::unique_ptr<Dialogos> dialogos_;

  mutable std::mutex m_;
  std::condition_variable cvTareas_;
  std::condition_variable cvRespuestas_;
  std::deque<Tarea> cola_;
  std::map<std::int64_t, Pendiente> pendientes_;
  std::int64_t siguienteId_ = 0;
  bool pagina_ = false;
  bool parar_ = false;
  std::thread hilo_;
};

}  // namespace cofrelia::ui
