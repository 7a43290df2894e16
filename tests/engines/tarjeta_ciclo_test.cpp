// The card cycle: fixed days, real statement dates, their gaps and the next
// closing, as tables of purchase date → due date.
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/engines/tarjeta_ciclo.h"

namespace cofrelia::motores {
namespace {

namespace json = boost::json;

// Passing nullptr for a day stores JSON null under its key, so the card has no configured day and
// a test can leave its statements as the only source of dates.
json::object tarjeta(json::value cierre, json::value venc, json::array resumenes = {}) {
  return json::object{{"type", "tarjeta"}, {"name", "Visa"}, {"cierre", cierre}, {"venc", venc},
                      {"resumenes", std::move(resumenes)}};
}

// An empty venc gives a statement with a closing but no due date. The total is a filler that no
// test here reads.
json::object res(const char* cierre, const char* venc) {
  return json::object{{"cierre", cierre}, {"vencimiento", venc}, {"total", 1000}};
}

// Folds three outcomes into one string so a table can compare them: a full date when a day is
// known, the month key when only the month is, and a dash when there is no result. The "—" rows
// below therefore mean an empty optional.
std::string fecha(const std::optional<Vencimiento>& v) { return v ? (v->dia ? v->fecha() : v->claveMes()) : "—"; }

struct Caso {
  const char* nombre;
  // JSON values rather than ints, so a row can hold a number, text such as "20", or null.
  json::value cierre, venc;
  const char* compra;
  // Installment number, counted from 1.
  int k;
  const char* esperado;
};

TEST(CicloTarjeta, DiasFijos) {
  // With 20/5, a purchase on March 20 belongs to March's closing; 5 is not after 20, so it is due
  // in April. With 3/15 the due day comes later than the closing and stays in the same month. The
  // 12th installment of 2025-11-10 starts from December 5 and adds eleven months, giving
  // 2026-11-05. Day 31 is clipped to the length of each month.
  const Caso casos[] = {
      {"compra el día del cierre entra en ese resumen", 20, 5, "2026-03-20", 1, "2026-04-05"},
      {"el día siguiente pasa al ciclo siguiente", 20, 5, "2026-03-21", 1, "2026-05-05"},
      {"vencimiento mayor al cierre queda en el mes del cierre", 3, 15, "2026-03-02", 1, "2026-03-15"},
      {"vencimiento igual al cierre va al mes siguiente", 10, 10, "2026-03-05", 1, "2026-04-10"},
      {"cuota 12 de una compra del 10 de noviembre", 25, 5, "2025-11-10", 12, "2026-11-05"},
      {"día 31 en junio", 20, 31, "2026-06-10", 1, "2026-06-30"},
      {"día 31 en febrero", 20, 31, "2026-02-10", 1, "2026-02-28"},
      {"día 31 en febrero bisiesto", 20, 31, "2024-02-10", 1, "2024-02-29"},
      {"cierre 31: fin de un mes corto sigue en su ciclo", 31, 10, "2026-02-28", 1, "2026-03-10"},
      {"cierre 31 en un mes de 30", 31, 10, "2026-04-30", 1, "2026-05-10"},
      {"cierre de diciembre vence en enero", 20, 5, "2026-12-15", 1, "2027-01-05"},
      {"compra después del cierre de diciembre", 20, 5, "2026-12-25", 1, "2027-02-05"},
      {"días guardados como texto", "20", "5", "2026-03-20", 1, "2026-04-05"},
      {"sin día de vencimiento no hay fecha", 20, nullptr, "2026-03-20", 1, "—"},
      {"día fuera de rango", 20, 32, "2026-03-20", 1, "—"},
      {"fecha ilegible", 20, 5, "ayer", 1, "—"},
  };
  for (const Caso& c : casos) {
    // The function takes a pointer to the card, so the object needs a name that outlives the call.
    auto t = tarjeta(c.cierre, c.venc);
    EXPECT_EQ(fecha(vencCuotaTarjeta(c.compra, &t, c.k)), c.esperado) << c.nombre;
  }
  EXPECT_FALSE(vencCuotaTarjeta("2026-03-20", nullptr, 1));
}

TEST(CicloTarjeta, FechasRealesGananYEstiman) {
  // Configured days 20/5 lose against the statements' dates.
  auto t = tarjeta(20, 5, {res("2026-03-12", "2026-03-27"), res("2026-04-09", "2026-04-24")});
  // Both statements leave 15 days between closing and due date (12 to 27, 9 to 24), which is the
  // gap added to estimated closings. The configured 20/5 would have given 2026-04-05 for the first
  // row, so a fallback to fixed days shows up at once.
  const std::pair<const char*, const char*> casos[] = {
      {"2026-03-10", "2026-03-27"},  // before the real closing of March
      {"2026-03-12", "2026-03-27"},  // on it
      {"2026-03-13", "2026-04-24"},  // the day after: April's real statement
      {"2026-04-20", "2026-05-24"},  // May estimated on the 9th + 15 days of gap
      {"2026-01-05", "2026-01-27"},  // before the first statement: its day (12) + gap
  };
  for (auto [compra, esperado] : casos) EXPECT_EQ(fecha(vencCuotaTarjeta(compra, &t, 1)), esperado) << compra;
  // Installment 3 of a March purchase: May, estimated.
  EXPECT_EQ(fecha(vencCuotaTarjeta("2026-03-01", &t, 3)), "2026-05-24");

  // June has no statement, so its closing repeats the day of the last known one, the 9th. The real
  // flag is what tells an estimate from a recorded date.
  auto ciclo = cierreDeCiclo(cierresReales(t), mcMesIdx("2026-06-01"));
  EXPECT_EQ(ciclo.cierre, "2026-06-09");
  EXPECT_FALSE(ciclo.real);
}

TEST(CicloTarjeta, DosResumenesEnUnMesYHuecos) {
  // Only the later closing of May counts.
  auto dos = tarjeta(nullptr, nullptr, {res("2026-05-30", "2026-06-14"), res("2026-05-02", "2026-05-17")});
  // The later closing is stored first, so keeping simply the last entry read for a month would
  // fail here.
  auto l = cierresReales(dos);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].cierre, "2026-05-30");
  // May 10 falls after the dropped closing of May 2 and still lands on May 30, due June 14.
  EXPECT_EQ(fecha(vencCuotaTarjeta("2026-05-10", &dos, 1)), "2026-06-14");

  // Gaps of 0 and 69 days are passed over; the January one (15) is used.
  auto huecos = tarjeta(nullptr, nullptr, {res("2026-01-10", "2026-01-25"), res("2026-02-10", "2026-04-20"),
                                           res("2026-03-10", "2026-03-10")});
  EXPECT_EQ(gapRealVenc(cierresReales(huecos)), 15);
  // April's closing is estimated on the 10th, from March, and adding January's 15 days gives the
  // 25th. The gap and the closing day may thus come from different statements.
  EXPECT_EQ(fecha(vencCuotaTarjeta("2026-04-05", &huecos, 1)), "2026-04-25");
  // March's own due date still wins for March, even with gap 0.
  EXPECT_EQ(fecha(vencCuotaTarjeta("2026-03-01", &huecos, 1)), "2026-03-10");

  // No usable due date anywhere: nothing, unless a due day is configured.
  auto sinVenc = tarjeta(nullptr, nullptr, {res("2026-04-12", "")});
  EXPECT_FALSE(vencCuotaTarjeta("2026-05-01", &sinVenc, 1));
  // The closing day still comes from the statement: May 12, estimated from April 12. Due day 5 is
  // before it and moves to June, while 25 is after it and stays in May.
  sinVenc["venc"] = 5;
  EXPECT_EQ(fecha(vencCuotaTarjeta("2026-05-01", &sinVenc, 1)), "2026-06-05");
  sinVenc["venc"] = 25;
  EXPECT_EQ(fecha(vencCuotaTarjeta("2026-05-01", &sinVenc, 1)), "2026-05-25");

  // Malformed closings are skipped.
  auto malas = tarjeta(20, 5, {res("2026-4-9", "2026-04-24"), res("", "")});
  // "2026-4-9" lacks the zero padding, so the whole statement is dropped although its due date is
  // well formed, and the card falls back to its fixed 20/5.
  EXPECT_TRUE(cierresReales(malas).empty());
  EXPECT_EQ(fecha(vencCuotaTarjeta("2026-03-20", &malas, 1)), "2026-04-05");
}

TEST(CicloTarjeta, CierreReal31) {
  auto t = tarjeta(nullptr, nullptr, {res("2026-01-31", "2026-02-15")});
  auto l = cierresReales(t);
  // The estimate keeps day 31 and clips it for each month separately. Passing through April's 30
  // must not turn May's closing into the 30th.
  EXPECT_EQ(cierreDeCiclo(l, mcMesIdx("2026-04")).cierre, "2026-04-30");
  EXPECT_EQ(cierreDeCiclo(l, mcMesIdx("2026-05")).cierre, "2026-05-31");
  EXPECT_EQ(cierreDeCiclo(l, mcMesIdx("2026-02")).cierre, "2026-02-28");
  EXPECT_EQ(fecha(vencCuotaTarjeta("2026-05-31", &t, 1)), "2026-06-15");
}

TEST(CicloTarjeta, ProximoCierre) {
  auto t = tarjeta(20, 5, {res("2026-03-12", "2026-03-27")});
  // Finds the first closing on or after the given day; March still has its recorded statement, so
  // both dates come from it.
  auto p = proximoCierreTarjeta(&t, "2026-03-10");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->cierre, "2026-03-12");
  EXPECT_EQ(p->vencimiento, "2026-03-27");
  p = proximoCierreTarjeta(&t, "2026-04-12");
  EXPECT_EQ(p->cierre, "2026-04-12");  // today is the estimated closing
  EXPECT_EQ(p->vencimiento, "2026-04-27");
  // One day past the estimated closing of April 12 moves the answer on to May.
  EXPECT_EQ(proximoCierreTarjeta(&t, "2026-04-13")->cierre, "2026-05-12");

  auto fija = tarjeta(20, 5);
  p = proximoCierreTarjeta(&fija, "2026-03-20");
  EXPECT_EQ(p->cierre, "2026-03-20");
  // With fixed days only, the result carries the closing but no due date, even though the card has
  // venc 5.
  EXPECT_FALSE(p->vencimiento);
  EXPECT_EQ(proximoCierreTarjeta(&fija, "2026-03-21")->cierre, "2026-04-20");
  auto fin = tarjeta(31, 10);
  EXPECT_EQ(proximoCierreTarjeta(&fin, "2026-02-10")->cierre, "2026-02-28");

  auto nada = tarjeta(nullptr, nullptr);
  // Three separate ways to get no result: a card with neither closing day nor statements, a date
  // not written as YYYY-MM-DD, and no card at all.
  EXPECT_FALSE(proximoCierreTarjeta(&nada, "2026-03-10"));
  EXPECT_FALSE(proximoCierreTarjeta(&fija, "10/03/2026"));
  EXPECT_FALSE(proximoCierreTarjeta(nullptr, "2026-03-10"));
}

TEST(CicloTarjeta, AritmeticaDeCalendario) {
  EXPECT_EQ(mcAddDias("2026-03-28", 5), "2026-04-02");  // across a DST change in many zones
  EXPECT_EQ(mcAddDias("2024-03-01", -1), "2024-02-29");
  EXPECT_EQ(mcDias("2026-10-01", "2026-11-01"), 31);
  EXPECT_EQ(mcDias("2026-12-25", "2027-01-05"), 11);
  EXPECT_EQ(mcIsoDeMesIdx(mcMesIdx("2026-02-01"), 31), "2026-02-28");
  // A month index is a running count, so adding 1 to December gives January of the next year with
  // no special case.
  EXPECT_EQ(mcIsoDeMesIdx(mcMesIdx("2026-12-01") + 1, 5), "2027-01-05");
}

TEST(CicloTarjeta, BuscarTarjeta) {
  // A plain account with the same name comes first, so a lookup that ignored the type would return
  // the entry without an id.
  json::object datos{{"cuentas", json::array{json::object{{"type", "cuenta"}, {"name", "Visa"}},
                                             json::object{{"type", "tarjeta"}, {"name", "Visa"}, {"id", "t1"}}}}};
  ASSERT_NE(buscarTarjeta(datos, "Visa"), nullptr);
  EXPECT_EQ(buscarTarjeta(datos, "Visa")->at("id"), "t1");
  // Names must match exactly, including case.
  EXPECT_EQ(buscarTarjeta(datos, "visa"), nullptr);
  EXPECT_EQ(buscarTarjeta(datos, ""), nullptr);
}

}  // namespace
}  // namespace cofrelia::motores
