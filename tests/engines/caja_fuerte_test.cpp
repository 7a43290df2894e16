// The vault's lock: PIN definition, verification, recovery, turning it off,
// salted secrets and the upgrade of legacy digests.
#include <gtest/gtest.h>

#include "app/engines/caja_fuerte.h"
#include "resumen_entorno.h"

namespace cofrelia::pruebas {
namespace {

using namespace motores;

TEST(SecretoCajaFuerte, DerivadoSalteadoYLegado) {
  // Pins the plain digest to a known value, because stored legacy secrets can be recognised only
  // while this function keeps giving the same output.
  EXPECT_EQ(sha256Hex("1234"), "03ac674216f3e15c761ee1a5e255f067953623c8b388b4459e13f978d7c846f4");
  std::string a = derivarSecreto("1234", 1000), b = derivarSecreto("1234", 1000);
  EXPECT_NE(a, b);  // a fresh salt each time
  // The iteration count is part of the stored text, so a secret derived with 1000 rounds still
  // verifies when new ones use another count.
  EXPECT_EQ(a.rfind("pbkdf2-sha256$1000$", 0), 0u);
  EXPECT_TRUE(verificarSecreto("1234", a));
  EXPECT_FALSE(verificarSecreto("1235", a));
  EXPECT_TRUE(verificarSecreto("1234", sha256Hex("1234")));
  EXPECT_FALSE(verificarSecreto("1234", ""));
  // A count that is not a number, or a digest two characters short, must yield false and not an
  // exception or a partial match.
  EXPECT_FALSE(verificarSecreto("1234", "pbkdf2-sha256$x$00$00"));
  EXPECT_FALSE(verificarSecreto("1234", a.substr(0, a.size() - 2)));
}

class CajaFuerte : public EntornoTarjeta {
 protected:
  void SetUp() override { cargar(); }
  // The defaults are a valid question and an answer padded with spaces, so a test that passes only
  // the PIN fields can fail only on those.
  FormConfigPin config(std::string pin, std::string rep, std::string preg = "¿Mascota?", std::string resp = " Firulais ") {
    return {true, std::move(pin), std::move(rep), std::move(preg), std::move(resp)};
  }
  json::object& cfg() { return cajaFuerteConfig(app.datos()); }
};

TEST_F(CajaFuerte, ConfigurarValidaEnOrden) {
  EXPECT_TRUE(abrirCajaFuerteFlow(app));  // no PIN: it opens
  // Each attempt breaks one rule and satisfies those checked before it: format, repetition,
  // question, answer. The first message found is returned, and an empty result means success.
  EXPECT_EQ(configurarPin(app, config("12a4", "12a4")), "El PIN debe ser de 4 a 6 dígitos.");
  EXPECT_EQ(configurarPin(app, config("1234567", "1234567")), "El PIN debe ser de 4 a 6 dígitos.");
  EXPECT_EQ(configurarPin(app, config("1234", "1243")), "Los PIN no coinciden.");
  EXPECT_EQ(configurarPin(app, config("1234", "1234", " ")), "Definí una pregunta secreta.");
  EXPECT_EQ(configurarPin(app, config("1234", "1234", "¿Mascota?", "  ")), "Definí una respuesta.");
  // None of the refused attempts may have saved the document.
  EXPECT_TRUE(host.guardados.empty());
  // The PIN is trimmed before it is checked, so " 1234 " matches its repetition "1234".
  EXPECT_EQ(configurarPin(app, config(" 1234 ", "1234")), "");
  EXPECT_EQ(dialogos.avisos.back(), "✓ PIN configurado");
  EXPECT_TRUE(cajaFuerteRequierePin(app.datos()));
  EXPECT_EQ(modelo::texto(cfg(), "pinHash").rfind("pbkdf2-sha256$", 0), 0u);
  EXPECT_EQ(cfg().at("preguntaSecreta"), "¿Mascota?");
  // Still open for the rest of this run.
  EXPECT_TRUE(cajaFuerteAbierta(app));
}

TEST_F(CajaFuerte, PideElPinUnaVezPorEjecucion) {
  cfg()["activado"] = true;
  cfg()["pinHash"] = derivarSecreto("4321", 1000);
  EXPECT_FALSE(abrirCajaFuerteFlow(app));
  // Navigation is left to verificarPin: a locked vault reports false and keeps the user where they
  // are.
  EXPECT_TRUE(dialogos.navegacion.empty());
  // Two digits fail the format check, with a different message from a well-formed PIN that is
  // wrong.
  EXPECT_EQ(verificarPin(app, "12"), "PIN debe ser 4 a 6 dígitos.");
  EXPECT_EQ(verificarPin(app, "1111"), "PIN incorrecto.");
  EXPECT_FALSE(cajaFuerteAbierta(app));
  // Locked: the configuration cannot turn the PIN off.
  EXPECT_NE(configurarPin(app, {false, "", "", "", ""}), "");
  EXPECT_TRUE(cajaFuerteRequierePin(app.datos()));
  EXPECT_EQ(verificarPin(app, " 4321 "), "");
  EXPECT_EQ(dialogos.navegacion.back(), "caja-fuerte");
  EXPECT_TRUE(abrirCajaFuerteFlow(app));
  // A document with another PIN (a restored backup) is locked again.
  std::string propio(modelo::texto(cfg(), "pinHash"));
  // Being open is tied to the digest that was unlocked, not to a simple flag. Another pinHash
  // closes the vault, and putting the earlier text back opens it again without asking for the PIN.
  cfg()["pinHash"] = derivarSecreto("8642", 1000);
  EXPECT_FALSE(cajaFuerteAbierta(app));
  cfg()["pinHash"] = propio;
  EXPECT_TRUE(cajaFuerteAbierta(app));
  // Off: it opens directly; the digests stay.
  EXPECT_EQ(configurarPin(app, {false, "", "", "", ""}), "");
  EXPECT_EQ(dialogos.avisos.back(), "✓ Caja fuerte sin PIN");
  EXPECT_FALSE(cajaFuerteRequierePin(app.datos()));
  // Turning the lock off clears the requirement but keeps pinHash, so code must not read the
  // presence of a digest as "PIN required".
  EXPECT_TRUE(modelo::conTexto(cfg(), "pinHash"));
}

TEST_F(CajaFuerte, RecuperarConLaPreguntaYResetear) {
  cfg()["activado"] = true;
  cfg()["pinHash"] = derivarSecreto("4321", 1000);
  cfg()["preguntaSecreta"] = "¿Mascota?";
  cfg()["respuestaHash"] = sha256Hex("firulais");  // legacy digest
  // A new PIN needs the right answer first.
  EXPECT_NE(resetearPin(app, "5555", "5555"), "");
  EXPECT_EQ(verificarRespuesta(app, "  "), "Escribí la respuesta.");
  EXPECT_EQ(verificarRespuesta(app, "michi"), "Respuesta incorrecta. Probá de nuevo.");
  // The answer is trimmed and lowercased before hashing: "  FIRULAIS " turns into "firulais", the
  // form the stored digest was made from.
  EXPECT_EQ(verificarRespuesta(app, "  FIRULAIS "), "");
  EXPECT_EQ(modelo::texto(cfg(), "respuestaHash").rfind("pbkdf2-sha256$", 0), 0u);  // upgraded
  // A right answer does not open the vault; it only allows a new PIN to be set. The two rejected
  // attempts below do not use up that permission, and the valid third one both stores the PIN and
  // opens the vault.
  EXPECT_FALSE(cajaFuerteAbierta(app));
  EXPECT_EQ(resetearPin(app, "55a5", "55a5"), "PIN debe ser 4 a 6 dígitos.");
  EXPECT_EQ(resetearPin(app, "5555", "5556"), "Los PIN no coinciden.");
  EXPECT_EQ(resetearPin(app, "5555", "5555"), "");
  EXPECT_EQ(dialogos.avisos.back(), "✓ PIN nuevo guardado");
  EXPECT_TRUE(cajaFuerteAbierta(app));
  EXPECT_TRUE(verificarSecreto("5555", modelo::texto(cfg(), "pinHash")));
}

TEST_F(CajaFuerte, DigestoLegadoSeMejoraAlDesbloquear) {
  cfg()["activado"] = true;
  cfg()["pinHash"] = sha256Hex("2468");
  // A legacy digest can be replaced only at this moment, when the typed PIN is at hand to derive a
  // new one from.
  EXPECT_EQ(verificarPin(app, "2468"), "");
  std::string nuevo(modelo::texto(cfg(), "pinHash"));
  // The upgrade uses 600000 rounds; the 1000 passed elsewhere in these tests just keeps the
  // derivation quick.
  EXPECT_EQ(nuevo.rfind("pbkdf2-sha256$600000$", 0), 0u);
  ASSERT_FALSE(host.guardados.empty());
  EXPECT_NE(host.guardados.back().find(nuevo), std::string::npos);  // saved, and the old digest is gone
  EXPECT_EQ(host.guardados.back().find(sha256Hex("2468")), std::string::npos);
}

}  // namespace
}  // namespace cofrelia::pruebas
