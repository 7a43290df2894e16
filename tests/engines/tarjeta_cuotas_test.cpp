// Installment purchases on the month model through the card cycle: active
// list, projection, texts, the purchase form hint and unbilled consumptions.
#include <gtest/gtest.h>

#include "app/engines/cuotas.h"
#include "app/engines/mes.h"
#include "app/engines/tarjeta_cuotas.h"
#include "resumen_entorno.h"

namespace cofrelia::pruebas {
namespace {

using namespace motores;

std::string compra(const char* id, const char* fecha, int monto, int cuotas, const char* cuenta = "Visa",
                   const char* tipo = "Gasto") {
  return std::string(R"({"id":")") + id + R"(","tipo":")" + tipo + R"(","concepto":")" + id + R"(","fecha":")" +
         fecha + R"(","mes":")" + std::string(fecha).substr(0, 7) + R"(","monto":)" + std::to_string(monto) +
         R"(,"cuenta":")" + cuenta + R"(","estado":"Pendiente","cuotas":)" + std::to_string(cuotas) + "}";
}

TEST_F(EntornoTarjeta, CuotasDeTarjetaSeImputanPorElCiclo) {
  // 1000 in 3 on 25 March, card 20/5: May 333, June 333, July 334; April nothing.
  cargar("[]", "[" + compra("tele", "2026-03-25", 1000, 3) + "]");
  auto mesDe = [&](const char* mes) {
    double t = 0;
    for (const json::object* m : *movsImputadosDelMes(app, mes)) t += modelo::num(*m, "monto");
    return t;
  };
  EXPECT_EQ(mesDe("2026-04"), 0);
  EXPECT_EQ(mesDe("2026-05"), 333);
  EXPECT_EQ(mesDe("2026-06"), 333);
  EXPECT_EQ(mesDe("2026-07"), 334);
  EXPECT_EQ(mesDeCuotaK(app, movs().at(0).as_object(), 1).fecha, "2026-05-05");

  // A statement recorded later moves the dates: the cached closing list
  // follows the change.
  resumenes().push_back(json::object{{"id", "r1"}, {"cierre", "2026-03-27"}, {"vencimiento", "2026-04-10"}});
  app.tocar();
  EXPECT_EQ(mesDeCuotaK(app, movs().at(0).as_object(), 1).fecha, "2026-04-10");
  EXPECT_EQ(mesDe("2026-04"), 333);
}

TEST_F(EntornoTarjeta, CuotasActivasProyeccionYTexto) {
  cargar("[]", "[" + compra("tele", "2026-03-25", 1000, 3) + "," + compra("viejo", "2025-10-01", 600, 3) + "," +
                   compra("efectivo", "2026-02-10", 300, 3, "Banco") + "," +
                   compra("sueldo", "2026-04-01", 900, 3, "Banco", "Ingreso") + "]");
  auto activas = cuotasActivas(app);
  ASSERT_EQ(activas.size(), 2u);  // the finished one and the income are left out
  EXPECT_EQ(modelo::texto(*activas[0].mov, "id"), "tele");
  EXPECT_EQ(activas[0].vN->fecha(), "2026-07-05");
  EXPECT_EQ(modelo::texto(*activas[1].mov, "id"), "efectivo");  // its last month is the active one
  EXPECT_FALSE(activas[1].vN->dia);

  auto proy = proyeccionCuotas(app, activas, 3);
  ASSERT_EQ(proy.size(), 3u);
  EXPECT_EQ(proy[0].total, 100);  // April: installment 3/3 of the cash purchase
  EXPECT_EQ(proy[0].items.at(0).cuota, "3/3");
  EXPECT_EQ(proy[1].total, 333);
  EXPECT_EQ(proy[2].total, 333);  // July is outside the window

  EXPECT_EQ(textoInsightCuotas(app.datos(), activas, proy),
            "Tenés 2 compras en cuotas, $433 de compromiso por ciclo. La última cuota cae en julio de 2026. El mes "
            "de mayor carga es mayo, con $333 en cuotas.");
  EXPECT_EQ(textoInsightCuotas(app.datos(), {}, proy), "");
}

TEST_F(EntornoTarjeta, TextoDelFormularioDeCompra) {
  cargar();
  json::object f{{"tipo", "Gasto"}, {"cuenta", "Visa"}, {"fecha", ""}, {"cuotas", "1"}, {"monto", "1.000"}};
  EXPECT_EQ(textoProyeccionConsumo(app, f), "💳 Visa: elegí la fecha de compra para ver cuándo se paga.");
  f["fecha"] = "2026-03-20";
  EXPECT_EQ(textoProyeccionConsumo(app, f), "💳 Visa — este consumo se paga el 5 de abril de 2026.");
  f["cuotas"] = "3";
  EXPECT_EQ(textoProyeccionConsumo(app, f),
            "💳 3 cuotas de ~$333 — la 1ª vence el 5 de abril 2026, la última en junio 2026.");
  f["cuenta"] = "Banco";
  EXPECT_EQ(textoProyeccionConsumo(app, f), "");
  f["cuenta"] = "Visa";
  f["tipo"] = "Ingreso";
  EXPECT_EQ(textoProyeccionConsumo(app, f), "");
  // A closing day without a due day: asks for the date, then says nothing.
  cuenta("t1")["venc"] = nullptr;
  f["tipo"] = "Gasto";
  f["fecha"] = "";
  EXPECT_EQ(textoProyeccionConsumo(app, f), "💳 Visa: elegí la fecha de compra para ver cuándo se paga.");
  f["fecha"] = "2026-03-20";
  EXPECT_EQ(textoProyeccionConsumo(app, f), "");
}

TEST_F(EntornoTarjeta, TextoDeCompraConCuotasQueElFormularioRechaza) {
  cargar();
  struct Caso {
    const char* nombre;
    json::value cuotas;
    const char* esperado;
  } casos[] = {
      {"un número enorme", json::value("99999999999"), ""},
      {"un número enorme como número", json::value(99999999999.0), ""},
      {"más que el tope", json::value("1000001"), ""},
      {"con decimales", json::value("2.5"), ""},
      {"negativo", json::value("-3"), ""},
      {"texto", json::value("tres"), ""},
      {"infinito escrito", json::value("1e400"), ""},
      {"con blancos", json::value(" 3 "), "💳 3 cuotas de ~$333 — la 1ª vence el 5 de abril 2026, la última en junio 2026."},
      {"como número", json::value(3), "💳 3 cuotas de ~$333 — la 1ª vence el 5 de abril 2026, la última en junio 2026."},
      {"sin cuotas es un pago", json::value(nullptr), "💳 Visa — este consumo se paga el 5 de abril de 2026."},
  };
  for (const Caso& c : casos) {
    json::object f{{"tipo", "Gasto"}, {"cuenta", "Visa"}, {"fecha", "2026-03-20"}, {"cuotas", c.cuotas}, {"monto", "1.000"}};
    EXPECT_EQ(textoProyeccionConsumo(app, f), c.esperado) << c.nombre;
  }
  // A purchase on a day that does not exist, or in year 9999, gets no hint either.
  for (const char* fecha : {"2026-02-30", "2026-13-05", "9999-03-20"}) {
    json::object f{{"tipo", "Gasto"}, {"cuenta", "Visa"}, {"fecha", fecha}, {"cuotas", "3"}, {"monto", "1.000"}};
    EXPECT_EQ(textoProyeccionConsumo(app, f), "") << fecha;
  }
}

TEST_F(EntornoTarjeta, ConsumosSinFacturar) {
  std::string movs = "[" + compra("facturado", "2026-04-10", 100, 1) + "," + compra("nuevo", "2026-04-11", 200, 1) +
                     "," + compra("marzo", "2026-03-01", 50, 1) + "," + compra("viejo-sin-fecha", "", 70, 1) + "," +
                     compra("cuotas", "2026-02-01", 900, 3) + "," + compra("otra", "2026-04-12", 10, 1, "Banco") + "]";
  cargar(R"([{"id":"r1","cierre":"2026-04-10","vencimiento":"2026-04-25","total":100,"estado":"impago"}])", movs);
  json::array movs_ = consumosSinFacturar(app, "Visa");
  std::vector<std::string> ids;
  for (const auto& m : movs_) ids.emplace_back(m.at("id").as_string());
  // March's is billed (dated before the 10th closing, unpaid statement or not).
  // The installment purchase shows through its April installment; the one
  // without date or month was placed in the active month by the load.
  EXPECT_EQ(ids, (std::vector<std::string>{"nuevo", "viejo-sin-fecha", "cuotas"}));
  for (const auto& m : movs_)
    if (m.at("id") == "cuotas") {
      EXPECT_EQ(modelo::num(m.as_object(), "monto"), 300);
    }
}

}  // namespace
}  // namespace cofrelia::pruebas
