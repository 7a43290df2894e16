// The month calendar: the weeks from Monday, where each movement lands,
// "Hoy" over "Día más justo", the printed cut at 6, and the amount texts.
#include <gtest/gtest.h>

#include "app/ui/mi_mes/vm_calendario.h"
#include "engines/mes_entorno.h"

namespace cofrelia::pruebas {
namespace {

class Calendario : public EntornoMotores {
 protected:
  json::object vm() { return ui::vistaCalendario(app); }
  // The cell of day d.
  static json::object celda(const json::object& v, int d) {
    for (const auto& s : v.at("semanas").as_array())
      for (const auto& c : s.as_array())
        if (c.at("dia").to_number<int>() == d) return c.as_object();
    return {};
  }
  static std::vector<std::string> conceptos(const json::object& c) {
    std::vector<std::string> r;
    for (const auto& m : c.at("movs").as_array()) r.emplace_back(m.at("concepto").as_string());
    return r;
  }
  static std::string mov(const std::string& id, const std::string& tipo, double monto, const std::string& fecha,
                         const std::string& mes, int cuotas = 1) {
    return R"({"id":")" + id + R"(","tipo":")" + tipo + R"(","concepto":")" + id + R"(","monto":)" +
           std::to_string(monto) + R"(,"fecha":")" + fecha + R"(","mes":")" + mes + R"(","cuotas":)" +
           std::to_string(cuotas) + "}";
  }
};

TEST_F(Calendario, SemanasDesdeElLunes) {
  struct Caso {
    const char* mes;
    std::size_t filas;
    int vaciasAlPrincipio;
    int vaciasAlFinal;
  };
  const Caso casos[] = {
      {"2026-03", 6, 6, 5},  // starts on a Sunday: six empty cells first
      {"2027-02", 4, 0, 0},  // 28 days from a Monday: four full rows
      {"2026-04", 5, 2, 3},
  };
  for (const auto& c : casos) {
    cargar("", c.mes);
    auto m = ui::calMatriz(app);
    ASSERT_EQ(m.semanas.size(), c.filas) << c.mes;
    int antes = 0, despues = 0;
    for (const auto& x : m.semanas.front()) {
      if (x.dia) break;
      ++antes;
    }
    for (auto it = m.semanas.back().rbegin(); it != m.semanas.back().rend() && !it->dia; ++it) ++despues;
    EXPECT_EQ(antes, c.vaciasAlPrincipio) << c.mes;
    EXPECT_EQ(despues, c.vaciasAlFinal) << c.mes;
  }
  EXPECT_EQ(vm().at("titulo").as_string(), "abril 2026");
  EXPECT_EQ(vm().at("dias").as_array().front().as_string(), "Lun");
}

TEST_F(Calendario, CadaMovimientoEnSuDiaYLasCuotasEnSuVencimiento) {
  // The active month is April 2026; the fridge's second installment falls on
  // the 15th with its installment amount; a movement without a date, one with
  // a date of another month and a day that does not exist are left out.
  cargar(R"("movimientos":[)" + mov("Sueldo", "Ingreso", 900000, "2026-04-01", "2026-04") + "," +
         mov("Heladera", "Gasto", 300000, "2026-03-15", "2026-03", 3) + "," +
         mov("SinFecha", "Gasto", 1000, "", "2026-04") + "," +
         mov("OtroMes", "Gasto", 1000, "2026-05-02", "2026-04") + "," +
         mov("DiaRaro", "Gasto", 1000, "2026-04-31", "2026-04") + "]");
  auto v = vm();
  EXPECT_EQ(conceptos(celda(v, 1)), (std::vector<std::string>{"Sueldo"}));
  EXPECT_EQ(celda(v, 1).at("movs").as_array()[0].at("monto").as_string(), "+$900.000");
  EXPECT_EQ(conceptos(celda(v, 15)), (std::vector<std::string>{"Heladera"}));
  EXPECT_EQ(celda(v, 15).at("movs").as_array()[0].at("monto").as_string(), "\u2212$100.000");
  int placed = 0;
  for (const auto& s : ui::calMatriz(app).semanas)
    for (const auto& c : s) placed += static_cast<int>(c.movs.size());
  EXPECT_EQ(placed, 2);
}

TEST_F(Calendario, HoyTapaAlDiaMasJusto) {
  // Today is 2026-04-10 (the environment's clock).
  struct Caso {
    const char* nombre;
    std::string movs;
    const char* mes;
    int hoy;    // day tagged "Hoy", or 0
    int justo;  // day tagged "Día más justo", or 0
  };
  const Caso casos[] = {
      {"el día más justo es otro que hoy",
       mov("Sueldo", "Ingreso", 100000, "2026-04-20", "2026-04") + "," + mov("Alquiler", "Gasto", 80000, "2026-04-05", "2026-04"),
       "2026-04", 10, 5},
      {"hoy es el día más justo: solo Hoy",
       mov("Sueldo", "Ingreso", 100000, "2026-04-20", "2026-04") + "," + mov("Alquiler", "Gasto", 80000, "2026-04-10", "2026-04"),
       "2026-04", 10, 0},
      {"otro mes: sin Hoy", mov("Alquiler", "Gasto", 80000, "2026-05-07", "2026-05"), "2026-05", 0, 7},
      // Only an installment of an earlier purchase: no stored movement of its own.
      {"sin movimientos propios no hay día más justo", mov("Tele", "Gasto", 90000, "2026-04-03", "2026-04", 3), "2026-05", 0, 0},
  };
  for (const auto& c : casos) {
    cargar(R"("movimientos":[)" + c.movs + "]", c.mes);
    auto v = vm();
    int hoy = 0, justo = 0;
    for (const auto& s : v.at("semanas").as_array())
      for (const auto& x : s.as_array()) {
        if (x.as_object().contains("hoy")) hoy = x.at("dia").to_number<int>();
        if (x.as_object().contains("justo")) justo = x.at("dia").to_number<int>();
      }
    EXPECT_EQ(hoy, c.hoy) << c.nombre;
    EXPECT_EQ(justo, c.justo) << c.nombre;
  }
}

TEST_F(Calendario, LaHojaImpresaCortaEnSeisYLaCeldaTieneTodos) {
  std::string movs;
  for (int i = 1; i <= 8; ++i) movs += (i > 1 ? "," : "") + mov("m" + std::to_string(i), "Gasto", 100, "2026-04-22", "2026-04");
  cargar(R"("movimientos":[)" + movs + "]");
  auto c = celda(vm(), 22);
  EXPECT_EQ(c.at("movs").as_array().size(), 8u);
  EXPECT_EQ(c.at("impresos").to_number<int>(), 6);
  EXPECT_EQ(c.at("mas").as_string(), "+2 más");
  EXPECT_FALSE(celda(vm(), 21).contains("mas"));
}

TEST_F(Calendario, TextoDelMonto) {
  cargar("");
  struct Caso {
    const char* mov;
    const char* texto;
  };
  const Caso casos[] = {
      {R"({"tipo":"Ingreso","monto":1500})", "+$1.500"},
      {R"({"tipo":"Gasto","monto":1500})", "\u2212$1.500"},
      // Neither income nor expense of the month: no sign.
      {R"({"tipo":"Pago de tarjeta","monto":20000})", "$20.000"},
      {R"({"tipo":"Ingreso","monto":5000,"ajusteSaldo":true})", "$5.000"},
      {R"({"tipo":"Gasto","monto":33333.5})", "\u2212$33.334"},  // halves up
      {R"({"tipo":"Gasto","monto":33333.49})", "\u2212$33.333"},
      {R"({"tipo":"Gasto"})", "\u2212$0"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(ui::montoCalTxt(app.datos(), json::parse(c.mov).as_object()), c.texto) << c.mov;
}

}  // namespace
}  // namespace cofrelia::pruebas
