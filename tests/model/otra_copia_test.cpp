// A second copy of the program on the same data folder shows the household
// and saves nothing, with its own notice; the first copy is unaffected.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/model/aplicacion.h"
#include "app/model/arranque.h"
#include "comun/dialogos_guion.h"
#include "comun/plataforma_guion.h"

using namespace cofrelia;
namespace json = boost::json;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which is why the test checks that enDisco is not empty before relying on it.
std::string leer(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(OtraCopia, LaSegundaVentanaMuestraLosDatosYNoGuardaNada) {
  pruebas::DirTemporal dir;
  pruebas::PlataformaGuion plataforma{dir.ruta()};
  modelo::RelojFijo reloj{2026, 5, 21};
  const fs::path archivo = dir.ruta() / "Documentos" / "Quintarra" / "datos.qtr";

  host::Comandos hostPrimera{plataforma};
  pruebas::DialogosGuion dlgPrimera;
  // primera stays in scope to the end of the test, so the first copy is still open when segunda
  // starts.
  modelo::Aplicacion primera{hostPrimera, dlgPrimera, reloj};
  primera.cargar();  // first run: the defaults are saved
  ASSERT_FALSE(primera.soloLectura());
  const std::string enDisco = leer(archivo);
  ASSERT_FALSE(enDisco.empty());

  host::Comandos hostSegunda{plataforma};
  pruebas::DialogosGuion dlgSegunda;
  modelo::Aplicacion segunda{hostSegunda, dlgSegunda, reloj};
  const auto e = modelo::arrancar(segunda);
  EXPECT_TRUE(e.soloLectura);
  EXPECT_TRUE(e.enOtraCopia);
  EXPECT_FALSE(e.errorLectura);
  ASSERT_EQ(dlgSegunda.preguntas.size(), 1u);
  EXPECT_EQ(dlgSegunda.preguntas[0].titulo, "La app ya está abierta");
  EXPECT_NE(dlgSegunda.preguntas[0].texto.find("otra ventana"), std::string::npos);
  // Being read-only does not mean being empty: the second copy must still load the document.
  EXPECT_EQ(segunda.datos(), primera.datos()) << "la segunda ventana muestra los mismos datos";

  // The change is made in memory, so guardar has something to refuse; the file is then compared
  // byte by byte with enDisco.
  segunda.datos()["textSize"] = "grande";
  EXPECT_FALSE(segunda.guardar());
  EXPECT_EQ(dlgSegunda.avisos.back(),
            "⚠ Este cambio no se guardó: la app ya está abierta en otra ventana. Seguí en esa ventana.");
  EXPECT_EQ(leer(archivo), enDisco);

  // The refused save must not cost the first copy its right to write.
  primera.datos()["textSize"] = "compacto";
  EXPECT_TRUE(primera.guardar());
  EXPECT_EQ(json::parse(leer(archivo)).at("textSize"), "compacto");
}

}  // namespace
