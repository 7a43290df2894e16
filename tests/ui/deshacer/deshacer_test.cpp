// Undo and redo through the page's operations: each change checked by the
// bytes of the saved file (undo gives back the file the change replaced,
// redo the one it wrote), the 50-step bound, the redo side dropped by a new
// change, the month on screen left alone, reloads that empty the history,
// and a walk over every registered operation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "app/import/importacion_pdf.h"
#include "app/model/aplicacion.h"
#include "app/model/serializacion.h"
#include "app/ui/api.h"
#include "app/ui/deshacer/historial.h"
#include "app/ui/registro.h"
#include "comun/dialogos_guion.h"
#include "comun/resumenes.h"
#include "model/persistencia_host_falso.h"

namespace cofrelia::pruebas {
namespace {

namespace json = boost::json;



// Drives the undo history as the page would: the fixture boots the app on this text, operations
// change it through the api, and the tests compare what the fake host then holds as its file.
// Records are found by position as well as by id: movement 0 is m1 in Comida, movement 2 is m3 on
// Visa, account 2 is the dollar one with 500. They also point at each other by name or id (m3's
// lote-1 is the bank's last batch, the debt's holder is Yo), so a rename or a deletion has more
// than one record to put back.
const char* const kDocumento =
    R"({"version":1,"onboardingVisto":true,"modeloVigente":"macro","migracionV063":true,)"
    R"("privacidadLLMAceptada":true,"mesActivo":"2026-06",)"
    R"("monedas":[{"id":"ars","codigo":"ARS","nombre":"Peso","base":true,"simbolo":"$"},)"
    R"({"id":"usd","codigo":"USD","nombre":"Dólar","cotizacionVsBase":1000}],)"
    R"("cuentas":[{"id":"t-visa","name":"Visa","type":"tarjeta","icon":"💳","cierre":28,"venc":9,)"
    R"("resumenes":[{"id":"r1","cierre":"2026-05-28","vencimiento":"2026-06-09","total":30000,"estado":"impago"}]},)"
    R"({"id":"c-banco","name":"Banco","type":"cuenta","saldoDeclarado":500000},)"
    R"({"id":"c-usd","name":"Dólares","type":"cuenta","moneda":"USD","saldoDeclarado":500}],)"
    R"("activos":[{"id":"a1","nombre":"Casa","tipo":"Inmueble","valor":50000000}],)"
    R"("bancos":[{"id":"b1","nombre":"Visa","tarjetasIds":["t-visa"],"plantilla":null,"ultimoLoteId":"lote-1",)"
    R"("ultimoLoteFecha":"2026-06-01","ultimoLoteN":1,"ultimoLoteMes":"2026-06"}],)"
    R"("deudas":[{"id":"d1","acreedor":"Tío","capital":100000,"cuotaMensual":10000,"titular":"Yo"}],)"
    R"("reglasAprendidas":[{"concepto":"Súper","tipo":"compra","categoria":"Comida","usos":1}],)"
    R"("categorias":[{"id":"comida","name":"Comida","icon":"🛒"},{"id":"hogar","name":"Hogar","subcategorias":["Luz"]}],)"
    R"("movimientos":[)"
    R"({"id":"m1","tipo":"Gasto","concepto":"Súper","monto":12000,"fecha":"2026-06-02","mes":"2026-06","categoria":"Comida","cuenta":"Banco","estado":"Pagado"},)"
    R"({"id":"m2","tipo":"Gasto","concepto":"Luz","monto":8000,"fecha":"2026-06-03","mes":"2026-06","categoria":"Hogar","cuenta":"Banco","estado":"Pendiente"},)"
    R"({"id":"m3","tipo":"Gasto","concepto":"Verdulería","monto":3500.5,"fecha":"2026-05-20","mes":"2026-05","categoria":"Comida","cuenta":"Visa","estado":"Pendiente","importadoLote":"lote-1"},)"
    R"({"id":"m4","tipo":"Ingreso","concepto":"Sueldo","monto":900000,"fecha":"2026-06-01","mes":"2026-06","categoria":"Sueldo","cuenta":"Banco","estado":"Pagado"},)"
    R"({"id":"m5","tipo":"Pago de tarjeta","concepto":"Pago Visa","monto":10000,"fecha":"2026-06-05","mes":"2026-06","cuenta":"Banco","estado":"Pagado"}]})";

// Members are built in the order written, so the host, the dialogs and the clock exist before the
// app that takes them. Everything is public because the case lambdas reach it through a Deshacer&,
// which protected access would refuse even inside a TEST_F body.
class Deshacer : public ::testing::Test {
 public:
  HostConPdf host;
  DialogosGuion dialogos;
  modelo::RelojFijo reloj{2026, 6, 10};
  modelo::Aplicacion app{host, dialogos, reloj};
  ui::Api api;

  void SetUp() override {
    ui::registrarTodo(api, app);
    host.archivo = kDocumento;
    llamar("arrancar");
    dialogos.avisos.clear();
  }

  // For calls that have to succeed: a refusal is recorded with the operation's name and error, but
  // the test goes on with whatever value came back. Tests that expect a refusal use api.llamar
  // directly.
  json::value llamar(std::string_view op, json::object args = {}) {
    auto r = api.llamar(op, args);
    EXPECT_TRUE(r.ok) << op << ": " << r.error;
    return r.valor;
  }
  std::string archivo() const { return host.archivo.value_or(""); }
  // What the page draws after a change: the month, the cards, the accounts.
  std::string vistas() {
    // The results are joined into one text, so a single comparison catches a stale value in any of
    // the four. The category view is included because one case renames a category.
    return json::serialize(llamar("renderMovimientos", {{"chip", "Todos"}})) + json::serialize(llamar("vistaTarjetas")) +
           json::serialize(llamar("vistaCuentas")) + json::serialize(llamar("vistaCategorias"));
  }
  json::object estadoDeshacer() { return llamar("estadoDeshacer").as_object(); }
  std::size_t cuantos() { return app.datos().at("movimientos").as_array().size(); }

  json::value gasto(const std::string& concepto, int monto) {
    return llamar("enviarFormulario", {{"form", "gasto"},
                                       {"estado",
                                        {{"tipo", "Gasto"},
                                         {"concepto", concepto},
                                         {"monto", monto},
                                         {"fecha", "2026-06-05"},
                                         {"categoria", "Comida"},
                                         {"estado", "Pagado"},
                                         {"cuenta", "Banco"},
                                         {"cuotas", 1}}}});
  }

  // The form's state for an existing record, edited by `cambiar`, sent.
  template <typename F>
  void editar(const char* form, const char* id, F&& cambiar) {
    json::object st = llamar("formulario", {{"form", form}, {"id", id}}).at("estado").as_object();
    cambiar(st);
    llamar("enviarFormulario", {{"form", form}, {"id", id}, {"estado", st}});
  }

  // The statement of tests/import/resumenes/visa.txt read into the preview
  // (which also creates the card's bank: a change of its own).
  void leerResumen() {
    host.pdf = Resultado::exito(json::object{{"nombre", "resumen.pdf"}, {"texto", leerFixture("visa.txt")}});
    llamar("importarResumenDeTarjeta", {{"tarjetaId", "t-visa"}});
  }
  // Every row of the preview loaded.
  void importarResumen() {
    const auto& e = importacion::estadoImportacionPdf(app);
    ASSERT_TRUE(e.hayPreview);
    json::array filas;
    for (std::size_t i = 0; i < e.movs.size(); ++i) {
      char buf[32];
      // Two decimals, then the point becomes a comma as in the page's amount fields: 3500.5 gives
      // "3500.50" and then "3500,50". The replacement needs snprintf to write a point, as the
      // default C locale does.
      std::snprintf(buf, sizeof buf, "%.2f", e.movs[i].monto);
      std::string monto(buf);
      monto[monto.find('.')] = ',';
      // A row without a currency counts as pesos. Each row fills one of the two amount columns and
      // leaves the other blank.
      const bool base = e.movs[i].moneda == "ARS" || e.movs[i].moneda.empty();
      // All rows are sent, but those the preview flagged as repeated go unmarked.
      filas.push_back(json::object{{"indice", i},
                                   {"marcada", !e.movs[i].dup},
                                   {"fecha", e.movs[i].fecha},
                                   {"concepto", e.movs[i].concepto},
                                   {"montoBase", base ? monto : ""},
                                   {"montoExt", base ? "" : monto},
                                   {"tipo", "compra"}});
    }
    dialogos.responder(true);
    llamar("importarMovsSeleccionados", {{"filas", filas}});
  }
};

// Each case follows the same path: load, prepare, copy file and views, change, undo, redo, undo.
// The views are compared along with the bytes after the first undo and the redo, so a cache left
// behind shows even when the document is right.
TEST_F(Deshacer, CadaCambioSeDeshaceYSeRehaceByteABytes) {
  struct Caso {
    const char* nombre;
    std::function<void(Deshacer&)> cambio;
    // Runs before the `antes` copy is taken, so a change it makes itself belongs to the starting
    // file and not to the step under test.
    std::function<void(Deshacer&)> preparar = [](Deshacer&) {};
  };
  const Caso casos[] = {
      {"crear un gasto", [](Deshacer& t) { t.gasto("Kiosco", 1500); }},
      {"editar un movimiento",
       [](Deshacer& t) { t.editar("movimiento", "m2", [](json::object& st) { st["concepto"] = "Luz y gas"; }); }},
      {"borrar un movimiento",
       [](Deshacer& t) {
         t.dialogos.responder(true);
         t.llamar("borrarMovimientoFila", {{"id", "m1"}});
       }},
      {"pagar la tarjeta",
       [](Deshacer& t) {
         json::object st = t.llamar("abrirMenuPago", {{"cardId", "t-visa"}}).at("estado").as_object();
         t.llamar("confirmarPago", {{"estado", st}});
       }},
      {"importar un resumen",
       [](Deshacer& t) {
         const std::size_t n = t.cuantos();
         t.importarResumen();
         EXPECT_GT(t.cuantos(), n);
       },
       [](Deshacer& t) { t.leerResumen(); }},
      {"renombrar una categoría con sus movimientos",
       [](Deshacer& t) {
         t.dialogos.porDefecto = true;
         t.editar("categoria", "comida", [](json::object& st) { st["nombre"] = "Alimentos"; });
         // m1 was in Comida. The rename must have reached the movements, or the undo would have
         // just the category record to restore.
         EXPECT_EQ(t.app.datos().at("movimientos").at(0).at("categoria"), "Alimentos");
       }},
      {"renombrar una tarjeta y cambiarle el cierre",
       [](Deshacer& t) {
         t.editar("cuenta", "t-visa", [](json::object& st) {
           st["nombre"] = "Visa Oro";
           st["cierre"] = "15";
         });
         // Movement 2, m3, is the one kept on Visa; m5 names the card in its text but belongs to
         // Banco.
         EXPECT_EQ(t.app.datos().at("movimientos").at(2).at("cuenta"), "Visa Oro");
       }},
      {"renombrar un miembro con sus movimientos",
       [](Deshacer& t) {
         // The document text has no member list, so the first member comes from loading and its id
         // has to be read here. The debt held by Yo shows that the new name spread.
         const json::value id = t.app.datos().at("titulares").at(0).at("id");
         t.llamar("editarTitular", {{"id", id}, {"nombre", "Jefa"}, {"color", ""}});
         EXPECT_EQ(t.app.datos().at("deudas").at(0).at("titular"), "Jefa");
       }},
      {"comprar dólares con los saldos declarados",
       [](Deshacer& t) {
         json::object st = t.llamar("formulario", {{"form", "transferencia"}}).at("estado").as_object();
         st["desde"] = "Banco";
         st["hacia"] = "Dólares";
         // At the document's rate of 1000, 100.000 pesos buy 100 dollars, so the declared 500 of
         // account 2 must become 600.
         st["monto"] = "100.000";
         st["montoDestino"] = "100";
         t.llamar("enviarFormulario", {{"form", "transferencia"}, {"estado", st}});
         EXPECT_EQ(t.app.datos().at("cuentas").at(2).at("saldoDeclarado"), 600);
       }},
      {"actualizar un saldo declarado",
       [](Deshacer& t) { t.llamar("guardarSaldo", {{"id", "c-banco"}, {"texto", "480.000"}}); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Each case starts from the same text, and cargarApp empties the history, so a step left by
    // the previous case can't be undone here.
    host.archivo = kDocumento;
    llamar("cargarApp");
    c.preparar(*this);
    const std::string antes = archivo();
    const std::string vistasAntes = vistas();
    c.cambio(*this);
    const std::string despues = archivo();
    const std::string vistasDespues = vistas();
    // Without a changed file the comparisons below would hold for an undo that did nothing, so the
    // test stops here.
    ASSERT_NE(despues, antes) << "el cambio no llegó al archivo";
    ASSERT_EQ(estadoDeshacer().at("puedeDeshacer"), true);

    const std::string hecho(llamar("deshacer").as_string());
    EXPECT_TRUE(archivo() == antes) << "deshacer no dejó el archivo que el cambio reemplazó";
    EXPECT_TRUE(modelo::serializarCompacto(app.datos()) == antes);
    // The caches followed: every view reads as before the change.
    EXPECT_EQ(vistas(), vistasAntes);
    EXPECT_EQ(dialogos.avisos.back(), "↶ Deshecho: " + hecho);
    EXPECT_EQ(estadoDeshacer().at("puedeRehacer"), true);

    llamar("rehacer");
    EXPECT_TRUE(archivo() == despues) << "rehacer no dejó el archivo que el cambio escribió";
    EXPECT_EQ(dialogos.avisos.back(), "↷ Rehecho: " + hecho);
    EXPECT_EQ(vistas(), vistasDespues);
    // A redone step must be back on the undo side, and lead to the same bytes a second time.
    llamar("deshacer");
    EXPECT_TRUE(archivo() == antes);
  }
}

// The history holds a single step here, so the second undo is refused with an error. That call
// goes through api.llamar because the fixture's llamar would count the refusal as a failure.
TEST_F(Deshacer, ElAvisoNombraLoQueSeDeshizo) {
  dialogos.responder(true);
  llamar("borrarMovimientoFila", {{"id", "m1"}});
  EXPECT_EQ(estadoDeshacer().at("deshacer"), "Movimiento eliminado");
  EXPECT_EQ(llamar("deshacer"), "Movimiento eliminado");
  EXPECT_EQ(dialogos.avisos.back(), "↶ Deshecho: Movimiento eliminado");
  auto r = api.llamar("deshacer", {});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "No hay nada para deshacer.");
}

TEST_F(Deshacer, HastaCincuentaPasosYUnCambioNuevoBorraLoDeshecho) {
  // Position k is the file after k expenses, with the starting file at 0.
  std::vector<std::string> archivos{archivo()};
  for (int i = 0; i < 55; ++i) {
    gasto("Kiosco " + std::to_string(i), 100 + i);
    archivos.push_back(archivo());
  }
  EXPECT_EQ(estadoDeshacer().at("pasos"), 50);
  // 55 changes with 50 kept means the five oldest were forgotten: 50 undos go from the file at 55
  // back to the one at 5, not to the start.
  for (int i = 0; i < 50; ++i) llamar("deshacer");
  EXPECT_TRUE(archivo() == archivos[5]);
  EXPECT_EQ(api.llamar("deshacer", {}).error, "No hay nada para deshacer.");

  // The redo moves from 5 to 6. The new expense then replaces the way forward to 7 and beyond, so
  // one more undo lands on 6 again.
  llamar("rehacer");
  EXPECT_TRUE(archivo() == archivos[6]);
  gasto("Otro", 1);
  EXPECT_EQ(estadoDeshacer().at("puedeRehacer"), false);
  EXPECT_EQ(api.llamar("rehacer", {}).error, "No hay nada para rehacer.");
  llamar("deshacer");
  EXPECT_TRUE(archivo() == archivos[6]);
}

// Moving to May adds no step, so the count stays at 1 and the undo acts on the expense. The file
// that change replaced said 2026-06, but the undo must leave the user in May, both in the app and
// in the document's mesActivo.
TEST_F(Deshacer, ElMesEnPantallaNoEsUnCambioYSeRespeta) {
  gasto("Kiosco", 1500);
  llamar("cambiarMes", {{"delta", -1}});
  EXPECT_EQ(estadoDeshacer().at("pasos"), 1);
  const std::size_t n = cuantos();
  llamar("deshacer");
  EXPECT_EQ(cuantos(), n - 1);
  EXPECT_EQ(app.mesActivo(), "2026-05");
  EXPECT_EQ(app.datos().at("mesActivo"), "2026-05");
}

// When a reload drops steps, the dialogs get exactly one "deshacer" event; when the history is
// already empty they get none. The event list is cleared before each of those calls so that each
// count covers one operation.
TEST_F(Deshacer, LoQueRecargaLaAppVaciaElHistorialYLoDice) {
  gasto("Kiosco", 1500);
  dialogos.eventos.clear();
  llamar("cargarApp");
  EXPECT_EQ(estadoDeshacer().at("puedeDeshacer"), false);
  EXPECT_EQ(std::count(dialogos.eventos.begin(), dialogos.eventos.end(), "deshacer"), 1);

  gasto("Kiosco", 1500);
  dialogos.responder(true);
  dialogos.responder(true);
  dialogos.responder(true);
  dialogos.eventos.clear();
  llamar("eliminarTodosLosDatos");
  EXPECT_EQ(estadoDeshacer().at("puedeDeshacer"), false);
  // The operation's own notice stays exactly as it is; the page adds the sentence beside it.
  EXPECT_EQ(dialogos.avisos.back(), "✓ Todos los datos eliminados");
  EXPECT_EQ(std::count(dialogos.eventos.begin(), dialogos.eventos.end(), "deshacer"), 1);
  // With nothing to forget, nothing is said.
  dialogos.eventos.clear();
  llamar("cargarApp");
  EXPECT_EQ(std::count(dialogos.eventos.begin(), dialogos.eventos.end(), "deshacer"), 0);
}

// A save that fails still leaves a step to undo. The operation reports ok even then, since gasto()
// goes through llamar, which demands it. With the five movements of the document and two expenses
// n is 7, and the undo must bring it to 6.
TEST_F(Deshacer, UnCambioQueNoSeGuardaNoQuedaEnElHistorial) {
  gasto("Kiosco", 1500);
  host.errorGuardar = "guardar_datos: disco lleno";
  gasto("Otro", 10);  // the document changed in memory, the file did not
  host.errorGuardar.clear();
  // The failed save kept its text as the document's: the change is still undoable.
  const std::size_t n = cuantos();
  llamar("deshacer");
  EXPECT_EQ(cuantos(), n - 1);
}

}  // namespace
}  // namespace cofrelia::pruebas

namespace cofrelia::pruebas {
namespace {

// The document without the month on screen, which is not a change.
std::string sinMes(std::string_view texto) {
  // Both sides of a comparison are parsed and written again the same way, so spacing can't differ.
  // A text that isn't a JSON object comes back untouched and still compares as raw text.
  auto v = modelo::parsearJson(texto);
  if (!v || !v->is_object()) return std::string(texto);
  v->as_object().erase("mesActivo");
  return modelo::serializarCompacto(*v);
}

// Arguments that fit most operations: each takes the keys it knows. The
// table after it sets those that need another record or shape.
json::object argumentosComunes() {
  const json::object form{{"tipo", "Gasto"},     {"concepto", "Kiosco"}, {"monto", 1500},   {"fecha", "2026-06-05"},
                          {"categoria", "Comida"}, {"estado", "Pagado"}, {"cuenta", "Banco"}, {"cuotas", 1},
                          {"name", "Nuevo"},     {"nombre", "Nuevo"},    {"valor", 1000},   {"meta", 100000}};
  return {{"id", "m1"},          {"form", form},        {"texto", "Súper"},      {"nombre", "Ana"},
          {"concepto", "Súper"}, {"categoria", "Comida"}, {"estado", json::object()},
          {"delta", -1},         {"mes", "2026-05"},    {"tamano", "grande"},    {"valor", true},
          {"activar", false},    {"tarjetaId", "t-visa"}, {"cardId", "t-visa"},  {"tarjeta", "Visa"},
          {"resId", "r1"},       {"movId", "m3"},       {"pos", 0},            {"panel", "lista"},      {"que", "prompt"},
          {"respuesta", "{}"},   {"tipo", "Gasto"},     {"nombreBanco", "Visa"}, {"filas", json::array()},
          {"presupuestos", json::array()}, {"buffer", json::object()}};
}

// `base` is a copy, so the caller's object stays as it was; on a shared key `cambios` wins.
// Applied to gastoForm with a new concepto, it keeps the other seven fields.
json::object con(json::object base, json::object cambios) {
  for (auto& [k, v] : cambios) base[k] = v;
  return base;
}

// The list comes from the api's own registry, so a newly registered operation is walked without
// touching this test. Each one gets a fresh load and then has one of three outcomes: it reloads
// the app and is skipped, it changes nothing in file or memory, or it changes the file and must
// undo and redo exactly.
TEST_F(Deshacer, TodaOperacionQueCambiaElDocumentoSePuedeDeshacer) {
  const json::object gastoForm{{"tipo", "Gasto"},     {"concepto", "Kiosco"}, {"monto", 1500},
                               {"fecha", "2026-06-05"}, {"categoria", "Comida"}, {"estado", "Pagado"},
                               {"cuenta", "Banco"},   {"cuotas", 1}};
  // An entry here replaces the common arguments whole; the two are not merged, so it must hold
  // every key its operation needs.
  const std::map<std::string, json::object> propios{
      {"enviarFormulario", {{"form", "gasto"}, {"estado", gastoForm}}},
      {"borrarFormulario", {{"form", "movimiento"}, {"id", "m2"}}},
      {"formulario", {{"form", "gasto"}}},
      {"obGuardarMoneda", {{"valor", "USD"}}},
      {"vincularPagoTarjeta", {{"tarjetaId", "t-visa"}, {"movId", "m5"}, {"resId", "r1"}}},
      {"editarActivo", {{"id", "a1"}, {"form", {{"nombre", "Casa"}}}}},
      {"deshacerUltimoImport", {{"bancoId", "b1"}}},
      {"limpiarTodoImportado", {{"bancoId", "b1"}}},
      {"rehacerReceta", {{"bancoId", "b1"}}},
      {"iniciarImportacionPDF", {{"bancoId", "b1"}}},
      {"crearMovimiento", {{"form", gastoForm}}},
      {"editarMovimiento", {{"id", "m2"}, {"form", con(gastoForm, {{"concepto", "Luz y gas"}})}}},
      {"crearCuenta", {{"form", {{"nombre", "Caja chica"}, {"tipo", "Cuenta"}, {"saldo", "1.000"}}}}},
      {"crearMoneda", {{"codigo", "EUR"}, {"nombre", "Euro"}, {"cotizacion", "1.300"}}},
      {"borrarActivo", {{"id", "a1"}}},
      {"saldarDeuda", {{"id", "d1"}}},
      {"registrarAhorro", {{"id", "c-banco"}, {"monto", "5.000"}}},
      {"guiaModoFamilia", {{"valor", true}}},
      {"obGuardarSaldos", {{"filas", json::array{json::object{{"id", "c-banco"}, {"texto", "460.000"}}}}}},
      {"editarCuenta", {{"id", "c-banco"}, {"form", {{"name", "Banco Nación"}, {"type", "cuenta"}}}}},
      {"borrarCuenta", {{"id", "c-banco"}}},
      {"crearActivo", {{"form", {{"nombre", "Auto"}, {"tipo", "Vehículo"}, {"valor", 1000}}}}},
      {"guardarSaldo", {{"id", "c-banco"}, {"texto", "480.000"}}},
      {"guardarSaldos", {{"filas", json::array{json::object{{"id", "c-banco"}, {"texto", "470.000"}}}}}},
      {"borrarCategoriaAjustes", {{"id", "hogar"}}},
      {"borrarMoneda", {{"id", "usd"}}},
      {"editarMoneda", {{"id", "usd"}, {"cotizacion", "1.200"}}},
      {"hacerMonedaBase", {{"id", "usd"}}},
      {"guardarResumen", {{"tarjetaId", "t-visa"}, {"total", "45.000"}, {"vencimiento", "2026-07-09"},
                          {"cierre", "2026-06-28"}}},
      {"borrarResumen", {{"tarjetaId", "t-visa"}, {"resId", "r1"}}},
      {"crearTitular", {{"nombre", "Ana"}}},
      {"importarResumenDeTarjeta", {{"tarjetaId", "t-visa"}}},
  };
  // Reloads and loads: they keep their own safety copies and empty the history.
  const std::set<std::string> recargan{"arrancar", "cargarApp", "eliminarTodosLosDatos", "hacerMonedaBase", "obGuardarMoneda",
                                       "restaurarBackup", "importarExcel", "obImportarExcel",
                                       "iniciarImportExcelOnboarding", "cambiarCarpeta", "obCambiarCarpeta"};
  std::set<std::string> cambiaron;
  for (const std::string& op : api.nombres()) {
    if (op == "deshacer" || op == "rehacer") continue;
    SCOPED_TRACE(op);
    host.archivo = kDocumento;
    host.pdf = Resultado::exito(json::object{{"nombre", "resumen.pdf"}, {"texto", leerFixture("visa.txt")}});
    llamar("cargarApp");
    dialogos.porDefecto = true;
    const std::string antes = archivo();
    // Memory is later compared with memory, so a difference that loading itself left between
    // document and file isn't blamed on the operation.
    const std::string memoriaAntes = modelo::serializarCompacto(app.datos());
    auto it = propios.find(op);
    json::object args = it != propios.end() ? it->second : argumentosComunes();
    // The payment menu's state as the page holds it.
    if (op == "confirmarPago" || op == "vistaMenuPago")
      args["estado"] = llamar("abrirMenuPago", {{"cardId", "t-visa"}}).at("estado");
    // r.ok is not demanded, since the common arguments may not suit an operation. An error that
    // starts with "Argumento inválido" does fail: it means the operation needs its own entry in
    // `propios`. rfind with position 0 looks at the start of the text alone.
    auto r = api.llamar(op, args);
    EXPECT_EQ(r.error.rfind("Argumento inválido", 0), std::string::npos) << r.error;
    if (recargan.count(op)) continue;
    const std::string despues = archivo();
    // A move of the month alone counts as no change, matching what the history records.
    if (sinMes(despues) == sinMes(antes)) {
      EXPECT_TRUE(sinMes(modelo::serializarCompacto(app.datos())) == sinMes(memoriaAntes))
          << op << " cambió el documento sin guardarlo";
      continue;
    }
    cambiaron.insert(op);
    ASSERT_EQ(estadoDeshacer().at("puedeDeshacer"), true) << op << " cambió el documento y no se puede deshacer";
    llamar("deshacer");
    // The undo keeps the month on screen, so an operation that moved it can't give back the exact
    // file, and the month is left out here. The redo ends on that same month and is compared
    // whole.
    EXPECT_TRUE(sinMes(archivo()) == sinMes(antes)) << "deshacer " << op << " no dejó el archivo anterior";
    llamar("rehacer");
    EXPECT_TRUE(archivo() == despues) << "rehacer " << op << " no dejó el archivo del cambio";
  }
  // With this variable set in the environment, prints which operations changed the document. The
  // reloading ones show as "no" because they are skipped before being noted.
  if (std::getenv("DESHACER_LISTAR")) {
    for (const std::string& op : api.nombres()) std::printf("%s %s\n", cambiaron.count(op) ? "SI" : "no", op.c_str());
  }
  // The walk accepts an operation that changes nothing, so arguments gone stale would pass unseen.
  // These thirteen must really have changed the file.
  for (const char* op : {"enviarFormulario", "borrarFormulario", "borrarMovimientoFila", "confirmarPago",
                         "guardarSaldo", "borrarCategoriaAjustes", "crearTitular", "guardarResumen", "crearCuenta",
                         "crearMoneda", "borrarActivo", "saldarDeuda", "obGuardarSaldos"})
    EXPECT_TRUE(cambiaron.count(op)) << op << " no cambió nada en la recorrida";
}

}  // namespace
}  // namespace cofrelia::pruebas
