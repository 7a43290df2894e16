// Two copies of the program on one data folder: the first holds the folder's
// lock; the second reads but cannot write, and the lock moves with the data.
#include "host/bloqueo_datos.h"

#include "entorno_host.h"

namespace cofrelia::pruebas {
namespace {

using host::BloqueoDatos;
using BloqueoCarpeta = EntornoHost;

TEST_F(BloqueoCarpeta, LaSegundaCopiaLeePeroNoEscribe) {
  ASSERT_TRUE(llamar("guardar_datos", {{"contenido", "uno"}}).ok);
  ASSERT_TRUE(llamar("guardar_datos", {{"contenido", "dos"}}).ok);
  EXPECT_FALSE(comandos.datosEnOtraCopia());

  host::Comandos segunda{plataforma};
  auto r = segunda.ejecutar("leer_datos", {});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.valor, "dos");
  EXPECT_TRUE(segunda.datosEnOtraCopia());

  r = segunda.ejecutar("guardar_datos", {{"contenido", "pisado"}});
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.error.starts_with("No se pudo guardar (tmp): ")) << r.error;
  EXPECT_FALSE(segunda.ejecutar("borrar_residuos_datos", {}).ok);
  EXPECT_EQ(leer(carpetaDefault() / "datos.qtr"), "dos");
  EXPECT_EQ(leer(carpetaDefault() / "datos.bak"), "uno");
  EXPECT_FALSE(fs::exists(carpetaDefault() / "datos.tmp"));

  // The first copy goes on saving.
  EXPECT_TRUE(llamar("guardar_datos", {{"contenido", "tres"}}).ok);
  EXPECT_EQ(leer(carpetaDefault() / "datos.qtr"), "tres");
}

TEST_F(BloqueoCarpeta, ElBloqueoSeMudaConLaCarpeta) {
  ASSERT_TRUE(llamar("guardar_datos", {{"contenido", "datos"}}).ok);
  const fs::path nueva = raiz() / "Nube" / "Cofrelia";
  elegir(nueva);
  ASSERT_EQ(texto("elegir_y_set_carpeta"), nueva.string());
  EXPECT_EQ(leer(nueva / "datos.qtr"), "datos");

  BloqueoDatos otro;
  EXPECT_EQ(otro.probar(nueva), BloqueoDatos::Estado::ajeno);
  EXPECT_EQ(otro.probar(carpetaDefault()), BloqueoDatos::Estado::propio) << "la carpeta vieja quedó libre";

  // A folder that another copy holds is refused and nothing changes.
  const fs::path ocupada = raiz() / "Ocupada";
  fs::create_directories(ocupada);
  escribir(ocupada / "datos.qtr", "de la otra copia");
  ASSERT_EQ(otro.asegurar(ocupada), BloqueoDatos::Estado::propio);
  elegir(ocupada);
  const auto e = fallo("elegir_y_set_carpeta");
  EXPECT_TRUE(e.starts_with("No se pudo usar la carpeta: ")) << e;
  EXPECT_EQ(leer(ocupada / "datos.qtr"), "de la otra copia");
  EXPECT_EQ(texto("ruta_carpeta"), nueva.string());
  EXPECT_TRUE(llamar("guardar_datos", {{"contenido", "sigue"}}).ok);
  EXPECT_EQ(leer(nueva / "datos.qtr"), "sigue");
}

}  // namespace
}  // namespace cofrelia::pruebas
