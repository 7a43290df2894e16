// The command table: names, argument checking, answers as JSON.
#include "entorno_host.h"

namespace cofrelia::pruebas {
namespace {

using Comandos = EntornoHost;

// Names must match exactly, in case and in separators: leer_datos is a command, while Leer_datos
// and leer-datos are not. The empty name gets the same answer as an unknown one.
TEST_F(Comandos, NombreDesconocidoOConOtraCajaSeRechaza) {
  for (const char* nombre : {"Leer_datos", "LEER_DATOS", "leer-datos", "", "borrar_todo"}) {
    const auto e = fallo(nombre);
    EXPECT_TRUE(e.starts_with("Comando desconocido: ")) << e;
  }
  EXPECT_FALSE(fs::exists(carpetaDefault())) << "no corrió ningún comando";
}

// Each row spoils one argument and names it in the last field. A key in another case counts as
// absent, null does not pass for a text, and bytes must be an array of whole numbers, so the text
// AAEC is refused too.
TEST_F(Comandos, ArgumentosFaltantesOMalTipadosNoCorrenNada) {
  struct Caso {
    const char* comando;
    json::object args;
    const char* argumento;
  } casos[] = {
      {"guardar_datos", {}, "contenido"},
      {"guardar_datos", {{"Contenido", "x"}}, "contenido"},
      {"guardar_datos", {{"contenido", nullptr}}, "contenido"},
      {"guardar_datos", {{"contenido", 5}}, "contenido"},
      {"guardar_bytes_auto", {{"nombreSugerido", "a.xlsx"}, {"subcarpeta", "Exportaciones"}}, "bytes"},
      {"guardar_bytes_auto", {{"bytes", "AAEC"}, {"nombreSugerido", "a.xlsx"}, {"subcarpeta", "E"}}, "bytes"},
      {"guardar_bytes_auto", {{"bytes", json::array{1, 256}}, {"nombreSugerido", "a"}, {"subcarpeta", "E"}}, "bytes"},
      {"guardar_bytes_auto", {{"bytes", json::array{-1}}, {"nombreSugerido", "a"}, {"subcarpeta", "E"}}, "bytes"},
      {"guardar_bytes_auto", {{"bytes", json::array{1.5}}, {"nombreSugerido", "a"}, {"subcarpeta", "E"}}, "bytes"},
      {"guardar_bytes_auto", {{"bytes", json::array{"1"}}, {"nombreSugerido", "a"}, {"subcarpeta", "E"}}, "bytes"},
      {"guardar_bytes_auto", {{"bytes", json::array{}}, {"subcarpeta", "E"}}, "nombreSugerido"},
      {"guardar_bytes_auto", {{"bytes", json::array{}}, {"nombreSugerido", "a"}}, "subcarpeta"},
      {"abrir_carpeta", {{"url", "/tmp"}}, "ruta"},
      {"abrir_url", {{"url", json::array{}}}, "url"},
      {"elegir_y_guardar_backup", {{"nombreSugerido", "b.qtr"}}, "contenido"},
      {"elegir_y_guardar_excel", {{"bytes", json::array{1}}, {"nombreSugerido", true}}, "nombreSugerido"},
  };
  for (const auto& c : casos) {
    // A refused call leaves its queued choice unused, so the queue is emptied before the next one
    // is added. With a choice waiting, a dialog opened by mistake would get a real folder, and the
    // check on dialogos below would catch it.
    plataforma.elecciones.clear();
    elegir(raiz() / "elegida");
    const auto e = fallo(c.comando, c.args);
    EXPECT_NE(e.find(std::string("«") + c.argumento + "»"), std::string::npos) << e;
    EXPECT_NE(e.find(std::string("«") + c.comando + "»"), std::string::npos) << e;
    EXPECT_TRUE(plataforma.dialogos.empty()) << c.comando << ": se mostró un diálogo";
    EXPECT_TRUE(plataforma.abiertos.empty());
  }
  EXPECT_FALSE(fs::exists(carpetaDefault())) << "no corrió ningún comando";
  // The position in the message counts from one: 256 sits at index 1 of the array and is reported
  // as element 2.
  EXPECT_EQ(fallo("guardar_bytes_auto", {{"bytes", json::array{1, 256}}, {"nombreSugerido", "a"}, {"subcarpeta", "E"}}),
            "El argumento «bytes» del comando «guardar_bytes_auto» debe ser una lista de números enteros de 0 a 255 "
            "(el elemento 2 es 256)");
  EXPECT_EQ(fallo("guardar_datos"), "Falta el argumento «contenido» del comando «guardar_datos»");
}

TEST_F(Comandos, BytesComoNumerosEnterosDeCualquierForma) {
  // 7.0 is the number 7 to a JSON reader; large unsigned values are refused.
  const auto r = texto("guardar_bytes_auto", {{"bytes", json::array{0, 255, 7.0, std::uint64_t{65}}},
                                              {"nombreSugerido", "b.bin"},
                                              {"subcarpeta", ""}});
  // The explicit length is needed because the first byte is zero and would end a plain literal.
  // The A stands in its own literal, or the compiler would read it as one more digit of the hex
  // escape. The numbers 0, 255, 7.0 and 65 become the bytes 00 FF 07 41.
  EXPECT_EQ(leer(r), std::string("\0\xFF\x07" "A", 4));
  EXPECT_FALSE(llamar("guardar_bytes_auto", {{"bytes", json::array{std::uint64_t{1} << 63}},
                                             {"nombreSugerido", "b.bin"},
                                             {"subcarpeta", ""}})
                   .ok);
}

TEST_F(Comandos, ClavesDesconocidasSeIgnoran) {
  // Nothing has been saved yet, so the answer is the empty text; the contenido passed here must
  // not leak into it.
  EXPECT_EQ(texto("leer_datos", {{"extra", 1}, {"contenido", "no cuenta"}}), "");
  EXPECT_TRUE(valor("guardar_datos", {{"contenido", "{}"}, {"otra", json::array{}}}).is_null());
  // The answer is what the previous call saved, which shows that the extra key there did not stop
  // the write.
  EXPECT_EQ(texto("leer_datos", {{"x", nullptr}}), "{}");
}

TEST_F(Comandos, CancelarCadaDialogo) {
  // Every dialog command answers null on cancel, except choosing the data
  // folder, which answers the empty text.
  const std::pair<const char*, json::object> casos[] = {
      {"elegir_y_leer_backup", {}},
      {"elegir_y_leer_excel", {}},
      {"elegir_y_guardar_backup", {{"contenido", "{}"}, {"nombreSugerido", "b.qtr"}}},
      {"elegir_y_guardar_excel", {{"bytes", json::array{80, 75}}, {"nombreSugerido", "e.xlsx"}}},
  };
  // No choice is queued in this test, and the scripted platform treats that as a cancelled dialog.
  for (const auto& [nombre, args] : casos) EXPECT_TRUE(valor(nombre, args).is_null()) << nombre;
  EXPECT_EQ(valor("elegir_y_set_carpeta"), json::value(""));
  // Four dialogs from the loop plus the one for the data folder, so a command that answered
  // without asking would be noticed.
  EXPECT_EQ(plataforma.dialogos.size(), 5u);
}

TEST_F(Comandos, LaLecturaDePdfTieneSuComando) {
  // The command exists and goes to the PDF reader, which shows its dialog.
  const auto r = llamar("elegir_y_extraer_pdf");
  // With no choice queued the dialog is cancelled, so null comes back before any PDF is needed.
  EXPECT_TRUE(r.ok && r.valor.is_null()) << r.error;
  ASSERT_EQ(plataforma.dialogos.size(), 1u);
  EXPECT_EQ(plataforma.dialogos[0].tipo, "archivo");
}

}  // namespace
}  // namespace cofrelia::pruebas
