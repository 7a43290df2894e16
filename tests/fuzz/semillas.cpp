// Writes the seeds of the data-file and workbook targets from our own code:
// a generated household saved as the program saves it and as a backup, an
// older document the load migrates, the export of that household and the
// onboarding template, the same two packed without compression (so that
// mutations reach the sheets, shared strings and styles themselves), and
// damaged copies of each (cut short, bytes overwritten, not a document).
// Run once after a format change:
//   build-fuzz/semillas_fuzz tests/fuzz/corpus
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/exchange/exportar_excel.h"
#include "app/exchange/plantilla_onboarding.h"
#include "app/model/serializacion.h"
#include "bench/generador/generador.h"
#include "exchange/zip_crudo.h"

#include <zip.h>

using namespace cofrelia;
namespace fs = std::filesystem;

namespace {

void escribir(const fs::path& ruta, const std::string& bytes) {
  fs::create_directories(ruta.parent_path());
  std::ofstream(ruta, std::ios::binary) << bytes;
}

// The same package with every part stored as it is.
std::string sinComprimir(const std::string& libro) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* fuente = zip_source_buffer_create(libro.data(), libro.size(), 0, &error);
  zip_t* zip = fuente ? zip_open_from_source(fuente, ZIP_RDONLY, &error) : nullptr;
  if (!zip) {
    std::fprintf(stderr, "no pude abrir el libro: %s\n", zip_error_strerror(&error));
    std::exit(1);
  }
  std::vector<pruebas::EntradaZip> partes;
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st);
    std::string contenido(st.size, '\0');
    zip_file_t* f = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
    zip_fread(f, contenido.data(), st.size);
    zip_fclose(f);
    partes.push_back({st.name, std::move(contenido), false, -1});
  }
  zip_close(zip);
  return pruebas::zipCrudo(partes);
}

std::string pisado(std::string s, std::size_t desde, std::size_t n) {
  for (std::size_t i = desde; i < desde + n && i < s.size(); ++i) s[i] = static_cast<char>(s[i] ^ 0x5A);
  return s;
}

// A document as an earlier version left it: no member reset yet, a fixed item
// without its chain, accounts without declared balances, statements without
// what was paid, a category without its list of subcategories.
constexpr const char* kViejo = R"({"version":1,"onboardingVisto":true,"mesActivo":"",)"
    R"("titulares":[{"id":"t1","nombre":"Carla"},{"id":"t2","nombre":"Nico"}],)"
    R"("categorias":[{"name":"Comida","icon":"🛒"}],)"
    R"("cuentas":[{"id":"c1","type":"cuenta","name":"Galicia"},)"
    R"({"id":"t-visa","type":"tarjeta","name":"Visa","cierre":20,"venc":5,)"
    R"("resumenes":[{"id":"r1","cierre":"2026-05-20","vencimiento":"2026-06-05","total":12000.5,"estado":"pagado"}]}],)"
    R"("movimientos":[{"id":"m1","fecha":"2026-05-03","tipo":"Gasto","concepto":"Alquiler","monto":"150000",)"
    R"("cuenta":"Galicia","categoria":"Casa","recurrente":true,"frecuencia":"Mensual","titular":"Nico"},)"
    R"({"id":"m2","fecha":"2026-06-10","tipo":"Ingreso","concepto":"Sueldo","monto":900000.456,"cuenta":"Galicia"}]})";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: semillas_fuzz CARPETA_CORPUS\n");
    return 2;
  }
  const fs::path corpus = argv[1];
  const auto hogar = generador::generarDocumento(1, 60, 7);
  const std::string compacto = modelo::serializarCompacto(hogar);
  const fs::path datos = corpus / "datos";
  escribir(datos / "hogar.qtr", compacto);
  escribir(datos / "backup.qtr", modelo::serializarIndentado(hogar));
  escribir(datos / "viejo.qtr", kViejo);
  escribir(datos / "cortado.qtr", compacto.substr(0, compacto.size() / 2));
  escribir(datos / "bom.qtr", "\xEF\xBB\xBF" + std::string(kViejo));
  escribir(datos / "lista.qtr", "[{\"movimientos\":[]}]");
  escribir(datos / "tipos_cambiados.qtr",
           R"({"movimientos":{"a":1},"cuentas":"x","monedas":[{"codigo":5}],"presupuestos":[],"titulares":[null]})");

  const std::string exportacion = intercambio::libroExportacion(hogar, 1'781'500'000'000);
  const std::string plantilla = intercambio::libroPlantilla();
  const fs::path libro = corpus / "libro";
  escribir(libro / "exportacion.xlsx", exportacion);
  escribir(libro / "plantilla.xlsx", plantilla);
  escribir(libro / "exportacion_sin_comprimir.xlsx", sinComprimir(exportacion));
  escribir(libro / "plantilla_sin_comprimir.xlsx", sinComprimir(plantilla));
  escribir(libro / "exportacion_cortada.xlsx", exportacion.substr(0, exportacion.size() - 300));
  escribir(libro / "plantilla_pisada.xlsx", pisado(plantilla, plantilla.size() / 3, 64));
  return 0;
}
