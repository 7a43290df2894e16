/*
 * Converts money amounts and currency rates between doubles and the text the user types or reads.
 * The formatters of doubles round with redondearMitadArriba, print through fijo and group the
 * whole part with agrupar, so rounding is settled on decimal digits before printing. Reading goes
 * the other way: parseMonto yields a size without sign, montoConSigno adds the sign, and
 * montoDeTexto tries a plain number before either. The functions share no state.
 */
#include "app/model/montos.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/model/documento.h"
#include "app/model/monedas.h"
#include "app/model/texto.h"

namespace cofrelia::modelo {

namespace {

bool esDigito(char c) { return c >= '0' && c <= '9'; }

// Exact decimal value of a double's shortest text: value = ±digitos × 10^exp.
struct Decimal {
  bool negativo = false;
  std::string digitos;
  int exp = 0;
};

// Reads the digits off to_chars's shortest scientific text, so 2.675 gives digits 2675 and exp -3
// rather than the longer binary expansion of the double.
Decimal descomponer(double x) {
  char buf[64];
  auto [fin, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
  std::string_view t(buf, ec == std::errc() ? static_cast<std::size_t>(fin - buf) : 0);
  Decimal d;
  std::size_t i = 0;
  if (i < t.size() && t[i] == '-') {
    d.negativo = true;
    ++i;
  }
  int digitosTrasPunto = 0;
  bool trasPunto = false;
  for (; i < t.size() && t[i] != 'e'; ++i) {
    if (t[i] == '.') {
      trasPunto = true;
    } else {
      d.digitos += t[i];
      if (trasPunto) ++digitosTrasPunto;
    }
  }
  int e = 0;
  // from_chars takes no leading plus, so the one in an exponent such as e+15 is stepped over; a
  // minus is left for it to read.
  if (i < t.size()) std::from_chars(t.data() + i + 1 + (t[i + 1] == '+'), t.data() + t.size(), e);
  // Dropping the point moves it past the last digit, hence the subtraction: 1.5e+03 becomes digits
  // 15 with exp 3 - 1 = 2.
  d.exp = e - digitosTrasPunto;
  return d;
}

// Adds one to a text of decimal digits.
void sumarUno(std::string& digitos) {
  for (auto i = digitos.size(); i-- > 0;) {
    if (digitos[i] != '9') {
      ++digitos[i];
      return;
    }
    digitos[i] = '0';
  }
  digitos.insert(digitos.begin(), '1');
}

// Ignores the locale, so the point is the decimal mark whatever the system language; text that
// doesn't start with a number leaves 0.
double leerDouble(std::string_view t) {
  double v = 0;
  std::from_chars(t.data(), t.data() + t.size(), v);
  return v;
}

// "1234567" → "1.234.567".
std::string agrupar(std::string_view entero) {
  std::string r;
  r.reserve(entero.size() + entero.size() / 3);
  for (std::size_t i = 0; i < entero.size(); ++i) {
    if (i > 0 && (entero.size() - i) % 3 == 0) r += '.';
    r += entero[i];
  }
  return r;
}

// Fixed-point text of a value already rounded to `decimales` places.
std::string fijo(double x, int decimales) {
  char buf[400];
  auto [fin, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimales);
  return ec == std::errc() ? std::string(buf, fin) : std::string("0");
}

// "-" or "−" first after trimming.
bool empiezaConMenos(std::string_view texto) {
  std::string t = recortar(texto);
  return (!t.empty() && t[0] == '-') || t.rfind("\xE2\x88\x92", 0) == 0;
}

}  // namespace

double redondearMitadArriba(double x, int decimales) {
  if (!std::isfinite(x) || x == 0) return x == 0 ? 0.0 : x;
  if (decimales >= 0 && std::fabs(x) < 9007199254740992.0 && std::trunc(x) == x) return x;  // whole already
  Decimal d = descomponer(x);
  // x × 10^decimales = digitos × 10^k
  int k = d.exp + decimales;
  if (k >= 0) return x;  // already exact at that precision
  int largo = static_cast<int>(d.digitos.size());
  // For 2.675 at 2 places k is -1 and 3 digits stay: 267, with 5 left over. That is an exact half
  // of a positive number, so 267 becomes 268 and the text 268e-2 reads back as 2.68.
  int quedan = largo + k;  // digits kept before the cut
  std::string q = quedan > 0 ? d.digitos.substr(0, static_cast<std::size_t>(quedan)) : std::string("0");
  bool subir = false;
  // Below zero the value is under a tenth of the last kept unit, as 0.0004 at 2 places, so it
  // can't reach a half and q stays 0.
  if (quedan >= 0) {
    std::string_view resto(d.digitos);
    resto.remove_prefix(static_cast<std::size_t>(quedan));
    char primero = resto.empty() ? '0' : resto[0];
    bool masQueMitad = primero > '5' || (primero == '5' && resto.find_first_not_of('0', 1) != std::string_view::npos);
    bool mitad = primero == '5' && !masQueMitad;
    // Halves go toward +∞: up in size for positives, down in size for negatives.
    subir = masQueMitad || (mitad && !d.negativo);
  }
  if (subir) sumarUno(q);
  std::string texto = q + "e" + std::to_string(-decimales);
  double r = leerDouble(texto);
  if (r == 0) return 0.0;
  return d.negativo ? -r : r;
}

bool montoAdmitido(double x) { return std::isfinite(x) && std::fabs(x) <= MONTO_MAXIMO; }

double parseMonto(std::string_view texto) {
  std::string limpio;
  for (char c : texto)
    if (esDigito(c) || c == ',' || c == '.' || c == '-') limpio += c;
  // A dot followed by exactly three digits (then a non-digit or the end)
  // groups thousands.
  std::string sinMiles;
  for (std::size_t i = 0; i < limpio.size(); ++i) {
    if (limpio[i] == '.') {
      bool tres = i + 3 < limpio.size() && esDigito(limpio[i + 1]) && esDigito(limpio[i + 2]) &&
                  esDigito(limpio[i + 3]);
      // A fourth digit keeps the dot as a decimal point: 1.500 becomes 1500 and 1.234.567 loses
      // both dots, but 1.5 and 1.2345 keep theirs.
      if (tres && (i + 4 >= limpio.size() || !esDigito(limpio[i + 4]))) continue;
    }
    sinMiles += limpio[i];
  }
  if (auto coma = sinMiles.find(','); coma != std::string::npos) sinMiles[coma] = '.';
  // The longest leading decimal number: [-]digits[.digits], at least one digit.
  std::size_t i = 0;
  if (i < sinMiles.size() && sinMiles[i] == '-') ++i;
  // Starting after the minus leaves the sign out of the result. A later minus ends the number, so
  // 10-20 reads as 10.
  std::size_t inicioNumero = i;
  bool hayDigito = false;
  while (i < sinMiles.size() && esDigito(sinMiles[i])) {
    ++i;
    hayDigito = true;
  }
  if (i < sinMiles.size() && sinMiles[i] == '.') {
    std::size_t j = i + 1;
    while (j < sinMiles.size() && esDigito(sinMiles[j])) {
      ++j;
      hayDigito = true;
    }
    i = j;
  }
  if (!hayDigito) return 0;
  std::string numero = sinMiles.substr(inicioNumero, i - inicioNumero);
  if (numero[0] == '.') numero.insert(numero.begin(), '0');
  double v = leerDouble(numero);
  return std::isfinite(v) ? std::fabs(v) : 0;
}

double montoConSigno(std::string_view texto) {
  double v = parseMonto(texto);
  return empiezaConMenos(texto) && v != 0 ? -v : v;
}

double montoDeTexto(std::string_view texto) {
  const double plano = aNumero(json::value(texto));
  if (plano != 0) return plano;
  // The sign may follow the currency symbol ("$ -1.500").
  std::size_t i = 0;
  while (i < texto.size() && !esDigito(texto[i]) && texto[i] != '-' && texto.substr(i, 3) != "\xE2\x88\x92") ++i;
  // The cut text starts at the first digit or minus, which lets montoConSigno find a sign that
  // stood behind a symbol. With neither in the text, i reaches the end and the result is 0.
  return montoConSigno(texto.substr(i));
}

std::string fmtMonto(double x) {
  if (!std::isfinite(x)) return "0";
  // The size is rounded, not the signed value, so -2.5 shows as 3 although redondearMitadArriba
  // alone gives -2.
  double r = redondearMitadArriba(std::fabs(x), 0);
  return agrupar(fijo(r, 0));
}

std::string fmtMontoExt(double x) {
  if (!std::isfinite(x)) return "0";
  double r = redondearMitadArriba(x, 2);
  // The sign comes from the rounded value, so -0.001 prints 0,00 with no minus.
  std::string signo = r < 0 ? "-" : "";
  std::string t = fijo(std::fabs(r), 2);
  auto punto = t.find('.');
  std::string entero = t.substr(0, punto), dec = t.substr(punto + 1);
  return signo + agrupar(entero) + "," + dec;
}

std::string fmtCotizacion(double x) {
  if (!std::isfinite(x)) return "0";
  if (x == 0) return "0";
  // Every significant decimal up to six; from 1 up, a rate with cents keeps
  // both ("1.475,50"), a whole one none ("1.200").
  std::string t = fijo(std::fabs(redondearMitadArriba(x, 6)), 6);
  while (t.back() == '0') t.pop_back();
  // Zero stripping stops at the point, so 1200.000000 shrinks to 1200. and keeps the zeros of its
  // whole part.
  if (t.back() == '.') t.pop_back();
  const auto punto = t.find('.');
  if (punto == std::string::npos) return (x < 0 ? "-" : "") + agrupar(t);
  std::string dec = t.substr(punto + 1);
  if (std::fabs(x) >= 1 && dec.size() < 2) dec += '0';
  return (x < 0 ? "-" : "") + agrupar(t.substr(0, punto)) + "," + dec;
}

std::string fmtCotizacionCampo(double x) {
  if (!std::isfinite(x)) return "0";
  std::string t = fijo(std::fabs(redondearMitadArriba(x, 6)), 6);
  while (t.back() == '0') t.pop_back();
  if (t.back() == '.') t.pop_back();
  const auto punto = t.find('.');
  std::string r = (x < 0 ? "-" : "") + agrupar(t.substr(0, punto));
  if (punto != std::string::npos) r += "," + t.substr(punto + 1);
  return r;
}

// Drops the dots and groups afresh, so adding a 5 to 1.234 yields 12.345. No rounding happens:
// decimals past the second are cut, as is whatever follows a second comma.
std::string fmtMilesInput(std::string_view texto) {
  std::string limpio;
  for (char c : texto)
    if (esDigito(c) || c == ',') limpio += c;
  if (limpio.empty()) return {};
  auto coma = limpio.find(',');
  std::string entero = limpio.substr(0, coma);
  auto primerNoCero = entero.find_first_not_of('0');
  if (primerNoCero == std::string::npos)
    entero = entero.empty() ? "" : "0";
  else
    entero.erase(0, primerNoCero);
  std::string r = entero.empty() ? "0" : agrupar(entero);
  if (coma != std::string::npos) {
    std::string dec = limpio.substr(coma + 1);
    dec = dec.substr(0, dec.find(','));
    r += "," + dec.substr(0, 2);
  }
  return r;
}

std::string fmtMilesInputSigno(std::string_view texto) {
  std::string cuerpo = fmtMilesInput(texto);
  if (!empiezaConMenos(texto)) return cuerpo;
  return "-" + cuerpo;
}

std::string fmtMontoMoneda(const json::object& appData, double monto, std::string_view codigo) {
  const bool base = codigo.empty() || codigo == codigoBase(appData);
  // The sign goes before the symbol, so both formatters must return a bare size: fmtMonto drops
  // the sign itself, fmtMontoExt is handed the absolute value.
  return std::string(monto < 0 ? "-" : "") + simboloMoneda(appData, codigo) +
         (base ? fmtMonto(monto) : fmtMontoExt(std::fabs(monto)));
}

std::string montoConMoneda(const json::object& appData, const json::object& mov, std::string_view signo) {
  std::string moneda(texto(mov, "monedaOrig"));
  if (!moneda.empty() && moneda != codigoBase(appData)) {
    double m = presente(mov, "montoOrig") ? num(mov, "montoOrig") : num(mov, "monto");
    return std::string(signo) + moneda + " " + fmtMontoExt(m);
  }
  return std::string(signo) + simBase(appData) + fmtMonto(num(mov, "monto"));
}

}  // namespace cofrelia::modelo
