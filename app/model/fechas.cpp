#include "app/model/fechas.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/model/texto.h"

namespace cofrelia::modelo {

namespace {

// Digits written by hand in the common case: the month index dates every
// installment through here, and the formatted print was a tenth of its time.
bool enRango(int anio, int mes) { return anio >= 0 && anio <= 9999 && mes >= 0 && mes <= 99; }

void ponerDigitos(char* d, int valor, int cuantos) {
  for (int i = cuantos - 1; i >= 0; --i, valor /= 10) d[i] = static_cast<char>('0' + valor % 10);
}

}  // namespace

std::string textoFecha(int anio, int mes, int dia) {
  if (!enRango(anio, mes) || dia < 0 || dia > 99) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", anio, mes, dia);
    return buf;
  }
  std::string r = "0000-00-00";
  ponerDigitos(r.data(), anio, 4);
  ponerDigitos(r.data() + 5, mes, 2);
  ponerDigitos(r.data() + 8, dia, 2);
  return r;
}

std::string textoMes(int anio, int mes) {
  if (!enRango(anio, mes)) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%04d-%02d", anio, mes);
    return buf;
  }
  std::string r = "0000-00";
  ponerDigitos(r.data(), anio, 4);
  ponerDigitos(r.data() + 5, mes, 2);
  return r;
}

namespace {

// Empty pieces are kept, so the result has one piece more than there are separators and never is
// empty. The pieces are views into `s` and last only as long as its text.
std::vector<std::string_view> partir(std::string_view s, char sep) {
  std::vector<std::string_view> partes;
  std::size_t inicio = 0;
  for (;;) {
    auto p = s.find(sep, inicio);
    if (p == std::string_view::npos) {
      partes.push_back(s.substr(inicio));
      return partes;
    }
    partes.push_back(s.substr(inicio, p - inicio));
    inicio = p + 1;
  }
}

// The leading whole number of a text ("05" → 5, "21x" → 21); nothing when it
// does not start with a digit.
std::optional<int> enteroInicial(std::string_view s) {
  int v = 0;
  std::size_t i = 0;
  // Stopping at nine digits keeps the value inside an int.
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && i < 9; ++i) v = v * 10 + (s[i] - '0');
  if (i == 0) return std::nullopt;
  return v;
}

// A key's year and month: exactly four digits, "-", one or two digits 1..12
// (anything after a further "-" is ignored, so dates are accepted).
bool anioMes(std::string_view mes, int& anio, int& m) {
  // "2026-3" and "2026-03-10" both give month 3; "26-03" is refused. For "2026-13" the outputs are
  // already written when it returns false, so callers use them only after true.
  auto partes = partir(mes, '-');
  if (partes.size() < 2 || partes[0].size() != 4 || partes[1].empty() || partes[1].size() > 2) return false;
  for (char c : partes[0])
    if (c < '0' || c > '9') return false;
  for (char c : partes[1])
    if (c < '0' || c > '9') return false;
  anio = *enteroInicial(partes[0]);
  m = *enteroInicial(partes[1]);
  return m >= 1 && m <= 12;
}

std::string fecha(int anio, int mes, int dia) { return textoFecha(anio, mes, dia); }
std::string claveMes(int anio, int mes) { return textoMes(anio, mes); }

}  // namespace

int diasDelMes(int anio, int mes) {
  static constexpr int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (mes < 1 || mes > 12) return 0;
  // By the Gregorian rule 2024 and 2000 are leap years and 1900 is not.
  bool bisiesto = (anio % 4 == 0 && anio % 100 != 0) || anio % 400 == 0;
  return mes == 2 && bisiesto ? 29 : dias[mes - 1];
}

std::string hoyISO(const Reloj& reloj) {
  auto h = reloj.hoy();
  return fecha(h.anio, h.mes, h.dia);
}

std::string mesActualReal(const Reloj& reloj) {
  auto h = reloj.hoy();
  return claveMes(h.anio, h.mes);
}

// The parts are copied as they stand, with no digit check or padding: "2026-3-10" gives "2026-3".
std::string mesDe(std::string_view f) {
  auto partes = partir(f, '-');
  if (partes.size() != 3 || partes[0].size() != 4 || partes[1].empty()) return {};
  return std::string(partes[0]) + "-" + std::string(partes[1]);
}

std::string fmtMesLargo(std::string_view mes) {
  auto partes = partir(mes, '-');
  std::optional<int> m = partes.size() >= 2 ? enteroInicial(partes[1]) : std::nullopt;
  if (!m || *m < 1 || *m > 12) return std::string(mes);
  return mayusculaInicial(MESES_MOV[static_cast<std::size_t>(*m - 1)]) + " " + std::string(partes[0]);
}

// The day is not checked against the month, so "2026-02-31" reads "31 de febrero"; a leading zero
// is dropped.
std::string fmtFechaLarga(std::string_view f) {
  auto partes = partir(f, '-');
  if (partes.size() != 3) return std::string(f);
  auto m = enteroInicial(partes[1]);
  auto d = enteroInicial(partes[2]);
  if (!m || !d || *m < 1 || *m > 12) return std::string(f);
  return std::to_string(*d) + " de " + std::string(MESES_MOV[static_cast<std::size_t>(*m - 1)]);
}

std::string fmtFechaLargaConAnio(std::string_view f, const Reloj& reloj) {
  std::string r = fmtFechaLarga(f);
  // fmtFechaLarga returns its input when it cannot format it, so an equal result means there is no
  // date to add a year to.
  if (r == f || f.size() < 4) return r;
  const std::string_view anio = f.substr(0, 4);
  if (anio != std::to_string(reloj.hoy().anio)) r += " de " + std::string(anio);
  return r;
}

std::string etiquetaHoy(const Reloj& reloj) {
  auto h = reloj.hoy();
  // A weekday outside 0..6 falls back to "domingo", which keeps the index inside DIAS_SEMANA.
  int ds = h.diaSemana >= 0 && h.diaSemana <= 6 ? h.diaSemana : 0;
  return "Hoy · " + std::string(DIAS_SEMANA[static_cast<std::size_t>(ds)]) + " " + std::to_string(h.dia) + " de " +
         std::string(MESES_MOV[static_cast<std::size_t>(h.mes - 1)]);
}

std::string fechaEnMes(std::string_view f, std::string_view mes) {
  int anio = 0, m = 0;
  if (!anioMes(mes, anio, m)) return {};
  auto partes = partir(f, '-');
  int dia = 1;
  if (partes.size() >= 3)
    if (auto d = enteroInicial(partes[2])) dia = *d;
  // "2026-01-31" placed in "2026-02" becomes "2026-02-28", and a day 0 is raised to 1.
  dia = std::max(1, std::min(dia, diasDelMes(anio, m)));
  return fecha(anio, m, dia);
}

std::string fechaDefectoMes(const Reloj& reloj, std::string_view mesActivo) {
  std::string hoy = hoyISO(reloj);
  if (mesActivo == mesActualReal(reloj)) return hoy;
  std::string f = fechaEnMes(hoy, mesActivo);
  // An active month that cannot be read gives an empty text here, and today is used instead.
  return f.empty() ? hoy : f;
}

EstadoFecha revisarFecha(std::string_view f) {
  // The length is settled first because the checks below read fixed positions.
  if (f.size() != 10 || f[4] != '-' || f[7] != '-') return EstadoFecha::malFormada;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (f[i] < '0' || f[i] > '9') return EstadoFecha::malFormada;
  const int anio = *enteroInicial(f.substr(0, 4)), mes = *enteroInicial(f.substr(5, 2)),
            dia = *enteroInicial(f.substr(8, 2));
  // The calendar is checked before the year range, so "1800-02-30" is malformed, while
  // "1800-02-28" is out of range.
  if (mes < 1 || mes > 12 || dia < 1 || dia > diasDelMes(anio, mes)) return EstadoFecha::malFormada;
  if (anio < ANIO_MINIMO || anio > ANIO_MAXIMO) return EstadoFecha::fueraDeRango;
  return EstadoFecha::valida;
}

std::string avisoFecha(std::string_view f) {
  switch (revisarFecha(f)) {
    case EstadoFecha::valida: return {};
    case EstadoFecha::fueraDeRango:
      return "⚠ Revisá el año de la fecha \"" + std::string(f) + "\": tiene que estar entre " +
             std::to_string(ANIO_MINIMO) + " y " + std::to_string(ANIO_MAXIMO);
    case EstadoFecha::malFormada: break;
  }
  return "⚠ La fecha \"" + std::string(f) + "\" no es válida (se espera AAAA-MM-DD)";
}

// "2026-03" gives 2026 × 12 + 2 = 24314; counting months from 0 lets mesDeIndice undo it with a
// plain division and remainder.
int indiceMes(std::string_view mes) {
  int anio = 0, m = 0;
  if (!anioMes(mes, anio, m)) return -1;
  return anio * 12 + (m - 1);
}

std::string mesDeIndice(int indice) {
  if (indice < 0) return {};
  return claveMes(indice / 12, indice % 12 + 1);
}

// "2026-11" plus 3 goes from 24322 to 24325, which is "2027-02". A shift that falls below index 0
// gives an empty text.
std::string sumarMeses(std::string_view mes, int n) {
  int i = indiceMes(mes);
  if (i < 0) return {};
  return mesDeIndice(i + n);
}

// Equal months give 0 as well, so a caller that must tell them from an invalid key has to check
// with indiceMes.
int mesesEntre(std::string_view desde, std::string_view hasta) {
  int a = indiceMes(desde), b = indiceMes(hasta);
  if (a < 0 || b < 0) return 0;
  return b - a;
}

}  // namespace cofrelia::modelo
