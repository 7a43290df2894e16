// The program is killed (SIGKILL) at random moments while it loads and saves
// a large household through the real host, round after round: after every
// kill the data file and its previous copy must each be a whole document.
// Reports the rounds, what was found on disk and how long a round took.
//
//   cortes_guardado [rondas=200] [movimientos=40000]
//
// Ends with status 1 when any round found a damaged file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "app/model/aplicacion.h"
#include "app/model/serializacion.h"
#include "bench/generador/dobles.h"
#include "bench/generador/generador.h"
#include "host/comandos.h"

using namespace cofrelia;
namespace json = boost::json;
namespace fs = std::filesystem;
using Reloj = std::chrono::steady_clock;

namespace {

std::string leer(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// How many movements a document text holds, or -1 when it is not a whole
// document.
long movimientos(const std::string& texto) {
  boost::system::error_code ec;
  json::value v = json::parse(texto, ec);
  if (ec || !v.is_object()) return -1;
  const json::value* m = v.get_object().if_contains("movimientos");
  return m && m->is_array() ? static_cast<long>(m->get_array().size()) : -1;
}

// The child: load (which saves once) and save again, alternating a change,
// until it is killed.
[[noreturn]] void cargarYGuardarSinFin(const fs::path& raiz) {
  generador::PlataformaEnCarpeta plataforma(raiz);
  host::Comandos host(plataforma);
  generador::DialogosMudos dialogos;
  modelo::RelojFijo reloj{2026, 6, 15};
  for (int i = 0;; ++i) {
    modelo::Aplicacion app(host, dialogos, reloj);
    app.cargar();
    app.datos()["textSize"] = i % 2 ? "grande" : "normal";
    app.guardar();
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each round's finding shows as it happens, even into a file
  const int rondas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const int cuantos = argc > 2 ? std::max(100, std::atoi(argv[2])) : 40000;

  const fs::path raiz = fs::temp_directory_path() / ("cofrelia-cortes-" + std::to_string(::getpid()));
  fs::create_directories(raiz / "Documentos" / "Quintarra");
  fs::create_directories(raiz / "config");
  const fs::path carpeta = raiz / "Documentos" / "Quintarra";
  const std::string texto = modelo::serializarCompacto(generador::generarDocumento(10, cuantos, 42));
  const long esperados = movimientos(texto);
  std::ofstream(carpeta / "datos.qtr", std::ios::binary) << texto;

  // One load and save, timed, sets the window in which the kills fall.
  const auto t0 = Reloj::now();
  {
    generador::PlataformaEnCarpeta plataforma(raiz);
    host::Comandos host(plataforma);
    generador::DialogosMudos dialogos;
    modelo::RelojFijo reloj{2026, 6, 15};
    modelo::Aplicacion app(host, dialogos, reloj);
    app.cargar();
    app.guardar();
  }
  const auto cicloMs = std::chrono::duration_cast<std::chrono::milliseconds>(Reloj::now() - t0).count();
  std::printf("Hogar: %ld movimientos, %.1f MB; una carga con dos guardados: %lld ms\n", esperados,
              static_cast<double>(texto.size()) / (1 << 20), static_cast<long long>(cicloMs));

  std::mt19937 azar(20261215);
  std::uniform_int_distribution<long> espera(0, std::max<long>(1, cicloMs * 2) * 1000);  // microseconds
  int qtrMal = 0, bakMal = 0, sinBak = 0, conTmp = 0;
  const auto inicio = Reloj::now();
  for (int i = 1; i <= rondas; ++i) {
    const pid_t hijo = ::fork();
    if (hijo < 0) {
      std::perror("fork");
      return 2;
    }
    if (hijo == 0) cargarYGuardarSinFin(raiz);
    std::this_thread::sleep_for(std::chrono::microseconds(espera(azar)));
    ::kill(hijo, SIGKILL);
    ::waitpid(hijo, nullptr, 0);

    if (movimientos(leer(carpeta / "datos.qtr")) != esperados) {
      ++qtrMal;
      std::printf("ronda %d: datos.qtr no es un documento entero\n", i);
    }
    if (!fs::exists(carpeta / "datos.bak")) {
      ++sinBak;
    } else if (movimientos(leer(carpeta / "datos.bak")) != esperados) {
      ++bakMal;
      std::printf("ronda %d: datos.bak no es un documento entero\n", i);
    }
    if (fs::exists(carpeta / "datos.tmp")) ++conTmp;
  }
  const double total = std::chrono::duration<double>(Reloj::now() - inicio).count();
  std::printf("%d cortes en %.1f s (%.0f ms por ronda): datos.qtr dañado %d, datos.bak dañado %d, "
              "sin datos.bak %d, datos.tmp a medias (inofensivo) %d\n",
              rondas, total, total * 1000 / rondas, qtrMal, bakMal, sinBak, conTmp);
  std::error_code ec;
  fs::remove_all(raiz, ec);
  return qtrMal || bakMal ? 1 : 0;
}
