/*
 * Checks what the currency screen receives: the texts and button states built from a document, and
 * the operations that the page calls by name. The view is computed straight from JSON, while the
 * operations go through an API table registered over an application with a silent host. Operations
 * that change the catalogue return their own outcome together with a fresh view. A well-formed
 * request that the model refuses is therefore still a successful call, and its reason reaches the
 * user as a notice.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/model/aplicacion.h"
#include "app/ui/monedas/api_monedas.h"
#include "app/ui/monedas/vm_monedas.h"
#include "comun/dialogos_guion.h"
#include "comun/plataforma_guion.h"

namespace cofrelia::ui {
namespace {

// Each currency stands for one kind of row: the base, one with a rate and one movement, one with
// rate 0 and two movements, and one with a decimal rate and no movements. The tests find them by
// this order.
json::object documento() {
  return json::object{
      {"monedas", json::array{json::object{{"id", "ars"}, {"codigo", "ARS"}, {"nombre", "Peso argentino"}, {"base", true}},
                              json::object{{"id", "usd"}, {"codigo", "USD"}, {"nombre", "Dólar"}, {"cotizacionVsBase", 1200}},
                              json::object{{"id", "eur"}, {"codigo", "EUR"}, {"nombre", "Euro"}, {"cotizacionVsBase", 0}},
                              json::object{{"id", "clp"}, {"codigo", "CLP"}, {"nombre", "Peso chileno"},
                                           {"cotizacionVsBase", 1.35}}}},
      {"movimientos", json::array{json::object{{"monedaOrig", "USD"}}, json::object{{"monedaOrig", "EUR"}},
                                  json::object{{"monedaOrig", "EUR"}}}},
  };
}

TEST(VistaMonedas, TextosDeLaLista) {
  auto v = vistaMonedas(documento());
  EXPECT_EQ(v.at("subtitulo").as_string(), "4 monedas · la base es Peso argentino");
  EXPECT_EQ(v.at("botonNueva").as_string(), "Nueva moneda");
  const auto& f = v.at("filas").as_array();
  ASSERT_EQ(f.size(), 4u);
  EXPECT_EQ(f[0].at("meta").as_string(), "Moneda base · todos los totales se muestran en esta");
  EXPECT_EQ(f[0].at("etiqueta").as_string(), "base");
  // The base row has no button at all, whereas the row without a rate further down has one that is
  // disabled and explains why.
  EXPECT_TRUE(f[0].at("hacerBase").is_null());
  EXPECT_FALSE(f[0].at("editable").as_bool());
  EXPECT_EQ(f[1].at("meta").as_string(), "1 USD = $1.200 · 1 mov");
  EXPECT_EQ(f[1].at("hacerBase").at("texto").as_string(), "⭐ Hacer base");
  EXPECT_TRUE(f[1].at("hacerBase").at("habilitado").as_bool());
  EXPECT_EQ(f[1].at("hacerBase").at("tooltip").as_string(), "Hacer esta la moneda base");
  EXPECT_EQ(f[2].at("meta").as_string(), "⚠ Sin cotización · tocá para setearla · 2 movs");
  EXPECT_FALSE(f[2].at("hacerBase").at("habilitado").as_bool());
  EXPECT_EQ(f[2].at("hacerBase").at("tooltip").as_string(), "Cargá su cotización primero");
  // A currency without movements shows no count, and its decimal rate is written with a comma.
  EXPECT_EQ(f[3].at("meta").as_string(), "1 CLP = $1,35");
  auto explicacion = json::serialize(v.at("explicacion"));
  EXPECT_NE(explicacion.find("moneda base"), std::string::npos);

  json::object una{{"monedas", json::array{json::object{{"id", "usd"}, {"codigo", "USD"}, {"nombre", "Dólar"}}}}};
  // No entry is marked as base here, so the first one is taken.
  EXPECT_EQ(vistaMonedas(una).at("subtitulo").as_string(), "1 moneda · la base es Dólar");
  EXPECT_EQ(vistaMonedas(json::object{}).at("subtitulo").as_string(), "0 monedas · la base es (elegí tu moneda)");
}

// Two decimals would turn this rate into 0,00, so small rates keep the digits that matter.
TEST(VistaMonedas, TasaMenorQueUnoNoSeMuestraComoCero) {
  json::object d{{"monedas", json::array{json::object{{"id", "usd"}, {"codigo", "USD"}, {"base", true}},
                                         json::object{{"id", "ars"}, {"codigo", "ARS"}, {"cotizacionVsBase", 0.000833}}}}};
  EXPECT_EQ(vistaMonedas(d).at("filas").as_array()[1].at("meta").as_string(), "1 ARS = u$d 0,000833");
}

// Answers each command with success and writes nothing, so the operations run to the end without
// touching the disk.
class HostMudo : public host::Comandos {
 public:
  using host::Comandos::Comandos;
  Resultado ejecutar(std::string_view, const json::object&) override { return Resultado::exito(nullptr); }
};

TEST(ApiMonedas, OperacionesDeLaVista) {
  pruebas::DirTemporal dir;
  pruebas::PlataformaGuion plataforma(dir.ruta());
  HostMudo host(plataforma);
  pruebas::DialogosGuion dialogos;
  modelo::RelojFijo reloj(2026, 5, 21);
  modelo::Aplicacion app(host, dialogos, reloj);
  app.reemplazarDatos(documento());
  Api api;
  registrarOperacionesMonedas(api, app);

  auto r = api.llamar("fmtMilesInput", {{"texto", "1500000"}});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.valor.as_string(), "1.500.000");
  // A lone minus sign has to survive formatting, or a negative amount could not be typed.
  EXPECT_EQ(api.llamar("fmtMilesInputSigno", {{"texto", "-"}}).valor.as_string(), "-");
  // An argument of the wrong type fails the call itself, as does a missing id below.
  EXPECT_FALSE(api.llamar("fmtMilesInput", {{"texto", 5}}).ok);

  r = api.llamar("hidratarFormMoneda", {{"id", "usd"}});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.valor.at("cotizacion").as_string(), "1200");
  // Asking to edit the base is a valid call that gives null and a notice, so the page opens no
  // form. An unknown id fails the call and carries its text in the error.
  r = api.llamar("hidratarFormMoneda", {{"id", "ars"}});
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.valor.is_null());
  EXPECT_EQ(dialogos.avisos.back(), "Para cambiar la base, usá \"⭐ Hacer base\" en otra moneda.");
  r = api.llamar("hidratarFormMoneda", {{"id", "zzz"}});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "⚠ Esa moneda ya no existe");

  r = api.llamar("crearMoneda", {{"codigo", "brl"}, {"nombre", "Real"}, {"cotizacion", "250"}});
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.valor.at("ok").as_bool());
  EXPECT_EQ(r.valor.at("vista").at("filas").as_array().size(), 5u);
  // The outer ok says that the call ran, and the inner one that the currency was created. The
  // duplicate passes the first and fails the second.
  r = api.llamar("crearMoneda", {{"codigo", "BRL"}});
  ASSERT_TRUE(r.ok);
  EXPECT_FALSE(r.valor.at("ok").as_bool());
  EXPECT_EQ(dialogos.avisos.back(), "⚠ Esa moneda ya existe");
  EXPECT_FALSE(api.llamar("crearMoneda", {{"codigo", 12}}).ok);
  EXPECT_FALSE(api.llamar("borrarMoneda", json::object{}).ok);

  dialogos.responder(true);
  r = api.llamar("hacerMonedaBase", {{"id", "usd"}});
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.valor.at("ok").as_bool());
  EXPECT_EQ(dialogos.recargas, (std::vector<int>{800}));
  // The returned view already reflects the change: it counts the BRL added above and names the new
  // base.
  EXPECT_EQ(r.valor.at("vista").at("subtitulo").as_string(), "5 monedas · la base es Dólar");
}

}  // namespace
}  // namespace cofrelia::ui
