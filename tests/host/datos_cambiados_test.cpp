// A save never replaces a data file that someone else changed since this copy
// last read or wrote it: a second window on a folder whose lock cannot be
// taken, a second process, or a sync client bringing a change from elsewhere.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "entorno_host.h"
#include "host/archivos_datos.h"

namespace cofrelia::pruebas {
namespace {

using DatosCambiados = EntornoHost;

std::string guardar(host::Comandos& c, const std::string& contenido) {
  auto r = c.ejecutar("guardar_datos", {{"contenido", contenido}});
  return r.ok ? std::string() : r.error;
}

TEST_F(DatosCambiados, SinBloqueoPosibleLaSegundaVentanaNoPisaLoQueGuardoLaPrimera) {
  // The lock file cannot be opened: a folder of that name (as on a file
  // system without flock, both copies go on without a lock).
  fs::create_directories(carpetaDefault() / ".datos.lock");
  ASSERT_EQ(guardar(comandos, "{\"v\":0}"), "");
  host::Comandos segunda{plataforma};
  ASSERT_TRUE(segunda.ejecutar("leer_datos", {}).ok);
  EXPECT_FALSE(segunda.datosEnOtraCopia());

  EXPECT_EQ(guardar(comandos, "{\"v\":\"primera\"}"), "");
  EXPECT_EQ(guardar(segunda, "{\"v\":\"segunda\"}"), host::kDatosCambiados);
  EXPECT_EQ(leer(carpetaDefault() / "datos.qtr"), "{\"v\":\"primera\"}");
  EXPECT_FALSE(fs::exists(carpetaDefault() / "datos.tmp"));

  // After reading again the second one saves, and now the first one is told.
  ASSERT_EQ(segunda.ejecutar("leer_datos", {}).valor, "{\"v\":\"primera\"}");
  EXPECT_EQ(guardar(segunda, "{\"v\":\"segunda\"}"), "");
  EXPECT_EQ(guardar(comandos, "{\"v\":\"primera otra vez\"}"), host::kDatosCambiados);
  EXPECT_EQ(leer(carpetaDefault() / "datos.qtr"), "{\"v\":\"segunda\"}");
}

TEST_F(DatosCambiados, SinBloqueoElContenidoDecideCuandoTamanoYHoraCoinciden) {
  fs::create_directories(carpetaDefault() / ".datos.lock");
  const fs::path archivo = carpetaDefault() / "datos.qtr";
  ASSERT_EQ(guardar(comandos, "{\"v\":\"aaaa\"}"), "");
  struct stat antes {};
  ASSERT_EQ(::stat(archivo.c_str(), &antes), 0);
  // Another writer within the same time stamp and with the same size.
  escribir(archivo, "{\"v\":\"bbbb\"}");
  const struct timespec tiempos[2] = {antes.st_atim, antes.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, archivo.c_str(), tiempos, 0), 0);
  EXPECT_EQ(guardar(comandos, "{\"v\":\"cccc\"}"), host::kDatosCambiados);
  EXPECT_EQ(leer(archivo), "{\"v\":\"bbbb\"}");
}

TEST_F(DatosCambiados, ConBloqueoUnCambioDeSincronizacionTambienSeDetecta) {
  const fs::path archivo = carpetaDefault() / "datos.qtr";
  ASSERT_EQ(texto("leer_datos"), "");
  ASSERT_EQ(guardar(comandos, "{\"v\":1}"), "");
  EXPECT_EQ(guardar(comandos, "{\"v\":2}"), "") << "lo que esta copia escribió sigue siendo suyo";
  escribir(archivo, "{\"v\":\"desde otra computadora\"}");
  EXPECT_EQ(guardar(comandos, "{\"v\":3}"), host::kDatosCambiados);

  // A file that disappeared since it was read was also someone else's doing.
  fs::remove(archivo);
  EXPECT_EQ(guardar(comandos, "{\"v\":5}"), host::kDatosCambiados) << "se leyó un archivo que ya no está";
  EXPECT_FALSE(fs::exists(archivo));
}

TEST_F(DatosCambiados, DosProcesosSinBloqueo) {
  fs::create_directories(carpetaDefault() / ".datos.lock");
  ASSERT_EQ(guardar(comandos, "{\"v\":0}"), "");
  ASSERT_TRUE(llamar("leer_datos").ok);
  // A second process reads and saves while this one still holds what it read.
  const pid_t hijo = ::fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    host::Comandos otro{plataforma};
    const bool ok = otro.ejecutar("leer_datos", {}).ok && guardar(otro, "{\"v\":\"del otro proceso\"}").empty();
    ::_exit(ok ? 0 : 1);
  }
  int estado = 0;
  ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
  ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
  EXPECT_EQ(guardar(comandos, "{\"v\":\"de este\"}"), host::kDatosCambiados);
  EXPECT_EQ(leer(carpetaDefault() / "datos.qtr"), "{\"v\":\"del otro proceso\"}");
}

TEST_F(DatosCambiados, UnArchivoQueEstaCopiaNuncaLeyoNoSeReemplaza) {
  fs::create_directories(carpetaDefault() / ".datos.lock");
  escribir(carpetaDefault() / "datos.qtr", "{\"v\":\"de antes\"}");
  EXPECT_EQ(guardar(comandos, "{}"), host::kDatosCambiados);
  EXPECT_EQ(leer(carpetaDefault() / "datos.qtr"), "{\"v\":\"de antes\"}");
}

}  // namespace
}  // namespace cofrelia::pruebas
