#pragma once
// The loopback server's connections. The library gives every accepted
// connection a thread of its pool, which then waits for the request as long
// as for the next one of a kept-alive connection: a flood of connections
// that never send anything held every thread, and every real call waited
// its turn behind them (1,200 of them delayed each call by 16 s). Here a
// connection must begin each request within 500 ms (for the first one,
// counted from its acceptance, the wait for a thread included) or it is
// closed; the page sends each request at once.
#include <httplib.h>

#include <chrono>
#include <cstddef>

namespace cofrelia::servir {

inline constexpr std::chrono::milliseconds kEsperaPedido{500};

// The pool of server threads, remembering when each connection was accepted.
class ColaConexiones final : public httplib::TaskQueue {
 public:
  explicit ColaConexiones(std::size_t hilos) : pool_(hilos) {}
  void enqueue(std::function<void()> fn) override;
  void shutdown() override { pool_.shutdown(); }

 private:
  httplib::ThreadPool pool_;
};

// The server, with its own loop over a connection's requests.
class ServidorHttp final : public httplib::Server {
 public:
  // After binding: a longer queue of connections waiting to be accepted than
  // the library's 5, so a burst (the page's first requests, a flood) is not
  // left to the client's one-second retries.
  bool ampliarColaDeEspera();

 private:
  bool process_and_close_socket(socket_t sock) override;
};

}  // namespace cofrelia::servir
