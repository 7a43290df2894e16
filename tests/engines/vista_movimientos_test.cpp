// The typed view of the movements: how each stored record reads, and that
// the view the month cache keeps follows every kind of change as a rebuild
// would.
#include <gtest/gtest.h>

#include "app/engines/cache_mes.h"
#include "app/engines/categorias.h"
#include "app/engines/cuentas.h"
#include "app/engines/movimientos.h"
#include "app/engines/titulares.h"
#include "app/model/vista_movimientos.h"
#include "mes_entorno.h"

using namespace cofrelia;
using namespace cofrelia::motores;
namespace json = boost::json;

namespace {

class VistaTipada : public pruebas::EntornoMotores {
 protected:
  const VistaMovimientos& vista() { return *app.estadoEnMemoria<CacheMes>().vista(app); }
  // The view kept by the cache equals one built afresh, and so do the month
  // index and the stored-records index built from it.
  void comoReconstruida(const std::string& paso) {
    auto& cache = app.estadoEnMemoria<CacheMes>();
    EXPECT_TRUE(*cache.vista(app) == VistaMovimientos::construir(app.datos())) << paso;
    EXPECT_EQ(*cache.indice(app), construirIndiceMeses(app)) << paso;
    EXPECT_EQ(*cache.guardados(app), construirIndiceGuardados(app.datos())) << paso;
  }
};

TEST_F(VistaTipada, CadaCampoSeLeeComoLoLeeElDocumento) {
  cargar(R"("cuentas":[{"id":"v","type":"tarjeta","name":"Visa"},{"id":"b","type":"banco","name":"Banco"}],
    "movimientos":[
    {"id":"a","tipo":"Gasto","concepto":"Tele","monto":1000,"cuotas":3,"mes":"2026-03","fecha":"2026-03-25",
     "cuenta":"Visa","categoria":"Hogar","subcategoria":"Muebles","titular":"Ana","estado":"Pendiente"},
    {"id":"b","tipo":"Ingreso","monto":"abc","mes":"2026-13","fecha":"25/03/2026","cuenta":"Banco","recurrente":true},
    {"id":"c","tipo":"Transferencia","monto":12,"mes":"2026-04","cadenaId":"k","ajusteSaldo":1,"estado":"Pagado"},
    7])");
  const VistaMovimientos& v = vista();
  ASSERT_EQ(v.size(), 4u);
  const MovTipado& a = v[0];
  EXPECT_TRUE(a.esObjeto);
  EXPECT_EQ(a.tipo, Nombres::kGasto);
  EXPECT_EQ(v.texto(a.mes), "2026-03");
  EXPECT_EQ(a.indiceMes, 2026 * 12 + 2);
  EXPECT_EQ(a.fecha, 20260325);
  EXPECT_EQ(a.monto, 1000);
  EXPECT_EQ(a.cuotas, 3);
  EXPECT_TRUE(a.seReparte());
  EXPECT_TRUE(a.deTarjeta);
  EXPECT_EQ(v.texto(a.cuenta), "Visa");
  EXPECT_EQ(v.texto(a.categoria), "Hogar");
  EXPECT_EQ(v.texto(a.subcategoria), "Muebles");
  EXPECT_EQ(v.texto(a.titular), "Ana");
  EXPECT_FALSE(a.enCadena);
  // Unreadable month, date and amount read as the document's helpers read them.
  const MovTipado& b = v[1];
  EXPECT_EQ(b.tipo, Nombres::kIngreso);
  EXPECT_EQ(b.indiceMes, -1);
  EXPECT_EQ(b.fecha, 0);
  EXPECT_EQ(b.monto, 0);
  EXPECT_FALSE(b.deTarjeta);  // a bank account, not a card
  EXPECT_FALSE(b.seReparte());
  EXPECT_TRUE(b.enCadena);
  const MovTipado& c = v[2];
  EXPECT_EQ(c.tipo, Nombres::kTransferencia);
  EXPECT_EQ(c.estado, Nombres::kPagado);
  EXPECT_EQ(c.monto, 12);
  EXPECT_TRUE(c.enCadena);
  EXPECT_TRUE(c.ajusteSaldo);
  EXPECT_EQ(c.cuenta, Nombres::kVacio);
  EXPECT_FALSE(v[3].esObjeto);
}

// Every change of one movement the operations tell, then changes that are
// not one movement: after each, the kept view is the rebuilt one.
TEST_F(VistaTipada, SigueCadaCambioComoUnaReconstruccion) {
  cargar(R"("cuentas":[{"id":"v","type":"tarjeta","name":"Visa","cierre":20,"venc":5}],"movimientos":[
    {"id":"a","tipo":"Gasto","concepto":"Tele","monto":1000,"cuotas":3,"mes":"2026-03","fecha":"2026-03-25","cuenta":"Visa"},
    {"id":"b","tipo":"Gasto","concepto":"Pan","monto":10,"mes":"2026-04","fecha":"2026-04-01","estado":"Pendiente"},
    {"id":"c","tipo":"Ingreso","concepto":"Sueldo","monto":900,"mes":"2026-04","fecha":"2026-04-05"}])");
  comoReconstruida("al cargar");
  auto editar = [&](const char* id, json::object fs, const char* paso) {
    ASSERT_TRUE(editarMovimiento(app, id, fs)) << paso;
    comoReconstruida(paso);
  };
  editar("b", {{"concepto", "Pan"}, {"monto", "12"}, {"fecha", "2026-05-02"}, {"estado", "Pendiente"}},
         "mes, fecha y monto cambiados");
  editar("b", {{"concepto", "Pan"}, {"monto", "12"}, {"fecha", "2026-05-02"}, {"cuenta", "Visa"}, {"cuotas", "4"},
               {"categoria", "Comida"}, {"titular", "Ana"}},
         "a la tarjeta, en cuotas, con categoría y titular");
  editar("c", {{"tipo", "Gasto"}, {"concepto", "Sueldo"}, {"monto", "900"}, {"fecha", "2026-04-05"}},
         "ingreso vuelto gasto");
  const auto nuevo = crearMovimiento(app, json::object{{"concepto", "Luz"}, {"monto", "40"}, {"fecha", "2026-04-09"},
                                                       {"cuenta", "Visa"}, {"estado", "Pendiente"}});
  ASSERT_TRUE(nuevo);
  comoReconstruida("nuevo al final");
  // A record put in the middle (as a restore of one movement would) and told as new.
  movs().insert(movs().begin() + 1, json::object{{"id", "m"}, {"tipo", "Transferencia"}, {"monto", 5},
                                                  {"mes", "2026-04"}, {"cuenta", "Visa"}});
  app.tocar({modelo::Cambio::Clase::movimientoNuevo, 1});
  comoReconstruida("nuevo en el medio");
  // A card consumption marked paid (told as an edit).
  mov(2)["estado"] = "Pagado";
  app.tocar({modelo::Cambio::Clase::movimientoEditado, 2});
  comoReconstruida("consumo pagado");
  ASSERT_TRUE(borrarMovimiento(app, "a"));
  comoReconstruida("borrado el primero");
  ASSERT_TRUE(borrarMovimiento(app, *nuevo));
  comoReconstruida("borrado el último");
  // A card renamed: every movement's account and whether it is a card change at once.
  modelo::listaMut(app.datos(), "cuentas")[0].as_object()["name"] = "Visa Oro";
  for (auto& m : movs())
    if (modelo::texto(m.as_object(), "cuenta") == "Visa") m.as_object()["cuenta"] = "Visa Oro";
  app.tocar();
  comoReconstruida("tarjeta renombrada");
  EXPECT_EQ(vista().texto(vista()[1].cuenta), "Visa Oro");
  EXPECT_TRUE(vista()[1].deTarjeta);
  // The active month alone leaves the view as it was.
  app.fijarMesActivo("2026-06");
  comoReconstruida("mes activo");
}

// Renames, a card's cycle and type, a member's deletion: each tells the
// movements it edited, and the view and the indexes follow them instead of
// being dropped, ending as a rebuild would.
TEST_F(VistaTipada, LasEdicionesDeVariosMovimientosSeSiguenSinReconstruir) {
  cargar(R"("cuentas":[{"id":"v","type":"tarjeta","name":"Visa","cierre":20,"venc":5},
      {"id":"b","type":"cuenta","name":"Banco"}],
    "titulares":[{"id":"t1","nombre":"Ana"},{"id":"t2","nombre":"Beto"}],
    "categorias":[{"id":"h","name":"Hogar","subcategorias":["Muebles","Luz"]},{"id":"c","name":"Comida"}],
    "movimientos":[
    {"id":"a","tipo":"Gasto","concepto":"Tele","monto":1200,"cuotas":3,"mes":"2026-03","fecha":"2026-03-25",
     "cuenta":"Visa","categoria":"Hogar","subcategoria":"Muebles","titular":"Ana","estado":"Pendiente"},
    {"id":"b","tipo":"Gasto","concepto":"Pan","monto":10,"mes":"2026-04","fecha":"2026-04-01","cuenta":"Visa",
     "categoria":"Comida","titular":"Beto","estado":"Pendiente"},
    {"id":"c","tipo":"Transferencia","concepto":"Ahorro","monto":50,"mes":"2026-04","fecha":"2026-04-02",
     "cuenta":"Banco","cuentaDestino":"Visa","titular":"Ana"},
    {"id":"d","tipo":"Gasto","concepto":"Heladera","monto":900,"cuotas":6,"mes":"2026-01","fecha":"2026-01-30",
     "cuenta":"Banco","categoria":"Hogar","subcategoria":"Luz","titular":"Beto"},
    "roto"])");
  auto& cache = app.estadoEnMemoria<CacheMes>();
  comoReconstruida("al cargar");
  auto seguida = [&](bool hecho, const std::string& paso) {
    ASSERT_TRUE(hecho) << paso;
    EXPECT_TRUE(cache.seguido(app)) << paso << ": la vista se descartó en vez de seguir el cambio";
    comoReconstruida(paso);
  };
  auto tarjeta = [&](auto cambiar) {
    FormCuenta f = hidratarFormCuenta(app.datos(), *cuentaPorId(app.datos(), "v"));
    cambiar(f);
    return editarCuenta(app, "v", f);
  };
  seguida(tarjeta([](FormCuenta& f) { f.nombre = "Visa Oro"; }), "tarjeta renombrada");
  EXPECT_EQ(vista().texto(vista()[1].cuenta), "Visa Oro");
  EXPECT_TRUE(vista()[1].deTarjeta);
  EXPECT_EQ(modelo::texto(mov(2), "cuentaDestino"), "Visa Oro");
  // Closing earlier moves the installments of its purchases to other months.
  seguida(tarjeta([](FormCuenta& f) { f.cierre = "28"; }), "ciclo de la tarjeta cambiado");
  seguida(tarjeta([](FormCuenta& f) { f.tipo = "Cuenta"; }), "la tarjeta pasa a ser cuenta");
  EXPECT_FALSE(vista()[1].deTarjeta);
  seguida(tarjeta([](FormCuenta& f) {
            f.tipo = "Tarjeta";
            f.cierre = "10";
            f.venc = "20";
          }),
          "y vuelve a ser tarjeta");
  FormCuenta banco = hidratarFormCuenta(app.datos(), *cuentaPorId(app.datos(), "b"));
  banco.nombre = "Banco Nación";
  seguida(editarCuenta(app, "b", banco), "cuenta renombrada");

  FormCategoria hogar{"", "Casa", "", "", {"Muebles"}};
  seguida(editarCategoria(app, "h", hogar), "categoría renombrada y una subcategoría quitada");
  EXPECT_EQ(vista().texto(vista()[3].categoria), "Casa");
  EXPECT_EQ(vista().texto(vista()[3].subcategoria), "");
  EXPECT_EQ(vista().texto(vista()[0].subcategoria), "Muebles");

  seguida(editarTitular(app, "t1", FormTitular{"Anita", ""}), "miembro renombrado");
  EXPECT_EQ(vista().texto(vista()[0].titular), "Anita");
  dialogos.responder(true);
  seguida(borrarTitular(app, "t2"), "miembro borrado: sus movimientos pasan a otro");
  EXPECT_EQ(vista().texto(vista()[1].titular), "Anita");

  // Deleting a category moves its movements to "Sin asignar".
  dialogos.responder(true);
  seguida(borrarCategoria(app, "c"), "categoría borrada");
  EXPECT_EQ(vista().texto(vista()[1].categoria), "Sin asignar");
  // New records: a category and a member touch no movement; a card named as
  // movements already were turns them into card consumptions.
  seguida(crearCategoria(app, FormCategoria{"", "Viajes", "", "", {}}), "categoría nueva");
  seguida(crearTitular(app, FormTitular{"Caro", ""}), "miembro nuevo");
  movs().push_back(json::object{{"id", "e"}, {"tipo", "Gasto"}, {"concepto", "Pasaje"}, {"monto", 300}, {"cuotas", 3},
                                {"mes", "2026-04"}, {"fecha", "2026-04-08"}, {"cuenta", "Master"}});
  app.tocar({modelo::Cambio::Clase::movimientoNuevo, movs().size() - 1});
  EXPECT_FALSE(vista()[5].deTarjeta);
  seguida(crearCuenta(app, FormCuenta{"Tarjeta", "Master", "", "Ana", "5", "15", "", "", ""}), "tarjeta nueva");
  EXPECT_TRUE(vista()[5].deTarjeta);

  // A rename that touches no movement is followed too, and what the month
  // shows is what a fresh cache would show.
  seguida(editarTitular(app, "t1", FormTitular{"Ana", ""}), "renombrado de vuelta");
  const auto indice = cache.indice(app);
  CacheMes fresca;
  EXPECT_EQ(*indice, *fresca.indice(app));
}

// The load builds the view in its own walk and hands it over once, while
// nothing changed since.
TEST_F(VistaTipada, LaCargaLaDejaHechaParaElPrimerUso) {
  const char* doc = R"("cuentas":[{"id":"v","type":"tarjeta","name":"Visa"}],"movimientos":[
    {"id":"a","tipo":"Gasto","concepto":"Pan","monto":10.4,"fecha":"2026-04-02","cuenta":"Visa"},"roto"])";
  cargar(doc);
  auto deLaCarga = app.tomarVistaDeLaCarga();
  ASSERT_TRUE(deLaCarga);
  EXPECT_TRUE(*deLaCarga == VistaMovimientos::construir(app.datos()));
  EXPECT_EQ((*deLaCarga)[0].monto, 10);  // after the load's rounding
  EXPECT_EQ(deLaCarga->texto((*deLaCarga)[0].mes), "2026-04");  // the month the load completed
  EXPECT_FALSE(app.tomarVistaDeLaCarga());  // once
  cargar(doc);
  ASSERT_TRUE(editarMovimiento(app, "a", json::object{{"concepto", "Pan"}, {"monto", "30"}, {"fecha", "2026-04-02"}}));
  EXPECT_FALSE(app.tomarVistaDeLaCarga());  // a change came after it
  comoReconstruida("editado tras la carga");
}

// A caller holding the view keeps what it read while the cache follows a change.
TEST_F(VistaTipada, QuienLaTieneLaConservaTrasUnCambio) {
  cargar(R"("movimientos":[{"id":"a","tipo":"Gasto","concepto":"Pan","monto":10,"mes":"2026-04"}])");
  auto antes = app.estadoEnMemoria<CacheMes>().vista(app);
  ASSERT_TRUE(editarMovimiento(app, "a", json::object{{"concepto", "Pan"}, {"monto", "30"}, {"fecha", "2026-04-02"}}));
  EXPECT_EQ((*antes)[0].monto, 10);
  EXPECT_EQ(vista()[0].monto, 30);
}

}  // namespace
