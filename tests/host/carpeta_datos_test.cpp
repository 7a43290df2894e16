/*
 * Checks how the host settles which folder holds the user's data and how that folder is changed.
 * Most tests lay out files under raiz() and set the answers of the fake platform, run a command by
 * name, then check both the reply and what is left on disk. The folder is worked out again at each
 * command from config.json, so a test can rewrite that file between two calls and expect the next
 * one to follow it. Changing folder goes through elegir_y_set_carpeta, and its refusals are
 * checked for what they leave untouched: the configuration and the data files on both sides.
 */
#include "entorno_host.h"
#include "host/carpeta_datos.h"
#include "host/config.h"

namespace cofrelia::pruebas {
namespace {

using CarpetaDatos = EntornoHost;

TEST_F(CarpetaDatos, PrimerInicioCreaLaCarpetaPorDefectoYRespondeTextoVacio) {
  // Without this removal, the later check that the configuration folder exists would prove nothing
  // if it was already there.
  fs::remove_all(raiz() / "config");
  EXPECT_EQ(texto("leer_datos"), "");
  EXPECT_TRUE(fs::is_directory(carpetaDefault()));
  EXPECT_TRUE(fs::is_directory(archivoConfig().parent_path()));
  // Falling back to the default folder is not recorded as a choice. Later tests count on this: a
  // missing config.json shows that a change of folder was refused.
  EXPECT_FALSE(fs::exists(archivoConfig()));
  EXPECT_EQ(texto("ruta_carpeta"), carpetaDefault().string());
}

TEST_F(CarpetaDatos, ConfiguracionSinCarpetaElegidaUsaLaCarpetaPorDefecto) {
  // Null, blank, empty and absent all mean that no folder was chosen, which is a healthy state. In
  // the third case the doubled backslashes reach the file as JSON escapes, so the blanks appear
  // only after parsing, while U+00A0 and U+3000 are written as raw UTF-8.
  const std::string casos[] = {
      "{\n  \"carpeta_datos\": null\n}",
      "{\"carpeta_datos\": \"   \"}",
      "{\"carpeta_datos\": \" \\t\\n\u00a0\u3000\"}",  // blanks, also Unicode ones
      "{\"carpeta_datos\": \"\"}",
      "{\"otra\": 1}",
  };
  for (const auto& c : casos) {
    escribir(archivoConfig(), c);
    EXPECT_EQ(texto("ruta_carpeta"), carpetaDefault().string()) << c;
    EXPECT_EQ(leer(archivoConfig()), c) << "una configuración sana no se aparta";
  }
}

// A configuration that cannot say where the data is: it is kept aside under a
// dated name and reported, and nothing is created, until a folder is chosen
// (the data is most likely in the folder it named, not in the default one).
TEST_F(CarpetaDatos, ConfiguracionDanadaSeApartaConFechaYSeAvisa) {
  // An empty file counts as damaged, unlike an empty "carpeta_datos" value. The lone byte E9 is
  // not valid UTF-8. The last case is well-formed JSON with a text value, refused for being over
  // 2,097,152 bytes long.
  struct Caso {
    const char* nombre;
    std::string contenido;
  } casos[] = {
      {"vacía", ""},
      {"no es JSON", "no es json"},
      {"no es un objeto", "[\"/tmp\"]"},
      {"carpeta que no es texto", "{\"carpeta_datos\": 42}"},
      {"no es UTF-8", "{\"carpeta_datos\": \"caf\xE9\"}"},
      {"demasiado grande", "{\"carpeta_datos\": \"" + std::string(2 * 1024 * 1024, 'x') + "\"}"},
  };
  for (const auto& c : casos) {
    // The previous round ends with a ruta_carpeta that creates the default folder again. Left
    // there, it would break this round's check that nothing is created.
    fs::remove_all(carpetaDefault());
    escribir(archivoConfig(), c.contenido);
    const auto e = fallo("leer_datos");
    // The command that finds the damage gives the reason in parentheses. Later commands find only
    // the copy set aside, so their message goes straight to its path.
    EXPECT_TRUE(e.starts_with("Tu configuración estaba dañada (")) << c.nombre << ": " << e;
    EXPECT_NE(e.find("la guardé aparte como "), std::string::npos) << c.nombre << ": " << e;
    EXPECT_FALSE(fs::exists(archivoConfig())) << c.nombre;
    EXPECT_FALSE(fs::exists(carpetaDefault())) << c.nombre << ": no se crea nada";
    std::vector<fs::path> apartados;
    for (const auto& f : fs::directory_iterator(archivoConfig().parent_path()))
      if (f.path().filename().string().starts_with("config-dañado-")) apartados.push_back(f.path());
    // Exactly one, because each round deletes its own copy; the exact bytes must survive, since
    // they may still show where the data was.
    ASSERT_EQ(apartados.size(), 1u) << c.nombre;
    EXPECT_NE(e.find(apartados[0].string()), std::string::npos) << e;
    EXPECT_EQ(leer(apartados[0]), c.contenido) << c.nombre;
    // Still so at the next command (a restart): the default is not taken.
    EXPECT_EQ(fallo("ruta_carpeta"), "Tu configuración estaba dañada: la guardé aparte como " +
                                         apartados[0].string() + ". Elegí la carpeta donde están tus datos.");
    EXPECT_FALSE(fs::exists(carpetaDefault())) << c.nombre;
    // The copy set aside is what keeps the refusal alive. With neither it nor config.json present,
    // the next command behaves as on a first start and takes the default folder.
    fs::remove(apartados[0]);
    EXPECT_EQ(texto("ruta_carpeta"), carpetaDefault().string()) << c.nombre;
  }
  // Choosing a folder ends it; the damaged copy stays where it was put.
  fs::remove_all(carpetaDefault());
  escribir(archivoConfig(), "{roto");
  EXPECT_FALSE(llamar("leer_datos").ok);
  // The folder does not exist yet, so choosing it has to create it. The new config.json then
  // outranks the damaged copy still lying beside it.
  elegir(raiz() / "elegida");
  EXPECT_EQ(texto("elegir_y_set_carpeta"), (raiz() / "elegida").string());
  EXPECT_EQ(texto("ruta_carpeta"), (raiz() / "elegida").string());
  EXPECT_FALSE(fs::exists(carpetaDefault()));
}

TEST_F(CarpetaDatos, CarpetaElegidaYOtrasClavesSeIgnoran) {
  // Created beforehand because a chosen folder that is missing is an error. The space and the "ñ"
  // check that the path survives the trip through JSON.
  const auto elegida = raiz() / "Mis datos" / "año 2026";
  fs::create_directories(elegida);
  escribir(archivoConfig(), "{\"version\": 3, \"carpeta_datos\": " +
                                json::serialize(json::string(elegida.string())) + "}");
  EXPECT_EQ(texto("ruta_carpeta"), elegida.string());
  EXPECT_FALSE(fs::exists(carpetaDefault()));
}

// A disk that is not mounted, a synced folder renamed: the chosen folder is
// not there. Nothing is created (not the folder, not the default one) and
// every command on the data says so, until it comes back or another is chosen.
TEST_F(CarpetaDatos, CarpetaElegidaQueFaltaNoSeCreaNiSeReemplazaPorLaDefault) {
  const auto montaje = raiz() / "media" / "usb";
  fs::create_directories(montaje);  // the mount point, with nothing mounted
  // Only the last level is missing, so creating it would succeed if a command tried. That gives
  // the check that it was not created its meaning.
  const auto elegida = montaje / "Cofrelia";
  escribir(archivoConfig(), "{\"carpeta_datos\": " + json::serialize(json::string(elegida.string())) + "}");
  const std::string mensaje = "No encuentro tu carpeta de datos (" + elegida.string() +
                              "). ¿Está conectado el disco o sincronizada la carpeta?";
  // The whole message is compared, so the folder must be checked before each command starts its
  // own work: a save answers this and not its usual "No se pudo guardar".
  for (auto [nombre, args] : {std::pair<std::string, json::object>{"leer_datos", {}},
                              {"guardar_datos", {{"contenido", "{}"}}},
                              {"ruta_carpeta", {}},
                              {"borrar_residuos_datos", {}},
                              {"guardar_bytes_auto", {{"bytes", json::array{1}}, {"nombreSugerido", "a"}, {"subcarpeta", "B"}}}})
    EXPECT_EQ(fallo(nombre, args), mensaje) << nombre;
  EXPECT_FALSE(fs::exists(elegida));
  EXPECT_FALSE(fs::exists(carpetaDefault()));

  // A path below a regular file is missing the same way.
  escribir(raiz() / "un_archivo", "x");
  const auto imposible = raiz() / "un_archivo" / "datos";
  escribir(archivoConfig(), "{\"carpeta_datos\": " + json::serialize(json::string(imposible.string())) + "}");
  EXPECT_TRUE(fallo("leer_datos").starts_with("No encuentro tu carpeta de datos ("));

  // Another folder can be chosen meanwhile: there is nothing to copy.
  elegir(raiz() / "nueva");
  EXPECT_EQ(texto("elegir_y_set_carpeta"), (raiz() / "nueva").string());
  EXPECT_EQ(texto("leer_datos"), "");

  // The disk comes back: its data is read again.
  escribir(archivoConfig(), "{\"carpeta_datos\": " + json::serialize(json::string(elegida.string())) + "}");
  // Writing the file stands for mounting the disk. The same command object finds it at once, with
  // no restart.
  escribir(elegida / "datos.qtr", "{\"v\":1}");
  EXPECT_EQ(texto("leer_datos"), "{\"v\":1}");
}

TEST_F(CarpetaDatos, FallasDeLasCarpetasConocidas) {
  // A regular file where the default folder should go makes creating the folder fail.
  escribir(raiz() / "Documentos" / "Quintarra", "soy un archivo");
  EXPECT_TRUE(fallo("leer_datos").starts_with("No se pudo crear la carpeta: "));

  // The platform's own reason is appended after the host's prefix. Both commands below fail alike
  // because both start from the Documents folder.
  plataforma.documentos = {std::nullopt, "sin carpeta personal"};
  EXPECT_EQ(fallo("ruta_carpeta"), "No se pudo ubicar la carpeta Documentos: sin carpeta personal");
  EXPECT_EQ(fallo("estado_carpeta_default"), "No se pudo ubicar la carpeta Documentos: sin carpeta personal");
}

TEST_F(CarpetaDatos, SinCarpetaDeConfiguracionSeUsaLaCarpetaActual) {
  plataforma.configuracion = {std::nullopt, "no hay"};
  const auto antes = fs::current_path();
  fs::current_path(raiz());
  fs::create_directories(raiz() / "aqui");
  // The path is relative on purpose: it is resolved against the current folder, raiz() here, and
  // the reply is absolute.
  escribir(raiz() / "config.json", "{\"carpeta_datos\": \"aqui\"}");
  EXPECT_EQ(texto("ruta_carpeta"), (raiz() / "aqui").string());
  elegir(raiz() / "otra");
  EXPECT_TRUE(llamar("elegir_y_set_carpeta").ok);
  EXPECT_NE(leer(raiz() / "config.json").find("otra"), std::string::npos);
  // The current folder belongs to the whole process, so it is put back for the tests that run
  // after this one.
  fs::current_path(antes);
}

TEST_F(CarpetaDatos, RutasQueNoSonUtf8SeRespondenConCaracterDeReemplazo) {
  // FF can never appear in UTF-8. Folders are created with the raw byte, while replies carry EF BF
  // BD (U+FFFD) in its place, so the reply is text to show and does not name the real folder.
  plataforma.documentos.ruta = raiz() / "Docs\xFF";
  const std::string esperado = (raiz() / "Docs\xEF\xBF\xBD" / "Quintarra").string();
  EXPECT_EQ(texto("ruta_carpeta"), esperado);
  EXPECT_TRUE(fs::is_directory(raiz() / "Docs\xFF" / "Quintarra"));
  EXPECT_EQ(valor("estado_carpeta_default").at("ruta"), json::value(esperado));
  // An empty subfolder means the data folder itself, hence esperado + "/a".
  EXPECT_EQ(texto("guardar_bytes_auto", {{"bytes", json::array{}}, {"nombreSugerido", "a"}, {"subcarpeta", ""}}),
            esperado + "/a");
}

TEST_F(CarpetaDatos, ConfigSeEscribeConSuFormatoExacto) {
  EXPECT_EQ(host::textoConfig(std::string("C:\\Users\\Ana \"Pepa\"\\Datos")),
            "{\n  \"carpeta_datos\": \"C:\\\\Users\\\\Ana \\\"Pepa\\\"\\\\Datos\"\n}");
  EXPECT_EQ(host::textoConfig(std::nullopt), "{\n  \"carpeta_datos\": null\n}");
}

TEST(OneDrive, ComponentesQueEmpiezanConOneDrive) {
  struct Caso {
    const char* ruta;
    // A path matches when one of its components, split at either kind of slash, starts with
    // "onedrive" in any case. "MyOneDrive" fails because the name is not at the start, and "One
    // Drive" because of the space.
    bool esperado;
  } casos[] = {
      {"C:\\Users\\ana\\OneDrive\\Documents\\Quintarra", true},
      {"C:\\Users\\ana\\OneDrive - Contoso SA\\Documentos\\Quintarra", true},
      {"/home/ana/onedrive-empresa/Documentos/Quintarra", true},
      {"/home/ana/ONEDRIVE/Quintarra", true},
      {"C:\\Users\\ana\\Documents\\Quintarra", false},
      {"/home/ana/MyOneDrive/Quintarra", false},
      {"/home/ana/One Drive/Quintarra", false},
      {"/home/ana/Documents/Quintarra", false},
  };
  for (const auto& c : casos) EXPECT_EQ(host::esta_en_onedrive(c.ruta), c.esperado) << c.ruta;
}

TEST_F(CarpetaDatos, EstadoDefaultNoCreaNadaNiMiraLaConfiguracion) {
  // This folder does not exist, so a command on the data would fail here. The status still
  // answers, which shows that it does not depend on the configuration.
  escribir(archivoConfig(), "{\"carpeta_datos\": \"/otra/parte\"}");
  plataforma.documentos.ruta = raiz() / "OneDrive - Quintarra SRL" / "Documentos";
  const auto v = valor("estado_carpeta_default");
  EXPECT_EQ(v, (json::value(json::object{
                   {"ruta", (raiz() / "OneDrive - Quintarra SRL" / "Documentos" / "Quintarra").string()},
                   {"esta_en_onedrive", true}})));
  EXPECT_FALSE(fs::exists(raiz() / "OneDrive - Quintarra SRL"));

  plataforma.documentos.ruta = raiz() / "Documentos";
  EXPECT_EQ(valor("estado_carpeta_default").at("esta_en_onedrive"), false);
}

// ---- elegir_y_set_carpeta ----

TEST_F(CarpetaDatos, MoverCopiaLosDatosYApuntaLaConfiguracion) {
  // Two saves, so that the old folder has a datos.bak. With only one, finding no datos.bak in the
  // new folder would prove nothing.
  ASSERT_TRUE(llamar("guardar_datos", {{"contenido", "{\"v\":1}"}}).ok);
  ASSERT_TRUE(llamar("guardar_datos", {{"contenido", "{\"v\":2}"}}).ok);
  const auto nueva = raiz() / "Nube" / "Hogar";
  // Sets the answer the folder chooser will give. Neither "Nube" nor "Hogar" exists, so both
  // levels must be created.
  elegir(nueva);
  EXPECT_EQ(texto("elegir_y_set_carpeta"), nueva.string());
  EXPECT_EQ(plataforma.dialogos.back().tipo, "carpeta");
  EXPECT_EQ(leer(nueva / "datos.qtr"), "{\"v\":2}");
  EXPECT_FALSE(fs::exists(nueva / "datos.bak"));
  EXPECT_FALSE(fs::exists(nueva / "datos.tmp"));
  EXPECT_EQ(leer(carpetaDefault() / "datos.qtr"), "{\"v\":2}") << "la copia anterior queda donde estaba";
  EXPECT_EQ(leer(archivoConfig()), "{\n  \"carpeta_datos\": " + json::serialize(json::string(nueva.string())) + "\n}");
  // From the next command on the new folder is the data folder.
  EXPECT_EQ(texto("ruta_carpeta"), nueva.string());
  EXPECT_EQ(texto("leer_datos"), "{\"v\":2}");
}

TEST_F(CarpetaDatos, DatosEnLaCarpetaElegidaSePreguntanAntesDeTocarNada) {
  ASSERT_TRUE(llamar("guardar_datos", {{"contenido", "actual"}}).ok);
  const auto nueva = raiz() / "otra";
  escribir(nueva / "datos.qtr", "viejo de otra carpeta");
  elegir(nueva);
  // Called through llamar because the reply is an object and not a path. The caller asks the user,
  // then calls again with that "ruta" and a "datosExistentes" of "reemplazar" or "usar".
  auto r = llamar("elegir_y_set_carpeta");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.valor, (json::value{{"existente", true}, {"ruta", nueva.string()}}));
  EXPECT_EQ(leer(nueva / "datos.qtr"), "viejo de otra carpeta");
  EXPECT_FALSE(fs::exists(archivoConfig()));
  EXPECT_EQ(texto("ruta_carpeta"), carpetaDefault().string());

  // Replace: the file found is kept in its folder's Backups first.
  EXPECT_EQ(texto("elegir_y_set_carpeta", {{"ruta", nueva.string()}, {"datosExistentes", "reemplazar"}}), nueva.string());
  EXPECT_EQ(leer(nueva / "datos.qtr"), "actual");
  ASSERT_TRUE(fs::exists(nueva / "Backups"));
  auto it = fs::directory_iterator(nueva / "Backups");
  // Checked before the iterator is dereferenced, which would be undefined on an empty folder.
  ASSERT_NE(it, fs::directory_iterator());
  EXPECT_TRUE(it->path().filename().string().starts_with("datos-reemplazados-"));
  EXPECT_EQ(leer(it->path()), "viejo de otra carpeta");
  EXPECT_EQ(plataforma.dialogos.size(), 1u) << "la segunda llamada no vuelve a preguntar la carpeta";

  // Use: switch to the file found, copying nothing.
  const auto otra = raiz() / "tercera";
  // "usar" demands a JSON object, so this content is a real document. The plain texts above are
  // enough for "reemplazar", which does not require either file to parse.
  escribir(otra / "datos.qtr", "{\"de\":\"la tercera\"}");
  EXPECT_EQ(texto("elegir_y_set_carpeta", {{"ruta", otra.string()}, {"datosExistentes", "usar"}}), otra.string());
  EXPECT_EQ(texto("leer_datos"), "{\"de\":\"la tercera\"}");
  EXPECT_EQ(leer(nueva / "datos.qtr"), "actual");
  // An unknown mode is refused under the same prefix as a bad path, not treated as one of the two
  // known ones.
  EXPECT_TRUE(fallo("elegir_y_set_carpeta", {{"ruta", otra.string()}, {"datosExistentes", "otra cosa"}})
                  .starts_with("Ruta inválida: "));
}

TEST_F(CarpetaDatos, SinDatosActualesSeUsanLosDeLaCarpetaElegida) {
  const auto nueva = raiz() / "otra";
  // With no current data there is nothing to lose, so the reply is the path at once and not the
  // "existente" question.
  escribir(nueva / "datos.qtr", "{\"de\":\"otra carpeta\"}");
  elegir(nueva);
  EXPECT_EQ(texto("elegir_y_set_carpeta"), nueva.string());
  EXPECT_EQ(texto("leer_datos"), "{\"de\":\"otra carpeta\"}");
}

TEST_F(CarpetaDatos, ElegirLaMismaCarpetaNoCopiaYReescribeLaConfiguracion) {
  ASSERT_TRUE(llamar("guardar_datos", {{"contenido", "uno"}}).ok);
  const auto antes = fs::last_write_time(carpetaDefault() / "datos.qtr");
  // The same folder in three spellings: plain, with a final slash, and through ".". Comparing the
  // texts would take the last two for other folders, and the current data file for one found
  // there.
  for (const auto& forma : {carpetaDefault(), carpetaDefault() / "", carpetaDefault() / "." / ""}) {
    // Removed in each round, so that finding it afterwards proves this round wrote it.
    fs::remove(archivoConfig());
    elegir(forma);
    EXPECT_FALSE(texto("elegir_y_set_carpeta").empty());
    EXPECT_EQ(leer(carpetaDefault() / "datos.qtr"), "uno");
    // The content alone would not reveal a rewrite with the same bytes; the modification time
    // does.
    EXPECT_EQ(fs::last_write_time(carpetaDefault() / "datos.qtr"), antes) << forma;
    EXPECT_TRUE(fs::exists(archivoConfig()));
    EXPECT_EQ(texto("leer_datos"), "uno");
  }
}

TEST_F(CarpetaDatos, DatosActualesIlegiblesNoSeMuevenYLaConfiguracionNoCambia) {
  escribir(carpetaDefault() / "datos.qtr", "{\"nombre\":\"caf\xE9\"}");  // not UTF-8
  const auto nueva = raiz() / "otra";
  escribir(nueva / "datos.qtr", "lo que había");
  // Replacing is already authorised here, so only the unreadable source can stop the move. It must
  // be read before the target is touched.
  const auto e = fallo("elegir_y_set_carpeta", {{"ruta", nueva.string()}, {"datosExistentes", "reemplazar"}});
  EXPECT_TRUE(e.starts_with("No se pudo mover los datos: no se pudo leer ")) << e;
  EXPECT_EQ(leer(nueva / "datos.qtr"), "lo que había");
  EXPECT_FALSE(fs::exists(archivoConfig()));
  EXPECT_EQ(texto("ruta_carpeta"), carpetaDefault().string());

  // A data file that is a folder cannot be read either.
  fs::remove(carpetaDefault() / "datos.qtr");
  fs::create_directory(carpetaDefault() / "datos.qtr");
  EXPECT_TRUE(fallo("elegir_y_set_carpeta", {{"ruta", nueva.string()}, {"datosExistentes", "reemplazar"}})
                  .starts_with("No se pudo mover los datos: "));
  EXPECT_EQ(leer(nueva / "datos.qtr"), "lo que había");
}

// With no answer set through elegir, the chooser behaves as if the user had cancelled.
TEST_F(CarpetaDatos, FallasAlElegirCarpeta) {
  // Cancel: the empty text, nothing changes.
  EXPECT_EQ(texto("elegir_y_set_carpeta"), "");
  EXPECT_FALSE(fs::exists(archivoConfig()));

  plataforma.elecciones.push_back({host::Eleccion::Tipo::invalida, {}, "no es una carpeta local", std::nullopt});
  EXPECT_EQ(fallo("elegir_y_set_carpeta"), "Ruta inválida: no es una carpeta local");

  escribir(raiz() / "archivo", "x");
  elegir(raiz() / "archivo" / "sub");
  EXPECT_TRUE(fallo("elegir_y_set_carpeta").starts_with("No se pudo usar la carpeta: "));

  // The new data file cannot be written: the configuration is not changed.
  ASSERT_TRUE(llamar("guardar_datos", {{"contenido", "x"}}).ok);
  // A file cannot be renamed over a folder that has something in it, so the move fails at its last
  // step. Unlike a failed guardar_datos, which keeps datos.tmp with the new text, the move removes
  // its temporary.
  fs::create_directories(raiz() / "bloqueada" / "datos.qtr" / "algo");
  elegir(raiz() / "bloqueada");
  EXPECT_TRUE(fallo("elegir_y_set_carpeta").starts_with("No se pudo mover los datos: "));
  EXPECT_FALSE(fs::exists(archivoConfig()));
  EXPECT_FALSE(fs::exists(raiz() / "bloqueada" / "datos.tmp")) << "la copia a medias no queda en la carpeta";

  // The configuration file cannot be written (its temporary copy cannot be
  // made): the bare description.
  fs::path tmpConfig = archivoConfig();
  tmpConfig += ".tmp";
  // A non-empty folder takes the temporary's name, so the new configuration cannot be written.
  fs::create_directories(tmpConfig / "ocupado");
  elegir(raiz() / "libre");
  const auto e = fallo("elegir_y_set_carpeta");
  EXPECT_FALSE(e.empty());
  EXPECT_FALSE(e.starts_with("No se pudo")) << e;

  // Cleared so that the next refusal can only come from the path itself.
  fs::remove_all(tmpConfig);
  // Configuration is JSON text, which could not hold this path unchanged, so it is refused. The
  // default folder may have such a name because it is never stored there.
  elegir(raiz() / "mal\xFFnombre");
  EXPECT_TRUE(fallo("elegir_y_set_carpeta").starts_with("Ruta inválida: "));
}

// A data file found in the chosen folder is used only if it reads as a
// document: switching to a damaged one would leave the app read-only there.
TEST_F(CarpetaDatos, UnDatosDanadoEnLaCarpetaElegidaNoSeUsa) {
  ASSERT_TRUE(llamar("guardar_datos", {{"contenido", "{\"v\":\"actual\"}"}}).ok);
  const auto nueva = raiz() / "otra";
  // Broken JSON, a list, nothing, only blanks and a bare string: parsing is not enough, the top
  // level must be an object.
  const std::string danados[] = {"{roto", "[1,2]", "", "  \n", "\"texto\""};
  for (const auto& d : danados) {
    escribir(nueva / "datos.qtr", d);
    EXPECT_EQ(fallo("elegir_y_set_carpeta", {{"ruta", nueva.string()}, {"datosExistentes", "usar"}}),
              "El datos.qtr de esa carpeta está dañado: no lo voy a usar.")
        << d;
    EXPECT_FALSE(fs::exists(archivoConfig())) << d;
    EXPECT_EQ(texto("leer_datos"), "{\"v\":\"actual\"}");
    EXPECT_EQ(leer(nueva / "datos.qtr"), d);
  }
  // Without current data the file found is taken without asking: checked too.
  fs::remove(carpetaDefault() / "datos.qtr");
  escribir(nueva / "datos.qtr", "{roto");
  elegir(nueva);
  EXPECT_EQ(fallo("elegir_y_set_carpeta"), "El datos.qtr de esa carpeta está dañado: no lo voy a usar.");
  EXPECT_FALSE(fs::exists(archivoConfig()));
  // A document with a byte-order mark in front reads as the load reads it.
  escribir(nueva / "datos.qtr", "\xEF\xBB\xBF{\"v\":\"con BOM\"}");
  elegir(nueva);
  EXPECT_EQ(texto("elegir_y_set_carpeta"), nueva.string());
}

// The current file could not be read: a change that copies nothing may go on,
// and the unread file stays exactly as it was.
TEST_F(CarpetaDatos, SinCopiarSeCambiaDeCarpetaSinTocarElArchivoActual) {
  // Valid UTF-8 but truncated JSON. A normal move would copy it, since copying asks only for valid
  // UTF-8, so "copiarDatos" set to "no" is what keeps it out of the new folder.
  const std::string ilegible = "{\"roto\":";
  escribir(carpetaDefault() / "datos.qtr", ilegible);
  const auto vacia = raiz() / "vacia";
  elegir(vacia);
  EXPECT_EQ(texto("elegir_y_set_carpeta", {{"copiarDatos", "no"}}), vacia.string());
  EXPECT_FALSE(fs::exists(vacia / "datos.qtr"));
  EXPECT_EQ(texto("leer_datos"), "");

  const auto conDatos = raiz() / "con datos";
  escribir(conDatos / "datos.qtr", "{\"v\":\"buenos\"}");
  // With copying off, the file found is used without the "existente" question, as nothing could
  // overwrite it.
  elegir(conDatos);
  EXPECT_EQ(texto("elegir_y_set_carpeta", {{"copiarDatos", "no"}}), conDatos.string());
  EXPECT_EQ(texto("leer_datos"), "{\"v\":\"buenos\"}");
  EXPECT_TRUE(fallo("elegir_y_set_carpeta",
                    {{"ruta", vacia.string()}, {"datosExistentes", "reemplazar"}, {"copiarDatos", "no"}})
                  .starts_with("No se pudo mover los datos: "));
  // After two changes of folder and a refused third, the original unreadable file still has the
  // same bytes. "reemplazar" with "copiarDatos" set to "no" is refused because it leaves nothing
  // to put in place of the old data.
  EXPECT_EQ(leer(carpetaDefault() / "datos.qtr"), ilegible);
  EXPECT_EQ(leer(conDatos / "datos.qtr"), "{\"v\":\"buenos\"}");
}

}  // namespace
}  // namespace cofrelia::pruebas
