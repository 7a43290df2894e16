#include "shells/servir/conexiones.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace cofrelia::servir {

namespace {

using Reloj = std::chrono::steady_clock;

// When the connection the current thread serves was accepted.
thread_local std::optional<Reloj::time_point> aceptada;

int milisegundos(time_t seg, time_t useg) { return static_cast<int>(seg * 1000 + useg / 1000); }

// True when the socket has something to read (or was closed) within `ms`.
bool esperarLectura(int sock, int ms) {
  pollfd p{sock, POLLIN, 0};
  for (;;) {
    const int r = ::poll(&p, 1, std::max(ms, 0));
    if (r < 0 && errno == EINTR) continue;
    return r > 0;
  }
}

std::string direccion(const sockaddr_storage& a, int& puerto) {
  char texto[INET6_ADDRSTRLEN] = "";
  if (a.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(a);
    ::inet_ntop(AF_INET, &v4.sin_addr, texto, sizeof texto);
    puerto = ntohs(v4.sin_port);
  } else if (a.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(a);
    ::inet_ntop(AF_INET6, &v6.sin6_addr, texto, sizeof texto);
    puerto = ntohs(v6.sin6_port);
  }
  return texto;
}

// One connection's bytes with the server's time limits, read through a
// buffer (the library reads a request's head a byte at a time).
class Flujo final : public httplib::Stream {
 public:
  Flujo(int sock, int msLectura, int msEscritura) : sock_(sock), msLectura_(msLectura), msEscritura_(msEscritura) {}

  bool is_readable() const override { return pendiente() || esperarLectura(sock_, msLectura_); }
  // Bytes already received and not yet read (a pipelined request).
  bool pendiente() const { return pos_ < len_; }

  bool is_writable() const override {
    pollfd p{sock_, POLLOUT, 0};
    if (::poll(&p, 1, msEscritura_) <= 0 || !(p.revents & POLLOUT)) return false;
    // A peer that closed its side answers a read of nothing at once.
    if (pos_ >= len_ && esperarLectura(sock_, 0)) {
      char c;
      if (::recv(sock_, &c, 1, MSG_PEEK | MSG_DONTWAIT) == 0) return false;
    }
    return true;
  }

  ssize_t read(char* ptr, size_t size) override {
    if (pos_ < len_) {
      const std::size_t n = std::min(size, len_ - pos_);
      std::memcpy(ptr, buf_ + pos_, n);
      pos_ += n;
      return static_cast<ssize_t>(n);
    }
    if (!is_readable()) return -1;
    pos_ = len_ = 0;
    if (size >= sizeof buf_) return recibir(ptr, size);
    const ssize_t n = recibir(buf_, sizeof buf_);
    if (n <= 0) return n;
    len_ = static_cast<std::size_t>(n);
    const std::size_t m = std::min(size, len_);
    std::memcpy(ptr, buf_, m);
    pos_ = m;
    return static_cast<ssize_t>(m);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    for (;;) {
      const ssize_t n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      return n;
    }
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage a{};
    socklen_t l = sizeof a;
    if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&a), &l) == 0) ip = direccion(a, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage a{};
    socklen_t l = sizeof a;
    if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&a), &l) == 0) ip = direccion(a, port);
  }
  socket_t socket() const override { return sock_; }

 private:
  ssize_t recibir(char* p, std::size_t n) {
    for (;;) {
      const ssize_t r = ::recv(sock_, p, n, 0);
      if (r < 0 && errno == EINTR) continue;
      return r;
    }
  }

  int sock_;
  int msLectura_;
  int msEscritura_;
  char buf_[4096];
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
};

}  // namespace

void ColaConexiones::enqueue(std::function<void()> fn) {
  pool_.enqueue([t = Reloj::now(), fn = std::move(fn)] {
    aceptada = t;
    fn();
    aceptada.reset();
  });
}

bool ServidorHttp::ampliarColaDeEspera() { return ::listen(svr_sock_, SOMAXCONN) == 0; }

bool ServidorHttp::process_and_close_socket(socket_t sock) {
  const auto espera = [](Reloj::time_point desde) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(desde + kEsperaPedido - Reloj::now()).count());
  };
  Flujo flujo(sock, milisegundos(read_timeout_sec_, read_timeout_usec_),
              milisegundos(write_timeout_sec_, write_timeout_usec_));
  bool ok = false;
  // A connection queued for a thread longer than the wait is closed at
  // once, unless its request has arrived meanwhile.
  bool hayPedido = esperarLectura(sock, espera(aceptada.value_or(Reloj::now())));
  for (std::size_t quedan = keep_alive_max_count_; hayPedido && quedan > 0 && svr_sock_ != INVALID_SOCKET; --quedan) {
    bool cerrada = false;
    ok = process_request(flujo, quedan == 1, cerrada, nullptr);
    if (!ok || cerrada) break;
    // The next request: already read with the previous one, or within the wait.
    hayPedido = flujo.pendiente() || esperarLectura(sock, espera(Reloj::now()));
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return ok;
}

}  // namespace cofrelia::servir
