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
// fmtFechaLarga with " de 2027" added when the date's year is not the
// current one, so a mistyped year shows before it is saved.
std::string fmtFechaLargaConAnio(std::string_view fecha, const Reloj& reloj);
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
// "YYYY-MM-DD" and "YYYY-MM" of numbers (four and two digits, zero-padded).
std::string textoFecha(int anio, int mes, int dia);
std::string textoMes(int anio, int mes);
// "YYYY-MM" of a month index.
std::string mesDeIndice(int indice);
// The month key n months later (n may be negative); empty when invalid.
std::string sumarMeses(std::string_view mes, int n);
// Months from `desde` to `hasta` (negative when `hasta` is earlier);
// 0 when either key is invalid.
int mesesEntre(std::string_view desde, std::string_view hasta);
// Days of a month (leap years included); 0 for an invalid month.
int diasDelMes(int anio, int mes);

// Years a typed date may have: wide enough for any household record, narrow
// enough to catch a slip of the keyboard (9999, 0202).
inline constexpr int ANIO_MINIMO = 1900;
inline constexpr int ANIO_MAXIMO = 2199;

enum class EstadoFecha { valida, malFormada, fueraDeRango };
// The one check of a date that comes from outside: "YYYY-MM-DD" with a day
// that exists in the calendar, and a year in ANIO_MINIMO..ANIO_MAXIMO.
EstadoFecha revisarFecha(std::string_view fecha);
inline bool fechaValida(std::string_view fecha) { return revisarFecha(fecha) == EstadoFecha::valida; }
// The refusal for a date that is not valid, in the forms' voice; empty text
// for a valid one.
std::string avisoFecha(std::string_view fecha);

}  // namespace cofrelia::modelo
