/*
 * Supplies the local date, the offset from UTC and the current milliseconds, from the system or
 * from a fixed clock, and formats milliseconds as UTC text.
 */
#include "app/model/reloj.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace cofrelia::modelo {

namespace {
int diaDeSemana(int a, int m, int d) {
  // Sakamoto's method; 0 = Sunday.
  static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count as the end of the previous year, so the leap day falls last.
  if (m < 3) a -= 1;
  return (a + a / 4 - a / 100 + a / 400 + t[m - 1] + d) % 7;
}
}  // namespace

FechaLocal RelojSistema::hoy() const {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday};
}

int RelojSistema::desfaseMinutos(std::int64_t ms) const {
  std::time_t t = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm_gmtoff is in seconds east of UTC: three hours west gives -180.
  return static_cast<int>(tm.tm_gmtoff / 60);
}

std::int64_t RelojSistema::ahoraMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

RelojFijo::RelojFijo(int anio, int mes, int dia, std::int64_t ms) : ms_(ms) { fijar(anio, mes, dia); }

// Recomputes the weekday with the date so the two always agree.
void RelojFijo::fijar(int anio, int mes, int dia) { hoy_ = {anio, mes, dia, diaDeSemana(anio, mes, dia)}; }

std::string marcaDeTiempoISO(std::int64_t ms) {
  std::time_t s = static_cast<std::time_t>(ms / 1000);
  int resto = static_cast<int>(ms % 1000);
  // Division truncates toward zero, so -1 ms gives second 0 and remainder -1; this turns it into
  // second -1 and 999 ms.
  if (resto < 0) { resto += 1000; s -= 1; }
  std::tm tm{};
  gmtime_r(&s, &tm);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, resto);
  return buf;
}

}  // namespace cofrelia::modelo
