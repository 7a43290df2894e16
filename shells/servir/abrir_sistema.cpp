/*
 * Starts xdg-open as a child process and turns its outcome into an empty string or an error text.
 * It polls briefly to catch a quick failure, then leaves a slow child to a background thread.
 */
#include "shells/servir/abrir_sistema.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace cofrelia::servir {

bool esquemaPermitido(const std::string& url) {
  std::string minus(url.substr(0, 8));
  std::transform(minus.begin(), minus.end(), minus.begin(), [](unsigned char c) { return std::tolower(c); });
  return minus.rfind("http://", 0) == 0 || minus.rfind("https://", 0) == 0 || minus.rfind("mailto:", 0) == 0;
}

std::string abrirConSistema(const std::string& destino) {
  // A leading dash would be read by xdg-open as an option rather than a target.
  if (destino.empty() || destino.front() == '-') return "destino inválido";
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  // The child must not keep the server's sockets open.
  posix_spawn_file_actions_addclosefrom_np(&acciones, 3);
  std::string programa = "xdg-open";
  char* argv[] = {programa.data(), const_cast<char*>(destino.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, programa.c_str(), &acciones, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&acciones);
  // posix_spawnp returns the error number itself, so errno is not consulted here.
  if (rc != 0) return std::string("xdg-open: ") + std::strerror(rc);
  // xdg-open normally returns at once; its exit status tells whether a
  // handler was found. One that lingers is reaped in the background.
  for (int i = 0; i < 50; ++i) {
    int estado = 0;
    // WNOHANG answers 0 while the child runs; 50 rounds of 100 ms wait about 5 seconds in all.
    pid_t r = waitpid(pid, &estado, WNOHANG);
    if (r == pid) {
      if (WIFEXITED(estado) && WEXITSTATUS(estado) == 0) return {};
      if (WIFEXITED(estado)) return "xdg-open terminó con el código " + std::to_string(WEXITSTATUS(estado));
      return "xdg-open terminó de forma anormal";
    }
    if (r < 0) return std::string("xdg-open: ") + std::strerror(errno);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // A child still running by then counts as success. The thread copies the pid, since this
  // function returns first, and its wait keeps the child from staying a zombie.
  std::thread([pid] {
    int estado = 0;
    waitpid(pid, &estado, 0);
  }).detach();
  return {};
}

}  // namespace cofrelia::servir
