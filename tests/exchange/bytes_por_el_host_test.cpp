// A workbook of 40,000 movements goes to the disk and back through the real
// host commands with its bytes as they are: the JSON door of the host never
// sees them as a list of numbers (which took ten bytes of memory per byte).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/exchange/exportar_excel.h"
#include "app/exchange/xlsx_lector.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/serializacion.h"
#include "comun/dialogos_guion.h"
#include "comun/plataforma_guion.h"
#include "host/comandos.h"

using namespace cofrelia;
namespace json = boost::json;
namespace fs = std::filesystem;

namespace {

// The real host, watching what crosses its JSON door.
class HostVigilado : public host::Comandos {
 public:
  using host::Comandos::Comandos;
  std::vector<std::string> conLista;  // commands whose arguments or answer held a list "bytes"

  Resultado ejecutar(std::string_view nombre, const json::object& args) override {
    Resultado r = host::Comandos::ejecutar(nombre, args);
    const bool enRespuesta = r.valor.is_object() && r.valor.get_object().contains("bytes");
    if (args.contains("bytes") || enRespuesta) conLista.emplace_back(nombre);
    return r;
  }
};

json::object hogarDe(int movimientos) {
  json::array movs;
  movs.reserve(static_cast<std::size_t>(movimientos));
  for (int i = 0; i < movimientos; ++i) {
    const int mes = 1 + i % 12, anio = 2016 + i / 4000;
    // Room for any int the compiler can imagine, so -Wformat-truncation stays quiet.
    char fecha[40];
    std::snprintf(fecha, sizeof fecha, "%04d-%02d-%02d", anio, mes, 1 + i % 28);
    movs.push_back(json::object{{"id", "m" + std::to_string(i)}, {"tipo", i % 5 ? "Gasto" : "Ingreso"},
                                {"concepto", "Movimiento " + std::to_string(i)}, {"monto", 100 + i % 9000},
                                {"fecha", fecha}, {"mes", std::string(fecha, 7)}, {"categoria", "Comida"},
                                {"estado", "Pagado"}});
  }
  return json::object{{"version", 1},
                      {"onboardingVisto", true},
                      {"modeloVigente", "macro"},
                      {"migracionV063", true},
                      {"mesActivo", "2026-06"},
                      {"monedas", json::array{json::object{{"id", "ars"}, {"codigo", "ARS"}, {"nombre", "Peso"},
                                                           {"base", true}, {"cotizacionVsBase", 1}}}},
                      {"movimientos", std::move(movs)}};
}

std::string leer(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(BytesPorElHost, UnaExportacionDe40MilNoPasaPorUnaListaDeNumeros) {
  pruebas::DirTemporal dir;
  pruebas::PlataformaGuion plataforma{dir.ruta()};
  HostVigilado host{plataforma};
  pruebas::DialogosGuion dialogos;
  modelo::RelojFijo reloj{2026, 6, 15, 1'781'500'000'000};
  const fs::path carpeta = dir.ruta() / "Documentos" / "Quintarra";
  fs::create_directories(carpeta);
  std::ofstream(carpeta / "datos.qtr", std::ios::binary) << modelo::serializarCompacto(hogarDe(40'000));
  modelo::Aplicacion app{host, dialogos, reloj};
  app.cargar();
  ASSERT_EQ(modelo::lista(app.datos(), "movimientos").size(), 40'000u);

  dialogos.responder(false);  // "Listo": the folder is not opened
  ASSERT_TRUE(intercambio::exportarExcel(app));
  const fs::path archivo = carpeta / "Exportaciones" / intercambio::nombreExportacion(reloj.ahoraMs());
  const std::string bytes = leer(archivo);
  EXPECT_EQ(intercambio::LectorXlsx(bytes).hoja(0).filas.size(), 40'001u);  // the heading and every movement

  // Read back as the import reads it.
  plataforma.elecciones.push_back(host::Eleccion::de(archivo));
  std::string leidos;
  const Resultado r = app.host().ejecutarConBytes("elegir_y_leer_excel", {}, leidos);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(leidos, bytes);
  EXPECT_TRUE(host.conLista.empty()) << host.conLista.front();
}

}  // namespace
