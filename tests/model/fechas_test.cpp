/*
 * Checks the calendar helpers that work on dates and months kept as text, "2026-05-21" and
 * "2026-05". Helpers that depend on today receive a fixed clock, so the results do not vary with
 * the day of the run. Bad input is part of the contract: labels give the text back, while other
 * helpers answer with an empty string, -1 or 0. The tables print the failing input, because one
 * test covers many cases.
 */
#include <gtest/gtest.h>

#include "app/model/fechas.h"

namespace cofrelia::modelo {
namespace {

// The ISO forms pad month and day with zeros, while the label writes the day without padding.
// Moving the same clock must change the next answer.
TEST(Fechas, HoyYMesActualSalenDelReloj) {
  RelojFijo reloj(2026, 5, 21);
  EXPECT_EQ(hoyISO(reloj), "2026-05-21");
  EXPECT_EQ(mesActualReal(reloj), "2026-05");
  EXPECT_EQ(etiquetaHoy(reloj), "Hoy · jueves 21 de mayo");
  reloj.fijar(2026, 1, 4);
  EXPECT_EQ(hoyISO(reloj), "2026-01-04");
  EXPECT_EQ(etiquetaHoy(reloj), "Hoy · domingo 4 de enero");
}

// This looks at the shape and does not validate the calendar: three parts, a four-character year
// and a month that is not empty. "2026-3-1" therefore gives "2026-3", unpadded, and a fourth part
// gives nothing.
TEST(Fechas, MesDe) {
  struct Caso {
    const char* fecha;
    const char* mes;
  } casos[] = {
      {"2026-03-10", "2026-03"}, {"2026-3-1", "2026-3"}, {"2026-03", ""}, {"26-03-10", ""},
      {"2026--10", ""},          {"", ""},               {"2026-03-10-1", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(mesDe(c.fecha), c.mes) << c.fecha;
}

TEST(Fechas, NombresLargos) {
  EXPECT_EQ(fmtMesLargo("2026-05"), "Mayo 2026");
  EXPECT_EQ(fmtMesLargo("2026-09"), "Septiembre 2026");
  EXPECT_EQ(fmtMesLargo("2026-13"), "2026-13");
  EXPECT_EQ(fmtMesLargo("2026-00"), "2026-00");
  EXPECT_EQ(fmtMesLargo("basura"), "basura");
  EXPECT_EQ(fmtMesLargo(""), "");
  EXPECT_EQ(fmtFechaLarga("2026-05-21"), "21 de mayo");
  EXPECT_EQ(fmtFechaLarga("2026-12-01"), "1 de diciembre");
  EXPECT_EQ(fmtFechaLarga("2026-05"), "2026-05");
  EXPECT_EQ(fmtFechaLarga("2026-15-01"), "2026-15-01");
}

// The day is kept if the target month has it and otherwise lowered to its last day, so the 31st
// becomes 29 in February 2028. A source without a day gives the 1st; an invalid target month gives
// an empty string.
TEST(Fechas, FechaEnMesRecortaAlUltimoDia) {
  struct Caso {
    const char* fecha;
    const char* mes;
    const char* esperado;
  } casos[] = {
      {"2026-01-31", "2026-02", "2026-02-28"}, {"2026-01-31", "2028-02", "2028-02-29"},
      {"2026-05-31", "2026-04", "2026-04-30"}, {"2026-05-15", "2027-01", "2027-01-15"},
      {"2026-05", "2026-07", "2026-07-01"},    {"", "2026-07", "2026-07-01"},
      {"2026-05-10", "2026-13", ""},           {"2026-05-10", "", ""},
      {"2026-05-10", "26-05", ""},             {"2100-01-29", "2100-02", "2100-02-28"},
      {"2000-01-30", "2000-02", "2000-02-29"},
  };
  for (const auto& c : casos) EXPECT_EQ(fechaEnMes(c.fecha, c.mes), c.esperado) << c.fecha << " → " << c.mes;
}

TEST(Fechas, FechaDefectoMes) {
  RelojFijo reloj(2026, 5, 31);
  EXPECT_EQ(fechaDefectoMes(reloj, "2026-05"), "2026-05-31");
  // Keeps today's day, 31, inside the month shown; June shortens it to 30. A month that cannot be
  // read falls back to today.
  EXPECT_EQ(fechaDefectoMes(reloj, "2026-03"), "2026-03-31");
  EXPECT_EQ(fechaDefectoMes(reloj, "2026-06"), "2026-06-30");
  EXPECT_EQ(fechaDefectoMes(reloj, "roto"), "2026-05-31");
  // A movement dated in March while May is shown belongs to March.
  EXPECT_EQ(mesDe(fechaDefectoMes(reloj, "2026-03")), "2026-03");
}

TEST(Fechas, AritmeticaDeMesesCruzaAnios) {
  // Months are numbered as year times 12 plus the month counted from zero, so 2026-01 is 24312 and
  // December is 24323. A day after the month is ignored.
  EXPECT_EQ(indiceMes("2026-01"), 2026 * 12);
  EXPECT_EQ(indiceMes("2026-12-31"), 2026 * 12 + 11);
  for (const char* malo : {"", "2026", "2026-13", "2026-00", "202-01", "abcd-01", "2026-1x"})
    EXPECT_EQ(indiceMes(malo), -1) << malo;
  EXPECT_EQ(mesDeIndice(indiceMes("2026-05")), "2026-05");
  EXPECT_EQ(sumarMeses("2026-11", 3), "2027-02");
  EXPECT_EQ(sumarMeses("2026-02", -3), "2025-11");
  // Going back 26 months crosses two year ends: 24313 minus 26 is 24287, which is 2023 times 12
  // plus 11, December.
  EXPECT_EQ(sumarMeses("2026-02", -26), "2023-12");
  EXPECT_EQ(sumarMeses("mal", 1), "");
  EXPECT_EQ(mesesEntre("2025-11", "2026-02"), 3);
  EXPECT_EQ(mesesEntre("2026-02", "2025-11"), -3);
  // An unreadable month gives 0, the same answer as two equal months, so callers that must tell
  // them apart have to validate first.
  EXPECT_EQ(mesesEntre("x", "2025-11"), 0);
  EXPECT_EQ(diasDelMes(2024, 2), 29);
  EXPECT_EQ(diasDelMes(2026, 13), 0);
}

// Dates that do not exist or are badly written are kept apart from real dates with an unlikely
// year. The limits 1900 and 2199 are included, and the century rule applies: 2000 has a 29
// February, 2100 does not.
TEST(Fechas, RevisarFechaContraElCalendarioYLosAnios) {
  struct Caso {
    const char* fecha;
    EstadoFecha esperado;
  } casos[] = {
      {"2026-05-21", EstadoFecha::valida},        {"2024-02-29", EstadoFecha::valida},
      {"2000-02-29", EstadoFecha::valida},        {"1900-01-01", EstadoFecha::valida},
      {"2199-12-31", EstadoFecha::valida},        {"2026-02-30", EstadoFecha::malFormada},
      {"2025-02-29", EstadoFecha::malFormada},    {"2100-02-29", EstadoFecha::malFormada},
      {"2026-13-05", EstadoFecha::malFormada},    {"2026-00-10", EstadoFecha::malFormada},
      {"2026-04-31", EstadoFecha::malFormada},    {"2026-04-00", EstadoFecha::malFormada},
      {"2026-3-1", EstadoFecha::malFormada},      {"2026/03/01", EstadoFecha::malFormada},
      {"", EstadoFecha::malFormada},              {"2026-03-01x", EstadoFecha::malFormada},
      {"9999-12-31", EstadoFecha::fueraDeRango},  {"1899-12-31", EstadoFecha::fueraDeRango},
      {"2200-01-01", EstadoFecha::fueraDeRango},  {"0202-05-01", EstadoFecha::fueraDeRango},
  };
  for (const auto& c : casos) EXPECT_EQ(revisarFecha(c.fecha), c.esperado) << c.fecha;
  // An empty notice means that the date is acceptable.
  EXPECT_EQ(avisoFecha("2026-05-21"), "");
  EXPECT_EQ(avisoFecha("2026-02-30"), "⚠ La fecha \"2026-02-30\" no es válida (se espera AAAA-MM-DD)");
  EXPECT_EQ(avisoFecha("9999-12-31"), "⚠ Revisá el año de la fecha \"9999-12-31\": tiene que estar entre 1900 y 2199");
}

// The year is written only when it differs from the clock's, and text that is not a date comes
// back unchanged.
TEST(Fechas, EtiquetaConElAnioCuandoNoEsElActual) {
  RelojFijo reloj(2026, 5, 21);
  EXPECT_EQ(fmtFechaLargaConAnio("2026-12-31", reloj), "31 de diciembre");
  EXPECT_EQ(fmtFechaLargaConAnio("9999-12-31", reloj), "31 de diciembre de 9999");
  EXPECT_EQ(fmtFechaLargaConAnio("2025-01-05", reloj), "5 de enero de 2025");
  EXPECT_EQ(fmtFechaLargaConAnio("basura", reloj), "basura");
}

}  // namespace
}  // namespace cofrelia::modelo
