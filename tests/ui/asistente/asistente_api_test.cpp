// The assistant's operations as the page calls them.
#include <gtest/gtest.h>

#include "app/ui/asistente/api_asistente.h"

namespace cofrelia::ui {
namespace {

namespace json = boost::json;

TEST(AsistenteApi, ElPanelRecibeSaludoYDestacadasYLasPreguntasSusMensajes) {
  Api api;
  registrarOperacionesAsistente(api);
  auto v = api.llamar("vistaAsistente", {});
  ASSERT_TRUE(v.ok);
  EXPECT_EQ(v.valor.at("destacadas").as_array().size(), 5u);
  EXPECT_EQ(v.valor.at("web").as_string(), "");

  auto r = api.llamar("preguntarAsistente", json::object{{"texto", "  modo oscuro \n"}});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.valor.as_array()[0].at("texto").as_string(), "modo oscuro");
  EXPECT_EQ(r.valor.as_array()[1].at("entrada").as_string(), "apariencia");

  // Blank text asks nothing; a pasted novel is cut before it is echoed.
  EXPECT_TRUE(api.llamar("preguntarAsistente", json::object{{"texto", " \t "}}).valor.as_array().empty());
  auto largo = api.llamar("preguntarAsistente", json::object{{"texto", std::string(5000, 'x')}});
  EXPECT_EQ(largo.valor.as_array()[0].at("texto").as_string().size(), 500u);
  // Markup is a text like any other: it comes back as typed.
  auto marca = api.llamar("preguntarAsistente", json::object{{"texto", "<img src=x onerror=alert(1)>"}});
  EXPECT_EQ(marca.valor.as_array()[0].at("texto").as_string(), "<img src=x onerror=alert(1)>");
  EXPECT_FALSE(api.llamar("preguntarAsistente", json::object{}).ok);
}

}  // namespace
}  // namespace cofrelia::ui
