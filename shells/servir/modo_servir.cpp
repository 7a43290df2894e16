#include "shells/servir/modo_servir.h"

#include <pthread.h>
#include <signal.h>

#include <iostream>
#include <thread>

#include "shells/servir/canal_eventos.h"
#include "shells/servir/plataforma_web.h"
#include "shells/servir/servidor.h"

namespace cofrelia::servir {

int ejecutarServidor(int puerto, const ui::FabricaNucleo& fabrica) {
  // SIGTERM and SIGINT are taken by one watcher thread instead of killing the
  // process mid-save; every thread started below inherits the blocked mask.
  sigset_t senales;
  sigemptyset(&senales);
  sigaddset(&senales, SIGTERM);
  sigaddset(&senales, SIGINT);
  pthread_sigmask(SIG_BLOCK, &senales, nullptr);
  // A page that closes its connection mid-answer must not end the process.
  signal(SIGPIPE, SIG_IGN);

  CanalEventos canal;
  PlataformaWeb plataforma;
  ui::PuenteNucleo puente(
      [&](modelo::Dialogos& d) { return fabrica(plataforma, d); },
      [&](const std::string& tipo, const boost::json::value& datos) { canal.publicar(tipo, datos); });
  plataforma.fijarPuente(puente);

  Servidor servidor(puente, plataforma, canal);
  if (!servidor.abrir(puerto)) {
    std::cerr << "No se pudo abrir el puerto " << puerto << " en 127.0.0.1.\n";
    return 1;
  }
  std::cout << servidor.direccion() << std::endl;

  std::thread vigia([&] {
    int s = 0;
    sigwait(&senales, &s);
    servidor.detener();
  });
  servidor.servir();
  // servir() also ends when the socket fails: wake the watcher so it can end.
  pthread_kill(vigia.native_handle(), SIGTERM);
  vigia.join();
  return 0;
}

}  // namespace cofrelia::servir
