// Day by day: the month's accumulated result from zero, its tightest day,
// and "El pulso del mes".
#include <gtest/gtest.h>

#include "app/engines/caudal.h"
#include "mes_entorno.h"

using namespace cofrelia;
using namespace cofrelia::motores;

namespace {

class Caudal_ : public pruebas::EntornoMotores {};

TEST_F(Caudal_, AcumulaDiaADiaSinPagosDeTarjetaNiMovimientosSinFecha) {
  cargar(R"("movimientos":[
    {"id":"a","tipo":"Ingreso","concepto":"Cobro","monto":100,"fecha":"2026-04-05","mes":"2026-04","estado":"Pagado"},
    {"id":"b","tipo":"Gasto","concepto":"Súper","monto":150,"fecha":"2026-04-10","mes":"2026-04","estado":"Pagado"},
    {"id":"c","tipo":"Pago de tarjeta","concepto":"Visa","monto":999,"fecha":"2026-04-12","mes":"2026-04"},
    {"id":"d","tipo":"Gasto","concepto":"Sin fecha","monto":70,"fecha":"","mes":"2026-04"},
    {"id":"e","tipo":"Gasto","concepto":"Ajuste","monto":80,"fecha":"2026-04-03","mes":"2026-04","ajusteSaldo":true}])");
  // Only the first two movements count. The card payment, the undated expense and the balance
  // adjustment are left out, so the month goes 0, then 100 from the 5th, then 100 - 150 = -50 from
  // the 10th.
  const auto c = calcularCaudal(app);
  EXPECT_EQ(c.nDias, 30);
  ASSERT_EQ(c.dias.size(), 30u);
  // The vector starts at 0 and days at 1, so index 3 is the 4th. It is still 0 because the
  // adjustment of the 3rd was ignored.
  EXPECT_EQ(c.dias[3].balance, 0);
  EXPECT_EQ(c.dias[4].balance, 100);
  EXPECT_EQ(c.dias[8].balance, 100);
  EXPECT_EQ(c.dias[9].balance, -50);
  EXPECT_EQ(c.dias[11].delta, 0);
  EXPECT_EQ(c.dias[29].balance, -50);
  EXPECT_EQ(c.minBalance, -50);
  // The balance stays at -50 until the 30th; on a tie the earliest day wins. Unlike the index,
  // minDia is the calendar day.
  EXPECT_EQ(c.minDia, 10);
  EXPECT_EQ(c.maxBalance, 100);
  EXPECT_EQ(c.balanceFinal, -50);
  EXPECT_EQ(pulsoDelMes(app, c).plano(),
            "El saldo acumulado del mes termina en rojo: -$50. El día más ajustado es el 10 de abril, cuando el "
            "acumulado toca -$50 (quedás en rojo).");
}

TEST_F(Caudal_, MesVacioYMesEnVerde) {
  cargar("", "2026-02");
  auto c = calcularCaudal(app);
  EXPECT_EQ(c.nDias, 28);
  // In an empty month all the balances are 0, and the same tie rule gives day 1.
  EXPECT_EQ(c.minDia, 1);
  EXPECT_EQ(pulsoDelMes(app, c).plano(),
            "Todavía no cargaste movimientos en Febrero 2026. Cuando cargues, acá vas a ver cómo sube y baja tu saldo "
            "día a día, y cuál es la jornada más ajustada del mes.");
  cargar(R"("movimientos":[
    {"id":"a","tipo":"Ingreso","concepto":"Cobro","monto":1000,"fecha":"2026-04-01","mes":"2026-04","estado":"Pagado"},
    {"id":"b","tipo":"Gasto","concepto":"Súper","monto":300,"fecha":"2026-04-20","mes":"2026-04","estado":"Pagado"}])");
  c = calcularCaudal(app);
  // The minimum is 1000 - 300 = 700, on the 20th. The zero the month starts from is not taken as a
  // day's balance, otherwise the 1st would be the tightest with nothing left.
  EXPECT_EQ(pulsoDelMes(app, c).plano(),
            "El saldo acumulado del mes cierra en verde: +$700. El día más ajustado es el 20 de abril, con $700 de "
            "colchón.");
}

}  // namespace
