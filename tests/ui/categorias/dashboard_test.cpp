// "En qué se me va": periods, groups, the header cards, budgets, the
// drill-down, the donut and the mended faults, from the page's call.
#include <gtest/gtest.h>

#include "app/model/documento.h"
#include "app/ui/api.h"
#include "app/ui/categorias/vm_categorias.h"
#include "app/ui/registro.h"
#include "engines/mes_entorno.h"

namespace cofrelia::pruebas {
namespace {

// These are the members of a JSON object without its outer braces, so con() can append the
// movements and any extra members after them. Comida has two subcategories and the other three
// have none, which the breakdown test needs. The Visa card closes on day 20, which matters to the
// March purchases in the notice test.
const char* const CATS = R"("categorias":[
  {"id":"sin-asignar","icon":"⚖️","name":"Sin asignar","especial":true,"subcategorias":[]},
  {"id":"comida","icon":"🛒","name":"Comida","subcategorias":["Súper","Verdulería"]},
  {"id":"casa","icon":"🏠","name":"Casa","subcategorias":[]},
  {"id":"ocio","icon":"🎬","name":"Ocio","subcategorias":[]}],
 "cuentas":[{"id":"efectivo","type":"cuenta","name":"Efectivo","icon":"💵"},
  {"id":"t-visa","type":"tarjeta","name":"Visa","cierre":20,"venc":5}])";

// Builds one expense as JSON text, with the id doubling as the concept. The strings are pasted in
// unescaped, so they must not hold quotes, and fecha must be YYYY-MM-DD because its first 7
// characters become the month. The extra text starts with a comma and goes last. It may repeat a
// key such as cuotas or cuenta, and the tests count on the later value winning.
std::string gasto(const std::string& id, double monto, const std::string& fecha, const std::string& cat,
                  const std::string& extra = "") {
  return R"({"id":")" + id + R"(","tipo":"Gasto","concepto":")" + id + R"(","monto":)" + std::to_string(monto) +
         R"(,"fecha":")" + fecha + R"(","mes":")" + fecha.substr(0, 7) + R"(","categoria":")" + cat +
         R"(","cuenta":"Efectivo","estado":"Pagado","cuotas":1)" + extra + "}";
}

// Fixture for the category view. The operations are registered in con() and not in SetUp, so a
// test must call con() before vm() or api.llamar().
class Tablero : public EntornoMotores {
 protected:
  ui::Api api;
  // Joins the movements with commas, loads the document with mes as the active month, then
  // registers the operations. The extra text follows the closed movements array, so it must start
  // with a comma. A test may call it again to load other data, which also registers on the same
  // api once more.
  void con(const std::vector<std::string>& movimientos, const std::string& extra = "", const std::string& mes = "2026-04") {
    std::string m;
    for (const auto& x : movimientos) m += (m.empty() ? "" : ",") + x;
    cargar(std::string(CATS) + R"(,"movimientos":[)" + m + "]" + extra, mes);
    ui::registrarTodo(api, app);
  }
  json::object vm(json::object args = {}) {
    auto r = api.llamar("vistaCategorias", args);
    EXPECT_TRUE(r.ok) << r.error;
    // Searching the whole serialized answer catches a failed division in any formatted text,
    // whichever field it lands in. In return, no name in the test data may contain the letters
    // "nan" or "inf" in lower case.
    const std::string texto = json::serialize(r.valor);
    EXPECT_EQ(texto.find("nan"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("inf"), std::string::npos) << texto;
    return r.valor.as_object();
  }
  // Returns a reference into v. Passing a temporary vm() works only within the same full
  // expression, so a test that keeps the row must keep v in a variable too. A missing row throws,
  // which fails the test with the row's name.
  static const json::object& fila(const json::object& v, std::string_view nombre) {
    for (const auto& f : v.at("filas").as_array())
      if (f.as_object().at("nombre").as_string() == nombre) return f.as_object();
    throw std::runtime_error("sin fila " + std::string(nombre));
  }
  // A card that is not shown gives "(oculta)" instead of throwing, so the failed comparison itself
  // tells that the card was absent.
  static std::string tarjeta(const json::object& v, std::string_view id, std::string_view campo) {
    for (const auto& t : v.at("tarjetas").as_array())
      if (t.as_object().at("id").as_string() == id) return std::string(t.as_object().at(campo).as_string());
    return "(oculta)";
  }
};

TEST(FmtDelta, Casos) {
  struct Caso {
    double a, b;
    const char *texto, *dir;
  };
  // The first number is the current amount and the second the previous one. A previous amount of
  // zero or less gives no percentage, just a dash. 98.6 against 100 is a change of 1.4% and still
  // reads as about equal, while 2% already gets an arrow.
  const Caso casos[] = {{100, 0, "—", "neutral"},        {100, -5, "—", "neutral"},
                        {101, 100, "≈ vs anterior", "neutral"}, {98.6, 100, "≈ vs anterior", "neutral"},
                        {102, 100, "↑ 2%", "sube"},       {50, 100, "↓ 50%", "baja"},
                        {0, 100, "↓ 100%", "baja"},       {250, 100, "↑ 150%", "sube"}};
  for (const auto& c : casos) {
    auto d = ui::fmtDelta(c.a, c.b);
    EXPECT_EQ(d.texto, c.texto) << c.a << " vs " << c.b;
    EXPECT_EQ(d.direccion, c.dir) << c.a << " vs " << c.b;
  }
}

// 120000 in 3 instalments from March is 40000 each in March, April and May. April shows one of
// them, and the year shows all three because they all fall in 2026.
TEST_F(Tablero, UnaCompraEnCuotasCuentaSuCuotaDelMesOTodasLasDelAnio) {
  con({gasto("tv", 120000, "2026-03-10", "Casa", R"(,"cuotas":3)")});
  struct Caso {
    const char* modo;
    const char* monto;
  };
  for (const auto& c : {Caso{"mes", "$40.000"}, Caso{"anio", "$120.000"}})
    EXPECT_EQ(fila(vm({{"modo", c.modo}}), "Casa").at("monto").as_string(), c.monto) << c.modo;
  EXPECT_EQ(vm({{"modo", "anio"}}).at("subtitulo").as_string(), "En qué se te va · Año 2026");
  EXPECT_EQ(vm().at("subtitulo").as_string(), "En qué se te va · Abril 2026");
}

TEST_F(Tablero, TarjetasDeCabeceraYLaQueMasBajoEnEuros) {
  // March adds up to 1400 and April to 1150, so the total falls by 250 / 1400, or 18%. Casa goes
  // from 100 to 400, Comida from 1000 to 750 and Ocio from 300 to nothing.
  con({gasto("a", 1000, "2026-03-05", "Comida"), gasto("b", 750, "2026-04-05", "Comida"),
       gasto("c", 100, "2026-03-06", "Casa"), gasto("d", 400, "2026-04-06", "Casa"),
       gasto("e", 300, "2026-03-07", "Ocio")},
      R"(,"monedas":[{"id":"eur","codigo":"EUR","nombre":"Euro","base":true}])");
  auto v = vm();
  EXPECT_EQ(tarjeta(v, "total", "titulo"), "Total gastado · Abril 2026");
  EXPECT_EQ(tarjeta(v, "total", "valor"), "€ 1.150");
  EXPECT_EQ(tarjeta(v, "total", "meta"), "↓ 18% vs mes anterior");
  EXPECT_EQ(tarjeta(v, "subio", "valor"), "Casa");
  EXPECT_EQ(tarjeta(v, "subio", "meta"), "+€ 300");
  // Ocio fell to 0 this month: the largest decrease.
  EXPECT_EQ(tarjeta(v, "bajo", "valor"), "Ocio");
  EXPECT_EQ(tarjeta(v, "bajo", "meta"), "−€ 300");
  // Removes Ocio's March expense, which was given last. The largest fall is then Comida's 250. The
  // edit goes straight into the document, so tocar() follows it before the view is asked for
  // again.
  modelo::listaMut(app.datos(), "movimientos").pop_back();
  app.tocar();
  v = vm();
  EXPECT_EQ(tarjeta(v, "bajo", "valor"), "Comida");
  EXPECT_EQ(tarjeta(v, "bajo", "meta"), "−€ 250");
  // Badges compare each row with its own previous amount: 750 against 1000 is 25% less, and 400
  // against 100 is 300% more.
  EXPECT_EQ(fila(v, "Comida").at("badge").as_object().at("texto").as_string(), "↓ 25%");
  EXPECT_EQ(fila(v, "Casa").at("badge").as_object().at("texto").as_string(), "↑ 300%");
}

TEST_F(Tablero, TotalParejoYGruposNuevos) {
  // April's 1060 against March's 1000 is 6% more in total, while Comida alone moves 1% and reads
  // as about equal. Ocio has no March amount, so it gets the dash.
  con({gasto("a", 1000, "2026-03-05", "Comida"), gasto("b", 1010, "2026-04-05", "Comida"),
       gasto("c", 50, "2026-04-06", "Ocio")});
  auto v = vm();
  EXPECT_EQ(tarjeta(v, "total", "meta"), "↑ 6% vs mes anterior");
  EXPECT_EQ(fila(v, "Comida").at("badge").as_object().at("texto").as_string(), "≈ vs anterior");
  EXPECT_EQ(fila(v, "Ocio").at("badge").as_object().at("texto").as_string(), "—");
  modelo::listaMut(app.datos(), "movimientos").pop_back();
  app.tocar();
  // Without Ocio the total is 1010 against 1000, inside the band that reads as equal.
  EXPECT_EQ(tarjeta(vm(), "total", "meta"), "≈ vs mes anterior");
  // There are no 2025 expenses to compare the year with.
  EXPECT_EQ(tarjeta(vm({{"modo", "anio"}}), "total", "meta"), "— vs año anterior");
  // The rise card goes by amount, so Comida's 10 more is enough to name it even though its
  // percentage reads as equal. No row fell, so the other card says there are no changes.
  EXPECT_EQ(tarjeta(vm(), "subio", "valor"), "Comida");
  EXPECT_EQ(tarjeta(vm(), "bajo", "meta"), "Sin cambios");
}

TEST_F(Tablero, DesgloseDeComidaOrdenadoPorMonto) {
  // The shares are of the category's 900: 500 is 56%, 300 is 33% and 100 is 11%. Kiosco is not
  // among Comida's declared subcategories and still gets a line, and the declared Verdulería is
  // listed with 0.
  con({gasto("a", 500, "2026-04-05", "Comida", R"(,"subcategoria":"Súper")"), gasto("b", 300, "2026-04-06", "Comida"),
       gasto("c", 100, "2026-04-07", "Comida", R"(,"subcategoria":"Kiosco")")});
  auto v = vm({{"expandidas", json::array{"comida"}}});
  const auto& f = fila(v, "Comida");
  ASSERT_TRUE(f.at("abierta").as_bool());
  std::vector<std::string> lineas;
  for (const auto& l : f.at("detalle").as_object().at("lineas").as_array())
    lineas.push_back(std::string(l.as_object().at("nombre").as_string()) + " " +
                     std::string(l.as_object().at("monto").as_string()) + " " +
                     std::string(l.as_object().at("pct").as_string()));
  EXPECT_EQ(lineas, (std::vector<std::string>{"Súper $500 56%", "Sin subcategoría $300 33%", "Kiosco $100 11%",
                                               "Verdulería $0 0%"}));
  // The detail is filled in only for rows whose id was sent in expandidas.
  EXPECT_TRUE(fila(vm(), "Comida").at("detalle").is_null());
  // Without subcategories nor anything above 0 without one: how to add them.
  con({gasto("d", 0, "2026-04-05", "Casa")});
  EXPECT_EQ(fila(vm({{"expandidas", json::array{"casa"}}}), "Casa").at("detalle").as_object().at("vacio").as_string(),
            "Esta categoría no tiene subcategorías. Editala para agregarlas.");
}

TEST_F(Tablero, RangoDel15DeMarzoAl10DeAbril) {
  // The amounts are powers of ten, so the sum tells which days were counted. 110 means 15 March
  // and 10 April are both included and their neighbours are not.
  con({gasto("a", 1, "2026-03-14", "Comida"), gasto("b", 10, "2026-03-15", "Comida"),
       gasto("c", 100, "2026-04-10", "Comida"), gasto("d", 1000, "2026-04-11", "Comida")});
  struct Caso {
    const char *nombre, *desde, *hasta, *monto, *periodo;
  };
  // 30 February does not exist, so that range has no end and adds the 1000 of 11 April: 10 + 100 +
  // 1000. With neither limit valid, the active month April gives 100 + 1000.
  const Caso casos[] = {
      {"en orden", "2026-03-15", "2026-04-10", "$110", "15 de marzo a 10 de abril"},
      {"al revés se lee en orden", "2026-04-10", "2026-03-15", "$110", "15 de marzo a 10 de abril"},
      {"una fecha inválida es vacía", "2026-03-15", "2026-02-30", "$1.110", "15 de marzo a …"},
      {"sin límites, el mes activo", "", "basura", "$1.100", "Personalizado"},
  };
  for (const auto& c : casos) {
    auto v = vm({{"modo", "rango"}, {"desde", c.desde}, {"hasta", c.hasta}});
    EXPECT_EQ(fila(v, "Comida").at("monto").as_string(), c.monto) << c.nombre;
    EXPECT_EQ(v.at("periodo").as_string(), c.periodo) << c.nombre;
    // No previous period: the comparison cards are not shown, the badge is the share.
    EXPECT_EQ(v.at("tarjetas").as_array().size(), 1u) << c.nombre;
    EXPECT_EQ(fila(v, "Comida").at("badge").as_object().at("texto").as_string(), "100%") << c.nombre;
  }
  // With no previous period to compare with, the total card's meta line counts the movements in
  // range, here those of 15 March and 10 April.
  EXPECT_EQ(tarjeta(vm({{"modo", "rango"}, {"desde", "2026-03-15"}, {"hasta", "2026-04-10"}}), "total", "meta"),
            "2 movimientos");
}

TEST_F(Tablero, RangoDeMasDe240MesesGuardaLosUltimos) {
  con({gasto("a", 5, "2000-01-10", "Comida"), gasto("b", 7, "2026-04-01", "Comida")});
  // 240 months ending in April 2026 start in May 2006. The start of the range is what moves, so
  // the expense from 2000 drops out and only the 7 remains.
  auto v = vm({{"modo", "rango"}, {"desde", "1990-01-01"}, {"hasta", "2026-04-30"}});
  EXPECT_EQ(v.at("rango").as_object().at("desde").as_string(), "2006-05-01");
  EXPECT_EQ(v.at("periodo").as_string(), "1 de mayo a 30 de abril");
  EXPECT_EQ(fila(v, "Comida").at("monto").as_string(), "$7");
}

TEST_F(Tablero, RangoInicial) {
  // Today is 10 April 2026.
  con({}, "", "2026-04");
  // The active month contains today, so the proposed range runs from its first day to today.
  auto r = api.llamar("rangoInicialCategorias", {}).valor.as_object();
  EXPECT_EQ(r.at("desde").as_string(), "2026-04-01");
  EXPECT_EQ(r.at("hasta").as_string(), "2026-04-10");
  // June starts after today, so ending today would put the end before the start. The range closes
  // on the last day of June instead.
  app.fijarMesActivo("2026-06");
  r = api.llamar("rangoInicialCategorias", {}).valor.as_object();
  EXPECT_EQ(r.at("desde").as_string(), "2026-06-01");
  EXPECT_EQ(r.at("hasta").as_string(), "2026-06-30") << "el fin no queda antes del comienzo";
  // A valid start sent by the page is kept over the active month's first day, even when the end
  // sent with it is not a date.
  r = api.llamar("rangoInicialCategorias", {{"desde", "2026-01-02"}, {"hasta", "x"}}).valor.as_object();
  EXPECT_EQ(r.at("desde").as_string(), "2026-01-02");
}

TEST_F(Tablero, PresupuestosYSusColores) {
  // The April budgets are 1000 per category, so each percentage can be read off the amounts. May
  // and the previous year are there for the yearly sum: 2026 adds 1000 + 1000 and must leave out
  // the 99999 of 2025.
  const std::string pres = R"(,"presupuestos":{"2026-04":{"comida":{"monto":1000},"casa":{"monto":1000},
    "ocio":{"monto":1000}},"2026-05":{"comida":{"monto":1000}},"2025-04":{"comida":{"monto":99999}}})";
  con({gasto("a", 960, "2026-04-05", "Comida"), gasto("b", 700, "2026-04-06", "Casa"),
       gasto("c", 1500, "2026-04-07", "Ocio")},
      pres);
  struct Caso {
    const char *cat, *monto, *badge, *color;
    int barra;
  };
  // The badge shows the real percentage, 150% for Ocio, while the bar stops at 100. 96% and 150%
  // share a colour, and 70% already has the middle one.
  const Caso casos[] = {{"Comida", "$960 / $1.000", "96%", "#9F4E31", 96},
                        {"Casa", "$700 / $1.000", "70%", "#C99A3F", 70},
                        {"Ocio", "$1.500 / $1.000", "150%", "#9F4E31", 100}};
  auto v = vm();
  for (const auto& c : casos) {
    const auto& f = fila(v, c.cat);
    EXPECT_EQ(f.at("monto").as_string(), c.monto) << c.cat;
    EXPECT_EQ(f.at("badge").as_object().at("texto").as_string(), c.badge) << c.cat;
    EXPECT_EQ(f.at("badge").as_object().at("color").as_string(), c.color) << c.cat;
    EXPECT_EQ(f.at("barra").as_int64(), c.barra) << c.cat;
  }
  // The year adds the budgets of every month walked.
  EXPECT_EQ(fila(vm({{"modo", "anio"}}), "Comida").at("monto").as_string(), "$960 / $2.000");
  // 690 of 1000 is 69%, just under the 70% that Casa shows above, and it takes the third colour.
  modelo::listaMut(app.datos(), "movimientos")[0].as_object()["monto"] = 690;
  app.tocar();
  EXPECT_EQ(fila(vm(), "Comida").at("badge").as_object().at("color").as_string(), "#6E7C5B");
}

TEST_F(Tablero, DonaLeyendaYPeriodoVacio) {
  con({gasto("a", 300, "2026-04-05", "Comida"), gasto("b", 100, "2026-04-06", "Casa")});
  auto v = vm();
  // dona and s0 point into v, so they must not be used once v is assigned again below.
  const auto& dona = v.at("dona").as_object();
  EXPECT_EQ(dona.at("ancho").as_int64(), 200);
  ASSERT_EQ(dona.at("segmentos").as_array().size(), 2u);
  // Comida is 300 of 400. Its slice is drawn around the centre (100, 100) with outer radius 90 and
  // inner radius 58, so on the left side it ends at x = 10 and x = 42.
  const auto& s0 = dona.at("segmentos").as_array()[0].as_object();
  EXPECT_EQ(s0.at("hover").as_string(), "Comida: $300");
  EXPECT_EQ(s0.at("color").as_string(), "#5C77A8");
  // Three quarters clockwise from the top: ends at the left, large arc.
  EXPECT_EQ(s0.at("d").as_string(), "M 100 10 A 90 90 0 1 1 10 100 L 42 100 A 58 58 0 1 0 100 42 Z");
  EXPECT_EQ(v.at("leyenda").as_array()[1].as_object().at("pct").as_string(), "25%");
  // One row: a full ring of two arcs.
  con({gasto("a", 300, "2026-04-05", "Comida")});
  // The answer is kept in a variable because uno refers to an array inside it.
  const auto una = vm();
  const auto& uno = una.at("dona").as_object().at("segmentos").as_array();
  ASSERT_EQ(uno.size(), 1u);
  // An SVG arc that ends where it starts draws nothing, so a share of 100% cannot be a single arc
  // like the other slices.
  EXPECT_TRUE(uno[0].as_object().at("lleno").as_bool());
  // A zero sum: shares are 0% and the plain ring shows.
  con({gasto("a", 0, "2026-04-05", "Comida")});
  v = vm();
  EXPECT_EQ(v.at("leyenda").as_array()[0].as_object().at("pct").as_string(), "0%");
  EXPECT_FALSE(v.at("dona").as_object().at("anillo").is_null());
  EXPECT_EQ(fila(v, "Comida").at("barra").as_int64(), 0);
  // Nothing spent: only the empty state.
  v = vm({{"modo", "rango"}, {"desde", "2020-01-01"}, {"hasta", "2020-02-01"}});
  EXPECT_EQ(v.at("vacio").as_object().at("texto").as_string(),
            "Todavía no hay gastos cargados en este período. Cambiá el período o cargá un gasto.");
  EXPECT_TRUE(v.at("filas").as_array().empty());
  EXPECT_TRUE(v.at("dona").is_null());
}

TEST_F(Tablero, EjesYQueNoCuenta) {
  // Only the first two movements count, 300 + 100. The income, the card payment and the balance
  // adjustment carry 999 each, so any of them slipping in would show in the total. The second
  // expense has neither category nor account, which gives the rows for missing values.
  con({gasto("a", 300, "2026-04-05", "Comida", R"(,"titular":"Ana","activo":"Auto")"),
       gasto("b", 100, "2026-04-06", "", R"(,"cuenta":"")"),
       R"({"id":"i","tipo":"Ingreso","monto":999,"fecha":"2026-04-01","mes":"2026-04","categoria":"Comida"})",
       R"({"id":"p","tipo":"Pago de tarjeta","monto":999,"fecha":"2026-04-01","mes":"2026-04","categoria":"Comida"})",
       R"({"id":"aj","tipo":"Gasto","monto":999,"fecha":"2026-04-01","mes":"2026-04","categoria":"Sin asignar","ajusteSaldo":true})"},
      R"(,"activos":[{"id":"a1","name":"Auto","icon":"🚗"}])");
  struct Caso {
    const char* eje;
    std::vector<std::string> filas;
  };
  const Caso casos[] = {{"categoria", {"Comida", "Sin asignar"}},
                        {"bien", {"Auto", "(sin bien)"}},
                        {"miembro", {"Ana", "Yo"}},  // a load gives every movement a member
                        {"proyecto", {"(sin proyecto)"}},
                        {"cuenta", {"Efectivo", "(sin cuenta)"}}};
  for (const auto& c : casos) {
    auto v = vm({{"eje", c.eje}});
    std::vector<std::string> nombres;
    for (const auto& f : v.at("filas").as_array()) nombres.emplace_back(f.as_object().at("nombre").as_string());
    EXPECT_EQ(nombres, c.filas) << c.eje;
    // Changing the axis only regroups the same expenses, so the total stays at 400.
    EXPECT_EQ(tarjeta(v, "total", "valor"), "$400") << c.eje;
  }
  EXPECT_EQ(fila(vm({{"eje", "bien"}}), "Auto").at("tile").as_object().at("icon").as_string(), "🚗");
  EXPECT_EQ(fila(vm({{"eje", "bien"}}), "(sin bien)").at("tile").as_object().at("icon").as_string(), "🏢");
  EXPECT_FALSE(fila(vm({{"eje", "bien"}}), "Auto").at("expandible").as_bool());
  // expandidas must be an array. A bare string fails the call instead of being taken as one id.
  EXPECT_FALSE(api.llamar("vistaCategorias", {{"expandidas", "comida"}}).ok);
}

TEST_F(Tablero, AvisoDeConsumosDeMesesAnteriores) {
  const std::string visa = R"(,"cuenta":"Visa","estado":"Pendiente")";
  // The first four purchases are from late March, after the card's closing day 20. The fifth is
  // from April itself, so it is not a purchase from an earlier month and must stay out of the
  // notice.
  con({gasto("a", 5000, "2026-03-25", "Comida", visa), gasto("b", 2000, "2026-03-26", "Casa", visa),
       gasto("c", 100, "2026-03-27", "", visa), gasto("d", 700, "2026-03-28", "Ocio", visa),
       gasto("e", 9999, "2026-04-02", "Comida", visa)});
  auto v = vm();
  ASSERT_FALSE(v.at("aviso").is_null());
  EXPECT_NE(json::serialize(v.at("aviso")).find(
                "de consumos de meses anteriores (Comida $5.000 · Casa $2.000 · Ocio $700): cuentan en el mes"),
            std::string::npos);
  // The sum is 5000 + 2000 + 100 + 700. It includes the 100 without category, although the text
  // names just the three largest groups.
  EXPECT_NE(json::serialize(v.at("aviso")).find("$7.800"), std::string::npos);
  EXPECT_EQ(v.at("aviso").as_object().at("boton").as_string(), "Ver el año completo");
  // The year view already takes in the March purchases, so it carries no notice.
  EXPECT_TRUE(vm({{"modo", "anio"}}).at("aviso").is_null());
}

}  // namespace
}  // namespace cofrelia::pruebas
