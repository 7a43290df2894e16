#pragma once
// Loopback mode: the page and its calls over HTTP on 127.0.0.1 only. Every
// request must carry the per-run token as its first path segment and a Host
// header naming this very address; anything else gets a bare 403.
//
//   GET  /TOKEN/…              embedded assets (index.html for the folder)
//   POST /TOKEN/api/llamar     {op, args}  → {ok, valor | error}
//   GET  /TOKEN/api/eventos    Server-Sent Events: data: {tipo, datos}
//   POST /TOKEN/api/responder  {id, valor} → {ok}
//   POST /TOKEN/api/adios      the page is leaving: pending dialogs cancel
//   POST /TOKEN/api/subir/ID   the bytes of the file chosen for question ID
//   POST /TOKEN/api/carpetas   {ruta} → {ruta, padre, carpetas}
//   POST /TOKEN/api/carpetas/crear  {ruta, nombre} → the new folder's listing
#include <memory>
#include <string>

#include "shells/servir/canal_eventos.h"

namespace httplib {
class Server;
}

namespace cofrelia::ui {
class PuenteNucleo;
}

namespace cofrelia::servir {

class PlataformaWeb;

// The Content-Security-Policy every page response carries.
extern const char* const kPoliticaSeguridad;

// 128 random bits from the system's generator, as 32 hex digits.
std::string tokenAleatorio();

class Servidor {
 public:
  Servidor(ui::PuenteNucleo& puente, PlataformaWeb& plataforma, CanalEventos& canal, std::string token = {});
  ~Servidor();

  // Binds 127.0.0.1:puerto (0: the system picks). False on failure.
  bool abrir(int puerto);
  int puerto() const { return puerto_; }
  const std::string& token() const { return token_; }
  // "http://127.0.0.1:PORT/TOKEN/"
  std::string direccion() const;

  // Serves until detener() (from another thread or a signal watcher).
  void servir();
  void detener();

 private:
  void rutas();
  void guardia();
  void rutasLlamadas(const std::string& base);
  void rutasSubidas(const std::string& base);
  void rutasCarpetas(const std::string& base);
  void rutasEventos(const std::string& base);
  void rutasRecursos(const std::string& base);

  ui::PuenteNucleo& puente_;
  PlataformaWeb& plataforma_;
  CanalEventos& canal_;
  std::string token_;
  int puerto_ = 0;
  std::unique_ptr<httplib::Server> http_;
};

}  // namespace cofrelia::servir
