/*
 * Guards the vault with a PIN and a recovery answer: derives and checks the stored secrets, tracks
 * the unlock in memory and changes the configuration. The vault counts as open when no PIN is
 * required, or when the state is unlocked and the pinHash it remembers equals the stored one, so
 * each path that writes pinHash must unlock afterwards. Recovery takes two steps:
 * verificarRespuesta sets `recuperada`, and resetearPin requires it and clears it.
 */
#include "app/engines/caja_fuerte.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <charconv>
#include <vector>

#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/texto.h"

namespace cofrelia::motores {

using modelo::texto;

namespace {

constexpr std::string_view PREFIJO = "pbkdf2-sha256$";

// Writes the high half of each byte first, in lower case: 0x3f becomes "3f". verificarSecreto
// relies on that case when it compares a legacy digest.
std::string hex(const unsigned char* p, std::size_t n) {
  static constexpr char d[] = "0123456789abcdef";
  std::string r;
  r.reserve(n * 2);
  for (std::size_t i = 0; i < n; ++i) {
    r.push_back(d[p[i] >> 4]);
    r.push_back(d[p[i] & 15]);
  }
  return r;
}

// Fails on an odd length or on a pair that is not two hex digits: in "0g" the parse stops after
// the first character, so p falls short of the pair's end. After a failure `out` may hold the
// bytes read so far.
bool deHex(std::string_view s, std::vector<unsigned char>& out) {
  if (s.size() % 2) return false;
  out.clear();
  for (std::size_t i = 0; i < s.size(); i += 2) {
    unsigned v = 0;
    auto [p, ec] = std::from_chars(s.data() + i, s.data() + i + 2, v, 16);
    if (ec != std::errc() || p != s.data() + i + 2) return false;
    out.push_back(static_cast<unsigned char>(v));
  }
  return true;
}

bool derivar(std::string_view texto, const std::vector<unsigned char>& sal, int iter, unsigned char out[32]) {
  return PKCS5_PBKDF2_HMAC(texto.data(), static_cast<int>(texto.size()), sal.data(), static_cast<int>(sal.size()), iter,
                           EVP_sha256(), 32, out) == 1;
}

// Different lengths fail at once; for equal lengths CRYPTO_memcmp takes the same time wherever the
// first difference lies.
bool iguales(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool esPin(std::string_view pin) {
  if (pin.size() < 4 || pin.size() > 6) return false;
  for (char c : pin)
    if (c < '0' || c > '9') return false;
  return true;
}

// A stored secret that matched in the legacy form is rewritten salted.
void mejorarSiLegado(modelo::Aplicacion& app, std::string_view campo, std::string_view textoClaro) {
  json::object& cfg = cajaFuerteConfig(app.datos());
  // The text is not checked here, so callers must have matched it against this same field first;
  // otherwise a wrong text would become the new secret.
  if (!esSecretoLegado(texto(cfg, campo))) return;
  cfg[campo] = derivarSecreto(textoClaro);
  app.tocar();
  app.guardar();
}

void desbloquear(const modelo::Aplicacion& app) {
  auto& e = estadoCajaFuerte(app);
  e.desbloqueada = true;
  const json::object* cfg = modelo::objeto(app.datos(), "cajaFuerteConfig");
  // The snapshot is what cajaFuerteAbierta compares, so this must run after any change to pinHash.
  e.secretoAlAbrir = cfg ? std::string(texto(*cfg, "pinHash")) : std::string();
}

void entrar(modelo::Aplicacion& app) {
  desbloquear(app);
  app.dialogos().irA("caja-fuerte");
}

}  // namespace

std::string sha256Hex(std::string_view t) {
  unsigned char d[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(t.data()), t.size(), d);
  return hex(d, sizeof d);
}

// The salt takes 32 hex digits and the hash 64. The iteration count travels inside the text, so
// secrets stored under another count still verify after the default changes. Throws when OpenSSL
// yields no random bytes or no hash.
std::string derivarSecreto(std::string_view t, int iteraciones) {
  std::vector<unsigned char> sal(16);
  if (RAND_bytes(sal.data(), static_cast<int>(sal.size())) != 1) throw std::runtime_error("RAND_bytes falló");
  unsigned char out[32];
  if (!derivar(t, sal, iteraciones, out)) throw std::runtime_error("PBKDF2 falló");
  return std::string(PREFIJO) + std::to_string(iteraciones) + "$" + hex(sal.data(), sal.size()) + "$" + hex(out, 32);
}

// Exactly 64 hex digits in either case. The derived form cannot be mistaken for it, since its
// prefix holds characters that are not hex.
bool esSecretoLegado(std::string_view g) {
  if (g.size() != 64) return false;
  for (char c : g)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

bool verificarSecreto(std::string_view t, std::string_view g) {
  if (esSecretoLegado(g)) return iguales(sha256Hex(t), modelo::minusculas(g));
  if (g.substr(0, PREFIJO.size()) != PREFIJO) return false;
  std::string_view resto = g.substr(PREFIJO.size());
  auto a = resto.find('$');
  auto b = a == std::string_view::npos ? a : resto.find('$', a + 1);
  if (b == std::string_view::npos) return false;
  int iter = 0;
  auto [p, ec] = std::from_chars(resto.data(), resto.data() + a, iter);
  // The number must fill the whole field up to the first "$". The upper bound keeps a damaged
  // count from blocking the program in the derivation.
  if (ec != std::errc() || p != resto.data() + a || iter < 1 || iter > 10'000'000) return false;
  std::vector<unsigned char> sal, hash;
  // The hash must be 32 bytes long because the comparison below reads exactly that many.
  if (!deHex(resto.substr(a + 1, b - a - 1), sal) || !deHex(resto.substr(b + 1), hash) || hash.size() != 32)
    return false;
  unsigned char out[32];
  if (!derivar(t, sal, iter, out)) return false;
  return CRYPTO_memcmp(out, hash.data(), 32) == 0;
}

EstadoCajaFuerte& estadoCajaFuerte(const modelo::Aplicacion& app) { return app.estadoEnMemoria<EstadoCajaFuerte>(); }

// A value that is not an object is replaced by an inactive configuration; an existing object is
// returned as it is, without filling in absent keys. The key is looked up again at the end because
// v may be null or point at the old value.
json::object& cajaFuerteConfig(json::object& datos) {
  json::value* v = datos.if_contains("cajaFuerteConfig");
  if (!v || !v->is_object())
    datos["cajaFuerteConfig"] =
        json::object{{"activado", false}, {"pinHash", nullptr}, {"preguntaSecreta", nullptr}, {"respuestaHash", nullptr}};
  return datos["cajaFuerteConfig"].as_object();
}

bool cajaFuerteRequierePin(const json::object& datos) {
  const json::object* cfg = modelo::objeto(datos, "cajaFuerteConfig");
  return cfg && modelo::flag(*cfg, "activado") && modelo::conTexto(*cfg, "pinHash");
}

bool cajaFuerteAbierta(const modelo::Aplicacion& app) {
  if (!cajaFuerteRequierePin(app.datos())) return true;
  const auto& e = estadoCajaFuerte(app);
  // The dereference relies on cajaFuerteRequierePin having just found the configuration object.
  return e.desbloqueada && e.secretoAlAbrir == texto(*modelo::objeto(app.datos(), "cajaFuerteConfig"), "pinHash");
}

bool abrirCajaFuerteFlow(modelo::Aplicacion& app) {
  if (!cajaFuerteAbierta(app)) return false;
  app.dialogos().irA("caja-fuerte");
  return true;
}

std::string verificarPin(modelo::Aplicacion& app, std::string_view pinTipeado) {
  std::string pin = modelo::recortar(pinTipeado);
  if (pin.size() < 4) return "PIN debe ser 4 a 6 dígitos.";
  const json::object& cfg = cajaFuerteConfig(app.datos());
  if (!verificarSecreto(pin, texto(cfg, "pinHash"))) return "PIN incorrecto.";
  // The upgrade must come before entering: it rewrites pinHash, and a snapshot taken earlier would
  // no longer match, which would lock the vault again.
  mejorarSiLegado(app, "pinHash", pin);
  entrar(app);
  return {};
}

std::string verificarRespuesta(modelo::Aplicacion& app, std::string_view respuestaTipeada) {
  // Trimmed and lower-cased exactly as configurarPin does before hashing, so " Luna " matches a
  // stored "luna". The two must change together.
  std::string r = modelo::minusculas(modelo::recortar(respuestaTipeada));
  if (r.empty()) return "Escribí la respuesta.";
  // Read only: a wrong answer leaves the document as it was.
  const json::object* cfg = modelo::objeto(app.datos(), "cajaFuerteConfig");
  if (!cfg || !modelo::conTexto(*cfg, "preguntaSecreta") || !verificarSecreto(r, texto(*cfg, "respuestaHash")))
    return "Respuesta incorrecta. Probá de nuevo.";
  mejorarSiLegado(app, "respuestaHash", r);
  estadoCajaFuerte(app).recuperada = true;
  return {};
}

std::string resetearPin(modelo::Aplicacion& app, std::string_view pinTipeado, std::string_view repetido) {
  auto& estado = estadoCajaFuerte(app);
  if (!estado.recuperada) return "Respondé primero tu pregunta secreta.";
  std::string pin = modelo::recortar(pinTipeado);
  if (!esPin(pin)) return "PIN debe ser 4 a 6 dígitos.";
  if (modelo::recortar(repetido) != pin) return "Los PIN no coinciden.";
  cajaFuerteConfig(app.datos())["pinHash"] = derivarSecreto(pin);
  app.tocar();
  // One right answer allows one reset: the flag is spent once the new hash is in the document.
  estado.recuperada = false;
  if (!app.guardar()) return {};
  entrar(app);
  app.dialogos().aviso("✓ PIN nuevo guardado");
  return {};
}

std::string configurarPin(modelo::Aplicacion& app, const FormConfigPin& f) {
  // Without a required PIN the vault counts as open, so the first setup passes this check.
  if (!cajaFuerteAbierta(app)) return "Ingresá tu PIN para cambiar la seguridad de la caja fuerte.";
  if (!f.activar) {
    // Only the flag changes; the PIN hash, question and answer stay stored, and
    // cajaFuerteRequierePin is false without the flag.
    cajaFuerteConfig(app.datos())["activado"] = false;
    app.tocar();
    desbloquear(app);
    if (!app.guardar()) return {};
    app.dialogos().evento("cambio", json::object{{"vistas", json::array{"mes", "caja-fuerte"}}});
    app.dialogos().aviso("✓ Caja fuerte sin PIN");
    return {};
  }
  std::string pin = modelo::recortar(f.pin);
  if (!esPin(pin)) return "El PIN debe ser de 4 a 6 dígitos.";
  if (modelo::recortar(f.repetido) != pin) return "Los PIN no coinciden.";
  std::string pregunta = modelo::recortar(f.pregunta);
  if (pregunta.empty()) return "Definí una pregunta secreta.";
  std::string respuesta = modelo::minusculas(modelo::recortar(f.respuesta));
  if (respuesta.empty()) return "Definí una respuesta.";
  // Every check on the form lies above this point, so a refused form leaves the configuration
  // unchanged.
  json::object& cfg = cajaFuerteConfig(app.datos());
  cfg["pinHash"] = derivarSecreto(pin);
  cfg["preguntaSecreta"] = pregunta;
  cfg["respuestaHash"] = derivarSecreto(respuesta);
  cfg["activado"] = true;
  app.tocar();
  // Taken after pinHash is replaced, so the user who has just set the PIN is not locked out by the
  // old snapshot.
  desbloquear(app);
  if (!app.guardar()) return {};
  app.dialogos().evento("cambio", json::object{{"vistas", json::array{"mes", "caja-fuerte"}}});
  app.dialogos().aviso("✓ PIN configurado");
  return {};
}

}  // namespace cofrelia::motores
