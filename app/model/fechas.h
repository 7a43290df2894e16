#pragma once
// Month keys "YYYY-MM", dates "YYYY-MM-DD" (local calendar) and their
// Spanish names. Month arithmetic goes through the month index
// year × 12 + (month − 1), so it carries across years both ways.
#include <array>
#include <string>
#include <string_view>

#include "app/model/reloj.h"

namespace cofrelia::modelo {

inline constexpr std::array<std::string_view, 12> MESES_MOV = {
    "enero", "febrero", "marzo", "abril", "mayo", "junio",
    "julio", "agosto", "septiembre", "octubre", "noviembre", "diciembre"};
inline constexpr std::array<std::string_view, 7> DIAS_SEMANA = {
    "domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"};

std::string hoyISO(const Reloj& reloj);
std::string mesActualReal(const Reloj& reloj);
// "2026-03" for "2026-03-10"; empty text when the date is not three parts
// with a four-character first part and a non-empty second part.
std::string mesDe(std::string_view fecha);
// "Mayo 2026"; the key itself when its month is not 1..12.
std::string fmtMesLargo(std::string_view mes);
// "21 de mayo"; the text unchanged when it is not three parts.
std::string fmtFechaLarga(std::string_view fecha);
// "Hoy · martes 21 de mayo".
std::string etiquetaHoy(const Reloj& reloj);
// The date's day placed in month `mes`, clamped to its last day; day 1 when
// the date has none; empty text when `mes` has no valid year or month.
std::string fechaEnMes(std::string_view fecha, std::string_view mes);
// Default date of a new movement: today in the current month, otherwise
// today's day moved into the active month.
std::string fechaDefectoMes(const Reloj& reloj, std::string_view mesActivo);

// Month index of "YYYY-MM" (also accepts a full date); −1 when invalid.
int indiceMes(std::string_view mes);
// "YYYY-MM" of a month index.
std::string mesDeIndice(int indice);
// The month key n months later (n may be negative); empty when invalid.
std::string sumarMeses(std::string_view mes, int n);
// Months from `desde` to `hasta` (negative when `hasta` is earlier);
// 0 when either key is invalid.
int mesesEntre(std::string_view desde, std::string_view hasta);
// Days of a month (leap years included); 0 for an invalid month.
int diasDelMes(int anio, int mes);

}  // namespace cofrelia::modelo
