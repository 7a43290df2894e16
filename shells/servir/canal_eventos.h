#pragma once
// Fan-out of the core's events to the pages listening over Server-Sent
// Events. Each listener has its own bounded queue; a listener that stops
// reading is dropped rather than holding memory.
#include <boost/json.hpp>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace cofrelia::servir {

class CanalEventos {
 public:
  // Streams open at once; a new one beyond this closes the oldest.
  static constexpr std::size_t kMaxOyentes = 4;

  struct Oyente {
    std::mutex m;
    std::condition_variable cv;
    std::deque<std::string> mensajes;  // ready-to-send SSE frames
    bool cerrado = false;
  };

  std::shared_ptr<Oyente> suscribir();
  // Answers how many listeners remain.
  std::size_t quitar(const std::shared_ptr<Oyente>& o);
  // Sends {tipo, datos} to every listener.
  void publicar(const std::string& tipo, const boost::json::value& datos);
  // Wakes and closes every listener (shutdown).
  void cerrarTodo();

  // Waits up to `espera` for messages; empty when none came.
  static std::string esperar(Oyente& o, std::chrono::milliseconds espera);

 private:
  std::mutex m_;
  std::vector<std::shared_ptr<Oyente>> oyentes_;
};

}  // namespace cofrelia::servir
