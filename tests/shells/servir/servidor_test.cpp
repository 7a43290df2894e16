// The loopback server: nothing answers without the token and the right Host
// header, it listens on 127.0.0.1 only, calls and events make the round trip,
// and a page that goes away cancels the dialog it left open.
#include "shells/servir/servidor.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "app/ui/puente/puente_nucleo.h"
#include "shells/servir/canal_eventos.h"
#include "shells/servir/plataforma_web.h"
#include "comun/plataforma_guion.h"

namespace cofrelia::servir {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;
using namespace std::chrono_literals;

// A small core whose operations each exercise one path through the server: an echoed value, a
// failure, an event, a question to the page and an uploaded file. It keeps references only, so the
// platform and the dialogs must outlive it.
class NucleoPrueba final : public ui::Nucleo {
 public:
  NucleoPrueba(host::Plataforma& p, modelo::Dialogos& d) : p_(p), d_(d) {}
  Resultado llamar(std::string_view op, const json::object& args) override {
    if (op == "eco") return Resultado::exito(args);
    if (op == "fallar") return Resultado::fallo("No se pudo: motivo");
    if (op == "avisar") {
      d_.aviso("Moneda creada: <USD>");
      return Resultado::exito();
    }
    // Blocks the calling thread until the page answers or goes away, which is why the tests run
    // this operation in std::async.
    if (op == "confirmar") return Resultado::exito(d_.confirmar("¿Seguro?", {}));
    if (op == "archivo") {
      // Also waits for the page. The file is read while the call is still running, and its content
      // is returned so that the test can compare it with the bytes it uploaded.
      auto e = p_.elegirArchivo("PDF", "pdf");
      // A cancelled choice is a success with a null value, not a failure.
      if (e.tipo != host::Eleccion::Tipo::ruta) return Resultado::exito(nullptr);
      std::ifstream f(e.ruta, std::ios::binary);
      std::stringstream ss;
      ss << f.rdbuf();
      return Resultado::exito(json::object{{"nombre", e.nombre.value_or("")}, {"contenido", ss.str()}});
    }
    return Resultado::fallo("Operación desconocida: " + std::string(op));
  }
  std::uint64_t revision() const override { return 0; }

 private:
  host::Plataforma& p_;
  modelo::Dialogos& d_;
};

// A running server on a free port, with a client that speaks the right Host.
class ServidorPrueba : public ::testing::Test {
 protected:
  // Port 0 lets the system pick a free one, so parallel runs do not collide. abrir comes first
  // because the port and token are needed by the clients; servir blocks until detener, so it gets
  // a thread of its own.
  void SetUp() override {
    // The bridge's core factory uses the platform and the platform needs the bridge, so this
    // second link can only be made once both exist.
    plataforma.fijarPuente(puente);
    ASSERT_TRUE(servidor.abrir(0));
    hilo = std::thread([this] { servidor.servir(); });
    // The path carries no token, so the expected answer is a 403; a status other than zero is
    // enough to show that the server is up. The pauses add up to one second at most.
    for (int i = 0; i < 200 && !cliente().Get("/")->status; ++i) std::this_thread::sleep_for(5ms);
  }
  void TearDown() override {
    // Must come before the join, since servir returns only once it is told to stop. The join in
    // turn has to happen before the members that the thread uses are destroyed.
    servidor.detener();
    hilo.join();
  }

  // Each call gets its own client, so requests can run on several threads at once. The ten-second
  // read limit turns a hung call into a failed test.
  httplib::Client cliente() {
    httplib::Client c("127.0.0.1", servidor.puerto());
    c.set_read_timeout(10, 0);
    return c;
  }
  std::string ruta(const std::string& resto) { return "/" + servidor.token() + "/" + resto; }

  // Expects status 200 even for operations that fail: a failure travels as "ok": false in the
  // body, and other statuses mean that the request itself was turned away.
  json::value post(const std::string& resto, const json::value& cuerpo) {
    auto r = cliente().Post(ruta(resto), json::serialize(cuerpo), "application/json");
    EXPECT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    return json::parse(r->body);
  }
  json::value llamar(const std::string& op, json::object args = {}) {
    return post("api/llamar", json::object{{"op", op}, {"args", std::move(args)}});
  }

  // An event stream reader on its own thread; `cortar` ends it like a closed tab.
  struct Oyente {
    // Guards recibido, which the reader thread appends to while the test searches it.
    std::mutex m;
    std::condition_variable cv;
    std::string recibido;
    // Atomic because the test sets it without holding the lock while the reader thread looks at
    // it.
    std::atomic<bool> cortar{false};
    std::thread hilo;
    // Searches everything received so far, so an earlier match satisfies it at once. Clear
    // recibido before waiting for a second event of the same kind.
    bool esperar(const std::string& texto) {
      std::unique_lock l(m);
      bool ok = cv.wait_for(l, 5s, [&] { return recibido.find(texto) != std::string::npos; });
      if (!ok) ADD_FAILURE() << "no llegó " << texto << " en: " << recibido;
      return ok;
    }
    // cortar is only looked at when a chunk arrives, so the join lasts until the stream sends
    // something more or the read ends.
    ~Oyente() {
      cortar = true;
      if (hilo.joinable()) hilo.join();
    }
  };
  // Returns once the first bytes of the stream have arrived, so an event caused afterwards finds
  // the listener connected.
  void escuchar(Oyente& o) {
    // Shared with the reader thread, because the assertion below can leave this function on a
    // timeout while that thread may still fulfil the promise.
    auto abierto = std::make_shared<std::promise<void>>();
    auto listo = abierto->get_future();
    o.hilo = std::thread([this, &o, abierto] {
      auto c = cliente();
      bool primero = true;
      c.Get(ruta("api/eventos"), [&](const char* d, std::size_t n) {
        if (primero) {
          // A promise can be fulfilled only once; a second set_value would throw on the reader
          // thread.
          primero = false;
          abierto->set_value();
        }
        std::lock_guard l(o.m);
        o.recibido.append(d, n);
        o.cv.notify_all();
        // Returning false makes the client abandon the response and close the connection, which is
        // how a closed tab looks to the server.
        return !o.cortar;
      });
    });
    ASSERT_EQ(listo.wait_for(5s), std::future_status::ready);
  }

  // The order of declaration matters: the bridge's lambdas use plataforma and canal, and the
  // server is built from all three, so each comes after what it depends on and is destroyed before
  // it.
  pruebas::DirTemporal dir;
  CanalEventos canal;
  PlataformaWeb plataforma;
  // The bridge hands its own dialogs to the core it creates, and the second lambda sends its
  // events to the channel that the open streams read. This joins a question asked in the core to
  // the page.
  ui::PuenteNucleo puente{[this](modelo::Dialogos& d) { return std::make_unique<NucleoPrueba>(plataforma, d); },
                          [this](const std::string& t, const json::value& v) { canal.publicar(t, v); }};
  Servidor servidor{puente, plataforma, canal};
  std::thread hilo;
};

TEST_F(ServidorPrueba, RechazaSinTokenConTokenAjenoOConOtroHost) {
  const std::string t = servidor.token();
  const std::string propio = "127.0.0.1:" + std::to_string(servidor.puerto());
  struct Caso {
    std::string ruta, host;
    int estado;
  } casos[] = {
      {"/", propio, 403},
      {"/api/llamar", propio, 403},
      {"/" + std::string(32, '0') + "/", propio, 403},
      {"/" + t.substr(0, 31) + "/", propio, 403},
      {"/" + t + "x/", propio, 403},
      {"/" + t + "/", "evil.example:" + std::to_string(servidor.puerto()), 403},
      {"/" + t + "/", "127.0.0.1:1", 403},
      {"/" + t + "/", "127.0.0.1", 403},
      {"/" + t + "/puente.js", propio, 200},
      {"/" + t + "/puente.js", "localhost:" + std::to_string(servidor.puerto()), 200},
      {"/" + t + "/no-existe.js", propio, 404},
  };
  // The table cuts the token at 31 characters, which is one short only while its length is 32.
  EXPECT_EQ(t.size(), 32u);
  for (const auto& c : casos) {
    auto r = cliente().Get(c.ruta, {{"Host", c.host}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.estado) << c.ruta << " " << c.host;
    // The refusal carries no text that would tell which check failed.
    if (c.estado == 403) {
      EXPECT_EQ(r->body, "");
    }
  }
  // A call with a wrong token never reaches the core.
  auto r = cliente().Post("/" + std::string(32, 'a') + "/api/llamar", R"({"op":"avisar"})", "application/json");
  EXPECT_EQ(r->status, 403);

  auto bien = cliente().Get(ruta("puente.js"));
  // Content-Security-Policy limits the page to loading from its own origin by default.
  EXPECT_NE(bien->get_header_value("Content-Security-Policy").find("default-src 'self'"), std::string::npos);
  EXPECT_EQ(bien->get_header_value("Content-Type"), "text/javascript; charset=utf-8");
  // The module as bundled: it still exports its entry points.
  EXPECT_NE(bien->body.find("export"), std::string::npos);
  EXPECT_NE(bien->body.find("llamar"), std::string::npos);
}

TEST_F(ServidorPrueba, EscuchaSoloEnLoopback) {
  // The kernel's table of listening TCP sockets: our port's local address.
  std::ifstream tcp("/proc/net/tcp");
  std::string linea;
  char puertoHex[8];
  // The kernel table writes ports as four upper-case hexadecimal digits: 8080 would be 1F90.
  std::snprintf(puertoHex, sizeof puertoHex, "%04X", servidor.puerto());
  int encontrados = 0;
  while (std::getline(tcp, linea)) {
    std::istringstream ss(linea);
    std::string n, local, remoto, estado;
    ss >> n >> local >> remoto >> estado;
    // State 0A is a listening socket; the clients' own connections to this port have other states
    // and are skipped. The local column is eight address digits, a colon and the port, so the port
    // starts at index 9.
    if (estado != "0A" || local.substr(9) != puertoHex) continue;
    // The address is printed as one 32-bit number, so on a little-endian machine its bytes appear
    // reversed. Listening on every interface would show 00000000.
    EXPECT_EQ(local.substr(0, 8), "0100007F");  // 127.0.0.1
    ++encontrados;
  }
  EXPECT_EQ(encontrados, 1);
  // The port must not show up in the IPv6 table at all, in whatever state. The colon before and
  // the space after keep the match to the end of an address.
  std::ifstream tcp6("/proc/net/tcp6");
  while (std::getline(tcp6, linea)) EXPECT_EQ(linea.find(std::string(":") + puertoHex + " "), std::string::npos);
}

TEST_F(ServidorPrueba, UnaLlamadaVaYVuelve) {
  EXPECT_EQ(llamar("eco", {{"x", "ñandú"}}), json::parse(R"({"ok":true,"valor":{"x":"ñandú"}})"));
  EXPECT_EQ(llamar("fallar"), json::parse(R"({"ok":false,"error":"No se pudo: motivo"})"));
  // In turn: no JSON, no object, op missing, op of the wrong type, args of the wrong type. They
  // share one answer, so the page has a single case to handle.
  for (const char* malo : {"no es json", "[]", R"({"args":{}})", R"({"op":3})", R"({"op":"eco","args":[1]})"}) {
    auto r = cliente().Post(ruta("api/llamar"), malo, "application/json");
    EXPECT_EQ(json::parse(r->body), json::parse(R"({"ok":false,"error":"Pedido inválido: se esperaba {op, args}."})"))
        << malo;
  }
}

// Compares the whole frame: in server-sent events the data line carries the JSON and the blank
// line after it ends the event. The angle brackets arrive unescaped, as text inside the JSON.
TEST_F(ServidorPrueba, LosEventosLleganPorSse) {
  Oyente o;
  escuchar(o);
  llamar("avisar");
  EXPECT_TRUE(o.esperar(R"(data: {"tipo":"aviso","datos":{"texto":"Moneda creada: <USD>"}})"
                        "\n\n"));
  o.cortar = true;
  o.hilo.join();
}

TEST_F(ServidorPrueba, UnDialogoSeRespondePorPostYSeCancelaSiLaPaginaSeVa) {
  Oyente o;
  escuchar(o);
  // confirmar does not return until it is answered, so it runs on another thread while this one
  // plays the page.
  auto f = std::async(std::launch::async, [&] { return llamar("confirmar"); });
  ASSERT_TRUE(o.esperar(R"("tipo":"dialogo")"));
  // Skips the six characters of "data: " to reach the JSON, which runs to the end of the line. The
  // id inside ties the answer to this question.
  auto inicio = o.recibido.find("data: ") + 6;
  auto id = json::parse(o.recibido.substr(inicio, o.recibido.find('\n', inicio) - inicio)).at("datos").at("id").as_int64();
  EXPECT_EQ(post("api/responder", json::object{{"id", id}, {"valor", true}}), json::parse(R"({"ok":true})"));
  EXPECT_EQ(f.get(), json::parse(R"({"ok":true,"valor":true})"));

  // The tab closes with the dialog on screen: the call ends cancelled.
  {
    // Without clearing, the next wait would match the first dialog's event and the stream would be
    // cut before the second question is on screen.
    std::lock_guard l(o.m);
    o.recibido.clear();
  }
  auto g = std::async(std::launch::async, [&] { return llamar("confirmar"); });
  ASSERT_TRUE(o.esperar(R"("tipo":"dialogo")"));
  // Nobody answers this time. The reader drops the stream at its next chunk, and the server must
  // notice that the page is gone and release the blocked call.
  o.cortar = true;
  ASSERT_EQ(g.wait_for(8s), std::future_status::ready);
  // Cancelling counts as "no", not as an error, so the core carries on as if the user had
  // declined.
  EXPECT_EQ(g.get(), json::parse(R"({"ok":true,"valor":false})"));
  o.hilo.join();
}

TEST_F(ServidorPrueba, ElArchivoElegidoLlegaSubidoConSuNombre) {
  Oyente o;
  escuchar(o);
  auto f = std::async(std::launch::async, [&] { return llamar("archivo"); });
  ASSERT_TRUE(o.esperar(R"("tipo":"archivo")"));
  // Looks for the file event by its type, then steps over "data: " to the start of its JSON.
  auto inicio = o.recibido.find("data: {\"tipo\":\"archivo\"") + 6;
  auto ev = json::parse(o.recibido.substr(inicio, o.recibido.find('\n', inicio) - inicio));
  auto id = ev.at("datos").at("id").as_int64();
  // The extension given to elegirArchivo reaches the page with the question.
  EXPECT_EQ(ev.at("datos").at("extension"), "pdf");
  // The page cannot answer a path of its own for a file choice.
  EXPECT_EQ(post("api/responder", json::object{{"id", id}, {"valor", {{"ruta", "/etc/passwd"}, {"nombre", "x"}}}}),
            json::parse(R"({"ok":false})"));
  // Nor upload for a question that is not pending.
  auto mal = cliente().Post(ruta("api/subir/999"), "x", "application/octet-stream");
  EXPECT_FALSE(json::parse(mal->body).at("ok").as_bool());

  // The length is given because the content includes a zero byte, where a constructor without it
  // would stop: 8 characters of header, 1 zero and 2 bytes of "ñ" make 11.
  std::string bytes("%PDF-1.4\0\xc3\xb1", 11);
  // The name travels percent-encoded in a header. It decodes to "../resumen eneño.pdf", and the
  // folder part must be gone by the time the core sees it.
  auto r = cliente().Post(ruta("api/subir/" + std::to_string(id)), {{"X-Nombre", "..%2Fresumen%20ene%C3%B1o.pdf"}},
                          bytes, "application/octet-stream");
  EXPECT_EQ(json::parse(r->body), json::parse(R"({"ok":true})"));
  // The upload is itself the answer to the pending question, so the call can finish now.
  auto res = f.get();
  EXPECT_EQ(res.at("valor").at("nombre"), "resumen eneño.pdf");
  EXPECT_EQ(res.at("valor").at("contenido").as_string(), json::string(bytes));
  o.cortar = true;
  o.hilo.join();
}

TEST_F(ServidorPrueba, ElExploradorDeCarpetasListaSoloSubcarpetas) {
  // Made in reverse order so that the expected ["a","b"] also shows sorting by name. The hidden
  // folder and the plain file must stay out of the list.
  fs::create_directories(dir.ruta() / "b");
  fs::create_directories(dir.ruta() / "a");
  fs::create_directories(dir.ruta() / ".oculta");
  std::ofstream(dir.ruta() / "archivo.txt") << "x";
  auto r = post("api/carpetas", json::object{{"ruta", dir.ruta().string()}});
  EXPECT_EQ(r.at("valor").at("carpetas"), json::parse(R"(["a","b"])"));
  EXPECT_EQ(r.at("valor").at("padre"), json::value(dir.ruta().parent_path().string()));

  // A relative path would depend on the folder the server was started from, so it is refused
  // instead of resolved.
  auto relativa = post("api/carpetas", json::object{{"ruta", "relativa/x"}});
  EXPECT_EQ(relativa, json::parse(R"({"ok":false,"error":"La ruta no es completa."})"));
  auto falta = post("api/carpetas", json::object{{"ruta", (dir.ruta() / "no").string()}});
  EXPECT_FALSE(falta.at("ok").as_bool());
  // Only the fixed first 28 characters are compared; what follows is the reason, which may vary
  // with the system.
  EXPECT_EQ(falta.at("error").as_string().subview().substr(0, 28), "No se pudo leer la carpeta: ");
}

TEST_F(ServidorPrueba, ElExploradorCreaUnaCarpetaNueva) {
  // The spaces around the name are trimmed before the folder is made, while the inner one and the
  // "ñ" stay.
  auto r = post("api/carpetas/crear", json::object{{"ruta", dir.ruta().string()}, {"nombre", " Año 2026 "}});
  EXPECT_EQ(r.at("valor").at("ruta"), json::value((dir.ruta() / "Año 2026").string()));
  EXPECT_TRUE(fs::is_directory(dir.ruta() / "Año 2026"));

  // The last row repeats the folder created above: an existing name is an error, not a silent
  // success.
  struct {
    std::string nombre, error;
  } malos[] = {{"", "Escribí un nombre para la carpeta."},
               {"..", "Escribí un nombre para la carpeta."},
               {"a/b", "El nombre de la carpeta no puede llevar barras ni caracteres de control."},
               {"a\nb", "El nombre de la carpeta no puede llevar barras ni caracteres de control."},
               {"Año 2026", "Ya existe una carpeta o un archivo con ese nombre."}};
  for (const auto& m : malos) {
    auto e = post("api/carpetas/crear", json::object{{"ruta", dir.ruta().string()}, {"nombre", m.nombre}});
    EXPECT_EQ(e, (json::object{{"ok", false}, {"error", m.error}})) << m.nombre;
  }
  EXPECT_EQ(post("api/carpetas/crear", json::object{{"ruta", "x"}, {"nombre", "y"}}).at("error"), "La ruta no es completa.");
  // One entry in total: no refused name left anything behind, not even the "a" of "a/b".
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.ruta()), fs::directory_iterator()), 1);
}

// A raw connection: what a hostile or broken client sends, byte by byte.
class Conexion {
 public:
  // The object owns the descriptor and closes it on destruction, which is why copying is disabled:
  // two owners would close it twice.
  explicit Conexion(int puerto) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(puerto));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // Limits each receive to five seconds, so a server that neither answers nor closes makes a
    // check fail instead of hanging the run.
    timeval espera{5, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &espera, sizeof espera);
  }
  ~Conexion() { ::close(fd_); }
  Conexion(const Conexion&) = delete;
  Conexion& operator=(const Conexion&) = delete;

  // With MSG_NOSIGNAL, writing to a connection that the server already closed returns an error;
  // otherwise SIGPIPE could end the whole test program.
  void enviar(std::string_view s) { ::send(fd_, s.data(), s.size(), MSG_NOSIGNAL); }
  // True when the server closed the connection (within 5 s, having sent nothing).
  bool cerradaPorElServidor() {
    char b;
    // Zero means an orderly close by the other side. A byte received gives 1 and a timeout or
    // reset gives -1, and both count as not closed.
    return ::recv(fd_, &b, 1, 0) == 0;
  }
  // What arrived until `texto` showed up, the connection ended or 5 s passed.
  std::string leerHasta(std::string_view texto) {
    // Text accumulates in recibido_ across calls, so a test can wait for the start of an answer
    // and later for its end on the same connection.
    char b[4096];
    while (recibido_.find(texto) == std::string::npos) {
      const ssize_t n = ::recv(fd_, b, sizeof b, 0);
      if (n <= 0) break;
      recibido_.append(b, static_cast<std::size_t>(n));
    }
    return recibido_;
  }

 private:
  int fd_;
  std::string recibido_;
};

// A body sent in chunks would be read whole before any size limit: it is
// refused before the body is read.
TEST_F(ServidorPrueba, UnCuerpoEnTrozosSeRechazaSinLeerlo) {
  Conexion c(servidor.puerto());
  // The chunk size is hexadecimal: 16 stands for the 22 bytes of the JSON that follows. The body
  // is complete and valid, so only its chunked encoding can cause the refusal.
  c.enviar("POST " + ruta("api/llamar") + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(servidor.puerto()) +
           "\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n"
           "16\r\n{\"op\":\"eco\",\"args\":{}}\r\n0\r\n\r\n");
  const std::string r = c.leerHasta("\r\n\r\n");
  // Status 411 means that a Content-Length is required.
  EXPECT_TRUE(r.starts_with("HTTP/1.1 411 ")) << r;
}

// A page of another site that knows the address and the token cannot call:
// a browser names that site in Origin or Sec-Fetch-Site, and a "simple"
// cross-site POST cannot send JSON.
TEST_F(ServidorPrueba, LasLlamadasDeOtroSitioSeRechazan) {
  // The port belongs to the origin, so the same address on another port counts as another site. A
  // request with neither header passes, since local tools send none, but it still has to be JSON.
  const std::string p = std::to_string(servidor.puerto());
  struct Caso {
    const char* nombre;
    httplib::Headers cabeceras;
    const char* tipo;
    int estado;
  } casos[] = {
      {"la página misma", {{"Origin", "http://127.0.0.1:" + p}, {"Sec-Fetch-Site", "same-origin"}},
       "application/json", 200},
      {"por localhost", {{"Origin", "http://localhost:" + p}}, "application/json; charset=utf-8", 200},
      {"sin Origin (herramientas locales)", {}, "application/json", 200},
      {"otro sitio", {{"Origin", "http://evil.example"}}, "application/json", 403},
      {"otro puerto", {{"Origin", "http://127.0.0.1:1"}}, "application/json", 403},
      {"Origin null", {{"Origin", "null"}}, "application/json", 403},
      {"cross-site", {{"Sec-Fetch-Site", "cross-site"}}, "application/json", 403},
      {"texto simple", {}, "text/plain", 415},
      {"texto simple de otro sitio", {{"Origin", "http://evil.example"}}, "text/plain", 403},
      {"formulario", {}, "application/x-www-form-urlencoded", 415},
  };
  for (const auto& c : casos) {
    // The checks apply before the endpoint matters: each route must give the same status for the
    // same headers. The row with a foreign Origin and plain text expects 403, not 415, so the
    // origin is judged before the content type.
    for (const char* destino : {"api/llamar", "api/adios", "api/responder", "api/carpetas"}) {
      auto r = cliente().Post(ruta(destino), c.cabeceras, R"({"op":"eco","args":{}})", c.tipo);
      ASSERT_TRUE(r) << c.nombre;
      EXPECT_EQ(r->status, c.estado) << c.nombre << " → " << destino;
    }
  }
  // Reading the page from another site is refused too, not only calls.
  auto pagina = cliente().Get(ruta("index.html"), {{"Sec-Fetch-Site", "cross-site"}});
  EXPECT_EQ(pagina->status, 403);
}

// Event streams each hold a server thread: the newest page wins and the
// oldest streams end, and neither streams nor connections that never finish
// their request keep calls from being answered.
TEST_F(ServidorPrueba, NingunaAvalanchaDeConexionesDejaSinRespuesta) {
  const std::string pedido = "GET " + ruta("api/eventos") + " HTTP/1.1\r\nHost: 127.0.0.1:" +
                             std::to_string(servidor.puerto()) + "\r\n\r\n";
  // Keeps the connections open for the whole test; destroying one would free its place and make
  // the check meaningless.
  std::vector<std::unique_ptr<Conexion>> flujos;
  for (int i = 0; i < 30; ++i) {
    flujos.push_back(std::make_unique<Conexion>(servidor.puerto()));
    flujos.back()->enviar(pedido);
    // Every new stream must get its opening line, even when many older ones are already open.
    ASSERT_NE(flujos.back()->leerHasta("retry: 1000").find("retry: 1000"), std::string::npos) << "flujo " << i;
  }
  // The oldest streams were ended (the last chunk of their answer came).
  for (int i = 0; i < 26; ++i)
    EXPECT_NE(flujos[i]->leerHasta("\r\n0\r\n\r\n").find("\r\n0\r\n\r\n"), std::string::npos) << "flujo " << i;
  // Four streams may still be open at this point, and a normal call must get through beside them.
  EXPECT_EQ(llamar("eco", {{"x", 1}}).at("ok"), true);

  // Connections that start a request and never finish it.
  std::vector<std::unique_ptr<Conexion>> lentas;
  // Each sends the start of a request line and then stays silent, so the server is left waiting
  // for the rest.
  for (int i = 0; i < 40; ++i) {
    lentas.push_back(std::make_unique<Conexion>(servidor.puerto()));
    lentas.back()->enviar("GET /");
  }
  auto c = cliente();
  // Shorter than the usual ten seconds: the call has to be answered while the unfinished requests
  // are still pending, not after they have been given up one by one.
  c.set_read_timeout(3, 0);
  auto r = c.Post(ruta("api/llamar"), R"({"op":"eco","args":{"y":2}})", "application/json");
  ASSERT_TRUE(r) << "el servidor no respondió con 40 conexiones a medias";
  EXPECT_EQ(json::parse(r->body), json::parse(R"({"ok":true,"valor":{"y":2}})"));
}

// Connections that send nothing at all, far more than the server's threads:
// each is closed soon after it was accepted, and a call is answered meanwhile
// (each used to hold a thread for a whole second: 1,200 of them kept a call
// waiting for about 19 s).
TEST_F(ServidorPrueba, LasConexionesQueNoMandanNadaSeCierranPronto) {
  std::vector<std::unique_ptr<Conexion>> mudas;
  for (int i = 0; i < 1200; ++i) mudas.push_back(std::make_unique<Conexion>(servidor.puerto()));
  auto c = cliente();
  // The connection limit matters here as well as the read limit, because with 1,200 connections
  // ahead even being accepted can take time.
  c.set_connection_timeout(8, 0);
  c.set_read_timeout(8, 0);
  auto r = c.Post(ruta("api/llamar"), R"({"op":"eco","args":{"z":3}})", "application/json");
  ASSERT_TRUE(r) << "la llamada esperó detrás de las conexiones mudas";
  EXPECT_EQ(json::parse(r->body), json::parse(R"({"ok":true,"valor":{"z":3}})"));
  // The server closed them.
  EXPECT_TRUE(mudas.front()->cerradaPorElServidor());
  // The last connection is checked as well as the first, so closing must reach the end of the
  // queue.
  EXPECT_TRUE(mudas.back()->cerradaPorElServidor());

  // A kept-alive connection still serves several requests in a row.
  auto seguida = cliente();
  // Guards the other side of the rule: closing silent connections early must not cut one that
  // pauses briefly between requests.
  seguida.set_keep_alive(true);
  for (int i = 0; i < 3; ++i) {
    auto ri = seguida.Post(ruta("api/llamar"), R"({"op":"eco","args":{}})", "application/json");
    ASSERT_TRUE(ri) << i;
    EXPECT_EQ(ri->status, 200);
  }
}

TEST_F(ServidorPrueba, UnaRutaConCaracterNuloSeRechaza) {
  for (const char* destino : {"api/carpetas", "api/carpetas/crear"}) {
    // The explicit length of 5 keeps the zero byte inside the string. Cut at that byte, the path
    // would become "/", a real folder that the user did not name, so the request is refused as a
    // whole.
    auto r = post(destino, json::object{{"ruta", std::string("/\0etc", 5)}, {"nombre", "x"}});
    EXPECT_EQ(r, json::parse(R"({"ok":false,"error":"La ruta tiene un carácter nulo: no es válida."})")) << destino;
  }
}

// The upload folders of a run that was killed are removed at the next start;
// those of a running program, or that this version did not make, stay.
TEST(SubidasHuerfanas, SeBorranAlArrancar) {
  const fs::path tmp = fs::temp_directory_path();
  // The process id in the names keeps test runs that share the temporary folder apart.
  const std::string sufijo = std::to_string(::getpid());
  // Three cases: huerfana has the .en-uso mark but nobody locks it, viva has the mark and a held
  // lock, and ajena has no mark at all.
  const fs::path huerfana = tmp / ("cofrelia-subidas-prueba-h" + sufijo);
  const fs::path viva = tmp / ("cofrelia-subidas-prueba-v" + sufijo);
  const fs::path ajena = tmp / ("cofrelia-subidas-prueba-a" + sufijo);
  for (const auto& d : {huerfana, viva, ajena}) {
    fs::create_directories(d);
    std::ofstream(d / "subida-abc123") << "resumen";
  }
  std::ofstream(huerfana / ".en-uso") << "";
  std::ofstream(viva / ".en-uso") << "";
  // Plays the running program. A flock lock belongs to this open of the file, so another open of
  // it conflicts even inside the same process; the descriptor must stay open until the checks are
  // done.
  const int enUso = ::open((viva / ".en-uso").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_EQ(::flock(enUso, LOCK_EX | LOCK_NB), 0);
  { PlataformaWeb nueva; }
  // Building a PlataformaWeb is what triggers the removal, and only the marked folder without a
  // lock goes.
  EXPECT_FALSE(fs::exists(huerfana));
  EXPECT_TRUE(fs::exists(viva / "subida-abc123"));
  // Without the mark there is no proof of who made the folder, so the matching name alone is not
  // enough to delete it.
  EXPECT_TRUE(fs::exists(ajena / "subida-abc123"));
  ::close(enUso);
  fs::remove_all(viva);
  fs::remove_all(ajena);
}

// Both kinds of slash cut the name down to its last part, and control characters, the zero byte
// included, are dropped. Names that leave nothing usable, such as "..", become "archivo". A byte
// that is not valid UTF-8 turns into the replacement character U+FFFD.
TEST(NombreSeguro, DejaSoloUnNombreDeArchivo) {
  struct {
    std::string entrada, salida;
  } casos[] = {{"resumen.pdf", "resumen.pdf"},
               {"../../etc/passwd", "passwd"},
               {"C:\\x\\y.xlsx", "y.xlsx"},
               {std::string("a\nb\0c.pdf", 9), "abc.pdf"},
               {"..", "archivo"},
               {"", "archivo"},
               {"\xff.pdf", "\xEF\xBF\xBD.pdf"}};
  for (const auto& c : casos) EXPECT_EQ(nombreSeguro(c.entrada), c.salida) << c.entrada;
}

}  // namespace
}  // namespace cofrelia::servir
