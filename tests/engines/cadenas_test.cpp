// Recurring chains: frequencies, the pending rule with its cadence, skips and
// cancellations, the checklist applied, and the list of fixed items.
#include <gtest/gtest.h>

#include "app/engines/cadenas.h"
#include "app/model/fechas.h"
#include "app/model/montos.h"
#include "mes_entorno.h"

using namespace cofrelia;
using namespace cofrelia::motores;
namespace json = boost::json;

namespace {

// Most tests start from the one-movement document of alquiler() and then drive the engine through
// generarFijosSeleccionados, which works on the active month. A chain is addressed by its
// cadenaId, while pending items are reported by the id of a movement.
class Cadenas : public pruebas::EntornoMotores {
 protected:
  // A monthly rent first loaded in March on the 31st.
  void alquiler(const std::string& mes = "2026-04", const std::string& extra = "") {
    // The movement carries a null monedaOrig on purpose: a later test checks that the loaded copy
    // does not contain the key. `extra` is pasted right after the movements array, so it has to
    // begin with a comma.
    cargar(R"("movimientos":[{"id":"mov-1","tipo":"Gasto","concepto":"Alquiler","icon":"🏠","monto":120000,
      "fecha":"2026-03-31","mes":"2026-03","categoria":"Casa y servicios","cuenta":"Efectivo","titular":"Yo",
      "recurrente":true,"frecuenciaMeses":1,"cadenaId":"cad-mov-1","estado":"Pagado","monedaOrig":null}])" + extra,
           mes);
  }
  // Gives the ids in the order the engine returns them, and the expectations depend on that order.
  std::vector<std::string> pendientes(const std::string& mes) {
    std::vector<std::string> r;
    for (const json::object* m : fijosPendientesPara(app.datos(), mes)) r.emplace_back(modelo::texto(*m, "id"));
    return r;
  }
  using V = std::vector<std::string>;
};

TEST(Frecuencias, EtiquetasYMeses) {
  // Walks the engine's own table both ways, so an option added there must convert from label to
  // months and back to the same label.
  for (const auto& o : _FREC_OPTS) {
    EXPECT_EQ(_frecToMeses(json::object{{"frecuencia", o.etiqueta}}), o.meses);
    EXPECT_EQ(_mesesAFrec(o.meses), o.etiqueta);
  }
  // The two directions treat unknown input differently. A label outside the table gives 0, yet a
  // count outside it, such as 5, falls back to the monthly label. Without a usable label, the
  // recurrente flag alone means every month.
  EXPECT_EQ(_frecToMeses(json::object{{"frecuencia", "Cada 5 meses"}}), 0);
  EXPECT_EQ(_frecToMeses(json::object{{"frecuencia", ""}, {"recurrente", true}}), 1);
  EXPECT_EQ(_frecToMeses(json::object{}), 0);
  EXPECT_EQ(_mesesAFrec(5), "Todos los meses");
  EXPECT_EQ(_mesesAFrec(-1), "No se repite");
  // Months are numbered from zero within the year, so March adds 2. This makes the distance
  // between two months a plain subtraction, even across a year end.
  EXPECT_EQ(_mesIdxNum("2026-03"), 2026 * 12 + 2);
}

TEST_F(Cadenas, ConfirmarCargaElMesConElMontoEscrito) {
  alquiler();
  EXPECT_EQ(pendientes("2026-04"), V{"mov-1"});
  // The amount is the text as typed, with the dot grouping thousands: "150.000" becomes 150000 and
  // replaces the 120000 of the March instance.
  auto r = generarFijosSeleccionados(app, {{"cad-mov-1", "confirmar", "150.000"}});
  EXPECT_EQ(r.cargados, 1);
  EXPECT_TRUE(r.guardado);
  EXPECT_EQ(dialogos.avisos, V{"✓ 1 fijo cargado"});
  ASSERT_EQ(movs().size(), 2u);
  const json::object& m = mov(1);
  // The id is built from the scripted clock, which is why the test can predict it exactly.
  EXPECT_EQ(modelo::texto(m, "id"), "mov-" + std::to_string(reloj.ahoraMs()) + "-0");
  EXPECT_EQ(modelo::num(m, "monto"), 150000);
  EXPECT_EQ(modelo::texto(m, "fecha"), "2026-04-30");  // the 31st into April
  EXPECT_EQ(modelo::texto(m, "mes"), "2026-04");
  EXPECT_EQ(modelo::texto(m, "estado"), "Pendiente");
  EXPECT_EQ(modelo::texto(m, "icon"), "🏠");
  EXPECT_EQ(modelo::texto(m, "cadenaId"), "cad-mov-1");
  EXPECT_TRUE(modelo::flag(m, "recurrente"));
  EXPECT_FALSE(m.contains("monedaOrig"));
  EXPECT_EQ(pendientes("2026-04"), V{});
  // Once April is loaded, the new movement stands for the chain, so May offers its id and no
  // longer mov-1.
  EXPECT_EQ(pendientes("2026-05"), V{std::string(modelo::texto(m, "id"))});
}

TEST_F(Cadenas, SaltarSoloEseMes) {
  alquiler();
  generarFijosSeleccionados(app, {{"cad-mov-1", "saltar", "1"}});
  EXPECT_EQ(dialogos.avisos, V{"1 salteado este mes"});
  EXPECT_EQ(movs().size(), 1u);
  EXPECT_EQ(pendientes("2026-04"), V{});
  EXPECT_EQ(pendientes("2026-05"), V{"mov-1"});
  // A second skip of the same month adds nothing.
  marcarCadenaSaltada(app.datos(), "cad-mov-1", "2026-04");
  EXPECT_EQ(app.datos().at("cadenasSaltadas").as_array().size(), 1u);
}

TEST_F(Cadenas, EliminarDesdeUnMesYCancelacionesQueSoloAdelantan) {
  alquiler();
  // The second choice names a chain that does not exist. It is passed over without a movement or a
  // mention in the notice, and the deletion beside it still goes through.
  generarFijosSeleccionados(app, {{"cad-mov-1", "eliminar", ""}, {"cad-perdida", "confirmar", "10"}});
  EXPECT_EQ(dialogos.avisos, V{"1 eliminado para siempre"});
  EXPECT_EQ(pendientes("2026-04"), V{});
  EXPECT_EQ(pendientes("2027-01"), V{});
  EXPECT_EQ(movs().size(), 1u);  // March's instance stays

  auto mesCancelado = [this] {
    return std::string(modelo::texto(app.datos().at("cadenasCanceladas").as_array().at(0).as_object(), "mesCancelacion"));
  };
  // June is stored first, April moves it earlier and August is ignored, so one entry with April
  // remains. It sits at index 1 because the deletion above already put cad-mov-1 at index 0.
  cancelarCadena(app.datos(), "cad-x", "2026-06");
  cancelarCadena(app.datos(), "cad-x", "2026-04");
  cancelarCadena(app.datos(), "cad-x", "2026-08");
  const auto& cs = app.datos().at("cadenasCanceladas").as_array();
  ASSERT_EQ(cs.size(), 2u);
  EXPECT_EQ(modelo::texto(cs[1].as_object(), "mesCancelacion"), "2026-04");
  EXPECT_EQ(mesCancelado(), "2026-04");
}

TEST_F(Cadenas, CadenciaDesdeElAnclaYUltimaInstancia) {
  // Due months are counted from the chain's start. The quarterly one from March falls in June,
  // September and December (3, 6 and 9 months later) but not in April (1). The yearly one from
  // January 2026 comes back in January 2027, 12 months later. Chain "jun" has no frecuenciaMeses
  // and behaves as monthly.
  cargar(R"("movimientos":[
    {"id":"t1","tipo":"Gasto","concepto":"Seguro","monto":10,"mes":"2026-03","fecha":"2026-03-02","cadenaId":"trim","recurrente":true,"frecuenciaMeses":3},
    {"id":"y1","tipo":"Gasto","concepto":"Patente","monto":10,"mes":"2026-01","fecha":"2026-01-15","cadenaId":"anual","recurrente":true,"frecuenciaMeses":12},
    {"id":"j1","tipo":"Ingreso","concepto":"Sueldo","monto":10,"mes":"2026-06","cadenaId":"jun","recurrente":false},
    {"id":"j0","tipo":"Ingreso","concepto":"Sueldo","monto":10,"mes":"2026-03","cadenaId":"jun","recurrente":true}])");
  EXPECT_EQ(pendientes("2026-04"), V{});
  EXPECT_EQ(pendientes("2026-06"), V{"t1"});
  EXPECT_EQ(pendientes("2026-09"), (V{"t1", "j1"}));
  // Nothing was loaded in June or September, yet t1 appears once: missed periods do not pile up.
  EXPECT_EQ(pendientes("2026-12"), (V{"t1", "j1"}));
  EXPECT_EQ(pendientes("2027-01"), (V{"y1", "j1"}));
  EXPECT_EQ(pendientes("2026-07"), V{"j1"});  // the chain follows cadenaId, not the flag
  EXPECT_EQ(pendientes("2026-05"), V{});      // its latest instance is in June
}

TEST_F(Cadenas, ListaDeFijosUnaPorCadenaConLaUltimaInstancia) {
  alquiler("2026-08");
  // Loads August, September and October in turn, moving the active month after each one. With
  // March that makes four instances, of which the list must show just the one worth 150000.
  for (const char* monto : {"130.000", "140.000", "150.000"}) {
    generarFijosSeleccionados(app, {{"cad-mov-1", "confirmar", monto}});
    app.fijarMesActivo(std::string(modelo::sumarMeses(app.mesActivo(), 1)));
  }
  auto fijos = fijosVigentes(app.datos());
  ASSERT_EQ(fijos.size(), 1u);
  EXPECT_EQ(modelo::num(*fijos[0], "monto"), 150000);
  // A cancellation takes the chain off the list at once, even though its month is years ahead.
  cancelarCadena(app.datos(), "cad-mov-1", "2030-01");
  EXPECT_TRUE(fijosVigentes(app.datos()).empty());
}

TEST_F(Cadenas, ElDiaDeLaCadenaEsElDeSuPrimeraInstancia) {
  // The 31st clamped to April's 30th is the 31st again in May: the chain's
  // day comes from its first instance, not from the latest one.
  alquiler();
  V fechas;
  // Every round copies from a chain whose latest date may already be clamped. Taking the day from
  // that latest instance would leave the chain on the 30th from April onwards.
  for (int i = 0; i < 5; ++i) {
    generarFijosSeleccionados(app, {{"cad-mov-1", "confirmar", "120.000"}});
    fechas.emplace_back(modelo::texto(mov(movs().size() - 1), "fecha"));
    app.fijarMesActivo(std::string(modelo::sumarMeses(app.mesActivo(), 1)));
  }
  EXPECT_EQ(fechas, (V{"2026-04-30", "2026-05-31", "2026-06-30", "2026-07-31", "2026-08-31"}));
}

TEST_F(Cadenas, UnMontoSobreElTopeNoCargaNinguno) {
  alquiler();
  // The valid skip comes before the oversized amount and must still have no effect. This holds
  // only if the whole batch is checked before the first change is written.
  auto r = generarFijosSeleccionados(app, {{"cad-mov-1", "saltar", ""}, {"cad-mov-1", "confirmar", "99.999.999.999.999.999"}});
  EXPECT_TRUE(r.rechazado);
  EXPECT_EQ(r.cargados + r.salteados, 0);
  EXPECT_EQ(dialogos.avisos, V{std::string(modelo::AVISO_MONTO_MAXIMO)});
  EXPECT_EQ(movs().size(), 1u);
  // Accepts both a missing list and an empty one, since either means that no skip was recorded.
  EXPECT_FALSE(app.datos().contains("cadenasSaltadas") && !app.datos().at("cadenasSaltadas").as_array().empty());
  EXPECT_TRUE(host.guardados.empty());
}

TEST(AvisoChecklist, PartesQueCorresponden) {
  // The counts are loaded, skipped and deleted, in that order. A part with a zero count is left
  // out, the tick belongs to the loaded part alone, and three zeros leave no text at all.
  EXPECT_EQ(avisoChecklist({2, 1, 3, true}), "✓ 2 fijos cargados · 1 salteado este mes · 3 eliminados para siempre");
  EXPECT_EQ(avisoChecklist({0, 2, 0, true}), "2 salteados este mes");
  EXPECT_EQ(avisoChecklist({0, 0, 0, true}), "");
}

}  // namespace
