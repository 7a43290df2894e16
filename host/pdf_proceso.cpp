/*
 * Starts a program with its standard output on a pipe, reads that pipe until it closes and turns
 * the wait status into a FinHijo. One absolute deadline, computed once at entry, covers both the
 * reading and the wait for exit that follows. Each path on which the child started ends with a
 * waitpid on it, directly or through matar, so a finished child does not stay behind as a zombie.
 * Output already read is dropped when the child is killed.
 */
#include "host/pdf_proceso.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace cofrelia::host {

namespace {

using Reloj = std::chrono::steady_clock;

// Closes a descriptor when it goes out of scope.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Returns the child's pid, or -1 with the errno value in `error`. `entornoExtra` is taken by value
// because the environment array needs writable char pointers.
pid_t lanzar(const std::filesystem::path& programa, const std::vector<std::string>& argumentos,
             std::vector<std::string> entornoExtra, int escritura, int& error) {
  std::vector<std::string> textos{programa.string()};
  textos.insert(textos.end(), argumentos.begin(), argumentos.end());
  std::vector<char*> argv;
  // argv only points into `textos`, so that vector must not grow or change from here until the
  // spawn returns.
  for (auto& t : textos) argv.push_back(t.data());
  argv.push_back(nullptr);
  std::vector<char*> entorno;
  for (char** e = environ; *e; ++e) entorno.push_back(*e);
  for (auto& e : entornoExtra) entorno.push_back(e.data());
  entorno.push_back(nullptr);

  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_addopen(&acciones, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The pipe was opened with O_CLOEXEC; the duplicate on standard output loses that flag, so it
  // alone survives the exec.
  posix_spawn_file_actions_adddup2(&acciones, escritura, STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&acciones, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  // The child starts with default signal handling and nothing blocked,
  // whatever the application set up for itself.
  posix_spawnattr_t atributos;
  posix_spawnattr_init(&atributos);
  sigset_t todas, ninguna;
  sigfillset(&todas);
  sigemptyset(&ninguna);
  posix_spawnattr_setsigdefault(&atributos, &todas);
  posix_spawnattr_setsigmask(&atributos, &ninguna);
  posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  pid_t pid = -1;
  // posix_spawn returns its error number instead of setting errno, and takes the path as given,
  // without a PATH search.
  error = posix_spawn(&pid, programa.c_str(), &acciones, &atributos, argv.data(), entorno.data());
  posix_spawn_file_actions_destroy(&acciones);
  posix_spawnattr_destroy(&atributos);
  return error == 0 ? pid : -1;
}

// With WNOHANG, -1 means the child has not ended yet; it cannot be confused with a real wait
// status, which is not negative. A wait interrupted by a signal is repeated.
int esperar(pid_t pid, int opciones) {
  int estado = 0;
  for (;;) {
    const pid_t r = ::waitpid(pid, &estado, opciones);
    if (r == pid) return estado;
    if (r == 0) return -1;  // still running (WNOHANG)
    if (errno != EINTR) return 0;
  }
}

void matar(pid_t pid) {
  ::kill(pid, SIGKILL);
  esperar(pid, 0);
}

FinHijo terminado(int estado, std::string salida) {
  if (WIFSIGNALED(estado)) return {FinHijo::Como::senal, WTERMSIG(estado), std::move(salida)};
  return {FinHijo::Como::salida, WIFEXITED(estado) ? WEXITSTATUS(estado) : 0, std::move(salida)};
}

// Timeout for poll: -1 waits without end when there is no deadline. Rounding up keeps a remaining
// 0.4 ms from becoming 0, which would make the loop spin. Longer waits are cut to one minute, so
// the value fits an int and the caller simply loops again.
int msHasta(std::optional<Reloj::time_point> limite) {
  if (!limite) return -1;
  const auto resta = std::chrono::ceil<std::chrono::milliseconds>(*limite - Reloj::now()).count();
  return resta < 0 ? 0 : static_cast<int>(std::min<long long>(resta, 60'000));
}

}  // namespace

FinHijo ejecutarHijo(const std::filesystem::path& programa, const std::vector<std::string>& argumentos,
                     std::optional<std::chrono::milliseconds> plazo, std::size_t maxSalida,
                     const std::vector<std::string>& entornoExtra) {
  std::optional<Reloj::time_point> limite;
  if (plazo) limite = Reloj::now() + *plazo;

  int tubo[2];
  if (::pipe2(tubo, O_CLOEXEC) != 0) return {FinHijo::Como::sinArrancar, errno, {}};
  Descriptor lectura{tubo[0]};
  int error = 0;
  // The parent's write end closes when this lambda returns. If it stayed open, read would never
  // report the end of the output, even after the child had exited.
  const pid_t pid = [&] {
    Descriptor escritura{tubo[1]};
    return lanzar(programa, argumentos, entornoExtra, escritura.fd, error);
  }();
  if (pid < 0) return {FinHijo::Como::sinArrancar, error, {}};

  std::string salida;
  char bloque[65536];
  for (;;) {
    // Checked on every turn, so a child that keeps writing cannot put off its deadline.
    if (limite && Reloj::now() >= *limite) {
      matar(pid);
      return {FinHijo::Como::plazo, 0, {}};
    }
    pollfd pf{lectura.fd, POLLIN, 0};
    const int listo = ::poll(&pf, 1, msHasta(limite));
    if (listo < 0 && errno != EINTR) break;
    // A timeout or an interrupting signal only leads back to the deadline check.
    if (listo <= 0) continue;
    const ssize_t n = ::read(lectura.fd, bloque, sizeof bloque);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      break;
    }
    if (n == 0) break;  // the child closed its output
    salida.append(bloque, static_cast<std::size_t>(n));
    // Exactly `maxSalida` bytes are still accepted; one more ends the child.
    if (salida.size() > maxSalida) {
      matar(pid);
      return {FinHijo::Como::excedido, 0, {}};
    }
  }

  // The output is closed; the child still has until the deadline to end.
  if (!limite) return terminado(esperar(pid, 0), std::move(salida));
  for (;;) {
    const int estado = esperar(pid, WNOHANG);
    if (estado != -1) return terminado(estado, std::move(salida));
    if (Reloj::now() >= *limite) {
      matar(pid);
      return {FinHijo::Como::plazo, 0, {}};
    }
    // waitpid has no timeout, so the exit is polled in short sleeps.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace cofrelia::host
