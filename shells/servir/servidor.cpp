#include "shells/servir/servidor.h"

#include <httplib.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <cctype>
#include <chrono>
#include <future>
#include <stdexcept>

#include "app/ui/puente/puente_nucleo.h"
#include "assets/recursos.h"
#include "shells/servir/conexiones.h"
#include "shells/servir/plataforma_web.h"

namespace cofrelia::servir {

namespace json = boost::json;

const char* const kPoliticaSeguridad =
    "default-src 'self'; script-src 'self'; style-src 'self'; img-src 'self' data:; font-src 'self'; "
    "connect-src 'self'; object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

std::string tokenAleatorio() {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no hay azar del sistema disponible");
  static const char* hex = "0123456789abcdef";
  std::string t;
  for (unsigned char b : bytes) {
    t += hex[b >> 4];
    t += hex[b & 15];
  }
  return t;
}

namespace {

void responderJson(httplib::Response& res, const json::value& v) {
  res.set_header("Cache-Control", "no-store");
  res.set_content(json::serialize(v), "application/json");
}

json::object respuesta(const Resultado& r) {
  if (r.ok) return {{"ok", true}, {"valor", r.valor}};
  return {{"ok", false}, {"error", r.error}};
}

// The body as a JSON object, or nothing when it is not one.
std::optional<json::object> cuerpoObjeto(const httplib::Request& req) {
  boost::system::error_code ec;
  auto v = json::parse(req.body, ec);
  if (ec || !v.is_object()) return std::nullopt;
  return std::move(v.get_object());
}

// Percent-decoding of the file name header (the page sends encodeURIComponent).
std::string decodificar(const std::string& s) {
  std::string r;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      r += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      r += s[i];
    }
  }
  return r;
}

// Threads of the server and how long a request may stall between reads.
constexpr int kHilos = 64;
constexpr std::chrono::seconds kEsperaLectura{2};

// "application/json", with parameters or not, in any letter case.
bool esJson(std::string tipo) {
  for (char& c : tipo) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const auto fin = tipo.find(';');
  if (fin != std::string::npos) tipo.resize(fin);
  while (!tipo.empty() && tipo.back() == ' ') tipo.pop_back();
  return tipo == "application/json";
}

// The upload route carries the file's bytes as they are.
bool esSubida(const std::string& ruta) { return ruta.find("/api/subir/") != std::string::npos; }

// Host names this address and, when the browser says who sent the request,
// so does Origin: a page of another site cannot call.
bool pedidoPropio(const httplib::Request& req, int puerto) {
  const std::string p = std::to_string(puerto);
  const std::string host = req.get_header_value("Host");
  bool propio = host == "127.0.0.1:" + p || host == "localhost:" + p;
  if (req.has_header("Origin")) {
    const std::string origen = req.get_header_value("Origin");
    propio = propio && (origen == "http://127.0.0.1:" + p || origen == "http://localhost:" + p);
  }
  if (req.get_header_value("Sec-Fetch-Site") == "cross-site") propio = false;
  return propio;
}

// The path's first segment is the token, compared in constant time.
bool llevaToken(const std::string& ruta, const std::string& token) {
  if (ruta.size() < token.size() + 1 || ruta[0] != '/') return false;
  return CRYPTO_memcmp(ruta.data() + 1, token.data(), token.size()) == 0 &&
         (ruta.size() == token.size() + 1 || ruta[token.size() + 1] == '/');
}

// A bare refusal with `estado`: it reveals nothing else.
httplib::Server::HandlerResponse rechazar(httplib::Response& res, int estado) {
  res.status = estado;
  res.set_content("", "text/plain");
  return httplib::Server::HandlerResponse::Handled;
}

// {ok, valor} with what `hacer` returns, or {ok: false, error} with what it throws.
template <typename F>
void responderValor(httplib::Response& res, F&& hacer) {
  try {
    responderJson(res, json::object{{"ok", true}, {"valor", hacer()}});
  } catch (const std::exception& e) {
    responderJson(res, json::object{{"ok", false}, {"error", e.what()}});
  }
}

}  // namespace

Servidor::Servidor(ui::PuenteNucleo& puente, PlataformaWeb& plataforma, CanalEventos& canal, std::string token)
    : puente_(puente),
      plataforma_(plataforma),
      canal_(canal),
      token_(token.empty() ? tokenAleatorio() : std::move(token)),
      http_(std::make_unique<ServidorHttp>()) {
  // Calls wait for the application thread and each event stream holds a
  // thread for its whole life: the pool stays well above the streams that
  // may be open at once, so calls (and the refusals of strangers) are
  // always answered.
  http_->new_task_queue = [] { return new ColaConexiones(kHilos); };
  http_->set_payload_max_length(PlataformaWeb::kMaxSubida + (1u << 20));
  http_->set_tcp_nodelay(true);
  // A connection that sends its request slowly (or never) gives its thread
  // back soon: the page sends each request at once over loopback.
  http_->set_read_timeout(kEsperaLectura);
  // A connection that sends nothing is closed within kEsperaPedido, whether
  // new or kept alive (ServidorHttp): reconnecting costs nothing here.
  rutas();
}

Servidor::~Servidor() = default;

std::string Servidor::direccion() const {
  return "http://127.0.0.1:" + std::to_string(puerto_) + "/" + token_ + "/";
}

bool Servidor::abrir(int puerto) {
  if (puerto == 0) {
    puerto_ = http_->bind_to_any_port("127.0.0.1");
    if (puerto_ <= 0) return false;
  } else {
    if (!http_->bind_to_port("127.0.0.1", puerto)) return false;
    puerto_ = puerto;
  }
  (void)static_cast<ServidorHttp&>(*http_).ampliarColaDeEspera();
  return true;
}

void Servidor::servir() { http_->listen_after_bind(); }

void Servidor::detener() {
  canal_.cerrarTodo();
  // Nobody will answer now: pending dialogs cancel so every call can end.
  puente_.desconectar();
  http_->stop();
}

void Servidor::rutas() {
  guardia();
  const std::string base = "/" + token_;
  rutasLlamadas(base);
  rutasSubidas(base);
  rutasCarpetas(base);
  rutasEventos(base);
  rutasRecursos(base);
}

// Every request, before any route: the Host header must name this address
// and the first path segment must be the token.
void Servidor::guardia() {
  http_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    const std::string& ruta = req.path;
    if (!pedidoPropio(req, puerto_) || !llevaToken(ruta, token_)) return rechazar(res, 403);
    // A body sent in chunks would be read whole before any limit applies:
    // the page always sends its length, so nothing else is accepted.
    if (req.has_header("Transfer-Encoding")) {
      res.set_header("Connection", "close");
      return rechazar(res, 411);
    }
    // The calls take JSON only: a form or a "simple" text POST from another
    // page cannot reach them even with the token.
    if (req.method == "POST" && !esSubida(ruta) && !esJson(req.get_header_value("Content-Type")))
      return rechazar(res, 415);
    // Compressing on the fly only costs time on loopback (the library would
    // brotli-encode every text response): answers go out as they are.
    const_cast<httplib::Request&>(req).headers.erase("Accept-Encoding");
    if (ruta.size() == token_.size() + 1) {
      res.set_redirect(ruta + "/");
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
}

// The page's calls into the core, its answers to dialogs and its leaving.
void Servidor::rutasLlamadas(const std::string& base) {
  http_->Post(base + "/api/llamar", [this](const httplib::Request& req, httplib::Response& res) {
    auto cuerpo = cuerpoObjeto(req);
    const json::value* op = cuerpo ? cuerpo->if_contains("op") : nullptr;
    const json::value* args = cuerpo ? cuerpo->if_contains("args") : nullptr;
    if (!op || !op->is_string() || (args && !args->is_object() && !args->is_null())) {
      responderJson(res, respuesta(Resultado::fallo("Pedido inválido: se esperaba {op, args}.")));
      return;
    }
    auto promesa = std::make_shared<std::promise<Resultado>>();
    auto futuro = promesa->get_future();
    puente_.llamar(std::string(op->get_string()), args && args->is_object() ? args->get_object() : json::object{},
                   [promesa](Resultado r) { promesa->set_value(std::move(r)); });
    responderJson(res, respuesta(futuro.get()));
  });

  http_->Post(base + "/api/responder", [this](const httplib::Request& req, httplib::Response& res) {
    auto cuerpo = cuerpoObjeto(req);
    const json::value* id = cuerpo ? cuerpo->if_contains("id") : nullptr;
    if (!id || !id->is_int64()) {
      responderJson(res, json::object{{"ok", false}, {"error", "Pedido inválido: se esperaba {id, valor}."}});
      return;
    }
    const json::value* valor = cuerpo->if_contains("valor");
    bool ok = puente_.responder(id->get_int64(), valor ? *valor : json::value(nullptr));
    responderJson(res, json::object{{"ok", ok}});
  });

  http_->Post(base + "/api/adios", [this](const httplib::Request&, httplib::Response& res) {
    puente_.cancelarPendientes();
    responderJson(res, json::object{{"ok", true}});
  });
}

// The bytes of a file the user chose, for the question that asked for it.
void Servidor::rutasSubidas(const std::string& base) {
  http_->Post(base + R"(/api/subir/(\d{1,15}))", [this](const httplib::Request& req, httplib::Response& res) {
    std::int64_t id = std::stoll(req.matches[1]);
    std::string error = plataforma_.recibirArchivo(id, decodificar(req.get_header_value("X-Nombre")), req.body);
    if (error.empty()) {
      responderJson(res, json::object{{"ok", true}});
    } else {
      responderJson(res, json::object{{"ok", false}, {"error", error}});
    }
  });
}

// The folder browser: a folder's listing and a new folder inside one.
void Servidor::rutasCarpetas(const std::string& base) {
  http_->Post(base + "/api/carpetas", [this](const httplib::Request& req, httplib::Response& res) {
    auto cuerpo = cuerpoObjeto(req);
    const json::value* ruta = cuerpo ? cuerpo->if_contains("ruta") : nullptr;
    responderValor(res, [&] {
      return plataforma_.listarCarpetas(ruta && ruta->is_string() ? std::string(ruta->get_string()) : "");
    });
  });

  http_->Post(base + "/api/carpetas/crear", [this](const httplib::Request& req, httplib::Response& res) {
    auto cuerpo = cuerpoObjeto(req);
    const json::value* ruta = cuerpo ? cuerpo->if_contains("ruta") : nullptr;
    const json::value* nombre = cuerpo ? cuerpo->if_contains("nombre") : nullptr;
    if (!ruta || !ruta->is_string() || !nombre || !nombre->is_string()) {
      responderJson(res, json::object{{"ok", false}, {"error", "Pedido inválido: se esperaba {ruta, nombre}."}});
      return;
    }
    responderValor(res, [&] {
      return plataforma_.crearCarpeta(std::string(ruta->get_string()), std::string(nombre->get_string()));
    });
  });
}

// The page's event stream: what the core announces, as Server-Sent Events.
void Servidor::rutasEventos(const std::string& base) {
  http_->Get(base + "/api/eventos", [this](const httplib::Request&, httplib::Response& res) {
    auto oyente = canal_.suscribir();
    // A page that opens its event stream is a new page: whatever an earlier
    // one left pending is cancelled.
    puente_.conectar();
    res.set_header("Cache-Control", "no-store");
    res.set_header("X-Accel-Buffering", "no");
    auto primero = std::make_shared<bool>(true);
    res.set_chunked_content_provider(
        "text/event-stream",
        [oyente, primero](std::size_t, httplib::DataSink& sink) {
          std::string salida;
          if (*primero) {
            *primero = false;
            salida = "retry: 1000\n\n";
          } else {
            salida = CanalEventos::esperar(*oyente, std::chrono::milliseconds(1000));
            {
              std::lock_guard l(oyente->m);
              if (oyente->cerrado && salida.empty()) {
                sink.done();
                return true;
              }
            }
            // A comment line as heartbeat: a page that went away makes it fail.
            if (salida.empty()) salida = ": latido\n\n";
          }
          return sink.write(salida.data(), salida.size());
        },
        [this, oyente](bool) {
          if (canal_.quitar(oyente) == 0) puente_.desconectar();
        });
  });
}

// The embedded assets (index.html for a folder), with the page's security headers.
void Servidor::rutasRecursos(const std::string& base) {
  http_->Get(base + R"(/(.*))", [](const httplib::Request& req, httplib::Response& res) {
    std::string ruta = req.matches[1];
    if (ruta.empty() || ruta.back() == '/') ruta += "index.html";
    const recursos::Recurso* r = recursos::buscar(ruta);
    if (!r) {
      res.status = 404;
      res.set_content("No encontrado", "text/plain; charset=utf-8");
      return;
    }
    res.set_header("Content-Security-Policy", kPoliticaSeguridad);
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("Referrer-Policy", "no-referrer");
    res.set_header("Cache-Control", "no-cache");
    res.set_content(recursos::descomprimir(*r), std::string(r->tipo));
  });
}

}  // namespace cofrelia::servir
