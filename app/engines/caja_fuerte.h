#pragma once
// The savings vault's lock: an optional PIN of 4 to 6 digits with a recovery
// question. Secrets are stored salted and slow (PBKDF2-HMAC-SHA256) in a
// self-describing text "pbkdf2-sha256$iteraciones$sal$hash"; a legacy
// unsalted SHA-256 hex digest is still accepted and replaced at the next
// successful check. The unlock flag lives only in memory.
#include <boost/json.hpp>
#include <string>
#include <string_view>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::motores {

namespace json = boost::json;

inline constexpr int ITERACIONES_PBKDF2 = 600'000;

// Lower-case hexadecimal SHA-256 of the UTF-8 text.
std::string sha256Hex(std::string_view texto);
// "pbkdf2-sha256$iter$salhex$hashhex" with a fresh random salt.
std::string derivarSecreto(std::string_view texto, int iteraciones = ITERACIONES_PBKDF2);
// Whether `texto` matches a stored secret (derived form or legacy digest),
// in constant time.
bool verificarSecreto(std::string_view texto, std::string_view guardado);
// A stored secret in the legacy unsalted form.
bool esSecretoLegado(std::string_view guardado);

// Run-time state beside the document: never stored.
struct EstadoCajaFuerte {
  bool desbloqueada = false;
  // The PIN secret stored when it was unlocked: a document with another PIN
  // (a restored backup) is locked again.
  std::string secretoAlAbrir;
  bool recuperada = false;  // the recovery answer was right: a new PIN may be set
};
EstadoCajaFuerte& estadoCajaFuerte(const modelo::Aplicacion& app);

// `cajaFuerteConfig`, created when missing.
json::object& cajaFuerteConfig(json::object& datos);
bool cajaFuerteRequierePin(const json::object& datos);
// The vault may be shown: no PIN required, or unlocked in this run.
bool cajaFuerteAbierta(const modelo::Aplicacion& app);

// Entering the vault: true when it opened (navigation to "caja-fuerte");
// false when the PIN must be asked first.
bool abrirCajaFuerteFlow(modelo::Aplicacion& app);

// The PIN dialog's "Entrar" in mode "verificar". Empty text when it opened;
// else the error line.
std::string verificarPin(modelo::Aplicacion& app, std::string_view pin);
// "Verificar" of the recovery dialog. Empty when right (the PIN dialog then
// opens in mode "resetear-tras-recuperacion"); else the error line.
std::string verificarRespuesta(modelo::Aplicacion& app, std::string_view respuesta);
// "Entrar" in mode "resetear-tras-recuperacion"; only after a right answer.
std::string resetearPin(modelo::Aplicacion& app, std::string_view pin, std::string_view repetido);

struct FormConfigPin {
  bool activar = false;
  std::string pin, repetido, pregunta, respuesta;
};
// The configuration dialog's confirmation; empty when saved, else the error.
// Refused while the vault is locked (it would let anyone turn the PIN off).
std::string configurarPin(modelo::Aplicacion& app, const FormConfigPin& form);

}  // namespace cofrelia::motores
