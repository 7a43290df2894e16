// Accounts and cards: unique names without case, rename propagation,
// deletion with movements and statements; declared balances with their
// adjustments and history; the introduction screen; assets.
#include <gtest/gtest.h>

#include "app/engines/activos.h"
#include "app/engines/cuentas.h"
#include "app/engines/saldo_declarado.h"
#include "app/engines/saldo_declarado_intro.h"
#include "resumen_entorno.h"

namespace cofrelia::pruebas {
namespace {

using motores::FormCuenta;

FormCuenta formCuenta(std::string tipo, std::string nombre) {
  FormCuenta f;
  f.tipo = std::move(tipo);
  f.nombre = std::move(nombre);
  f.usoCuenta = "Operativa";
  return f;
}

TEST_F(EntornoTarjeta, NombresUnicosSinMayusculas) {
  cargar();
  // The name is trimmed and compared without case, so it collides with the fixture's Visa. The
  // notice quotes the trimmed text as typed, not the stored spelling.
  EXPECT_FALSE(motores::crearCuenta(app, formCuenta("Tarjeta", "visa ")));
  EXPECT_EQ(dialogos.avisos.back(), "Ya tenés una cuenta o tarjeta llamada \"visa\". Usá otro nombre (ej. \"visa de Loru\").");
  // Unicode case: "ÁREA" and "área" are the same name.
  ASSERT_TRUE(motores::crearCuenta(app, formCuenta("Cuenta", "ÁREA")));
  EXPECT_FALSE(motores::crearCuenta(app, formCuenta("Efectivo", "área")));
  // Three accounts come with the fixture and ÁREA is the fourth, so neither refused creation left
  // anything behind. The Efectivo attempt also shows that names are unique across kinds, not
  // within one.
  EXPECT_EQ(modelo::lista(app.datos(), "cuentas").size(), 4u);
  // Renaming to its own name in another case is allowed; to another's is not.
  EXPECT_TRUE(motores::editarCuenta(app, "banco", formCuenta("Cuenta", "BANCO")));
  EXPECT_FALSE(motores::editarCuenta(app, "banco", formCuenta("Cuenta", "visa")));
  EXPECT_EQ(dialogos.avisos.back(), "Ya tenés otra cuenta o tarjeta llamada \"visa\". Usá otro nombre.");
}

TEST_F(EntornoTarjeta, CrearCuentasYTarjetasPorTipo) {
  cargar();
  auto f = formCuenta("Tarjeta", "Master");
  f.titular = "Ana";
  f.cierre = "25";
  // An empty due day is accepted for a card: it is stored as null, not 0, and the subtitle shows a
  // dash in its place.
  f.venc = "";
  std::string id;
  ASSERT_TRUE(motores::crearCuenta(app, f, &id));
  const json::object& t = *motores::cuentaPorId(app.datos(), id);
  EXPECT_EQ(t.at("type"), "tarjeta");
  EXPECT_EQ(t.at("sub"), "Titular Ana · cierra día 25 · vence día —");
  EXPECT_EQ(t.at("cierre"), 25);
  EXPECT_TRUE(t.at("venc").is_null());

  auto ahorro = formCuenta("Cuenta", "Plazo fijo");
  ahorro.usoCuenta = "Ahorro";
  // The dot groups thousands, so this is 250000. The opening balance ends up as a number in
  // saldoDeclarado, as display text in balance and as the first point of the history.
  ahorro.saldo = "250.000";
  // Moves the clock so that the two creations do not share a timestamp.
  reloj.avanzarMs(1);
  ASSERT_TRUE(motores::crearCuenta(app, ahorro, &id));
  const json::object& a = *motores::cuentaPorId(app.datos(), id);
  EXPECT_EQ(a.at("sub"), "Banco · cuenta");
  EXPECT_EQ(a.at("balance"), "$250.000");
  EXPECT_EQ(modelo::num(a, "saldoDeclarado"), 250000);
  EXPECT_EQ(modelo::lista(a, "saldosHistoricos").size(), 1u);
  EXPECT_EQ(a.at("moneda"), "ARS");

  auto ef = motores::hidratarFormCuenta(app.datos(), t);
  EXPECT_EQ(ef.tipo, "Tarjeta");
  EXPECT_EQ(ef.cierre, "25");
  EXPECT_EQ(ef.titular, "Ana");
}

TEST_F(EntornoTarjeta, RenombrarLlevaElNombreAMovimientosYDeudas) {
  // The arguments are the card's statements, the movements, and further document members, which
  // must bring their own leading comma.
  cargar("[]", R"([{"id":"m1","tipo":"Gasto","monto":10,"cuenta":"Visa","mes":"2026-04"}])",
         R"(,"deudas":[{"id":"d1","cuenta":"Visa"}])");
  // Movements and debts point to an account by its name, not its id, so a rename that skipped them
  // would leave them orphaned.
  ASSERT_TRUE(motores::editarCuenta(app, "t1", formCuenta("Tarjeta", "Visa Oro")));
  EXPECT_EQ(movs().at(0).at("cuenta"), "Visa Oro");
  EXPECT_EQ(app.datos().at("deudas").at(0).at("cuenta"), "Visa Oro");
}

TEST_F(EntornoTarjeta, BorrarTarjetaConMovimientosYResumenesImpagos) {
  // Unpaid means total minus paid: 100 - 40 = 60 for the partly paid statement plus 50 for the
  // other gives the $110 quoted in the question.
  cargar(R"([{"id":"r1","vencimiento":"2026-04-05","total":100,"pagado":40,"estado":"parcial"},)"
         R"({"id":"r2","vencimiento":"2026-05-05","total":50,"pagado":0,"estado":"impago"}])",
         R"([{"id":"m1","tipo":"Gasto","monto":10,"cuenta":"Visa"},{"id":"m2","tipo":"Gasto","monto":5,"cuenta":"Banco"}])",
         R"(,"bancos":[{"id":"b1","tarjetasIds":["t1","x"]}])");
  // The refusal comes first: the same card must still be there, whole, for the accepted deletion
  // further down.
  dialogos.responder(false);
  EXPECT_FALSE(motores::borrarCuenta(app, "t1"));
  ASSERT_EQ(dialogos.preguntas.size(), 1u);
  // Only m1 is charged to Visa, hence 1 movement and $10; the Banco movement stays out of the
  // count and survives the deletion.
  EXPECT_EQ(dialogos.preguntas[0].texto,
            "¿Eliminar \"Visa\"? Se borran también sus 1 movimiento ($10 en total): los gastos, ingresos y pagos "
            "cargados a esta cuenta. Si después reimportás un resumen, los consumos entran de nuevo, limpios.\n\nSi "
            "solo querés cambiarle el nombre, usá Editar: no se pierde nada.\n\n⚠️ Tiene 2 resúmenes a pagar SIN pagar "
            "($110) que se borran con ella — el recordatorio de ese pago desaparece.");
  dialogos.responder(true);
  ASSERT_TRUE(motores::borrarCuenta(app, "t1"));
  EXPECT_EQ(motores::cuentaPorId(app.datos(), "t1"), nullptr);
  ASSERT_EQ(movs().size(), 1u);
  // The bank's card list held two ids and keeps one: deleting the card also removes references to
  // its id.
  EXPECT_EQ(app.datos().at("bancos").at(0).at("tarjetasIds").as_array().size(), 1u);
  EXPECT_EQ(dialogos.avisos.back(), "✓ \"Visa\" eliminada");
}

TEST_F(EntornoTarjeta, DeclararSaldoConAjusteEHistorial) {
  cargar();
  // Written directly to give a known starting point: declaring 1000 over 1500 leaves 500
  // unexplained, which becomes an expense of 500.
  cuenta("banco")["saldoDeclarado"] = 1500;
  ASSERT_TRUE(motores::declararSaldo(app, "banco", "1.000"));
  ASSERT_EQ(movs().size(), 1u);
  const json::object& aj = movs().at(0).as_object();
  EXPECT_EQ(aj.at("tipo"), "Gasto");
  EXPECT_EQ(modelo::num(aj, "monto"), 500);
  EXPECT_EQ(aj.at("categoria"), "Sin asignar");
  EXPECT_EQ(aj.at("concepto"), "Ajuste de saldo declarado");
  // This mark is what lets expense figures leave the adjustment out, as the asset test below
  // shows.
  EXPECT_TRUE(modelo::flag(aj, "ajusteSaldo"));
  EXPECT_EQ(aj.at("titular"), "Ana");
  EXPECT_EQ(dialogos.avisos.back(), "✓ Saldo actualizado · -$500 a \"Sin asignar\"");
  bool hayCategoria = false;
  // The adjustment names this category, so it has to exist in the document once the balance is
  // declared.
  for (const auto& c : modelo::lista(app.datos(), "categorias"))
    hayCategoria = hayCategoria || c.at("id") == "sin-asignar";
  EXPECT_TRUE(hayCategoria);

  // Less than 1 of difference: no adjustment; same day: one point.
  ASSERT_TRUE(motores::declararSaldo(app, "banco", "1.000,4"));
  // 1000,4 against 1000 differs by 0.4, so the earlier adjustment is still the only movement.
  EXPECT_EQ(movs().size(), 1u);
  EXPECT_EQ(dialogos.avisos.back(), "✓ Saldo actualizado");
  EXPECT_EQ(modelo::lista(cuenta("banco"), "saldosHistoricos").size(), 1u);

  // Overdraft.
  ASSERT_TRUE(motores::declararSaldo(app, "banco", "-250.000"));
  EXPECT_EQ(saldo("banco"), -250000);
  // From about 1000 down to -250000 is a fall of 251000, shown in whole pesos.
  EXPECT_EQ(dialogos.avisos.back(), "✓ Saldo actualizado · -$251.000 a \"Sin asignar\"");

  // A card has no declared balance.
  EXPECT_FALSE(motores::declararSaldo(app, "t1", "10"));
}

TEST_F(EntornoTarjeta, HistorialGuardaUnoPorDiaYTreintaYSeis) {
  cargar();
  json::array h;
  // Fills the history to its limit with amounts 0 to 35. The remainder keeps the month between 1
  // and 9, so the dates stay well formed; they repeat, but none equals the day recorded below.
  for (int i = 0; i < 36; ++i) h.push_back(json::object{{"fecha", "2025-0" + std::to_string(1 + i % 9) + "-01"}, {"monto", i}});
  cuenta("banco")["saldosHistoricos"] = h;
  motores::registrarPuntoDiario(cuenta("banco"), "2026-04-10", 99);
  auto& l = modelo::lista(cuenta("banco"), "saldosHistoricos");
  ASSERT_EQ(l.size(), 36u);
  EXPECT_EQ(l.front().at("monto"), 1);  // the oldest dropped
  // A second record for the same day replaces the last point instead of adding a 37th, so nothing
  // more is dropped from the front.
  motores::registrarPuntoDiario(cuenta("banco"), "2026-04-10", 7);
  EXPECT_EQ(l.size(), 36u);
  EXPECT_EQ(l.back().at("monto"), 7);
}

TEST_F(EntornoTarjeta, PanelDeSaldos) {
  cargar();
  // None of these rows counts as a change: an empty text, a lone minus sign, and a card, which has
  // no declared balance.
  std::vector<motores::SaldoTipeado> filas{{"banco", ""}, {"dol", "-"}, {"t1", "5"}};
  EXPECT_EQ(motores::declararSaldos(app, filas), 0);
  EXPECT_EQ(dialogos.avisos.back(), "No cambiaste ningún saldo.");
  filas = {{"banco", "100.000,5"}, {"dol", "250,5"}};
  // Only dol counts. The banco text is 0.5 away from its 100000, too little to be a change, while
  // dol goes from 200 to 250,5.
  EXPECT_EQ(motores::declararSaldos(app, filas), 1);
  EXPECT_DOUBLE_EQ(saldo("dol"), 250.5);
  EXPECT_EQ(dialogos.avisos.back(), "✓ 1 saldo actualizado");
  ASSERT_EQ(movs().size(), 1u);
  const std::string id(movs().at(0).at("id").as_string());
  // The movement id ends with the account id, which ties each adjustment to its row.
  EXPECT_EQ(id.substr(id.size() - 4), "-dol");
  EXPECT_EQ(movs().at(0).at("monedaOrig"), "USD");
  // The difference is kept in the account's own currency: 250.5 - 200 = 50.5 dollars.
  EXPECT_EQ(modelo::num(movs().at(0).as_object(), "montoOrig"), 50.5);
}

TEST(FechaSaldo, TextosPorAntiguedad) {
  const std::int64_t ahora = 1'776'000'000'000;  // 2026-04-12T13:20Z
  EXPECT_EQ(motores::fmtFechaSaldo("", ahora), "Saldo sin declarar — tocá actualizar");
  // An unreadable date is treated as undeclared, but without the invitation to update that an
  // empty one gets.
  EXPECT_EQ(motores::fmtFechaSaldo("ayer a la tarde", ahora), "Saldo sin declarar");
  EXPECT_EQ(motores::fmtFechaSaldo(modelo::marcaDeTiempoISO(ahora - 3'600'000), ahora), "Actualizado hoy");
  // The length is in bytes: the text has 23 characters, but í takes two bytes in UTF-8, hence 24.
  EXPECT_EQ(motores::fmtFechaSaldo(modelo::marcaDeTiempoISO(ahora - 5 * 86'400'000LL), ahora).substr(0, 24),
            "Actualizado hace 5 días");
  // At 40 days the text switches from a day count to a date. Only the fixed prefix is compared.
  EXPECT_EQ(motores::fmtFechaSaldo(modelo::marcaDeTiempoISO(ahora - 40 * 86'400'000LL), ahora).substr(0, 15),
            "Actualizado el ");
}

TEST(FechaSaldo, CabeceraUsaLaDeclaracionMasVieja) {
  const std::int64_t ahora = 1'776'000'000'000;
  json::object datos{{"cuentas", json::array{
                                     json::object{{"type", "cuenta"}, {"saldoActualizadoEn", modelo::marcaDeTiempoISO(ahora)}},
                                     json::object{{"type", "cuenta"}},
                                     json::object{{"type", "tarjeta"}, {"saldoActualizadoEn", "2020-01-01T00:00:00.000Z"}},
                                 }}};
  // The undated account is skipped, and the card is ignored although its 2020 date is the oldest,
  // so today's declaration decides.
  EXPECT_EQ(motores::fmtFechaSaldosCabecera(datos, ahora), "actualizado hoy");
  datos["cuentas"].as_array()[1].as_object()["saldoActualizadoEn"] = modelo::marcaDeTiempoISO(ahora - 40 * 86'400'000LL);
  EXPECT_EQ(motores::fmtFechaSaldosCabecera(datos, ahora).substr(0, 15), "actualizado el ");
  // A document without an account list is valid input.
  EXPECT_EQ(motores::fmtFechaSaldosCabecera(json::object{}, ahora), "Sin saldos declarados");
  // A balance declared in a file that kept no date is not "none declared".
  const json::object sinFecha{{"cuentas", json::array{json::object{{"type", "cuenta"}, {"saldoDeclarado", 85000}}}}};
  EXPECT_EQ(motores::fmtFechaSaldosCabecera(sinFecha, ahora), "Saldos declarados sin fecha");
}

TEST_F(EntornoTarjeta, PantallaIntroEscribeSoloLoCambiado) {
  // With April active, the average looks at January to March, so the December expense of 999 must
  // not enter it.
  cargar("[]",
         R"([{"id":"g1","tipo":"Gasto","monto":300,"categoria":"Comida","mes":"2026-03"},)"
         R"({"id":"g2","tipo":"Gasto","monto":100,"categoria":"Comida","mes":"2026-01"},)"
         R"({"id":"g3","tipo":"Gasto","monto":999,"categoria":"Comida","mes":"2025-12"}])",
         R"(,"categorias":[{"id":"comida","name":"Comida","icon":"🍔"},{"id":"casa","name":"Casa"}])");
  // The screen shows whole amounts, so this appears as 200. Accepting that text unchanged must not
  // overwrite the cents.
  cuenta("dol")["saldoDeclarado"] = 199.57;
  auto p = motores::prepararPantallaMigracionMacro(app);
  ASSERT_EQ(p.at("cuentas").as_array().size(), 2u);
  EXPECT_EQ(p.at("cuentas").at(0).at("valor"), "100.000");
  EXPECT_EQ(p.at("cuentas").at(1).at("valor"), "200");
  EXPECT_EQ(p.at("categorias").at(0).at("valor"), "200");  // (300 + 100) over the 2 months with expenses
  EXPECT_EQ(p.at("categorias").at(1).at("valor"), "");
  // Each text is compared with the one the screen offered: banco differs and is written, dol is
  // the same and is left alone.
  motores::confirmarMigracionMacro(app, {{"banco", "90.000"}, {"dol", "200"}}, {{"comida", "200"}, {"casa", ""}});
  EXPECT_EQ(saldo("banco"), 90000);
  EXPECT_DOUBLE_EQ(saldo("dol"), 199.57);  // untouched: keeps its cents
  // The suggested 200 is stored as a budget of the active month even though the user did not alter
  // it.
  EXPECT_EQ(app.datos().at("presupuestos").at("2026-04").at("comida").at("monto"), 200);
  EXPECT_TRUE(modelo::flag(app.datos(), "migracionMacroMostrada"));
  EXPECT_EQ(dialogos.avisos.back(), "✓ Bienvenido al modo Macro");
}

TEST_F(EntornoTarjeta, BienesYSusCifras) {
  cargar("[]",
         R"([{"id":"i1","tipo":"Ingreso","monto":200000,"activo":"Depto","mes":"2026-02"},)"
         R"({"id":"g1","tipo":"Gasto","monto":50000,"activo":"Depto","mes":"2026-04"},)"
         R"({"id":"g2","tipo":"Gasto","monto":7,"activo":"Depto","mes":"2026-04","ajusteSaldo":true}])",
         R"(,"activos":[{"id":"a1","name":"Depto","tipo":"Propiedad","sub":"Propiedad · Palermo"}])");
  auto g = motores::gastoPorActivo(app, "Depto");
  EXPECT_EQ(g.total, 50000);  // adjustments are not expenses of the month
  auto anio = motores::anioDeActivo(app, "Depto");
  EXPECT_EQ(anio.gastos, 50000);
  // The year figures reach beyond the active month: this income is from February.
  EXPECT_EQ(anio.ingresos, 200000);
  // The reference is not a field of its own here; it is taken from the part of sub after the
  // separator.
  EXPECT_EQ(motores::hidratarFormActivo(app.datos().at("activos").at(0).as_object()).referencia, "Palermo");

  motores::FormActivo f{"", "Depto Palermo", "Palermo", ""};
  ASSERT_TRUE(motores::editarActivo(app, "a1", f));
  EXPECT_EQ(movs().at(0).at("activo"), "Depto Palermo");
  dialogos.responder(true);
  ASSERT_TRUE(motores::borrarActivo(app, "a1"));
  // The question counts three movements under the new name, so the rename reached them all. Unlike
  // the expense total, this count includes the balance adjustment.
  EXPECT_EQ(dialogos.preguntas.back().texto,
            "¿Eliminar el bien \"Depto Palermo\"? Tiene 3 movimientos asignados que van a quedar sin bien.");
  // Deleting an asset keeps its movements and only empties their reference.
  EXPECT_EQ(movs().at(0).at("activo"), "");
  EXPECT_EQ(dialogos.avisos.back(), "✓ Bien \"Depto Palermo\" eliminado");
}

}  // namespace
}  // namespace cofrelia::pruebas
