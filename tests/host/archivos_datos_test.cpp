#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "entorno_host.h"

namespace cofrelia::pruebas {
namespace {

using ArchivoDatos = EntornoHost;

TEST_F(ArchivoDatos, PrimerYSegundoGuardado) {
  const auto qtr = carpetaDefault() / "datos.qtr";
  const auto bak = carpetaDefault() / "datos.bak";
  const auto tmp = carpetaDefault() / "datos.tmp";

  EXPECT_TRUE(valor("guardar_datos", {{"contenido", "{\"v\":\"primero ñ\"}"}}).is_null());
  EXPECT_EQ(leer(qtr), "{\"v\":\"primero ñ\"}");
  EXPECT_FALSE(fs::exists(bak)) << "el primer guardado no deja copia previa";
  EXPECT_FALSE(fs::exists(tmp));

  EXPECT_TRUE(valor("guardar_datos", {{"contenido", "{\"v\":2}"}}).is_null());
  EXPECT_EQ(leer(qtr), "{\"v\":2}");
  EXPECT_EQ(leer(bak), "{\"v\":\"primero ñ\"}");
  EXPECT_FALSE(fs::exists(tmp));
  EXPECT_EQ(texto("leer_datos"), "{\"v\":2}");

  // An empty document is written as such.
  EXPECT_TRUE(llamar("guardar_datos", {{"contenido", ""}}).ok);
  EXPECT_EQ(leer(qtr), "");
  EXPECT_EQ(leer(bak), "{\"v\":2}");
}

TEST_F(ArchivoDatos, TemporalImposibleDejaIntactoElArchivoDeDatos) {
  ASSERT_TRUE(llamar("guardar_datos", {{"contenido", "bueno"}}).ok);
  fs::create_directory(carpetaDefault() / "datos.tmp");
  const auto e = fallo("guardar_datos", {{"contenido", "nuevo"}});
  EXPECT_TRUE(e.starts_with("No se pudo guardar (tmp): ")) << e;
  EXPECT_GT(e.size(), std::string("No se pudo guardar (tmp): ").size());
  EXPECT_EQ(texto("leer_datos"), "bueno");
}

TEST_F(ArchivoDatos, RenombreImposibleDejaElTemporalConLoNuevo) {
  fs::create_directories(carpetaDefault() / "datos.qtr" / "ocupado");
  const auto e = fallo("guardar_datos", {{"contenido", "nuevo"}});
  EXPECT_TRUE(e.starts_with("No se pudo guardar (rename): ")) << e;
  EXPECT_EQ(leer(carpetaDefault() / "datos.tmp"), "nuevo");
  EXPECT_TRUE(fs::is_directory(carpetaDefault() / "datos.qtr" / "ocupado"));
}

TEST_F(ArchivoDatos, CopiaPreviaImposibleNoFrenaElGuardado) {
  ASSERT_TRUE(llamar("guardar_datos", {{"contenido", "uno"}}).ok);
  fs::create_directories(carpetaDefault() / "datos.bak" / "x");
  EXPECT_TRUE(llamar("guardar_datos", {{"contenido", "dos"}}).ok);
  EXPECT_EQ(texto("leer_datos"), "dos");
}

TEST_F(ArchivoDatos, LecturasFallidas) {
  escribir(carpetaDefault() / "datos.qtr", std::string("{\"a\":\"\xC3\x28\"}"));
  const auto e = fallo("leer_datos");
  EXPECT_TRUE(e.starts_with("No se pudo leer los datos: ")) << e;

  fs::remove(carpetaDefault() / "datos.qtr");
  fs::create_directory(carpetaDefault() / "datos.qtr");
  EXPECT_TRUE(fallo("leer_datos").starts_with("No se pudo leer los datos: "));
}

TEST_F(ArchivoDatos, TextoInvalidoDelLlamadorSeGuardaComoUtf8Valido) {
  // Whatever arrives, the file written can always be read back.
  ASSERT_TRUE(llamar("guardar_datos", {{"contenido", json::string(std::string("{\"n\":\"a\xFF\0b\"}", 12))}}).ok);
  EXPECT_EQ(texto("leer_datos"), "{\"n\":\"a\xEF\xBF\xBD" "b\"}");
}

TEST_F(ArchivoDatos, BorrarResiduos) {
  // Neither copy present: null, nothing deleted.
  EXPECT_TRUE(valor("borrar_residuos_datos").is_null());

  ASSERT_TRUE(llamar("guardar_datos", {{"contenido", "1"}}).ok);
  ASSERT_TRUE(llamar("guardar_datos", {{"contenido", "2"}}).ok);
  escribir(carpetaDefault() / "datos.tmp", "resto");
  fs::create_directory(carpetaDefault() / "Backups");
  EXPECT_TRUE(valor("borrar_residuos_datos").is_null());
  EXPECT_FALSE(fs::exists(carpetaDefault() / "datos.bak"));
  EXPECT_FALSE(fs::exists(carpetaDefault() / "datos.tmp"));
  EXPECT_EQ(leer(carpetaDefault() / "datos.qtr"), "2");
  EXPECT_TRUE(fs::is_directory(carpetaDefault() / "Backups"));

  // A failed deletion stops at once and names the file.
  fs::create_directories(carpetaDefault() / "datos.bak" / "dentro");
  escribir(carpetaDefault() / "datos.tmp", "resto");
  const auto e = fallo("borrar_residuos_datos");
  EXPECT_TRUE(e.starts_with("No se pudo borrar " + (carpetaDefault() / "datos.bak").string() + ": ")) << e;
  EXPECT_TRUE(fs::exists(carpetaDefault() / "datos.tmp"));
}

// A child process saves two complete versions in turns and is killed at
// random moments: the data file must always hold one of them, whole.
TEST_F(ArchivoDatos, UnGuardadoInterrumpidoNuncaDejaUnArchivoAMedias) {
  auto version = [](char marca) {
    json::object o;
    o["marca"] = std::string(1, marca);
    json::array filas;
    for (int i = 0; i < 20000; ++i) filas.emplace_back(json::object{{"id", i}, {"texto", "fila ñandú"}});
    o["filas"] = std::move(filas);
    return json::serialize(o);
  };
  const std::string versiones[2] = {version('A'), version('B')};
  ASSERT_TRUE(llamar("guardar_datos", {{"contenido", versiones[0]}}).ok);

  std::mt19937 azar(12345);
  std::uniform_int_distribution<int> espera(0, 15000);  // microseconds
  const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  int rondas = 0;
  // At least a dozen rounds even on a slow (sanitized) build, else as many
  // as fit in the time.
  while (rondas < 12 || (std::chrono::steady_clock::now() < fin && rondas < 200)) {
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
      for (int i = 0;; ++i) comandos.ejecutar("guardar_datos", {{"contenido", versiones[i % 2]}});
    }
    std::this_thread::sleep_for(std::chrono::microseconds(espera(azar)));
    ::kill(hijo, SIGKILL);
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    ++rondas;

    const auto contenido = leer(carpetaDefault() / "datos.qtr");
    std::error_code ec;
    const auto v = json::parse(contenido, ec);
    ASSERT_FALSE(ec) << "ronda " << rondas << ": el archivo de datos no se puede leer (" << contenido.size()
                     << " bytes)";
    ASSERT_TRUE(contenido == versiones[0] || contenido == versiones[1]) << "ronda " << rondas;
    // The previous copy the "damaged file" alert points to is whole too.
    if (fs::exists(carpetaDefault() / "datos.bak")) {
      const auto previo = leer(carpetaDefault() / "datos.bak");
      ASSERT_TRUE(previo == versiones[0] || previo == versiones[1])
          << "ronda " << rondas << ": datos.bak a medias (" << previo.size() << " bytes)";
    }
  }
}

// The disk fills up in the middle of a save (a file size limit in a child
// process stands for it): the data file and the previous copy stay as they
// were, and no partial temporary file is left to fill the disk for good.
TEST_F(ArchivoDatos, DiscoLlenoNoTocaNadaYNoDejaRestos) {
  ASSERT_TRUE(llamar("guardar_datos", {{"contenido", "cero"}}).ok);
  ASSERT_TRUE(llamar("guardar_datos", {{"contenido", "uno"}}).ok);
  const pid_t hijo = ::fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limite{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limite);
    const auto r = comandos.ejecutar("guardar_datos", {{"contenido", std::string(200000, 'x')}});
    ::_exit(!r.ok && r.error.starts_with("No se pudo guardar (tmp): ") ? 0 : 1);
  }
  int estado = 0;
  ::waitpid(hijo, &estado, 0);
  ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "el guardado no falló como se esperaba";
  EXPECT_EQ(leer(carpetaDefault() / "datos.qtr"), "uno");
  EXPECT_EQ(leer(carpetaDefault() / "datos.bak"), "cero");
  EXPECT_FALSE(fs::exists(carpetaDefault() / "datos.tmp"));
  EXPECT_FALSE(fs::exists(carpetaDefault() / "datos.bak.tmp"));
}

// Only the user can read the household: folders the host creates are 0700,
// the files it writes 0600, whatever the umask, and a save keeps it so.
TEST_F(ArchivoDatos, SoloElUsuarioPuedeLeerLosDatos) {
  const mode_t previa = ::umask(022);
  auto modo = [](const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
  };
  fs::remove_all(carpetaDefault());
  ASSERT_TRUE(llamar("guardar_datos", {{"contenido", "uno"}}).ok);
  ASSERT_TRUE(llamar("guardar_datos", {{"contenido", "dos"}}).ok);
  // A leftover temporary of an older version, readable by everybody.
  escribir(carpetaDefault() / "datos.tmp", "resto");
  fs::permissions(carpetaDefault() / "datos.tmp", fs::perms(0644));
  ASSERT_TRUE(llamar("guardar_datos", {{"contenido", "tres"}}).ok);
  ASSERT_TRUE(llamar("guardar_bytes_auto", {{"bytes", json::array{1, 2}}, {"nombreSugerido", "b.qtr"},
                                            {"subcarpeta", "Backups"}})
                  .ok);
  ::umask(previa);

  EXPECT_EQ(modo(carpetaDefault()), 0700u);
  EXPECT_EQ(modo(carpetaDefault() / "Backups"), 0700u);
  for (const char* nombre : {"datos.qtr", "datos.bak", "Backups/b.qtr"})
    EXPECT_EQ(modo(carpetaDefault() / nombre), 0600u) << nombre;
  EXPECT_EQ(leer(carpetaDefault() / "datos.bak"), "dos");
}

}  // namespace
}  // namespace cofrelia::pruebas
