// Creating, editing and deleting movements from form states, and the
// category suggestion.
#include <gtest/gtest.h>

#include "app/engines/mes.h"
#include "app/engines/movimientos.h"
#include "app/model/semillas.h"
#include "mes_entorno.h"

using namespace cofrelia;
using namespace cofrelia::motores;
namespace json = boost::json;

namespace {

// Checks how form states become movements: the form goes in as a JSON object, crearMovimiento or
// editarMovimiento writes it into the app's list, and the test reads the record back with mov(i).
// host.guardados shows whether a saving took place and dialogos.avisos which notices came up.
// cargar empties both, so each fixture test calls it first and counts from zero. The category
// suggestion runs on plain JSON objects without an application.
class Movimientos : public pruebas::EntornoMotores {};

// The form's texts have to be interpreted: "150.000" is 150000 because the dot groups thousands,
// "—" is stored as empty text, and "x" is no number, so cuotas becomes 1. The month comes from the
// date, 2026-03, although the active month is 2026-04.
TEST_F(Movimientos, CrearEscribeElRegistroCompletoYGuarda) {
  cargar(R"("titulares":[{"id":"m1","nombre":"Ana","color":"#5C77A8"}])");
  reloj.avanzarMs(5);
  auto id = crearMovimiento(app, json::object{{"tipo", "Gasto"}, {"concepto", "Alquiler"}, {"monto", "150.000"},
                                              {"fecha", "2026-03-05"}, {"categoria", "Casa y servicios"},
                                              {"subcategoria", "—"}, {"activo", "—"}, {"cuenta", "Efectivo"},
                                              {"cuotas", "x"}, {"frecuencia", "Todos los meses"}});
  ASSERT_TRUE(id);
  EXPECT_EQ(*id, "mov-" + std::to_string(reloj.ahoraMs()));
  // m refers into the movements array. The second creation below appends to it and may reallocate
  // it, so later checks fetch the records again with mov(i).
  const json::object& m = mov(0);
  EXPECT_EQ(modelo::num(m, "monto"), 150000);
  EXPECT_EQ(modelo::texto(m, "mes"), "2026-03");
  EXPECT_EQ(modelo::texto(m, "icon"), "💸");
  EXPECT_EQ(modelo::texto(m, "subcategoria"), "");
  EXPECT_EQ(modelo::texto(m, "estado"), "Pendiente");
  EXPECT_EQ(modelo::texto(m, "titular"), "Ana");
  EXPECT_EQ(modelo::num(m, "cuotas"), 1);
  EXPECT_TRUE(modelo::flag(m, "recurrente"));
  EXPECT_EQ(modelo::num(m, "frecuenciaMeses"), 1);
  EXPECT_EQ(modelo::texto(m, "cadenaId"), "cad-" + *id);
  EXPECT_TRUE(m.at("monedaOrig").is_null());
  EXPECT_EQ(host.guardados.size(), 1u);

  // A second one in the same millisecond gets another id; an income keeps no
  // category and starts no chain; no date puts it in the active month.
  auto id2 = crearMovimiento(app, json::object{{"tipo", "Ingreso"}, {"concepto", ""}, {"monto", 5000},
                                               {"categoria", "Casa y servicios"}, {"titular", "Ana"}});
  ASSERT_TRUE(id2);
  EXPECT_NE(*id2, *id);
  EXPECT_EQ(modelo::texto(mov(1), "concepto"), "Movimiento");
  EXPECT_EQ(modelo::texto(mov(1), "categoria"), "");
  EXPECT_EQ(modelo::texto(mov(1), "icon"), "💰");
  EXPECT_EQ(modelo::texto(mov(1), "mes"), "2026-04");
  EXPECT_TRUE(mov(1).at("cadenaId").is_null());
  EXPECT_EQ(ultimoTitular(app), "Ana");
}

TEST_F(Movimientos, MontoEnMonedaExtranjeraSeConvierte) {
  cargar("");
  json::object fs{{"concepto", "Libro"}, {"monto", "19,90"}, {"moneda", "USD"}, {"tc", "1.250"}};
  auto r = resolverMonto(app.datos(), fs);
  EXPECT_EQ(r.monto, 24875);
  EXPECT_EQ(r.monedaOrig, "USD");
  EXPECT_DOUBLE_EQ(*r.montoOrig, 19.9);
  EXPECT_EQ(*r.tc, 1250);
  auto base = resolverMonto(app.datos(), json::object{{"monto", "1.500"}, {"moneda", "ARS"}});
  EXPECT_EQ(base.monto, 1500);
  EXPECT_FALSE(base.monedaOrig);
}

TEST_F(Movimientos, FormulariosInvalidosSeRechazanSinTocarNada) {
  cargar("");
  struct Caso {
    json::object fs;
    std::string aviso;
  };
  // The application is loaded once for the four cases, so the empty lists checked after the loop
  // cover them together. In the third case tc is empty, and the USD rate stored in the document
  // does not stand in for it.
  for (const Caso& c : std::vector<Caso>{
           {{{"concepto", "Pan"}, {"monto", "0"}}, "⚠ Poné cuánto fue — el monto no puede ser 0"},
           {{{"concepto", "Pan"}}, "⚠ Poné cuánto fue — el monto no puede ser 0"},
           {{{"concepto", "Pan"}, {"monto", "10"}, {"moneda", "USD"}, {"tc", ""}},
            "⚠ Falta el tipo de cambio: ¿cuántos ARS vale 1 USD?"},
           {{{"concepto", "Pan"}, {"monto", "10"}, {"fecha", "2026-02-30"}},
            "⚠ La fecha \"2026-02-30\" no es válida (se espera AAAA-MM-DD)"}}) {
    // Emptied on each round so that the size check counts the notices of one form.
    dialogos.avisos.clear();
    EXPECT_FALSE(crearMovimiento(app, c.fs));
    ASSERT_EQ(dialogos.avisos.size(), 1u);
    EXPECT_EQ(dialogos.avisos[0], c.aviso);
  }
  EXPECT_TRUE(movs().empty());
  EXPECT_TRUE(host.guardados.empty());
}

// The stored record has fields that the form does not carry, such as resId and referencia, and
// they must survive the edit. The type changes from a card payment to an expense, so the icon
// changes too, and the new date moves the movement from March to May.
TEST_F(Movimientos, EditarReescribeSoloLoSuyoYMueveElMes) {
  cargar(R"("titulares":[{"id":"m1","nombre":"Ana","color":"#5C77A8"},{"id":"m2","nombre":"Beto","color":"#C77C5C"}],
    "movimientos":[{"id":"mov-1","tipo":"Pago de tarjeta","concepto":"Pago Visa","icon":"🏦","monto":5000,
      "fecha":"2026-03-10","mes":"2026-03","resId":"res-1","importadoDe":"Banco","referencia":"0042","titular":"Ana",
      "cadenaId":"cad-viejo","recurrente":true,"frecuenciaMeses":1}])");
  json::object fs{{"tipo", "Gasto"}, {"concepto", "Pago Visa"}, {"monto", "6.000"}, {"fecha", "2026-05-02"},
                  {"frecuencia", "No se repite"}};
  ASSERT_TRUE(editarMovimiento(app, "mov-1", fs));
  const json::object& m = mov(0);
  EXPECT_EQ(modelo::texto(m, "mes"), "2026-05");
  EXPECT_EQ(modelo::num(m, "monto"), 6000);
  EXPECT_EQ(modelo::texto(m, "icon"), "💸");
  EXPECT_EQ(modelo::texto(m, "resId"), "res-1");
  EXPECT_EQ(modelo::texto(m, "importadoDe"), "Banco");
  EXPECT_EQ(modelo::texto(m, "referencia"), "0042");
  EXPECT_FALSE(modelo::flag(m, "recurrente"));
  EXPECT_EQ(modelo::texto(m, "cadenaId"), "cad-viejo");  // the chain stays named
  EXPECT_EQ(modelo::texto(m, "titular"), "Ana");         // several members, none chosen: the previous one
  EXPECT_EQ(movsImputadosDelMes(app, "2026-05")->size(), 1u);
  EXPECT_EQ(movsImputadosDelMes(app, "2026-03")->size(), 0u);

  // Clearing the date keeps the month; choosing a member takes it.
  fs["fecha"] = "";
  fs["titular"] = "Beto";
  ASSERT_TRUE(editarMovimiento(app, "mov-1", fs));
  // The month kept is the movement's own 2026-05, not the active 2026-04 that a new movement
  // without a date would get.
  EXPECT_EQ(modelo::texto(mov(0), "mes"), "2026-05");
  EXPECT_EQ(modelo::texto(mov(0), "titular"), "Beto");

  // Becoming recurring without a chain starts one named after the movement.
  mov(0).erase("cadenaId");
  fs["frecuencia"] = "Cada 3 meses";
  ASSERT_TRUE(editarMovimiento(app, "mov-1", fs));
  EXPECT_EQ(modelo::texto(mov(0), "cadenaId"), "cad-mov-1");
  EXPECT_EQ(modelo::num(mov(0), "frecuenciaMeses"), 3);

  // The edits above have already saved, so the count is taken here: an unknown id must leave it
  // unchanged and a deletion must add exactly one.
  const auto guardados = host.guardados.size();
  EXPECT_FALSE(editarMovimiento(app, "mov-nadie", fs));
  EXPECT_FALSE(borrarMovimiento(app, "mov-nadie"));
  EXPECT_EQ(host.guardados.size(), guardados);
  EXPECT_TRUE(borrarMovimiento(app, "mov-1"));
  EXPECT_TRUE(movs().empty());
  EXPECT_EQ(host.guardados.size(), guardados + 1);
}

// The document lists no titulares, so the "Yo" of the form is ignored and the stored "Viejo"
// stays.
TEST_F(Movimientos, ConUnSoloMiembroElTitularNoCambia) {
  cargar(R"("movimientos":[{"id":"mov-1","tipo":"Gasto","concepto":"Pan","monto":5,"mes":"2026-04","titular":"Viejo"}])");
  ASSERT_TRUE(editarMovimiento(app, "mov-1", json::object{{"concepto", "Pan"}, {"monto", 6}, {"titular", "Yo"}}));
  EXPECT_EQ(modelo::texto(mov(0), "titular"), "Viejo");
}

// The expected names depend on the order and the rules of semillaCategorias(), so a change there
// can move a text to another category. "Visa cuota 3" and "Pago resumen visa" share a word and
// still get different ones.
TEST(SugerirCategoria, PalabrasClaveEnOrdenDeLista) {
  json::object datos{{"categorias", modelo::semillaCategorias()}};
  const std::vector<std::pair<std::string, std::string>> casos = {
      {"Visa cuota 3", "Educación"},      {"Pago resumen visa", "Tarjetas y cuotas"},
      {"Carga nafta ypf", "Transporte"},  {"  Pago a mediados ", "Comida"},
      {"Gastos varios", "Casa y servicios"}, {"Regalo", "Otros"},
      {"", "Otros"},                       {"FARMACIA del centro", "Salud y seguros"}};
  for (const auto& [texto, esperado] : casos) {
    const json::object* c = sugerirCategoria(datos, texto);
    ASSERT_TRUE(c) << texto;
    EXPECT_EQ(modelo::texto(*c, "name"), esperado) << texto;
  }
  // A rule text with commas is one keyword; no "otros" id falls to a name
  // containing it, then to the first category; no categories, no suggestion.
  json::object sinOtros{{"categorias", json::array{
      json::object{{"id", "a"}, {"name", "Hogar"}, {"reglas", json::array{"luz, gas"}}},
      json::object{{"id", "b"}, {"name", "Varios y OTROS"}}}}};
  // The fallback is found although its name has "OTROS" in capitals, so that search ignores case.
  EXPECT_EQ(modelo::texto(*sugerirCategoria(sinOtros, "luz"), "name"), "Varios y OTROS");
  EXPECT_EQ(modelo::texto(*sugerirCategoria(sinOtros, "pago luz, gas"), "name"), "Hogar");
  sinOtros["categorias"].as_array().pop_back();
  EXPECT_EQ(modelo::texto(*sugerirCategoria(sinOtros, "nada"), "name"), "Hogar");
  EXPECT_EQ(sugerirCategoria(json::object{}, "nada"), nullptr);
}

}  // namespace
