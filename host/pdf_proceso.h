#pragma once
// Runs a program as a child process and collects its standard output, with
// an optional deadline: at the deadline the child is killed and reaped, so
// nothing is left running. Standard input and error go to /dev/null.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cofrelia::host {

struct FinHijo {
  enum class Como {
    salida,       // ended by itself with `codigo`
    senal,        // ended by the signal `codigo` (a crash)
    plazo,        // killed at the deadline
    excedido,     // killed because its output passed the bound
    sinArrancar,  // could not be started (`codigo` is errno)
  };
  Como como = Como::sinArrancar;
  int codigo = 0;
  std::string salida;
};

// The child gets this process's environment plus `entornoExtra`
// ("NOMBRE=valor" entries).
FinHijo ejecutarHijo(const std::filesystem::path& programa, const std::vector<std::string>& argumentos,
                     std::optional<std::chrono::milliseconds> plazo, std::size_t maxSalida,
                     const std::vector<std::string>& entornoExtra = {});

}  // namespace cofrelia::host
