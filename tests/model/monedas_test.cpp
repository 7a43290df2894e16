/*
 * Checks the currency catalogue: lookups with their fallbacks, balances converted to the base
 * currency, and the create, edit, delete and change-of-base operations. The lookup tests work on
 * plain JSON objects, while the operations run on an application whose host keeps each saved
 * document in memory. An operation is judged by three traces: the live document, the notices and
 * questions recorded by the scripted dialogs, and the documents that reached the host. Answers to
 * questions are scripted before the call that asks them. A refused operation must leave the
 * document unchanged and save nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/model/aplicacion.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "comun/dialogos_guion.h"
#include "comun/plataforma_guion.h"

namespace cofrelia::modelo {
namespace {

using pruebas::DialogosGuion;

// A host that keeps what was saved instead of writing it, and can fail the save.
class HostFalso : public host::Comandos {
 public:
  explicit HostFalso(host::Plataforma& p) : host::Comandos(p) {}
  // Only the save command is recorded; the others succeed with a null value. The failure check
  // comes before the recording, so a failed save leaves no entry. The content is parsed back from
  // the text handed over, so assertions on it see what was sent at that moment and not the live
  // document.
  Resultado ejecutar(std::string_view nombre, const json::object& args) override {
    if (nombre != "guardar_datos") return Resultado::exito(nullptr);
    if (fallar) return Resultado::fallo("No se pudo guardar: disco lleno");
    guardados.push_back(json::parse(args.at("contenido").as_string()).as_object());
    return Resultado::exito(nullptr);
  }
  bool fallar = false;
  // One entry for each save that succeeded, in order, so the size also tells how many saves an
  // operation made.
  std::vector<json::object> guardados;
};

// The code doubles as the name, so a test that expects a currency's old name after an edit looks
// for its code. A rate says how many units of the base one unit of this currency is worth, and 0
// means that no rate is loaded.
json::object moneda(const char* id, const char* codigo, bool base, double cot) {
  return json::object{{"id", id}, {"codigo", codigo}, {"nombre", codigo}, {"base", base}, {"cotizacionVsBase", cot}};
}

// Order matters, since tests reach the entries by position: ARS is 0, USD is 1 and EUR is 2. EUR
// has rate 0 on purpose, to exercise the paths for a currency without a rate.
json::object catalogoArsUsd() {
  return json::object{{"monedas", json::array{moneda("ars", "ARS", true, 1), moneda("usd", "USD", false, 1200),
                                               moneda("eur", "EUR", false, 0)}}};
}

// The members are built in the order they are declared, whatever the order of the initializer
// list. The folder must come before the platform that takes its path, and the host, dialogs and
// clock before the application that is built on them.
class MonedasApp : public ::testing::Test {
 protected:
  MonedasApp() : plataforma(dir.ruta()), host(plataforma), reloj(2026, 5, 21), app(host, dialogos, reloj) {}

  // This refers into the live document, so a reference to one of its elements must not be used
  // after an operation that adds or removes currencies.
  const json::array& monedas() { return app.datos()["monedas"].as_array(); }
  const json::object& movimiento(std::size_t i) { return app.datos()["movimientos"].as_array()[i].as_object(); }

  pruebas::DirTemporal dir;
  pruebas::PlataformaGuion plataforma;
  HostFalso host;
  DialogosGuion dialogos;
  RelojFijo reloj;
  Aplicacion app;
};

// With no catalogue the lookups still give usable defaults. The empty code stands for the base, so
// its rate is 1, while a named currency that is not in the catalogue has rate 0.
TEST(Monedas, CatalogoVacio) {
  json::object vacio;
  EXPECT_EQ(codigoBase(vacio), "");
  EXPECT_EQ(simBase(vacio), "$");
  EXPECT_EQ(monedaExtranjera(vacio), "USD");
  EXPECT_EQ(monedaBase(vacio).at("nombre").as_string(), "(elegí tu moneda)");
  EXPECT_EQ(simboloMoneda(vacio, ""), "$");
  EXPECT_EQ(cotizacionDe(vacio, ""), 1);
  EXPECT_EQ(cotizacionDe(vacio, "USD"), 0);
  EXPECT_TRUE(optMonedas(vacio).empty());
}

// A rate of 0 covers two cases that callers can't tell apart here: EUR is listed without a rate
// and BRL is not listed at all. Symbols don't depend on the catalogue, and an unknown code such as
// XAU serves as its own symbol, followed by a space.
TEST(Monedas, BaseTasasYSimbolos) {
  auto d = catalogoArsUsd();
  EXPECT_EQ(codigoBase(d), "ARS");
  EXPECT_EQ(monedaExtranjera(d), "USD");
  EXPECT_EQ(cotizacionDe(d, "ARS"), 1);
  EXPECT_EQ(cotizacionDe(d, ""), 1);
  EXPECT_EQ(cotizacionDe(d, "USD"), 1200);
  EXPECT_EQ(cotizacionDe(d, "EUR"), 0);
  EXPECT_EQ(cotizacionDe(d, "BRL"), 0);
  EXPECT_EQ(simBase(d), "$");
  struct Caso {
    const char* codigo;
    const char* simbolo;
  } simbolos[] = {{"", "$"},     {"ARS", "$"},  {"CLP", "$"},  {"USD", "u$d "}, {"EUR", "€ "},
                  {"BRL", "R$ "}, {"PEN", "S/ "}, {"VES", "Bs "}, {"PYG", "₲ "},  {"NIO", "C$ "},
                  {"CRC", "₡ "}, {"XAU", "XAU "}};
  for (const auto& s : simbolos) EXPECT_EQ(simboloMoneda(d, s.codigo), s.simbolo) << s.codigo;

  // Without a base flag the first currency is the base.
  json::object sinMarca{{"monedas", json::array{moneda("u", "USD", false, 0), moneda("a", "ARS", false, 0)}}};
  EXPECT_EQ(codigoBase(sinMarca), "USD");
  EXPECT_EQ(simBase(sinMarca), "u$d ");
  // USD is the base here, so the foreign currency is the other entry, ARS. The USD given for an
  // empty catalogue is a fallback and not a fixed answer.
  EXPECT_EQ(monedaExtranjera(sinMarca), "ARS");
}

// The order ignores case and treats ñ as a letter after n. Sorting by bytes would put "Ñu" after
// "usd", and reading ñ as a plain n would put it before "nz".
TEST(Monedas, OptMonedasEnOrdenEspanol) {
  json::object d{{"monedas", json::array{moneda("1", "usd", false, 0), moneda("2", "ARS", true, 1),
                                         moneda("3", "Ñu", false, 0), moneda("4", "EUR", false, 0),
                                         moneda("5", "nz", false, 0)}}};
  EXPECT_EQ(optMonedas(d), (std::vector<std::string>{"ARS", "EUR", "nz", "Ñu", "usd"}));
}

// The empty code, the base and a listed currency add nothing, so the size stays at 3. For a new
// code the last argument becomes the end of the id: BRL with 1760000000123 gives
// "brl-1760000000123".
TEST(Monedas, AsegurarMonedaAgregaSoloLoQueFalta) {
  auto d = catalogoArsUsd();
  asegurarMoneda(d, "", 5);
  asegurarMoneda(d, "ARS", 5);
  asegurarMoneda(d, "USD", 5);
  EXPECT_EQ(d["monedas"].as_array().size(), 3u);
  asegurarMoneda(d, "BRL", 1760000000123);
  asegurarMoneda(d, "GBP", 7);
  // Taken after both additions, because growing the array can move its elements and leave an
  // earlier reference to one of them dangling.
  const auto& m = d["monedas"].as_array();
  ASSERT_EQ(m.size(), 5u);
  EXPECT_EQ(m[3].at("id").as_string(), "brl-1760000000123");
  EXPECT_EQ(m[3].at("nombre").as_string(), "Real brasileño");
  EXPECT_EQ(m[3].at("base").as_bool(), false);
  EXPECT_EQ(m[3].at("cotizacionVsBase").to_number<double>(), 0);
  // A code without a known name is named after itself, unlike BRL above.
  EXPECT_EQ(m[4].at("nombre").as_string(), "GBP");
}

// The accounts cover one case each: base currency by omission, a rated currency, an unrated one,
// savings, a card, an overdraft and an account with no declared balance. The clock stands at 21
// May 2026, which decides which movements count for the last one.
TEST(Monedas, SaldosEnBase) {
  RelojFijo reloj(2026, 5, 21);
  auto d = catalogoArsUsd();
  d["cuentas"] = json::array{
      json::object{{"type", "cuenta"}, {"name", "Banco"}, {"saldoDeclarado", 100000}},
      json::object{{"type", "cuenta"}, {"name", "Dólares"}, {"moneda", "USD"}, {"saldoDeclarado", 50.5}},
      json::object{{"type", "cuenta"}, {"name", "Euros"}, {"moneda", "EUR"}, {"saldoDeclarado", 10}},
      json::object{{"type", "cuenta"}, {"name", "Ahorro"}, {"esAhorro", true}, {"saldoDeclarado", 999}},
      json::object{{"type", "tarjeta"}, {"name", "Visa"}, {"saldoDeclarado", 777}},
      json::object{{"type", "cuenta"}, {"name", "Descubierto"}, {"moneda", "ARS"}, {"saldoDeclarado", -20000}},
      json::object{{"type", "cuenta"}, {"name", "Vieja"}, {"balance", "$1.000"}},
  };
  // An account that never declared a balance has its computed one as of
  // today, but the declared total leaves it out and counts it apart.
  d["movimientos"] = json::array{
      json::object{{"cuenta", "Vieja"}, {"tipo", "Gasto"}, {"monto", 300}, {"fecha", "2026-05-01"}},
      json::object{{"cuenta", "Vieja"}, {"tipo", "Gasto"}, {"monto", 100}, {"fecha", "2026-06-01"}},
  };
  const auto& c = d["cuentas"].as_array();
  EXPECT_EQ(saldoCuentaEnBase(d, c[0].as_object(), reloj), 100000);
  // 50.5 dollars at 1200 make 60600 in the base.
  EXPECT_EQ(saldoCuentaEnBase(d, c[1].as_object(), reloj), 60600);
  // Without a rate the result is empty and not 0, so the caller can tell an unknown amount from an
  // empty account.
  EXPECT_FALSE(saldoCuentaEnBase(d, c[2].as_object(), reloj).has_value());
  // The old text "$1.000" reads as 1000. The expense of 300 from 1 May is taken off, and the one
  // of 100 from 1 June lies after the clock's date, which leaves 700.
  EXPECT_EQ(saldoCuentaEnBase(d, c[6].as_object(), reloj), 700);
  auto op = saldoOperativoEnBase(d, reloj);
  // The total is 140600. Savings (999) and the card (777) stay out without being counted, while
  // the euro account and the undeclared one are left out and reported in their own counters.
  EXPECT_EQ(op.total, 100000 + 60600 - 20000);
  EXPECT_EQ(op.sinCotizacion, 1);
  EXPECT_EQ(op.sinDeclarar, 1);
}

// The form shows the rate with a decimal comma and no thousands separator, and keeps small rates
// such as 0,000833 in full. A rate of 0 and a missing one both give an empty field.
TEST(Monedas, HidratarForm) {
  auto f = hidratarFormMoneda(moneda("x", "USD", false, 1200.125));
  EXPECT_EQ(f.codigo, "USD");
  EXPECT_EQ(f.cotizacion, "1200,125");
  EXPECT_EQ(hidratarFormMoneda(moneda("x", "ARS", false, 0.000833)).cotizacion, "0,000833");
  EXPECT_EQ(hidratarFormMoneda(moneda("x", "EUR", false, 0)).cotizacion, "");
  EXPECT_EQ(hidratarFormMoneda(json::object{{"codigo", "EUR"}}).cotizacion, "");
}

// The three form fields are code, name and rate, in that order. A code of blanks counts as empty
// and "usd" collides with USD, so duplicates are found regardless of case. Both refusals come
// before any save.
TEST_F(MonedasApp, CrearMonedaValidaYGuarda) {
  app.reemplazarDatos(catalogoArsUsd());
  EXPECT_FALSE(crearMoneda(app, {"  ", "Euro", ""}));
  EXPECT_FALSE(crearMoneda(app, {"usd", "", ""}));
  EXPECT_EQ(dialogos.avisos, (std::vector<std::string>{"⚠ Poné un código (ej: EUR)", "⚠ Esa moneda ya existe"}));
  EXPECT_TRUE(host.guardados.empty());

  // The code is trimmed, put in capitals and cut to four characters, so " reales " becomes "REAL".
  // The empty name takes the final code and not the typed text, and "1.234,5" reads as 1234.5,
  // with the dot for thousands.
  ASSERT_TRUE(crearMoneda(app, {" reales ", "", "1.234,5"}));
  ASSERT_EQ(host.guardados.size(), 1u);
  const auto& m = monedas().back().as_object();
  EXPECT_EQ(m.at("codigo").as_string(), "REAL");
  EXPECT_EQ(m.at("nombre").as_string(), "REAL");
  EXPECT_EQ(m.at("base").as_bool(), false);
  EXPECT_EQ(m.at("cotizacionVsBase").to_number<double>(), 1234.5);
  // Searching backwards from position 0 can match only at the start, so this checks the prefix.
  EXPECT_EQ(std::string(m.at("id").as_string()).rfind("mon-", 0), 0u);
  EXPECT_EQ(m.at("id").as_string().size(), 4 + 8 + 1 + 4);  // "mon-" ms36 "-" r4

  ASSERT_TRUE(crearMoneda(app, {"gbp", "Libra", ""}));
  EXPECT_EQ(monedas().back().at("cotizacionVsBase").to_number<double>(), 0);
  EXPECT_EQ(monedas().back().at("nombre").as_string(), "Libra");
}

// Renaming a currency must carry its references along, or movements and accounts would point to a
// code that no longer exists. The data holds a reference to the renamed code, one to another code
// and a record with none, in order to show that only the first kind changes.
TEST_F(MonedasApp, EditarMonedaReescribeCodigos) {
  auto d = catalogoArsUsd();
  d["movimientos"] = json::array{
      json::object{{"id", "m1"}, {"monto", 1000}, {"monedaOrig", "EUR"}, {"montoOrig", 1}},
      json::object{{"id", "m2"}, {"monto", 1000}, {"monedaOrig", "USD"}},
      json::object{{"id", "m3"}, {"monto", 1000}},
  };
  d["cuentas"] = json::array{
      json::object{{"type", "cuenta"}, {"name", "Euros"}, {"moneda", "EUR"},
                   {"resumenes", json::array{json::object{{"monedaExt", "EUR"}, {"totalExt", 5}}}}},
      json::object{{"type", "cuenta"}, {"name", "Pesos"}},
  };
  app.reemplazarDatos(d);
  // "euros" is cut to "EURO", the empty name keeps the old "EUR", and "1.300" is thirteen hundred
  // because the dot separates thousands.
  ASSERT_TRUE(editarMoneda(app, "eur", {"euros", "", "1.300"}));
  EXPECT_EQ(monedas()[2].at("codigo").as_string(), "EURO");
  EXPECT_EQ(monedas()[2].at("nombre").as_string(), "EUR");
  EXPECT_EQ(monedas()[2].at("cotizacionVsBase").to_number<double>(), 1300);
  EXPECT_EQ(movimiento(0).at("monedaOrig").as_string(), "EURO");
  EXPECT_EQ(movimiento(1).at("monedaOrig").as_string(), "USD");
  EXPECT_FALSE(movimiento(2).contains("monedaOrig"));
  const auto& cuentas = app.datos()["cuentas"].as_array();
  EXPECT_EQ(cuentas[0].at("moneda").as_string(), "EURO");
  // The rename reaches the account's own currency but not the code inside its statements, which
  // stays as it was.
  EXPECT_EQ(cuentas[0].at("resumenes").as_array()[0].at("monedaExt").as_string(), "EUR");
  EXPECT_FALSE(cuentas[1].as_object().contains("moneda"));
  // The catalogue entry and its references go to the host in a single save, so no saved document
  // holds half of the rename.
  ASSERT_EQ(host.guardados.size(), 1u);

  // Empty code and rate keep the old ones; a typed name replaces.
  ASSERT_TRUE(editarMoneda(app, "eur", {"", "Euro europeo", " "}));
  EXPECT_EQ(monedas()[2].at("codigo").as_string(), "EURO");
  EXPECT_EQ(monedas()[2].at("nombre").as_string(), "Euro europeo");
  EXPECT_EQ(monedas()[2].at("cotizacionVsBase").to_number<double>(), 1300);
}

// Each refusal has its own notice: a code taken by another currency, the base, and an id that
// isn't in the catalogue.
TEST_F(MonedasApp, EditarMonedaRechazaLoQueRomperiaElCatalogo) {
  auto d = catalogoArsUsd();
  d["movimientos"] = json::array{json::object{{"id", "m1"}, {"monedaOrig", "EUR"}}};
  app.reemplazarDatos(d);
  EXPECT_FALSE(editarMoneda(app, "eur", {"USD", "", ""}));  // would merge EUR movements into USD
  EXPECT_FALSE(editarMoneda(app, "ars", {"PES", "", ""}));  // the base is never edited
  EXPECT_FALSE(editarMoneda(app, "nada", {"X", "", ""}));
  EXPECT_EQ(dialogos.avisos,
            (std::vector<std::string>{"⚠ Esa moneda ya existe",
                                      "Para cambiar la base, usá \"⭐ Hacer base\" en otra moneda.",
                                      "⚠ Esa moneda ya no existe"}));
  // Comparing the whole document also catches a partial change, such as a movement rewritten
  // before the refusal.
  EXPECT_EQ(app.datos(), d);
  EXPECT_TRUE(host.guardados.empty());
}

TEST_F(MonedasApp, BorrarMonedaPreguntaLosTextosExactos) {
  auto d = catalogoArsUsd();
  d["movimientos"] = json::array{json::object{{"monedaOrig", "USD"}}, json::object{{"monedaOrig", "USD"}},
                                 json::object{{"monedaOrig", "EUR"}}};
  app.reemplazarDatos(d);

  // The base is refused through a box with only an OK button. It gives nothing to confirm, so no
  // answer is scripted for it.
  EXPECT_FALSE(borrarMoneda(app, "ars"));
  ASSERT_EQ(dialogos.preguntas.size(), 1u);
  EXPECT_EQ(dialogos.preguntas[0].texto, "La moneda base no se puede eliminar.");
  EXPECT_TRUE(dialogos.preguntas[0].soloOk);

  // Answering no leaves the three currencies in place. The question still counts the two USD
  // movements, because the user has to know about them before deciding.
  dialogos.responder(false);
  EXPECT_FALSE(borrarMoneda(app, "usd"));
  ASSERT_EQ(dialogos.preguntas.size(), 2u);
  EXPECT_EQ(dialogos.preguntas[1].texto,
            "¿Eliminar la moneda \"USD\"? Hay 2 movimientos cargados en ella. Esos montos ya están en ARS y no "
            "cambian; solo se pierde la referencia a la moneda original.");
  EXPECT_TRUE(dialogos.preguntas[1].peligro);
  EXPECT_EQ(monedas().size(), 3u);

  dialogos.responder(true);
  // With one movement the wording turns singular. Its index in the recorded questions is 2, since
  // the base notice and the cancelled question came first.
  EXPECT_TRUE(borrarMoneda(app, "eur"));
  EXPECT_EQ(dialogos.preguntas[2].texto,
            "¿Eliminar la moneda \"EUR\"? Hay 1 movimiento cargado en ella. Esos montos ya están en ARS y no "
            "cambian; solo se pierde la referencia a la moneda original.");
  EXPECT_EQ(monedas().size(), 2u);
  EXPECT_EQ(movimiento(2).at("monedaOrig").as_string(), "EUR");  // the reference text stays
  EXPECT_EQ(dialogos.avisos.back(), "✓ Moneda \"EUR\" eliminada");
  // Only the confirmed deletion was saved; the refused and the cancelled ones left no entry.
  ASSERT_EQ(host.guardados.size(), 1u);

  // With no movement in the currency the question loses its explanation and only asks.
  app.datos()["movimientos"] = json::array();
  dialogos.responder(true);
  EXPECT_TRUE(borrarMoneda(app, "usd"));
  EXPECT_EQ(dialogos.preguntas[3].texto, "¿Eliminar la moneda \"USD\"?");
}

// The deletion returns true although the save fails, so the result doesn't prove that the change
// reached the disk. What depends on the save is the success notice, which must not appear.
TEST_F(MonedasApp, BorrarSinGuardarNoAnunciaExito) {
  app.reemplazarDatos(catalogoArsUsd());
  host.fallar = true;
  dialogos.responder(true);
  EXPECT_TRUE(borrarMoneda(app, "eur"));
  for (const auto& a : dialogos.avisos) EXPECT_EQ(a.find("eliminada"), std::string::npos) << a;
}

// Holds one sample of each kind of amount that a change of base must convert or leave alone. The
// base amounts are multiples of 1200, so dividing by the USD rate gives whole numbers and rounding
// can't hide a missed or doubled conversion. EUR gets a rate to be converted, and BRL is added
// without one.
json::object documentoParaCambioDeBase() {
  auto d = catalogoArsUsd();
  d["monedas"].as_array()[2].as_object()["cotizacionVsBase"] = 1300;
  d["monedas"].as_array().push_back(moneda("brl", "BRL", false, 0));
  d["movimientos"] = json::array{
      json::object{{"id", "m1"}, {"monto", 1500000}, {"fecha", "2026-05-01"}},
      json::object{{"id", "m2"}, {"monto", 24000}, {"monedaOrig", "USD"}, {"montoOrig", 20}, {"tc", 1200}},
  };
  d["cuentas"] = json::array{
      json::object{{"type", "cuenta"}, {"name", "Efectivo"}, {"saldoDeclarado", 300000},
                   {"saldosHistoricos", json::array{json::object{{"fecha", "2026-05-01"}, {"monto", 300000}}}}},
      json::object{{"type", "cuenta"}, {"name", "Ahorro USD"}, {"moneda", "USD"}, {"saldoDeclarado", 500}},
      json::object{{"type", "tarjeta"},
                   {"name", "Visa"},
                   {"resumenes", json::array{json::object{{"id", "res-1"},
                                                          {"total", 1200000},
                                                          {"pagado", 600000},
                                                          {"minimo", 0},
                                                          {"totalExt", 30.5},
                                                          {"pagadoExt", 10},
                                                          {"monedaExt", "USD"}}}}},
  };
  d["presupuestos"] = json::object{
      {"2026-05", json::object{{"comida", json::object{{"monto", 240000}}},
                               {"casa", json::object{{"subs", json::object{{"Luz", json::object{{"monto", 36000}}}}}}}}}};
  d["deudas"] = json::array{json::object{{"capital", 1200000}, {"cuotaMensual", 120000}}};
  d["proyectos"] = json::array{json::object{
      {"ahorrado", 600000}, {"rubros", json::array{json::object{{"nombre", "Pasajes"}, {"monto", 2400000}}}}}};
  return d;
}

// Follows a confirmed change from the question to the saved document. Amounts held in the base are
// divided by 1200, while amounts held in their own currency stay as they are.
TEST_F(MonedasApp, HacerMonedaBaseArsAUsd) {
  app.reemplazarDatos(documentoParaCambioDeBase());
  dialogos.responder(true);
  ASSERT_TRUE(hacerMonedaBase(app, "usd"));

  ASSERT_EQ(dialogos.preguntas.size(), 1u);
  const auto& p = dialogos.preguntas[0];
  EXPECT_EQ(p.titulo, "Cambiar moneda base");
  EXPECT_EQ(p.ok, "Sí, cambiar base");
  EXPECT_TRUE(p.peligro);
  EXPECT_EQ(p.texto,
            "Vas a cambiar la moneda base de ARS a USD.\n\nSe reexpresan TODOS tus montos a la nueva moneda "
            "(movimientos, presupuestos, deudas y proyectos se dividen por 1.200; los saldos de cada cuenta se "
            "mantienen en su moneda).\n\nConviene hacer un backup antes (Ajustes › Datos y backup). ¿Seguimos?");
  EXPECT_EQ(dialogos.avisos, (std::vector<std::string>{"✓ Moneda base ahora: USD — recargando…"}));
  EXPECT_EQ(dialogos.recargas, (std::vector<int>{800}));

  // What reached the disk.
  ASSERT_EQ(host.guardados.size(), 1u);
  const auto& g = host.guardados[0];
  const auto& movs = g.at("movimientos").as_array();
  // 1500000 divided by 1200 is 1250. In the next movement 24000 becomes 20, which equals its
  // original 20 dollars, and its exchange rate goes from 1200 to 1.
  EXPECT_EQ(movs[0].at("monto").to_number<double>(), 1250);
  EXPECT_EQ(movs[1].at("monto").to_number<double>(), 20);
  EXPECT_EQ(movs[1].at("montoOrig").to_number<double>(), 20);
  EXPECT_DOUBLE_EQ(movs[1].at("tc").to_number<double>(), 1);
  const auto& cuentas = g.at("cuentas").as_array();
  // This account named no currency and so followed the base. ARS has to be written into it when
  // the base changes, or its 300000 pesos would be read as dollars.
  EXPECT_EQ(cuentas[0].at("moneda").as_string(), "ARS");
  EXPECT_EQ(cuentas[0].at("saldoDeclarado").to_number<double>(), 300000);
  EXPECT_EQ(cuentas[0].at("saldosHistoricos").as_array()[0].at("monto").to_number<double>(), 300000);
  EXPECT_EQ(cuentas[1].at("moneda").as_string(), "USD");
  EXPECT_EQ(cuentas[1].at("saldoDeclarado").to_number<double>(), 500);
  const auto& res = cuentas[2].at("resumenes").as_array()[0].as_object();
  // The base side of the statement is divided, 1200000 to 1000 and 600000 to 500, but the foreign
  // side was already in dollars and keeps 30.5 and 10.
  EXPECT_EQ(res.at("total").to_number<double>(), 1000);
  EXPECT_EQ(res.at("pagado").to_number<double>(), 500);
  EXPECT_EQ(res.at("totalExt").to_number<double>(), 30.5);
  EXPECT_EQ(res.at("pagadoExt").to_number<double>(), 10);
  // The status may be absent from the saved statement. Where it is present it must agree with the
  // amounts: 500 paid out of 1000 is partial.
  if (res.contains("estado")) {
    EXPECT_EQ(res.at("estado").as_string(), "parcial");
  }
  const auto& pres = g.at("presupuestos").at("2026-05").as_object();
  EXPECT_EQ(pres.at("comida").at("monto").to_number<double>(), 200);
  // Budgets nest amounts under subcategories, and the conversion has to go down to them: 36000
  // becomes 30.
  EXPECT_EQ(pres.at("casa").at("subs").at("Luz").at("monto").to_number<double>(), 30);
  EXPECT_EQ(g.at("deudas").as_array()[0].at("capital").to_number<double>(), 1000);
  EXPECT_EQ(g.at("deudas").as_array()[0].at("cuotaMensual").to_number<double>(), 100);
  EXPECT_EQ(g.at("proyectos").as_array()[0].at("ahorrado").to_number<double>(), 500);
  EXPECT_EQ(g.at("proyectos").as_array()[0].at("rubros").as_array()[0].at("monto").to_number<double>(), 2000);

  const auto& m = g.at("monedas").as_array();
  EXPECT_EQ(m[0].at("base").as_bool(), false);
  // Each rate is divided by the new base's old rate and kept to six decimals: 1 / 1200 gives
  // 0.000833 for ARS and 1300 / 1200 gives 1.083333 for EUR. BRL had no rate and stays at 0.
  EXPECT_EQ(m[0].at("cotizacionVsBase").to_number<double>(), 0.000833);
  EXPECT_EQ(m[1].at("base").as_bool(), true);
  EXPECT_EQ(m[1].at("cotizacionVsBase").to_number<double>(), 1);
  EXPECT_EQ(m[2].at("cotizacionVsBase").to_number<double>(), 1.083333);
  EXPECT_EQ(m[3].at("cotizacionVsBase").to_number<double>(), 0);
  EXPECT_EQ(codigoBase(g), "USD");
}

// Covers three ways out without a change: a target without a rate, which leaves nothing to divide
// by, the current base, and a cancelled question. The question count stays at 1 after the second.
TEST_F(MonedasApp, HacerMonedaBaseSinCotizacionOCancelada) {
  auto d = documentoParaCambioDeBase();
  app.reemplazarDatos(d);
  EXPECT_FALSE(hacerMonedaBase(app, "brl"));
  ASSERT_EQ(dialogos.preguntas.size(), 1u);
  EXPECT_EQ(dialogos.preguntas[0].titulo, "Falta la cotización");
  EXPECT_EQ(dialogos.preguntas[0].texto,
            "Antes de hacer base a BRL, cargale su cotización (cuántos ARS vale 1 BRL) tocándola en la lista.");
  EXPECT_FALSE(hacerMonedaBase(app, "ars"));  // already the base: nothing asked
  EXPECT_EQ(dialogos.preguntas.size(), 1u);
  dialogos.responder(false);
  EXPECT_FALSE(hacerMonedaBase(app, "usd"));
  EXPECT_EQ(app.datos(), d);
  EXPECT_TRUE(host.guardados.empty());
  EXPECT_TRUE(dialogos.recargas.empty());
}

// The amounts in memory must return to the old base when the save fails. Otherwise the session
// would go on with converted amounts while the disk still held the old ones, so the whole document
// is compared, and neither a reload nor its notice may follow.
TEST_F(MonedasApp, HacerMonedaBaseQueNoLlegaAlDiscoDejaTodoComoEstaba) {
  auto d = documentoParaCambioDeBase();
  app.reemplazarDatos(d);
  host.fallar = true;
  dialogos.responder(true);
  EXPECT_FALSE(hacerMonedaBase(app, "usd"));
  EXPECT_EQ(app.datos(), d);
  EXPECT_TRUE(dialogos.recargas.empty());
  for (const auto& a : dialogos.avisos) EXPECT_EQ(a.find("recargando"), std::string::npos) << a;
}

// Going to a currency worth less than one unit of the base makes the amounts grow: 1 / 0.000833 is
// 1200.480192. The movement is rounded to 1200 while the rate keeps six decimals. The question
// must show 0,000833, since a divisor rounded to two decimals would read as 0.
TEST_F(MonedasApp, HacerBaseUnaMonedaChicaMuestraSuTasa) {
  json::object d{{"monedas", json::array{moneda("usd", "USD", true, 1), moneda("ars", "ARS", false, 0.000833)}},
                 {"movimientos", json::array{json::object{{"monto", 1}}}}};
  app.reemplazarDatos(d);
  dialogos.responder(true);
  ASSERT_TRUE(hacerMonedaBase(app, "ars"));
  EXPECT_NE(dialogos.preguntas[0].texto.find("se dividen por 0,000833;"), std::string::npos);
  EXPECT_EQ(host.guardados[0].at("movimientos").as_array()[0].at("monto").to_number<double>(), 1200);
  EXPECT_EQ(host.guardados[0].at("monedas").as_array()[0].at("cotizacionVsBase").to_number<double>(), 1200.480192);
}

TEST_F(MonedasApp, HacerMonedaBaseRedondeaUnaSolaVez) {
  // 1949 ÷ 1300 = 1,4992…: once to whole units gives 1; to cents first
  // (1,50) and again at the save gave 2.
  json::object d{{"monedas", json::array{moneda("ars", "ARS", true, 1), moneda("usd", "USD", false, 1300)}},
                 {"movimientos", json::array{json::object{{"monto", 1949}}, json::object{{"monto", 650}}}},
                 {"cuentas", json::array{json::object{
                                 {"type", "tarjeta"},
                                 {"resumenes", json::array{json::object{{"total", 1949}, {"pagado", 1949}}}}}}},
                 {"deudas", json::array{json::object{{"capital", 1949}, {"cuotaMensual", 1949}}}}};
  app.reemplazarDatos(d);
  dialogos.responder(true);
  ASSERT_TRUE(hacerMonedaBase(app, "usd"));
  const auto& g = host.guardados.at(0);
  EXPECT_EQ(g.at("movimientos").as_array()[0].at("monto").to_number<double>(), 1);
  EXPECT_EQ(g.at("movimientos").as_array()[1].at("monto").to_number<double>(), 1);  // 0,5 rounds up
  const auto& r = g.at("cuentas").as_array()[0].at("resumenes").as_array()[0];
  // Total and paid amount start equal and round the same way, so a fully paid statement stays
  // fully paid.
  EXPECT_EQ(r.at("total").to_number<double>(), 1);
  EXPECT_EQ(r.at("pagado").to_number<double>(), 1);
  EXPECT_EQ(g.at("deudas").as_array()[0].at("capital").to_number<double>(), 1);
}

// The rate limit applies to creating and to editing, with the same notice. The parentheses in the
// expected vector ask for two copies of that notice, one for each attempt.
TEST_F(MonedasApp, CotizacionSobreElTopeNoSeGuarda) {
  app.datos() = catalogoArsUsd();
  auto antes = app.datos();
  EXPECT_FALSE(crearMoneda(app, {"BRL", "Real", "99.999.999.999.999.999"}));
  EXPECT_FALSE(editarMoneda(app, "usd", {"", "", "20.000.000.000.000"}));
  EXPECT_EQ(dialogos.avisos, (std::vector<std::string>(2, std::string(AVISO_MONTO_MAXIMO))));
  EXPECT_EQ(app.datos(), antes);
  EXPECT_TRUE(host.guardados.empty());
}

}  // namespace
}  // namespace cofrelia::modelo
