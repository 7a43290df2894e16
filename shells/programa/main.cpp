// Entry point: the PDF readers' child mode, then loopback mode
// (`--servir [--puerto N]`), else the desktop window.
#include <charconv>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "host/memoria.h"
#include "host/pdf_hijo.h"
#include "shells/programa/nucleo_aplicacion.h"
#include "shells/servir/modo_servir.h"

#ifdef COFRELIA_CON_DESKTOP
#include "shells/desktop/modo_escritorio.h"
#else
#include "host/carpeta_datos.h"
#include "shells/servir/plataforma_web.h"
#endif

namespace {

constexpr const char* kUso = "Uso: cofrelia [--servir [--puerto N]] | --version";

struct Argumentos {
  bool version = false;
  bool servir = false;
  int puerto = 0;
  std::string error;
};

// Stops at the first argument it cannot take and returns with `error` set; the rules on
// combinations wait until the loop ends, so `--puerto 8080 --servir` is accepted just like the
// reverse order.
Argumentos leerArgumentos(int argc, char** argv) {
  Argumentos a;
  bool hayPuerto = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view x = argv[i];
    if (x == "--version") {
      a.version = true;
    } else if (x == "--servir") {
      a.servir = true;
    } else if (x == "--puerto") {
      if (i + 1 >= argc) {
        a.error = "Falta el número después de --puerto.";
        return a;
      }
      std::string_view n = argv[++i];
      int valor = -1;
      auto [fin, ec] = std::from_chars(n.data(), n.data() + n.size(), valor);
      // The whole text must be the number: "80a" converts but leaves `fin` short of the end,
      // "70000" fits an int but exceeds the range, and an empty text gives an error code.
      if (ec != std::errc() || fin != n.data() + n.size() || valor < 0 || valor > 65535) {
        a.error = "El puerto debe ser un número entre 0 y 65535: " + std::string(n);
        return a;
      }
      a.puerto = valor;
      // Kept apart from `puerto`, whose default 0 is also a value the user may give.
      hayPuerto = true;
    } else {
      a.error = "Argumento desconocido: " + std::string(x);
      return a;
    }
  }
  if (hayPuerto && !a.servir) a.error = "--puerto solo tiene sentido junto con --servir.";
  // Comes last, so its message replaces the one above: `--version --puerto 80` ends with
  // "--version va sola."
  if (a.version && (a.servir || argc > 2)) a.error = "--version va sola.";
  return a;
}

}  // namespace

int main(int argc, char** argv) {
  // Goes before the argument parser, which would refuse words it does not know; a negative answer
  // means this process carries on as the normal program.
  int hijo = cofrelia::host::modoHijoPdf(argc, argv);
  if (hijo >= 0) return hijo;
  cofrelia::host::prepararMemoria();

  Argumentos a = leerArgumentos(argc, argv);
  if (!a.error.empty()) {
    std::cerr << a.error << '\n' << kUso << '\n';
    return 2;
  }
  if (a.version) {
    std::cout << "cofrelia " << COFRELIA_VERSION << '\n';
    return 0;
  }
  if (a.servir) return cofrelia::servir::ejecutarServidor(a.puerto, cofrelia::programa::crearNucleo);

#ifdef COFRELIA_CON_DESKTOP
  return cofrelia::desktop::ejecutarEscritorio(argc, argv, cofrelia::programa::crearNucleo);
#else
  // Built without the window: tell where the data lives and end.
  cofrelia::servir::PlataformaWeb plataforma;
  auto carpeta = cofrelia::host::resolverCarpetaDatos(plataforma);
  // Only the path goes to stdout; a failure goes to stderr with status 1.
  if (!carpeta.ruta) {
    std::cerr << carpeta.error << '\n';
    return 1;
  }
  std::cout << carpeta.ruta->string() << '\n';
  return 0;
#endif
}
