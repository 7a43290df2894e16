// What a new household sees over its first month agrees with itself and with
// what the user did, each case through the operations the page calls: the
// opening balance, a card paid before its statement, the two end-of-month
// figures, foreign amounts and rates, a cash purchase paid today, budgeted
// categories without spending, "Sin asignar", and the calendar's sums.
#include <gtest/gtest.h>

#include <regex>

#include "app/engines/mes.h"
#include "app/model/documento.h"
#include "app/model/montos.h"
#include "app/ui/categorias/vm_categorias.h"
#include "app/ui/mi_mes/vm_mes.h"
#include "ui/api_entorno.h"

namespace cofrelia::pruebas {
namespace {

// Today is 2026-04-10 (the environment's clock).
class Cifras : public EntornoApi {
 protected:
  // Opens form `form`, lets the core draw it with `cambios` typed in, one
  // change at a time as the page sends them, and sends it.
  json::object formulario(const std::string& form, const std::vector<std::pair<std::string, json::value>>& cambios) {
    json::object st = llamar("formulario", {{"form", form}}).at("estado").as_object();
    for (const auto& [k, v] : cambios) {
      st[k] = v;
      st = llamar("formulario", {{"form", form}, {"estado", st}}).at("estado").as_object();
    }
    return st;
  }
  json::object enviar(const std::string& form, const json::object& st) {
    return llamar("enviarFormulario", {{"form", form}, {"estado", st}}).as_object();
  }
  const json::object* cuenta(std::string_view nombre) {
    for (const auto& v : modelo::lista(app.datos(), "cuentas"))
      if (modelo::texto(v.as_object(), "name") == nombre) return &v.as_object();
    return nullptr;
  }
  const json::object& ultimoMov() { return movs().back().as_object(); }
  static std::string linea(const json::value& como, std::string_view etiqueta) {
    for (const auto& l : como.at("cuenta").at("lineas").as_array())
      if (const auto* e = l.as_object().if_contains("etiqueta"); e && e->as_string() == etiqueta)
        return std::string(l.at("monto").as_string());
    return "(sin línea)";
  }
  std::string hero(std::string_view k) { return std::string(ui::renderMovimientos(app, {}).at("hero").at(k).as_string()); }
};

TEST_F(Cifras, UnSaldoInicialTipeadoEsElSaldoDeclaradoDeLaCuenta) {
  cargar("");
  ASSERT_TRUE(enviar("cuenta", formulario("cuenta", {{"tipo", "Cuenta"}, {"nombre", "Sueldo"}, {"saldo", "420.000"}}))
                  .at("ok").as_bool());
  const json::object& c = *cuenta("Sueldo");
  EXPECT_EQ(modelo::num(c, "saldoDeclarado"), 420000);
  EXPECT_TRUE(modelo::conTexto(c, "saldoActualizadoEn"));
  ASSERT_EQ(modelo::lista(c, "saldosHistoricos").size(), 1u);
  EXPECT_EQ(modelo::texto(modelo::lista(c, "saldosHistoricos")[0].as_object(), "fecha"), "2026-04-10");
  // The month's salary is a movement, not a change of the declared balance.
  ASSERT_TRUE(enviar("ingreso", formulario("ingreso", {{"concepto", "Sueldo"}, {"monto", "1.250.000"}, {"cuenta", "Sueldo"}}))
                  .at("ok").as_bool());
  EXPECT_EQ(hero("saldo"), "$420.000");
  // The seeded cash account was never declared: shown beside the total.
  EXPECT_EQ(hero("saldoAviso"), " · ⚠ 1 cuenta estimada fuera del total");
  // An account created without an opening balance stays estimated too, never
  // added to the declared total.
  ASSERT_TRUE(enviar("cuenta", formulario("cuenta", {{"tipo", "Efectivo"}, {"nombre", "Billetera"}})).at("ok").as_bool());
  EXPECT_FALSE(modelo::presente(*cuenta("Billetera"), "saldoDeclarado"));
  ASSERT_TRUE(enviar("ingreso", formulario("ingreso", {{"concepto", "Venta"}, {"monto", "85.000"}, {"cuenta", "Billetera"}}))
                  .at("ok").as_bool());
  EXPECT_EQ(hero("saldo"), "$420.000");
  EXPECT_EQ(hero("saldoAviso"), " · ⚠ 2 cuentas estimadas fuera del total");
  EXPECT_EQ(llamar("vistaComoVaElMes").at("cuenta").at("lineas").as_array()[6].at("monto").as_string(), "$420.000");
  // An overdraft typed with its minus is declared as such.
  ASSERT_TRUE(enviar("cuenta", formulario("cuenta", {{"tipo", "Cuenta"}, {"nombre", "Rojo"}, {"saldo", "-50.000"}}))
                  .at("ok").as_bool());
  EXPECT_EQ(modelo::num(*cuenta("Rojo"), "saldoDeclarado"), -50000);
  // Text that is no amount is refused, nothing stored, the form stays open.
  const auto n = modelo::lista(app.datos(), "cuentas").size();
  EXPECT_FALSE(enviar("cuenta", formulario("cuenta", {{"tipo", "Cuenta"}, {"nombre", "Mal"}, {"saldo", "mucho"}}))
                   .at("ok").as_bool());
  EXPECT_EQ(dialogos.avisos.back(), "⚠ El saldo inicial tiene que ser un monto (ej: 420.000, o -5.000 si estás en descubierto)");
  EXPECT_EQ(modelo::lista(app.datos(), "cuentas").size(), n);
}

const char* const TARJETA = R"("cuentas":[
  {"id":"banco","type":"cuenta","name":"Banco","saldoDeclarado":1000000,"saldoActualizadoEn":"2026-03-30T12:00:00.000Z"},
  {"id":"visa","type":"tarjeta","name":"Visa","cierre":25,"venc":12,"resumenes":[
    {"id":"res-mar","cierre":"2026-02-25","vencimiento":"2026-03-12","total":100000,"pagado":100000,"estado":"pagado"}]}],
  "movimientos":[
    {"id":"super","tipo":"Gasto","concepto":"Súper","monto":312400,"fecha":"2026-03-20","mes":"2026-03","cuenta":"Visa","estado":"Pendiente","cuotas":1},
    {"id":"viejo","tipo":"Pago de tarjeta","concepto":"Visa","monto":5000,"fecha":"2026-03-01","mes":"2026-03","cuenta":"Banco","estado":"Pagado"}])";

TEST_F(Cifras, UnPagoHechoAntesDelResumenSeAplicaAlCargarloYNoCuentaDosVeces) {
  cargar(TARJETA);
  // Paid on the 2nd while the card had no unpaid statement: a loose payment.
  json::object pago{{"concepto", "Visa"}, {"monto", "312.400"}, {"cuenta", "Banco"}, {"fecha", "2026-04-02"}};
  EXPECT_TRUE(llamar("crearPagoTarjetaDesdeForm", {{"form", pago}}).at("ok").as_bool());
  const std::string pagoId(modelo::texto(ultimoMov(), "id"));
  dialogos.avisos.clear();
  auto r = llamar("guardarResumen", {{"tarjetaId", "visa"}, {"total", "312.400"}, {"cierre", "2026-03-25"},
                                     {"vencimiento", "2026-04-12"}});
  ASSERT_TRUE(r.at("ok").as_bool());
  ASSERT_FALSE(dialogos.avisos.empty());
  EXPECT_EQ(dialogos.avisos.back(), "✓ Resumen cargado. Apliqué tu pago del 2 de abril a este resumen.");
  const json::object& visa = *cuenta("Visa");
  const json::object& res = modelo::lista(visa, "resumenes")[1].as_object();
  EXPECT_EQ(modelo::texto(res, "estado"), "pagado");
  EXPECT_EQ(modelo::num(res, "pagado"), 312400);
  // The payment before the previous due date stays loose; the new one links.
  for (const auto& v : modelo::lista(app.datos(), "movimientos")) {
    const auto& m = v.as_object();
    const std::string_view id = modelo::texto(m, "id");
    if (id == "viejo") {
      EXPECT_EQ(modelo::texto(m, "resId"), "");
    } else if (id == pagoId) {
      EXPECT_EQ(modelo::texto(m, "resId"), modelo::texto(res, "id"));
    } else if (id == "super") {
      EXPECT_EQ(modelo::texto(m, "estado"), "Pagado");
    }
  }
  // Declared before the payment, the bank's balance now shows it gone, once.
  EXPECT_EQ(modelo::num(*cuenta("Banco"), "saldoDeclarado"), 1000000 - 312400);
  auto como = llamar("vistaComoVaElMes");
  EXPECT_EQ(linea(como, "Tarjetas a pagar"), "$0");
  EXPECT_EQ(linea(como, "Después de pagar todo te quedan"), "$687.600");

  // The card's detail takes it off the statement and puts it back.
  const json::value det = llamar("detalleCuenta", {{"id", "visa"}});
  const auto& pagos = det.at("pagos").at("filas").as_array();
  ASSERT_EQ(pagos.size(), 2u);
  EXPECT_EQ(pagos[0].at("linea").as_string(), "Baja el resumen que vence el 12/04/2026");
  EXPECT_EQ(pagos[1].at("linea").as_string(), "Pago suelto: no baja ningún resumen");
  EXPECT_TRUE(llamar("desvincularPagoTarjeta", {{"tarjetaId", "visa"}, {"movId", pagoId}}).as_bool());
  EXPECT_EQ(modelo::texto(modelo::lista(*cuenta("Visa"), "resumenes")[1].as_object(), "estado"), "impago");
  EXPECT_EQ(modelo::num(*cuenta("Banco"), "saldoDeclarado"), 1000000 - 312400);  // the money did leave
  const auto resId = std::string(modelo::texto(modelo::lista(*cuenta("Visa"), "resumenes")[1].as_object(), "id"));
  EXPECT_TRUE(llamar("vincularPagoTarjeta", {{"tarjetaId", "visa"}, {"movId", pagoId}, {"resId", resId}}).as_bool());
  EXPECT_EQ(modelo::texto(modelo::lista(*cuenta("Visa"), "resumenes")[1].as_object(), "estado"), "pagado");
  EXPECT_EQ(dialogos.avisos.back(), "✓ Apliqué el pago del 2 de abril al resumen que vence el 12/04/2026.");
  // Linked again, the money it took from the bank is not taken twice.
  EXPECT_EQ(modelo::num(*cuenta("Banco"), "saldoDeclarado"), 1000000 - 312400);
  EXPECT_FALSE(llamar("vincularPagoTarjeta", {{"tarjetaId", "visa"}, {"movId", pagoId}, {"resId", resId}}).as_bool());
  EXPECT_EQ(dialogos.avisos.back(), "Ese pago ya baja otro resumen: desvinculalo primero.");
}

TEST_F(Cifras, DosPagosSueltosQueSuperanElResumenSeDesvinculanPorLoQueBajaron) {
  cargar(TARJETA);
  for (auto [monto, fecha] : {std::pair{"250.000", "2026-04-02"}, {"100.000", "2026-04-05"}})
    EXPECT_TRUE(llamar("crearPagoTarjetaDesdeForm",
                       {{"form", json::object{{"concepto", "Visa"}, {"monto", monto}, {"cuenta", "Banco"}, {"fecha", fecha}}}})
                    .at("ok").as_bool());
  const std::string segundo(modelo::texto(ultimoMov(), "id"));
  ASSERT_TRUE(llamar("guardarResumen", {{"tarjetaId", "visa"}, {"total", "312.400"}, {"cierre", "2026-03-25"},
                                        {"vencimiento", "2026-04-12"}})
                  .at("ok").as_bool());
  EXPECT_EQ(dialogos.avisos.back(),
            "✓ Resumen cargado. Apliqué tus pagos del 2 de abril y del 5 de abril a este resumen.");
  auto res = [&] { return modelo::lista(*cuenta("Visa"), "resumenes")[1].as_object(); };
  EXPECT_EQ(modelo::num(res(), "pagado"), 312400);  // never more than the total
  // The second lowered 62.400 of it: unlinked, that much is owed again.
  EXPECT_TRUE(llamar("desvincularPagoTarjeta", {{"tarjetaId", "visa"}, {"movId", segundo}}).as_bool());
  EXPECT_EQ(modelo::num(res(), "pagado"), 250000);
  EXPECT_EQ(modelo::texto(res(), "estado"), "parcial");
}

TEST_F(Cifras, LasDosCifrasDeFinDeMesCuentanLoMismoPendiente) {
  cargar(R"("cuentas":[{"id":"b","type":"cuenta","name":"Banco","saldoDeclarado":1000000}],
    "movimientos":[{"id":"hoy","tipo":"Gasto","concepto":"Compra","monto":68540,"fecha":"2026-04-10","mes":"2026-04","cuenta":"Banco","estado":"Pendiente","cuotas":1}])");
  auto como = llamar("vistaComoVaElMes");
  auto resumen = llamar("vistaResumenMes");
  // A pending purchase dated today is in both; nothing else pending, no
  // cards, no budget: the same figure.
  EXPECT_EQ(linea(como, "Después de pagar todo te quedan"), "$931.460");
  EXPECT_EQ(resumen.at("finDeMes").at("valor").as_string(), "$931.460");
  EXPECT_FALSE(resumen.at("finDeMes").at("ayuda").as_string().empty());
}

TEST_F(Cifras, ElGastoEnDolaresTraeLaCotizacionGuardadaYSeMuestraConCentavos) {
  cargar(R"("cuentas":[{"id":"visa","type":"tarjeta","name":"Visa","cierre":25,"venc":12,"resumenes":[]}])");
  modelo::listaMut(app.datos(), "monedas")[1].as_object()["cotizacionVsBase"] = 1475.5;
  app.tocar();
  auto st = formulario("gasto", {{"concepto", "Spotify"}, {"monto", "15,49"}, {"cuenta", "Visa"}, {"moneda", "USD"}});
  EXPECT_EQ(modelo::texto(st, "tc"), "1.475,5");
  ASSERT_TRUE(enviar("gasto", st).at("ok").as_bool());
  EXPECT_EQ(modelo::num(ultimoMov(), "monto"), 22855);  // 22.855,495
  EXPECT_EQ(modelo::num(ultimoMov(), "montoOrig"), 15.49);
  // A typed rate is the user's: choosing the currency again keeps it.
  st = formulario("gasto", {{"moneda", "USD"}, {"tc", "1.500"}, {"moneda", "ARS"}, {"moneda", "USD"}});
  EXPECT_EQ(modelo::texto(st, "tc"), "1.500");
  // "1 USD = $1.475,50", and every foreign amount with its two decimals.
  const auto monedas = json::serialize(llamar("vistaMonedas"));
  EXPECT_NE(monedas.find("1 USD = $1.475,50"), std::string::npos) << monedas;
  const std::regex sinCentavos(R"((USD|u\$s|u\$d) -?[0-9.]+(?![0-9.]*,[0-9]{2}))");
  for (const char* op : {"vistaTarjetas", "vistaTarjetasMes", "renderMovimientos", "vistaComoVaElMes"}) {
    const std::string t = json::serialize(llamar(op));
    EXPECT_FALSE(std::regex_search(t, sinCentavos)) << op << ": " << t;
  }
  const std::string det = json::serialize(llamar("detalleCuenta", {{"id", "visa"}}));
  EXPECT_NE(det.find("USD 15,49"), std::string::npos) << det;
  EXPECT_FALSE(std::regex_search(det, sinCentavos)) << det;
}

TEST_F(Cifras, UnGastoEnEfectivoDeHoyQuedaPagado) {
  cargar(R"("cuentas":[{"id":"ef","type":"cuenta","name":"Efectivo","icon":"💵","saldoDeclarado":50000},
    {"id":"visa","type":"tarjeta","name":"Visa","cierre":25,"venc":12,"resumenes":[]}])");
  struct Caso {
    const char* nombre;
    const char* form;
    const char* cuenta;
    const char* fecha;  // empty: the form's own (today)
    const char* estado;
    bool visible;
  } casos[] = {
      {"en efectivo hoy: pagado", "gasto", "Efectivo", "", "Pagado", true},
      {"en efectivo más adelante: pendiente", "gasto", "Efectivo", "2026-04-20", "Pendiente", true},
      {"con tarjeta: lo paga el resumen", "gasto", "Visa", "", "Pendiente", false},
      {"ingreso de hoy: cobrado", "ingreso", "Efectivo", "", "Pagado", true},
      {"ingreso más adelante: por cobrar", "ingreso", "Efectivo", "2026-04-28", "Pendiente", true},
  };
  for (const Caso& c : casos) {
    std::vector<std::pair<std::string, json::value>> cambios{{"concepto", "Súper"}, {"monto", "12.500"}, {"cuenta", c.cuenta}};
    if (*c.fecha) cambios.emplace_back("fecha", c.fecha);
    json::object st = formulario(c.form, cambios);
    EXPECT_EQ(modelo::texto(st, "estado"), c.estado) << c.nombre;
    bool visible = false;
    const json::value vm = llamar("formulario", {{"form", c.form}, {"estado", st}});
    for (const auto& f : vm.at("campos").as_array())
      visible |= f.at("key").as_string() == "estado";
    EXPECT_EQ(visible, c.visible) << c.nombre;
  }
  // Picked by hand, the state stays when the date changes.
  json::object st = formulario("gasto", {{"cuenta", "Efectivo"}, {"estado", "Pendiente"}, {"fecha", "2026-04-05"}});
  EXPECT_EQ(modelo::texto(st, "estado"), "Pendiente");
  // The supermarket paid in cash today shows in "Gastos del mes pagados".
  ASSERT_TRUE(enviar("gasto", formulario("gasto", {{"concepto", "Súper"}, {"monto", "12.500"}, {"cuenta", "Efectivo"}}))
                  .at("ok").as_bool());
  EXPECT_EQ(modelo::texto(ultimoMov(), "estado"), "Pagado");
  EXPECT_EQ(linea(llamar("vistaComoVaElMes"), "Gastos del mes pagados"), "$12.500");
}

const char* const CATS = R"("categorias":[
  {"id":"sin-asignar","name":"Sin asignar","icon":"❓","especial":true},
  {"id":"comida","name":"Comida","icon":"🛒"},{"id":"transporte","name":"Transporte","icon":"🚗"}],
  "presupuestos":{"2026-04":{"transporte":{"monto":80000}}},
  "cuentas":[{"id":"b","type":"cuenta","name":"Banco","saldoDeclarado":0},{"id":"visa","type":"tarjeta","name":"Visa","resumenes":[]}],
  "movimientos":[
    {"id":"s","tipo":"Ingreso","concepto":"Sueldo","monto":900000,"fecha":"2026-04-01","mes":"2026-04","cuenta":"Banco","estado":"Pagado","categoria":""},
    {"id":"p","tipo":"Pago de tarjeta","concepto":"Pago Visa","monto":50000,"fecha":"2026-04-03","mes":"2026-04","cuenta":"Banco","estado":"Pagado","categoria":""},
    {"id":"c","tipo":"Gasto","concepto":"Súper","monto":30000,"fecha":"2026-04-04","mes":"2026-04","categoria":"Comida","cuenta":"Banco","estado":"Pagado"},
    {"id":"aj","tipo":"Ingreso","concepto":"Ajuste de saldo declarado","monto":7000,"fecha":"2026-04-05","mes":"2026-04","categoria":"Sin asignar","cuenta":"Banco","estado":"Pagado","ajusteSaldo":true}])";

TEST_F(Cifras, CadaCategoriaPresupuestadaSeListaAunqueNoTengaGastos) {
  cargar(CATS);
  const auto vm = llamar("vistaCategorias");
  const json::object* transporte = nullptr;
  for (const auto& f : vm.at("filas").as_array())
    if (f.at("nombre").as_string() == "Transporte") transporte = &f.as_object();
  ASSERT_TRUE(transporte) << json::serialize(vm);
  EXPECT_EQ(transporte->at("monto").as_string(), "$0 / $80.000");
  EXPECT_EQ(vm.at("tarjetas").as_array()[0].at("valor").as_string(), "$30.000");
  for (const auto& l : vm.at("leyenda").as_array()) EXPECT_NE(l.at("nombre").as_string(), "Transporte");
}

TEST_F(Cifras, SinAsignarNoCuentaIngresosNiPagosDeTarjeta) {
  cargar(CATS);
  const json::value vm = llamar("vistaCategoriasAjustes");
  for (const auto& f : vm.at("filas").as_array())
    if (f.at("nombre").as_string() == "Sin asignar") {
      EXPECT_EQ(f.at("meta").as_string(), "1 movimiento");  // the adjustment
    }
}

TEST_F(Cifras, ElCalendarioDejaLosAjustesFueraDeSusSumas) {
  cargar(CATS);
  const auto t = motores::calcularTotalesMes(app);
  EXPECT_EQ(t.resultado, 900000 - 30000);
  auto cal = llamar("vistaCalendario");
  EXPECT_EQ(cal.at("totales").as_string(), "Entró +$900.000 · Salió −$30.000 · Resultado +$870.000");
  // The signed amounts of its cells add up to the same result.
  double suma = 0;
  for (const auto& s : cal.at("semanas").as_array())
    for (const auto& c : s.as_array())
      for (const auto& m : c.at("movs").as_array()) {
        const std::string txt(m.at("monto").as_string());
        const double x = modelo::parseMonto(txt.substr(txt.find('$') + 1));
        if (txt.rfind("+", 0) == 0) suma += x;
        else if (txt.rfind("\u2212", 0) == 0) suma -= x;
      }
  EXPECT_EQ(suma, t.resultado);
}

}  // namespace
}  // namespace cofrelia::pruebas
